/*
 * Gives a test its rows per database kind and then the database that the running row asks for. The
 * kind travels in the row's name: newKindRow() writes it there, currentDatabaseKind() reads it
 * back, and KindDatabase::open() acts on it. Each open() begins from a fresh temporary folder and
 * reset program state, while a server once started is kept until the KindDatabase is destroyed.
 */
#include "DatabaseKinds.h"

#include "data/Connection.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "frames/ProgramState.h"

#include <QMutex>
#include <QTest>

const char *kindWord(DatabaseKind kind)
{
    return kind == DatabaseKind::Server ? "server" : "file";
}

const QList<DatabaseKind> &databaseKinds()
{
    static const QList<DatabaseKind> kinds{DatabaseKind::File, DatabaseKind::Server};
    return kinds;
}

void addKindColumn()
{
    QTest::addColumn<DatabaseKind>("databaseKind");
}

// For the server kind and the name "empty" the row is called "server: empty";
// currentDatabaseKind() depends on this exact form.
QTestData &newKindRow(DatabaseKind kind, const char *name)
{
    QTestData &row = name ? QTest::addRow("%s: %s", kindWord(kind), name)
                          : QTest::newRow(kindWord(kind));
    return row << kind;
}

void kindRows()
{
    addKindColumn();
    for (DatabaseKind kind : databaseKinds())
        newKindRow(kind);
}

DatabaseKind currentDatabaseKind()
{
    const QByteArray tag = QTest::currentDataTag();
    const QByteArray server = kindWord(DatabaseKind::Server);
    // The colon and blank are part of the match, so "server: empty" is the server kind but a row
    // called "serverless" is the file kind.
    return tag == server || tag.startsWith(server + ": ") ? DatabaseKind::Server
                                                          : DatabaseKind::File;
}

KindDatabase::KindDatabase(const QString &serverDatabase, MariaDbServer::Sharing sharing)
    : m_serverDatabase(serverDatabase), m_server(sharing)
{
}

KindDatabase::~KindDatabase()
{
    // The program's connection is dropped before the server that it talks to is stopped.
    close();
    if (m_serverStarted)
        m_server.stop();
}

const QString &KindDatabase::serverUser()
{
    static const QString user = QStringLiteral("kasir");
    return user;
}

const QString &KindDatabase::serverPassword()
{
    static const QString password = QStringLiteral("rahasia");
    return password;
}

bool KindDatabase::open(DatabaseKind kind, QString *error, QString *skipReason)
{
    close();
    m_kind = kind;
    m_temp = std::make_unique<TempDatabase>();
    if (kind == DatabaseKind::File) {
        if (m_temp->openWithSchema())
            return true;
        *error = QStringLiteral("the database file could not be opened");
        return false;
    }
    // Set only after a successful start, so a failed start is tried again at the next open() and
    // the destructor stops only what was started here.
    if (!m_serverStarted) {
        const QString missing = MariaDbServer::missingPrograms();
        if (!missing.isEmpty()) {
            *skipReason = QStringLiteral("MariaDB server programs not installed: ") + missing;
            return false;
        }
        if (!m_server.startWithUser(serverUser(), serverPassword(), error))
            return false;
        m_serverStarted = true;
    }
    if (!m_server.makeSchemaDatabase(m_serverDatabase, error))
        return false;
    // OpenDatabaseConnection() takes no arguments, so the server and the login must be put in
    // place before it; whether it succeeded is read from the main connection afterwards.
    useServerKind(m_server, serverUser(), serverPassword(), m_serverDatabase);
    OpenDatabaseConnection();
    const std::shared_ptr<Connection> db = mainConnection();
    if (!db || !db->isOpen()) {
        *error = QStringLiteral("no connection to the server database: ")
                 + serverConnectionProblem();
        return false;
    }
    CreateSchemaTables();
    AddSchemaColumns();
    return true;
}

void KindDatabase::close()
{
    // The program state goes back to a file kind of its own, which closes the server's
    // connection with the folder.
    m_temp.reset();
    resetProgramState();
}

std::shared_ptr<Connection> KindDatabase::connection() const
{
    return mainConnection();
}

std::shared_ptr<Connection> KindDatabase::openAnother(QString *error) const
{
    // Static, so that one lock covers the threads of every KindDatabase, not just those sharing
    // one object.
    static QMutex opening;
    QMutexLocker locker(&opening);
    if (m_kind == DatabaseKind::File)
        return Connection::openSqliteFile(m_temp->databaseFile(), error);
    return Connection::openServer({QStringLiteral("127.0.0.1"), QString::number(m_server.port()),
                                   serverUser(), serverPassword()},
                                  m_serverDatabase, error);
}
