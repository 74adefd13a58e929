#pragma once

#include "data/ColumnList.h"
#include "data/SqlError.h"

#include <QString>

#include <memory>
#include <vector>

class SessionTables;
class SqlDialect;
class SqliteLockWait;

struct ServerLogin
{
    QString server;
    QString port;
    QString user;
    QString password;
};

// One physical connection to a database. Record sets hold it by shared pointer,
// so a connection the program has replaced stays open while any of them exists.
//
// A connection that went away (the server restarted, the network or the share dropped)
// opens itself again in place at the next statement, so that every window and store that
// holds it goes on working: a read is then run once more, a save in progress fails whole
// and the next one runs on the new session.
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

    const SqlDialect &dialect() const { return *m_dialect; }
    // Open, and not known to be gone.
    bool isOpen() const;
    // Says where the connection leads, so that an unchanged location reuses it.
    QString target() const { return m_target; }
    // Why the connection is not open: it did not open, or it went away; no error while
    // it is open.
    SqlError openError() const { return m_openError; }
    // Whether a statement reaches the database now: a session found gone is opened again,
    // as before any statement. failure says why not: why it could not be opened again, or
    // what the database said.
    bool probe(SqlError *failure = nullptr);
    // The columns of a table as the database holds them; none for a table it lacks.
    ColumnList tableColumns(const QString &table) const;

    // Opens the connection again, in place, when it is not open; never while a save runs
    // on it, whose statements must all land on one session. A new session gets the
    // temporary tables kept on the connection (SessionTables) before this returns. False
    // when it is not open.
    bool ensureOpen();
    // Closes the session and opens a new one on the same database.
    bool reopen();
    // Counts the sessions opened: a new one holds none of the last one's temporary tables.
    int session() const { return m_session; }
    // Whether the error says that the connection went away; then it is known to be gone.
    bool noteFailure(const SqlError &error);
    // The server kind's login, for the words of a failure; empty for a file.
    const ServerLogin &login() const { return m_login; }
    QString databaseName() const { return m_databaseName; }
    bool isServer() const { return m_server; }
    // The database file of the file kind; empty for a server.
    QString sqliteFile() const { return m_sqlitePath; }

    // Whether the path names, by any of its names, the file of an open SQLite connection
    // or one of its log and lock files. Nothing but SQLite may open those: on Linux,
    // closing any other handle of the file drops every lock the program holds on it.
    static bool isOpenDatabaseFile(const QString &path);

private:
    friend class Transaction;
    friend class SessionTables;
    friend class ServerWaitShown;
    friend struct ConnectionDriver;

    Connection(const QString &driver, const SqlDialect &dialect, const QString &target);
    bool openSqlite(bool probeLock, QString *error);
    bool openServerSession(QString *error);
    bool openAgain();
    void closeSession();
    void rebuildSessionTables();

    QString m_name;
    const SqlDialect *m_dialect;
    QString m_target;
    SqlError m_openError;
    bool m_server = false;
    QString m_sqlitePath;   // as given, canonical when it exists
    QString m_sqliteFile;   // set once the file is open
    ServerLogin m_login;
    QString m_databaseName;
    int m_session = 0;
    bool m_gone = false;    // a statement found it gone; closed at the next reopen
    int m_saves = 0;        // transactions running on it
    std::vector<std::weak_ptr<SessionTables>> m_sessionTables;
    bool m_rebuilding = false; // making the kept tables on a new session
    bool m_lockRanOut = false; // on a server: a lock outwaited a statement (ServerWaitShown)
    std::unique_ptr<SqliteLockWait> m_lockWait; // the file's session's, while it is open
};

// Why a database file cannot be opened for our writes as it stands, in the user's words:
// no name, no file, or one we may not write; empty when none of these is so.
QString sqliteFileProblem(const QString &path);

constexpr int kDefaultServerPort = 3306;

// The host name to give the client library, so that the port given is the port used.
QString serverHostFor(const QString &server, int port);

// Opens a copy of a database file on a connection of its own: the copy stands alone,
// without a log beside it, and passes SQLite's own check. Empty when it does, else why not.
QString checkDatabaseCopy(const QString &path);

// The shared connection of this moment (may be null or closed).
std::shared_ptr<Connection> mainConnection();
