#include "base/CompactRows.h"

#include <cstring>

namespace {

// Copies text while it is ASCII, one byte a character, four at a time where it can;
// returns how many characters it copied.
qsizetype copyAscii(char *out, const QChar *in, qsizetype size)
{
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        memcpy(&four, in + i, sizeof four);
        if (four & 0xff80ff80ff80ff80ull)
            break;
        out[i] = char(four);
        out[i + 1] = char(four >> 16);
        out[i + 2] = char(four >> 32);
        out[i + 3] = char(four >> 48);
    }
    while (i < size && in[i].unicode() < 0x80) {
        out[i] = char(in[i].unicode());
        ++i;
    }
    return i;
}

} // namespace

quint32 CompactRows::placeOf(quint32 used, qsizetype size)
{
    const quint64 blockEnd = (quint64(used >> kBlockBits) + 1) << kBlockBits;
    if (quint64(used) + quint64(size) <= blockEnd)
        return used;
    return quint32(((quint64(used) + kBlock - 1) >> kBlockBits) << kBlockBits);
}

char *CompactRows::spaceAt(quint32 at, qsizetype size)
{
    if (size == 0)
        return nullptr;
    const size_t first = at >> kBlockBits;
    const size_t last = size_t((quint64(at) + quint64(size) - 1) >> kBlockBits);
    if (last >= m_blocks.size()) {
        // Only a cell that starts a block gets here, so nothing lies in the blocks it
        // takes: not even when a shorter try at the same cell took the first of them.
        const size_t blocks = last - first + 1;
        m_owned.emplace_back(new char[blocks << kBlockBits]);
        m_blocks.resize(last + 1);
        for (size_t k = 0; k < blocks; ++k)
            m_blocks[first + k] = m_owned.back().get() + (k << kBlockBits);
    }
    return m_blocks[first] + (at & (kBlock - 1));
}

void CompactRows::endCellAt(quint32 end)
{
    if ((m_cells & (kEnds - 1)) == 0)
        m_ends.emplace_back(new quint32[size_t(kEnds)]);
    m_ends.back()[size_t(m_cells & (kEnds - 1))] = end;
    ++m_cells;
    m_used = end;
}

void CompactRows::addCell(QStringView text)
{
    // Most cells are plain ASCII: copied byte by byte in one pass, without a temporary.
    const qsizetype size = text.size();
    quint32 at = placeOf(m_used, size);
    char *out = spaceAt(at, size);
    if (copyAscii(out, text.data(), size) == size) {
        endCellAt(at + quint32(size));
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    at = placeOf(m_used, utf8.size());
    memcpy(spaceAt(at, utf8.size()), utf8.constData(), size_t(utf8.size()));
    endCellAt(at + quint32(utf8.size()));
}

void CompactRows::addUtf8CellApart(QByteArrayView text)
{
    const quint32 at = placeOf(m_used, text.size());
    if (!text.isEmpty())
        memcpy(spaceAt(at, text.size()), text.data(), size_t(text.size()));
    endCellAt(at + quint32(text.size()));
}

void CompactRows::addJoinedUtf8Cell(const QByteArrayView *parts, qsizetype count)
{
    qsizetype size = 0;
    for (qsizetype k = 0; k < count; ++k)
        size += parts[k].size();
    const quint32 at = placeOf(m_used, size);
    char *out = spaceAt(at, size);
    for (qsizetype k = 0; k < count; ++k) {
        if (parts[k].isEmpty())
            continue;
        memcpy(out, parts[k].data(), size_t(parts[k].size()));
        out += parts[k].size();
    }
    endCellAt(at + quint32(size));
}

void CompactRows::addNumberCell(int number)
{
    char digits[12];
    int at = sizeof digits;
    unsigned value = number < 0 ? 0u - unsigned(number) : unsigned(number);
    do {
        digits[--at] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (number < 0)
        digits[--at] = '-';
    const qsizetype size = qsizetype(sizeof digits) - at;
    const quint32 place = placeOf(m_used, size);
    memcpy(spaceAt(place, size), digits + at, size_t(size));
    endCellAt(place + quint32(size));
}

QString CompactRows::cell(int row, int column) const
{
    if (!hasCell(row, column))
        return {};
    const QByteArrayView text = cellUtf8(row, column);
    if (text.isEmpty())
        return QString::fromUtf8("", 0);
    return QString::fromUtf8(text.data(), text.size());
}

bool CompactRows::hasCell(int row, int column) const
{
    const qsizetype at = qsizetype(row) * m_columns + column;
    return column >= 0 && column < m_columns && at >= 0 && at < m_cells;
}

QByteArrayView CompactRows::cellUtf8(int row, int column) const
{
    if (!hasCell(row, column))
        return {};
    const qsizetype at = qsizetype(row) * m_columns + column;
    const quint32 end = endOf(at);
    const quint32 before = at == 0 ? 0 : endOf(at - 1);
    // A cell that did not fit after the one before it starts the next block.
    const quint32 start = end - before > 0 ? placeOf(before, end - before) : before;
    if (end == start)
        return QByteArrayView("", 0);
    return QByteArrayView(m_blocks[start >> kBlockBits] + (start & (kBlock - 1)),
                          qsizetype(end - start));
}

void CompactRows::setRowColour(int row, QRgb colour)
{
    if (row < 0)
        return;
    if (m_colours.size() <= row)
        m_colours.resize(row + 1);
    m_colours[row] = colour;
}

QRgb CompactRows::rowColour(int row) const
{
    return row >= 0 && row < m_colours.size() ? m_colours.at(row) : 0;
}
