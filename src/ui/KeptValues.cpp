#include "ui/KeptValues.h"

#include "base/TextValues.h"
#include "ui/ListRows.h"

#include <QDateTime>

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

// The length in decimal digits and ':', written without a formatted print per row.
void appendLength(QByteArray &hidden, qsizetype n)
{
    char length[24];
    int at = sizeof length;
    length[--at] = ':';
    do {
        length[--at] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    hidden.append(length + at, qsizetype(sizeof length) - at);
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
    hidden.resize(0); // keeps its capacity for the next row
    const int count = int(values.size());
    for (int c = 0; c < count; ++c) {
        const Stored &value = values.at(c);
        const bool shown = m_shownCells.value(c, -1) >= 0;
        hidden += value.value && value.value->isNull() ? kNull : shown ? kShown : kValue;
    }
    for (int c = 0; c < count; ++c) {
        if (hidden.at(c) != kValue)
            continue;
        const Stored &value = values.at(c);
        // The length counts the characters the cell gives back, as UTF-16: a stored text
        // of ASCII alone is kept as it is, any other as the text its value reads as.
        QByteArrayView text = value.text;
        QByteArray converted;
        if (value.value || !isAscii(text)) {
            const QString readText = !value.value ? QString::fromUtf8(value.text)
                                     : value.value->metaType().id() == QMetaType::QString
                                         ? *static_cast<const QString *>(value.value->constData())
                                         : keptText(*value.value);
            converted = readText.toUtf8();
            text = converted;
            appendLength(hidden, readText.size());
        } else {
            appendLength(hidden, text.size());
        }
        hidden += text;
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
