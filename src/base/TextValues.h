#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QString>

// Removes blanks (not tabs or line breaks) at both ends.
QString TrimBlanks(const QString &text);

// The number at the start of a text: blanks, tabs and line breaks anywhere are
// skipped; a sign, digits, one "." and an exponent (E or D) are read up to the first
// other character; &H and &O read hexadecimal and octal digits. No number reads 0.
double Val(const QString &text);

// The longest plain number stored: what a text column holds.
constexpr int kPlainNumberLength = 250;

// A number written plainly, with the fewest digits that read back as the same value:
// digits, "." before a fraction, "-" when negative, no exponent and no grouping
// (1e21 gives "1000000000000000000000", -0 gives "0"). Not finite: empty.
QString PlainNumber(double value);
// Whether the value is finite and its plain form fits a text column.
bool FitsPlainNumber(double value);
// Whether PlainNumber(Val(text)) gives the text back.
bool isPlainNumber(const QString &text);
// The same of text as stored (UTF-8): a plain number is ASCII alone.
bool isPlainNumber(QLatin1StringView text);
// The same, and the number is whole: no fraction at all.
bool isPlainWholeNumber(QLatin1StringView text);
// PlainNumber(Val(text)), without the conversions when the text is already in
// that form, as the program's own saves leave it.
QString PlainNumberOf(const QString &text);

// Halves to the even neighbour, as the program rounds everywhere.
qint64 RoundHalfEven(double value);

// An amount rounded to whole units, halves to even, its digits grouped by three with the
// separator ("," on screen, "." on paper): 1234567 gives "1.234.567", -5000 "-5.000".
// A value that is not finite or whose digits would not fit a text column gives the empty
// text.
QString GroupedAmount(double value, QChar separator);

// "13-12-2026" and "13-Dec-2026".
QString formatDdMmYyyy(const QDate &date);
// The English month name of three letters, month 1 to 12, as the lists show it.
const char *monthAbbreviation(int month);
QString formatDdMmmYyyy(const QDate &date);
// "05-Mar-2021  14:07", with two blanks.
QString formatDdMmmYyyyHhMm(const QDate &date, const QTime &time);
// "2026-12-13 14:07:05", the form the program stores and binds date-times in; empty for no
// date-time.
QString formatYyyyMmDdHhMmSs(const QDateTime &moment);
// The 14 digits of a text of that form, "20261213140705" of "2026-12-13 14:07:05", into
// digits; false for a text of another shape. Its digits are taken as they stand, a day that
// is no day included, so that storedMomentOfDigits gives the same text back.
constexpr int kStoredMomentDigits = 14;
constexpr int kStoredDayDigits = 8; // the first ones, of the day
bool storedMomentDigits(QByteArrayView text, char *digits);
// The text of that form of up to 14 digits; those left out are zeros, so that a day's 8
// digits give its midnight.
QString storedMomentOfDigits(QStringView digits);
// "14:07" and "14:07:05"; empty for no time.
QString formatHhMm(const QTime &time);
QString formatHhMmSs(const QTime &time);
