#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <memory>

class SqlDialect;

struct ServerLogin
{
    QString server;
    QString port;
    QString user;
    QString password;
};

// One physical connection to a database. Record sets hold it by shared pointer,
// so a connection the program has replaced stays open while any of them exists.
class Connection : public std::enable_shared_from_this<Connection>
{
public:
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // An existing, writable SQLite database file; never creates one.
    static std::shared_ptr<Connection> openSqliteFile(const QString &path, QString *error);
    // A MariaDB server; an empty database name connects to the server alone.
    static std::shared_ptr<Connection> openServer(const ServerLogin &login,
                                                  const QString &databaseName, QString *error);

    QSqlDatabase database() const;
    const SqlDialect &dialect() const { return *m_dialect; }
    bool isOpen() const;
    // Says where the connection leads, so that an unchanged location reuses it.
    QString target() const { return m_target; }
    // Why a server connection did not open; no error when it did.
    QSqlError openError() const { return m_openError; }

    // Whether the path names, by any of its names, the file of an open SQLite connection
    // or one of its log and lock files. Nothing but SQLite may open those: on Linux,
    // closing any other handle of the file drops every lock the program holds on it.
    static bool isOpenDatabaseFile(const QString &path);

private:
    Connection(const QString &driver, const SqlDialect &dialect, const QString &target);

    QString m_name;
    const SqlDialect *m_dialect;
    QString m_target;
    QSqlError m_openError;
    QString m_sqliteFile; // set once the file is open
};

constexpr int kDefaultServerPort = 3306;

// The host name to give the client library, so that the port given is the port used.
QString serverHostFor(const QString &server, int port);

// The shared connection of this moment (may be null or closed).
std::shared_ptr<Connection> mainConnection();
