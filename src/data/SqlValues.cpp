#include "SqlValues.h"

#include "base/TextValues.h"

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

int digitsAt(const QString &text, int at, int count)
{
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The program's own "yyyy-MM-dd HH:mm:ss" read by hand: a list of 100,000 rows would
// otherwise build a format parser per row.
bool readStoredForm(const QString &text, QDate &date, QTime &time)
{
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' '
        || text.at(13) != u':' || text.at(16) != u':')
        return false;
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2),
              day = digitsAt(text, 8, 2), hour = digitsAt(text, 11, 2),
              minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return false;
    date = QDate(year, month, day);
    time = QTime(hour, minute, second);
    return date.isValid() && time.isValid();
}

} // namespace

QString sqlDateTime(const QDateTime &moment)
{
    return formatYyyyMmDdHhMmSs(moment);
}

QString dayStart(const QDate &day)
{
    return sqlDateTime(QDateTime(day, QTime(0, 0)));
}

QString nextDayStart(const QDate &day)
{
    return dayStart(day.addDays(1));
}

DayCondition dayCondition(const QString &column, const QDate &day)
{
    return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column),
            {dayStart(day), nextDayStart(day)}};
}

QDateTime readDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString();
    QDate date;
    QTime time;
    if (readStoredForm(text, date, time))
        return QDateTime(date, time);
    QDateTime moment = QDateTime::fromString(text, kFormat);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    return moment;
}

QDate readDate(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    QDate date;
    QTime time;
    // No local time is worked out for a date alone.
    if (readStoredForm(value.toString(), date, time))
        return date;
    return readDateTime(value).date();
}

bool readDayAndTime(const QVariant &value, QDate &day, QTime &time)
{
    if (value.isNull())
        return false;
    if (value.metaType().id() != QMetaType::QDateTime
        && readStoredForm(value.toString(), day, time))
        return true;
    const QDateTime moment = readDateTime(value);
    day = moment.date();
    time = moment.time();
    return moment.isValid();
}

QString dayCell(const QVariant &value)
{
    return value.isNull() ? QString() : formatDdMmYyyy(readDate(value));
}
