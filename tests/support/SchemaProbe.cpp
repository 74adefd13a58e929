/*
 * Reads tables, columns and keys out of the database's own catalogue. Each function asks
 * isSqlite() which catalogue to query and brings both answers into the same form. A query that
 * fails yields no rows, so its result looks like that of a table that is not there.
 */
#include "SchemaProbe.h"

#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/SqlDialect.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

bool isSqlite(Connection &connection)
{
    return connection.dialect().name() == QLatin1String("sqlite");
}

} // namespace

QVector<ColumnInfo> tableColumns(Connection &connection, const QString &table)
{
    QVector<ColumnInfo> columns;
    QSqlQuery query(driverDatabase(connection));
    if (isSqlite(connection)) {
        query.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
        query.addBindValue(table);
    } else {
        // Both sides are lowered so that the spelling of the table name does not matter, and
        // DATABASE() keeps out tables of the same name in other schemas.
        query.prepare(QStringLiteral(
            "SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = DATABASE() AND LOWER(TABLE_NAME) = LOWER(?) "
            "AND EXTRA NOT LIKE '%INVISIBLE%' ORDER BY ORDINAL_POSITION"));
        query.addBindValue(table);
    }
    query.exec();
    while (query.next())
        columns.append({query.value(0).toString(), query.value(1).toString()});
    return columns;
}

QStringList tableNames(Connection &connection)
{
    QStringList names;
    QSqlQuery query(driverDatabase(connection));
    if (isSqlite(connection))
        query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    else
        query.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                  "WHERE TABLE_SCHEMA = DATABASE()"));
    while (query.next())
        names << query.value(0).toString().toLower();
    return names;
}

QStringList keyColumns(Connection &connection, const QString &table)
{
    QStringList keys;
    QSqlQuery query(driverDatabase(connection));
    if (isSqlite(connection)) {
        // pk is the column's place in the primary key counted from 1, and 0 for a column outside
        // it.
        query.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0"));
        query.addBindValue(table);
        query.exec();
        while (query.next())
            keys << query.value(0).toString();
        // Origin 'c' means an index made by CREATE INDEX. Without that test the index behind a
        // primary key could give its column a second time.
        query.prepare(QStringLiteral(
            "SELECT ii.name FROM pragma_index_list(?) AS il, pragma_index_info(il.name) AS ii "
            "WHERE il.[unique] = 1 AND il.origin = 'c'"));
        query.addBindValue(table);
        query.exec();
        while (query.next())
            keys << query.value(0).toString();
    } else {
        query.prepare(QStringLiteral(
            "SELECT COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE "
            "WHERE TABLE_SCHEMA = DATABASE() AND LOWER(TABLE_NAME) = LOWER(?) "
            "AND CONSTRAINT_NAME = 'PRIMARY'"));
        query.addBindValue(table);
        query.exec();
        while (query.next())
            keys << query.value(0).toString();
    }
    return keys;
}
