/*
 * Lets tests look at lists as a user would and act on them with simulated mouse events. The
 * readers go through a view's model, so they also return rows that are scrolled out of sight.
 * viewRows and viewColumn accept a missing window or list and give an empty result, while the
 * functions that take a list or model directly need a real one.
 */
#include "ListDriving.h"

#include "data/RecordSet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

QWidget *focusedIn(QWidget *window)
{
    // Returned in place of null, so a test can compare or query the result without a check. It is
    // made on the first call, which needs a running QApplication.
    static QWidget none;
    QWidget *widget = window->window()->focusWidget();
    return widget ? widget : &none;
}

void doubleClickListRow(QTableView *list, int row)
{
    // visualRect is in viewport coordinates, which is why the events go to the viewport. The row
    // has to be scrolled into view for the click to land on it.
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

QStringList modelColumn(const QStandardItemModel *model, int column)
{
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, column);
        // A cell that was given no item is a null pointer; it counts as empty text so that list
        // positions still equal row numbers.
        cells << (item ? item->text() : QString());
    }
    return cells;
}

int tableRowCount(const QString &table)
{
    RecordSet rows;
    if (!rows.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !rows.next())
        return -1;
    return rows.value(0).toInt();
}

int visibleWindowsOf(const QMetaObject &type)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    return int(std::count_if(tops.begin(), tops.end(), [&type](QWidget *w) {
        return w->isVisible() && w->metaObject()->inherits(&type);
    }));
}

QList<QStringList> viewRows(QWidget *window, const char *name)
{
    QList<QStringList> rows;
    auto *view = window ? window->findChild<QAbstractItemView *>(QLatin1String(name)) : nullptr;
    // Without a view the model is null, and the loop condition then ends before the first row.
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    for (int r = 0; model && r < model->rowCount(); ++r) {
        QStringList cells;
        for (int k = 0; k < model->columnCount(); ++k)
            cells << model->index(r, k).data().toString();
        rows << cells;
    }
    return rows;
}

QStringList viewColumn(QWidget *window, int column, const char *name)
{
    QStringList cells;
    // value() gives empty text for a column the row does not have.
    for (const QStringList &row : viewRows(window, name))
        cells << row.value(column);
    return cells;
}

QList<Qt::Alignment> headingAlignments(const QTableView *list)
{
    QList<Qt::Alignment> alignments;
    const QHeaderView *headings = list->horizontalHeader();
    for (int c = 0; c < headings->count(); ++c) {
        const QVariant own = list->model()->headerData(c, Qt::Horizontal,
                                                       Qt::TextAlignmentRole);
        const Qt::Alignment drawn = own.isValid() ? Qt::Alignment(own.toInt())
                                                  : headings->defaultAlignment();
        // The vertical part is masked off, so left with vertical centring compares equal to plain
        // left.
        alignments << (drawn & Qt::AlignHorizontal_Mask);
    }
    return alignments;
}
