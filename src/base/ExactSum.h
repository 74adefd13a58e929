#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <cstdint>
#include <vector>

// A sum of decimal amounts kept exactly, whatever their size: amounts stored as plain
// number text add digit by digit, so 0.1 and 0.2 make 0.3, and no total overflows. It is
// rounded only when shown, halves to even.
class ExactSum
{
public:
    ExactSum() = default;

    // Adds the number a text holds in plain form ("1.5", "-500"); any other text adds the
    // number it begins with, read as amounts are read.
    void add(const QString &text);
    // The same of a text as stored, UTF-8.
    void addUtf8(QByteArrayView text);
    // Adds a number by its plain form, the fewest digits that read back as it.
    void add(double value);
    ExactSum &operator+=(const ExactSum &other);
    ExactSum &operator-=(const ExactSum &other);

    bool isZero() const;
    bool isNegative() const;
    // The exact value as a plain number ("-0.25", "1250000").
    QString plain() const;
    // Rounded to whole units, halves to even, as plain digits ("2", "-500").
    QString rounded() const;
    // Rounded as above, its digits grouped by three with the separator: "1,250,000".
    QString grouped(QChar separator) const;
    double toDouble() const;

private:
    bool m_negative = false;
    // Magnitude in base 10^9, least significant first; m_scale of its limbs are fractional.
    std::vector<std::uint32_t> m_limbs;
    int m_scale = 0;
};

ExactSum operator+(ExactSum a, const ExactSum &b);
ExactSum operator-(ExactSum a, const ExactSum &b);

// A stored amount text shown whole with its digits grouped, as grouped() shows its sum; a
// plain whole number is grouped as it stands, without a sum.
QString groupedAmountText(const QString &text, QChar separator);
// The same of a text as UTF-8, written into out, which keeps its capacity row after row.
void groupedAmountUtf8(QByteArrayView text, char separator, QByteArray &out);
// Digits alone after a sign at most, grouped by three: leading zeros are left out and "-0"
// is "0". The one grouping of every amount shown, written into out.
void groupDigits(QByteArrayView digits, char separator, QByteArray &out);
