#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class Connection;

// What a database holds, read back for assertions.
struct ColumnInfo
{
    QString name;
    QString type;
};

// Tables by lower-case name, each with its columns in table order: those that other
// programs see, without the server's invisible columns of an index.
QVector<ColumnInfo> tableColumns(Connection &connection, const QString &table);
QStringList tableNames(Connection &connection);
// The key columns of a table (primary key, or a unique index on one column).
QStringList keyColumns(Connection &connection, const QString &table);
