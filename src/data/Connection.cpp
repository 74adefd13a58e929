#include "Connection.h"

#include "data/DriverTypes.h"
#include "data/LockWait.h"
#include "data/RecordSet.h"
#include "data/RowSource.h"
#include "data/SessionTables.h"
#include "data/SqlDialect.h"
#include "data/SqliteRows.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

namespace {

int g_connectionCounter = 0;

// The connections that have a SQLite file open, for isOpenDatabaseFile.
std::vector<const Connection *> &sqliteConnections()
{
    static std::vector<const Connection *> &open = *new std::vector<const Connection *>;
    return open;
}

// Compared by device and inode, which every name of a file shares; stat opens nothing.
bool sameFile(const QByteArray &path, const struct stat &other)
{
    struct stat info;
    return ::stat(path.constData(), &info) == 0 && info.st_dev == other.st_dev
           && info.st_ino == other.st_ino;
}

bool fileIsWritable(const QFileInfo &info)
{
    // Root may write anything; a file without any write bit still counts as read-only.
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup
                           | QFileDevice::WriteOther;
    return info.isWritable() && (info.permissions() & writeBits);
}

} // namespace

QString sqliteFileProblem(const QString &path)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty())
        return QStringLiteral("nama file database kosong");
    if (!info.exists() || !info.isFile())
        return QStringLiteral("file database tidak ada");
    if (!fileIsWritable(info))
        return QStringLiteral("file database hanya bisa dibaca");
    return {};
}

QString serverHostFor(const QString &server, int port)
{
    // The client library takes "localhost" for its local socket and ignores the port
    // there; any other port is reached over TCP on the loopback address.
    if (port != kDefaultServerPort
        && server.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("127.0.0.1");
    return server;
}

Connection::Connection(const QString &driver, const SqlDialect &dialect, const QString &target)
    : m_name(QStringLiteral("tirvalo-%1").arg(++g_connectionCounter))
    , m_dialect(&dialect)
    , m_target(target)
{
    QSqlDatabase::addDatabase(driver, m_name);
}

Connection::~Connection()
{
    auto &open = sqliteConnections();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    closeSession();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::closeSession()
{
    // Our own statements on its handle go first: SQLite closes no handle that has one.
    SqliteRows::finishAllOn(driverDatabase(*this).driver());
    driverDatabase(*this).close();
    // Its handle is gone: no wait of it can come any more.
    m_lockWait.reset();
}

bool Connection::isOpen() const
{
    return !m_gone && driverDatabase(*this).isOpen();
}

bool Connection::probe(SqlError *failure)
{
    RecordSet probe(shared_from_this());
    const bool reached = probe.open(QStringLiteral("SELECT 1"));
    if (!reached && failure)
        *failure = probe.lastError();
    return reached;
}

ColumnList Connection::tableColumns(const QString &table) const
{
    return columnListOf(driverDatabase(*this).record(table));
}

std::shared_ptr<Connection> Connection::openSqliteFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    const QString canonical = info.exists() ? info.canonicalFilePath() : path;
    std::shared_ptr<Connection> connection(
        new Connection(QStringLiteral("QSQLITE"), sqliteDialect(),
                       QStringLiteral("sqlite:") + canonical));
    connection->m_sqlitePath = canonical;
    if (connection->openSqlite(true, error))
        connection->m_session = 1;
    return connection;
}

bool Connection::openSqlite(bool probeLock, QString *error)
{
    QSqlDatabase db = driverDatabase(*this);
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        m_openError = SqlError(why, {}, SqlError::ConnectionError);
        closeSession();
        return false;
    };
    const QString &path = m_sqlitePath;
    if (const QString problem = sqliteFileProblem(path); !problem.isEmpty())
        return fail(problem);

    // mode=rw opens an existing file only: SQLite never creates one here.
    QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    db.setDatabaseName(uri + QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open())
        return fail(db.lastError().text());
    // Our own wait for another program's lock, which the user sees as it waits.
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        return fail(QStringLiteral("sesi SQLite tidak bisa dipakai"));
    m_lockWait = std::make_unique<SqliteLockWait>(handle, kSqliteBusyTimeoutMs);
    // Whether lists may step the driver's statements themselves is found on the first
    // file opened, as the program starts.
    driverRunsOurSqlite(db.driver());

    QSqlQuery query(db);
    // Reading proves the file is a database; a text file fails here, not at open.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()
        || query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return fail(query.lastError().text());
    if (!query.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return fail(query.lastError().text());
    // The comparisons of typed texts need our letter-case fold on this connection.
    if (!sqliteDialect().prepareConnection(*this))
        return fail(QStringLiteral("fungsi teks tidak bisa dipasang pada database"));
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
        return fail(query.lastError().text());
    // A file that another program holds locked cannot take our writes. Once the file has
    // been ours, a desk saving at the moment it comes back is no reason to stay away.
    if (probeLock) {
        if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return fail(query.lastError().text());
        query.exec(QStringLiteral("ROLLBACK"));
    }
    if (m_sqliteFile.isEmpty())
        sqliteConnections().push_back(this);
    m_sqliteFile = path;
    return true;
}

bool Connection::isOpenDatabaseFile(const QString &path)
{
    struct stat chosen;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &chosen) != 0)
        return false;
    for (const Connection *connection : sqliteConnections()) {
        // One found gone may still hold the file.
        if (!driverDatabase(*connection).isOpen())
            continue;
        const QByteArray file = QFile::encodeName(connection->m_sqliteFile);
        for (const char *side : {"", "-wal", "-shm", "-journal"})
            if (sameFile(file + side, chosen))
                return true;
    }
    return false;
}

std::shared_ptr<Connection> Connection::openServer(const ServerLogin &login,
                                                   const QString &databaseName, QString *error)
{
    const QString target = QStringLiteral("mysql:%1:%2:%3:%4")
                               .arg(login.server, login.port, login.user, databaseName);
    std::shared_ptr<Connection> connection(
        new Connection(QStringLiteral("QMYSQL"), mariaDbDialect(), target));
    connection->m_server = true;
    connection->m_login = login;
    connection->m_databaseName = databaseName;
    if (connection->openServerSession(error))
        connection->m_session = 1;
    return connection;
}

bool Connection::openServerSession(QString *error)
{
    QSqlDatabase db = driverDatabase(*this);
    int port = kDefaultServerPort;
    if (!m_login.port.isEmpty()) {
        bool portOk = false;
        port = m_login.port.toInt(&portOk);
        if (!portOk || port <= 0 || port > 65535) {
            m_openError = SqlError(QStringLiteral("port bukan nomor"), {},
                                   SqlError::ConnectionError);
            if (error)
                *error = m_openError.text();
            return false;
        }
    }
    db.setHostName(serverHostFor(m_login.server, port));
    db.setPort(port);
    db.setUserName(m_login.user);
    db.setPassword(m_login.password);
    if (!m_databaseName.isEmpty())
        db.setDatabaseName(m_databaseName);
    // Found rows, not changed rows, as SQLite counts: an unchanged edit still finds its row.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;CLIENT_FOUND_ROWS"));
    if (!db.open()) {
        m_openError = sqlErrorOf(db.lastError());
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // The first dialect whose collation the server has: servers before 10.10 lack the
    // newer one. Its tables are made in it, and the texts bound are compared under it.
    for (const SqlDialect *dialect : {&mariaDbDialect(), &olderMariaDbDialect()}) {
        if (dialect->prepareConnection(*this)) {
            m_dialect = dialect;
            break;
        }
    }
    QSqlQuery query(db);
    // Too long a text must fail its write, as on the file kind.
    query.exec(QStringLiteral(
        "SET SESSION sql_mode = CONCAT_WS(',', @@SESSION.sql_mode, 'STRICT_ALL_TABLES')"));
    return true;
}

bool Connection::ensureOpen()
{
    if (isOpen())
        return true;
    // A save's statements all land on one session, or none of them does. A session lost
    // while its kept tables are made fails that step; the statement that asked opens anew.
    if (m_saves > 0 || m_rebuilding)
        return false;
    return openAgain();
}

bool Connection::reopen()
{
    if (m_saves > 0 || m_rebuilding)
        return false;
    return openAgain();
}

bool Connection::openAgain()
{
    // The same driver opens again, so that every query made on it keeps its place.
    closeSession();
    m_gone = false;
    m_openError = SqlError();
    const bool opened = m_server ? openServerSession(nullptr) : openSqlite(false, nullptr);
    if (!opened)
        return false;
    ++m_session;
    rebuildSessionTables();
    // Gone again while the tables were made.
    return isOpen();
}

void Connection::rebuildSessionTables()
{
    QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    m_sessionTables.erase(std::remove_if(m_sessionTables.begin(), m_sessionTables.end(),
                                         [](const std::weak_ptr<SessionTables> &kept) {
                                             return kept.expired();
                                         }),
                          m_sessionTables.end());
    // A refill may keep tables of its own: the list is walked as it stood.
    const std::vector<std::weak_ptr<SessionTables>> kept = m_sessionTables;
    for (const std::weak_ptr<SessionTables> &weak : kept)
        if (const auto tables = weak.lock())
            tables->rebuild(*this);
}

QString checkDatabaseCopy(const QString &path)
{
    const QString name = QStringLiteral("backup-check-") + QUuid::createUuid().toString();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))
                error = query.lastError().text();
            else if (!query.exec(QStringLiteral("PRAGMA integrity_check")))
                error = query.lastError().text();
            else if (!query.next() || query.value(0).toString() != QLatin1String("ok"))
                error = QStringLiteral("Salinan database rusak: %1")
                            .arg(query.value(0).toString());
            query.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

bool Connection::noteFailure(const SqlError &error)
{
    const Failure::Cause cause = m_dialect->failureOf(error).cause;
    if (cause == Failure::Locked)
        m_lockRanOut = true;
    if (cause != Failure::ConnectionLost)
        return false;
    m_gone = true;
    m_openError = error;
    return true;
}
