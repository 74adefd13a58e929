/*
 * Keeps duplicate codes out of an entry dialog's table and words the message when a write fails.
 * refuseTakenCode is for before the write and reportFailedSave for after it; both ask codeTaken,
 * which looks on the main connection.
 */
#include "frames/EntrySave.h"

#include "base/Seams.h"
#include "data/Names.h"
#include "data/Connection.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "data/Statements.h"

bool codeTaken(const QString &table, const QString &code, const QString &exceptCode)
{
    const auto connection = mainConnection();
    // Without a connection the code counts as not taken, so no duplicate is claimed that could not
    // be looked up.
    return connection
           && keyTaken(*connection, table, QLatin1String(Col::Kode), code, exceptCode);
}

bool refuseTakenCode(QWidget *parent, const QString &table, const QString &code,
                     const QString &exceptCode, const QString &duplicateText)
{
    if (!codeTaken(table, code, exceptCode))
        return false;
    showMessage(duplicateText, QStringLiteral("Gagal"), MsgIcon::Warning, parent);
    return true;
}

namespace {

QString failureReasonOnMain(const SqlError &error)
{
    const auto connection = mainConnection();
    // The reason is still worded when the connection is gone, then by the SQLite dialect.
    return connection ? plainFailureReason(error, *connection, Did::Save)
                      : plainFailureReason(error, sqliteDialect(), Did::Save);
}

} // namespace

void reportFailedSave(QWidget *parent, const QString &table, const QString &code,
                      const QString &exceptCode, const SqlError &error,
                      const QString &duplicateText)
{
    // The table is asked again, since another user may have stored the code after the check before
    // the write.
    const QString text =
        codeTaken(table, code, exceptCode)
            ? duplicateText
            : QStringLiteral("Data tidak tersimpan: ") + failureReasonOnMain(error);
    showMessage(text, QStringLiteral("Gagal"), MsgIcon::Warning, parent);
}
