#include "MariaDbServer.h"

#include "app/ProgramState.h"
#include "data/Connection.h"
#include "data/Schema.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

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
    if (::geteuid() == 0)
        return {QStringLiteral("--user=root")};
    return {};
}

} // namespace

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
    if (!QSqlDatabase::drivers().contains(QStringLiteral("QMYSQL")))
        missing << QStringLiteral("Qt's QMYSQL driver");
    return missing.join(QStringLiteral(", "));
}

bool MariaDbServer::start(QString *error)
{
    // A busy machine can make a first attempt fail; a fresh folder and port may not.
    for (int attempt = 0; attempt < 3; ++attempt) {
        stop();
        if (startOnce(error))
            return true;
    }
    return false;
}

bool MariaDbServer::startWithUser(const QString &user, const QString &password,
                                  QString *error)
{
    const QString account = QStringLiteral("'%1'@'127.0.0.1'").arg(user);
    return start(error)
           && runAsRoot(
               {QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(account, password),
                QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1").arg(account)},
               error);
}

bool MariaDbServer::startOnce(QString *error)
{
    m_dir = std::make_unique<QTemporaryDir>();
    const QString data = m_dir->path() + QStringLiteral("/data");
    const QStringList common = {QStringLiteral("--no-defaults")};
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(findProgram(QStringLiteral("mariadb-install-db")),
                  common + userOption()
                      + QStringList{QStringLiteral("--datadir=") + data,
                                    QStringLiteral("--auth-root-authentication-method=normal"),
                                    QStringLiteral("--skip-test-db")});
    if (!install.waitForFinished(120000) || install.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("mariadb-install-db failed: ")
                     + QString::fromLocal8Bit(install.readAll());
        return false;
    }
    m_port = freeLoopbackPort();
    return launch(error);
}

bool MariaDbServer::restart(QString *error)
{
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
    const QString data = m_dir->path() + QStringLiteral("/data");
    const QStringList common = {QStringLiteral("--no-defaults")};
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setStandardOutputFile(m_dir->path() + QStringLiteral("/server.log"),
                                   QIODevice::Append);
    m_server.start(findProgram(QStringLiteral("mariadbd")),
                   common + userOption()
                       + QStringList{QStringLiteral("--datadir=") + data,
                                     QStringLiteral("--socket=") + m_dir->path()
                                         + QStringLiteral("/mysql.sock"),
                                     QStringLiteral("--pid-file=") + m_dir->path()
                                         + QStringLiteral("/mysql.pid"),
                                     QStringLiteral("--port=%1").arg(m_port),
                                     QStringLiteral("--bind-address=127.0.0.1"),
                                     QStringLiteral("--innodb-buffer-pool-size=32M"),
                                     QStringLiteral("--skip-log-bin")});
    if (!m_server.waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("mariadbd did not start");
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        if (m_server.state() != QProcess::Running)
            break;
        if (runAsRoot({QStringLiteral("SELECT 1")}))
            return true;
        QThread::msleep(200);
    }
    if (error)
        *error = QStringLiteral("mariadbd did not answer on port %1").arg(m_port);
    return false;
}

void MariaDbServer::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(30000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool MariaDbServer::runAsRoot(const QStringList &statements, QString *error)
{
    const QString name = QStringLiteral("test-root");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_port);
        db.setUserName(QStringLiteral("root"));
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=2"));
        ok = db.open();
        if (!ok && error)
            *error = db.lastError().text();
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

std::shared_ptr<Connection> MariaDbServer::openFreshDatabase(const QString &database,
                                                             const QString &user,
                                                             const QString &password,
                                                             QString *error)
{
    if (!runAsRoot({QStringLiteral("DROP DATABASE IF EXISTS ") + database,
                    QStringLiteral("CREATE DATABASE ") + database},
                   error))
        return nullptr;
    std::shared_ptr<Connection> db = Connection::openServer(
        {QStringLiteral("127.0.0.1"), QString::number(m_port), user, password}, database,
        error);
    if (!db || !db->isOpen())
        return nullptr;
    createSchemaTablesOn(*db);
    addSchemaColumnsOn(*db);
    return db;
}

void useServerKind(const MariaDbServer &server, const QString &user, const QString &password,
                   const QString &database)
{
    ProgramState &s = programState();
    s.DatabaseKind = QStringLiteral("mysql");
    s.MySqlServer = QStringLiteral("127.0.0.1");
    s.MySqlPort = QString::number(server.port());
    s.MySqlUser = user;
    s.MySqlPassword = password;
    s.MySqlDatabaseName = database;
}

FreshServerDatabaseTest::FreshServerDatabaseTest(const QString &database, const QString &user,
                                                 const QString &password)
    : m_database(database), m_user(user), m_password(password)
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
    m_db.reset();
}

void FreshServerDatabaseTest::cleanupTestCase()
{
    m_server.stop();
}
