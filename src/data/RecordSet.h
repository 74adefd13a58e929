#pragma once

#include "data/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantList>

#include <memory>

class QSqlDriver;
struct sqlite3_stmt;

// Whether the SQLite library that Qt's driver runs on is the one this program links, so
// that a statement of the driver may be stepped through our calls: the driver's plugin
// resolves SQLite's functions to ours. Found once, at the first connection, and kept.
bool driverRunsOurSqlite(const QSqlDriver *driver);
// Whether the shared object at path resolves symbol (itself or through what it loads) to
// the function at ours. False for an object that is not loaded.
bool objectResolvesTo(const QString &path, const char *symbol, const void *ours);
// Tests make the driver's library another one, to see the record sets read through the
// driver then; nothing makes it found anew.
void setDriverRunsOurSqliteForTests(bool ours);

// A statement with bound parameters on one connection, which it keeps alive.
class RecordSet
{
public:
    // On the shared connection of this moment.
    RecordSet();
    explicit RecordSet(std::shared_ptr<Connection> connection);

    // Runs a statement; for a select, the rows are then read with next(). A connection
    // found gone is opened again first, and a read that finds it gone runs once more on
    // the new session; a write never runs twice, as the first may have landed.
    bool open(const QString &sql, const QVariantList &parameters = {});
    bool next();
    bool isOpen() const { return m_open; }
    // Whether the database took the last statement to run; one it refused (naming a table
    // it lacks) never ran, while one that failed running may have given rows.
    bool wasPrepared() const { return m_prepared; }
    void close();

    QVariant value(int column) const
    {
        return m_stored ? storedValue(column) : m_query.value(column);
    }
    QVariant value(const QString &column) const;
    // A column's text; a NULL gives the empty text.
    QString text(const QString &column) const { return value(column).toString(); }

    // Reads the rows from here on straight from SQLite's own values where the statement ran
    // on a SQLite file: the driver made its own copy of every value of every row, those of
    // the columns no one reads included. The values read are the driver's, as before.
    // Call after open() and before the first next(). Where the driver's SQLite is not the
    // one we link, the rows are read through the driver, as without it.
    void readStoredValues();
    // The current row's column as SQLite holds it, UTF-8, when it is stored as text and
    // the rows are read from SQLite's own values; valid until the next row.
    bool storedText(int column, QByteArrayView *text) const;
    // Whether the rows are read from SQLite's own values, so that storedText may give some.
    bool readsStoredValues() const { return m_stored != nullptr; }
    QSqlRecord record() const { return m_query.record(); }
    int rowsAffected() const { return m_query.numRowsAffected(); }
    QString errorText() const;
    // Why the last statement failed; no error when it never reached a database.
    QSqlError lastError() const;

    std::shared_ptr<Connection> connection() const { return m_connection; }

private:
    bool run(const QString &sql, const QVariantList &parameters);
    QVariant storedValue(int column) const;

    // Declared first so that the query is gone before the connection.
    std::shared_ptr<Connection> m_connection;
    QSqlQuery m_query;
    int m_session = 0; // the connection's session the query was made on
    bool m_open = false;
    bool m_unreached = false; // the connection could not be opened for the last statement
    bool m_prepared = false;
    // With readStoredValues: the statement, whether its first row was taken, and why a
    // step failed.
    sqlite3_stmt *m_stored = nullptr;
    int m_storedColumns = 0; // the statement's columns, which each row has
    bool m_storedStarted = false;
    bool m_storedDone = false;
    QSqlError m_storedError;
};

// Runs one statement that returns no rows; false when it failed.
bool executeSql(const QString &sql, const QVariantList &parameters = {},
                std::shared_ptr<Connection> connection = mainConnection());

// Begins at construction and rolls back when it goes out of scope without commit().
class Transaction
{
public:
    // A save that draws numbers or moves stock (a rental, a return, a payment) runs
    // serialised: one at a time against the database, from every workstation.
    enum Mode { Plain, Serialised };
    // How long a serialised save waits for the one before it.
    static constexpr int kSaveLockSeconds = 30;

    explicit Transaction(std::shared_ptr<Connection> connection = mainConnection(),
                         Mode mode = Plain);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    // Why the begin or the commit failed; no error when it never reached a database.
    QSqlError error() const { return m_error; }

private:
    bool begin(Mode mode);
    void releaseLock();
    void end();

    std::shared_ptr<Connection> m_connection;
    bool m_active = false;
    bool m_locked = false;
    bool m_counted = false; // counted among the connection's saves
    QSqlError m_error;
};
