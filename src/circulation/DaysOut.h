#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// How long an item has been out: today's date (no time of day) minus the stored rental
// date, in days, written plainly and followed by " hari": "0 hari" on the day of the
// rental, "1 hari" the next day, "0.25 hari" for a rental stored at 18:00 yesterday,
// "-1 hari" for one dated tomorrow. No stored date, or one that does not read, gives the
// empty text.
QString daysOutText(const QVariant &tanggalSewa, const QDate &today);

// The stored rental date as "dd-MM-yyyy"; empty without a date.
QString rentalDateText(const QVariant &tanggalSewa);
