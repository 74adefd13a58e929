#pragma once

#include "data/ColumnList.h"
#include "data/Connection.h"
#include "data/SqlError.h"

#include <QByteArrayView>
#include <QVariant>
#include <QVariantList>

#include <memory>

class ServerWaitShown;

// Tests make the library of Qt's SQLite driver another one than ours, to see the record
// sets read through the driver then; nothing makes it found anew.
void setDriverRunsOurSqliteForTests(bool ours);

// A statement with bound parameters on one connection, which it keeps alive.
class RecordSet
{
public:
    // On the shared connection of this moment.
    RecordSet();
    explicit RecordSet(std::shared_ptr<Connection> connection);
    ~RecordSet();
    RecordSet(RecordSet &&) noexcept;
    RecordSet &operator=(RecordSet &&) noexcept;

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

    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    // A column's text; a NULL gives the empty text.
    QString text(const QString &column) const { return value(column).toString(); }

    // Reads the rows straight from the database's own values: SQLite's, or on a server the
    // client library's, without the copy that the driver makes of every value of every
    // row, those of the columns no one reads included. The values read are the driver's,
    // as before. Call before open(), which then runs the select itself: on a server where
    // its parameters and columns are of the kinds read so, on SQLite as a statement of its
    // own on the driver's handle. Where the driver runs on another library than the one we
    // link, the rows are read through the driver, as without it.
    void readStoredValues();
    // The same, and on a server the rows come over as they are read, not all before the
    // first, so that the client library holds no copy of them all: the session takes no
    // other statement until the last row is read or the record set closes. For a reader
    // that runs nothing else on the connection meanwhile, as a list's fill.
    void readStoredValuesAsSent();
    // The current row's column as the database holds it, UTF-8, when it is stored as text
    // (on a server, also a date-time the stored form holds) and the rows are read from the
    // database's own values; valid until the next row.
    bool storedText(int column, QByteArrayView *text) const;
    // The same, and where it is false whether the value is known to be null (on SQLite),
    // so that an empty cell needs no value made.
    bool storedText(int column, QByteArrayView *text, bool *null) const;
    // storedText of count columns of the current row in one call, each kept by its column:
    // kinds[column] 1 for a text (texts[column] set), 2 for a known NULL, 0 for another.
    void storedTexts(const int *columns, int count, QByteArrayView *texts, char *kinds) const;
    // Whether the rows are read from the database's own values, so that storedText may
    // give some.
    bool readsStoredValues() const;
    // The columns of the statement's rows; none before it ran, or when it failed to.
    const ColumnList &columns() const;
    // The current row whole, its values as value() gives them; none off a row.
    RowValues currentRow() const;
    int rowsAffected() const;
    QString errorText() const;
    // Why the last statement failed; no error when it never reached a database.
    SqlError lastError() const;

    std::shared_ptr<Connection> connection() const { return m_connection; }

private:
    struct Query; // the driver's query and the source of its rows
    bool run(const QString &sql, const QVariantList &parameters);
    bool runOnServer(const QString &sql, const QVariantList &parameters);
    bool runOnSqlite(const QString &sql, const QVariantList &parameters);
    SqlError runError() const;

    // Declared first so that the query is gone before the connection.
    std::shared_ptr<Connection> m_connection;
    std::unique_ptr<Query> m_query;
    int m_session = 0; // the connection's session the query was made on
    bool m_open = false;
    bool m_unreached = false; // the connection could not be opened for the last statement
    bool m_prepared = false;
    bool m_storedWanted = false; // readStoredValues was asked for
    bool m_sentWanted = false;   // and the rows as they come, on a server
};

// Runs one statement that returns no rows; false when it failed.
bool executeSql(const QString &sql, const QVariantList &parameters = {},
                std::shared_ptr<Connection> connection = mainConnection());

// Begins at construction and rolls back when it goes out of scope without commit().
class Transaction
{
public:
    // A save that draws numbers or moves stock (a rental, a return, a payment) runs
    // serialised: one at a time against the database, from every workstation, waiting
    // for the one before it as long as for any lock (lockWaitSeconds).
    enum Mode { Plain, Serialised };

    explicit Transaction(std::shared_ptr<Connection> connection = mainConnection(),
                         Mode mode = Plain);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    // Why the begin or the commit failed; no error when it never reached a database.
    SqlError error() const { return m_error; }

private:
    bool begin(Mode mode);
    void releaseLock();
    void end();

    std::shared_ptr<Connection> m_connection;
    std::unique_ptr<ServerWaitShown> m_waitShown; // from the begin to the commit or rollback
    bool m_active = false;
    bool m_locked = false;
    bool m_counted = false; // counted among the connection's saves
    SqlError m_error;
};
