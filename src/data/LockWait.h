#pragma once

#include <QDeadlineTimer>

struct sqlite3;
class Connection;

// A wait for a lock that another program holds, as the user sees it (Seams::waits). Only
// the program's own thread, where its windows are, shows one.
void lockWaitBegan();
void lockWaitEnded(bool ranOut);

// How a SQLite session waits for a lock that another program holds: it tries again in short
// even steps until the wait's time is up, and the wait is shown from the first try that
// found the lock taken until the statement that waited ends, however it ends. SQLite's own
// wait sleeps ever longer between tries, so that a desk saving back to back would take
// every turn while the other slept, and it tells no one that it waits.
class SqliteLockWait
{
public:
    SqliteLockWait(sqlite3 *handle, int waitMs);
    // Ends a wait still shown; called once the session is closed, so it leaves the
    // handle alone.
    ~SqliteLockWait();
    SqliteLockWait(const SqliteLockWait &) = delete;
    SqliteLockWait &operator=(const SqliteLockWait &) = delete;

    // How long each wait of the statements that follow lasts.
    int waitMs() const { return m_waitMs; }
    void setWaitMs(int waitMs) { m_waitMs = waitMs; }

private:
    static int onBusy(void *self, int tries);
    static int onStatementEnd(unsigned event, void *self, void *statement, void *elapsed);
    void end(bool ranOut);

    int m_waitMs;
    QDeadlineTimer m_until;
    bool m_waiting = false;
};

// On a server nothing tells the program that a statement waits for a lock, so a save and a
// list fill show a wait for their whole run; it ran out when a lock outwaited one of the
// statements run meanwhile (Connection::noteFailure). Nothing on a file, whose waits SQLite
// tells as they happen.
class ServerWaitShown
{
public:
    explicit ServerWaitShown(Connection *connection);
    ~ServerWaitShown();
    ServerWaitShown(const ServerWaitShown &) = delete;
    ServerWaitShown &operator=(const ServerWaitShown &) = delete;

    // A lock outwaited a statement of this run that the connection was not told of.
    void ranOut() { m_ranOut = true; }

private:
    Connection *m_connection = nullptr;
    bool m_before = false; // the connection's mark as this run began, an outer run's
    bool m_ranOut = false;
};
