/*
 * These cases store rows in the cash table, open the cash-flow report on them and compare what it
 * lists, totals and prints with fixed texts. A case usually stores its rows first, because opening
 * the report fills the list, then types filters or sets the period, each of which refills it. One
 * desk is shared by the whole class and is opened and closed around each case, so a case expects
 * its own rows alone. The expected dates rest on the desk's day being 13 December 2026.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "ListDriving.h"
#include "MoneySheets.h"
#include "ReportDesk.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanKas.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Column numbers in the order of the headings that opensOnTodayForEveryone compares. A column
// added or moved in the report must be added or moved here too, or column() reads its neighbour.
enum Cell { CNo, CFaktur, CTanggal, CArah, CPemasukan, CPengeluaran, COperator, CKeterangan };

// One cash row of today; fields may be overridden or nulled.
bool storeCash(const QString &faktur, QVariantMap fields = {})
{
    // The record made for the invoice number supplies each field that the caller leaves out. Cases
    // rely on these defaults: operator admin, direction PEMASUKAN, note "catatan" and the desk's
    // day as the date.
    return insertRow(Tbl::Kas, cashFlowRecord(faktur), fields);
}

QStringList layout(const PrintRecorder &recorder, int page)
{
    // 176 is also the layout width of the cash-flow entry in tst_cashreports.cpp, so expected
    // lines can be compared between the two files.
    return recorder.columnLayout(page, 176);
}


} // namespace

// The cash-flow report opened alone in the main window, filtered, totalled and printed;
// where a case has a kind column, on a MariaDB server too, whose texts compare without
// regard to case and whose days are DATETIME.
class TestCashFlowReport : public QObject
{
    Q_OBJECT

private:
    ReportDesk m_desk{QStringLiteral("laporan_kas"), MariaDbServer::Shared};

    // Asks the desk anew on each call instead of keeping a pointer, so after the exit button has
    // closed the report this gives null and not a dead window.
    EeLaporanKas *window() const { return m_desk.window<EeLaporanKas>(); }
    EeLaporanKas *open() { return m_desk.open<EeLaporanKas>(); }
    QString label(const char *name) const { return labelText(window(), name); }
    QStringList column(int k) const { return reportColumn(window(), k); }
    // Income, expense and balance as shown.
    QStringList totals() const
    {
        return {label("TxtPemasukan"), label("TxtPengeluaran"), label("TxtSaldo")};
    }
    void setPeriod(const QDate &from, const QDate &to) { setReportPeriod(window(), from, to); }
    // A rental, a receivable payment, a manual income and a manual expense of today.
    void storeDirections()
    {
        // Income is stored here in three letter cases, the third from KM-1's default PEMASUKAN, so
        // a filter that compared case exactly would lose rows. Income adds up to 100000 + 50000 +
        // 20000 = 170000 and expense to 30000. By operator, admin has SW-1 and KM-1, kasir has
        // BP-1 and KK-1.
        QVERIFY(storeCash("SW-1", {{"Pemasukan", "100000"}, {"Status", "Pemasukan"},
                                   {"PemasukanPengeluaran", "Pemasukan"}}));
        QVERIFY(storeCash("BP-1", {{"Pemasukan", "50000"}, {"Operator", "kasir"},
                                   {"Status", "Pemasukan"},
                                   {"PemasukanPengeluaran", "pemasukan"}}));
        QVERIFY(storeCash("KM-1", {{"Pemasukan", "20000"}}));
        QVERIFY(storeCash("KK-1", {{"Pengeluaran", "30000"}, {"Operator", "kasir"},
                                   {"PemasukanPengeluaran", "PENGELUARAN"}}));
    }

private slots:
    // QtTest calls this once, ahead of the first init(), so the substitutions are in place before
    // a window is built.
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        // Both names are given to the desk here because later cases need both: admin is the
        // default operator of a row and the name printed at the foot of the sheet, kasir is the
        // second operator to filter by.
        OPEN_DESK_OR_SKIP(m_desk, {{"admin", {"laporan"}}, {"kasir", {"kas"}}});
    }

    // QtTest runs this after each data row as well, so the rows of a table do not see each other's
    // records.
    void cleanup() { m_desk.close(); }

    void opensOnTodayForEveryone()
    {
        // The last second of the day before. It must stay out of the list and the totals, which
        // shows that the opening period starts at midnight of the 13th.
        QVERIFY(storeCash("KM-0", {{"Tanggal", "2026-12-12 23:59:59"}}));
        QVERIFY(storeCash("KM-1", {{"Pemasukan", "1500"}}));
        QVERIFY(open());
        for (const char *name : {"TxtTanggal1", "TxtTanggal2"})
            QCOMPARE(window()->findChild<QDateEdit *>(QLatin1String(name))->date(),
                     QDate(2026, 12, 13));
        QCOMPARE(window()->findChild<QLineEdit *>(QStringLiteral("TxtTgl1"))->text(),
                 QStringLiteral("13 December 2026"));
        QCOMPARE(window()->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 100);
        QComboBox *direction = window()->combo(QStringLiteral("TxtPemasukanPengeluaran"));
        QComboBox *operatorBox = window()->combo(QStringLiteral("TxtOperator"));
        QCOMPARE(direction->currentText(), QStringLiteral("SEMUA"));
        QCOMPARE(operatorBox->currentText(), QStringLiteral("SEMUA"));
        QStringList entries;
        for (int i = 0; i < direction->count(); ++i)
            entries << direction->itemText(i);
        QCOMPARE(entries, (QStringList{"SEMUA", "PEMASUKAN", "PENGELUARAN"}));
        // No cash row here names kasir, so the entry cannot come from the stored rows; it comes
        // from the names given in init(). findText() gives -1 for a missing text and 0 for the
        // first entry, and the check refuses both.
        QCOMPARE(operatorBox->findText(QStringLiteral("kasir")) > 0, true);
        QCOMPARE(column(CFaktur), QStringList{"KM-1"});
        QCOMPARE(column(CTanggal), QStringList{"13-12-2026"});
        // The balance is income less expense, and the summary groups thousands with a comma.
        QCOMPARE(totals(), (QStringList{"1,500", "0", "1,500"}));
        QCOMPARE(label("TxtHeader"), QStringLiteral("LAPORAN KAS (Cash Flow)"));
        QCOMPARE(label("LblTunaiKredit"), QStringLiteral("ARAH"));
        QCOMPARE(label("LblOperator"), QStringLiteral("OPERATOR"));
        QStringList headings;
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            headings << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
        QCOMPARE(headings, (QStringList{"No", "Faktur", "Tanggal", "Arah", "Pemasukan",
                                        "Pengeluaran", "Operator", "Keterangan"}));
    }

    void directionAndOperator_data()
    {
        // newKindRow() fills in the kind itself, so its column has to be added before the others.
        // The values streamed after it must follow the order of the columns below.
        addKindColumn();
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("shownTotals");
        QTest::addColumn<QString>("heading");
        const QStringList none{"", "", ""};
        const QString flow = QStringLiteral("LAPORAN KAS (Cash Flow)");
        for (DatabaseKind kind : databaseKinds()) {
            // Without a filter the four rows of storeDirections() give 170,000 - 30,000 = 140,000.
            newKindRow(kind, "SEMUA, SEMUA")
                << "SEMUA" << "SEMUA" << QStringList{"SW-1", "BP-1", "KM-1", "KK-1"}
                << QStringList{"170,000", "30,000", "140,000"} << flow;
            // Blanks around a filter text and its letter case must not matter, so the result
            // equals that of the row above.
            newKindRow(kind, "semua between blanks")
                << " semua " << "Semua  " << QStringList{"SW-1", "BP-1", "KM-1", "KK-1"}
                << QStringList{"170,000", "30,000", "140,000"} << flow;
            newKindRow(kind, "an operator") << "SEMUA" << "admin" << QStringList{"SW-1", "KM-1"}
                                            << QStringList{"120,000", "0", "120,000"} << flow;
            // " KASIR " finds the rows stored as kasir: income 50,000 from BP-1 less expense
            // 30,000 from KK-1 leaves 20,000.
            newKindRow(kind, "an operator in other case")
                << "SEMUA" << " KASIR " << QStringList{"BP-1", "KK-1"}
                << QStringList{"50,000", "30,000", "20,000"} << flow;
            newKindRow(kind, "PEMASUKAN: rental, payment, manual income")
                << "PEMASUKAN" << "SEMUA" << QStringList{"SW-1", "BP-1", "KM-1"}
                << QStringList{"170,000", "0", "170,000"} << "LAPORAN KAS MASUK";
            // With expenses alone the balance falls below zero and keeps its sign, 0 - 30,000 =
            // -30,000.
            newKindRow(kind, "PENGELUARAN: manual expenses")
                << "pengeluaran" << "SEMUA" << QStringList{"KK-1"}
                << QStringList{"0", "30,000", "-30,000"} << "LAPORAN KAS KELUAR";
            newKindRow(kind, "a direction and an operator")
                << "PEMASUKAN" << "kasir" << QStringList{"BP-1"}
                << QStringList{"50,000", "0", "50,000"} << "LAPORAN KAS MASUK";
            // A word that is no known direction lists nothing instead of falling back to SEMUA.
            // The totals and the heading are then blank, which is not the same as totals of 0.
            newKindRow(kind, "another word") << "LAIN" << "SEMUA" << QStringList{} << none << "";
            // The direction has to match as a whole; a beginning such as PEMASUK does not count as
            // PEMASUKAN.
            newKindRow(kind, "part of a word") << "PEMASUK" << "SEMUA" << QStringList{} << none
                                               << "";
            newKindRow(kind, "another word with the operator's stored direction")
                << "Pemasukan " << "SEMUA" << QStringList{"SW-1", "BP-1", "KM-1"}
                << QStringList{"170,000", "0", "170,000"} << "LAPORAN KAS MASUK";
        }
    }

    void directionAndOperator()
    {
        QFETCH(QString, direction);
        QFETCH(QString, operatorName);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, shownTotals);
        QFETCH(QString, heading);
        // Stored ahead of open(), since the report reads the table when it opens and again when a
        // filter text is typed.
        storeDirections();
        QVERIFY(open());
        typeInto(window(), "TxtPemasukanPengeluaran", direction);
        typeInto(window(), "TxtOperator", operatorName);
        QCOMPARE(column(CFaktur), listed);
        QCOMPARE(totals(), shownTotals);
        QCOMPARE(label("TxtHeader"), heading);
    }

    void arahShowsTheDirectionAsStored()
    {
        storeDirections();
        QVERIFY(open());
        // The filter ignores case, but the cells show each direction letter for letter as it was
        // stored. The rows come in the order they were stored, not sorted by invoice number.
        QCOMPARE(column(CArah),
                 (QStringList{"Pemasukan", "pemasukan", "PEMASUKAN", "PENGELUARAN"}));
        QCOMPARE(column(CNo), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(column(COperator), (QStringList{"admin", "kasir", "admin", "kasir"}));
        QCOMPARE(column(CKeterangan), QStringList(4, QStringLiteral("catatan")));
    }

    void choosingAnEntryRefillsAndFocusesExit()
    {
        storeDirections();
        QVERIFY(open());
        QComboBox *direction = window()->combo(QStringLiteral("TxtPemasukanPengeluaran"));
        // The focus starts on the box itself, so finding it on the exit button afterwards proves
        // that choosing the entry moved it.
        direction->setFocus();
        chooseEntry(direction, QStringLiteral("PENGELUARAN"));
        QCOMPARE(column(CFaktur), QStringList{"KK-1"});
        QCOMPARE(focusedIn(window()), window()->findChild<QWidget *>(QStringLiteral("CmdKeluar")));
    }

    void totalsAreSumsOfTheWholeCells()
    {
        // Each cell is rounded before it is added: 0.4 shows as 0 and 0.6 as 1, so three rows give
        // 0, 3 and -3. Adding first would give 1.2 and 1.8, shown as 1 and 2.
        for (const char *faktur : {"K-1", "K-2", "K-3"})
            QVERIFY(storeCash(faktur, {{"Pemasukan", "0.4"}, {"Pengeluaran", "0.6"}}));
        QVERIFY(open());
        QCOMPARE(totals(), (QStringList{"0", "3", "-3"}));
    }

    void hugeAmountsCrashNothing()
    {
        // 9e99 still fits a double, while 1e999 lies beyond its range. The first must be written
        // out in full, the second must leave its cell empty.
        QVERIFY(storeCash("K-1", {{"Pemasukan", "9e99"}, {"Pengeluaran", "1e999"}}));
        QVERIFY(storeCash("K-2", {{"Pemasukan", "9e99"}}));
        QVERIFY(open());
        const QString nine = QStringLiteral("9") + QString(99, QLatin1Char('0'));
        QCOMPARE(column(CPemasukan), (QStringList{nine, nine}));
        // The "0" belongs to K-2, which stores no expense of its own and so takes the default.
        QCOMPARE(column(CPengeluaran), (QStringList{"", "0"}));
        // The sum is 18 followed by 99 zeros, so the first group has two digits. Only the leading
        // digits are compared.
        QVERIFY(label("TxtPemasukan").startsWith(QStringLiteral("18,000,000,")));
        // The expense that overflowed adds nothing to its total; had it counted as infinite, the
        // balance could not equal the income.
        QCOMPARE(label("TxtSaldo"), label("TxtPemasukan"));
        // The recorder has to exist before the click, because it collects the pages that the print
        // button produces.
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(recorder.pages.size(), 1);
    }

    void period_data()
    {
        addKindColumn();
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        for (DatabaseKind kind : databaseKinds()) {
            // K-4 is stored at 14:00 on the last day, so an end compared as midnight of 4 December
            // would lose it.
            newKindRow(kind, "both ends, the last day's afternoon")
                << QDate(2026, 12, 2) << QDate(2026, 12, 4) << QStringList{"K-2", "K-3", "K-4"};
            newKindRow(kind, "one day") << QDate(2026, 12, 4) << QDate(2026, 12, 4)
                                        << QStringList{"K-4"};
            // K-5 at 00:00:00 and K-6 at 23:59:59 are the two edges of the day. K-7, one second
            // after K-6, already belongs to the next day and must stay out.
            newKindRow(kind, "to the last day's last second")
                << QDate(2026, 12, 5) << QDate(2026, 12, 5) << QStringList{"K-5", "K-6"};
            // The two dates are not swapped; a start after the end simply matches no row.
            newKindRow(kind, "start after end") << QDate(2026, 12, 4) << QDate(2026, 12, 2)
                                                << QStringList{};
        }
    }

    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        QVERIFY(storeCash("K-1", {{"Tanggal", "2026-12-01 23:59:59"}}));
        QVERIFY(storeCash("K-2", {{"Tanggal", "2026-12-02 00:00:00"}}));
        QVERIFY(storeCash("K-3", {{"Tanggal", "2026-12-03 08:00:00"}}));
        QVERIFY(storeCash("K-4", {{"Tanggal", "2026-12-04 14:00:00"}}));
        QVERIFY(storeCash("K-5", {{"Tanggal", "2026-12-05 00:00:00"}}));
        QVERIFY(storeCash("K-6", {{"Tanggal", "2026-12-05 23:59:59"}}));
        QVERIFY(storeCash("K-7", {{"Tanggal", "2026-12-06 00:00:00"}}));
        QVERIFY(open());
        setPeriod(from, to);
        QCOMPARE(column(CFaktur), listed);
        // A period without rows leaves the totals blank instead of showing 0.
        if (listed.isEmpty())
            QCOMPARE(totals(), (QStringList{"", "", ""}));
    }

    // A row stored without a direction is neither income nor expense.
    void aRowWithoutADirectionIsListedUnderSemuaAlone_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QStringList>("listed");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "SEMUA") << "SEMUA" << QStringList{"KM-1", "KX-1", "KK-1"};
            newKindRow(kind, "PEMASUKAN") << "pemasukan " << QStringList{"KM-1"};
            newKindRow(kind, "PENGELUARAN") << "PENGELUARAN" << QStringList{"KK-1"};
        }
    }

    void aRowWithoutADirectionIsListedUnderSemuaAlone()
    {
        QFETCH(QString, direction);
        QFETCH(QStringList, listed);
        QVERIFY(storeCash("KM-1", {{"Pemasukan", "20000"}}));
        // The amount stands in the expense column, yet the row must not appear under PENGELUARAN:
        // the filter goes by the stored direction, not by which amount is filled.
        QVERIFY(storeCash("KX-1", {{"Pengeluaran", "5"}, {"PemasukanPengeluaran", ""}}));
        QVERIFY(storeCash("KK-1", {{"Pengeluaran", "40"},
                                   {"PemasukanPengeluaran", "pengeluaran"}}));
        QVERIFY(open());
        typeInto(window(), "TxtPemasukanPengeluaran", direction);
        QCOMPARE(column(CFaktur), listed);
    }

    void filterTextsAreBoundValues_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QStringList>("listed");
        for (DatabaseKind kind : databaseKinds()) {
            // The quote must reach the database as part of the name. Put into the SQL text as it
            // is, it would end the string early and the read would fail.
            newKindRow(kind, "a quote in a name") << "O'Brien" << QStringList{"K-2"};
            newKindRow(kind, "a quote in a name, other case") << "o'BRIEN" << QStringList{"K-2"};
            newKindRow(kind, "an injection") << "x' OR '1'='1" << QStringList{};
            // Under LIKE, "%" would match both rows and "_dmin" would match the admin of K-1. The
            // empty lists show that the name is compared as plain text.
            newKindRow(kind, "a wildcard") << "%" << QStringList{};
            newKindRow(kind, "one-character wildcard") << "_dmin" << QStringList{};
        }
    }

    void filterTextsAreBoundValues()
    {
        QFETCH(QString, operatorName);
        QFETCH(QStringList, listed);
        QVERIFY(storeCash("K-1"));
        QVERIFY(storeCash("K-2", {{"Operator", "O'Brien"}}));
        QVERIFY(open());
        typeInto(window(), "TxtOperator", operatorName);
        QCOMPARE(column(CFaktur), listed);
        // The same texts go through the direction box too. None of them is a direction, so the
        // list must be empty, and line by line no message may have come up.
        typeInto(window(), "TxtPemasukanPengeluaran", operatorName);
        QCOMPARE(column(CFaktur), QStringList{});
        QVERIFY(m_desk.seams().messages->shown.isEmpty());
    }

    void focusingAgainKeepsTheFiltersAndRefreshes()
    {
        storeDirections();
        EeLaporanKas *first = open();
        typeInto(window(), "TxtPemasukanPengeluaran", QStringLiteral("PEMASUKAN"));
        typeInto(window(), "TxtOperator", QStringLiteral("admin"));
        setPeriod(QDate(2026, 12, 1), QDate(2026, 12, 31));
        // Stored while the report is already open, so it can appear only if focusing the report
        // again reads the table anew. It takes admin and PEMASUKAN by default and lies inside the
        // period, so it passes all three filters.
        QVERIFY(storeCash("KM-2", {{"Tanggal", "2026-12-20 09:00:00"}}));
        m_desk.main()->FocusHomeScreen();
        // The same pointer means that the open window was brought back and not built a second
        // time, which is why its filters are still set.
        QCOMPARE(open(), first);
        QCOMPARE(window()->combo(QStringLiteral("TxtOperator"))->currentText(),
                 QStringLiteral("admin"));
        QCOMPARE(column(CFaktur), (QStringList{"SW-1", "KM-1", "KM-2"}));
        clickAtCentre(window(), "CmdKeluar");
        // The closed window is deleted later, not at once, so the pending deletions must run
        // before window() can give null.
        flushDeletes();
        QVERIFY(!window());
        QVERIFY(open());
        QCOMPARE(window()->combo(QStringLiteral("TxtPemasukanPengeluaran"))->currentText(),
                 QStringLiteral("SEMUA"));
        // A newly built window starts from today again, not from the 1 or 31 December set above.
        QCOMPARE(window()->picker(0)->date(), QDate(2026, 12, 13));
    }

    void pagesHoldAHundredRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsPerPage");
        // The two counts stand on either side of the limit: row 101 must open a second page, and
        // row 100 must not leave an empty one behind.
        QTest::newRow("100 rows, one page") << 100 << QList<int>{100};
        QTest::newRow("101 rows, two pages") << 101 << QList<int>{100, 1};
    }

    void pagesHoldAHundredRows()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rowsPerPage);
        // The number is padded to three digits, K-001 to K-101. With 10 in each row the income is
        // ten times the count, 1,000 or 1,010.
        for (int n = 1; n <= count; ++n)
            QVERIFY(storeCash(QStringLiteral("K-%1").arg(n, 3, 10, QLatin1Char('0')),
                              {{"Pemasukan", "10"}}));
        QVERIFY(open());
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(recorder.pages.size(), rowsPerPage.size());
        // Counts on across the pages, since the row numbers on the sheet do not start again at 1
        // on the second page.
        int number = 0;
        for (int page = 0; page < rowsPerPage.size(); ++page) {
            const QStringList lines = layout(recorder, page);
            // Without a header row: three empty lines, one more, the title, the heads.
            QCOMPARE(lines.value(4), QStringLiteral("5:LAPORAN KAS (CASH FLOW)"));
            const int rows = rowsPerPage.at(page);
            QCOMPARE(lines.size(), 8 + rows + 6);
            number += rows;
            QVERIFY2(lines.value(7 + rows).startsWith(
                         QStringLiteral("5: %1 |15:K-%2|").arg(number).arg(number, 3, 10,
                                                                          QLatin1Char('0'))),
                     qPrintable(lines.value(7 + rows)));
            // Each page carries the totals of the whole report, not of its own rows: the first of
            // two pages already shows 1,010.
            QCOMPARE(lines.value(9 + rows),
                     QStringLiteral("5:MULAI TANGGAL|30:13 December 2026|100:Total Pemasukan"
                                    "|120:%1").arg(count == 100 ? "1,000" : "1,010"));
            QCOMPARE(lines.value(11 + rows),
                     QStringLiteral("5:Operator|30:SEMUA|100:Saldo Temporer|120:%1")
                         .arg(count == 100 ? "1,000" : "1,010"));
            QCOMPARE(lines.value(13 + rows),
                     QStringLiteral("5:Cetak: 13-12-2026 10:00  Oleh: admin"));
        }
    }
};

// The class is declared in a .cpp file, so the code that moc generates for it has to be included
// after the class.
QTEST_MAIN(TestCashFlowReport)
#include "tst_cashflowreport.moc"
