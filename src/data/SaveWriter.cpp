/*
 * Puts a save's writes and reads behind one failure flag: the first failure stores its reason, and
 * since nothing here clears the flag, later calls return false before reaching the database.
 */
#include "data/SaveWriter.h"

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/SqlFailure.h"

bool SaveWriter::run(const Statement &statement)
{
    if (m_failed)
        return false;
    const WriteResult result = runWrite(m_connection, statement);
    if (!result.ok)
        fail(result.errorText);
    return result.ok;
}

bool SaveWriter::select(RecordSet &rows, const QString &sql, const QVariantList &parameters)
{
    if (m_failed)
        return false;
    if (rows.open(sql, parameters))
        return true;
    fail(plainFailureReason(rows.lastError(), m_connection, Did::Save));
    return false;
}

bool SaveWriter::selectOr(RecordSet &rows, const QString &sql, const QString &fallback)
{
    if (m_failed)
        return false;
    if (rows.open(sql))
        return true;
    // A lost connection also leaves the statement unprepared, so the fallback needs one still
    // open; select() records the failure if the fallback fails too.
    if (!rows.wasPrepared() && m_connection.isOpen())
        return select(rows, fallback);
    fail(plainFailureReason(rows.lastError(), m_connection, Did::Save));
    return false;
}

void SaveWriter::fail(const QString &reason)
{
    m_failed = true;
    m_error = reason;
}
