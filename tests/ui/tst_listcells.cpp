/*
 * Compares, pixel for pixel, what ListCellDelegate paints in a list with what a plain
 * QStyledItemDelegate paints. Each test builds a Host, may apply a Change to its view or model,
 * grabs the viewport through the list's delegate and takes the reference picture last. That order
 * matters, because asking for the reference replaces the delegate and with it the looks under
 * test. One further test pages through 3000 rows and bounds the bytes the delegate keeps.
 */
#include "ui/ListCells.h"
#include "ui/ListRows.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

using Change = std::function<void(QTableView &, QStandardItemModel &)>;

// A shown list as the windows make it, over a basket-like model: a running number,
// a code, a name, a right-aligned amount.
struct Host
{
    QWidget window;
    QStandardItemModel model{0, 4};
    // The model is declared after the window, so it is destroyed first; nothing may use the view
    // once the Host is gone.
    QTableView *view = nullptr;

    Host()
    {
        window.resize(420, 200);
        view = makeListView(&window, &model);
        view->setGeometry(5, 5, 410, 190);
        const QStringList names{"Tabung 12 kg", "Elpiji 3 kg isi ulang yang sangat panjang",
                                "Oksigen Ø 6 m³", "Nitrogen"};
        // Row 0 becomes "1", "G1", "Tabung 12 kg", "0.000" and row 3 becomes "4", "G4",
        // "Nitrogen", "45.000".
        for (int r = 0; r < names.size(); ++r) {
            QList<QStandardItem *> row{new QStandardItem(QString::number(r + 1)),
                                       new QStandardItem(QStringLiteral("G%1").arg(r + 1)),
                                       new QStandardItem(names.at(r)),
                                       new QStandardItem(QStringLiteral("%1.000").arg(15 * r))};
            row.at(3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The model takes ownership of the four items here.
            model.appendRow(row);
        }
        // The second name has 41 characters, under 4 pixels each in this width, so at usual font
        // sizes it has to be cut short and that look is compared too.
        view->setColumnWidth(2, 150);
        window.show();
    }

    // The list's own delegate: a second grab shows the looks it kept from the first.
    QImage withKeptFaces()
    {
        // The delegate is replaced only if asTheStyleDraws has put another one in. Calls in a row
        // therefore share one delegate, without which nothing could be kept between two grabs.
        if (!qobject_cast<ListCellDelegate *>(view->itemDelegate()))
            view->setItemDelegate(new ListCellDelegate(view));
        return view->viewport()->grab().toImage();
    }

    QImage asTheStyleDraws()
    {
        // A view does not own its delegate, so the view is also made its parent and deletes it in
        // the end.
        view->setItemDelegate(new QStyledItemDelegate(view));
        return view->viewport()->grab().toImage();
    }
};

} // namespace

// QTest stores column values by their meta type, so this has to stand before the first
// addColumn<Change>.
Q_DECLARE_METATYPE(Change)

class TestListCells : public QObject
{
    Q_OBJECT

private slots:
    // Checks that makeListView installs the delegate by itself; withKeptFaces would otherwise put
    // one in and hide its absence. The temporary Host lives until the whole expression has been
    // evaluated.
    void initTestCase() { QVERIFY(qobject_cast<ListCellDelegate *>(Host().view->itemDelegate())); }

    // Each look, drawn once and then from what was kept, is the style's own drawing.
    void cellsLookAsTheStyleDrawsThem_data()
    {
        QTest::addColumn<Change>("change");
        // An empty function stands for no change; the test asks before calling it, as calling an
        // empty std::function throws.
        QTest::newRow("plain rows") << Change();
        QTest::newRow("a selected row")
            << Change([](QTableView &view, QStandardItemModel &) { view.selectRow(1); });
        QTest::newRow("the current row of a focused list")
            << Change([](QTableView &view, QStandardItemModel &) {
                   view.setFocus();
                   view.selectRow(2);
               });
        QTest::newRow("a coloured row") << Change([](QTableView &, QStandardItemModel &model) {
            for (int c = 0; c < 4; ++c)
                model.item(0, c)->setForeground(QColor(200, 0, 0));
        });
        QTest::newRow("a cell with its own background")
            << Change([](QTableView &, QStandardItemModel &model) {
                   model.item(3, 2)->setBackground(QColor(255, 255, 160));
               });
        QTest::newRow("a disabled list")
            << Change([](QTableView &view, QStandardItemModel &) { view.setEnabled(false); });
        QTest::newRow("a bold font") << Change([](QTableView &view, QStandardItemModel &) {
            QFont font = view.font();
            font.setBold(true);
            view.setFont(font);
        });
    }

    void cellsLookAsTheStyleDrawsThem()
    {
        QFETCH(Change, change);
        Host host;
        if (change)
            change(*host.view, host.model);
        // Nothing changes between the two grabs, so the second may use what the first left behind.
        // Both are held against the same reference, so an error in keeping shows in the second
        // comparison alone.
        const QImage drawn = host.withKeptFaces();
        const QImage kept = host.withKeptFaces();
        const QImage style = host.asTheStyleDraws();
        QCOMPARE(drawn, style);
        QCOMPARE(kept, style);
    }

    // A long list paged through to its end keeps the looks of about one screen, not of
    // every cell it showed.
    void keptLooksStayAboutAScreen()
    {
        Host host;
        // Counting starts at the 4 rows the Host made, so the list ends with 3000; the first row
        // added reads "5", "G5", "Tabung 4 kg", "4.000".
        for (int r = host.model.rowCount(); r < 3000; ++r)
            host.model.appendRow({new QStandardItem(QString::number(r + 1)),
                                  new QStandardItem(QStringLiteral("G%1").arg(r + 1)),
                                  new QStandardItem(QStringLiteral("Tabung %1 kg").arg(r)),
                                  new QStandardItem(QStringLiteral("%1.000").arg(r))});
        host.withKeptFaces();
        auto *delegate = qobject_cast<ListCellDelegate *>(host.view->itemDelegate());
        QVERIFY(delegate);
        QVERIFY(delegate->keptBytes() > 0);
        const QSize shown = host.view->viewport()->size();
        const qreal ratio = host.view->devicePixelRatioF();
        // Four bytes for each device pixel. A viewport of 400 x 160 at ratio 1 gives 256000, and a
        // quarter more allows 320000 bytes; on a small viewport the floor of 262144 applies
        // instead.
        const qsizetype screen = qsizetype(shown.width() * shown.height() * ratio * ratio * 4);
        QScrollBar *bar = host.view->verticalScrollBar();
        while (bar->value() < bar->maximum()) {
            // The bar clamps the value to its maximum, so a last, shorter page still ends the
            // loop.
            bar->setValue(bar->value() + bar->pageStep());
            host.withKeptFaces();
            // Checked after every page, so that growth in the middle of the list fails where it
            // happens and cannot be hidden by a later clearing.
            QVERIFY2(delegate->keptBytes() <= qMax(qsizetype(256 * 1024), screen * 5 / 4),
                     qPrintable(QString::number(delegate->keptBytes())));
        }
        // What is on screen now is drawn from the looks kept, as the style draws it.
        const QImage kept = host.withKeptFaces();
        QCOMPARE(kept, host.asTheStyleDraws());
    }

    // A kept look is never shown for a cell that has changed since.
    void changedCellsShowTheirNewLook_data()
    {
        // Every change here has to be visible in the viewport, since the test also demands a
        // picture that differs from the one before.
        QTest::addColumn<Change>("change");
        QTest::newRow("new text") << Change([](QTableView &, QStandardItemModel &model) {
            model.item(1, 2)->setText(QStringLiteral("Tabung 50 kg"));
        });
        QTest::newRow("text of the same length")
            << Change([](QTableView &, QStandardItemModel &model) {
                   // "G2" becomes "G9": a look found again by the length of its text alone would
                   // show the old code.
                   model.item(1, 1)->setText(QStringLiteral("G9"));
               });
        QTest::newRow("a row added") << Change([](QTableView &, QStandardItemModel &model) {
            model.appendRow({new QStandardItem(QStringLiteral("5")),
                             new QStandardItem(QStringLiteral("G5")),
                             new QStandardItem(QStringLiteral("Argon")),
                             new QStandardItem(QStringLiteral("60.000"))});
        });
        QTest::newRow("a row removed") << Change([](QTableView &, QStandardItemModel &model) {
            model.removeRow(0);
        });
        QTest::newRow("rows sorted") << Change([](QTableView &, QStandardItemModel &model) {
            // By name, descending, the running numbers then read 1, 3, 4, 2, so every row but the
            // first shows other texts than before.
            model.sort(2, Qt::DescendingOrder);
        });
        // As many rows as before, each with texts of the same lengths in other letters.
        QTest::newRow("the list refilled") << Change([](QTableView &, QStandardItemModel &model) {
            // Read before the removal, after which rowCount() is 0 and nothing would be added.
            const int count = model.rowCount();
            model.removeRows(0, count);
            for (int r = 0; r < count; ++r)
                model.appendRow({new QStandardItem(QString::number(r + 1)),
                                 new QStandardItem(QStringLiteral("K%1").arg(r + 1)),
                                 new QStandardItem(QStringLiteral("Argon %1 kg").arg(r + 10)),
                                 new QStandardItem(QStringLiteral("%1.500").arg(r))});
        });
        QTest::newRow("the view resized") << Change([](QTableView &view, QStandardItemModel &) {
            view.setGeometry(5, 5, 300, 120);
        });
        QTest::newRow("a narrower column") << Change([](QTableView &view, QStandardItemModel &) {
            view.setColumnWidth(2, 60);
        });
        QTest::newRow("another alignment") << Change([](QTableView &, QStandardItemModel &model) {
            model.item(2, 3)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        });
        QTest::newRow("another colour") << Change([](QTableView &, QStandardItemModel &model) {
            model.item(2, 2)->setForeground(QColor(0, 0, 200));
        });
        QTest::newRow("another base") << Change([](QTableView &view, QStandardItemModel &) {
            QPalette palette = view.palette();
            palette.setColor(QPalette::Base, QColor(230, 240, 255));
            view.setPalette(palette);
        });
        QTest::newRow("selection moved") << Change([](QTableView &view, QStandardItemModel &) {
            view.selectRow(3);
        });
    }

    void changedCellsShowTheirNewLook()
    {
        QFETCH(Change, change);
        Host host;
        // Gives "selection moved" a row to move from, and makes the other changes run with a
        // selected row in the list.
        host.view->selectRow(0);
        const QImage before = host.withKeptFaces();
        change(*host.view, host.model);
        const QImage after = host.withKeptFaces();
        // Without this, a change that never reached the screen would pass, as old and new looks
        // would be the same.
        QVERIFY(after != before);
        QCOMPARE(after, host.asTheStyleDraws());
    }
};

QTEST_MAIN(TestListCells)
#include "tst_listcells.moc"
