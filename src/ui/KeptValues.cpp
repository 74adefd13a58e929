#include "ui/KeptValues.h"

#include "base/TextValues.h"
#include "ui/ListRows.h"

#include <QDateTime>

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

// Eight bytes at a time: most kept texts are short codes and amounts, whose ends are read
// as two overlapping words rather than byte by byte.
bool isAscii(QByteArrayView text)
{
    const char *in = text.data();
    const qsizetype size = text.size();
    if (size < 4) {
        unsigned any = 0;
        for (qsizetype i = 0; i < size; ++i)
            any |= static_cast<unsigned char>(in[i]);
        return any < 0x80;
    }
    if (size < 8) {
        quint32 head, tail;
        memcpy(&head, in, sizeof head);
        memcpy(&tail, in + size - 4, sizeof tail);
        return ((head | tail) & 0x80808080u) == 0;
    }
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 eight;
        memcpy(&eight, in + i, sizeof eight);
        any |= eight;
    }
    quint64 last;
    memcpy(&last, in + size - 8, sizeof last);
    return ((any | last) & 0x8080808080808080ull) == 0;
}

int digitCount(qsizetype n)
{
    if (n < 10)
        return 1;
    if (n < 100)
        return 2;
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
    if (n < 10) {
        out[0] = char('0' + n);
        out[1] = ':';
        return out + 2;
    }
    if (n < 100) {
        out[0] = char('0' + n / 10);
        out[1] = char('0' + n % 10);
        out[2] = ':';
        return out + 3;
    }
    const int digits = digitCount(n);
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = char('0' + n % 10);
        n /= 10;
    }
    out[digits] = ':';
    return out + digits + 1;
}

// The length, ':' and the text, into a cell buffer that keeps its capacity.
void appendText(QByteArray &hidden, qsizetype length, QByteArrayView utf8)
{
    const qsizetype at = hidden.size();
    hidden.resize(at + digitCount(length) + 1 + utf8.size());
    char *out = writeLength(hidden.data() + at, length);
    if (!utf8.isEmpty())
        memcpy(out, utf8.data(), size_t(utf8.size()));
}

// The same of a text read: most are ASCII, written out without a converted copy of their
// own, as a server gives every value so.
void appendText(QByteArray &hidden, const QString &text)
{
    const qsizetype length = text.size();
    const qsizetype at = hidden.size();
    hidden.resize(at + digitCount(length) + 1 + length);
    char *out = writeLength(hidden.data() + at, length);
    const qsizetype textAt = out - hidden.constData();
    const QChar *units = text.constData();
    for (qsizetype i = 0; i < length; ++i) {
        if (units[i].unicode() >= 0x80) {
            hidden.resize(textAt + i);
            hidden.append(QStringView(text).mid(i).toUtf8());
            return;
        }
        out[i] = char(units[i].unicode());
    }
}

} // namespace

KeptValues::KeptValues(QVector<int> shownCells, QVector<int> madeCells)
    : m_shownCells(std::move(shownCells)), m_madeCells(std::move(madeCells))
{
}

QString KeptValues::encode(const QVariantList &values) const
{
    std::vector<Stored> stored(size_t(values.size()));
    for (qsizetype c = 0; c < values.size(); ++c)
        stored[size_t(c)].value = &values.at(c);
    QByteArray hidden;
    encodeInto(hidden, stored);
    return QString::fromUtf8(hidden);
}

void KeptValues::encodeInto(QByteArray &hidden, const std::vector<Stored> &values) const
{
    const size_t count = values.size();
    std::vector<QByteArrayView> texts(count);
    std::vector<char> kinds(count);
    std::vector<char> made(count);
    for (size_t c = 0; c < count; ++c) {
        const Stored &value = values[c];
        texts[c] = value.text;
        kinds[c] = !value.value           ? kStoredText
                   : value.value->isNull() ? kStoredNull
                                           : kReadValue;
        made[c] = value.made;
    }
    StoredRow row;
    row.count = qsizetype(count);
    row.texts = texts.data();
    row.kinds = kinds.data();
    row.made = made.data();
    row.value = [](const void *context, int c) -> const QVariant & {
        return *static_cast<const std::vector<Stored> *>(context)->at(size_t(c)).value;
    };
    row.context = &values;
    encodeInto(hidden, row);
}

void KeptValues::encodeInto(QByteArray &hidden, const StoredRow &row) const
{
    const qsizetype count = row.count;
    // Most rows keep stored texts of ASCII alone: measured first, then written in one go
    // into a buffer that keeps its capacity for the next row, and its size where the
    // row's cell is as long as the last one's.
    if (hidden.size() < count)
        hidden.resize(count);
    char *kinds = hidden.data();
    const int *shown = m_shownCells.constData();
    const qsizetype shownCount = m_shownCells.size();
    qsizetype size = count;
    for (qsizetype c = 0; c < count; ++c) {
        const char stored = row.kinds[c];
        const bool isShown = c < shownCount && shown[c] >= 0;
        char kind = kValue;
        if (stored == kStoredText)
            kind = isShown ? kShown : row.made[c] ? row.made[c] : kValue;
        else if (stored == kStoredNull || row.value(row.context, int(c)).isNull())
            kind = kNull;
        else if (isShown)
            kind = kShown;
        kinds[c] = kind;
        if (kind != kValue || size < 0)
            continue;
        if (stored != kStoredText || !isAscii(row.texts[c]))
            size = -1;
        else
            size += digitCount(row.texts[c].size()) + 1 + row.texts[c].size();
    }
    if (size >= 0) {
        if (hidden.size() != size)
            hidden.resize(size);
        char *out = hidden.data();
        for (qsizetype c = 0, at = count; c < count; ++c) {
            if (out[c] != kValue)
                continue;
            const QByteArrayView text = row.texts[c];
            at = writeLength(out + at, text.size()) - out;
            if (!text.isEmpty())
                memcpy(out + at, text.data(), size_t(text.size()));
            at += text.size();
        }
        return;
    }
    hidden.resize(count);
    for (qsizetype c = 0; c < count; ++c) {
        if (hidden.at(c) != kValue)
            continue;
        // Each value's length as the cell gives it back (UTF-16): a stored text of ASCII
        // alone is kept as it is, any other as the text its value reads as.
        const bool isText = row.kinds[c] == kStoredText;
        if (isText && isAscii(row.texts[c])) {
            appendText(hidden, row.texts[c].size(), row.texts[c]);
            continue;
        }
        if (isText) {
            appendText(hidden, QString::fromUtf8(row.texts[c]));
            continue;
        }
        const QVariant &value = row.value(row.context, int(c));
        appendText(hidden, value.metaType().id() == QMetaType::QString
                               ? *static_cast<const QString *>(value.constData())
                               : keptText(value));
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
        } else if (kind == QLatin1Char(kGrouped)) {
            values << QVariant(rows.cell(row, madeCell(c)).remove(QLatin1Char(',')));
        } else if (kind == QLatin1Char(kMidnight)) {
            const QString day = rows.cell(row, madeCell(c));
            values << QVariant(day.mid(6, 4) + QLatin1Char('-') + day.mid(3, 2) + QLatin1Char('-')
                               + day.mid(0, 2) + QStringLiteral(" 00:00:00"));
        } else {
            values << QVariant(QMetaType(QMetaType::QString));
        }
    }
    return values;
}
