#include "RecordSet.h"

#include "data/SqlDialect.h"

#include <QSqlError>

namespace {

QSqlQuery makeQuery(const std::shared_ptr<Connection> &connection)
{
    if (connection)
        return QSqlQuery(connection->database());
    return QSqlQuery(QSqlDatabase());
}

} // namespace

RecordSet::RecordSet()
    : RecordSet(mainConnection())
{
}

RecordSet::RecordSet(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
    , m_query(makeQuery(m_connection))
{
    m_query.setForwardOnly(true);
}

bool RecordSet::open(const QString &sql, const QVariantList &parameters)
{
    m_open = false;
    if (!m_connection || !m_connection->isOpen())
        return false;
    if (!m_query.prepare(sql))
        return false;
    for (const QVariant &parameter : parameters)
        m_query.addBindValue(parameter);
    m_open = m_query.exec();
    return m_open;
}

bool RecordSet::next()
{
    return m_open && m_query.next();
}

void RecordSet::close()
{
    m_query.finish();
    m_open = false;
}

QString RecordSet::errorText() const
{
    const QString text = m_query.lastError().text();
    // A statement that never reached a database has no error of its own to tell.
    if (!m_connection || (text.trimmed().isEmpty() && !m_connection->isOpen()))
        return QStringLiteral("koneksi ke database tidak terbuka.");
    return text;
}

QSqlError RecordSet::lastError() const
{
    return m_connection ? m_query.lastError() : QSqlError();
}

bool executeSql(const QString &sql, const QVariantList &parameters,
                std::shared_ptr<Connection> connection)
{
    RecordSet statement(std::move(connection));
    return statement.open(sql, parameters);
}

Transaction::Transaction(std::shared_ptr<Connection> connection, Mode mode)
    : m_connection(std::move(connection))
{
    if (!m_connection || !m_connection->isOpen())
        return;
    const SqlDialect &dialect = m_connection->dialect();
    QSqlDatabase db = m_connection->database();
    // The lock comes before the begin, so that nothing this save reads predates it.
    if (mode == Serialised) {
        m_locked = dialect.takeSaveLock(db, kSaveLockSeconds, &m_error);
        if (!m_locked)
            return;
    }
    m_active = dialect.beginTransaction(db, &m_error);
    if (!m_active)
        releaseLock();
}

Transaction::~Transaction()
{
    if (m_active)
        m_connection->database().rollback();
    releaseLock();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    QSqlDatabase db = m_connection->database();
    const bool committed = db.commit();
    if (!committed) {
        m_error = db.lastError();
        db.rollback();
    }
    // The next saver may go on only once this one's rows are there for it to read.
    releaseLock();
    return committed;
}

void Transaction::releaseLock()
{
    if (!m_locked)
        return;
    m_locked = false;
    m_connection->dialect().releaseSaveLock(m_connection->database());
}
