/*
 * Keeps a signed decimal total in limbs of nine digits, so that no digit is lost in adding. Text
 * is first tried by addPlainForm, which adds a short whole amount itself and hands others to
 * addSigned; text it refuses becomes a number, then plain text, and is added again. The operators
 * call addSigned with a copy of the other sum's limbs. Sign, limbs and scale change together, and
 * a zero may carry either sign. For display, rounded makes whole digits and groupDigits separates
 * them, which text that is already whole reaches without a sum.
 */
#include "base/ExactSum.h"

#include "base/TextValues.h"

#include <algorithm>
#include <array>

namespace {

// Two limbs and a carry make at most 1,999,999,999, which a 32-bit unsigned holds, so additions
// need no wider type.
constexpr std::uint32_t kBase = 1000000000u;
constexpr int kLimbDigits = 9;

// A magnitude to add or subtract: limbs least significant first, scale of them fractional.
struct Magnitude
{
    const std::uint32_t *limbs = nullptr;
    int size = 0;
    int scale = 0;
};

// Positions outside the magnitude read as zero, so loops can run over the longer number. With a
// scale of 1, position -1 is index 0.
std::uint32_t limbAt(const Magnitude &m, int position)
{
    // position counts limbs from the unit limb (0 is the first whole limb).
    const int index = position + m.scale;
    return index >= 0 && index < m.size ? m.limbs[index] : 0u;
}

int digitOf(QChar c)
{
    return c.unicode() - u'0';
}

int digitOf(char c)
{
    return c - '0';
}

// ASCII digits alone count, since digitOf merely subtracts '0'.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The limbs of a plain number's digits, written into out (which holds at least
// ceil(whole / 9) + ceil(fraction / 9) limbs).
template <typename Char>
void readLimbs(const Char *whole, int wholeDigits, const Char *fraction, int fractionDigits,
               std::uint32_t *out, int &size, int &scale)
{
    // Rounded up to whole limbs: 10 fraction digits take 2.
    scale = (fractionDigits + kLimbDigits - 1) / kLimbDigits;
    size = 0;
    // Fraction limbs, the last padded with zeros on the right.
    for (int limb = scale - 1; limb >= 0; --limb) {
        // The limb just below the unit limb takes the first nine fraction digits, so ".5" is
        // stored as 500000000.
        const int first = (scale - 1 - limb) * kLimbDigits;
        std::uint32_t value = 0;
        for (int d = 0; d < kLimbDigits; ++d) {
            const int at = first + d;
            value = value * 10u + (at < fractionDigits ? unsigned(digitOf(fraction[at])) : 0u);
        }
        out[limb] = value;
    }
    size = scale;
    // Whole digits are cut from the right, so only the top limb can be short: "1234567890" gives
    // 234567890, then 1.
    for (int end = wholeDigits; end > 0; end -= kLimbDigits) {
        const int start = std::max(0, end - kLimbDigits);
        std::uint32_t value = 0;
        for (int at = start; at < end; ++at)
            value = value * 10u + unsigned(digitOf(whole[at]));
        out[size++] = value;
    }
}

} // namespace

// The signed addition both add() and the operators use; other must not alias the limbs.
static void addSigned(bool &negative, std::vector<std::uint32_t> &limbs, int &scale,
                      bool otherNegative, const Magnitude &other)
{
    // Align: the sum keeps the larger fractional scale, widened once at the low end.
    if (other.scale > scale) {
        // Zeros at the low end raise every limb by one place while the scale grows as much, so the
        // value stays: {5} with scale 0 becomes {0, 5} with scale 1.
        limbs.insert(limbs.begin(), size_t(other.scale - scale), 0u);
        scale = other.scale;
    }
    const int otherWhole = other.size - other.scale;
    const int whole = int(limbs.size()) - scale;
    const int top = std::max(whole, otherWhole);
    // A zero total takes the other's sign, whatever sign it had kept, and so goes through the
    // plain addition below.
    bool isZero = std::all_of(limbs.begin(), limbs.end(), [](std::uint32_t l) { return !l; });
    if (isZero)
        negative = otherNegative;
    if (negative == otherNegative) {
        // Room for the other's whole limbs; a carry out of the top adds one, so that a sum
        // of many small amounts grows no limb it drops again.
        if (whole < top)
            limbs.resize(size_t(scale + top), 0u);
        std::uint32_t carry = 0;
        const int end = int(limbs.size());
        for (int i = 0; i < end; ++i) {
            const int position = i - scale;
            // Above the other's top limb only a carry can change anything, so adding a small
            // amount to a long total ends early.
            if (position >= otherWhole && carry == 0)
                break;
            const std::uint32_t sum = limbs[size_t(i)] + limbAt(other, position) + carry;
            carry = sum >= kBase ? 1u : 0u;
            limbs[size_t(i)] = carry ? sum - kBase : sum;
        }
        if (carry)
            limbs.push_back(carry);
    } else {
        if (whole < top)
            limbs.resize(size_t(scale + top), 0u);
        // Which magnitude is larger decides the result's sign and the order of subtraction.
        int compare = 0;
        // The first limb that differs, from the top down, decides. The resize above made room for
        // the other's top limb, so none of it is missed.
        for (int i = int(limbs.size()) - 1; i >= 0 && compare == 0; --i) {
            const std::uint32_t mine = limbs[size_t(i)];
            const std::uint32_t theirs = limbAt(other, i - scale);
            compare = mine > theirs ? 1 : mine < theirs ? -1 : 0;
        }
        // Low limbs of the other finer than our scale cannot exist after aligning.
        std::int64_t borrow = 0;
        for (size_t i = 0; i < limbs.size(); ++i) {
            const std::int64_t mine = limbs[i];
            const std::int64_t theirs = limbAt(other, int(i) - scale);
            // The smaller magnitude is taken from the larger, so no borrow is left after the top
            // limb. For 5 and -7, compare is -1, the limb becomes 7 - 5 = 2 and the sign turns
            // negative.
            std::int64_t diff = compare >= 0 ? mine - theirs - borrow : theirs - mine - borrow;
            borrow = diff < 0 ? 1 : 0;
            if (diff < 0)
                diff += kBase;
            limbs[i] = std::uint32_t(diff);
        }
        if (compare < 0)
            negative = otherNegative;
    }
    // Only whole limbs are dropped. Fractional ones stay even when zero, because index scale must
    // remain the unit limb: 0.5 less 0.5 leaves one zero limb.
    while (int(limbs.size()) > scale && limbs.back() == 0)
        limbs.pop_back();
}

namespace {

// Adds a text in the plain form the saves leave (an optional "-", digits, and "." with
// digits) to the sum; false, adding nothing, for any other text.
template <typename Char>
bool addPlainForm(bool &sumNegative, std::vector<std::uint32_t> &limbs, int &sumScale,
                  const Char *data, int size)
{
    int i = 0;
    const bool negative = size > 0 && data[0] == Char('-');
    if (negative)
        ++i;
    const int wholeStart = i;
    while (i < size && isDigit(data[i]))
        ++i;
    const int wholeDigits = i - wholeStart;
    int fractionStart = i;
    int fractionDigits = 0;
    // Nothing has been added up to the refusal below, so the caller can read the text another way.
    // "", "-", ".5", "5." and "1e3" are all refused.
    bool plainForm = wholeDigits > 0;
    if (plainForm && i < size) {
        if (data[i] != Char('.')) {
            plainForm = false;
        } else {
            fractionStart = ++i;
            while (i < size && isDigit(data[i]))
                ++i;
            fractionDigits = i - fractionStart;
            plainForm = fractionDigits > 0 && i == size;
        }
    }
    if (!plainForm)
        return false;
    // A whole amount of one limb of the sum's sign, as most saved amounts are, adds at the
    // unit limb with its carry alone.
    if (fractionDigits == 0 && wholeDigits <= kLimbDigits && negative == sumNegative) {
        // The amount itself starts as the carry, so a zero adds no limb. Adding 5 to a unit limb
        // of 999999998 makes 1000000003: 3 stays and 1 moves up.
        std::uint32_t carry = 0;
        for (int at = wholeStart; at < wholeStart + wholeDigits; ++at)
            carry = carry * 10u + unsigned(digitOf(data[at]));
        for (size_t i = size_t(sumScale); carry; ++i) {
            if (i == limbs.size())
                limbs.push_back(0u);
            const std::uint32_t sum = limbs[i] + carry;
            carry = sum >= kBase ? 1u : 0u;
            limbs[i] = carry ? sum - kBase : sum;
        }
        return true;
    }
    // Whole and fraction digits fill separate limbs, so "12.5" needs two. Up to eight stay on the
    // stack.
    const int needed = (wholeDigits + kLimbDigits - 1) / kLimbDigits
                       + (fractionDigits + kLimbDigits - 1) / kLimbDigits;
    std::array<std::uint32_t, 8> small;
    std::vector<std::uint32_t> large;
    std::uint32_t *out = small.data();
    if (needed > int(small.size())) {
        large.resize(size_t(needed));
        out = large.data();
    }
    Magnitude other;
    other.limbs = out;
    readLimbs(data + wholeStart, wholeDigits, data + fractionStart, fractionDigits, out,
              other.size, other.scale);
    addSigned(sumNegative, limbs, sumScale, negative, other);
    return true;
}

} // namespace

void ExactSum::add(const QString &text)
{
    if (addPlainForm(m_negative, m_limbs, m_scale, text.constData(), int(text.size())))
        return;
    // The refused text left the sum untouched, so it is not counted twice. An empty plain text
    // adds nothing.
    const QString plainText = PlainNumber(Val(text));
    if (!plainText.isEmpty())
        add(plainText);
}

void ExactSum::addUtf8(QByteArrayView text)
{
    // A plain number is ASCII alone: any other text is read as its characters.
    if (!addPlainForm(m_negative, m_limbs, m_scale, text.data(), int(text.size())))
        add(QString::fromUtf8(text));
}

void ExactSum::add(double value)
{
    const QString plainText = PlainNumber(value);
    if (!plainText.isEmpty())
        add(plainText);
}

ExactSum &ExactSum::operator+=(const ExactSum &other)
{
    // In a += a both operands share one vector, which addSigned resizes and writes while it reads
    // the other.
    const std::vector<std::uint32_t> copy = other.m_limbs;
    addSigned(m_negative, m_limbs, m_scale, other.m_negative,
              {copy.data(), int(copy.size()), other.m_scale});
    return *this;
}

ExactSum &ExactSum::operator-=(const ExactSum &other)
{
    const std::vector<std::uint32_t> copy = other.m_limbs;
    // Subtracting is adding with the sign turned: 5 - (-3) adds 3.
    addSigned(m_negative, m_limbs, m_scale, !other.m_negative,
              {copy.data(), int(copy.size()), other.m_scale});
    return *this;
}

bool ExactSum::isZero() const
{
    return std::all_of(m_limbs.begin(), m_limbs.end(), [](std::uint32_t l) { return !l; });
}

bool ExactSum::isNegative() const
{
    // Zero minus zero leaves m_negative set, so the flag alone is not enough.
    return m_negative && !isZero();
}

namespace {

// The decimal digits of whole limbs, most significant first, without leading zeros.
QString wholeDigits(const std::vector<std::uint32_t> &limbs, int scale)
{
    QString digits;
    // Limbs after the first are padded to nine digits: {5, 1} reads "1000000005".
    for (int i = int(limbs.size()) - 1; i >= scale; --i) {
        const QString limb = QString::number(limbs[size_t(i)]);
        if (digits.isEmpty())
            digits = limb;
        else
            digits += QString(kLimbDigits - limb.size(), QLatin1Char('0')) + limb;
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

} // namespace

QString ExactSum::plain() const
{
    if (isZero())
        return QStringLiteral("0");
    QString text = m_negative ? QStringLiteral("-") : QString();
    text += wholeDigits(m_limbs, m_scale);
    QString fraction;
    for (int i = m_scale - 1; i >= 0; --i) {
        const QString limb = QString::number(i < int(m_limbs.size()) ? m_limbs[size_t(i)] : 0u);
        // Without the padding 0.05, kept as 50000000, would read as 0.5.
        fraction += QString(kLimbDigits - limb.size(), QLatin1Char('0')) + limb;
    }
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return text;
}

QString ExactSum::rounded() const
{
    // The limit keeps the start within the vector when it holds fewer limbs than the scale.
    std::vector<std::uint32_t> whole(m_limbs.begin() + std::min<size_t>(m_scale, m_limbs.size()),
                                     m_limbs.end());
    bool up = false;
    if (m_scale > 0 && int(m_limbs.size()) >= m_scale) {
        const std::uint32_t first = m_limbs[size_t(m_scale - 1)];
        const bool restZero = std::all_of(m_limbs.begin(), m_limbs.begin() + (m_scale - 1),
                                          [](std::uint32_t l) { return !l; });
        const bool odd = !whole.empty() && (whole.front() & 1u);
        const std::uint32_t half = kBase / 2;
        // The base is even, so the lowest whole limb tells odd from even. 2.5 stays 2 and 3.5
        // becomes 4, while 2.5000000001 goes up because a lower limb is not zero.
        up = first > half || (first == half && (!restZero || odd));
    }
    // 999999999.5 carries through: the limb turns to 0 and a new one takes the 1.
    for (size_t i = 0; up; ++i) {
        if (i == whole.size())
            whole.push_back(0u);
        up = ++whole[i] == kBase;
        if (up)
            whole[i] = 0;
    }
    // -0.4 rounds to "0", without a sign.
    const bool zero = std::all_of(whole.begin(), whole.end(), [](std::uint32_t l) { return !l; });
    const QString digits = wholeDigits(whole, 0);
    return m_negative && !zero ? QLatin1Char('-') + digits : digits;
}

QString ExactSum::grouped(QChar separator) const
{
    QByteArray text;
    // The separator is cut to one byte and read back as Latin-1, so it must be a Latin-1
    // character.
    groupDigits(rounded().toLatin1(), char(separator.unicode()), text);
    return QString::fromLatin1(text);
}

double ExactSum::toDouble() const
{
    return plain().toDouble();
}

ExactSum operator+(ExactSum a, const ExactSum &b)
{
    return a += b;
}

ExactSum operator-(ExactSum a, const ExactSum &b)
{
    return a -= b;
}

QString groupedAmountText(const QString &text, QChar separator)
{
    QByteArray grouped;
    groupedAmountUtf8(text.toUtf8(), char(separator.unicode()), grouped);
    return QString::fromLatin1(grouped);
}

void groupedAmountUtf8(QByteArrayView text, char separator, QByteArray &out)
{
    const qsizetype first = !text.isEmpty() && text.front() == '-' ? 1 : 0;
    // An empty text or a lone "-" has no digits and goes through the sum, as "1234.5" does, which
    // gives "1,234" with a comma.
    bool whole = first < text.size();
    for (qsizetype i = first; i < text.size() && whole; ++i)
        whole = text.at(i) >= '0' && text.at(i) <= '9';
    if (whole) {
        groupDigits(text, separator, out);
        return;
    }
    ExactSum amount;
    amount.addUtf8(text);
    groupDigits(amount.rounded().toLatin1(), separator, out);
}

void groupDigits(QByteArrayView digits, char separator, QByteArray &out)
{
    const bool negative = !digits.isEmpty() && digits.front() == '-';
    qsizetype first = negative ? 1 : 0;
    // Stops before the last digit, so "000" keeps one zero.
    while (first < digits.size() - 1 && digits.at(first) == '0')
        ++first;
    const qsizetype count = digits.size() - first;
    const bool zero = count == 1 && digits.at(first) == '0';
    const bool sign = negative && !zero && count > 0;
    // The exact size, as the bytes are written through a bare pointer: "-1234567" takes 1 + 7 + 2.
    // The digits must not be a view of out, which is resized before they are read.
    out.resize((sign ? 1 : 0) + count + (count > 0 ? (count - 1) / 3 : 0));
    char *write = out.data();
    if (sign)
        *write++ = '-';
    for (qsizetype i = 0; i < count; ++i) {
        // Counted by the digits still to come: of seven, separators go before the second and the
        // fifth.
        if (i > 0 && (count - i) % 3 == 0)
            *write++ = separator;
        *write++ = digits.at(first + i);
    }
}
