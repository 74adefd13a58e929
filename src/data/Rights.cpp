#include "data/Rights.h"

#include <cmath>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A decimal number, the whole text: sign, digits with at most one ".", an exponent.
bool readsAsNumber(const QString &text, double *value)
{
    const int size = int(text.size());
    int i = 0;
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." or "-"
    // fails.
    int digits = 0;
    for (; i < size && isAsciiDigit(text.at(i)); ++i)
        ++digits;
    if (i < size && text.at(i) == QLatin1Char('.'))
        for (++i; i < size && isAsciiDigit(text.at(i)); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < size && text.at(i).toLower() == QLatin1Char('e')) {
        ++i;
        if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        int exponentDigits = 0;
        for (; i < size && isAsciiDigit(text.at(i)); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    // Unread text refuses the whole: "1,5" stops at the comma, with i at 1 of 3.
    if (i != size)
        return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    // An exponent out of range is a conversion error there, not a value.
    return ok && std::isfinite(*value);
}

} // namespace

bool isGranted(const QString &stored)
{
    if (stored.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (stored.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    int start = 0;
    int end = int(stored.size());
    while (start < end && stored.at(start) == QLatin1Char(' '))
        ++start;
    // For blanks alone, start meets end and the empty rest fails for want of digits.
    while (end > start && stored.at(end - 1) == QLatin1Char(' '))
        --end;
    double value = 0;
    return readsAsNumber(stored.mid(start, end - start), &value) && value != 0;
}

bool isGranted(const QVariant &stored)
{
    return !stored.isNull() && isGranted(stored.toString());
}
