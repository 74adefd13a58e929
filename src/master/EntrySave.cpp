#include "master/EntrySave.h"

#include "app/Seams.h"
#include "data/Names.h"
#include "data/RecordSet.h"

bool codeTaken(const QString &table, const QString &code, const QString &exceptCode)
{
    RecordSet rows;
    if (!rows.open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                       .arg(QLatin1String(Col::Kode), table),
                   {code}))
        return false;
    while (rows.next())
        if (exceptCode.isNull()
            || rows.text(QLatin1String(Col::Kode)).compare(exceptCode, Qt::CaseInsensitive) != 0)
            return true;
    return false;
}

void reportFailedSave(QWidget *parent, const QString &table, const QString &code,
                      const QString &exceptCode, const QString &why,
                      const QString &duplicateText)
{
    // Only a connection that is not open fails without a reason of its own.
    const QString reason = why.trimmed().isEmpty()
                               ? QStringLiteral("koneksi ke database tidak terbuka.")
                               : why;
    const QString text = codeTaken(table, code, exceptCode)
                             ? duplicateText
                             : QStringLiteral("Data tidak tersimpan: ") + reason;
    showMessage(text, QStringLiteral("Gagal"), MsgIcon::Warning, parent);
}
