#pragma once

#include "data/ColumnList.h"
#include "data/SqlError.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

class QSqlDriver;

// The rows of one statement as a record set reads them, from one of three places: Qt's
// driver (DriverRows), SQLite's own values (SqliteRows) or the MariaDB client's buffers
// (ServerRows). The record set chooses one as the statement runs; each gives the values
// the driver gives.
class RowSource
{
public:
    virtual ~RowSource() = default;

    // To the next row; false past the last one, and when the step failed: error() says why.
    virtual bool next() = 0;
    // The current row's column as the driver gives it; none off a row.
    virtual QVariant value(int column) const = 0;
    // The current row's column as the database holds it, UTF-8, when it is stored as text
    // (on a server also a date-time that the stored form holds); valid until the next row.
    // Where it is false, null says whether the value is known to be NULL.
    virtual bool storedText(int column, QByteArrayView *text, bool *null) const = 0;
    // storedText of each of count columns of the current row at once, each kept by its
    // column: kinds[column] is 1 for a text (texts[column] set), 2 for a value known to be
    // NULL, 0 for any other.
    virtual void storedTexts(const int *columns, int count, QByteArrayView *texts,
                             char *kinds) const;
    // Whether storedText may give texts at all.
    virtual bool readsStoredValues() const = 0;
    virtual const ColumnList &columns() const = 0;
    virtual int rowsAffected() const = 0;
    // Why the statement, or the last step of its rows, failed; no error while neither did.
    virtual SqlError error() const = 0;
};

// Whether the SQLite library that Qt's driver runs on is the one this program links, so
// that a statement of the driver may be stepped through our calls: the driver's plugin
// resolves SQLite's functions to ours. Found once, at the first connection, and kept.
bool driverRunsOurSqlite(const QSqlDriver *driver);
// Whether the shared object at path resolves symbol (itself or through what it loads) to
// the function at ours. False for an object that is not loaded.
bool objectResolvesTo(const QString &path, const char *symbol, const void *ours);
