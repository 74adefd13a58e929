#include "app/BackOfficeStore.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "data/SqlValues.h"
#include "data/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

const QString kJenis = QLatin1String(Col::Jenis);

// Which columns of a table the schema declares as date-times; SQLite gives them as text.
QList<bool> dateTimeColumns(const QString &table, const ColumnList &record)
{
    QList<bool> dated(record.count(), false);
    for (const SchemaTable &schema : schemaTables()) {
        if (schema.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (const SchemaColumn &column : schema.columns) {
            const int at = record.indexOf(column.name);
            if (at >= 0 && column.type == ColumnType::DateTime)
                dated[at] = true;
        }
    }
    return dated;
}

// Which columns of a table hold amounts or counts, to be written as numbers.
QList<bool> amountColumns(const QString &table, const ColumnList &record)
{
    QList<bool> amounts(record.count(), false);
    for (int c = 0; c < record.count(); ++c)
        amounts[c] = holdsAmount(table, record.name(c));
    return amounts;
}

QVariant cellValue(const QVariant &value, bool dateTime, bool amount)
{
    if (value.isNull())
        return value;
    if (amount)
        return amountCell(value);
    if (!dateTime)
        return value;
    const QDateTime moment = readDateTime(value);
    return moment.isValid() ? QVariant(moment) : value;
}

// A statement read once from first row to last, so that no row is kept after it is
// written: a big table exports in little memory.
struct ForwardQuery
{
    explicit ForwardQuery(std::shared_ptr<Connection> from) : query(std::move(from)) {}
    RecordSet query; // forward only; it keeps its connection
};

// Reads the chosen result columns of each row in order; a column index below 0 gives an
// empty cell.
WorkbookRows rowsOf(const std::shared_ptr<ForwardQuery> &statement,
                    const std::vector<int> &columns, const QList<bool> &dated,
                    const QList<bool> &amounts)
{
    return [statement, columns, dated, amounts](QVariantList &row) {
        if (!statement->query.next())
            return false;
        row.clear();
        row.reserve(int(columns.size()));
        for (const int column : columns)
            row << (column < 0 ? QVariant()
                               : cellValue(statement->query.value(column),
                                           dated.value(column), amounts.value(column)));
        return true;
    };
}

ExportSource noRows()
{
    ExportSource source;
    source.rows = [](QVariantList &) { return false; };
    return source;
}

ExportSource failedSource(const QString &reason)
{
    ExportSource source = noRows();
    source.failed = true;
    source.reason = reason;
    return source;
}

// Whether the table has the column; none when the table cannot be read.
std::optional<bool> hasColumn(Connection &connection, const QString &table,
                              const QString &column)
{
    RecordSet probe(connection.shared_from_this());
    if (!probe.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)))
        return std::nullopt;
    return probe.columns().indexOf(column) >= 0;
}

QString cleanPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A file not there yet: its folder's real path and its name.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : folder + QLatin1Char('/') + info.fileName();
}

// The file SQLite itself has open, whatever name the connection was opened by.
QString databaseFileOf(Connection &connection)
{
    RecordSet list(connection.shared_from_this());
    if (list.open(QStringLiteral("PRAGMA database_list"))) {
        while (list.next())
            if (list.text(QStringLiteral("name")) == QLatin1String("main"))
                return list.text(QStringLiteral("file"));
    }
    return {};
}

// A name in folder that no file has, of the pattern by which a leftover copy is known.
QString freeTemporaryName(const QString &folder, const QString &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            folder + QStringLiteral("/.%1.salinan-%2.part")
                         .arg(name)
                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

bool isCopyName(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.salinan-[0-9a-f]{8}\\.part$"));
    return pattern.match(fileName).hasMatch();
}

// Copies under way, recorded before their first byte is written: a copy killed midway
// leaves a complete hidden copy of every customer's data, which must not stay.
const QString kCopiesSection = QStringLiteral("Berjalan");

UserSettings copiesUnderWay()
{
    return UserSettings(QStringLiteral("salinan-database"));
}

QString recordKey(const QString &temp)
{
    return QFileInfo(temp).fileName().section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0,
                                                                            0);
}

// A copy that cannot be recorded still goes ahead: only one killed midway leaves its hidden
// file, as a finished or failed copy removes its own.
void recordCopy(const QString &temp)
{
    const QString unrecorded = copiesUnderWay().setValue(
        kCopiesSection, recordKey(temp), QString::number(::getpid()) + QLatin1Char('\t') + temp);
    Q_UNUSED(unrecorded);
}

// A record left standing names a file that is gone; the next look drops it.
void forgetCopy(const QString &temp)
{
    const QString kept = copiesUnderWay().remove(kCopiesSection, recordKey(temp));
    Q_UNUSED(kept);
}

// Whether another running program holds pid: its copy may be under way still.
bool runsElsewhere(qint64 pid)
{
    if (pid <= 0 || pid == ::getpid())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Removes path when it is a file of ours, never through a link; false when it stays.
bool removeOwnFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isSymLink() || !info.isFile() || info.ownerId() != uint(::getuid()))
        return false;
    return QFile::remove(path);
}

} // namespace

const QList<BackOfficeExport> &backOfficeExports()
{
    const QString members = QLatin1String(Tbl::MASTERPELANGGAN);
    static const QList<BackOfficeExport> exports = {
        {"A11", "Eksport Data Buku", Tbl::MASTERBARANG, {}, "Data Buku", "Data buku"},
        {"A12", "Eksport Data Mahasiswa", members, "MAHASISWA", "Data Mahasiswa",
         "Data mahasiswa"},
        {"A13", "Eksport Data Dosen", members, "DOSEN", "Data Dosen", "Data dosen"},
        {"A14", "Eksport Data Pendapatan Denda", Tbl::PENDAPATANDENDA, {},
         "Data Pendapatan Denda", "Data pendapatan denda"},
        {"A15", "Eksport Data LogLogin", Tbl::LOGLOGIN, {}, "Data LogLogin", "Data login"},
        {"A16", "Eksport Data Staff", members, "STAFF", "Data Staff", "Data staff"},
        {"A17", "Eksport Data Siswa", members, "Siswa", "Data Siswa", "Data siswa"},
        {"A18", "Eksport Data Anggota Umum", members, "Umum", "Data Anggota Umum",
         "Data anggota umum"},
        {"A19", "Eksport Data Pinjam", Tbl::DATASEWA, {}, "Data Pinjam", "Data pinjam"},
        {"A20", "Eksport Data Guru", members, "guru", "Data Guru", "Data guru"},
    };
    return exports;
}

const BackOfficeExport *backOfficeExport(const QString &link)
{
    for (const BackOfficeExport &what : backOfficeExports())
        if (what.link == link)
            return &what;
    return nullptr;
}

const QStringList &itemExportHeadings()
{
    static const QStringList headings = {
        "Kode",         "Judul",  "Kategori", "Pengarang", "Penerbit",   "TahunTerbit",
        "TempatTerbit", "Halaman", "Tinggi",  "ddc",       "isbn",       "Jumlah",
        "Sumber",       "Tanggal", "NoInventaris", "Rak",  "keterangan", "Rating",
        "RatingPinjam"};
    return headings;
}

ExportSource openBackOfficeExport(Connection &connection, const BackOfficeExport &what)
{
    const bool items = what.link == QLatin1String("A11");
    QString sql = QStringLiteral("SELECT * FROM %1").arg(what.table);
    QVariantList parameters;
    if (items) {
        sql += QStringLiteral(" WHERE %1 <> ? ORDER BY %1").arg(QLatin1String(Col::Kode));
        parameters << QString(QLatin1String(""));
    } else if (!what.memberKind.isEmpty()) {
        // Before the first member import the table has no kind column: nothing to list.
        const std::optional<bool> kinds = hasColumn(connection, what.table, kJenis);
        if (!kinds && isConnectionFailure(SqlError(), connection))
            return failedSource(plainFailureReason(connection.openError(), connection, Did::Read));
        if (!kinds || !*kinds)
            return noRows();
        sql += QStringLiteral(" WHERE %1 = ?").arg(kJenis);
        parameters << what.memberKind;
    }

    auto statement = std::make_shared<ForwardQuery>(connection.shared_from_this());
    RecordSet &query = statement->query;
    if (!query.open(sql, parameters))
        return failedSource(plainFailureReason(query.lastError(), connection, Did::Read));

    const ColumnList record = query.columns();
    std::vector<int> columns;
    if (items) {
        for (const QString &heading : itemExportHeadings())
            columns.push_back(record.indexOf(heading));
    } else {
        for (int c = 0; c < record.count(); ++c)
            columns.push_back(c);
    }
    ExportSource source;
    source.rows = rowsOf(statement, columns, dateTimeColumns(what.table, record),
                         amountColumns(what.table, record));
    source.readError = [statement] {
        const SqlError error = statement->query.lastError();
        return error.isValid() ? error.text() : QString();
    };
    return source;
}

QString copyDatabase(Connection &connection, const QString &target)
{
    if (&connection.dialect() != &sqliteDialect())
        return QStringLiteral("Database ini bukan file.");
    // Read from the connection, which its statement opens again when it went away.
    const QString database = databaseFileOf(connection);
    if (database.isEmpty())
        return QStringLiteral("Database ini bukan file.");
    const QString source = cleanPath(database);
    const QString chosen = cleanPath(target);
    // Replacing the database or its log while it is open would destroy it.
    for (const QString &own : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                               QStringLiteral("-journal")}) {
        if (chosen == source + own)
            return QStringLiteral("File tujuan adalah database yang sedang dipakai.");
    }
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return QStringLiteral("Tujuan adalah sebuah folder.");
    // Told by the folder the user chose, not by SQLite's words about our hidden file.
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Folder %1 tidak ada.").arg(QDir::toNativeSeparators(folder));

    removeLeftoverDatabaseCopies();
    const QString temp = freeTemporaryName(folder, targetInfo.fileName());
    if (temp.isEmpty())
        return QStringLiteral("Tidak ada nama sementara yang bebas.");
    recordCopy(temp);
    // Made empty first, which VACUUM INTO takes: a folder that takes no new file is told
    // by its name.
    QFile reserved(temp);
    if (!reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        forgetCopy(temp);
        return QStringLiteral("File salinan tidak dapat dibuat di folder %1.")
            .arg(QDir::toNativeSeparators(folder));
    }
    reserved.close();
    // The copy comes from the open connection, so what the log still holds is in it.
    RecordSet vacuum(connection.shared_from_this());
    if (!vacuum.open(QStringLiteral("VACUUM INTO ?"), {temp})) {
        // A damaged source gives no copy worth keeping; the user is told to restore one.
        const bool damaged =
            connection.dialect().failureOf(vacuum.lastError()).cause == Failure::Damaged;
        const QString error = damaged ? damagedDatabaseText(source, Did::Read) : vacuum.errorText();
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        forgetCopy(temp);
        return error;
    }
    vacuum.close();
    QString error = checkDatabaseCopy(temp);
    // A log left beside an older copy would be played into the new one when it is opened.
    for (const char *side : {"-wal", "-shm", "-journal"})
        if (error.isEmpty() && QFileInfo::exists(target + QLatin1String(side))
            && !QFile::remove(target + QLatin1String(side)))
            error = QStringLiteral("File %1 tidak dapat dihapus.").arg(target + side);
    if (error.isEmpty()
        && std::rename(QFile::encodeName(temp).constData(),
                       QFile::encodeName(targetInfo.absoluteFilePath()).constData())
               != 0)
        error = QStringLiteral("Salinan tidak dapat diberi namanya.");
    if (!error.isEmpty()) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
    }
    forgetCopy(temp);
    return error;
}

void removeLeftoverDatabaseCopies()
{
    UserSettings records = copiesUnderWay();
    const QStringList keys = records.keys(kCopiesSection);
    for (const QString &key : keys) {
        const QString record = records.value(kCopiesSection, key);
        const qint64 pid = record.section(QLatin1Char('\t'), 0, 0).toLongLong();
        const QString temp = record.section(QLatin1Char('\t'), 1);
        if (runsElsewhere(pid))
            continue;
        // A record that names no copy of ours is dropped, and nothing of it removed.
        bool gone = true;
        if (QFileInfo(temp).isAbsolute() && isCopyName(QFileInfo(temp).fileName())) {
            for (const QString &side : {QString(), QStringLiteral("-journal"),
                                        QStringLiteral("-wal"), QStringLiteral("-shm")})
                gone = removeOwnFile(temp + side) && gone;
        }
        if (gone) {
            const QString kept = records.remove(kCopiesSection, key);
            Q_UNUSED(kept); // looked at again next time
        }
    }
}
