#include "attendance/CheckInRows.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"

#include <QSqlRecord>

CompactRows checkInRows(RecordSet &result, const QString &editionField)
{
    CompactRows rows(7);
    const QSqlRecord record = result.record();
    const auto at = [&record](const QString &column) {
        return column.isEmpty() ? -1 : record.indexOf(column);
    };
    const int kode = at(QLatin1String(Col::Kode)), nama = at(QLatin1String(Col::Nama)),
              edition = at(editionField), tanggal = at(QLatin1String(Col::Tanggal)),
              waktu = at(QLatin1String(Col::Waktu)), status = at(QLatin1String(Col::Status));
    const auto value = [&result](int column) {
        return column < 0 ? QVariant() : result.value(column);
    };
    int number = 0;
    while (result.next()) {
        const QDate day = readDate(value(tanggal));
        QDate moment;
        QTime time;
        // A moment stored as a day alone shows midnight.
        const bool hasTime = readDayAndTime(value(waktu), moment, time);
        rows.addCell(QString::number(++number));
        rows.addCell(cellText(value(kode)));
        rows.addCell(cellText(value(nama)));
        rows.addCell(cellText(value(edition)));
        rows.addCell(day.isValid() ? formatDdMmmYyyy(day) : QString());
        rows.addCell(hasTime ? formatHhMmSs(time.isValid() ? time : QTime(0, 0)) : QString());
        rows.addCell(cellText(value(status)));
    }
    return rows;
}
