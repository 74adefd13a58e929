#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Dates are bound as "yyyy-MM-dd HH:mm:ss" text in both kinds, so that comparisons
// and ranges agree; a day is the range from its 00:00:00 to the next day's.
QString sqlDateTime(const QDateTime &moment);
QString dayStart(const QDate &day);
QString nextDayStart(const QDate &day);
// A stored date-time, whether the driver gives text or a date-time value.
QDateTime readDateTime(const QVariant &value);
