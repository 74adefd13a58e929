#pragma once

#include <QString>

// Why a statement, a begin or a commit failed, as the database and its driver told it: the
// data layer's own type, so that nothing above it sees the driver's. An error without text
// is a statement that reached no database. The cause, as far as the program tells causes
// apart, is its connection's dialect's to read (SqlDialect::failureOf).
class SqlError
{
public:
    enum Type { NoError, ConnectionError, StatementError, TransactionError, UnknownError };

    SqlError() = default;
    SqlError(const QString &driverText, const QString &databaseText, Type type = NoError,
             const QString &nativeErrorCode = {});

    bool isValid() const { return m_type != NoError; }
    Type type() const { return m_type; }
    // The engine's own words, and the driver's ("Unable to fetch row").
    QString databaseText() const { return m_databaseText; }
    QString driverText() const { return m_driverText; }
    // The engine's number for the failure, as text: SQLite's extended code, the server's.
    QString nativeErrorCode() const { return m_nativeErrorCode; }
    // Both texts, the engine's first, as the driver joins them.
    QString text() const;

private:
    QString m_driverText;
    QString m_databaseText;
    Type m_type = NoError;
    QString m_nativeErrorCode;
};
