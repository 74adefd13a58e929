#include "data/LockWait.h"

#include "base/Seams.h"
#include "data/Connection.h"

#include <QCoreApplication>
#include <QThread>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

bool onProgramThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void lockWaitBegan()
{
    if (onProgramThread())
        Seams::waits().began();
}

void lockWaitEnded(bool ranOut)
{
    if (onProgramThread())
        Seams::waits().ended(ranOut);
}

SqliteLockWait::SqliteLockWait(sqlite3 *handle, int waitMs)
    : m_waitMs(waitMs)
{
    // In place of any wait set before, SQLite's own timeout among them.
    sqlite3_busy_handler(handle, &SqliteLockWait::onBusy, this);
    // A statement's run ends at its last row, at an error or at its reset: the wait it
    // made ends with it.
    sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, &SqliteLockWait::onStatementEnd, this);
}

SqliteLockWait::~SqliteLockWait()
{
    end(false);
}

int SqliteLockWait::onBusy(void *self, int tries)
{
    auto *wait = static_cast<SqliteLockWait *>(self);
    if (tries == 0) {
        wait->m_until = QDeadlineTimer(wait->m_waitMs);
        if (!wait->m_waiting) {
            wait->m_waiting = true;
            lockWaitBegan();
        }
    }
    if (wait->m_until.hasExpired()) {
        wait->end(true);
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

int SqliteLockWait::onStatementEnd(unsigned, void *self, void *, void *)
{
    static_cast<SqliteLockWait *>(self)->end(false);
    return 0;
}

void SqliteLockWait::end(bool ranOut)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    lockWaitEnded(ranOut);
}

ServerWaitShown::ServerWaitShown(Connection *connection)
{
    if (!connection || !connection->isServer())
        return;
    m_connection = connection;
    m_before = connection->m_lockRanOut;
    connection->m_lockRanOut = false;
    lockWaitBegan();
}

ServerWaitShown::~ServerWaitShown()
{
    if (!m_connection)
        return;
    const bool ranOut = m_ranOut || m_connection->m_lockRanOut;
    // A lock that outwaited a statement before this run began is the outer run's to tell.
    m_connection->m_lockRanOut = m_before;
    lockWaitEnded(ranOut);
}
