#include "RecordSet.h"

#include "data/ServerRows.h"
#include "data/SqlDialect.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include <sqlite3.h>

#include <dlfcn.h>

#include <cstring>
#include <optional>

namespace {

std::optional<bool> &driverSqliteIsOurs()
{
    static std::optional<bool> ours;
    return ours;
}

QSqlQuery makeQuery(const std::shared_ptr<Connection> &connection)
{
    if (connection)
        return QSqlQuery(connection->database());
    return QSqlQuery(QSqlDatabase());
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

RecordSet::RecordSet()
    : RecordSet(mainConnection())
{
}

RecordSet::RecordSet(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
    , m_query(makeQuery(m_connection))
    , m_session(m_connection ? m_connection->session() : 0)
{
    m_query.setForwardOnly(true);
}

RecordSet::~RecordSet() = default;
RecordSet::RecordSet(RecordSet &&) noexcept = default;
RecordSet &RecordSet::operator=(RecordSet &&) noexcept = default;

bool RecordSet::open(const QString &sql, const QVariantList &parameters)
{
    m_stored = nullptr;
    m_storedError = QSqlError();
    m_open = false;
    m_unreached = false;
    m_prepared = false;
    if (!m_connection)
        return false;
    if (!m_connection->ensureOpen()) {
        m_unreached = true;
        return false;
    }
    if (run(sql, parameters))
        return true;
    if (!m_connection->noteFailure(runError()) || !isReadStatement(sql))
        return false;
    if (!m_connection->ensureOpen()) {
        m_unreached = true;
        return false;
    }
    return run(sql, parameters);
}

bool RecordSet::run(const QString &sql, const QVariantList &parameters)
{
    // A query belongs to the session it was made on.
    if (m_session != m_connection->session()) {
        m_query = makeQuery(m_connection);
        m_query.setForwardOnly(true);
        m_session = m_connection->session();
    }
    m_server.reset();
    if (m_storedWanted && m_connection->isServer() && isReadStatement(sql)
        && runOnServer(sql, parameters))
        return m_open;
    m_prepared = m_query.prepare(sql);
    if (!m_prepared)
        return false;
    for (const QVariant &parameter : parameters)
        m_query.addBindValue(parameter);
    m_open = m_query.exec();
    if (m_open && m_storedWanted)
        readSqliteValues();
    return m_open;
}

// The select run through the client library; false when it is of a kind that only the
// driver reads, and nothing ran.
bool RecordSet::runOnServer(const QString &sql, const QVariantList &parameters)
{
    const QSqlDriver *driver = m_connection->database().driver();
    if (!driverRunsOurMariaDb(driver))
        return false;
    auto rows = std::make_unique<ServerRows>();
    switch (rows->run(driver, sql, parameters)) {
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
    m_server = std::move(rows);
    return true;
}

QSqlError RecordSet::runError() const
{
    return m_server ? m_server->error() : m_query.lastError();
}

bool RecordSet::next()
{
    if (!m_open)
        return false;
    if (m_server) {
        if (m_server->next())
            return true;
        if (m_server->error().isValid())
            m_connection->noteFailure(m_server->error());
        return false;
    }
    if (!m_stored)
        return m_query.next();
    if (m_storedDone)
        return false; // a step past the end would run the statement again
    if (!m_storedStarted) {
        // The driver's run of the statement stopped on its first row.
        m_storedStarted = true;
        m_storedDone = sqlite3_data_count(m_stored) == 0;
        return !m_storedDone;
    }
    const int step = sqlite3_step(m_stored);
    if (step == SQLITE_ROW)
        return true;
    m_storedDone = true;
    if (step != SQLITE_DONE) {
        sqlite3 *db = sqlite3_db_handle(m_stored);
        m_storedError = QSqlError(QStringLiteral("Unable to fetch row"),
                                  QString::fromUtf8(sqlite3_errmsg(db)),
                                  QSqlError::StatementError,
                                  QString::number(sqlite3_extended_errcode(db)));
        m_connection->noteFailure(m_storedError);
    }
    return false;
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
    readSqliteValues();
}

void RecordSet::readSqliteValues()
{
    if (!m_open || m_stored || m_server || !m_query.isSelect()
        || m_query.at() != QSql::BeforeFirstRow)
        return;
    if (!driverRunsOurSqlite(m_query.driver()))
        return;
    const QVariant handle = m_query.result()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return;
    m_stored = *static_cast<sqlite3_stmt *const *>(handle.constData());
    m_storedColumns = sqlite3_column_count(m_stored);
    m_storedStarted = false;
    m_storedDone = false;
    m_storedError = QSqlError();
}

QVariant RecordSet::value(int column) const
{
    if (m_server)
        return m_server->value(column);
    return m_stored ? storedValue(column) : m_query.value(column);
}

QVariant RecordSet::value(const QString &column) const
{
    if (m_server)
        return m_server->value(m_server->record().indexOf(column));
    if (!m_stored)
        return m_query.value(column);
    return storedValue(m_query.record().indexOf(column));
}

int RecordSet::rowsAffected() const
{
    return m_server ? m_server->rowsAffected() : m_query.numRowsAffected();
}

QSqlRecord RecordSet::record() const
{
    return m_server ? m_server->record() : m_query.record();
}

// As the driver makes its values: text as text, whole and fractional numbers as such, a
// NULL as a null text, anything else as bytes.
QVariant RecordSet::storedValue(int column) const
{
    if (!m_storedStarted || m_storedDone || column < 0
        || column >= sqlite3_data_count(m_stored))
        return {};
    switch (sqlite3_column_type(m_stored, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stored, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stored, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_stored, column));
        return QByteArray(bytes, sqlite3_column_bytes(m_stored, column));
    }
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stored, column));
        return QString::fromUtf8(text ? text : "", sqlite3_column_bytes(m_stored, column));
    }
    }
}

bool RecordSet::storedText(int column, QByteArrayView *text) const
{
    bool null = false;
    return storedText(column, text, &null);
}

bool RecordSet::storedText(int column, QByteArrayView *text, bool *null) const
{
    *null = false;
    if (m_server)
        return m_server->text(column, text);
    // On a row every column of the statement has a value: no call asks how many.
    if (!m_stored || !m_storedStarted || m_storedDone || column < 0
        || column >= m_storedColumns)
        return false;
    // The column's value taken once: its type, text and length are then read without
    // entering the connection again for each.
    sqlite3_value *value = sqlite3_column_value(m_stored, column);
    const int type = value ? sqlite3_value_type(value) : SQLITE_NULL;
    if (type != SQLITE_TEXT) {
        *null = value && type == SQLITE_NULL;
        return false;
    }
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    *text = QByteArrayView(bytes ? bytes : "", sqlite3_value_bytes(value));
    return true;
}

void RecordSet::close()
{
    m_query.finish();
    m_server.reset();
    m_stored = nullptr;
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

QSqlError RecordSet::lastError() const
{
    if (!m_connection)
        return QSqlError();
    if (m_unreached)
        return m_connection->openError();
    if (m_storedError.isValid())
        return m_storedError;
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
    if (!m_active)
        return;
    m_counted = true;
    ++m_connection->m_saves;
}

bool Transaction::begin(Mode mode)
{
    m_error = QSqlError();
    const SqlDialect &dialect = m_connection->dialect();
    QSqlDatabase db = m_connection->database();
    // The lock comes before the begin, so that nothing this save reads predates it.
    if (mode == Serialised) {
        m_locked = dialect.takeSaveLock(db, lockWaitSeconds(), &m_error);
        if (!m_locked)
            return false;
    }
    m_active = dialect.beginTransaction(db, &m_error);
    if (!m_active)
        releaseLock();
    return m_active;
}

Transaction::~Transaction()
{
    if (m_active)
        m_connection->database().rollback();
    releaseLock();
    end();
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
        m_connection->noteFailure(m_error);
    }
    // The next saver may go on only once this one's rows are there for it to read.
    releaseLock();
    end();
    return committed;
}

void Transaction::releaseLock()
{
    if (!m_locked)
        return;
    m_locked = false;
    m_connection->dialect().releaseSaveLock(m_connection->database());
}

void Transaction::end()
{
    if (!m_counted)
        return;
    m_counted = false;
    --m_connection->m_saves;
}
