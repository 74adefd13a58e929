#pragma once

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QRgb>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class QTableView;
class QWidget;

// A stored value as a list cell: no value (NULL, or a column the table lacks) is empty.
inline QString cellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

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
    // A cell given as UTF-8, as stored.
    void addUtf8Cell(QByteArrayView text);
    // A running number's cell, its digits written without a text of their own.
    void addNumberCell(int number);
    int rowCount() const { return int(m_cells / m_columns); }
    int columnCount() const { return m_columns; }
    QString cell(int row, int column) const;
    // The text colour of a whole row; 0 (the default) leaves it to the list's palette.
    void setRowColour(int row, QRgb colour);
    QRgb rowColour(int row) const;

private:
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

// The rows of a list, read in one pass; column 0 is the running number given at
// the fill, so that rows removed later leave their gaps.
class ListRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setHeadings(const QStringList &headings);
    // Each column's cells and heading aligned so; columns not given are left-aligned.
    void setAlignments(const QVector<Qt::Alignment> &alignments);
    void setRows(const QVector<QStringList> &rows);
    void setRows(CompactRows rows);
    void removeListRow(int row);
    QStringList cells(int row) const;
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headings;
    QVector<Qt::Alignment> m_alignments;
    CompactRows m_rows;
    QVector<int> m_shown; // stored row of each list row; a delete removes its entry
};

// The report-style list LV1 over its rows: whole rows chosen one at a time, no
// editing, no row headers.
QTableView *makeListView(QWidget *parent, QAbstractItemModel *model);
