#include "data/ListRead.h"

#include "data/Connection.h"
#include "data/LockWait.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// On a server the rows the list showed before go when the new ones replace them. The heap
// keeps their pages, below the new rows, for as long as the program runs: they go back to
// the system once the caller has let go, when control is back in the event loop. One
// hand-back serves every read before it.
void handBackFreedPagesSoon()
{
#if defined(__GLIBC__)
    static std::atomic<bool> pending{false};
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || pending.exchange(true))
        return;
    QTimer::singleShot(0, app, [] {
        pending = false;
        malloc_trim(0);
    });
#endif
}

ListRead failedRead(const RecordSet &result)
{
    ListRead read;
    const auto connection = result.connection();
    const SqlError error = result.lastError();
    if (!connection) {
        read.failure = result.errorText();
        return read;
    }
    read.connectionLost = isConnectionFailure(error, *connection);
    const Failure::Cause cause = connection->dialect().failureOf(error).cause;
    read.unreadable = cause == Failure::Locked || cause == Failure::Damaged;
    read.failure = plainFailureReason(error, *connection, Did::Read);
    return read;
}

} // namespace

ListRead readList(const std::shared_ptr<Connection> &connection, const Statement &statement,
                  const std::function<CompactRows(RecordSet &)> &readRows)
{
    const ServerWaitShown shown(connection.get());
    RecordSet result(connection);
    result.readStoredValuesAsSent();
    if (!result.open(statement.sql, statement.parameters)) {
        // A sorted statement reads every row before its first: a break shows here.
        ListRead read = failedRead(result);
        read.brokeOff = result.wasPrepared();
        return read;
    }
    CompactRows rows = readRows(result);
    if (connection && connection->isServer())
        handBackFreedPagesSoon();
    if (result.lastError().isValid()) {
        ListRead read = failedRead(result);
        read.brokeOff = true;
        return read;
    }
    result.close();
    ListRead read;
    read.rows = std::move(rows);
    return read;
}
