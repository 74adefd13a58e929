#pragma once

#include "data/RowSource.h"

class QSqlQuery;
struct sqlite3_stmt;

// The rows of a select that Qt's SQLite driver ran, stepped through SQLite's own calls
// and read from its own values, without the copy the driver makes of every value of every
// row, those no one reads included. The driver's run stopped on the first row, which is
// taken as it stands.
class SqliteRows : public RowSource
{
public:
    // The statement of the query, which outlives these rows.
    SqliteRows(QSqlQuery &query, sqlite3_stmt *statement);

    bool next() override;
    // As the driver makes its values: text as text, whole and fractional numbers as such,
    // a NULL as a null text, anything else as bytes.
    QVariant value(int column) const override;
    bool storedText(int column, QByteArrayView *text, bool *null) const override;
    // A row's texts in one call: a list reads most of its columns.
    void storedTexts(const int *columns, int count, QByteArrayView *texts,
                     char *kinds) const override;
    bool readsStoredValues() const override { return true; }
    const ColumnList &columns() const override { return m_columns; }
    int rowsAffected() const override;
    SqlError error() const override { return m_error; }

private:
    QSqlQuery &m_query;
    sqlite3_stmt *m_statement;
    ColumnList m_columns; // named as the driver names them
    int m_count = 0;      // the statement's columns, which each row has
    bool m_started = false;
    bool m_done = false;
    SqlError m_error; // why a step failed
};
