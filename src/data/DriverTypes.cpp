/*
 * Links the data layer to Qt's SQL module: finds a connection's driver session by name, and copies
 * the driver's errors and column names into types free of Qt SQL.
 */
#include "data/DriverTypes.h"

#include "data/Connection.h"
#include "data/LockWait.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <cstring>

QSqlDatabase ConnectionDriver::database(const Connection &connection)
{
    // With false, looking up a closed session does not open it, as Qt would by default.
    return QSqlDatabase::database(connection.m_name, false);
}

SqliteLockWait *ConnectionDriver::lockWait(const Connection &connection)
{
    return connection.m_lockWait.get();
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The type name is checked before the cast below, since other drivers keep other pointers in
    // the handle.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

QSqlDatabase driverDatabase(const Connection &connection)
{
    return ConnectionDriver::database(connection);
}

SqlError sqlErrorOf(const QSqlError &error)
{
    // The plain cast of the type holds only through the static_assert at the end.
    return SqlError(error.driverText(), error.databaseText(), SqlError::Type(error.type()),
                    error.nativeErrorCode());
}

ColumnList columnListOf(const QSqlRecord &record)
{
    QStringList names;
    names.reserve(record.count());
    // Record order is kept, so a name's position is also its column number in the query.
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return ColumnList(names);
}

// The types match one for one.
static_assert(int(SqlError::NoError) == int(QSqlError::NoError)
              && int(SqlError::ConnectionError) == int(QSqlError::ConnectionError)
              && int(SqlError::StatementError) == int(QSqlError::StatementError)
              && int(SqlError::TransactionError) == int(QSqlError::TransactionError)
              && int(SqlError::UnknownError) == int(QSqlError::UnknownError));
