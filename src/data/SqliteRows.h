#pragma once

#include "data/RowSource.h"

#include <QVariantList>

class QSqlDriver;
struct sqlite3;
struct sqlite3_stmt;

// The rows of a select run as a statement of our own on the database handle of Qt's SQLite
// driver, stepped through SQLite's own calls and read from its own values, without the
// copy the driver makes of every value of every row, those no one reads included. The
// statement runs once, its first step taken here, so that a failure to run is known at
// once, as the driver knows it; it is finalized at its last row, at its end, and when its
// connection closes, before the handle does.
class SqliteRows : public RowSource
{
public:
    // Prepares sql on the handle, binds the parameters as the driver binds them and takes
    // the first step.
    SqliteRows(sqlite3 *db, const QString &sql, const QVariantList &parameters);
    ~SqliteRows() override;
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    // Whether the database took the statement, and whether its first step ran.
    bool wasPrepared() const { return m_prepared; }
    bool ran() const { return m_ran; }

    bool next() override;
    // As the driver makes its values: text as text, whole and fractional numbers as such,
    // a NULL as a null text, anything else as bytes.
    QVariant value(int column) const override;
    bool storedText(int column, QByteArrayView *text, bool *null) const override;
    void storedTexts(const int *columns, int count, QByteArrayView *texts,
                     char *kinds) const override;
    bool readsStoredValues() const override { return true; }
    const ColumnList &columns() const override { return m_columns; }
    // As the driver gives it: the rows the last write on the handle changed.
    int rowsAffected() const override { return m_affected; }
    SqlError error() const override { return m_error; }

    // Ends the rows of every statement of ours on the driver's handle, as its connection is
    // about to close: a read not at its end then says that it broke off.
    static void finishAllOn(const QSqlDriver *driver);

private:
    // On a row given by next(): before the first next() the rows are before their first.
    bool onRow() const { return m_statement && m_onRow && m_firstRead; }
    void fail(const char *what);
    void finish();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    ColumnList m_columns; // named as the driver names them
    int m_count = 0;      // the statement's columns, which each row has
    bool m_prepared = false;
    bool m_ran = false;
    bool m_onRow = false;     // the step taken gave a row
    bool m_firstRead = false; // next() has given the first step's row
    int m_affected = 0;
    SqlError m_error;         // why a step failed
};

// The SQLite handle of Qt's SQLite driver; null for another driver or one not open.
sqlite3 *sqliteHandleOf(const QSqlDriver *driver);
