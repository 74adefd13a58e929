#include "RecordSet.h"

#include "data/DriverRows.h"
#include "data/DriverTypes.h"
#include "data/LockWait.h"
#include "data/ServerRows.h"
#include "data/SqlDialect.h"
#include "data/SqliteRows.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <dlfcn.h>

#include <optional>

namespace {

std::optional<bool> &driverSqliteIsOurs()
{
    static std::optional<bool> ours;
    return ours;
}

QSqlQuery makeQuery(const std::shared_ptr<Connection> &connection)
{
    QSqlQuery query(connection ? driverDatabase(*connection) : QSqlDatabase());
    query.setForwardOnly(true);
    return query;
}

// A statement that only reads may run twice; any other may have landed the first time.
bool isReadStatement(const QString &sql)
{
    int at = 0;
    while (at < sql.size() && (sql.at(at).isSpace() || sql.at(at) == QLatin1Char('(')))
        ++at;
    int end = at;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    const QStringView word = QStringView(sql).mid(at, end - at);
    for (const char *read : {"SELECT", "SHOW"})
        if (word.compare(QLatin1String(read), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

struct RecordSet::Query
{
    explicit Query(QSqlQuery made)
        : query(std::move(made))
    {
    }

    QSqlQuery query;
    // The rows of the statement that ran last; none before one did.
    std::unique_ptr<RowSource> rows;
};

RecordSet::RecordSet()
    : RecordSet(mainConnection())
{
}

RecordSet::RecordSet(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
    , m_query(std::make_unique<Query>(makeQuery(m_connection)))
    , m_session(m_connection ? m_connection->session() : 0)
{
}

RecordSet::~RecordSet() = default;
RecordSet::RecordSet(RecordSet &&) noexcept = default;
RecordSet &RecordSet::operator=(RecordSet &&) noexcept = default;

bool RecordSet::open(const QString &sql, const QVariantList &parameters)
{
    m_query->rows.reset();
    m_open = false;
    m_unreached = false;
    m_prepared = false;
    if (!m_connection)
        return false;
    if (!m_connection->ensureOpen()) {
        m_unreached = true;
        return false;
    }
    // A write is a save, which the user sees wait on a server; a list's read shows its own.
    const bool read = isReadStatement(sql);
    std::optional<ServerWaitShown> shown;
    if (!read)
        shown.emplace(m_connection.get());
    if (run(sql, parameters))
        return true;
    if (!m_connection->noteFailure(runError()) || !read)
        return false;
    if (!m_connection->ensureOpen()) {
        m_unreached = true;
        return false;
    }
    return run(sql, parameters);
}

// The rows' source is chosen here, once for the statement: the server's client library or
// SQLite's own values where the driver runs on the library we link, else the driver.
bool RecordSet::run(const QString &sql, const QVariantList &parameters)
{
    Query &d = *m_query;
    // A query belongs to the session it was made on.
    if (m_session != m_connection->session()) {
        d.query = makeQuery(m_connection);
        m_session = m_connection->session();
    }
    d.rows.reset();
    if (m_storedWanted && m_connection->isServer() && isReadStatement(sql)
        && runOnServer(sql, parameters))
        return m_open;
    if (m_storedWanted && !m_connection->isServer() && isReadStatement(sql)
        && runOnSqlite(sql, parameters))
        return m_open;
    d.rows = std::make_unique<DriverRows>(d.query);
    m_prepared = d.query.prepare(sql);
    if (!m_prepared)
        return false;
    for (const QVariant &parameter : parameters)
        d.query.addBindValue(parameter);
    m_open = d.query.exec();
    return m_open;
}

// The select run as a statement of our own on the driver's handle, where the driver runs
// on the SQLite library we link; false when it does not, and nothing ran.
bool RecordSet::runOnSqlite(const QString &sql, const QVariantList &parameters)
{
    const QSqlDriver *driver = driverDatabase(*m_connection).driver();
    sqlite3 *db = sqliteHandleOf(driver);
    if (!db || !driverRunsOurSqlite(driver))
        return false;
    // The driver's own statement of the last run is done with.
    m_query->query.finish();
    auto rows = std::make_unique<SqliteRows>(db, sql, parameters);
    m_prepared = rows->wasPrepared();
    m_open = rows->ran();
    m_query->rows = std::move(rows);
    return true;
}

// The select run through the client library; false when it is of a kind that only the
// driver reads, and nothing ran.
bool RecordSet::runOnServer(const QString &sql, const QVariantList &parameters)
{
    const QSqlDriver *driver = driverDatabase(*m_connection).driver();
    if (!driverRunsOurMariaDb(driver))
        return false;
    auto rows = std::make_unique<ServerRows>();
    const auto delivery =
        m_sentWanted ? ServerRows::Delivery::AsRead : ServerRows::Delivery::AllFirst;
    switch (rows->run(driver, sql, parameters, delivery)) {
    case ServerRows::Outcome::NotHandled:
        return false;
    case ServerRows::Outcome::Failed:
        m_prepared = rows->wasPrepared();
        m_open = false;
        break;
    case ServerRows::Outcome::Read:
        m_prepared = true;
        m_open = true;
        break;
    }
    m_query->rows = std::move(rows);
    return true;
}

SqlError RecordSet::runError() const
{
    return m_query->rows ? m_query->rows->error() : sqlErrorOf(m_query->query.lastError());
}

bool RecordSet::next()
{
    if (!m_open || !m_query->rows)
        return false;
    RowSource &rows = *m_query->rows;
    if (rows.next())
        return true;
    const SqlError error = rows.error();
    if (error.isValid())
        m_connection->noteFailure(error);
    return false;
}

void RowSource::storedTexts(const int *columns, int count, QByteArrayView *texts,
                            char *kinds) const
{
    for (int k = 0; k < count; ++k) {
        bool null = false;
        const int column = columns[k];
        kinds[column] = storedText(column, &texts[column], &null) ? 1 : (null ? 2 : 0);
    }
}

bool objectResolvesTo(const QString &path, const char *symbol, const void *ours)
{
    void *object = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!object)
        return false;
    const void *found = dlsym(object, symbol);
    dlclose(object);
    return found && found == ours;
}

bool driverRunsOurSqlite(const QSqlDriver *driver)
{
    std::optional<bool> &ours = driverSqliteIsOurs();
    if (!ours && driver) {
        // The driver's class data lies in its plugin: the plugin names the library.
        Dl_info info{};
        const bool found = dladdr(driver->metaObject(), &info) != 0 && info.dli_fname;
        const auto step = reinterpret_cast<const void *>(&sqlite3_step);
        const auto prepare = reinterpret_cast<const void *>(&sqlite3_prepare_v2);
        ours = found && objectResolvesTo(QString::fromLocal8Bit(info.dli_fname),
                                         "sqlite3_step", step)
               && objectResolvesTo(QString::fromLocal8Bit(info.dli_fname),
                                   "sqlite3_prepare_v2", prepare);
    }
    return ours.value_or(false);
}

void setDriverRunsOurSqliteForTests(bool ours)
{
    driverSqliteIsOurs() = ours;
}

void RecordSet::readStoredValues()
{
    m_storedWanted = true;
}

void RecordSet::readStoredValuesAsSent()
{
    m_sentWanted = true;
    readStoredValues();
}

QVariant RecordSet::value(int column) const
{
    return m_query->rows ? m_query->rows->value(column) : QVariant();
}

QVariant RecordSet::value(const QString &column) const
{
    const int at = columns().indexOf(column);
    return at < 0 ? QVariant() : value(at);
}

int RecordSet::rowsAffected() const
{
    return m_query->rows ? m_query->rows->rowsAffected() : m_query->query.numRowsAffected();
}

const ColumnList &RecordSet::columns() const
{
    static const ColumnList none;
    return m_query->rows ? m_query->rows->columns() : none;
}

RowValues RecordSet::currentRow() const
{
    const ColumnList &names = columns();
    QVariantList values;
    values.reserve(names.count());
    for (int c = 0; c < names.count(); ++c)
        values << value(c);
    return RowValues(names, values);
}

bool RecordSet::readsStoredValues() const
{
    return m_query->rows && m_query->rows->readsStoredValues();
}

bool RecordSet::storedText(int column, QByteArrayView *text) const
{
    bool null = false;
    return storedText(column, text, &null);
}

bool RecordSet::storedText(int column, QByteArrayView *text, bool *null) const
{
    *null = false;
    return m_query->rows && m_query->rows->storedText(column, text, null);
}

void RecordSet::storedTexts(const int *columns, int count, QByteArrayView *texts,
                            char *kinds) const
{
    if (m_query->rows) {
        m_query->rows->storedTexts(columns, count, texts, kinds);
        return;
    }
    for (int k = 0; k < count; ++k)
        kinds[columns[k]] = 0;
}

void RecordSet::close()
{
    m_query->query.finish();
    m_query->rows.reset();
    m_open = false;
}

QString RecordSet::errorText() const
{
    const QString text = lastError().text();
    // A statement that never reached a database has no error of its own to tell.
    if (!m_connection || (text.trimmed().isEmpty() && !m_connection->isOpen()))
        return QStringLiteral("koneksi ke database tidak terbuka.");
    return text;
}

SqlError RecordSet::lastError() const
{
    if (!m_connection)
        return SqlError();
    if (m_unreached)
        return m_connection->openError();
    return runError();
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
    if (!m_connection)
        return;
    m_waitShown = std::make_unique<ServerWaitShown>(m_connection.get());
    // Nothing is written before the begin: a connection found gone there is opened again
    // and the begin tried once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_connection->ensureOpen()) {
            m_error = m_connection->openError();
            return;
        }
        if (begin(mode))
            break;
        if (!m_connection->noteFailure(m_error))
            return;
    }
    if (!m_active) {
        m_waitShown.reset();
        return;
    }
    m_counted = true;
    ++m_connection->m_saves;
}

bool Transaction::begin(Mode mode)
{
    m_error = SqlError();
    const SqlDialect &dialect = m_connection->dialect();
    // The lock comes before the begin, so that nothing this save reads predates it.
    if (mode == Serialised) {
        m_locked = dialect.takeSaveLock(*m_connection, lockWaitSeconds(), &m_error);
        if (!m_locked)
            return false;
    }
    m_active = dialect.beginTransaction(*m_connection, &m_error);
    if (!m_active)
        releaseLock();
    return m_active;
}

Transaction::~Transaction()
{
    if (m_active)
        driverDatabase(*m_connection).rollback();
    releaseLock();
    end();
    m_waitShown.reset();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    QSqlDatabase db = driverDatabase(*m_connection);
    const bool committed = db.commit();
    if (!committed) {
        m_error = sqlErrorOf(db.lastError());
        db.rollback();
        m_connection->noteFailure(m_error);
    }
    // The next saver may go on only once this one's rows are there for it to read.
    releaseLock();
    end();
    m_waitShown.reset();
    return committed;
}

void Transaction::releaseLock()
{
    if (!m_locked)
        return;
    m_locked = false;
    m_connection->dialect().releaseSaveLock(*m_connection);
}

void Transaction::end()
{
    if (!m_counted)
        return;
    m_counted = false;
    --m_connection->m_saves;
}
