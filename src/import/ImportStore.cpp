#include "ImportStore.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/PreparedWrite.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlFailure.h"
#include "data/Statements.h"

#include <QHash>
#include <QSet>

#include <optional>
#include <utility>

namespace {

// What a text column takes; a long text column takes more.
constexpr int kTextLength = 250;
// The skipped rows the end message names one by one.
constexpr int kListedSkips = 10;

// The table's columns, lower-case name to the name as the table spells it; one query.
std::optional<QHash<QString, QString>> tableColumns(Connection &connection,
                                                    const QString &table, QString *error)
{
    RecordSet probe(connection.shared_from_this());
    if (!probe.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0")
                        .arg(connection.dialect().quoteName(table)))) {
        *error = plainFailureReason(probe.lastError(), connection, Did::Save);
        return std::nullopt;
    }
    QHash<QString, QString> columns;
    for (const QString &name : probe.columns().names())
        columns.insert(name.toLower(), name);
    return columns;
}

// Whether the column takes texts of any length, as the schema or the import declares it.
bool takesLongText(const QString &table, const QString &column)
{
    for (const SchemaTable &schemaTable : schemaTables()) {
        if (schemaTable.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (const SchemaColumn &c : schemaTable.columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.type == ColumnType::LongText;
    }
    for (const AddedColumn &c : importAddedColumns())
        if (table.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.type == ColumnType::LongText;
    return false;
}

// Counted as the databases count characters: a pair of surrogates is one.
bool overTextLength(const QString &text)
{
    if (text.size() <= kTextLength)
        return false;
    return QStringView(text).toUcs4().size() > kTextLength;
}

// Up to this many rows, a sheet's codes are gathered before the stored ones are read.
constexpr int kShortSheetRows = 5000;

// The file kind's key fold; ASCII, nearly every code, without the round trip.
QString foldedCode(const QString &code)
{
    for (const QChar c : code)
        if (c.unicode() >= 0x80)
            return foldLetterCase(code);
    return code.toLower();
}

// One cell of the set's column order; a short row reads as empty texts.
QString cellAt(const QStringList &cells, int k)
{
    static const QString empty = QStringLiteral("");
    return k < cells.size() && !cells.at(k).isNull() ? cells.at(k) : empty;
}

// A target field of the set, as the table spells it.
struct Target
{
    int position; // in the set's columns
    QString column;
    bool longText;
};

ImportResult failed(const QString &why)
{
    ImportResult result;
    result.failure = why;
    return result;
}

} // namespace

QString addMissingImportColumns(Connection &connection, const QString &table)
{
    QString error;
    const auto existing = tableColumns(connection, table, &error);
    if (!existing)
        return error;
    QList<AddedColumn> missing;
    for (const AddedColumn &column : importAddedColumns())
        if (table.compare(QLatin1String(column.table), Qt::CaseInsensitive) == 0
            && !existing->contains(QString::fromLatin1(column.name).toLower()))
            missing << column;
    if (missing.isEmpty())
        return {};
    const SqlDialect &dialect = connection.dialect();
    // Where column changes can be undone, they land all together or not at all.
    std::optional<Transaction> transaction;
    if (dialect.transactionalSchema()) {
        transaction.emplace(connection.shared_from_this());
        if (!transaction->isActive())
            return plainFailureReason(transaction->error(), connection, Did::Save);
    }
    const int textColumns = int(existing->size() + missing.size());
    for (const AddedColumn &column : missing) {
        const QString definition = dialect.columnDefinition(QLatin1String(column.name),
                                                            column.type, false, textColumns);
        RecordSet alter(connection.shared_from_this());
        if (!alter.open(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                            .arg(dialect.quoteName(table), definition)))
            return QStringLiteral("kolom %1 tidak dapat ditambahkan: %2")
                .arg(QLatin1String(column.name),
                     plainFailureReason(alter.lastError(), connection, Did::Save));
    }
    if (transaction && !transaction->commit())
        return plainFailureReason(transaction->error(), connection, Did::Save);
    return {};
}

ImportResult runImport(Connection &connection, const ImportColumnSet &set, int rowCount,
                       const ImportRowSource &rows, const ImportRowNumber &numberOf)
{
    // On the server a column change commits by itself, so it cannot wait for the run.
    const QString added = addMissingImportColumns(connection, set.table);
    if (!added.isEmpty())
        return failed(added);
    // Asked once the connection is open, as the server's dialect is known then.
    const SqlDialect &dialect = connection.dialect();
    QString error;
    const auto columns = tableColumns(connection, set.table, &error);
    if (!columns)
        return failed(error);

    // A field that the table lacks is left out of every row.
    QList<Target> targets;
    int codePosition = -1;
    for (int k = 0; k < set.columns.size(); ++k) {
        const QString field = set.columns.at(k).targetField;
        const auto found = columns->constFind(field.toLower());
        if (found == columns->constEnd())
            continue;
        if (field.compare(QLatin1String(Col::Kode), Qt::CaseInsensitive) == 0)
            codePosition = k;
        targets.append({k, found.value(), takesLongText(set.table, found.value())});
    }
    if (codePosition < 0)
        return failed(QStringLiteral("tabel %1 tidak mempunyai kolom Kode.").arg(set.table));
    const QString kindColumn = set.memberKind.isEmpty()
                                   ? QString()
                                   : columns->value(QString::fromLatin1(Col::Jenis).toLower());

    QStringList names;
    for (const Target &target : targets)
        names << dialect.quoteName(target.column);
    if (!kindColumn.isEmpty())
        names << dialect.quoteName(kindColumn);
    const QString table = dialect.quoteName(set.table);
    const QString code = columns->value(QString::fromLatin1(Col::Kode).toLower());

    Transaction transaction(connection.shared_from_this());
    if (!transaction.isActive())
        return failed(plainFailureReason(transaction.error(), connection, Did::Save));

    // A short sheet is read once more to look only for its own codes among the stored
    // ones, so that a few rows added to a big table do not cost a table of all its codes;
    // a long sheet keeps every stored code, which costs less than reading it twice.
    const bool shortSheet = rowCount <= kShortSheetRows;
    QSet<QString> sheetCodes;
    if (shortSheet) {
        for (int i = 0; i < rowCount; ++i) {
            const QString kode = TrimBlanks(cellAt(rows(i), codePosition));
            if (!kode.isEmpty())
                sheetCodes.insert(foldedCode(kode));
        }
    }
    // Folded code to the row that stored it; 0 for a code stored before the run.
    QHash<QString, int> taken;
    {
        RecordSet stored(connection.shared_from_this());
        if (!stored.open(QStringLiteral("SELECT %1 FROM %2").arg(dialect.quoteName(code), table)))
            return failed(plainFailureReason(stored.lastError(), connection, Did::Save));
        while (stored.next()) {
            QString folded = foldedCode(stored.value(0).toString());
            if (!shortSheet || sheetCodes.contains(folded))
                taken.insert(std::move(folded), 0);
        }
    }

    const QString placeholders =
        QStringList(QList<QString>(names.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
    PreparedWrite insert(connection.shared_from_this(),
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, names.join(QStringLiteral(", ")), placeholders));
    if (!insert.isPrepared())
        return failed(plainFailureReason(insert.error(), connection, Did::Save));
    // The values of a row, the member kind last where the table has its column.
    QVariantList values(names.size());
    if (!kindColumn.isEmpty())
        values.last() = set.memberKind;

    ImportResult result;
    for (int i = 0; i < rowCount; ++i) {
        const int rowNumber = numberOf ? numberOf(i) : i + 1;
        const QStringList cells = rows(i);
        const QString kode = TrimBlanks(cellAt(cells, codePosition));
        auto skip = [&](const QString &reason) { result.skipped.append({rowNumber, reason}); };
        if (kode.isEmpty()) {
            skip(QStringLiteral("kode kosong"));
            continue;
        }
        QString overLong;
        for (int t = 0; t < targets.size() && overLong.isEmpty(); ++t) {
            const Target &target = targets.at(t);
            const QString value =
                target.position == codePosition ? kode : cellAt(cells, target.position);
            if (!target.longText && overTextLength(value))
                overLong = set.columns.at(target.position).caption;
        }
        if (!overLong.isEmpty()) {
            skip(QStringLiteral("isian %1 lebih dari 250 karakter").arg(overLong));
            continue;
        }
        const QString folded = foldedCode(kode);
        const auto earlier = taken.constFind(folded);
        if (earlier != taken.constEnd()) {
            skip(earlier.value() == 0
                     ? QStringLiteral("kode sudah ada")
                     : QStringLiteral("kode sama dengan baris %1").arg(earlier.value()));
            continue;
        }
        for (int t = 0; t < targets.size(); ++t) {
            const int position = targets.at(t).position;
            values[t] = position == codePosition ? kode : cellAt(cells, position);
        }
        if (!insert.run(values)) {
            const SqlError refused = insert.error();
            const Failure failure = dialect.failureOf(refused);
            if (failure.cause == Failure::TooLong) {
                skip(failure.column.isEmpty()
                         ? QStringLiteral("isian lebih dari 250 karakter")
                         : QStringLiteral("isian %1 lebih dari 250 karakter").arg(failure.column));
                continue;
            }
            // The database may hold codes equal under its own comparison that our fold
            // keeps apart; only it can tell a duplicate from a real failure.
            if (keyTaken(connection, set.table, code, kode, QString())) {
                skip(QStringLiteral("kode sudah ada"));
                continue;
            }
            return failed(QStringLiteral("baris %1: %2")
                              .arg(rowNumber)
                              .arg(plainFailureReason(refused, connection, Did::Save)));
        }
        taken.insert(folded, rowNumber);
        ++result.stored;
    }
    insert.finish();
    if (!transaction.commit())
        return failed(plainFailureReason(transaction.error(), connection, Did::Save));
    result.done = true;
    return result;
}

QString importResultText(const ImportResult &result)
{
    if (!result.done)
        return QStringLiteral("Data tidak diimpor: ") + result.failure;
    QStringList lines{QStringLiteral("Imported"),
                      QStringLiteral("%1 baris disimpan.").arg(result.stored)};
    if (result.skipped.isEmpty())
        return lines.join(QLatin1Char('\n'));
    lines << QStringLiteral("%1 baris dilewati:").arg(result.skipped.size());
    const int listed = std::min<int>(kListedSkips, int(result.skipped.size()));
    for (int i = 0; i < listed; ++i)
        lines << QStringLiteral("baris %1: %2")
                     .arg(result.skipped.at(i).rowNumber)
                     .arg(result.skipped.at(i).reason);
    if (result.skipped.size() > listed)
        lines << QStringLiteral("... dan %1 baris lainnya").arg(result.skipped.size() - listed);
    return lines.join(QLatin1Char('\n'));
}
