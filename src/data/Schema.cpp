#include "Schema.h"

#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/LockWait.h"
#include "data/Names.h"
#include "data/RecordSet.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

namespace {

// One line per table, in creation order: "*" marks the key column, "@" a date-time
// column, "#" long text; "X+" stands for a right X followed by XA, XB and XC.
constexpr char kSchema[] = R"(
MASTERUSER: Kode, Nama*, Alamat, telpon, Password, Barang+, suplier+, pelanggan+, dokter+,
  etiket+, Sales+, pembelian+, penjualan+, hutang+, piutang+, kas+, laporan, backoffice,
  kalkulator, psw, pengaturan, Mahasiswa+, Dosen+, Staff+, Siswa+, Guru+, SEWA, Kembali,
  DataSewa, Katalog, Presensi, Kartu
MASTERBARANG: Kode*, Nama, Isi, HargaPokok, HargaJual, Status, PelangganKode, PelangganNama,
  PelangganAlamat, PelangganTelpon, TanggalSewa@
MASTERPELANGGAN: Kode*, Nama, Alamat, Telpon, keterangan#, Markup, Rating, RatingItem,
  RatingTanggal1@, RatingTanggal2@
KELAS: KELAS*
DATASEWA: Faktur, PelangganKode, PelangganNama, PelangganAlamat, PelangganTelpon, BarangKode,
  BarangNama, BarangIsi, HargaSewa, TanggalSewa@, KodeKhusus
TEMP_DATASEWA: KODEKHUSUS*
TEMPORER_KEMBALI1: PelangganKode, PelangganNama, BarangKode, BarangNama, BarangIsi
TEMPORER_KEMBALI2: PelangganKode, PelangganNama, BarangKode, BarangNama, BarangIsi, HargaSewa,
  TanggalSewa@, KodeKhusus
PENDAPATANSEWA: Tanggal, KodeTransaksi, KodePELANGGAN, Item, Total, Operator
PENDAPATANDENDA: Tanggal, KodeTransaksi, KodePELANGGAN, Item, Total, Operator
TRS: Kode, Nilai, Tanggal@
TRK: Kode, Tanggal@
Kas: Faktur, Tanggal@, Waktu@, Kategori, Pemasukan, Pengeluaran, Keterangan#, Operator, Status,
  PemasukanPengeluaran
KasKategori1: Nilai*
KasKategori2: Nilai*
Piutang: Faktur, Tanggal@, Waktu@, Tempo, JatuhTempo@, PelangganKode, PelangganNama,
  PiutangAwal, PiutangDibayar, Piutang, Keterangan#, Operator, Status
BayarPiutang: Faktur, Tanggal@, Waktu@, FakturPiutang, PelangganKode, PelangganNama, Tunai,
  Operator
PRESENSI: Kode, Nama, Kelas, Fakultas, Jurusan, Prodi, Alamat, Tanggal@, Waktu@, Status,
  Keterangan#
Pengaturan: Jenis*, Nilai01, Nilai02, Nilai03, Nilai04, Nilai05, Nilai06, Nilai07, Nilai08,
  Nilai09, Nilai10, Nilai11, Nilai12, Nilai13, Nilai14, Nilai15, Nilai16, Nilai17, Nilai18,
  Nilai19, Nilai20
LOGLOGIN: TANGGAL, Nama, WAKTU@, STATUS
LaporanSirkulasi: TANGGAL@, WAKTU@, KodeTransaksi, KodePELANGGAN, NamaPELANGGAN,
  JenisSirkulasi, JumlahItem, Operator
)";

QVector<SchemaTable> parseSchema()
{
    QVector<SchemaTable> tables;
    const QStringList lines = QString::fromLatin1(kSchema).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        QString rest = line;
        if (!line.startsWith(QLatin1Char(' '))) {
            const int colon = line.indexOf(QLatin1Char(':'));
            SchemaTable table;
            table.name = line.left(colon);
            table.createName = table.name;
            tables.append(table);
            rest = line.mid(colon + 1);
        }
        const QStringList words = rest.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString word : words) {
            word = word.trimmed();
            if (word.isEmpty())
                continue;
            SchemaColumn column;
            if (word.endsWith(QLatin1Char('+'))) {
                word.chop(1);
                for (const char *suffix : {"", "A", "B", "C"})
                    tables.last().columns.append({word + QLatin1String(suffix), ColumnType::Text,
                                                  false});
                continue;
            }
            if (word.endsWith(QLatin1Char('*')))
                column.key = true;
            else if (word.endsWith(QLatin1Char('@')))
                column.type = ColumnType::DateTime;
            else if (word.endsWith(QLatin1Char('#')))
                column.type = ColumnType::LongText;
            if (column.key || column.type != ColumnType::Text)
                word.chop(1);
            column.name = word;
            tables.last().columns.append(column);
        }
    }
    // The settings table is created in capitals and used as Pengaturan.
    for (SchemaTable &table : tables) {
        if (table.name == QLatin1String(Tbl::Pengaturan))
            table.createName = QStringLiteral("PENGATURAN");
    }
    return tables;
}

// Indexes of the columns that saves and their checks look rows up by, so that none
// of them reads a whole table per item.
constexpr struct
{
    const char *table;
    const char *column;
} kIndexes[] = {
    {Tbl::DATASEWA, Col::BarangKode},
    {Tbl::DATASEWA, Col::PelangganKode},
    {Tbl::DATASEWA, Col::KodeKhusus},
    {Tbl::TRS, Col::Tanggal},
    {Tbl::Kas, Col::Tanggal},
    {Tbl::Piutang, Col::Faktur},
    {Tbl::BayarPiutang, Col::Tanggal},
};

struct ServerListTable
{
    const char *table;
    const char *column;
    int width;
    bool key;
};

// The server kind's table list; those of them in the schema are made in its form.
constexpr ServerListTable kServerTables[] = {
    {"MASTERUSER", "kode", 50, true},        {"MASTERBARANG", "kode", 50, true},
    {"MASTERPELANGGAN", "kode", 50, true},   {"MASTERSUPLIER", "kode", 50, true},
    {"MASTERDOKTER", "kode", 50, true},      {"Kategori", "kode", 100, false},
    {"SatuanBeli", "kode", 100, false},      {"SatuanJual", "kode", 100, false},
    {"KodeAuto", "kode", 100, false},        {"KeluarMasuk", "kode", 100, false},
    {"Kas", "kode", 100, false},             {"PenjualanGlobal", "faktur", 100, false},
    {"PenjualanDetail", "faktur", 100, false}, {"PembelianGlobal", "faktur", 100, false},
    {"PembelianDetail", "faktur", 100, false}, {"ReturJualGlobal", "faktur", 100, false},
    {"ReturJualDetail", "faktur", 100, false}, {"ReturBeliGlobal", "faktur", 100, false},
    {"ReturBeliDetail", "faktur", 100, false}, {"Hutang", "faktur", 100, false},
    {"Piutang", "faktur", 100, false},       {"MASTERETIKET", "kode", 100, false},
    {"BayarHutang", "faktur", 100, false},   {"BayarPiutang", "faktur", 100, false},
    {"Pengaturan", "jenis", 100, false},     {"FakturPembelian", "faktur", 100, false},
    {"FakturReturBeli", "faktur", 100, false}, {"FakturPenjualan", "faktur", 100, false},
    {"FakturReturJual", "faktur", 100, false}, {"HistoryProgram", "kode", 100, false},
    {"RatingBarang", "kode", 100, false},    {"RatingBarang_Temp", "kode", 100, false},
    {"RatingBeliBarang", "kode", 100, false}, {"RatingBeliBarang_Temp", "kode", 100, false},
    {"KodeOtomatis", "kode", 100, false},    {"MASTERBiayaGaji", "kode", 50, true},
    {"uuuuuuuuu", "kode", 100, false},
};

// Existing tables, each with its columns in order, names in lower case.
QHash<QString, QStringList> existingColumns(Connection &connection)
{
    QHash<QString, QStringList> found;
    QSqlQuery query(driverDatabase(connection));
    query.setForwardOnly(true);
    if (!query.exec(connection.dialect().columnsQuery()))
        return found;
    while (query.next())
        found[query.value(0).toString().toLower()].append(query.value(1).toString().toLower());
    return found;
}

const SchemaTable *findSchemaTable(const QString &name)
{
    for (const SchemaTable &table : schemaTables()) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

// Runs one schema statement on table; false when it did not run. A lock of another session
// that outwaited it is kept in run, and every statement after it is skipped. (A file's
// statements run under the run's own write lock, which its begin waited for.)
bool runSchemaStatement(Connection &connection, const QString &table, const QString &sql,
                        SchemaRun &run)
{
    if (run.locked)
        return false;
    ServerWaitShown shown(&connection);
    QSqlQuery query(driverDatabase(connection));
    if (query.exec(sql))
        return true;
    const SqlError error = sqlErrorOf(query.lastError());
    if (connection.isServer() && connection.dialect().failureOf(error).cause == Failure::Locked) {
        run = {true, table, error};
        shown.ranOut();
    }
    return false;
}

// A new table with its columns up to the key (a table cannot be made without any).
bool createTable(Connection &connection, const SchemaTable &table, SchemaRun &run)
{
    const SqlDialect &dialect = connection.dialect();
    const int key = table.keyIndex();
    const int last = key < 0 ? 0 : key;
    QStringList parts;
    for (int i = 0; i <= last; ++i) {
        const SchemaColumn &column = table.columns.at(i);
        parts << dialect.columnDefinition(column.name, column.type, column.key,
                                          table.textColumnCount());
    }
    if (key >= 0)
        parts << QStringLiteral("PRIMARY KEY (%1)")
                     .arg(dialect.quoteName(table.columns.at(key).name));
    const QString name = dialect.tableNamesIgnoreCase() ? table.createName : table.name;
    return runSchemaStatement(connection, table.name,
                              QStringLiteral("CREATE TABLE %1 (%2)%3")
                                  .arg(dialect.quoteName(name),
                                       parts.join(QStringLiteral(", ")), dialect.tableOptions()),
                              run);
}

// Schema statements run inside one transaction only where the dialect allows them there.
// One that a lock kept from beginning ends the run: the lock is the whole file's.
std::unique_ptr<Transaction> schemaTransaction(Connection &connection, SchemaRun &run)
{
    if (!connection.dialect().transactionalSchema())
        return nullptr;
    auto transaction = std::make_unique<Transaction>(connection.shared_from_this());
    if (!transaction->isActive()
        && connection.dialect().failureOf(transaction->error()).cause == Failure::Locked)
        run = {true, QString(), transaction->error()};
    return transaction;
}

} // namespace

ColumnType schemaColumnType(const QString &table, const QString &column)
{
    if (const SchemaTable *found = findSchemaTable(table))
        for (const SchemaColumn &c : found->columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.type;
    return ColumnType::Text;
}

int SchemaTable::keyIndex() const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).key)
            return i;
    }
    return -1;
}

int SchemaTable::textColumnCount() const
{
    int count = 0;
    for (const SchemaColumn &column : columns)
        count += column.type == ColumnType::Text ? 1 : 0;
    return count;
}

const QVector<SchemaTable> &schemaTables()
{
    static const QVector<SchemaTable> tables = parseSchema();
    return tables;
}

bool holdsAmount(const QString &table, const QString &column)
{
    // Prices, fines and totals, and the numbers of copies, pages, rentals and items and the
    // rental limit, of the tables that the exports write; codes, telephone numbers, years
    // and identifiers are texts even when they are digits.
    static constexpr struct
    {
        const char *table;
        const char *column;
    } amounts[] = {
        {Tbl::MASTERBARANG, Col::HargaPokok},    {Tbl::MASTERBARANG, Col::HargaJual},
        {Tbl::MASTERBARANG, Col::Halaman},       {Tbl::MASTERBARANG, Col::Jumlah},
        {Tbl::MASTERBARANG, Col::Rating},        {Tbl::MASTERBARANG, Col::RatingPinjam},
        {Tbl::MASTERPELANGGAN, Col::Markup},     {Tbl::MASTERPELANGGAN, Col::Rating},
        {Tbl::MASTERPELANGGAN, Col::RatingItem}, {Tbl::MASTERPELANGGAN, Col::Maksimum},
        {Tbl::DATASEWA, Col::HargaSewa},         {Tbl::PENDAPATANDENDA, Col::Total},
    };
    for (const auto &amount : amounts)
        if (table.compare(QLatin1String(amount.table), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1String(amount.column), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

SchemaRun createSchemaTablesOn(Connection &connection)
{
    SchemaRun run;
    if (!connection.ensureOpen())
        return run;
    const QHash<QString, QStringList> existing = existingColumns(connection);
    const auto transaction = schemaTransaction(connection, run);
    for (const SchemaTable &table : schemaTables()) {
        if (run.locked)
            break;
        if (existing.contains(table.name.toLower()))
            continue;
        createTable(connection, table, run);
    }
    if (transaction && !run.locked)
        transaction->commit();
    return run;
}

SchemaRun addSchemaColumnsOn(Connection &connection)
{
    SchemaRun run;
    if (!connection.ensureOpen())
        return run;
    const SqlDialect &dialect = connection.dialect();
    const QHash<QString, QStringList> existing = existingColumns(connection);
    // SQLite makes the whole run one commit; a failing statement inside it is skipped.
    const auto transaction = schemaTransaction(connection, run);
    for (const SchemaTable &table : schemaTables()) {
        if (run.locked)
            return run;
        const auto found = existing.constFind(table.name.toLower());
        if (found == existing.constEnd())
            continue; // its create statement failed; nothing to add to
        const QStringList &have = found.value();
        for (const SchemaColumn &column : table.columns) {
            if (have.contains(column.name.toLower()))
                continue;
            const QString definition = dialect.columnDefinition(
                column.name, column.type, column.key, table.textColumnCount());
            if (run.locked)
                return run;
            if (column.key) {
                dialect.addKeyColumn(connection, table.name, definition, column.name);
                continue;
            }
            runSchemaStatement(connection, table.name,
                               QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                   .arg(dialect.quoteName(table.name), definition),
                               run);
        }
    }
    // The columns are there now, old databases' too.
    if (!run.locked)
        run = createSchemaIndexesOn(connection);
    if (transaction && !run.locked)
        transaction->commit();
    return run;
}

SchemaRun createSchemaIndexesOn(Connection &connection)
{
    SchemaRun run;
    if (!connection.ensureOpen())
        return run;
    const SqlDialect &dialect = connection.dialect();
    for (const auto &index : kIndexes) {
        const QString table = QLatin1String(index.table);
        const QString column = QLatin1String(index.column);
        // An index that exists under its name is left as it is; one that fails is skipped.
        runSchemaStatement(connection, table,
                           QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                               .arg(dialect.quoteName(table + QLatin1Char('_') + column),
                                    dialect.quoteName(table), dialect.quoteName(column)),
                           run);
    }
    // The next return number is one above the highest that the return codes carry: found
    // in the index rather than by reading every code, where the database indexes it.
    const CarriedNumber number = carriedNumber(dialect, QLatin1String(Col::Kode), 3);
    for (const QString &statement : dialect.carriedNumberIndex(
             QLatin1String(returnNumberIndex), QLatin1String(Tbl::TRK), number)) {
        if (!runSchemaStatement(connection, QLatin1String(Tbl::TRK), statement, run))
            break;
    }
    return run;
}

SchemaRun createMySqlTablesOn(Connection &connection)
{
    SchemaRun run;
    if (!connection.ensureOpen())
        return run;
    const SqlDialect &dialect = connection.dialect();
    const QHash<QString, QStringList> existing = existingColumns(connection);
    for (const ServerListTable &entry : kServerTables) {
        const QString name = QLatin1String(entry.table);
        if (run.locked)
            break;
        if (existing.contains(name.toLower()))
            continue; // an existing table keeps its engine, character set and columns
        if (const SchemaTable *table = findSchemaTable(name)) {
            createTable(connection, *table, run);
            continue;
        }
        const QString column = dialect.quoteName(QLatin1String(entry.column));
        QString body = QStringLiteral("%1 VARCHAR(%2)").arg(column).arg(entry.width);
        if (entry.key)
            body += QStringLiteral(", PRIMARY KEY (%1)").arg(column);
        runSchemaStatement(connection, name,
                           QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)%3")
                               .arg(dialect.quoteName(name), body, dialect.tableOptions()),
                           run);
    }
    return run;
}

SchemaRun CreateSchemaTables()
{
    OpenDatabaseConnection();
    if (auto connection = mainConnection())
        return createSchemaTablesOn(*connection);
    return {};
}

SchemaRun AddSchemaColumns()
{
    OpenDatabaseConnection();
    if (auto connection = mainConnection())
        return addSchemaColumnsOn(*connection);
    return {};
}

SchemaRun CreateMySqlTables()
{
    if (auto connection = mainConnection())
        return createMySqlTablesOn(*connection);
    return {};
}
