/*
 * Gives tests a real MariaDB server, either one of their own in a temporary folder or one that
 * several test programs share. An own server passes through startOnce and launch; a shared one is
 * made by startShared and found by findShared through the files port, pid and dir in a common
 * folder. The port file is written last, after the server answers and the schema template exists,
 * so its presence means the server is ready. Test databases are copied table by table from that
 * template. FreshServerDatabaseTest ties this to Qt Test: one server for the class, a new database
 * before each test function.
 */
#include "MariaDbServer.h"

#include "frames/ProgramState.h"
#include "data/Connection.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// With these paths given, findExecutable looks only here and not in PATH, which for ordinary users
// often lacks the sbin folders where servers are installed.
const QStringList kSearchPaths = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                  QStringLiteral("/usr/local/sbin"),
                                  QStringLiteral("/usr/local/bin")};

QString findProgram(const QString &name)
{
    return QStandardPaths::findExecutable(name, kSearchPaths);
}

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, and getsockname tells which one it chose. The socket
    // is closed before returning so that the server can bind the port itself. A failure gives 0.
    address.sin_port = 0;
    int port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

QStringList userOption()
{
    // mariadbd refuses to run as root unless it is told to by this option.
    if (::geteuid() == 0)
        return {QStringLiteral("--user=root")};
    return {};
}

// Set by CTest for the tests that share a server: the folder that tells where it is.
const char kSharedFolderVariable[] = "TIRVALO_SHARED_MARIADB";

QString sharedFile(const QString &folder, const char *name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

QString readSharedFile(const QString &folder, const char *name)
{
    QFile file(sharedFile(folder, name));
    // A missing file reads as empty text, which becomes 0 as a number. Callers take a port or pid
    // of 0 as no server.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool writeSharedFile(const QString &folder, const char *name, const QString &text)
{
    QFile file(sharedFile(folder, name));
    // Truncating matters when a shorter number replaces a longer one: no old digits stay behind.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(text.toUtf8()) >= 0;
}

// A fresh data folder in dir/data.
bool installData(const QString &dir, QString *error)
{
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // --no-defaults has to be the first option; it keeps the machine's own configuration files
    // out. The normal authentication method gives root an empty password, which runAsRootOn and
    // rootColumn log in with.
    install.start(findProgram(QStringLiteral("mariadb-install-db")),
                  QStringList{QStringLiteral("--no-defaults")} + userOption()
                      + QStringList{QStringLiteral("--datadir=") + dir + QStringLiteral("/data"),
                                    QStringLiteral("--auth-root-authentication-method=normal"),
                                    QStringLiteral("--skip-test-db")});
    // waitForFinished is also false when the program could not be started at all, so that case
    // ends here too.
    if (!install.waitForFinished(120000) || install.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("mariadb-install-db failed: ")
                     + QString::fromLocal8Bit(install.readAll());
        return false;
    }
    return true;
}

// A test server keeps nothing worth a wait for the disk after each commit, and its
// temporary tables in its own folder: a server once crashed when a file of its own in the
// machine's /tmp was removed under it.
QStringList serverArguments(const QString &dir, int port, const QString &bufferPool)
{
    // The server does not make its temporary folder itself, so it must exist before the start.
    QDir().mkpath(dir + QStringLiteral("/tmp"));
    // Socket, pid file and data all lie in dir, so several servers can run side by side as long as
    // their ports differ. Only the loopback address is bound.
    return QStringList{QStringLiteral("--no-defaults")} + userOption()
           + QStringList{QStringLiteral("--datadir=") + dir + QStringLiteral("/data"),
                         QStringLiteral("--tmpdir=") + dir + QStringLiteral("/tmp"),
                         QStringLiteral("--socket=") + dir + QStringLiteral("/mysql.sock"),
                         QStringLiteral("--pid-file=") + dir + QStringLiteral("/mysql.pid"),
                         QStringLiteral("--port=%1").arg(port),
                         QStringLiteral("--bind-address=127.0.0.1"),
                         QStringLiteral("--innodb-buffer-pool-size=") + bufferPool,
                         QStringLiteral("--innodb-flush-log-at-trx-commit=2"),
                         QStringLiteral("--skip-log-bin")};
}

bool runAsRootOn(int port, const QStringList &statements, QString *error)
{
    const QString name = QStringLiteral("test-root");
    bool ok = true;
    {
        // The inner block ends the QSqlDatabase and its queries before removeDatabase; Qt warns of
        // a connection still in use otherwise. The connection name is fixed, so calls must not
        // overlap.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port);
        db.setUserName(QStringLiteral("root"));
        // The short limit keeps a single try from using up much of the minute that answersSoon
        // allows.
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=2"));
        ok = db.open();
        if (!ok && error)
            *error = db.lastError().text();
        // The first failure ends the run: later statements are skipped and the error text stays
        // that of the one that failed.
        for (const QString &statement : statements) {
            if (!ok)
                break;
            QSqlQuery query(db);
            ok = query.exec(statement);
            if (!ok && error)
                *error = query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Whether the server on port answers root within a minute, while running says it runs.
bool answersSoon(int port, const std::function<bool()> &running)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        // Asked before each try, so the wait ends as soon as the process is reported gone and not
        // after the full minute.
        if (!running())
            return false;
        if (runAsRootOn(port, {QStringLiteral("SELECT 1")}, nullptr))
            return true;
        QThread::msleep(200);
    }
    return false;
}

// The first column of every row that root reads; nothing when it cannot.
QStringList rootColumn(int port, const QString &select)
{
    const QString name = QStringLiteral("test-root-read");
    QStringList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port);
        db.setUserName(QStringLiteral("root"));
        QSqlQuery query(db);
        // A failed login or query leaves the list empty, the same as a query without rows.
        if (db.open() && query.exec(select)) {
            while (query.next())
                values << query.value(0).toString();
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return values;
}

const char kSchemaTemplate[] = "tirvalo_schema_template";

bool processAlive(qint64 pid)
{
    // Signal 0 delivers nothing and only tests whether the process can be signalled. Numbers of 0
    // or below are ruled out first, since kill() takes them for process groups.
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    // A server that died but that no one has reaped yet is no longer there.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // Without a readable entry in /proc the answer of kill() stands.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // The line looks like "123 (mariadbd) S ...". The name may itself contain a bracket, so the
    // last one is taken; here it is at index 13 and the state letter at 15. Z marks a process that
    // has ended but was not reaped.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() || line.at(close + 2) != 'Z';
}

bool sharedAlive(const QString &folder)
{
    // Both files must agree: a server that is still starting has a pid but no port yet, and does
    // not count as alive.
    return readSharedFile(folder, "port").toInt() > 0
        && processAlive(readSharedFile(folder, "pid").toLongLong());
}

void appendSharedLog(const QString &folder, const QString &line)
{
    // Opened for appending, because the server itself and other test programs write to the same
    // log.
    QFile log(sharedFile(folder, "server.log"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line.toUtf8() + '\n');
}

} // namespace

MariaDbServer::MariaDbServer(Sharing sharing) : m_sharing(sharing) {}

MariaDbServer::~MariaDbServer()
{
    stop();
}

QString MariaDbServer::missingPrograms()
{
    QStringList missing;
    const QStringList programs{QStringLiteral("mariadb-install-db"), QStringLiteral("mariadbd")};
    for (const QString &name : programs) {
        if (findProgram(name).isEmpty())
            missing << name;
    }
    // The server programs alone are not enough: Qt loads its MySQL driver as a plugin, which may
    // be absent.
    if (!QSqlDatabase::drivers().contains(QStringLiteral("QMYSQL")))
        missing << QStringLiteral("Qt's QMYSQL driver");
    return missing.join(QStringLiteral(", "));
}

bool MariaDbServer::start(QString *error)
{
    // Without the variable a test that asked for the shared server falls through and starts one of
    // its own.
    if (m_sharing == Shared && qEnvironmentVariableIsSet(kSharedFolderVariable))
        return findShared(error);
    // A busy machine can make a first attempt fail; a fresh folder and port may not.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Ends the process of a failed attempt before startOnce replaces the folder it runs in.
        stop();
        if (startOnce(error))
            return true;
    }
    return false;
}

bool MariaDbServer::startWithUser(const QString &user, const QString &password,
                                  QString *error)
{
    if (!start(error) || !addUser(user, password, error))
        return false;
    // Remembered so that keepShared can make the user again on a new server. Users made through
    // addUser directly are not in this list.
    m_users.append({user, password});
    return true;
}

bool MariaDbServer::addUser(const QString &user, const QString &password, QString *error)
{
    // The account is bound to the address the tests connect from, which is this one because they
    // go over TCP.
    const QString account = QStringLiteral("'%1'@'127.0.0.1'").arg(user);
    // IF NOT EXISTS leaves an existing account with the password it has, which is why a shared
    // server gets the trial login below.
    if (!runAsRoot(
            {QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY '%2'").arg(account,
                                                                                 password),
             QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1").arg(account)},
            error))
        return false;
    if (!isShared())
        return true;
    // Another test may have made the user first, with a password of its own.
    const QString name = QStringLiteral("test-user");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_port);
        db.setUserName(user);
        db.setPassword(password);
        ok = db.open();
        if (!ok && error)
            *error = QStringLiteral("the shared server knows user %1 by another password: %2")
                         .arg(user, db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool MariaDbServer::findShared(QString *error)
{
    const QString folder = qEnvironmentVariable(kSharedFolderVariable);
    if (readSharedFile(folder, "port").toInt() <= 0) {
        if (error)
            *error = QStringLiteral("the shared server was not started; see the test "
                                    "mariadb/start and %1")
                         .arg(sharedFile(folder, "server.log"));
        return false;
    }
    // A crash inside the server ends it for every test after it: the first test that finds
    // it gone starts it anew, while the others wait for it, so that one crash fails only
    // the tests that met it.
    if (!sharedAlive(folder)) {
        QLockFile lock(sharedFile(folder, "restart.lock"));
        // 0 means the lock does not expire by age. Starting a server can outlast Qt's default of
        // 30 seconds, and a second program would then take the lock over in the middle of it.
        lock.setStaleLockTime(0);
        if (!lock.lock()) {
            if (error)
                *error = QStringLiteral("cannot lock %1")
                             .arg(sharedFile(folder, "restart.lock"));
            return false;
        }
        // Asked again under the lock, because another program may have started the server during
        // the wait. Without this, startShared would stop that new server first and cut off the
        // tests using it.
        if (!sharedAlive(folder)) {
            const QString gone =
                QStringLiteral("the shared MariaDB server (process %1, port %2) is gone; "
                               "%3 starts it anew")
                    .arg(readSharedFile(folder, "pid"), readSharedFile(folder, "port"),
                         QCoreApplication::applicationName());
            qWarning("%s", qPrintable(gone));
            appendSharedLog(folder, gone);
            if (!startShared(folder, error))
                return false;
        }
    }
    // Read only now, since a server started anew has a different port.
    m_port = readSharedFile(folder, "port").toInt();
    m_sharedFolder = folder;
    return m_port > 0;
}

bool MariaDbServer::keepShared(QString *error)
{
    if (!isShared() || sharedAlive(m_sharedFolder))
        return true;
    const QString folder = m_sharedFolder;
    // findShared sets the folder again once it has found a server; if it fails, the object no
    // longer refers to the one that is gone.
    m_sharedFolder.clear();
    if (!findShared(error))
        return false;
    // The users made on the server that is gone are made again.
    for (const auto &[user, password] : std::as_const(m_users)) {
        // addUser rather than startWithUser, which would append to the list being walked.
        if (!addUser(user, password, error))
            return false;
    }
    return true;
}

bool MariaDbServer::startOnce(QString *error)
{
    // Assigning a new folder deletes that of an earlier attempt.
    m_dir = std::make_unique<QTemporaryDir>();
    if (!installData(m_dir->path(), error))
        return false;
    m_port = freeLoopbackPort();
    return launch(error);
}

bool MariaDbServer::restart(QString *error)
{
    if (isShared()) {
        if (error)
            *error = QStringLiteral("the shared server is not the test's to restart");
        return false;
    }
    // stop() keeps the folder and port of an own server, so a restart works after a stop() too and
    // comes back with the same data on the same port.
    if (!m_dir || m_port == 0) {
        if (error)
            *error = QStringLiteral("the server was never started");
        return false;
    }
    stop();
    return launch(error);
}

bool MariaDbServer::launch(QString *error)
{
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps the log from before a restart.
    m_server.setStandardOutputFile(m_dir->path() + QStringLiteral("/server.log"),
                                   QIODevice::Append);
    m_server.start(findProgram(QStringLiteral("mariadbd")),
                   serverArguments(m_dir->path(), m_port, QStringLiteral("32M")));
    if (!m_server.waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("mariadbd did not start");
        return false;
    }
    if (answersSoon(m_port, [this] { return m_server.state() == QProcess::Running; }))
        return true;
    if (error)
        *error = QStringLiteral("mariadbd did not answer on port %1").arg(m_port);
    return false;
}

bool MariaDbServer::isRunning() const
{
    // For a shared server this tells only that a port was found, not that the process still lives.
    return isShared() ? m_port != 0 : m_server.state() == QProcess::Running;
}

void MariaDbServer::stop()
{
    // A shared server belongs to other tests as well, so it is only forgotten here and goes on
    // running.
    if (isShared()) {
        m_port = 0;
        m_sharedFolder.clear();
        return;
    }
    if (m_server.state() == QProcess::NotRunning)
        return;
    // The polite signal comes first, so that the server can shut down in order and leave its data
    // folder ready for a restart. It has 30 seconds before it is killed.
    m_server.terminate();
    if (!m_server.waitForFinished(30000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool MariaDbServer::runAsRoot(const QStringList &statements, QString *error)
{
    return runAsRootOn(m_port, statements, error);
}

bool MariaDbServer::startShared(const QString &folder, QString *error)
{
    // A server left by a run that was cut short goes first.
    stopShared(folder, nullptr);
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot make ") + folder;
        return false;
    }
    // Without the programs there is no server, and the tests skip.
    if (!missingPrograms().isEmpty())
        return true;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Outside the build folder: a socket's path has to be short.
        QTemporaryDir dir;
        // The detached server goes on using the folder after this function returns, so it must not
        // vanish with the object. stopShared deletes it later, by the path in the dir file.
        dir.setAutoRemove(false);
        const int port = freeLoopbackPort();
        if (!installData(dir.path(), error)) {
            QDir(dir.path()).removeRecursively();
            continue;
        }
        QProcess server;
        // Nothing of the starting program's, so that CTest does not wait for the server.
        server.setStandardInputFile(QProcess::nullDevice());
        server.setStandardOutputFile(sharedFile(folder, "server.log"), QIODevice::Append);
        server.setStandardErrorFile(sharedFile(folder, "server.log"), QIODevice::Append);
        server.setProgram(findProgram(QStringLiteral("mariadbd")));
        server.setArguments(serverArguments(dir.path(), port, QStringLiteral("256M")));
        qint64 pid = 0;
        // dir and pid are stored before the wait, so stopShared can find the process and folder
        // even if the server does not answer or this program is cut short. The port comes only
        // after the template is made.
        if (server.startDetached(&pid)
            && writeSharedFile(folder, "dir", dir.path())
            && writeSharedFile(folder, "pid", QString::number(pid))
            && answersSoon(port, [pid] { return processAlive(pid); })) {
            // Before any test can ask for a copy of it.
            MariaDbServer server;
            // This object hides the QProcess of the same name and only borrows the port to reach
            // makeSchemaTemplate. It has started no process, so its destructor stops nothing.
            server.m_port = port;
            const bool made = server.makeSchemaTemplate(error);
            server.m_port = 0;
            return made && writeSharedFile(folder, "port", QString::number(port));
        }
        if (error)
            *error = QStringLiteral("mariadbd did not answer on port %1; see %2")
                         .arg(port)
                         .arg(sharedFile(folder, "server.log"));
        // Removes this attempt's process and folder, so the next one starts with neither.
        stopShared(folder, nullptr);
    }
    return false;
}

bool MariaDbServer::stopShared(const QString &folder, QString *error)
{
    const qint64 pid = readSharedFile(folder, "pid").toLongLong();
    const QString dir = readSharedFile(folder, "dir");
    // Removed before the signal, so a test that looks during the shutdown no longer finds a port
    // to use.
    QFile::remove(sharedFile(folder, "port"));
    bool stopped = true;
    if (processAlive(pid)) {
        ::kill(pid_t(pid), SIGTERM);
        QElapsedTimer timer;
        timer.start();
        // Polled, because the server is usually not a child of this process and cannot be waited
        // for.
        while (processAlive(pid) && timer.elapsed() < 30000)
            QThread::msleep(100);
        if (processAlive(pid)) {
            ::kill(pid_t(pid), SIGKILL);
            // A forced end is reported as false, yet the files and the folder are still cleared
            // below.
            stopped = false;
            if (error)
                *error = QStringLiteral("mariadbd %1 did not stop in 30 s").arg(pid);
        }
    }
    QFile::remove(sharedFile(folder, "pid"));
    QFile::remove(sharedFile(folder, "dir"));
    // The path comes from a file and is deleted with all it holds, so it must lie under the
    // temporary folder. An empty one would stand for the current folder.
    if (!dir.isEmpty() && dir.startsWith(QDir::tempPath()))
        QDir(dir).removeRecursively();
    return stopped;
}

bool MariaDbServer::makeSchemaTemplate(QString *error)
{
    const QString name = QLatin1String(kSchemaTemplate);
    // An existing template is kept, so repeated calls cost one query.
    if (!rootColumn(m_port, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA "
                                           "WHERE SCHEMA_NAME = '%1'")
                                .arg(name))
             .isEmpty())
        return true;
    // Made under another name and renamed by its tables' move, so that no test copies
    // a template half made.
    const QString making = name + QStringLiteral("_making");
    // The DROP clears what an interrupted build left under the working name.
    if (!runAsRoot({QStringLiteral("DROP DATABASE IF EXISTS ") + making,
                    QStringLiteral("CREATE DATABASE ") + making},
                   error))
        return false;
    {
        // The block lets go of this connection before the tables are moved away from under it.
        const std::shared_ptr<Connection> db = Connection::openServer(
            {QStringLiteral("127.0.0.1"), QString::number(m_port), QStringLiteral("root"), {}},
            making, error);
        if (!db || !db->isOpen())
            return false;
        createSchemaTablesOn(*db);
        addSchemaColumnsOn(*db);
    }
    const QStringList tables = rootColumn(
        m_port, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                               "WHERE TABLE_SCHEMA = '%1'")
                    .arg(making));
    QStringList moves;
    // MariaDB has no statement that renames a database, so each table is moved by its full name,
    // all in one RENAME TABLE. The emptied working database is dropped afterwards.
    for (const QString &table : tables)
        moves << QStringLiteral("`%1`.`%3` TO `%2`.`%3`").arg(making, name, table);
    return runAsRoot({QStringLiteral("CREATE DATABASE ") + name,
                      QStringLiteral("RENAME TABLE ") + moves.join(QLatin1String(", ")),
                      QStringLiteral("DROP DATABASE ") + making},
                     error);
}

bool MariaDbServer::makeSchemaDatabase(const QString &database, QString *error)
{
    // keepShared goes first, since it may switch to a new server on another port, and the template
    // must exist on that one.
    if (!keepShared(error) || !makeSchemaTemplate(error))
        return false;
    const QString name = QLatin1String(kSchemaTemplate);
    // Dropping first means a database of this name left by an earlier test does not show through.
    QStringList statements{QStringLiteral("DROP DATABASE IF EXISTS ") + database,
                           QStringLiteral("CREATE DATABASE ") + database};
    const QStringList tables = rootColumn(
        m_port, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                               "WHERE TABLE_SCHEMA = '%1'")
                    .arg(name));
    // CREATE TABLE ... LIKE copies columns and indexes but no rows, so each test begins with empty
    // tables.
    for (const QString &table : tables)
        statements << QStringLiteral("CREATE TABLE `%1`.`%3` LIKE `%2`.`%3`")
                          .arg(database, name, table);
    return runAsRoot(statements, error);
}

std::shared_ptr<Connection> MariaDbServer::openFreshDatabase(const QString &database,
                                                             const QString &user,
                                                             const QString &password,
                                                             QString *error)
{
    if (!makeSchemaDatabase(database, error))
        return nullptr;
    std::shared_ptr<Connection> db = Connection::openServer(
        {QStringLiteral("127.0.0.1"), QString::number(m_port), user, password}, database,
        error);
    if (!db || !db->isOpen())
        return nullptr;
    // The tables copied from the template are already there when these two run, so both have to
    // cope with existing tables and columns.
    createSchemaTablesOn(*db);
    addSchemaColumnsOn(*db);
    return db;
}

void useServerKind(const MariaDbServer &server, const QString &user, const QString &password,
                   const QString &database)
{
    // This state is global and is not put back here. The server must have been started before, as
    // its port is read now.
    ProgramState &s = programState();
    s.DatabaseKind = QStringLiteral("mysql");
    s.MySqlServer = QStringLiteral("127.0.0.1");
    s.MySqlPort = QString::number(server.port());
    s.MySqlUser = user;
    s.MySqlPassword = password;
    s.MySqlDatabaseName = database;
}

FreshServerDatabaseTest::FreshServerDatabaseTest(const QString &database, const QString &user,
                                                 const QString &password,
                                                 MariaDbServer::Sharing sharing)
    : m_server(sharing), m_database(database), m_user(user), m_password(password)
{
}

void FreshServerDatabaseTest::initTestCase()
{
    START_MARIADB_OR_SKIP(m_server, m_user, m_password);
}

void FreshServerDatabaseTest::init()
{
    QString error;
    m_db = m_server.openFreshDatabase(m_database, m_user, m_password, &error);
    QVERIFY2(m_db, qPrintable(error));
}

void FreshServerDatabaseTest::cleanup()
{
    // Lets go of the connection before the next init() drops the database it was opened on.
    m_db.reset();
}

void FreshServerDatabaseTest::cleanupTestCase()
{
    m_server.stop();
}
