#include "ui/KeptValues.h"

#include "base/TextValues.h"
#include "ui/ListRows.h"

#include <QDateTime>
#include <QVarLengthArray>

#include <cstring>

namespace {

const char kNull = 'n';
const char kShown = 's';
const char kValue = 'v';

QString keptText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return formatYyyyMmDdHhMmSs(value.toDateTime());
    return value.toString();
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

int digitCount(qsizetype n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// The length in decimal digits and ':', written without a formatted print per row; gives
// where the text goes.
char *writeLength(char *out, qsizetype n)
{
    const int digits = digitCount(n);
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = char('0' + n % 10);
        n /= 10;
    }
    out[digits] = ':';
    return out + digits + 1;
}

} // namespace

KeptValues::KeptValues(QVector<int> shownCells) : m_shownCells(std::move(shownCells)) {}

QString KeptValues::encode(const QVariantList &values) const
{
    QVector<Stored> stored(values.size());
    for (qsizetype c = 0; c < values.size(); ++c)
        stored[c].value = &values.at(c);
    QByteArray hidden;
    encodeInto(hidden, stored);
    return QString::fromUtf8(hidden);
}

void KeptValues::encodeInto(QByteArray &hidden, const QVector<Stored> &values) const
{
    const int count = int(values.size());
    // What each value keeps, and its length as the cell gives it back (UTF-16): a stored
    // text of ASCII alone is kept as it is, any other as the text its value reads as.
    QVarLengthArray<QByteArrayView, 32> texts(count);
    QVarLengthArray<qsizetype, 32> lengths(count);
    QList<QByteArray> converted;
    qsizetype size = count;
    for (int c = 0; c < count; ++c) {
        const Stored &value = values.at(c);
        if (value.value && value.value->isNull()) {
            lengths[c] = -1;
            continue;
        }
        if (m_shownCells.value(c, -1) >= 0) {
            lengths[c] = -2;
            continue;
        }
        if (value.value || !isAscii(value.text)) {
            const QString readText = !value.value ? QString::fromUtf8(value.text)
                                     : value.value->metaType().id() == QMetaType::QString
                                         ? *static_cast<const QString *>(value.value->constData())
                                         : keptText(*value.value);
            converted << readText.toUtf8();
            texts[c] = converted.constLast();
            lengths[c] = readText.size();
        } else {
            texts[c] = value.text;
            lengths[c] = value.text.size();
        }
        size += digitCount(lengths[c]) + 1 + texts[c].size();
    }
    hidden.resize(size); // keeps its capacity for the next row
    char *out = hidden.data();
    for (int c = 0; c < count; ++c)
        *out++ = lengths[c] == -1 ? kNull : lengths[c] == -2 ? kShown : kValue;
    for (int c = 0; c < count; ++c) {
        if (lengths[c] < 0)
            continue;
        out = writeLength(out, lengths[c]);
        if (!texts[c].isEmpty())
            memcpy(out, texts[c].data(), size_t(texts[c].size()));
        out += texts[c].size();
    }
}

QVariantList KeptValues::decode(const ListRowsModel &rows, int row, int hiddenColumn) const
{
    QVariantList values;
    if (row < 0 || row >= rows.rowCount())
        return values;
    const QString hidden = rows.cell(row, hiddenColumn);
    const int count = int(m_shownCells.size());
    qsizetype at = count;
    for (int c = 0; c < count; ++c) {
        const QChar kind = c < hidden.size() ? hidden.at(c) : QChar();
        if (kind == QLatin1Char(kValue)) {
            const qsizetype colon = hidden.indexOf(QLatin1Char(':'), at);
            const qsizetype length =
                colon < 0 ? 0 : QStringView(hidden).mid(at, colon - at).toLongLong();
            values << QVariant(hidden.mid(colon + 1, length));
            at = colon + 1 + length;
        } else if (kind == QLatin1Char(kShown)) {
            values << QVariant(rows.cell(row, m_shownCells.at(c)));
        } else {
            values << QVariant(QMetaType(QMetaType::QString));
        }
    }
    return values;
}
