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

} // namespace

KeptValues::KeptValues(QVector<int> shownCells) : m_shownCells(std::move(shownCells)) {}

QString KeptValues::encode(const QVariantList &values) const
{
    QString hidden;
    encodeInto(hidden, values);
    return hidden;
}

void KeptValues::encodeInto(QString &hidden, const QVariantList &values) const
{
    hidden.resize(0); // keeps its capacity for the next row
    const int count = int(values.size());
    for (int c = 0; c < count; ++c) {
        const bool shown = m_shownCells.value(c, -1) >= 0;
        hidden += QLatin1Char(values.at(c).isNull() ? kNull : shown ? kShown : kValue);
    }
    for (int c = 0; c < count; ++c) {
        if (hidden.at(c) != QLatin1Char(kValue))
            continue;
        const QVariant &value = values.at(c);
        const QString text = value.metaType().id() == QMetaType::QString
                                 ? *static_cast<const QString *>(value.constData())
                                 : keptText(value);
        // The length in decimal digits, written without a formatted print per row.
        char length[24];
        int at = sizeof length;
        length[--at] = ':';
        qsizetype n = text.size();
        do {
            length[--at] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        hidden += QLatin1String(length + at, qsizetype(sizeof length) - at);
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
