/*
 * Passes on the rows of a query that has already run, with its columns and errors turned into the
 * data layer's types.
 */
#include "data/DriverRows.h"

#include "data/DriverTypes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

DriverRows::DriverRows(QSqlQuery &query)
    : m_query(query)
{
}

bool DriverRows::next()
{
    return m_query.next();
}

QVariant DriverRows::value(int column) const
{
    return m_query.value(column);
}

bool DriverRows::storedText(int, QByteArrayView *, bool *null) const
{
    *null = false;
    return false;
}

const ColumnList &DriverRows::columns() const
{
    // Built at the first call and then kept, so the returned reference stays valid as long as this
    // object.
    if (!m_columns)
        m_columns = columnListOf(m_query.record());
    return *m_columns;
}

int DriverRows::rowsAffected() const
{
    return m_query.numRowsAffected();
}

SqlError DriverRows::error() const
{
    return sqlErrorOf(m_query.lastError());
}
