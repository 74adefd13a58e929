/*
 * Converts text to numbers and back in one fixed notation with a decimal point, whatever the
 * default locale. PlainNumberOf joins the parts: text already in plain form passes through, and
 * other text goes through Val and then PlainNumber. The trimming, rounding and date functions
 * stand alone, and nothing here keeps state between calls.
 */
#include "TextValues.h"

#include <QLocale>

#include <cmath>

// Strips the space character alone; tabs and line breaks stay, unlike in Val. A text of nothing
// but spaces ends with start equal to end and gives an empty result.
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

// Reads the number at the start of the text and ignores what follows: "12abc" gives 12 and "abc"
// gives 0. Blanks are dropped everywhere first, so "1 2 3" reads as 123.
double Val(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            s += c;
    }
    if (s.size() >= 2 && s.at(0) == QLatin1Char('&')) {
        const QChar base = s.at(1).toUpper();
        // &H marks hexadecimal and &O octal, in either case of the letter. "&HFF" gives 15 * 16 +
        // 15 = 255, and "&O19" stops at the 9 and gives 1.
        const int radix = base == QLatin1Char('H') ? 16 : base == QLatin1Char('O') ? 8 : 0;
        if (radix != 0) {
            qint64 value = 0;
            for (int i = 2; i < s.size(); ++i) {
                bool isDigit = false;
                const int digit = QString(s.at(i)).toInt(&isDigit, radix);
                if (!isDigit)
                    break;
                value = value * radix + digit;
            }
            return double(value);
        }
    }
    int i = 0;
    QString number;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        number += s.at(i++);
    bool digits = false;
    while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) {
        number += s.at(i++);
        digits = true;
    }
    if (i < s.size() && s.at(i) == QLatin1Char('.')) {
        number += s.at(i++);
        while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) {
            number += s.at(i++);
            digits = true;
        }
    }
    // A lone sign or point is no number.
    if (!digits)
        return 0.0;
    // D marks an exponent as E does, so "1.5D2" gives 150. The exponent is gathered apart and
    // added once it has a digit; "12E" therefore stays 12 instead of failing the conversion.
    if (i < s.size()
        && (s.at(i).toUpper() == QLatin1Char('E') || s.at(i).toUpper() == QLatin1Char('D'))) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            exponent += s.at(j++);
        bool expDigits = false;
        while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 128) {
            exponent += s.at(j++);
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    return QLocale::c().toDouble(number);
}

QString PlainNumber(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    // Fixed notation avoids an exponent in the result. 2.5 prints as "2.5000000000" and is cut
    // back to "2.5"; 3 loses its point as well.
    QString text = QString::number(value, 'f', 10);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative value such as -0.00000000001 rounds to "-0.0000000000" and is cut to "-0".
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

namespace {

// Whether PlainNumber(Val(text)) gives the text back: no blanks, sign only for a
// value other than zero, no leading or trailing zeros, and few enough digits that
// the ten decimals PlainNumber prints show no binary rounding.
bool isPlainNumber(const QString &text)
{
    const int size = int(text.size());
    int i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int first = i;
    int digits = 0;
    while (i < size && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        ++i;
        ++digits;
    }
    // Turns away an empty text, "-", ".5" and "007"; "0.5" passes, its zero being the one digit
    // before the point.
    if (digits == 0 || (digits > 1 && text.at(first) == QLatin1Char('0')))
        return false;
    if (i == size)
        return digits <= 15 && !(first == 1 && digits == 1 && text.at(1) == QLatin1Char('0'));
    if (text.at(i) != QLatin1Char('.'))
        return false;
    const int point = i++;
    int fraction = 0;
    while (i < size && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        ++i;
        ++fraction;
    }
    // Five digits before the point and ten after it make 15 significant digits, the same bound as
    // for whole numbers.
    return i == size && fraction > 0 && fraction <= 10 && digits <= 5
           && text.at(size - 1) != QLatin1Char('0') && point > first;
}

} // namespace

QString PlainNumberOf(const QString &text)
{
    return isPlainNumber(text) ? text : PlainNumber(Val(text));
}

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
qint64 RoundHalfEven(double value)
{
    return qint64(std::nearbyint(value));
}

QString formatDdMmYyyy(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

// The locale is named here so that the month's short name is English whatever the default locale
// is.
QString formatDdMmmYyyy(const QDate &date)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("dd-MMM-yyyy"));
}
