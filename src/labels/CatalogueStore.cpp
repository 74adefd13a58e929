#include "labels/CatalogueStore.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"

namespace {

QString itemTable(const SqlDialect &dialect)
{
    return dialect.quoteName(QLatin1String(Tbl::MASTERBARANG));
}

QString kodeColumn(const SqlDialect &dialect)
{
    return dialect.quoteName(QLatin1String(Col::Kode));
}

// A value of a column found by name; nothing for a column the result lacks.
QVariant valueAt(const RecordSet &result, int at)
{
    return at < 0 ? QVariant() : result.value(at);
}

} // namespace

QStringList catalogueSearchColumns()
{
    return {QLatin1String(Col::Kode),          QLatin1String(BookColumn::Judul),
            QLatin1String(BookColumn::Pengarang), QLatin1String(BookColumn::Penerbit),
            QLatin1String(BookColumn::Ddc),    QLatin1String(BookColumn::Isbn),
            QLatin1String(BookColumn::Rak),    QLatin1String(BookColumn::Keterangan)};
}

Statement catalogueAllStatement(const SqlDialect &dialect)
{
    return {QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                .arg(itemTable(dialect), kodeColumn(dialect)),
            {}};
}

Statement catalogueSearchStatement(const SqlDialect &dialect, const QString &typed)
{
    // Unquoted, so that a missing column fails the statement: SQLite reads a quoted name
    // it does not know as a text.
    const QStringList columns = catalogueSearchColumns();
    // A null text would bind as NULL and match nothing; the empty text matches all.
    const QString text = typed.isNull() ? QStringLiteral("") : typed;
    const TextCondition match = dialect.containsText(dialect.joinText(columns), text);
    return {QStringLiteral("SELECT * FROM %1 WHERE %2").arg(itemTable(dialect), match.sql),
            {match.value}};
}

Statement catalogueEntryStatement(const SqlDialect &dialect, const QString &code)
{
    const TextCondition match =
        dialect.equalsText(kodeColumn(dialect), code.isNull() ? QStringLiteral("") : code);
    return {QStringLiteral("SELECT * FROM %1 WHERE %2").arg(itemTable(dialect), match.sql),
            {match.value}};
}

std::optional<RowValues> catalogueEntry(Connection &connection, const QString &code)
{
    const Statement statement = catalogueEntryStatement(connection.dialect(), code);
    RecordSet row(connection.shared_from_this());
    if (!row.open(statement.sql, statement.parameters) || !row.next())
        return std::nullopt;
    RowValues entry = row.currentRow();
    row.close();
    return entry;
}

std::optional<QString> entryText(const RowValues &entry, const QString &column)
{
    const int at = entry.indexOf(column);
    if (at < 0 || entry.isNull(at))
        return std::nullopt;
    return entry.value(at).toString();
}

Statement itemCodesStatement(const SqlDialect &dialect)
{
    // Every column, so the rows come in stored order rather than by the key's index.
    return {QStringLiteral("SELECT * FROM %1").arg(itemTable(dialect)), {}};
}

std::optional<QStringList> itemCodeList(Connection &connection)
{
    RecordSet rows(connection.shared_from_this());
    // Only the code is read of each row, from SQLite's own values where it can be.
    rows.readStoredValues();
    const Statement statement = itemCodesStatement(connection.dialect());
    if (!rows.open(statement.sql, statement.parameters))
        return std::nullopt;
    const int kode = rows.columns().indexOf(QLatin1String(Col::Kode));
    QStringList codes;
    while (rows.next())
        codes << TrimBlanks(valueAt(rows, kode).toString());
    // The codes read before a break are not all there are.
    if (rows.lastError().isValid())
        return std::nullopt;
    rows.close();
    return codes;
}

std::optional<QString> itemTitleOf(Connection &connection, const QString &code)
{
    const std::optional<RowValues> entry = catalogueEntry(connection, TrimBlanks(code));
    if (!entry)
        return std::nullopt;
    return TrimBlanks(entryText(*entry, QLatin1String(BookColumn::Judul)).value_or(QString()));
}
