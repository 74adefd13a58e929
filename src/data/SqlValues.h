#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Dates are bound as "yyyy-MM-dd HH:mm:ss" text in both kinds, so that comparisons
// and ranges agree; a day is the range from its 00:00:00 to the next day's.
QString sqlDateTime(const QDateTime &moment);
QString dayStart(const QDate &day);
// The end of a period whose last day is given, which no row of that day reaches.
QString nextDayStart(const QDate &day);
// The same of the month's last day.
QString nextMonthStart(int year, int month);
// The rows whose date-time column falls on day, written alike for both kinds: the
// condition and the two values to bind to it, in order.
struct DayCondition
{
    QString sql;
    QVariantList values;
};
DayCondition dayCondition(const QString &column, const QDate &day);
// A stored date-time, whether the driver gives text or a date-time value.
QDateTime readDateTime(const QVariant &value);
// Its day alone.
QDate readDate(const QVariant &value);
// Its day as a list cell, "dd-MM-yyyy"; empty for no value.
QString dayCell(const QVariant &value);
// Its day and its time of day, without working out a local time; false when it does
// not read as a date-time.
bool readDayAndTime(const QVariant &value, QDate &day, QTime &time);
// The same of a stored text (UTF-8) in the program's own form, "yyyy-MM-dd HH:mm:ss"
// alone; false for any other text, which readDayAndTime may still read.
bool readStoredDayAndTime(QByteArrayView text, QDate &day, QTime &time);
// Whether readStoredDayAndTime reads the text as a valid day and time, told without making
// them: a list shows most stored days without reading them.
bool isStoredDayAndTime(QByteArrayView text);
// The parts of a valid moment, as the stored form writes them.
struct MomentParts
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// The same check, giving the parts read.
bool readStoredMoment(QByteArrayView text, MomentParts &parts);
