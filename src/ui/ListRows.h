#pragma once

#include "base/CompactRows.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QTableView;
class QWidget;

// A stored value as a list cell: no value (NULL, or a column the table lacks) is empty.
inline QString cellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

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
    // The same as kept, UTF-8; valid until the rows change.
    QByteArrayView cellUtf8(int row, int column) const;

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
