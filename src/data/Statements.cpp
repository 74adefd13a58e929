/*
 * Builds SQL text with a "?" for each value, and runs statements over a Connection through
 * RecordSet. The builders touch no database: they return text and parameters whose order follows
 * the marks, SET values before condition values. Most table and column names enter the text as
 * given and only values are bound, so a name must already be fit for SQL. The functions that run
 * something call shared_from_this(), so their Connection must be owned by a shared_ptr.
 */
#include "data/Statements.h"

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"


// Both lists grow together, so an index means the same column in each. A column set twice is
// listed twice, not replaced.
ColumnValues &ColumnValues::set(const QString &column, const QVariant &value)
{
    m_columns << column;
    m_values << value;
    return *this;
}

ColumnValues &ColumnValues::set(const char *column, const QVariant &value)
{
    return set(QLatin1String(column), value);
}

QString selectColumnsStatement(const SqlDialect &dialect, const QString &table,
                               const QStringList &columns)
{
    QStringList selected;
    for (const QString &column : columns)
        selected << dialect.selectedColumn(column, schemaColumnType(table, column));
    return QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QLatin1String(", ")), table);
}

Statement insertStatement(const QString &table, const ColumnValues &row)
{
    QStringList marks;
    for (int i = 0; i < row.columns().size(); ++i)
        marks << QStringLiteral("?");
    // One arg() call fills all three places in a single pass; chained calls would take a "%2"
    // inside a name for a place. Columns A and B give "(A, B) VALUES (?, ?)".
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, row.columns().join(QLatin1String(", ")),
                     marks.join(QLatin1String(", "))),
            row.values()};
}

Statement updateStatement(const QString &table, const ColumnValues &row,
                          const QString &keyColumn, const QVariant &key)
{
    return updateWhereStatement(table, row, keyColumn + QStringLiteral(" = ?"), {key});
}

Statement updateWhereStatement(const QString &table, const ColumnValues &row,
                               const QString &condition, const QVariantList &conditionValues)
{
    QStringList sets;
    for (const QString &column : row.columns())
        sets << column + QStringLiteral(" = ?");
    // With A = 1, B = 2 and the condition "K = ?" on 7, the text is "SET A = ?, B = ? WHERE K = ?"
    // and the parameters are 1, 2, 7. Swapping the two lists would bind the key to a column.
    return {QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(table, sets.join(QLatin1String(", ")), condition),
            row.values() + conditionValues};
}

Statement updateFirstRowStatement(const SqlDialect &dialect, const QString &table,
                                  const ColumnValues &row, const Where &where)
{
    QStringList sets;
    for (const QString &column : row.columns())
        sets << column + QStringLiteral(" = ?");
    // The row's values come first here too, so the dialect's text has to keep the SET marks ahead
    // of the condition's.
    return {dialect.updateFirstRow(table, sets.join(QLatin1String(", ")), where.sql()),
            row.values() + where.values};
}

WriteResult WriteResult::notConnected()
{
    WriteResult result;
    // A RecordSet without a connection is made just for its message, so both report the lack in
    // the same words.
    result.errorText = RecordSet(std::shared_ptr<Connection>()).errorText();
    return result;
}

WriteResult runWrite(Connection &connection, const Statement &statement)
{
    RecordSet write(connection.shared_from_this());
    WriteResult result;
    result.ok = write.open(statement.sql, statement.parameters);
    if (result.ok) {
        result.rowsAffected = write.rowsAffected();
    } else {
        result.error = write.lastError();
        // The shop user reads it: known causes in plain words, else the engine's text.
        result.errorText = plainFailureReason(result.error, connection, Did::Save);
    }
    return result;
}

bool makeOneColumnTable(Connection &connection, const QString &table, const QString &column)
{
    if (!connection.ensureOpen())
        return false;
    const SqlDialect &dialect = connection.dialect();
    const QString definition = dialect.columnDefinition(column, ColumnType::Text, true, 1);
    // A table cannot be made without a column, so it is made with its key.
    const bool made =
        executeSql(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2, PRIMARY KEY (%3))%4")
                       .arg(dialect.quoteName(table), definition, dialect.quoteName(column),
                            dialect.tableOptions()),
                   {}, connection.shared_from_this());
    // A table of that name made without the column (the server's own list) gets it.
    const ColumnList columns = connection.tableColumns(table);
    // CREATE succeeds without a change on an existing table, so its result does not show that the
    // column is there. If columns are listed and this one is missing, the answer is that of adding
    // it, even where CREATE failed; with none listed, CREATE's answer stands.
    if (!columns.isEmpty() && columns.indexOf(column) < 0)
        return dialect.addKeyColumn(connection, table, definition, column);
    return made;
}

QStringList columnTexts(Connection &connection, const QString &table, const QString &column)
{
    QStringList texts;
    RecordSet result(connection.shared_from_this());
    // Naming the column would make the query fail on a table that lacks it. A query that fails
    // gives an empty list, as a table without rows does.
    if (result.open(QStringLiteral("SELECT * FROM %1").arg(table))) {
        const int at = result.columns().indexOf(column);
        while (result.next())
            texts << (at < 0 ? QString() : result.value(at).toString());
    }
    return texts;
}

bool keyTaken(Connection &connection, const QString &table, const QString &column,
              const QString &key, const QString &exceptKey)
{
    RecordSet rows(connection.shared_from_this());
    const TextCondition same = connection.dialect().equalsText(column, key);
    if (!rows.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, same.sql),
                   {same.value}))
        return false;
    // The match may be the very row being renamed: for key "AB" and exceptKey "ab", the row "ab"
    // is passed over and the search goes on.
    while (rows.next())
        if (exceptKey.isNull() || rows.text(column).compare(exceptKey, Qt::CaseInsensitive) != 0)
            return true;
    return false;
}
