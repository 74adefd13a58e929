/*
 * Prepares one statement on an open connection and runs it again with new values each time. If the
 * constructor cannot reach the database or prepare the statement, run refuses and error tells
 * which of the two failed. Failed statements are reported to the connection, but not repeated.
 */
#include "data/PreparedWrite.h"

#include "data/Connection.h"
#include "data/DriverTypes.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

struct PreparedWrite::Query
{
    QSqlQuery query;
};

PreparedWrite::PreparedWrite(std::shared_ptr<Connection> connection, const QString &sql)
    : m_connection(std::move(connection))
{
    if (!m_connection)
        return;
    if (!m_connection->ensureOpen()) {
        m_unreached = true;
        return;
    }
    m_query = std::make_unique<Query>(Query{QSqlQuery(driverDatabase(*m_connection))});
    m_prepared = m_query->query.prepare(sql);
    if (!m_prepared)
        m_connection->noteFailure(error());
}

// Defined here because the unique_ptr needs the complete Query to delete it.
PreparedWrite::~PreparedWrite() = default;

bool PreparedWrite::run(const QVariantList &values)
{
    if (!m_prepared)
        return false;
    QSqlQuery &query = m_query->query;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (query.exec())
        return true;
    m_connection->noteFailure(error());
    return false;
}

void PreparedWrite::finish()
{
    if (m_query)
        m_query->query.finish();
}

int PreparedWrite::rowsAffected() const
{
    return m_query ? m_query->query.numRowsAffected() : 0;
}

SqlError PreparedWrite::error() const
{
    if (!m_connection)
        return SqlError();
    // No query was made in this case, so only the connection knows the reason.
    if (m_unreached)
        return m_connection->openError();
    return m_query ? sqlErrorOf(m_query->query.lastError()) : SqlError();
}
