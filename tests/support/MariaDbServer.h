#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class Connection;

// A MariaDB server for a test. By default the test's own: a fresh data folder in a
// temporary directory, listening on a free loopback port, stopped when the object goes.
//
// A test that leaves the server running as it found it may ask for the shared one
// instead (MariaDbServer m_server{MariaDbServer::Shared}): CTest starts one server before
// all such tests and stops it after them, and start() only finds it. Tests on it run at
// the same time, so each keeps to databases of its own names, and a user name keeps one
// password; the program's start always makes NamaDatabase, which the shared server's
// shop day holds. A test that stops or restarts its server, or changes the server's own
// settings or users, keeps a server of its own. Run outside CTest, a shared test starts
// its own.
class MariaDbServer
{
public:
    enum Sharing { Own, Shared };

    explicit MariaDbServer(Sharing sharing = Own);
    ~MariaDbServer();

    // Empty when the server programs are installed, else why not.
    static QString missingPrograms();

    bool start(QString *error);
    // Starts the server and adds a user with every right, for the program to log in as.
    bool startWithUser(const QString &user, const QString &password, QString *error);
    // Stops the server; restart() brings it back on the same data and port. The shared
    // server is only let go of, and refuses a restart.
    void stop();
    bool restart(QString *error = nullptr);
    bool isRunning() const;
    bool isShared() const { return m_sharedFolder.size() > 0; }

    int port() const { return m_port; }
    // A new empty database of that name, with the program's schema, opened as the user;
    // nullptr, and why in error, when it could not be made.
    std::shared_ptr<Connection> openFreshDatabase(const QString &database, const QString &user,
                                                  const QString &password, QString *error);
    // Runs statements as the server's root user (no password, over loopback).
    bool runAsRoot(const QStringList &statements, QString *error = nullptr);
    // Drops the database and makes it anew with the program's tables, each copied from
    // a database that the program's schema made once on this server: the schema adds
    // its columns one statement at a time, some two hundred, where a copy takes one per
    // table. The program's schema then finds everything in place.
    bool makeSchemaDatabase(const QString &database, QString *error = nullptr);

    // The shared server's life, for the CTest fixture that runs every shared test:
    // started in folder to outlive the starting program, and stopped from there.
    static bool startShared(const QString &folder, QString *error);
    static bool stopShared(const QString &folder, QString *error);
    // The shared server found again where it is gone, started anew by the first test that
    // finds it so, with the users this object made; true while it runs.
    bool keepShared(QString *error = nullptr);

private:
    bool startOnce(QString *error);
    bool launch(QString *error);
    bool findShared(QString *error);
    bool addUser(const QString &user, const QString &password, QString *error);
    bool makeSchemaTemplate(QString *error);

    const Sharing m_sharing;
    QString m_sharedFolder; // where the shared server found lies; empty for an own one
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_server;
    int m_port = 0;
    QList<QPair<QString, QString>> m_users; // made by startWithUser, by name and password
};

// Points the program state at the server's database as that user, as a workstation set
// to the server kind is; the database itself is made by the program's start.
void useServerKind(const MariaDbServer &server, const QString &user, const QString &password,
                   const QString &database = QStringLiteral("NamaDatabase"));

// The base of a test class whose every test function runs on a new database of one server:
// the server starts once (the test skipped where its programs are missing), the database,
// with the program's schema, is made anew before each function and closed after it.
class FreshServerDatabaseTest : public QObject
{
    Q_OBJECT

public:
    FreshServerDatabaseTest(const QString &database, const QString &user,
                            const QString &password,
                            MariaDbServer::Sharing sharing = MariaDbServer::Own);

protected:
    MariaDbServer m_server;
    std::shared_ptr<Connection> m_db; // the test's own connection to the new database
    const QString m_database;
    const QString m_user;
    const QString m_password;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
};

// In a test's initTestCase: skips the test where the server programs are missing, else
// starts server with the user, failing the test when it cannot.
#define START_MARIADB_OR_SKIP(server, user, password)                                          \
    do {                                                                                       \
        const QString missingServer = MariaDbServer::missingPrograms();                       \
        if (!missingServer.isEmpty())                                                          \
            QSKIP(qPrintable(QStringLiteral("MariaDB server programs not installed: ")       \
                             + missingServer));                                                \
        QString startError;                                                                    \
        QVERIFY2((server).startWithUser((user), (password), &startError),                    \
                 qPrintable(startError));                                                      \
    } while (false)
