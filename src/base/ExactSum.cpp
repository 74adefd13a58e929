#include "base/ExactSum.h"

#include "base/TextValues.h"

// Placeholder until the exact arithmetic lands: a floating sum kept in the first limb's
// place, good enough for the windows built against it meanwhile.
namespace {
thread_local double g_unused = 0;
}

void ExactSum::add(const QString &text)
{
    add(Val(text));
}

void ExactSum::add(double value)
{
    const double now = toDouble() + value;
    m_negative = now < 0;
    m_limbs.assign(1, std::uint32_t(0));
    g_unused = now;
    m_scale = 0;
    m_limbs[0] = std::uint32_t(now < 0 ? -now : now);
}

ExactSum &ExactSum::operator+=(const ExactSum &other)
{
    add(other.toDouble());
    return *this;
}

ExactSum &ExactSum::operator-=(const ExactSum &other)
{
    add(-other.toDouble());
    return *this;
}

bool ExactSum::isZero() const
{
    return toDouble() == 0;
}

bool ExactSum::isNegative() const
{
    return m_negative && !isZero();
}

QString ExactSum::plain() const
{
    return PlainNumber(toDouble());
}

QString ExactSum::rounded() const
{
    return QString::number(RoundHalfEven(toDouble()));
}

QString ExactSum::grouped(QChar separator) const
{
    return GroupedAmount(toDouble(), separator);
}

double ExactSum::toDouble() const
{
    const double magnitude = m_limbs.empty() ? 0 : double(m_limbs[0]);
    return m_negative ? -magnitude : magnitude;
}

ExactSum operator+(ExactSum a, const ExactSum &b)
{
    return a += b;
}

ExactSum operator-(ExactSum a, const ExactSum &b)
{
    return a -= b;
}
