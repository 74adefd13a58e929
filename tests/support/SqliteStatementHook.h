#pragma once

#include <QString>
#include <QStringList>

class Connection;
struct sqlite3;

// The SQLite handle under a connection of the file kind; null on another kind.
sqlite3 *sqliteHandleOf(Connection &connection);

// Counts every statement that a SQLite connection starts to run, from its install on:
// BEGIN and COMMIT as much as each run of a prepared insert. At the killAt-th the process
// dies by SIGKILL before the statement does anything, as a pulled plug would leave it.
// With killAt 0 it only counts, and with printing on writes each statement to stdout.
// Each statement's text is kept as prepared, its values left as placeholders.
class SqliteStatementHook
{
public:
    SqliteStatementHook() = default;
    ~SqliteStatementHook();
    SqliteStatementHook(const SqliteStatementHook &) = delete;
    SqliteStatementHook &operator=(const SqliteStatementHook &) = delete;

    bool install(Connection &connection, int killAt, bool printing = false);
    // From the next COMMIT on, the log's writes are counted and the writeAt-th kills
    // (see WalWriteKiller); 0 leaves them alone.
    void armWalKillerAtCommit(int writeAt) { m_walKillAt = writeAt; }
    void remove();
    int count() const { return m_count; }
    QStringList statements() const { return m_statements; }

private:
    static int traced(unsigned type, void *self, void *statement, void *text);

    sqlite3 *m_handle = nullptr;
    int m_killAt = 0;
    bool m_printing = false;
    int m_count = 0;
    int m_walKillAt = 0;
    QStringList m_statements;
};

// Wraps the default file system layer so that, once armed, the process dies by SIGKILL at
// the killAt-th write or sync of a write-ahead log: a kill in the middle of a commit.
// Registered as the default for connections opened after it; the count runs from arm().
namespace WalWriteKiller {
bool registerAsDefault();
void arm(int killAt);
int writesSinceArmed();
} // namespace WalWriteKiller
