#include "SqlValues.h"

#include "base/TextValues.h"

#include <QtEndian>

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

char16_t charAt(const QString &text, int at)
{
    return text.at(at).unicode();
}

template <typename Text>
int digitsAt(const Text &text, int at, int count)
{
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        const char16_t c = charAt(text, i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The fields of the program's own "yyyy-MM-dd HH:mm:ss" read by hand: a list of 100,000
// rows would otherwise build a format parser per row. False for any other text.
template <typename Text>
bool readStoredParts(const Text &text, int &year, int &month, int &day, int &hour, int &minute,
                     int &second)
{
    if (text.size() != 19 || charAt(text, 4) != u'-' || charAt(text, 7) != u'-'
        || charAt(text, 10) != u' ' || charAt(text, 13) != u':' || charAt(text, 16) != u':')
        return false;
    year = digitsAt(text, 0, 4);
    month = digitsAt(text, 5, 2);
    day = digitsAt(text, 8, 2);
    hour = digitsAt(text, 11, 2);
    minute = digitsAt(text, 14, 2);
    second = digitsAt(text, 17, 2);
    return year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0;
}

// Whether each byte that mask marks in word is a digit: its high half 3 and, with 6 added,
// still 3. A byte that carries into the next one is no digit itself.
bool digitsIn(quint64 word, quint64 mask)
{
    constexpr quint64 kHigh = 0xf0f0f0f0f0f0f0f0ull;
    constexpr quint64 kThrees = 0x3030303030303030ull;
    constexpr quint64 kSixes = 0x0606060606060606ull;
    return (word & kHigh & mask) == (kThrees & mask)
           && ((word + kSixes) & kHigh & mask) == (kThrees & mask);
}

// The same on UTF-8, as a fill reads SQLite's own text: the form checked eight bytes at a
// time, as a list checks one or two moments on each of its rows.
template <>
bool readStoredParts<QByteArrayView>(const QByteArrayView &text, int &year, int &month,
                                     int &day, int &hour, int &minute, int &second)
{
    if (text.size() != 19)
        return false;
    const char *in = text.data();
    // "yyyy-MM-", "dd HH:mm" and "HH:mm:ss", byte i of each in its bits 8i to 8i + 7.
    const quint64 date = qFromLittleEndian<quint64>(in);
    const quint64 middle = qFromLittleEndian<quint64>(in + 8);
    const quint64 time = qFromLittleEndian<quint64>(in + 11);
    constexpr quint64 kDateDigits = 0x00ffff00ffffffffull;
    constexpr quint64 kPairDigits = 0xffff00ffff00ffffull;
    constexpr quint64 kPairMarks = 0x0000ff0000ff0000ull;
    if ((date & ~kDateDigits) != 0x2d00002d00000000ull
        || (middle & kPairMarks) != 0x00003a0000200000ull
        || (time & kPairMarks) != 0x00003a00003a0000ull || !digitsIn(date, kDateDigits)
        || !digitsIn(middle, kPairDigits) || !digitsIn(time, kPairDigits))
        return false;
    const auto d = [in](int i) { return int(in[i] - '0'); };
    year = d(0) * 1000 + d(1) * 100 + d(2) * 10 + d(3);
    month = d(5) * 10 + d(6);
    day = d(8) * 10 + d(9);
    hour = d(11) * 10 + d(12);
    minute = d(14) * 10 + d(15);
    second = d(17) * 10 + d(18);
    return true;
}

template <typename Text>
bool readStoredForm(const Text &text, QDate &date, QTime &time)
{
    int year, month, day, hour, minute, second;
    if (!readStoredParts(text, year, month, day, hour, minute, second))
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
    // The last day a date-time holds has no next one in either kind: it ends at its last
    // moment, later than each of its seconds as text and as a server's date-time.
    if (day.addDays(1).year() > 9999)
        return QStringLiteral("9999-12-31 23:59:59.999999");
    return dayStart(day.addDays(1));
}

QString nextMonthStart(int year, int month)
{
    const QDate first(year, month, 1);
    return nextDayStart(first.addDays(first.daysInMonth() - 1));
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

bool readStoredDayAndTime(QByteArrayView text, QDate &day, QTime &time)
{
    return readStoredForm(text, day, time);
}

bool isStoredDayAndTime(QByteArrayView text)
{
    MomentParts parts;
    return readStoredMoment(text, parts);
}

bool readStoredMoment(QByteArrayView text, MomentParts &parts)
{
    int &year = parts.year, &month = parts.month, &day = parts.day;
    if (!readStoredParts(text, year, month, day, parts.hour, parts.minute, parts.second)
        || year < 1 || month < 1 || month > 12 || day < 1 || parts.hour > 23
        || parts.minute > 59 || parts.second > 59)
        return false;
    // Checked by hand: a list checks two moments on each of its rows, most of them of a day
    // that every month has.
    if (day <= 28)
        return true;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2)
        return day <= kDays[month - 1];
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= 28 + (leap ? 1 : 0);
}

QString dayCell(const QVariant &value)
{
    return value.isNull() ? QString() : formatDdMmYyyy(readDate(value));
}
