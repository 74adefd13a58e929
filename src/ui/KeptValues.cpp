/*
 * Packs a row's values into one hidden cell and rebuilds them from it. The cell starts with one
 * kind letter per value; after the letters come, in column order, the contents of those values
 * that no visible cell holds. For a kept "ab:c", a shown value and a null, the cell reads
 * vsn4:ab:c. encode() wraps a list of variants for encodeInto(), which writes the cell, and
 * decode() walks it with the same m_shownCells, so both must agree on the letters and the column
 * order.
 */
#include "ui/KeptValues.h"

#include "base/TextValues.h"
#include "ui/ListRows.h"

#include <QDateTime>

#include <cstring>

namespace {

// Nulls and shown values have a letter and no content; the other three kinds add content that
// decode() must step over.
const char kNull = 'n';
const char kShown = 's';
const char kValue = 'v';
const char kMoment = 'd';
const char kMidnight = 'm';

// A text of the stored date-time form, taken by its characters alone: its digits appended,
// the day's alone at midnight, and its letter. 0, and nothing appended, for another text.
char appendMoment(QByteArray &hidden, QByteArrayView utf8)
{
    char digits[kStoredMomentDigits];
    if (!storedMomentDigits(utf8, digits))
        return 0;
    bool midnight = true;
    for (int k = kStoredDayDigits; k < kStoredMomentDigits; ++k)
        midnight = midnight && digits[k] == '0';
    // The letter returned tells decode() how many digits to take, so no length is written for a
    // moment.
    const int count = midnight ? kStoredDayDigits : kStoredMomentDigits;
    const qsizetype at = hidden.size();
    hidden.resize(at + count);
    memcpy(hidden.data() + at, digits, size_t(count));
    return midnight ? kMidnight : kMoment;
}

// The length, ':' and the text (UTF-8), after what the cell holds; the length's digits
// written here, as a text of their own for each value would be an allocation each.
void appendText(QByteArray &hidden, qsizetype length, QByteArrayView utf8)
{
    // A 64-bit length has at most 19 digits. They are collected last first, so 120 is held as 0,
    // 2, 1 and written out backwards; the do loop gives an empty text its single 0.
    char digits[20];
    int count = 0;
    do {
        digits[count++] = char('0' + length % 10);
        length /= 10;
    } while (length > 0);
    const qsizetype at = hidden.size();
    hidden.resize(at + count + 1 + utf8.size());
    char *out = hidden.data() + at;
    while (count > 0)
        *out++ = digits[--count];
    *out++ = ':';
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!utf8.isEmpty())
        memcpy(out, utf8.data(), size_t(utf8.size()));
}

void appendStoredText(QByteArray &hidden, QByteArrayView utf8)
{
    // An é takes two bytes in UTF-8 but one QChar, so it is written as 1:é. For pure ASCII both
    // counts agree and the conversion is spared.
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // The length as the cell gives it back, in UTF-16.
    appendText(hidden, ascii ? utf8.size() : QString::fromUtf8(utf8).size(), utf8);
}


} // namespace

KeptValues::KeptValues(QVector<int> shownCells)
    : m_shownCells(std::move(shownCells))
{
}

QString KeptValues::encode(const QVariantList &values) const
{
    std::vector<char> kinds(size_t(values.size()));
    // Only these two kinds are used here, so encodeInto() never reads row.texts, which is not
    // filled in.
    for (qsizetype c = 0; c < values.size(); ++c)
        kinds[size_t(c)] = values.at(c).isNull() ? kStoredNull : kReadValue;
    StoredRow row;
    row.count = values.size();
    row.kinds = kinds.data();
    row.value = [](const void *context, int c) -> const QVariant & {
        return static_cast<const QVariantList *>(context)->at(c);
    };
    row.context = &values;
    QByteArray hidden;
    encodeInto(hidden, row);
    return QString::fromUtf8(hidden);
}

void KeptValues::encodeInto(QByteArray &hidden, const StoredRow &row) const
{
    const qsizetype count = row.count;
    // The buffer keeps its capacity for the next row.
    hidden.resize(count);
    for (qsizetype c = 0; c < count; ++c) {
        const char stored = row.kinds[c];
        const int shownIn = c < m_shownCells.size() ? m_shownCells.at(c) : -1;
        const bool isShown = shownIn >= 0;
        if (shownIn == kNotKept || stored == kStoredNull
            || (stored == kReadValue && row.value(row.context, int(c)).isNull()))
            hidden[c] = kNull;
        else
            hidden[c] = isShown ? kShown : kValue;
    }
    // A second pass, because contents are appended behind the complete run of letters. The v set
    // above is provisional: a value in the stored date-time form, even one that came as plain
    // text, has it replaced by d or m.
    for (qsizetype c = 0; c < count; ++c) {
        if (hidden.at(c) != kValue)
            continue;
        if (row.kinds[c] == kStoredText) {
            const QByteArrayView stored = row.texts[c];
            if (const char moment = appendMoment(hidden, stored))
                hidden[c] = moment;
            else
                appendStoredText(hidden, stored);
        } else {
            const QVariant &value = row.value(row.context, int(c));
            const QByteArray text = value.metaType().id() == QMetaType::QDateTime
                                        ? formatYyyyMmDdHhMmSs(value.toDateTime()).toUtf8()
                                        : value.toString().toUtf8();
            if (const char moment = appendMoment(hidden, text))
                hidden[c] = moment;
            else
                appendStoredText(hidden, text);
        }
    }
}

QVariantList KeptValues::decode(const ListRowsModel &rows, int row, int hiddenColumn) const
{
    QVariantList values;
    if (row < 0 || row >= rows.rowCount())
        return values;
    const QString hidden = rows.cell(row, hiddenColumn);
    const int count = int(m_shownCells.size());
    // Contents begin right after the letters, so the encoded row must have had as many values as
    // m_shownCells has entries.
    qsizetype at = count;
    for (int c = 0; c < count; ++c) {
        const QChar kind = c < hidden.size() ? hidden.at(c) : QChar();
        if (kind == QLatin1Char(kValue)) {
            // The length, not the next colon, ends the text. In vsn4:ab:c the search from 3 finds
            // the colon at 4, four characters are taken from 5, and at becomes 9.
            const qsizetype colon = hidden.indexOf(QLatin1Char(':'), at);
            const qsizetype length =
                colon < 0 ? 0 : QStringView(hidden).mid(at, colon - at).toLongLong();
            values << QVariant(hidden.mid(colon + 1, length));
            at = colon + 1 + length;
        } else if (kind == QLatin1Char(kMoment) || kind == QLatin1Char(kMidnight)) {
            const int count =
                kind == QLatin1Char(kMidnight) ? kStoredDayDigits : kStoredMomentDigits;
            values << QVariant(storedMomentOfDigits(QStringView(hidden).mid(at, count)));
            at += count;
        } else if (kind == QLatin1Char(kShown)) {
            // What comes back is the visible cell's text as it stands now, not the value that was
            // encoded.
            values << QVariant(rows.cell(row, m_shownCells.at(c)));
        } else {
            values << QVariant(QMetaType(QMetaType::QString));
        }
    }
    return values;
}
