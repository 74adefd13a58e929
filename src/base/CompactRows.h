#pragma once

#include <QByteArrayView>
#include <QRgb>
#include <QString>
#include <QVector>

#include <cstring>
#include <memory>
#include <vector>

// Cells of many rows kept as UTF-8 in blocks of one size, so that a list of 100,000 rows
// costs a few allocations instead of one per cell, and growing it never copies what it
// holds: a doubling buffer rewrote, and made the system map afresh, all of it again.
// A row keeps where it ends and a byte for the length of each cell but its last, so that
// a list keeps little more than its texts: an end for every cell was a fifth of a list.
class CompactRows
{
public:
    explicit CompactRows(int columns = 1) : m_columns(qMax(1, columns)) {}
    // The rows moved from are left empty, with nothing of the new owner's.
    CompactRows(CompactRows &&other) noexcept : m_columns(other.m_columns) { swap(other); }
    CompactRows &operator=(CompactRows &&other) noexcept
    {
        CompactRows gone(other.m_columns);
        gone.swap(other);
        swap(gone);
        return *this;
    }
    // Each block is owned once; a copy would write into the same blocks.
    CompactRows(const CompactRows &) = delete;
    CompactRows &operator=(const CompactRows &) = delete;

    // A row is complete once it has received one cell per column. Each add gives back the
    // cell where it is kept, valid while the rows last.
    QByteArrayView addCell(QStringView text);
    // A cell given as UTF-8, as stored. Most cells fit after the last one in its block:
    // those are copied here, without a call into the library for each, as a list of
    // 100,000 rows adds a cell or ten to every row.
    QByteArrayView addUtf8Cell(QByteArrayView text)
    {
        const qsizetype size = text.size();
        char *out = cellRoom(size);
        // A cell past its block's end, a long one or one whose chunk is full is for later.
        if (!out)
            return addUtf8CellApart(text);
        if (size > 0)
            memcpy(out, text.data(), size_t(size));
        return endCell(size);
    }
    // Where the next cell, of size bytes, can be written in place, to be ended by endCell
    // before anything else is added; null where it cannot, and nothing is begun. A cell
    // begun and never ended is not kept. addUtf8Cell's own two steps; the row reader no
    // longer writes cells in place.
    char *cellRoom(qsizetype size) const
    {
        const bool lastOfRow = m_column == m_columns - 1;
        if (size > m_blockRoom || size >= kLongLength
            || (lastOfRow ? m_endRoom : m_lengthRoom) == 0)
            return nullptr;
        return m_write;
    }
    // The cell of size bytes just written where cellRoom said.
    QByteArrayView endCell(qsizetype size)
    {
        const QByteArrayView cell(m_write, size);
        m_write += size;
        m_blockRoom -= quint32(size);
        m_used += quint32(size);
        if (m_column == m_columns - 1) {
            *m_endAt++ = m_used;
            --m_endRoom;
            ++m_rows;
            m_column = 0;
        } else {
            *m_lengthAt++ = quint8(size);
            --m_lengthRoom;
            ++m_lengthCount;
            ++m_column;
        }
        return cell;
    }
    // As many empty cells one after the other, those before a row's last marked at once.
    void addEmptyCells(int count)
    {
        if (count > 0 && m_column + count < m_columns && count <= m_lengthRoom) {
            memset(m_lengthAt, 0, size_t(count));
            m_lengthAt += count;
            m_lengthRoom -= count;
            m_lengthCount += count;
            m_column += count;
            return;
        }
        for (int k = 0; k < count; ++k)
            addUtf8Cell({});
    }
    // A cell joined from parts given as UTF-8, written in place without a text of its own.
    QByteArrayView addJoinedUtf8Cell(const QByteArrayView *parts, qsizetype count);
    // A running number's cell, its digits written without a text of their own; the number
    // after the last one added is counted on in the last one's digits.
    void addNumberCell(int number);
    int rowCount() const { return m_rows; }
    // The bytes the texts and what finds them take.
    qint64 bytesHeld() const
    {
        return qint64(m_used) + qint64(sizeof(quint32)) * m_rows + m_lengthCount
               + qint64(sizeof(LongLength)) * qint64(m_long.size());
    }
    int columnCount() const { return m_columns; }
    QString cell(int row, int column) const;
    // The same as kept, UTF-8; valid until the rows change.
    QByteArrayView cellUtf8(int row, int column) const;
    // The text colour of a whole row; 0 (the default) leaves it to the list's palette.
    void setRowColour(int row, QRgb colour);
    QRgb rowColour(int row) const;
    // The colours of the rows from the first on, one each, set at once.
    void setRowColours(QVector<QRgb> colours) { m_colours = std::move(colours); }

private:
    void swap(CompactRows &other) noexcept;
    QByteArrayView addUtf8CellApart(QByteArrayView text);
    bool hasCell(int row, int column) const
    {
        // The cells of the row being added are there too.
        return column >= 0 && column < m_columns && row >= 0
               && (row < m_rows || (row == m_rows && column < m_column));
    }

    static constexpr int kBlockBits = 16;
    static constexpr quint32 kBlock = 1u << kBlockBits;
    static constexpr int kEndBits = 14;
    static constexpr qsizetype kEnds = qsizetype(1) << kEndBits;
    static constexpr int kLengthBits = 16;
    static constexpr qsizetype kLengths = qsizetype(1) << kLengthBits;
    // A length byte of this value says that the cell's length is kept in m_long.
    static constexpr qsizetype kLongLength = 255;

    struct LongLength
    {
        qint64 at; // which length byte
        quint32 length;
    };

    // Where a cell of size bytes goes: after the last cell when it fits in that block,
    // else at the start of the next one, so that no cell is split between two blocks.
    static quint32 placeOf(quint32 used, qsizetype size)
    {
        if (quint64(size) <= kBlock - (used & (kBlock - 1)))
            return used;
        return quint32(((quint64(used) + kBlock - 1) >> kBlockBits) << kBlockBits);
    }
    char *spaceAt(quint32 at, qsizetype size);
    // The cell just written at at, of size bytes.
    void recordCell(quint32 at, qsizetype size);
    quint32 rowEnd(int row) const
    {
        return m_ends[size_t(row >> kEndBits)][size_t(row & (kEnds - 1))];
    }
    quint32 lengthAt(qint64 at) const
    {
        const quint8 length = m_lengths[size_t(at >> kLengthBits)][size_t(at & (kLengths - 1))];
        return length < kLongLength ? length : longLengthAt(at);
    }
    quint32 longLengthAt(qint64 at) const;

    int m_columns;
    // Each block's first byte, by block; a cell larger than a block gets as many blocks
    // of one allocation, and the blocks after its first point into it.
    std::vector<char *> m_blocks;
    std::vector<std::unique_ptr<char[]>> m_owned;
    std::vector<std::unique_ptr<quint32[]>> m_ends; // each row's end, kEnds a chunk
    // The length of each cell but the last of its row, kLengths a chunk, in row order.
    std::vector<std::unique_ptr<quint8[]>> m_lengths;
    std::vector<LongLength> m_long; // by length byte, those of kLongLength
    qint64 m_lengthCount = 0;
    quint32 m_used = 0; // where the last cell ended
    int m_rows = 0;     // complete rows
    int m_column = 0;   // of the next cell
    // Where the next cell is written when it fits, and the room left there and in the
    // chunks of the lengths and the ends; none before the first of each is made.
    char *m_write = nullptr;
    quint32 m_blockRoom = 0;
    quint8 *m_lengthAt = nullptr;
    qsizetype m_lengthRoom = 0;
    quint32 *m_endAt = nullptr;
    qsizetype m_endRoom = 0;
    // The cell read last and where it ended: a row read cell after cell finds each next
    // one from there.
    mutable int m_readRow = -1;
    mutable int m_readColumn = 0;
    mutable quint32 m_readEnd = 0;
    QVector<QRgb> m_colours; // empty until a row is coloured
    // The last running number above 0 added and its digits, at the end of m_digits from
    // m_digitsAt; 0 for none.
    static constexpr int kDigits = 12;
    int m_number = 0;
    int m_digitsAt = kDigits;
    char m_digits[kDigits] = {};
};
