#include "frames/ListStore.h"

#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "frames/ListRowReader.h"

namespace {

// A column of every stored column of the rows, after the running number, each cell as
// stored, or one of the single column given, empty where the rows lack it.
ListColumns columnsOf(const ColumnList &stored, const QString *only = nullptr)
{
    ListColumns columns{listColumn(QStringLiteral("NO"), 0)};
    if (only) {
        columns << listColumn(*only, 0, *only);
        return columns;
    }
    for (const QString &name : stored.names())
        columns << listColumn(name, 0, name);
    return columns;
}

} // namespace

QString allRowsStatement(const QString &table, const QString &keyColumn)
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2 ASC").arg(table, keyColumn);
}

Statement searchStatement(const SqlDialect &dialect, const QString &table,
                          const QStringList &fields, const QString &typed,
                          const QString &keyColumn)
{
    const TextCondition match = dialect.containsText(dialect.joinText(fields), typed);
    return {QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3 ASC")
                .arg(table, match.sql, keyColumn),
            {match.value}};
}

QString rowByKeyStatement(const QString &table, const QString &keyColumn)
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn);
}

WriteResult deleteRow(Connection &connection, const QString &table, const QString &keyColumn,
                      const QVariant &key)
{
    return runWrite(connection,
                    {QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}});
}

ListRead lookupRows(const std::shared_ptr<Connection> &connection, const Statement &statement)
{
    return readList(connection, statement, [](RecordSet &result) {
        return readListRows(result, columnsOf(result.columns())).rows;
    });
}

bool makeLookupTable(Connection &connection, const QString &table, const QString &column)
{
    return makeOneColumnTable(connection, table, column);
}

QStringList lookupValues(Connection &connection, const QString &table, const QString &column)
{
    return columnTexts(connection, table, column);
}

ListRead lookupValueRows(const std::shared_ptr<Connection> &connection, const QString &table,
                         const QString &column)
{
    // A table without the column lists its rows empty.
    return readList(connection, {QStringLiteral("SELECT * FROM %1").arg(table), {}},
                    [&column](RecordSet &result) {
                        return readListRows(result, columnsOf(result.columns(), &column)).rows;
                    });
}

bool addLookupValue(Connection &connection, const QString &table, const QString &column,
                    const QString &value)
{
    // The file kind's key lets in a value that differs in the case of a letter beyond ASCII.
    if (keyTaken(connection, table, column, value, QString()))
        return false;
    return runWrite(connection, insertStatement(table, ColumnValues().set(column, value))).ok;
}

WriteResult deleteLookupValue(Connection &connection, const QString &table,
                              const QString &column, const QString &value)
{
    // The value as listed: the key's own comparison finds exactly its row.
    return runWrite(connection, {QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, column),
                                 {value}});
}
