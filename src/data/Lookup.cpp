#include "data/Lookup.h"

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/SqlFailure.h"

ReadFailure readFailureOf(const RecordSet &rows)
{
    ReadFailure read;
    const SqlError error = rows.lastError();
    // A statement that ran, and stepped to its end without an error, found what there is.
    if (rows.isOpen() && !error.isValid())
        return read;
    const auto connection = rows.connection();
    if (!connection) {
        read.failure = rows.errorText();
        return read;
    }
    return readFailureOf(error, *connection);
}

ReadFailure readFailureOf(const SqlError &error, const Connection &connection)
{
    ReadFailure read;
    read.connectionLost = isConnectionFailure(error, connection);
    read.failure = plainFailureReason(error, connection, Did::Read);
    return read;
}
