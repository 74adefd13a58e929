#pragma once

#include <QAbstractTableModel>
#include <QRgb>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QTableView;
class QWidget;

// Cells of many rows kept as UTF-8 in one buffer, so that a list of 100,000 rows
// costs a few allocations instead of one per cell, and little fresh memory.
// A stored value as a list cell: no value (NULL, or a column the table lacks) is empty.
inline QString cellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

class CompactRows
{
public:
    explicit CompactRows(int columns = 1) : m_columns(qMax(1, columns)) {}
    // A row is complete once it has received one cell per column.
    void addCell(QStringView text);
    // A running number's cell, its digits written without a text of their own.
    void addNumberCell(int number);
    int rowCount() const { return int(m_ends.size()) / m_columns; }
    int columnCount() const { return m_columns; }
    QString cell(int row, int column) const;
    // The text colour of a whole row; 0 (the default) leaves it to the list's palette.
    void setRowColour(int row, QRgb colour);
    QRgb rowColour(int row) const;

private:
    int m_columns;
    QByteArray m_text;
    qsizetype m_used = 0;
    QVector<int> m_ends;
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
