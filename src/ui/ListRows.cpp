#include "ui/ListRows.h"

#include "ui/ListCells.h"

#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <cstring>

namespace {

QVariant alignmentOf(const QVector<Qt::Alignment> &alignments, int column)
{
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
        rows->setMinimumSectionSize(1);
        rows->setDefaultSectionSize(line + 1);
        m_view->horizontalHeader()->setFixedHeight(line + 4);
    }

    QTableView *m_view;
};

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

void CompactRows::addUtf8Cell(QByteArrayView text)
{
    const quint32 at = placeOf(m_used, text.size());
    if (!text.isEmpty())
        memcpy(spaceAt(at, text.size()), text.data(), size_t(text.size()));
    endCellAt(at + quint32(text.size()));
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
    const qsizetype at = qsizetype(row) * m_columns + column;
    if (column < 0 || column >= m_columns || at < 0 || at >= m_cells)
        return {};
    const quint32 end = endOf(at);
    const quint32 before = at == 0 ? 0 : endOf(at - 1);
    // A cell that did not fit after the one before it starts the next block.
    const quint32 start = end - before > 0 ? placeOf(before, end - before) : before;
    if (end == start)
        return QString::fromUtf8("", 0);
    return QString::fromUtf8(m_blocks[start >> kBlockBits] + (start & (kBlock - 1)),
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

void ListRowsModel::setHeadings(const QStringList &headings)
{
    beginResetModel();
    m_headings = headings;
    endResetModel();
}

void ListRowsModel::setRows(const QVector<QStringList> &rows)
{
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
    for (int r = 0; r < m_shown.size(); ++r)
        m_shown[r] = r;
    endResetModel();
}

void ListRowsModel::removeListRow(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    beginRemoveRows({}, row, row);
    m_shown.remove(row);
    endRemoveRows();
}

void ListRowsModel::setAlignments(const QVector<Qt::Alignment> &alignments)
{
    m_alignments = alignments;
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
    view->setItemDelegate(new ListCellDelegate(view));
    new CompactRowHeights(view);
    return view;
}

#include "moc_ListRows.cpp"
