#include "data/DriverTypes.h"

#include "data/Connection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

QSqlDatabase ConnectionDriver::database(const Connection &connection)
{
    return QSqlDatabase::database(connection.m_name, false);
}

QSqlDatabase driverDatabase(const Connection &connection)
{
    return ConnectionDriver::database(connection);
}

SqlError sqlErrorOf(const QSqlError &error)
{
    return SqlError(error.driverText(), error.databaseText(), SqlError::Type(error.type()),
                    error.nativeErrorCode());
}

ColumnList columnListOf(const QSqlRecord &record)
{
    QStringList names;
    names.reserve(record.count());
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
