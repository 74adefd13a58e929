#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class Connection;

// A MariaDB server of the test's own: a fresh data folder in a temporary directory,
// listening on a free loopback port, stopped when the object goes.
class MariaDbServer
{
public:
    ~MariaDbServer();

    // Empty when the server programs are installed, else why not.
    static QString missingPrograms();

    bool start(QString *error);
    // Starts the server and adds a user with every right, for the program to log in as.
    bool startWithUser(const QString &user, const QString &password, QString *error);
    // Stops the server; restart() brings it back on the same data and port.
    void stop();
    bool restart(QString *error = nullptr);
    bool isRunning() const { return m_server.state() == QProcess::Running; }

    int port() const { return m_port; }
    // A new empty database of that name, with the program's schema, opened as the user;
    // nullptr, and why in error, when it could not be made.
    std::shared_ptr<Connection> openFreshDatabase(const QString &database, const QString &user,
                                                  const QString &password, QString *error);
    // Runs statements as the server's root user (no password, over loopback).
    bool runAsRoot(const QStringList &statements, QString *error = nullptr);

private:
    bool startOnce(QString *error);
    bool launch(QString *error);

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_server;
    int m_port = 0;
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
                            const QString &password);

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
