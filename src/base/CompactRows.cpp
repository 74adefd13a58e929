/*
 * Stores a table's cells as UTF-8 text in blocks, filled strictly in order, left to right and row
 * by row. Adding a cell picks its place, copies the bytes and calls recordCell, which moves the
 * shared write state on. No cell start is stored: reading works it out from the kept lengths and
 * row ends with the same placing rule as writing. Both sides must keep to that rule, or cells
 * would be read from the wrong bytes.
 */
#include "base/CompactRows.h"

#include <algorithm>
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
        // The mask catches any 16-bit unit of 0x80 or more: 'A' is 0x0041 and passes, 'é' is
        // 0x00e9 and stops the loop. The loop below then takes the ASCII characters that lead this
        // group one by one.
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

// The offset's high bits number the block, the low bits the byte in it. Missing blocks are
// allocated here; an empty cell needs no memory and gets null.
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
        // A cell longer than one block gets its blocks in one allocation, so its bytes are
        // contiguous although m_blocks lists each block apart.
        m_owned.emplace_back(new char[blocks << kBlockBits]);
        m_blocks.resize(last + 1);
        for (size_t k = 0; k < blocks; ++k)
            m_blocks[first + k] = m_owned.back().get() + (k << kBlockBits);
    }
    return m_blocks[first] + (at & (kBlock - 1));
}

void CompactRows::recordCell(quint32 at, qsizetype size)
{
    const quint32 end = at + quint32(size);
    // The last cell closes the row, and its length is not stored, as the row's end gives it. With
    // three columns, a row keeps two lengths and one end.
    if (m_column + 1 == m_columns) {
        if (m_endRoom == 0) {
            m_ends.emplace_back(new quint32[size_t(kEnds)]);
            m_endAt = m_ends.back().get();
            m_endRoom = kEnds;
        }
        *m_endAt++ = end;
        --m_endRoom;
        ++m_rows;
        m_column = 0;
    } else {
        if (m_lengthRoom == 0) {
            m_lengths.emplace_back(new quint8[size_t(kLengths)]);
            m_lengthAt = m_lengths.back().get();
            m_lengthRoom = kLengths;
        }
        // One byte can't hold a long length, so it holds kLongLength as a mark and the real length
        // goes to m_long. Entries are added with rising positions, which the binary search in
        // longLengthAt needs.
        if (size >= kLongLength)
            m_long.push_back({m_lengthCount, quint32(size)});
        *m_lengthAt++ = quint8(qMin(size, kLongLength));
        --m_lengthRoom;
        ++m_lengthCount;
        ++m_column;
    }
    m_used = end;
    // The next cell goes after this one while its block lasts.
    const size_t block = end >> kBlockBits;
    const quint32 offset = end & (kBlock - 1);
    if (block < m_blocks.size()) {
        m_write = m_blocks[block] + offset;
        m_blockRoom = kBlock - offset;
    } else {
        m_write = nullptr;
        m_blockRoom = 0;
    }
}

// m_write, m_lengthAt and m_endAt point into heap memory whose owners are swapped with them, so
// they stay valid. A field left out here would mix the state of two tables.
void CompactRows::swap(CompactRows &other) noexcept
{
    std::swap(m_columns, other.m_columns);
    m_blocks.swap(other.m_blocks);
    m_owned.swap(other.m_owned);
    m_ends.swap(other.m_ends);
    m_lengths.swap(other.m_lengths);
    m_long.swap(other.m_long);
    std::swap(m_lengthCount, other.m_lengthCount);
    std::swap(m_used, other.m_used);
    std::swap(m_rows, other.m_rows);
    std::swap(m_column, other.m_column);
    std::swap(m_write, other.m_write);
    std::swap(m_blockRoom, other.m_blockRoom);
    std::swap(m_lengthAt, other.m_lengthAt);
    std::swap(m_lengthRoom, other.m_lengthRoom);
    std::swap(m_endAt, other.m_endAt);
    std::swap(m_endRoom, other.m_endRoom);
    std::swap(m_readRow, other.m_readRow);
    std::swap(m_readColumn, other.m_readColumn);
    std::swap(m_readEnd, other.m_readEnd);
    m_colours.swap(other.m_colours);
    std::swap(m_number, other.m_number);
    std::swap(m_digitsAt, other.m_digitsAt);
    std::swap(m_digits, other.m_digits);
}

// Call only for a position that has an entry in m_long; the result of the search is used without a
// test.
quint32 CompactRows::longLengthAt(qint64 at) const
{
    const auto found = std::lower_bound(
        m_long.begin(), m_long.end(), at,
        [](const LongLength &entry, qint64 wanted) { return entry.at < wanted; });
    return found->length;
}

QByteArrayView CompactRows::addCell(QStringView text)
{
    // Most cells are plain ASCII: copied byte by byte in one pass, without a temporary.
    const qsizetype size = text.size();
    const quint32 at = placeOf(m_used, size);
    char *out = spaceAt(at, size);
    if (copyAscii(out, text.data(), size) == size) {
        recordCell(at, size);
        return QByteArrayView(out, size);
    }
    // The ASCII try recorded nothing, so m_used has not moved and the UTF-8 text, of another
    // length, is placed afresh.
    return addUtf8CellApart(text.toUtf8());
}

QByteArrayView CompactRows::addUtf8CellApart(QByteArrayView text)
{
    const quint32 at = placeOf(m_used, text.size());
    char *out = spaceAt(at, text.size());
    if (!text.isEmpty())
        memcpy(out, text.data(), size_t(text.size()));
    recordCell(at, text.size());
    return QByteArrayView(out, text.size());
}

QByteArrayView CompactRows::addJoinedUtf8Cell(const QByteArrayView *parts, qsizetype count)
{
    qsizetype size = 0;
    for (qsizetype k = 0; k < count; ++k)
        size += parts[k].size();
    const quint32 at = placeOf(m_used, size);
    char *const start = spaceAt(at, size);
    char *out = start;
    for (qsizetype k = 0; k < count; ++k) {
        if (parts[k].isEmpty())
            continue;
        memcpy(out, parts[k].data(), size_t(parts[k].size()));
        out += parts[k].size();
    }
    recordCell(at, size);
    return QByteArrayView(start, size);
}

// When the number is one above the last, the kept digits are counted up instead of built again:
// 199 becomes 200 in place, and 99 grows a leading 1. Zero and negative numbers leave m_number at
// 0, so the next call builds afresh.
void CompactRows::addNumberCell(int number)
{
    if (number > 0 && m_number > 0 && number == m_number + 1) {
        int i = kDigits - 1;
        while (i >= m_digitsAt && m_digits[i] == '9')
            m_digits[i--] = '0';
        if (i < m_digitsAt)
            m_digits[--m_digitsAt] = '1';
        else
            ++m_digits[i];
    } else {
        m_digitsAt = kDigits;
        unsigned value = number < 0 ? 0u - unsigned(number) : unsigned(number);
        do {
            m_digits[--m_digitsAt] = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        if (number < 0)
            m_digits[--m_digitsAt] = '-';
    }
    m_number = qMax(number, 0);
    addUtf8Cell(QByteArrayView(m_digits + m_digitsAt, kDigits - m_digitsAt));
}

// A missing cell gives a null string, an empty cell an empty one that is not null.
QString CompactRows::cell(int row, int column) const
{
    if (!hasCell(row, column))
        return {};
    const QByteArrayView text = cellUtf8(row, column);
    if (text.isEmpty())
        return QString::fromUtf8("", 0);
    return QString::fromUtf8(text.data(), text.size());
}

QByteArrayView CompactRows::cellUtf8(int row, int column) const
{
    if (!hasCell(row, column))
        return {};
    // Each cell starts where the one before it ended, or at the next block when it did not
    // fit there: walked from the row's start, or from the cell read last.
    int c = 0;
    quint32 at = row == 0 ? 0 : rowEnd(row - 1);
    // The last read leaves a mark, so reading a row from left to right takes one step a cell;
    // going back starts again from the row's start.
    if (m_readRow == row && m_readColumn < column) {
        c = m_readColumn + 1;
        at = m_readEnd;
    }
    const qint64 lengths = qint64(row) * (m_columns - 1);
    for (; c < column; ++c) {
        const quint32 length = lengthAt(lengths + c);
        at = placeOf(at, length) + length;
    }
    quint32 start = at;
    quint32 end = at;
    if (column + 1 < m_columns) {
        const quint32 length = lengthAt(lengths + column);
        start = placeOf(at, length);
        end = start + length;
    } else {
        // The last cell's length is what is left to the row's end, which counts the gap
        // before a cell that starts the next block.
        end = rowEnd(row);
        // If 10 bytes were left in a block and the last cell has 30, end - at is 40; that does not
        // fit in 10 either, so placeOf gives the next block's start and the length comes out as
        // 30.
        start = end > at ? placeOf(at, end - at) : at;
    }
    m_readRow = row;
    m_readColumn = column;
    m_readEnd = end;
    if (end == start)
        return QByteArrayView("", 0);
    return QByteArrayView(m_blocks[start >> kBlockBits] + (start & (kBlock - 1)),
                          qsizetype(end - start));
}

void CompactRows::setRowColour(int row, QRgb colour)
{
    if (row < 0)
        return;
    // Colouring row 5 first makes six entries; the rows before it read 0, as rows with no entry
    // do.
    if (m_colours.size() <= row)
        m_colours.resize(row + 1);
    m_colours[row] = colour;
}

QRgb CompactRows::rowColour(int row) const
{
    return row >= 0 && row < m_colours.size() ? m_colours.at(row) : 0;
}
