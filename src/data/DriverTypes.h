#pragma once

// For the data layer's own files and the tests' bare statements: the driver's session of a
// connection, and the driver's errors and records in the data layer's types. Above the data
// layer nothing can use it: there no Qt SQL header is seen and the module is not linked.

#include "data/ColumnList.h"
#include "data/SqlError.h"

class Connection;
class SqliteLockWait;
class QSqlDatabase;
class QSqlError;
class QSqlRecord;

struct sqlite3;

struct ConnectionDriver
{
    static QSqlDatabase database(const Connection &connection);
    // The file kind's wait for another program's lock; none on a server.
    static SqliteLockWait *lockWait(const Connection &connection);
};

// The SQLite handle of the driver's session; none for another driver or a closed session.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// The session the connection's statements run on.
QSqlDatabase driverDatabase(const Connection &connection);

SqlError sqlErrorOf(const QSqlError &error);
ColumnList columnListOf(const QSqlRecord &record);
