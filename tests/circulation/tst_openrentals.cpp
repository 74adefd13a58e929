/*
 * Drives the open-rentals list through the main window: rows are inserted straight into the
 * rentals table, the window is opened by its ribbon key, and the cells are read back from its row
 * model. The list reads the table when it is opened, searched or activated, so a test stores its
 * rows before one of these. Each test gets a new database, recorded messages and a clock fixed at
 * 13 December 2026, 10:00, which gives the days out a known answer. The search box doubles as its
 * own placeholder, "Cari...", which is real text in the box; much of the file fixes when that text
 * goes and when it returns.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "circulation/CirculationWindows.h"
#include "circulation/FrmDataSewa.h"
#include "data/Names.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QtTest>

namespace {

// Column numbers of the row model, in the order of the headings that opensWithItsControls expects.
// The cells test also takes four neighbours starting at CFaktur, so moving a column means changing
// both.
enum Cell { CNo, CFaktur, CPelanggan, CBarang, CHarga, CTanggal, CDurasi };

// One open rental as the rental save leaves it; fields may be overridden or nulled.
bool storeRental(const QString &faktur, QVariantMap fields = {})
{
    // The expected cells and search hits are built from these defaults. A row that overrides only
    // the name still has the address Jl. Mawar 3 and the price 15000, and can be found by them.
    return insertRow(Tbl::DATASEWA, QVariantMap{{"Faktur", faktur},
                                                {"KodeKhusus", "P1G1"},
                                                {"PelangganKode", "P1"},
                                                {"PelangganNama", "Bengkel Maju"},
                                                {"PelangganAlamat", "Jl. Mawar 3"},
                                                {"PelangganTelpon", "0812"},
                                                {"BarangKode", "G1"},
                                                {"BarangNama", "Tabung Biru"},
                                                {"BarangIsi", "Nitrogen"},
                                                {"HargaSewa", "15000"},
                                                {"TanggalSewa", "2026-12-13 00:00:00"}},
                     fields);
}

// A null that still has the type QString. QVariant("") is not null, so the data rows can store a
// missing value and an empty text as two different cases.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

} // namespace

// The open-rentals list opened from the ribbon, read and searched as an operator does.
class TestOpenRentals : public QObject
{
    Q_OBJECT

private:
    // Replaced in each init and released in cleanup only after the windows are closed, because an
    // open list may still read from it.
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Looked up afresh at each call instead of being remembered, so it gives null once the window
    // is gone; exitGoesBackToTheHomeScreen waits for exactly that.
    FrmDataSewa *window() const
    {
        return qobject_cast<FrmDataSewa *>(
            m_main->findChildWindow(QStringLiteral("FrmDataSewa")));
    }
    QLineEdit *searchBox() const
    {
        return window()->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
    }
    // One column from top to bottom, as the list has it now, so that both content and order can be
    // compared at once.
    QStringList column(int k) const
    {
        QStringList cells;
        for (int row = 0; row < window()->rows()->rowCount(); ++row)
            cells << window()->rows()->cell(row, k);
        return cells;
    }

    void open()
    {
        m_main->dispatch(QStringLiteral("datasewa"));
        QVERIFY(window());
    }

    // Clicks into the box, types and presses the key.
    void search(const QString &typed, Qt::Key key = Qt::Key_Return)
    {
        // Focusing empties the box only if it holds the placeholder, so an earlier search is
        // selected and deleted as well. What is then typed is the whole text, and an empty string
        // leaves the box empty when the key comes.
        QLineEdit *box = searchBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, key);
    }

    // Rows whose fields show where a search may match and where it may not.
    void storeSearchRows()
    {
        // Name and address are chosen to meet as "BudiSolo" in the searched text, which the search
        // for "udiSo" relies on. The price 20000 keeps this row out of the search for 7500.
        QVERIFY(storeRental("PJL-A", {{"PelangganNama", "Budi"},
                                      {"PelangganAlamat", "Solo"},
                                      {"BarangIsi", "Acetylin"},
                                      {"HargaSewa", "20000"}}));
        // The apostrophe tries the quoting of the search text. The address contains the
        // placeholder itself, so searching for "Cari..." has a row to find.
        QVERIFY(storeRental("PJL-B", {{"PelangganKode", "P2"},
                                      {"PelangganNama", "O'Brien"},
                                      {"PelangganAlamat", "Jl. Cari... 5"},
                                      {"BarangNama", "Tabung Hijau"}}));
        // Item code G9 instead of G1 lets "G_Tabung" show that the underscore stands for a
        // differing character; 7500 occurs in no other row.
        QVERIFY(storeRental("PJL-C", {{"PelangganKode", "P3"},
                                      {"PelangganNama", "Sari"},
                                      {"PelangganAlamat", "Jl. Melati"},
                                      {"BarangKode", "G9"},
                                      {"BarangNama", "Tabung Merah"},
                                      {"HargaSewa", "7500"}}));
    }

private slots:
    // The window types are registered once, before a test dispatches their keys.
    void initTestCase() { registerCirculationWindows(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Set before the main window opens, so the list never computes a duration from the real
        // date.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        // Two rights, as the tests open both the list and, to take the activation away from it,
        // the rental window.
        QVERIFY(grantRights(QStringLiteral("admin"),
                            {QStringLiteral("SEWA"), QStringLiteral("DataSewa")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
    }

    void cleanup()
    {
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void opensWithItsControls()
    {
        open();
        const auto *label = window()->findChild<QLabel *>(QStringLiteral("Label7"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("DATA PINJAM"));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSizeF(), 26.25);
        QCOMPARE(searchBox()->text(), QStringLiteral("Cari..."));
        QCOMPARE(searchBox()->toolTip(),
                 QStringLiteral("Pencarian, ketikkan kata yang dicari lalu ENTER di kotak ini"));
        const auto *exit = window()->findChild<BubbleButton *>(QStringLiteral("CmdKeluar"));
        QVERIFY(exit);
        QCOMPARE(exit->Caption(), QStringLiteral("Keluar"));
        QStringList headings;
        // Headings are read through the model's header data, so both their wording and their order
        // are fixed here.
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            headings << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
        QCOMPARE(headings, (QStringList{"NO", "FAKTUR", "PELANGGAN", "BARANG", "HARGA SEWA",
                                        "TGL. SEWA", "DURASI"}));
        QCOMPARE(window()->rows()->rowCount(), 0);
    }

    void cells_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("cells"); // FAKTUR, PELANGGAN, BARANG, HARGA SEWA

        // The customer cell is code, two blanks, name, two blanks, address, one blank, phone. The
        // item cell ends each of its three parts with two blanks, the last one too.
        QTest::newRow("all fields")
            << QVariantMap{}
            << QStringList{"PJL1", "P1  Bengkel Maju  Jl. Mawar 3 0812",
                           "G1  Tabung Biru  Nitrogen  ", "15000"};
        // The separators stay when a part is empty: two blanks before the name and two after it
        // leave four between P1 and Jl.
        QTest::newRow("empty name")
            << QVariantMap{{"PelangganNama", ""}}
            << QStringList{"PJL1", "P1    Jl. Mawar 3 0812", "G1  Tabung Biru  Nitrogen  ",
                           "15000"};
        QTest::newRow("empty phone")
            << QVariantMap{{"PelangganTelpon", ""}}
            << QStringList{"PJL1", "P1  Bengkel Maju  Jl. Mawar 3 ",
                           "G1  Tabung Biru  Nitrogen  ", "15000"};
        // A null part counts as empty and does not blank the whole cell: P1 keeps its 2 + 2 + 1 =
        // 5 blanks and G1 its 2 + 2 + 2 = 6.
        QTest::newRow("null fields")
            << QVariantMap{{"Faktur", kNull},          {"PelangganNama", kNull},
                           {"PelangganAlamat", kNull}, {"PelangganTelpon", kNull},
                           {"BarangNama", kNull},      {"BarangIsi", kNull},
                           {"HargaSewa", kNull}}
            << QStringList{"", "P1     ", "G1      ", ""};
        // Stored blanks add to the separators: the one after P1 and the two that follow make
        // three.
        QTest::newRow("blanks kept as stored")
            << QVariantMap{{"PelangganKode", " P1 "}, {"BarangIsi", "12 kg "}}
            << QStringList{"PJL1", " P1   Bengkel Maju  Jl. Mawar 3 0812",
                           "G1  Tabung Biru  12 kg   ", "15000"};
    }

    void cells()
    {
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, cells);
        QVERIFY(storeRental("PJL1", fields));
        open();
        QCOMPARE(window()->rows()->rowCount(), 1);
        // Takes columns 1 to 4, invoice to price; the row number is checked below, date and
        // duration in dateAndDaysOut.
        QCOMPARE(window()->rows()->cells(0).mid(CFaktur, 4), cells);
        QCOMPARE(window()->rows()->cell(0, CNo), QStringLiteral("1"));
    }

    void dateAndDaysOut_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("days");

        // The clock stands at 10:00, yet the result is a plain 0: the duration goes by the clock's
        // day and not by its hour.
        QTest::newRow("today") << QVariant("2026-12-13 00:00:00") << "13-12-2026" << "0 hari";
        QTest::newRow("yesterday") << QVariant("2026-12-12 00:00:00") << "12-12-2026"
                                   << "1 hari";
        // November has 30 days, so the 13th to the 13th is 30.
        QTest::newRow("a month ago") << QVariant("2026-11-13 00:00:00") << "13-11-2026"
                                     << "30 hari";
        QTest::newRow("no date") << kNull << "" << "";
        QTest::newRow("empty text") << QVariant("") << "" << "";
    }

    void dateAndDaysOut()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, date);
        QFETCH(QString, days);
        QVERIFY(storeRental("PJL1", {{"TanggalSewa", stored}}));
        open();
        QCOMPARE(window()->rows()->cell(0, CTanggal), date);
        QCOMPARE(window()->rows()->cell(0, CDurasi), days);
    }

    void rowsInStoredOrderNumberedWithoutDot()
    {
        // Unsorted and with PJL-A twice: the list neither orders by invoice nor merges equal ones.
        for (const char *faktur : {"PJL-C", "PJL-A", "PJL-B", "PJL-A"})
            QVERIFY(storeRental(QLatin1String(faktur)));
        open();
        QCOMPARE(column(CFaktur), (QStringList{"PJL-C", "PJL-A", "PJL-B", "PJL-A"}));
        QCOMPARE(column(CNo), (QStringList{"1", "2", "3", "4"}));
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("found");

        const int ret = Qt::Key_Return;
        // The searched text joins name and address directly, "BudiSolo", although the cell shows
        // two blanks between them. A search is thus not matched against the text as shown.
        QTest::newRow("name end and address start") << "udiSo" << ret
                                                     << QStringList{"PJL-A"};
        QTest::newRow("address") << "melati" << ret << QStringList{"PJL-C"};
        QTest::newRow("contents") << "Acetylin" << ret << QStringList{"PJL-A"};
        QTest::newRow("price") << "7500" << ret << QStringList{"PJL-C"};
        QTest::newRow("invoice") << "PJL-B" << ret << QStringList{"PJL-B"};
        QTest::newRow("item name") << "hijau" << ret << QStringList{"PJL-B"};
        QTest::newRow("quote") << "O'Bri" << ret << QStringList{"PJL-B"};
        // The typed text goes into a pattern unescaped: % spans the blank in "Tabung Merah".
        QTest::newRow("percent is a wildcard") << "Tabung%Merah" << ret
                                               << QStringList{"PJL-C"};
        // The underscore takes exactly one character, so "G1Tabung" and "G9Tabung" both match and
        // all three rows are found.
        QTest::newRow("underscore is a wildcard") << "G_Tabung" << ret
                                                  << QStringList{"PJL-A", "PJL-B", "PJL-C"};
        QTest::newRow("placeholder searched as typed") << "Cari..." << ret
                                                       << QStringList{"PJL-B"};
        // "Sari" is followed at once by "Jl. Melati" in the searched text, so the typed blank
        // finds no partner; trimming it would have found PJL-C.
        QTest::newRow("blanks not trimmed") << "Sari " << ret << QStringList{};
        QTest::newRow("empty lists all") << "" << ret << QStringList{"PJL-A", "PJL-B", "PJL-C"};
        // Neither the date as shown nor, in the next row, the date as stored is part of the
        // searched text.
        QTest::newRow("date is not searched") << "13-12-2026" << ret << QStringList{};
        QTest::newRow("stored date is not searched") << "2026-12" << ret << QStringList{};
        QTest::newRow("nothing matches") << "zzz" << ret << QStringList{};
        QTest::newRow("keypad Enter") << "melati" << int(Qt::Key_Enter) << QStringList{"PJL-C"};
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QStringList, found);
        storeSearchRows();
        open();
        // Three rows before the search prove that a short or empty result comes from the search
        // and not from a list that was never filled.
        QCOMPARE(window()->rows()->rowCount(), 3);
        search(typed, Qt::Key(key));
        QCOMPARE(column(CFaktur), found);
        // Hits are numbered from 1 again and do not keep their numbers from the full list.
        QStringList numbers;
        for (int i = 1; i <= found.size(); ++i)
            numbers << QString::number(i);
        QCOMPARE(column(CNo), numbers);
        QCOMPARE(searchBox()->text(), typed);
    }

    void aSearchReplacesTheLastOne()
    {
        storeSearchRows();
        open();
        search(QStringLiteral("melati"));
        QCOMPARE(column(CFaktur), QStringList{"PJL-C"});
        // The second search goes over the whole table: within the single row left by "melati" it
        // could not find three.
        search(QStringLiteral("Tabung"));
        QCOMPARE(column(CFaktur), (QStringList{"PJL-A", "PJL-B", "PJL-C"}));
        QCOMPARE(column(CNo), (QStringList{"1", "2", "3"}));
    }

    void otherKeysOnlyType()
    {
        storeSearchRows();
        open();
        // Tab leaves the box without searching; "melati" would have cut the list to one row.
        search(QStringLiteral("melati"), Qt::Key_Tab);
        QCOMPARE(window()->rows()->rowCount(), 3);
    }

    // The window's first focus goes to the list, so the placeholder is still there to see.
    void openingKeepsThePlaceholderInView()
    {
        storeSearchRows();
        open();
        // The focus may settle only after some events have run, so it is polled for. Had it gone
        // to the box, the placeholder would be gone.
        QTRY_COMPARE(QApplication::focusWidget(), window()->findChild<QTableView *>("LV1"));
        QCOMPARE(searchBox()->text(), QStringLiteral("Cari..."));
    }

    // On a desktop the working area hands the focus on by a Tab of its own right after
    // the activation, through the search box; the operator's own Tab still empties it.
    void theWorkingAreasHandOverKeepsThePlaceholder()
    {
        open();
        // Switching to the rental window and back activates the list again, and the hand-over
        // follows such an activation.
        m_main->dispatch(QStringLiteral("sewa"));
        m_main->dispatch(QStringLiteral("datasewa"));
        QFocusEvent handOver(QEvent::FocusIn, Qt::TabFocusReason);
        // Sent directly, before the event loop has run since the activation; a Tab focus at this
        // moment counts as the working area's and leaves the text alone.
        QCoreApplication::sendEvent(searchBox(), &handOver);
        QCOMPARE(searchBox()->text(), QStringLiteral("Cari..."));
        // Lets the event loop finish the activation. The same event sent afterwards counts as the
        // operator's and empties the box.
        QCoreApplication::processEvents();
        QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(searchBox(), &tab);
        QCOMPARE(searchBox()->text(), QString());
    }

    void activationRereadsTheListAndPutsThePlaceholderBack()
    {
        storeSearchRows();
        open();
        // The window sits inside an MDI subwindow, and the working area activates that wrapper,
        // not the window itself.
        QMdiSubWindow *own = qobject_cast<QMdiSubWindow *>(window()->parentWidget());
        QVERIFY(own);
        search(QStringLiteral("melati"));
        QCOMPARE(window()->rows()->rowCount(), 1);

        m_main->dispatch(QStringLiteral("sewa"));
        QVERIFY(m_main->mdiArea()->activeSubWindow() != own);
        // Saved elsewhere meanwhile: shown only at the next activation.
        QVERIFY(storeRental("PJL-D"));
        QCOMPARE(window()->rows()->rowCount(), 1);

        m_main->mdiArea()->setActiveSubWindow(own);
        // The activation drops the search for "melati" along with its text: PJL-D appears, and so
        // do the rows the search had hidden.
        QCOMPARE(column(CFaktur), (QStringList{"PJL-A", "PJL-B", "PJL-C", "PJL-D"}));
        QCOMPARE(searchBox()->text(), QStringLiteral("Cari..."));

        m_main->dispatch(QStringLiteral("sewa"));
        QVERIFY(storeRental("PJL-E"));
        // Dispatching the key of a window that is already open activates it, with the same
        // rereading as above: four rows and PJL-E make five.
        m_main->dispatch(QStringLiteral("datasewa"));
        QCOMPARE(window()->rows()->rowCount(), 5);
    }

    void focusEmptiesOnlyThePlaceholder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");

        // Only the exact text counts as the placeholder; the rows below differ from it in case,
        // length or a leading blank and stay untouched.
        QTest::newRow("placeholder") << "Cari..." << "";
        QTest::newRow("other case") << "cari..." << "cari...";
        QTest::newRow("longer") << "Cari... x" << "Cari... x";
        QTest::newRow("blank before") << " Cari..." << " Cari...";
        QTest::newRow("typed") << "Budi" << "Budi";
    }

    void focusEmptiesOnlyThePlaceholder()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        open();
        // A widget has the focus only in the active window, so without this wait the box would not
        // get its focus event.
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        // Takes the focus off the box first. Setting it on a box that already has it sends no
        // event, and the text would stay.
        window()->setFocus();
        searchBox()->setText(text);
        searchBox()->setFocus();
        QVERIFY(searchBox()->hasFocus());
        QCOMPARE(searchBox()->text(), after);
        // Leaving the box does not put the placeholder back.
        window()->findChild<QTableView *>(QStringLiteral("LV1"))->setFocus();
        QCOMPARE(searchBox()->text(), after);
    }

    // A fill whose read breaks off at its third row says why and keeps the rows shown.
    void readBrokenOffKeepsTheRowsShown()
    {
        for (const char *faktur : {"PJL-A", "PJL-B", "PJL-C", "PJL-D"})
            QVERIFY(storeRental(faktur));
        open();
        const QStringList shown{"PJL-A", "PJL-B", "PJL-C", "PJL-D"};
        QCOMPARE(column(CFaktur), shown);
        // With a fifth row stored, a fill that worked would show five. The break at PJL-C comes
        // after two rows, so a half-filled list would show as well.
        QVERIFY(storeRental("PJL-E"));
        QVERIFY(failReadingRow(Tbl::DATASEWA, Col::Faktur, "PJL-C"));
        const qsizetype before = m_seams.messages->shown.size();
        // Called directly, as an activation would do it, so exactly one new message can be
        // counted.
        window()->IsiLV1();
        QCOMPARE(m_seams.messages->shown.size(), before + 1);
        QVERIFY(m_seams.messages->shown.last().text.contains(QLatin1String("overflow")));
        QCOMPARE(column(CFaktur), shown);
    }

    void emptyTableStaysEmpty()
    {
        open();
        QCOMPARE(window()->rows()->rowCount(), 0);
        // An empty text and a lone % match whatever is stored; on an empty table they must still
        // add no row.
        for (const QString &typed : {QString(), QStringLiteral("P1"), QStringLiteral("%")}) {
            search(typed);
            QCOMPARE(window()->rows()->rowCount(), 0);
        }
    }

    void exitGoesBackToTheHomeScreen()
    {
        open();
        clickAtCentre(window(), "CmdKeluar");
        // The closing may finish only after deferred deletes and further events, hence the flush
        // and then the repeated check.
        flushDeletes();
        QTRY_VERIFY(!window());
        QVERIFY(m_main->findChildWindow(QStringLiteral("FrmMuka")));
    }

    // Lengths are computed in twips, 15 to the pixel, and cut toward zero. The box is 3500 / 15 =
    // 233 wide and centred: (13500 - 3500) / 2 = 5000 twips, pixel 333. At 60 pixels wide it is
    // (900 - 3500) / 2 = -1300 twips, pixel -86.
    void resizeRule_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("list");
        QTest::addColumn<QPoint>("exit");
        QTest::addColumn<QRect>("box");

        // 900 x 600 pixels are 13500 x 9000 twips; the box is 3500 twips wide.
        QTest::newRow("working size") << QSize(900, 600) << QRect(8, 48, 866, 466)
                                      << QPoint(793, 533) << QRect(333, 533, 233, 24);
        // Too small: the list keeps its height, the box its width; places still follow.
        QTest::newRow("too small") << QSize(60, 50) << QRect(8, 48, 26, 466)
                                   << QPoint(-46, -16) << QRect(-86, -16, 233, 24);
    }

    void resizeRule()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, list);
        QFETCH(QPoint, exit);
        QFETCH(QRect, box);
        open();
        // Brought to its normal state first, since a maximised subwindow would dictate the size
        // instead of the test.
        window()->parentWidget()->showNormal();
        // Gives both rows the same start. The too small one needs it: the list height it keeps,
        // 466, is the one set at this size.
        window()->resize(900, 600);
        window()->resize(size);
        QCOMPARE(window()->findChild<QTableView *>(QStringLiteral("LV1"))->geometry(), list);
        QCOMPARE(window()->findChild<BubbleButton *>(QStringLiteral("CmdKeluar"))->pos(), exit);
        QCOMPARE(searchBox()->geometry(), box);
    }
};

QTEST_MAIN(TestOpenRentals)
#include "tst_openrentals.moc"
