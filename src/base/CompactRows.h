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
class CompactRows
{
public:
    explicit CompactRows(int columns = 1) : m_columns(qMax(1, columns)) {}
    CompactRows(CompactRows &&) = default;
    CompactRows &operator=(CompactRows &&) = default;
    // Each block is owned once; a copy would write into the same blocks.
    CompactRows(const CompactRows &) = delete;
    CompactRows &operator=(const CompactRows &) = delete;

    // A row is complete once it has received one cell per column.
    void addCell(QStringView text);
    // A cell given as UTF-8, as stored. Most cells fit after the last one in its block:
    // those are copied here, without a call into the library for each.
    void addUtf8Cell(QByteArrayView text)
    {
        const qsizetype size = text.size();
        const quint32 end = m_used + quint32(size);
        if ((m_cells & (kEnds - 1)) != 0 && size < kBlock
            && (size == 0
                || (((end - 1) >> kBlockBits) == (m_used >> kBlockBits)
                    && size_t(m_used >> kBlockBits) < m_blocks.size()))) {
            if (size > 0)
                memcpy(m_blocks[m_used >> kBlockBits] + (m_used & (kBlock - 1)), text.data(),
                       size_t(size));
            m_ends.back()[size_t(m_cells & (kEnds - 1))] = end;
            ++m_cells;
            m_used = end;
            return;
        }
        addUtf8CellApart(text);
    }
    // A cell joined from parts given as UTF-8, written in place without a text of its own.
    void addJoinedUtf8Cell(const QByteArrayView *parts, qsizetype count);
    // A running number's cell, its digits written without a text of their own.
    void addNumberCell(int number);
    int rowCount() const { return int(m_cells / m_columns); }
    // The bytes the texts and their ends take.
    qint64 bytesHeld() const { return qint64(m_used) + qint64(sizeof(quint32)) * m_cells; }
    int columnCount() const { return m_columns; }
    QString cell(int row, int column) const;
    // The same as kept, UTF-8; valid until the rows change.
    QByteArrayView cellUtf8(int row, int column) const;
    // The text colour of a whole row; 0 (the default) leaves it to the list's palette.
    void setRowColour(int row, QRgb colour);
    QRgb rowColour(int row) const;

private:
    void addUtf8CellApart(QByteArrayView text);
    bool hasCell(int row, int column) const;

    static constexpr int kBlockBits = 16;
    static constexpr quint32 kBlock = 1u << kBlockBits;
    static constexpr int kEndBits = 14;
    static constexpr qsizetype kEnds = qsizetype(1) << kEndBits;

    // Where a cell of size bytes goes: after the last cell when it fits in that block,
    // else at the start of the next one, so that no cell is split between two blocks.
    static quint32 placeOf(quint32 used, qsizetype size);
    char *spaceAt(quint32 at, qsizetype size);
    void endCellAt(quint32 end);
    quint32 endOf(qsizetype cell) const
    {
        return m_ends[size_t(cell >> kEndBits)][size_t(cell & (kEnds - 1))];
    }

    int m_columns;
    // Each block's first byte, by block; a cell larger than a block gets as many blocks
    // of one allocation, and the blocks after its first point into it.
    std::vector<char *> m_blocks;
    std::vector<std::unique_ptr<char[]>> m_owned;
    std::vector<std::unique_ptr<quint32[]>> m_ends; // each cell's end, kEnds a chunk
    quint32 m_used = 0;                             // where the last cell ended
    qsizetype m_cells = 0;
    QVector<QRgb> m_colours; // empty until a row is coloured
};
