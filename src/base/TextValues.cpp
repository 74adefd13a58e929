#include "TextValues.h"

#include "base/ExactSum.h"

#include <QLocale>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

QString TrimBlanks(const QString &text)
{
    int start = 0;
    int end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

double Val(const QString &text)
{
    // The characters read, ASCII alone once the blanks are skipped: a number's are.
    QVarLengthArray<char16_t, 64> s;
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            s.append(c.unicode());
    }
    const qsizetype size = s.size();
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (size >= 2 && s[0] == u'&') {
        const char16_t base = s[1] == u'h' ? u'H' : s[1] == u'o' ? u'O' : s[1];
        const int radix = base == u'H' ? 16 : base == u'O' ? 8 : 0;
        if (radix != 0) {
            // Summed as a double: exact up to 2^53, then the nearest, past any whole type's
            // end without wrapping round (many digits reach infinity, refused as too large).
            double value = 0;
            for (qsizetype i = 2; i < size; ++i) {
                bool isDigitOfRadix = false;
                const int digit = QString(QChar(s[i])).toInt(&isDigitOfRadix, radix);
                if (!isDigitOfRadix)
                    break;
                value = value * radix + digit;
            }
            return value;
        }
    }
    qsizetype i = 0;
    QVarLengthArray<char, 64> number;
    if (i < size && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-')
            number.append('-');
        ++i;
    }
    bool digits = false;
    while (i < size && isDigit(s[i])) {
        number.append(char(s[i++]));
        digits = true;
    }
    if (i < size && s[i] == u'.') {
        number.append(char(s[i++]));
        while (i < size && isDigit(s[i])) {
            number.append(char(s[i++]));
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool exponent = false;
    if (i < size && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        qsizetype j = i + 1;
        QVarLengthArray<char, 16> written{'e'};
        if (j < size && (s[j] == u'+' || s[j] == u'-'))
            written.append(char(s[j++]));
        bool expDigits = false;
        while (j < size && isDigit(s[j])) {
            written.append(char(s[j++]));
            expDigits = true;
        }
        if (expDigits) {
            number.append(written.constData(), written.size());
            exponent = true;
        }
    }
    // Without an exponent and of at most 300 characters, a number can neither overflow
    // nor fall below the normal range: read correctly rounded from its characters.
    if (!exponent && number.size() <= 300) {
        double value = 0;
        const auto read = std::from_chars(number.constData(), number.constData() + number.size(),
                                          value);
        if (read.ec == std::errc() && read.ptr == number.constData() + number.size())
            return value;
    }
    return QLocale::c().toDouble(QString::fromLatin1(number.constData(), number.size()));
}

QString PlainNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return QStringLiteral("0");
    // Below 2^53 every whole number is a double of its own, whose shortest digits are its
    // own: written as the whole number it is, as fines and counts mostly are.
    if (std::fabs(value) < 9007199254740992.0 && std::trunc(value) == value) {
        char whole[24];
        const auto written = std::to_chars(whole, whole + sizeof whole, qint64(value));
        return QString::fromLatin1(whole, written.ptr - whole);
    }
    // The shortest digits that read back as the same value, then written out in full.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, size_t(result.ptr - buffer));
    const size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (const char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);
    // digits is d1 d2 d3 ... and the value is d1.d2d3... times ten to the exponent.
    const int size = int(digits.size());
    std::string plain;
    if (exponent < 0)
        plain = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    else if (exponent + 1 >= size)
        plain = digits + std::string(size_t(exponent + 1 - size), '0');
    else
        plain = digits.substr(0, size_t(exponent + 1)) + '.' + digits.substr(size_t(exponent + 1));
    return QString::fromLatin1((negative ? "-" : "") + plain);
}

bool FitsPlainNumber(double value)
{
    if (!std::isfinite(value))
        return false;
    // Between these bounds the plain form has at most some 220 characters, so counters
    // read by the hundred thousand need not be written out to be measured.
    const double size = std::fabs(value);
    if (size == 0 || (size >= 1e-200 && size < 1e200))
        return true;
    return PlainNumber(value).size() <= kPlainNumberLength;
}

namespace {

// Whether PlainNumber(Val(text)) gives the text back: "-" only before a value other than
// zero, no "+", blanks, leading zeros or trailing zeros after the ".", and at most 15
// significant digits, which every double reads back as written.
template <typename Text>
bool isPlainNumberText(Text text, bool wholeOnly = false)
{
    const int size = int(text.size());
    if (size == 0 || size > kPlainNumberLength)
        return false;
    const auto at = [&text](int i) { return char16_t(text.at(i).unicode()); };
    int i = at(0) == u'-' ? 1 : 0;
    const int first = i;
    int ordinal = 0;
    int firstSignificant = -1;
    int lastSignificant = -1;
    const auto readDigits = [&] {
        const int start = i;
        for (; i < size && at(i) >= u'0' && at(i) <= u'9'; ++i, ++ordinal) {
            if (at(i) == u'0')
                continue;
            if (firstSignificant < 0)
                firstSignificant = ordinal;
            lastSignificant = ordinal;
        }
        return i - start;
    };
    const int whole = readDigits();
    if (whole == 0 || (whole > 1 && at(first) == u'0'))
        return false;
    if (i < size) {
        if (wholeOnly || at(i++) != u'.' || readDigits() == 0 || i != size || at(size - 1) == u'0')
            return false;
    }
    if (firstSignificant < 0)
        return first == 0 && size == 1;
    return lastSignificant - firstSignificant < 15;
}

} // namespace

bool isPlainNumber(const QString &text)
{
    return isPlainNumberText(QStringView(text));
}

bool isPlainNumber(QLatin1StringView text)
{
    return isPlainNumberText(text);
}

bool isPlainWholeNumber(QLatin1StringView text)
{
    // Most are short, as a list checks amounts on every row: up to 15 digits are always
    // within the significant digits a plain number may have.
    const char *in = text.data();
    const qsizetype size = text.size();
    const qsizetype first = size > 0 && in[0] == '-' ? 1 : 0;
    const qsizetype digits = size - first;
    if (digits < 1 || digits > 15)
        return isPlainNumberText(text, true);
    for (qsizetype i = first; i < size; ++i)
        if (unsigned(in[i] - '0') > 9)
            return false;
    // No leading zero, and no "-0".
    return in[first] != '0' || (digits == 1 && first == 0);
}

QString PlainNumberOf(const QString &text)
{
    return isPlainNumber(text) ? text : PlainNumber(Val(text));
}

qint64 RoundHalfEven(double value)
{
    return qint64(std::nearbyint(value));
}

QString GroupedAmount(double value, QChar separator)
{
    if (!std::isfinite(value))
        return {};
    ExactSum amount;
    amount.add(value);
    if (amount.rounded().size() > kPlainNumberLength)
        return {};
    return amount.grouped(separator);
}

QString formatDdMmYyyy(const QDate &date)
{
    // Written by hand: lists format one date per row.
    // The parts read once: each of day(), month() and year() works them all out afresh.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(QStringLiteral("dd-MM-yyyy"));
    char text[10];
    text[0] = char('0' + day / 10);
    text[1] = char('0' + day % 10);
    text[2] = '-';
    text[3] = char('0' + month / 10);
    text[4] = char('0' + month % 10);
    text[5] = '-';
    text[6] = char('0' + year / 1000);
    text[7] = char('0' + year / 100 % 10);
    text[8] = char('0' + year / 10 % 10);
    text[9] = char('0' + year % 10);
    return QString::fromLatin1(text, 10);
}

const char *monthAbbreviation(int month)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return months[month - 1];
}

QString formatDdMmmYyyy(const QDate &date)
{
    // By hand too, as ranking lists show one per row; the months in English.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(date, QStringLiteral("dd-MMM-yyyy"));
    const QString numbers = formatDdMmYyyy(date);
    return numbers.left(3) + QLatin1String(monthAbbreviation(date.month())) + numbers.mid(5);
}

QString formatDdMmmYyyyHhMm(const QDate &date, const QTime &time)
{
    int year = 0, monthNumber = 0, day = 0;
    date.getDate(&year, &monthNumber, &day);
    if (!date.isValid() || year < 1000 || year > 9999 || !time.isValid())
        return formatDdMmmYyyy(date) + QStringLiteral("  ") + formatHhMm(time);
    // One buffer, as member lists write two of these on every row.
    const char *month = monthAbbreviation(monthNumber);
    const char text[18] = {char('0' + day / 10), char('0' + day % 10), '-', month[0],
                           month[1], month[2], '-', char('0' + year / 1000),
                           char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                           char('0' + year % 10), ' ', ' ', char('0' + time.hour() / 10),
                           char('0' + time.hour() % 10), ':', char('0' + time.minute() / 10),
                           char('0' + time.minute() % 10)};
    return QString::fromLatin1(text, 18);
}

namespace {

// The stored form of a date-time, where its digits stand and what stands between them.
constexpr char kStoredMomentShape[] = "0000-00-00 00:00:00";
constexpr int kStoredMomentSize = 19;
constexpr int kDigitAt[kStoredMomentDigits] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};

template <typename Char>
QString storedMomentText(const Char *digits, qsizetype count)
{
    QString text = QLatin1String(kStoredMomentShape);
    for (qsizetype k = 0; k < count && k < kStoredMomentDigits; ++k)
        text[kDigitAt[k]] = QChar(digits[k]);
    return text;
}

} // namespace

QString formatYyyyMmDdHhMmSs(const QDateTime &moment)
{
    // By hand: a server's list keeps two moments of every row in this form, and a format
    // string is parsed afresh for each one.
    const QDate date = moment.date();
    const QTime time = moment.time();
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!moment.isValid() || year < 1 || year > 9999)
        return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const int parts[] = {month, day, time.hour(), time.minute(), time.second()};
    char digits[kStoredMomentDigits] = {char('0' + year / 1000), char('0' + year / 100 % 10),
                                        char('0' + year / 10 % 10), char('0' + year % 10)};
    for (int k = 0; k < 5; ++k) {
        digits[4 + 2 * k] = char('0' + parts[k] / 10);
        digits[5 + 2 * k] = char('0' + parts[k] % 10);
    }
    return storedMomentText(digits, kStoredMomentDigits);
}

bool storedMomentDigits(QByteArrayView text, char *digits)
{
    const char *in = text.data();
    if (text.size() != kStoredMomentSize)
        return false;
    // The five marks first, then the digits between them: the receivables list reads three
    // moments on each of its rows.
    for (const int at : {4, 7, 10, 13, 16})
        if (in[at] != kStoredMomentShape[at])
            return false;
    for (int k = 0; k < kStoredMomentDigits; ++k) {
        digits[k] = in[kDigitAt[k]];
        if (digits[k] < '0' || digits[k] > '9')
            return false;
    }
    return true;
}

QString storedMomentOfDigits(QStringView digits)
{
    return storedMomentText(digits.data(), digits.size());
}

QString formatHhMm(const QTime &time)
{
    return formatHhMmSs(time).left(5);
}

QString formatHhMmSs(const QTime &time)
{
    if (!time.isValid())
        return {};
    const int parts[] = {time.hour(), time.minute(), time.second()};
    char text[8];
    for (int k = 0; k < 3; ++k) {
        text[3 * k] = char('0' + parts[k] / 10);
        text[3 * k + 1] = char('0' + parts[k] % 10);
        if (k < 2)
            text[3 * k + 2] = ':';
    }
    return QString::fromLatin1(text, 8);
}
