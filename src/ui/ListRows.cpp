/*
 * Feeds a table view from rows kept compactly, and builds that view. A fill stores the cells in
 * m_rows and lists their row numbers in m_shown; a lookup by list row goes through m_shown, so a
 * removal drops one entry there and leaves the stored cells alone. The column count the view sees
 * comes from the headings, while cells() goes by the stored columns, so the two may differ.
 * makeListView joins a model to a view, to the delegate that paints its cells and to an event
 * filter that ties the row heights to the font.
 */
#include "ui/ListRows.h"

#include "ui/ListCells.h"

#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace {

QVariant alignmentOf(const QVector<Qt::Alignment> &alignments, int column)
{
    // value() also covers a column past the end of the list, which then stands left.
    const Qt::Alignment horizontal = alignments.value(column, Qt::AlignLeft);
    return int(horizontal | Qt::AlignVCenter);
}

// Rows and heads as low as the list's font allows, as the lists were designed: with the
// style's roomier rows a list of the designed height shows its rows only in part. Kept
// when the list's font changes, as most windows set it after making the list.
class CompactRowHeights : public QObject
{
public:
    explicit CompactRowHeights(QTableView *view) : QObject(view), m_view(view)
    {
        apply();
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the change before the view handles it, and returns false so that the
        // view still does.
        if (watched == m_view && event->type() == QEvent::FontChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        // A Windows report list gives a row its font's line and one pixel, and its
        // heading the line and two pixels above and below it.
        const int line = QFontMetrics(m_view->font()).height();
        QHeaderView *rows = m_view->verticalHeader();
        // The minimum goes first: a default size below it would be raised to it.
        rows->setMinimumSectionSize(1);
        // A font line of 13 pixels gives rows of 14 and a heading of 17.
        rows->setDefaultSectionSize(line + 1);
        m_view->horizontalHeader()->setFixedHeight(line + 4);
    }

    QTableView *m_view;
};

} // namespace

// The number of headings is the model's column count, so new ones reset the model and not just its
// header.
void ListRowsModel::setHeadings(const QStringList &headings)
{
    beginResetModel();
    m_headings = headings;
    endResetModel();
}

void ListRowsModel::setRows(const QVector<QStringList> &rows)
{
    // The widest row sets the width, at least 1. Cells are added one after another with no mark
    // between rows, so shorter rows are filled up with empty cells: rows of 3 and 5 cells become
    // two rows of 5.
    int columns = 1;
    for (const QStringList &row : rows)
        columns = qMax(columns, int(row.size()));
    CompactRows compact(columns);
    for (const QStringList &row : rows)
        for (int c = 0; c < columns; ++c)
            compact.addCell(c < row.size() ? QStringView(row.at(c)) : QStringView());
    setRows(std::move(compact));
}

void ListRowsModel::setRows(CompactRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_shown.resize(m_rows.rowCount());
    // A new fill starts with list row r showing stored row r, which forgets earlier removals.
    for (int r = 0; r < m_shown.size(); ++r)
        m_shown[r] = r;
    endResetModel();
}

void ListRowsModel::removeListRow(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    beginRemoveRows({}, row, row);
    // With m_shown 0, 1, 2, 3, removing list row 1 leaves 0, 2, 3: list row 1 now reads stored row
    // 2.
    m_shown.remove(row);
    endRemoveRows();
}

void ListRowsModel::setAlignments(const QVector<Qt::Alignment> &alignments)
{
    m_alignments = alignments;
    // Without rows there is no valid index to announce.
    if (!m_shown.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::TextAlignmentRole});
    if (!m_headings.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QStringList ListRowsModel::cells(int row) const
{
    QStringList list;
    if (row < 0 || row >= m_shown.size())
        return list;
    for (int c = 0; c < m_rows.columnCount(); ++c)
        list << m_rows.cell(m_shown.at(row), c);
    return list;
}

QString ListRowsModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_shown.size())
        return {};
    return m_rows.cell(m_shown.at(row), column);
}

QByteArrayView ListRowsModel::cellUtf8(int row, int column) const
{
    if (row < 0 || row >= m_shown.size())
        return {};
    return m_rows.cellUtf8(m_shown.at(row), column);
}

int ListRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int ListRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant ListRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    if (role == Qt::ForegroundRole) {
        // A colour of 0 means none was set; the empty answer leaves the view its own text colour.
        const QRgb colour = m_rows.rowColour(m_shown.at(index.row()));
        return colour == 0 ? QVariant() : QVariant(QColor::fromRgba(colour));
    }
    if (role == Qt::TextAlignmentRole)
        return alignmentOf(m_alignments, index.column());
    if (role != Qt::DisplayRole)
        return {};
    return cell(index.row(), index.column());
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal)
        return alignmentOf(m_alignments, section);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_headings.size())
        return {};
    return m_headings.at(section);
}

QTableView *makeListView(QWidget *parent, QAbstractItemModel *model)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QStringLiteral("LV1"));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    // A report list's headings stand left unless its model says otherwise; Qt centres them.
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The view does not take over a delegate set on it, so the parent given here is what frees it.
    view->setItemDelegate(new ListCellDelegate(view));
    // Owned by the view as its child, so the pointer need not be kept.
    new CompactRowHeights(view);
    return view;
}

#include "moc_ListRows.cpp"
