#pragma once

#include "MariaDbServer.h"
#include "TempDatabase.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

class Connection;
class QTestData;

// The two kinds of database the program runs on, as a column of a test's data, so that
// one test function checks the same case on a database file and on a MariaDB server.
enum class DatabaseKind { File, Server };
Q_DECLARE_METATYPE(DatabaseKind)

// The word a row's name starts with: "file" or "server".
const char *kindWord(DatabaseKind kind);
const QList<DatabaseKind> &databaseKinds();

// In a _data function: the column "databaseKind", to be the first of the table.
void addKindColumn();
// A row "<kind>: <name>" (or just "<kind>" without a name) holding the kind; the caller
// streams the other columns after it.
QTestData &newKindRow(DatabaseKind kind, const char *name = nullptr);
// A _data function whose only column is the kind: one row a kind.
void kindRows();

// The kind the running row names; the file kind for a row that names none.
DatabaseKind currentDatabaseKind();

// A fresh database of one kind for each test function, made the program's main
// connection as a login makes it: an empty database file with the program's schema in a
// temporary program folder, or a new database of the given name on a MariaDB server with
// the same schema. The server is started (or, shared, found) when first wanted; where its
// programs are missing, open() says so in skipReason and the row is skipped.
class KindDatabase
{
public:
    explicit KindDatabase(const QString &serverDatabase,
                          MariaDbServer::Sharing sharing = MariaDbServer::Own);
    ~KindDatabase();

    // False with why in error, or with the reason to skip in skipReason.
    bool open(DatabaseKind kind, QString *error, QString *skipReason);
    void close();

    DatabaseKind kind() const { return m_kind; }
    std::shared_ptr<Connection> connection() const;
    // A connection of another workstation to the same database, of its own; opened in
    // the thread that uses it. Connection names come from one counter, so threads
    // opening at once hold a lock.
    std::shared_ptr<Connection> openAnother(QString *error) const;
    // The server of the server kind; started only once a server row has opened.
    MariaDbServer &server() { return m_server; }
    const QString &serverDatabase() const { return m_serverDatabase; }
    // The temporary program folder of either kind (the file lies in it for the file kind).
    TempDatabase *folder() const { return m_temp.get(); }

    static const QString &serverUser();
    static const QString &serverPassword();

private:
    const QString m_serverDatabase;
    MariaDbServer m_server;
    bool m_serverStarted = false;
    DatabaseKind m_kind = DatabaseKind::File;
    std::unique_ptr<TempDatabase> m_temp;
};

// In a test's init(): opens the database of the running row's kind, skipping the row
// where the server programs are missing, failing it where the database cannot be made.
#define OPEN_KIND_OR_SKIP(kindDatabase)                                                        \
    do {                                                                                       \
        QString kindError;                                                                     \
        QString kindSkip;                                                                      \
        if (!(kindDatabase).open(currentDatabaseKind(), &kindError, &kindSkip)) {             \
            if (!kindSkip.isEmpty())                                                           \
                QSKIP(qPrintable(kindSkip));                                                   \
            QFAIL(qPrintable(kindError));                                                      \
        }                                                                                      \
    } while (false)

// The same for a desk that opens a database of the running row's kind with more (a report
// desk, a list desk): its open(...) false with why in error() or in skipReason().
#define OPEN_DESK_OR_SKIP(desk, ...)                                                           \
    do {                                                                                       \
        if (!(desk).open(__VA_ARGS__)) {                                                       \
            if (!(desk).skipReason().isEmpty())                                                \
                QSKIP(qPrintable((desk).skipReason()));                                        \
            QFAIL(qPrintable((desk).error()));                                                 \
        }                                                                                      \
    } while (false)
