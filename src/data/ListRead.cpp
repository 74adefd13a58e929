#include "data/ListRead.h"

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"

namespace {

ListRead failedRead(const RecordSet &result)
{
    ListRead read;
    const auto connection = result.connection();
    const QSqlError error = result.lastError();
    if (!connection) {
        read.failure = result.errorText();
        return read;
    }
    read.connectionLost = isConnectionFailure(error, *connection);
    const Failure::Cause cause = connection->dialect().failureOf(error).cause;
    read.unreadable = cause == Failure::Locked || cause == Failure::Damaged;
    read.failure = plainFailureReason(error, *connection);
    return read;
}

} // namespace

ListRead readList(const std::shared_ptr<Connection> &connection, const Statement &statement,
                  const std::function<CompactRows(RecordSet &)> &readRows)
{
    RecordSet result(connection);
    if (!result.open(statement.sql, statement.parameters)) {
        // A sorted statement reads every row before its first: a break shows here.
        ListRead read = failedRead(result);
        read.brokeOff = result.wasPrepared();
        return read;
    }
    result.readStoredValues();
    CompactRows rows = readRows(result);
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
