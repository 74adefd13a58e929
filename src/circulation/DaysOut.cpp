#include "circulation/DaysOut.h"

#include "base/TextValues.h"
#include "data/SqlValues.h"
#include "frames/CellTexts.h"

#include <QDateTime>

QString daysOutText(const QVariant &tanggalSewa, const QDate &today)
{
    const QDateTime rented = readDateTime(tanggalSewa);
    if (!rented.isValid() || !today.isValid())
        return {};
    // Counted in seconds from midnight to midnight, so that a stored time of day gives
    // its fraction and no time zone or summer time can shift a whole day.
    const qint64 days = rented.date().daysTo(today);
    const int seconds = rented.time().msecsSinceStartOfDay() / 1000;
    const double out = double(days) - double(seconds) / 86400.0;
    return PlainNumber(out) + QStringLiteral(" hari");
}

QString rentalDateText(const QVariant &tanggalSewa)
{
    // A list's day cell, as every list shows a stored day.
    QByteArray made;
    return QString::fromUtf8(cellText({CellKind::Day}, cellSourceOf(tanggalSewa), made));
}
