/*
 * Checks for the entry dialogs whether a code is already in use, and turns the answer into a
 * message titled "Gagal". One function asks before the write and stops it, the other asks after a
 * write has failed, to choose between the duplicate text and the database's own reason.
 */
#include "master/EntrySave.h"

#include "base/Seams.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"

bool codeTaken(const QString &table, const QString &code, const QString &exceptCode)
{
    RecordSet rows;
    const TextCondition same =
        dialectOf(rows.connection().get()).equalsText(QLatin1String(Col::Kode), code);
    if (!rows.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                       .arg(QLatin1String(Col::Kode), table, same.sql),
                   {same.value}))
        return false;
    // With exceptCode "K1" a found row "k1" is the record being edited and is passed over, so
    // saving it under its own code is no duplicate.
    while (rows.next())
        if (exceptCode.isNull()
            || rows.text(QLatin1String(Col::Kode)).compare(exceptCode, Qt::CaseInsensitive) != 0)
            return true;
    return false;
}

// True means that the user has already been told and the caller must not go on to save.
bool refuseTakenCode(QWidget *parent, const QString &table, const QString &code,
                     const QString &exceptCode, const QString &duplicateText)
{
    if (!codeTaken(table, code, exceptCode))
        return false;
    showMessage(duplicateText, QStringLiteral("Gagal"), MsgIcon::Warning, parent);
    return true;
}

void reportFailedSave(QWidget *parent, const QString &table, const QString &code,
                      const QString &exceptCode, const QSqlError &error,
                      const QString &duplicateText)
{
    const QString text =
        codeTaken(table, code, exceptCode)
            ? duplicateText
            : QStringLiteral("Data tidak tersimpan: ")
                  + plainFailureReason(error, dialectOf(mainConnection().get()));
    showMessage(text, QStringLiteral("Gagal"), MsgIcon::Warning, parent);
}
