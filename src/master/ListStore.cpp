/*
 * Builds the SQL of a list window over any one table and runs its delete. Table and column names
 * become part of the statement text, so callers must pass valid names; the typed text and the key
 * are bound as values.
 */
#include "master/ListStore.h"

#include "data/SqlDialect.h"

QString allRowsStatement(const QString &table, const QString &keyColumn)
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2 ASC").arg(table, keyColumn);
}

Statement searchStatement(const SqlDialect &dialect, const QString &table,
                          const QStringList &fields, const QString &typed,
                          const QString &keyColumn)
{
    // The fields are tested as one joined text, so a single bound value covers them all.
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
    // A key that no row holds is no SQL error; the statement then deletes nothing.
    return runWrite(connection,
                    {QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}});
}
