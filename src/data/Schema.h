#pragma once

#include "data/SqlDialect.h"
#include "data/SqlError.h"

#include <QString>
#include <QVector>

class Connection;

struct SchemaColumn
{
    QString name;
    ColumnType type = ColumnType::Text;
    bool key = false;
};

struct SchemaTable
{
    QString name;       // the name every part of the program uses
    QString createName; // the name it is created under
    QVector<SchemaColumn> columns;

    int keyIndex() const;
    int textColumnCount() const;
};

// The index of the numbers that the return codes of TRK carry, from which the next
// return number is read.
inline constexpr char returnNumberIndex[] = "TRK_KodeNomor";

// The 21 tables in creation order, their columns in table order.
const QVector<SchemaTable> &schemaTables();
// The type the schema gives a column of a table, names compared without letter case;
// text for one it does not know.
ColumnType schemaColumnType(const QString &table, const QString &column);

// Whether a text column holds an amount or a count, which an export writes as a number
// where it reads as one; names compared without letter case. The book and member columns
// that the imports add are known here too.
bool holdsAmount(const QString &table, const QString &column);

// What a schema routine met: whether a lock that another program holds outwaited one of
// its statements, and the table of that statement (none where the lock is the whole
// file's). The routine runs nothing after it, as each later statement would wait as long
// again; the start stops there too and says which table is locked.
struct SchemaRun
{
    bool locked = false;
    QString table;
    SqlError error;
};

// The schema routines on the shared connection: each reopens it, then creates what
// is missing. Nothing existing is dropped, changed or renamed; nothing else is reported.
SchemaRun CreateSchemaTables();
SchemaRun AddSchemaColumns();
// The server kind's own table list, on the shared connection as it is.
SchemaRun CreateMySqlTables();

// The same on a given connection.
SchemaRun createSchemaTablesOn(Connection &connection);
// Adds the missing columns, then the missing indexes.
SchemaRun addSchemaColumnsOn(Connection &connection);
// The indexes that saves look rows up by, on tables that have their columns.
SchemaRun createSchemaIndexesOn(Connection &connection);
SchemaRun createMySqlTablesOn(Connection &connection);
