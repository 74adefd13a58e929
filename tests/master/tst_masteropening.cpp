/*
 * Opens the main window over a fresh temporary database and checks how the item and customer lists
 * behave as children of its MDI area: opening from the ribbon, being raised again, refreshing on
 * activation and closing. The windows are registered once, before the first case. For each case
 * the database, the rights and one record per table come first and the main window after them;
 * cleaning up goes the other way round. Cases find a list by its class name among the subwindows
 * and then read its grid and buttons.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "frames/ListWindow.h"
#include "master/MasterWindows.h"
#include "ui/BubbleButton.h"
#include "ui/RibbonBar.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>


// The master lists opened from the ribbon, and their activation among the main
// window's children.
class TestMasterOpening : public QObject
{
    Q_OBJECT

private:
    // Has to outlive the main window, whose lists read from it.
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Gives the first subwindow whose widget has exactly this class, or null. Null also serves as
    // the sign that a list is closed.
    QMdiSubWindow *subOf(const QString &className) const
    {
        for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList())
            if (sub->widget() && QLatin1String(sub->widget()->metaObject()->className())
                                     == className)
                return sub;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        registerMasterWindows();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        programState().ThemeNumber = 1;
        QVERIFY(m_temp->openWithSchema());
        // Rights go in before the main window opens. A, B and C after the name belong to the add,
        // edit and delete buttons, so items lack edit and customers lack delete; the data rows
        // below expect just that.
        QVERIFY(grantRights(QStringLiteral("Admin"),
                            {{Col::Barang, "True"}, {Col::BarangA, "True"},
                             {Col::BarangB, "False"}, {Col::BarangC, "True"},
                             {Col::pelanggan, "True"}, {Col::pelangganA, "True"},
                             {Col::pelangganB, "True"}, {Col::pelangganC, "False"}}));
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, "A1"}, {Col::Nama, "Tabung"}, {Col::Status, "Ready"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                          {{Col::Kode, "P1"}, {Col::Nama, "Budi"}, {Col::Markup, "10"}}));
        m_main = openMainWindowAs(QStringLiteral("Admin"));
        m_main->resize(1366, 768);
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    void cleanup()
    {
        // The window goes before its database, and the pointer is cleared so that nothing reaches
        // the closed window.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void ribbonOpensTheListMaximisedWithItsRights_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("firstCode");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("remove");
        // The two flags mirror the rights granted in init() and differ between the lists, so
        // mixed-up rights or buttons would be noticed.
        QTest::newRow("items") << "barang" << "AaBarang" << "A1" << false << true;
        QTest::newRow("customers") << "pelanggan" << "BbPelanggan" << "P1" << true << false;
    }

    void ribbonOpensTheListMaximisedWithItsRights()
    {
        QFETCH(QString, key);
        QFETCH(QString, className);
        QFETCH(QString, firstCode);
        QFETCH(bool, edit);
        QFETCH(bool, remove);
        QVERIFY(clickRibbon(m_main->ribbon(), key));
        QMdiSubWindow *sub = subOf(className);
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), sub);
        auto *list = qobject_cast<ListWindow *>(sub->widget());
        QVERIFY(list);
        // The item list fills 200 ms after loading as well; wait for it either way.
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        // Column 1 holds the code; column 0 is the running number.
        QCOMPARE(list->rows()->cells(0).value(1), firstCode);
        QCOMPARE(list->findChild<QLineEdit *>(QStringLiteral("TxtCari"))->text(),
                 QStringLiteral("Cari..."));
        const auto shownTo = [list](const char *name) {
            return list->findChild<BubbleButton *>(QLatin1String(name))->isVisibleTo(list);
        };
        QVERIFY(shownTo("CmdTambah"));
        QCOMPARE(shownTo("CmdRubah"), edit);
        QCOMPARE(shownTo("CmdHapus"), remove);

        // A second click raises the same window.
        QVERIFY(clickRibbon(m_main->ribbon(), key));
        QCOMPARE(subOf(className), sub);
        // subOf() stops at the first match and would miss a second window of the same class, so
        // they are counted.
        int count = 0;
        for (QMdiSubWindow *other : m_main->mdiArea()->subWindowList())
            count += other->widget()
                     && QLatin1String(other->widget()->metaObject()->className()) == className;
        QCOMPARE(count, 1);
    }

    // The full layout's member buttons, of every edition, open the customer list.
    void fullLayoutMemberButtonsOpenTheCustomerList_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("key");
        // Each edition has its own names for members, but all of these keys must lead to the one
        // customer list.
        QTest::newRow("PELANGGAN") << "umum" << "PELANGGAN";
        QTest::newRow("staff") << "umum" << "staff";
        QTest::newRow("siswa") << "sekolah" << "siswa";
        QTest::newRow("guru") << "sekolah" << "guru";
        QTest::newRow("mahasiswa") << "universitas" << "mahasiswa";
        QTest::newRow("dosen") << "universitas" << "dosen";
    }

    void fullLayoutMemberButtonsOpenTheCustomerList()
    {
        QFETCH(QString, edition);
        QFETCH(QString, key);
        // init() has already opened a main window in the usual layout; it has to go before one
        // with another layout and edition is opened. m_main is not valid again until it is
        // assigned below.
        closeWindows({QStringLiteral("FrmUtama")});
        QVERIFY(grantRights(QStringLiteral("Admin"),
                            {QStringLiteral("Pelanggan"), QStringLiteral("Staff"),
                             QStringLiteral("Siswa"), QStringLiteral("Guru"),
                             QStringLiteral("Mahasiswa"), QStringLiteral("Dosen")}));
        m_main = openMainWindowAs(QStringLiteral("Admin"), QStringLiteral("palvessa"), edition);
        m_main->resize(1366, 768);
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        QVERIFY2(clickRibbon(m_main->ribbon(), key), qPrintable(key));
        QMdiSubWindow *sub = subOf(QStringLiteral("BbPelanggan"));
        QVERIFY(sub);
        auto *list = qobject_cast<ListWindow *>(sub->widget());
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        QCOMPARE(list->rows()->cells(0).value(1), QStringLiteral("P1"));
    }

    void comingBackToAListRunsItsActivation()
    {
        // Opened without the ribbon, customers last, so that the item list is behind when the data
        // changes.
        m_main->dispatch(QStringLiteral("barang"));
        m_main->dispatch(QStringLiteral("pelanggan"));
        QMdiSubWindow *items = subOf(QStringLiteral("AaBarang"));
        QMdiSubWindow *customers = subOf(QStringLiteral("BbPelanggan"));
        QVERIFY(items && customers);
        auto *itemList = qobject_cast<ListWindow *>(items->widget());
        auto *customerList = qobject_cast<ListWindow *>(customers->widget());
        // Makes sure that the list starts with one row, so that the two rows seen later come from
        // the new record.
        QTRY_COMPARE(itemList->rows()->rowCount(), 1);

        // Rights and rows change while the other list is in front.
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERUSER SET BarangC = 'False', "
                                          "PelangganB = 'False'")));
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, "A2"}, {Col::Nama, "Tabung"}, {Col::Status, "Ready"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{Col::Kode, "P2"}, {Col::Nama, "Ani"}}));
        auto *search = customerList->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        // Leaves a half-typed search behind; coming back has to put the "Cari..." text in its
        // place.
        search->setText(QStringLiteral("Bud"));

        m_main->mdiArea()->setActiveSubWindow(items);
        // The item list refills at activation; the customer list does not.
        QCOMPARE(itemList->rows()->rowCount(), 2);
        QVERIFY(!itemList->findChild<BubbleButton *>(QStringLiteral("CmdHapus"))
                     ->isVisibleTo(itemList));

        m_main->mdiArea()->setActiveSubWindow(customers);
        QCOMPARE(search->text(), QStringLiteral("Cari..."));
        // P2 is in the table by now, but activation resets only the search text and the buttons,
        // so the grid still has its one row.
        QCOMPARE(customerList->rows()->rowCount(), 1);
        QVERIFY(!customerList->findChild<BubbleButton *>(QStringLiteral("CmdRubah"))
                     ->isVisibleTo(customerList));
    }

    void closeKeyGoesBackToTheHomeScreen()
    {
        m_main->dispatch(QStringLiteral("barang"));
        QMdiSubWindow *items = subOf(QStringLiteral("AaBarang"));
        QVERIFY(items);
        QTest::keyClick(items->widget(), Qt::Key_K, Qt::ControlModifier);
        // Carries out pending deletions, since a closed window may be deleted only later; the
        // check after it still allows some time.
        flushDeletes();
        QTRY_VERIFY(!subOf(QStringLiteral("AaBarang")));
        // The home screen has to be there and be the active child, not merely be left over behind
        // an empty area.
        QVERIFY(subOf(QStringLiteral("FrmMuka")));
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), subOf(QStringLiteral("FrmMuka")));
    }
};

QTEST_MAIN(TestMasterOpening)
#include "tst_masteropening.moc"
