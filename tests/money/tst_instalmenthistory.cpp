#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "PrintQueueDouble.h"
#include "PrintRecorder.h"
#include "ReportDesk.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "money/EeLaporanBayarPiutang.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Column positions in the list, counted from 0, in the order of the headings that
// firstOpenShowsNoCustomerYet() expects. A column added in the middle must be added at the same
// place here, or column() reads the wrong cells.
enum Cell { CNo, CFaktur, CTanggal, CFakturPiutang, CKode, CNama, CTunai, COperator };

// Null but typed as a string, which is not the same as empty or unreadable text: in
// tunaiCells_data() it gives an empty cell, while "abc" gives 0.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// One instalment as the payment dialog leaves it; fields may be overridden or nulled.
bool storePayment(const QString &faktur, const QString &tanggal, QVariantMap fields = {})
{
    // Expected totals rest on these defaults. In customerChoice() one payment of 75000 and two of
    // the default 50000 make 175,000, so another Tunai here changes figures further down.
    return insertRow(Tbl::BayarPiutang, QVariantMap{{"Faktur", faktur},
                                                    {"Tanggal", tanggal},
                                                    {"FakturPiutang", "PT-0001"},
                                                    {"PelangganKode", "P-01"},
                                                    {"PelangganNama", "Ani Suryani"},
                                                    {"Tunai", "50000"},
                                                    {"Operator", "admin"}},
                     fields);
}

QStringList layout(const PrintRecorder &recorder, int page)
{
    return recorder.columnLayout(page, 119);
}


} // namespace

// The instalment history opened from the receivables list, filtered by customer and
// period, totalled and printed as the shop does.
class TestInstalmentHistory : public QObject
{
    Q_OBJECT

private:
    ReportDesk m_desk;

    // Asks the desk for the window at each call, so the test keeps no pointer that would outlive
    // the window after cleanup().
    EeLaporanBayarPiutang *window() const { return m_desk.window<EeLaporanBayarPiutang>(); }
    // Also used to come back to a window that is already open:
    // focusingAgainKeepsTheChoiceAndRefreshes() calls it twice and expects the same pointer.
    EeLaporanBayarPiutang *open()
    {
        focusInstalmentHistory();
        return window();
    }
    QString label(const char *name) const { return labelText(window(), name); }
    QStringList column(int k) const { return reportColumn(window(), k); }
    // The panel: code, name, address, telephone.
    QStringList panel() const
    {
        // TxtPelangganKode2 is the label that repeats the code, not the combo box TxtPelangganKode
        // where it is typed. The two can differ: " p-01 " in the box shows as "P-01" here, while "
        // semua " is repeated with its blanks.
        return {label("TxtPelangganKode2"), label("TxtPelangganNama"),
                label("TxtPelangganAlamat"), label("TxtPelangganTelpon")};
    }
    QComboBox *customer() const { return window()->combo(QStringLiteral("TxtPelangganKode")); }
    void setPeriod(const QDate &from, const QDate &to) { setReportPeriod(window(), from, to); }
    void storeHeader() { QVERIFY(storeShopHeader()); }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        QVERIFY(m_desk.open({{"admin", {"kas"}}}));
        // The blanks around the name and after the address are deliberate test data, as the panel
        // and the printout are expected to show both values trimmed.
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{"Kode", "P-01"},
                                                 {"Nama", " Ani Suryani "},
                                                 {"Alamat", "Jl. Mawar 1 "},
                                                 {"Telpon", "0812"}}));
        // This customer has a null address and no telephone at all, and the panel must show both
        // as empty text.
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                          {{"Kode", "P-02"}, {"Nama", "Wati"}, {"Alamat", kNull}}));
    }

    void cleanup() { m_desk.close(); }

    void firstOpenShowsNoCustomerYet()
    {
        // The payment lies inside the default period, so the empty list below is due to the
        // missing customer choice and not to a lack of data.
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00"));
        QVERIFY(open());
        QStringList entries;
        for (int i = 0; i < customer()->count(); ++i)
            entries << customer()->itemText(i);
        QCOMPARE(entries, (QStringList{"SEMUA", "P-01", "P-02"}));
        // SEMUA is the first entry but is not preselected. The box starts empty, and with it the
        // list, the total and the panel.
        QCOMPARE(customer()->currentText(), QString());
        QCOMPARE(window()->rows()->rowCount(), 0);
        QCOMPARE(label("TxtTotalTunai"), QString());
        QCOMPARE(panel(), (QStringList{"", "", "", ""}));
        // The default period reaches back one year from its last day, 13 December 2026. Tests that
        // never call setPeriod() depend on it and date their payments in early December 2026.
        QCOMPARE(window()->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"))->date(),
                 QDate(2025, 12, 13));
        QCOMPARE(window()->findChild<QLineEdit *>(QStringLiteral("TxtTgl2"))->text(),
                 QStringLiteral("13 December 2026"));
        QCOMPARE(label("TxtHeader"), QStringLiteral("HISTORY ANGSURAN PIUTANG"));
        QStringList headings;
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            headings << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
        QCOMPARE(headings, (QStringList{"No", "Faktur", "Tanggal", "Faktur Piutang",
                                        "Kode Pelanggan", "Nama Pelanggan", "Tunai",
                                        "Operator"}));
    }

    // A click on a filter or a button reaches it: no label lies over it.
    void everyControlIsReachableByTheMouse()
    {
        QVERIFY(open());
        // The helper returns the names of the controls that cannot be reached, so a failure tells
        // which one is covered.
        QCOMPARE(unreachableControls(window(), {"TxtPelangganKode", "TxtTanggal1",
                                                "TxtTanggal2", "CmdCetak", "CmdKeluar"}),
                 QStringList());
    }

    void customerChoice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("total");
        // The three panel fields after the code, empty whenever the typed text matches no
        // customer.
        const QStringList none{"", "", ""};
        QTest::newRow("SEMUA") << "SEMUA" << QStringList{"BP-1", "BP-2", "BP-3"}
                               << (QStringList{"SEMUA"} + none) << "175,000";
        // Blanks at the ends and letter case do not matter for the word, but it has to be
        // complete: "SEM" in the last row is taken as a code and lists nothing.
        QTest::newRow("semua between blanks")
            << "  semua " << QStringList{"BP-1", "BP-2", "BP-3"}
            << (QStringList{"  semua "} + none) << "175,000";
        QTest::newRow("a code") << "P-01" << QStringList{"BP-1", "BP-3"}
                                << QStringList{"P-01", "Ani Suryani", "Jl. Mawar 1", "0812"}
                                << "125,000";
        QTest::newRow("a code in other case, blanks")
            << " p-01 " << QStringList{"BP-1", "BP-3"}
            << QStringList{"P-01", "Ani Suryani", "Jl. Mawar 1", "0812"} << "125,000";
        // With nothing listed the total is empty text, not 0.
        QTest::newRow("a customer without payments")
            << "P-02" << QStringList{} << QStringList{"P-02", "Wati", "", ""} << "";
        // The list goes by the code stored in the payment and the panel by the customer table. X-9
        // exists only in a payment, so its row is listed, yet the name "Lama" kept in that payment
        // does not reach the panel.
        QTest::newRow("a code no customer has")
            << "X-9" << QStringList{"BP-2"} << (QStringList{"X-9"} + none) << "50,000";
        QTest::newRow("part of a word") << "SEM" << QStringList{}
                                        << (QStringList{"SEM"} + none) << "";
    }

    void customerChoice()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, shown);
        QFETCH(QString, total);
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00", {{"Tunai", "75000"}}));
        QVERIFY(storePayment("BP-2", "2026-12-02 00:00:00",
                             {{"PelangganKode", "X-9"}, {"PelangganNama", "Lama"}}));
        QVERIFY(storePayment("BP-3", "2026-12-03 00:00:00"));
        QVERIFY(open());
        typeInto(window(), "TxtPelangganKode", typed);
        QCOMPARE(column(CFaktur), listed);
        QCOMPARE(panel(), shown);
        QCOMPARE(label("TxtTotalTunai"), total);
    }

    void choosingACodeListsItAndFocusesExit()
    {
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00"));
        QVERIFY(storePayment("BP-2", "2026-12-02 00:00:00", {{"PelangganKode", "P-02"}}));
        QVERIFY(open());
        // The box gets the focus first, so that finding it on CmdKeluar afterwards proves that
        // choosing an entry moved it.
        customer()->setFocus();
        chooseEntry(customer(), QStringLiteral("P-02"));
        QCOMPARE(column(CFaktur), QStringList{"BP-2"});
        QCOMPARE(label("TxtPelangganNama"), QStringLiteral("Wati"));
        QCOMPARE(focusedIn(window()), window()->findChild<QWidget *>(QStringLiteral("CmdKeluar")));
    }

    void focusingAgainKeepsTheChoiceAndRefreshes()
    {
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00"));
        EeLaporanBayarPiutang *first = open();
        typeInto(window(), "TxtPelangganKode", QStringLiteral("P-01"));
        // The wider period is needed for BP-2, dated 20 December, a week after the default end.
        // Seeing it listed at the end therefore shows that the period was kept as well as the
        // customer.
        setPeriod(QDate(2026, 11, 1), QDate(2026, 12, 31));
        // Stored while the window is already open, so it can only appear if coming back to the
        // window reads the table again.
        QVERIFY(storePayment("BP-2", "2026-12-20 00:00:00"));
        m_desk.main()->FocusHomeScreen();
        QCOMPARE(open(), first);
        QCOMPARE(customer()->currentText(), QStringLiteral("P-01"));
        QCOMPARE(column(CFaktur), (QStringList{"BP-1", "BP-2"}));
    }

    void period_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        // Both end days belong to the period: of the payments dated 1 to 5 December, the 2nd to
        // the 4th leaves out BP-1 and BP-5. A start after the end is no error and is not swapped,
        // it just lists nothing.
        QTest::newRow("both ends listed")
            << QDate(2026, 12, 2) << QDate(2026, 12, 4) << QStringList{"BP-2", "BP-3", "BP-4"};
        QTest::newRow("one day") << QDate(2026, 12, 4) << QDate(2026, 12, 4)
                                 << QStringList{"BP-4"};
        QTest::newRow("start after end") << QDate(2026, 12, 4) << QDate(2026, 12, 2)
                                         << QStringList{};
    }

    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00"));
        QVERIFY(storePayment("BP-2", "2026-12-02 00:00:00"));
        QVERIFY(storePayment("BP-3", "2026-12-03 00:00:00"));
        QVERIFY(storePayment("BP-4", "2026-12-04 00:00:00"));
        QVERIFY(storePayment("BP-5", "2026-12-05 00:00:00"));
        QVERIFY(open());
        // The customer comes first because the list stays empty without one. Setting the period
        // then has to refill it without any further input.
        typeInto(window(), "TxtPelangganKode", QStringLiteral("SEMUA"));
        setPeriod(from, to);
        QCOMPARE(column(CFaktur), listed);
    }

    void tunaiCells_data()
    {
        QTest::addColumn<QVariant>("tunai");
        QTest::addColumn<QString>("cell");
        QTest::newRow("whole, no grouping") << QVariant("2500000") << "2500000";
        // Halves go to the even neighbour, so 12.5 becomes 12 and 13.5 becomes 14. Always rounding
        // halves up would give 13 for the first.
        QTest::newRow("half down to even") << QVariant("12.5") << "12";
        QTest::newRow("half up to even") << QVariant("13.5") << "14";
        // Reading stops at the first character that does not fit a number, here the comma, so
        // "1,500" counts as 1. Blanks are skipped instead, which turns " 2 000" into 2000.
        QTest::newRow("comma after a digit") << QVariant("1,500") << "1";
        QTest::newRow("no digits") << QVariant("abc") << "0";
        QTest::newRow("blanks inside") << QVariant(" 2 000") << "2000";
        QTest::newRow("null") << kNull << "";
    }

    void tunaiCells()
    {
        QFETCH(QVariant, tunai);
        QFETCH(QString, cell);
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00", {{"Tunai", tunai}}));
        QVERIFY(open());
        typeInto(window(), "TxtPelangganKode", QStringLiteral("SEMUA"));
        QCOMPARE(column(CTunai), QStringList{cell});
        // The day is written before the month: the stored 2026-12-01 is 1 December.
        QCOMPARE(column(CTanggal), QStringList{"01-12-2026"});
    }

    void totalIsGroupedOverTheCells()
    {
        // The amount is made part of Faktur to give each payment its own number.
        for (const char *tunai : {"2500000", "12.5", "13.5", "1,500", "abc"})
            QVERIFY(storePayment(QStringLiteral("BP-%1").arg(tunai), "2026-12-01 00:00:00",
                                 {{"Tunai", tunai}}));
        QVERIFY(open());
        typeInto(window(), "TxtPelangganKode", QStringLiteral("SEMUA"));
        // 12.5 and 13.5 bring 26 together, "1,500" brings 1 and "abc" nothing, so the sum is
        // 2500000 + 26 + 1 = 2500027. The total has thousands commas, which the cells do not.
        QCOMPARE(label("TxtTotalTunai"), QStringLiteral("2,500,027"));
    }

    void failedListIsEmptyAndQuiet()
    {
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00"));
        QVERIFY(open());
        typeInto(window(), "TxtPelangganKode", QStringLiteral("SEMUA"));
        // Shows that the list was filled before the table goes, so the 0 rows further down mean
        // that it was cleared.
        QCOMPARE(window()->rows()->rowCount(), 1);
        // Makes the next query of the payments fail. The customers are in another table, so the
        // panel is still expected to show the name for P-01, while the list and total are emptied
        // and no message appears.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE BayarPiutang")));
        typeInto(window(), "TxtPelangganKode", QStringLiteral("P-01"));
        QCOMPARE(window()->rows()->rowCount(), 0);
        QCOMPARE(label("TxtTotalTunai"), QString());
        QCOMPARE(label("TxtPelangganNama"), QStringLiteral("Ani Suryani"));
        QVERIFY(m_desk.seams().messages->shown.isEmpty());
    }

    void printsTheFilterBlockForSemua()
    {
        storeHeader();
        // The name column on paper takes 15 characters, counted after trimming: "Ani Suryani Wij".
        // Cutting before trimming would leave "Ani Suryani W", as the two leading blanks would use
        // up room.
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00",
                             {{"PelangganNama", "  Ani Suryani Wijayakusuma"}}));
        QVERIFY(open());
        typeInto(window(), "TxtPelangganKode", QStringLiteral("SEMUA"));
        // The recorder is handed to nobody, so it has to exist before the click to receive the
        // pages.
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QVERIFY(m_desk.seams().messages->shown.isEmpty());
        QCOMPARE(recorder.pages.size(), 1);
        QCOMPARE(layout(recorder, 0),
                 (QStringList{"", "", "",
                              "5:Toko Gas Makmur", "5:Jl. Merdeka 5", "5:Bandung", "",
                              "5:HISTORY ANGSURAN PIUTANG",
                              "5:Periode|24::|26:13 December 2025 - 13 December 2026",
                              "5:Kode Pelanggan|24::|26:SEMUA",
                              "5:Nama Pelanggan|24::",
                              "5:Alamat Pelanggan|24::",
                              "5:Telp. Pelanggan|24::",
                              "5:RULE",
                              "5:No.|12:Faktur|52:Tanggal|70:FakturPiutang|95:KodePelanggan"
                              "|115:NamaPelanggan|135:Tunai|147:Operator",
                              "5:RULE",
                              "5: 1 |12:BP-1|52:01-12-2026|70:PT-0001|95:P-01"
                              "|115:Ani Suryani Wij|135:50000|147:admin",
                              "5:RULE"}));
        // The list keeps the whole name.
        QCOMPARE(column(CNama), QStringList{"  Ani Suryani Wijayakusuma"});
    }

    // On the shop's printer the history comes on A4 at the lowest quality it offers.
    void printsOnA4AtTheLowestQualityOffered()
    {
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00"));
        QVERIFY(open());
        typeInto(window(), "TxtPelangganKode", QStringLiteral("SEMUA"));
        {
            // The inner block ends the recorder's life before the print queue double below takes
            // over for the second printout.
            PrintRecorder recorder;
            clickAtCentre(window(), "CmdCetak");
            QCOMPARE(recorder.pages.size(), 1);
            QVERIFY(recorder.pages.first().a4);
        }
        // Declared before the double and so destroyed after it, which keeps the folder of the
        // spool file in place for as long as the double exists.
        QTemporaryDir folder;
        PrintQueue queue;
        queue.state = PrintQueue::State::Ready;
        queue.name = QStringLiteral("Kantor");
        PrintQueueDouble system(queue, folder.filePath(QStringLiteral("spool.pdf")));
        // Given out of order on purpose: the lowest, 3, is neither first nor last, so taking an
        // entry by its position would ask for the wrong quality.
        system.qualities = {5, 3, 4};
        clickAtCentre(window(), "CmdCetak");
        QVERIFY(m_desk.seams().messages->shown.isEmpty());
        QCOMPARE(system.asked, QStringList{QStringLiteral("Kantor")});
        QCOMPARE(system.jobOptions, (QStringList{"print-quality", "3"}));
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("spool.pdf"))).size() > 0);
    }

    void printsTheChosenCustomerWithoutHeaderRow()
    {
        QVERIFY(storePayment("BP-1", "2026-12-01 00:00:00"));
        QVERIFY(open());
        typeInto(window(), "TxtPelangganKode", QStringLiteral("P-01"));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(recorder.pages.size(), 1);
        const QStringList lines = layout(recorder, 0);
        // Without a stored header its three lines are left out, not printed blank. The title
        // therefore moves up from index 7 to index 4, and the filter lines follow it.
        QCOMPARE(lines.mid(0, 9),
                 (QStringList{"", "", "", "",
                              "5:HISTORY ANGSURAN PIUTANG",
                              "5:Periode|24::|26:13 December 2025 - 13 December 2026",
                              "5:Kode Pelanggan|24::|26:P-01",
                              "5:Nama Pelanggan|24::|26:Ani Suryani",
                              "5:Alamat Pelanggan|24::|26:Jl. Mawar 1"}));
        QCOMPARE(lines.value(9), QStringLiteral("5:Telp. Pelanggan|24::|26:0812"));
        // No stamp and no total below the rows.
        QCOMPARE(lines.last(), QStringLiteral("5:RULE"));
    }

    void pagesHoldSixtyRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsPerPage");
        // A full page must not bring an empty second one, and the 61st row alone is enough to
        // start a new page. With no rows there is no page at all, not even one with headings.
        QTest::newRow("60 rows, one page") << 60 << QList<int>{60};
        QTest::newRow("61 rows, two pages") << 61 << QList<int>{60, 1};
        QTest::newRow("empty list prints nothing") << 0 << QList<int>{};
    }

    void pagesHoldSixtyRows()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rowsPerPage);
        storeHeader();
        // Numbers are padded to three digits, BP-001 and so on, so that their order as text is
        // also their order as numbers. Unpadded, BP-10 would come before BP-2.
        for (int n = 1; n <= count; ++n)
            QVERIFY(storePayment(QStringLiteral("BP-%1").arg(n, 3, 10, QLatin1Char('0')),
                                 "2026-12-01 00:00:00"));
        QVERIFY(open());
        typeInto(window(), "TxtPelangganKode", QStringLiteral("SEMUA"));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        // Checked before the loop, which reads a recorded page for each expected one. For the
        // empty list both sizes are 0 and the loop does not run.
        QCOMPARE(recorder.pages.size(), rowsPerPage.size());
        int number = 0;
        for (int page = 0; page < rowsPerPage.size(); ++page) {
            const QStringList lines = layout(recorder, page);
            // The shop header and the filter lines are repeated on each page, so the same indexes
            // hold for all of them.
            QCOMPARE(lines.value(3), QStringLiteral("5:Toko Gas Makmur"));
            QCOMPARE(lines.value(9), QStringLiteral("5:Kode Pelanggan|24::|26:SEMUA"));
            // Header block of 16 lines, the rows, the closing rule.
            QCOMPARE(lines.size(), 16 + rowsPerPage.at(page) + 1);
            // Row numbers run on across pages, so this adds up to the number of the last row on
            // the page: 60 after the first, 61 after the second.
            number += rowsPerPage.at(page);
            // The rows start at index 16, right after the header block, so the last one is at 15
            // plus the row count. On a page of 60 that is index 75, starting with "5: 60 |"; on
            // the second page it is index 16, starting with "5: 61 |".
            QVERIFY2(lines.value(15 + rowsPerPage.at(page))
                         .startsWith(QStringLiteral("5: %1 |").arg(number)),
                     qPrintable(lines.value(15 + rowsPerPage.at(page))));
        }
    }
};

QTEST_MAIN(TestInstalmentHistory)
#include "tst_instalmenthistory.moc"
