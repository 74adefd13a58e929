/*
 * Drives the cash list window through its own controls and compares what it lists, totals, prints,
 * asks and deletes with what the database holds. A test first stores rows with storeCash(), then
 * calls open(), which fills the list from them, then acts by typing, clicking or calling a window
 * method. Results are read back from the list through column(), from labels, from a recorded
 * printout, from the recorded message boxes or from the table itself. init() builds the seams, the
 * database and the main window anew for every test row and cleanup() takes them down, so tests
 * share no data. The helpers reach the list through m_main, so they need open() to have run.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "PrintRecorder.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "master/MasterWindows.h"
#include "money/FrmKas.h"
#include "money/FrmKasHapus.h"
#include "money/FrmKasInput.h"
#include "money/MoneyWindows.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"
#include "ui/WindowFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Positions of the list's columns, in the order of the headings checked in
// opensWithThePeriodOfTheLast30Days(). The values count up from 0, so a column inserted in the
// window must be inserted here at the same place or the later names read the wrong cells.
enum Cell { CNo, CFaktur, CTanggal, CJenis, CKategori, CMasuk, CKeluar, CKeterangan, COperator };

// A null that still carries the string type, stored as SQL NULL. It is not the same as an empty
// string: keptValuesTellNullFromEmpty() depends on the difference.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// One cash row as a save leaves it; fields may be overridden or nulled.
bool storeCash(const QString &faktur, const QString &tanggal, QVariantMap fields = {})
{
    // The defaults describe an income of 1000 booked by admin. Waktu gets the same text as
    // Tanggal, so a test that must tell the two apart passes its own Waktu. Amounts are given as
    // text, which lets a test store forms such as "1500.50" or "12:5" exactly as written.
    return insertRow(Tbl::Kas, QVariantMap{{"Faktur", faktur},
                                           {"Tanggal", tanggal},
                                           {"Waktu", tanggal},
                                           {"Kategori", "Sewa"},
                                           {"Pemasukan", "1000"},
                                           {"Pengeluaran", "0"},
                                           {"Keterangan", "catatan"},
                                           {"Operator", "admin"},
                                           {"PemasukanPengeluaran", "PEMASUKAN"}},
                     fields);
}

} // namespace

// The cash book list opened from the ribbon, filtered, searched and deleted from as an
// operator does.
class TestCashList : public QObject
{
    Q_OBJECT

private:
    // Opened in init() and closed in cleanup(). Tests whose data comes from kindRows() or
    // newKindRow() run once per database kind; the others have no kind column.
    KindDatabase m_kind{QStringLiteral("kas_dua_jenis"), MariaDbServer::Shared};
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Looks the window up by name on every call instead of keeping a pointer, so it gives null
    // until open() has run and follows the window if it is made again.
    FrmKas *window() const
    {
        return qobject_cast<FrmKas *>(m_main->findChildWindow(QStringLiteral("FrmKas")));
    }
    template<class T>
    T *control(const char *name) const
    {
        // The name and the type must both match, otherwise findChild() gives null, and the callers
        // use the result without testing it.
        return window()->findChild<T *>(QLatin1String(name));
    }
    QString label(const char *name) const { return control<QLabel>(name)->text(); }
    QStringList column(int k) const { return listColumn(window(), k); }

    QStringList printedPage() const
    {
        // The recorder has to exist before the print call so that it is there to take the page.
        PrintRecorder recorder;
        window()->CetakLAPORAN();
        return recorder.columnLayout(0, 210);
    }
    // The amounts of the printed Pemasukan, Pengeluaran and Saldo lines.
    QStringList printedTotals() const
    {
        // A wanted line has at least three parts between bars, and the third is the amount with
        // its prefix, such as "25:3,000". value(2) gives an empty string when the part is absent.
        // The amounts come out in page order, so comparing them with income, expense and balance
        // also checks the order of the lines.
        QStringList amounts;
        for (const QString &line : printedPage())
            for (const char *lead : {"3:Pemasukan|", "3:Pengeluaran|", "3:Saldo|"})
                if (line.startsWith(QLatin1String(lead)))
                    amounts << line.split(QLatin1Char('|')).value(2);
        return amounts;
    }
    void open()
    {
        m_main->dispatch(QStringLiteral("kas"));
        QVERIFY(window());
    }
    void setPeriod(const QDate &from, const QDate &to)
    {
        // Setting the dates is all that is done: no reload is asked for, so the window itself must
        // refill when a date changes. Between the two calls it sees the new start with the old
        // end.
        control<QDateEdit>("TxtTanggal1")->setDate(from);
        control<QDateEdit>("TxtTanggal2")->setDate(to);
    }
    void search(const QString &typed)
    {
        // Works by key presses so that the window's own handling runs. Select and Delete clear the
        // hint or an earlier search first; with an empty argument nothing is typed after that, and
        // Return then starts a search for the empty text.
        QLineEdit *box = control<QLineEdit>("TxtCari");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The print button shown, by its name.
    QString shownPrintButton() const
    {
        // isVisibleTo() tells whether a button would show inside the window, whether or not the
        // window itself is on screen. Names are joined, so two buttons shown at once give
        // "CmdCetak,CmdCetakPemasukan" and fail the comparison with a single name.
        QStringList shown;
        for (const char *name : {"CmdCetak", "CmdCetakPemasukan", "CmdCetakPengeluaran"})
            if (control<BubbleButton>(name)->isVisibleTo(window()))
                shown << QLatin1String(name);
        return shown.join(',');
    }

private slots:
    void initTestCase()
    {
        // Done once for the run, before the first init() opens a main window. The master windows
        // are needed too, because some tests leave the cash list for the item list and come back.
        registerMoneyWindows();
        registerMasterWindows();
    }

    void init()
    {
        // The order matters. The fresh seams start with no recorded messages, which the exact
        // message counts rely on, and the clock is fixed before a window can read it for its
        // default period. Rights are stored once the database is open and before the main window
        // opens for that operator.
        m_seams = TestSeams::install();
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        OPEN_KIND_OR_SKIP(m_kind);
        // kasA, kasB and kasC govern the add, edit and delete buttons, as rights() shows. The edit
        // and delete tests click those buttons, so admin needs these rights here.
        QVERIFY(grantRights(QStringLiteral("admin"),
                            {QStringLiteral("kas"), QStringLiteral("Barang"), QStringLiteral("kasA"),
                             QStringLiteral("kasB"), QStringLiteral("kasC")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
    }

    void cleanup()
    {
        // Runs after a failed test as well, so a confirmation left open is closed here, ahead of
        // the main window. The database is closed last, when no window is left to use it.
        closeWindows({QStringLiteral("FrmKasHapus"), QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_kind.close();
    }

    void opensWithThePeriodOfTheLast30Days()
    {
        open();
        // Counted from the fixed clock: 13 December less 30 days is 13 November, since 13 days
        // lead back to 30 November and 17 more to the 13th.
        QCOMPARE(control<QDateEdit>("TxtTanggal1")->date(), QDate(2026, 11, 13));
        QCOMPARE(control<QDateEdit>("TxtTanggal2")->date(), QDate(2026, 12, 13));
        QCOMPARE(control<QLineEdit>("TxtTgl2")->text(), QStringLiteral("13 December 2026"));
        QCOMPARE(label("TxtHeader"), QStringLiteral("CASH FLOW"));
        QCOMPARE(control<QComboBox>("TxtOperator")->currentText(), QStringLiteral("SEMUA"));
        QStringList headings;
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            headings << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
        // The lists are compared whole, so an extra or missing column fails as a changed heading
        // does. The parentheses around the list keep its commas from being taken as macro
        // arguments.
        QCOMPARE(headings, (QStringList{"NO", "FAKTUR", "TANGGAL", "JENIS", "KATEGORI",
                                        "PEMASUKAN", "PENGELUARAN", "KETERANGAN",
                                        "OPERATOR"}));
    }

    void period_data()
    {
        // The kind column comes first because newKindRow() starts the row with the kind; the
        // values streamed after it fill the remaining columns in the order they are declared.
        addKindColumn();
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        const QDate first(2026, 12, 1), last(2026, 12, 10);
        for (DatabaseKind kind : databaseKinds()) {
            // Both ends belong to the period, and the last day counts in full: with 10 December as
            // the end, the row of 14:00 that day is listed and the one of 11 December 00:00 is
            // not.
            newKindRow(kind, "first to last day") << first << last
                                                  << QStringList{"K-FIRST", "K-LAST0", "K-LAST14"};
            newKindRow(kind, "last day alone") << last << last
                                               << QStringList{"K-LAST0", "K-LAST14"};
            // A period that runs backwards lists nothing; the dates are not swapped.
            newKindRow(kind, "start after end") << last << first << QStringList{};
            newKindRow(kind, "to the next day")
                << first << last.addDays(1)
                << QStringList{"K-FIRST", "K-LAST0", "K-LAST14", "K-NEXT"};
        }
    }

    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        // The rows sit on the edges of the period: one second before the first day, its first
        // second, the first second and the afternoon of the last day, and the first second of the
        // day after. A comparison that is off by one second or drops the time of day changes the
        // result.
        QVERIFY(storeCash("K-BEFORE", "2026-11-30 23:59:59"));
        QVERIFY(storeCash("K-FIRST", "2026-12-01 00:00:00"));
        QVERIFY(storeCash("K-LAST0", "2026-12-10 00:00:00"));
        QVERIFY(storeCash("K-LAST14", "2026-12-10 14:00:00"));
        QVERIFY(storeCash("K-NEXT", "2026-12-11 00:00:00"));
        open();
        setPeriod(from, to);
        QCOMPARE(column(CFaktur), listed);
    }

    void directionAndOperator_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("button");
        const QStringList all{"IN-A", "IN-B", "OUT-A", "OUT-B", "ODD", "NULL"};
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "all, all") << "SEMUA" << "SEMUA" << all << "CASH FLOW" << "CmdCetak";
            // The filters match without regard to letter case, and the direction also without its
            // outer blanks: "semua " still means no filter, and "budi" finds the rows stored under
            // "Budi".
            newKindRow(kind, "all, budi") << "semua " << "budi" << QStringList{"IN-B", "OUT-B"}
                                          << "CASH FLOW" << "CmdCetak";
            newKindRow(kind, "income typed lower with blanks")
                << " pemasukan  " << "SEMUA" << QStringList{"IN-A", "IN-B"} << "KAS MASUK"
                << "CmdCetakPemasukan";
            // Expense is taken as whatever is not income, so the row of direction "Lain" is
            // listed. The row with a null direction is not, in line with SQL, where comparing NULL
            // with a value is never true.
            newKindRow(kind, "expense: all but income and null")
                << "PENGELUARAN" << "SEMUA" << QStringList{"OUT-A", "OUT-B", "ODD"}
                << "KAS KELUAR" << "CmdCetakPengeluaran";
            newKindRow(kind, "expense of budi") << "Pengeluaran" << "BUDI" << QStringList{"OUT-B"}
                                                << "KAS KELUAR" << "CmdCetakPengeluaran";
            // An unknown direction matches no row, leaves the heading empty and falls back to the
            // general print button.
            newKindRow(kind, "other direction, all operators")
                << "HUTANG" << "SEMUA" << QStringList{} << "" << "CmdCetak";
        }
    }

    void directionAndOperator()
    {
        QFETCH(QString, direction);
        QFETCH(QString, operatorName);
        QFETCH(QStringList, listed);
        QFETCH(QString, heading);
        QFETCH(QString, button);
        const QString day = "2026-12-12 09:00:00";
        // The same direction is stored in different letter cases, so a filter that compares
        // exactly would lose rows. The shared time leaves the expected order to follow the order
        // of storing.
        QVERIFY(storeCash("IN-A", day, {{"PemasukanPengeluaran", "Pemasukan"}}));
        QVERIFY(storeCash("IN-B", day, {{"PemasukanPengeluaran", "pemasukan"},
                                        {"Operator", "Budi"}}));
        QVERIFY(storeCash("OUT-A", day, {{"PemasukanPengeluaran", "PENGELUARAN"}}));
        QVERIFY(storeCash("OUT-B", day, {{"PemasukanPengeluaran", "pengeluaran"},
                                         {"Operator", "Budi"}}));
        QVERIFY(storeCash("ODD", day, {{"PemasukanPengeluaran", "Lain"}}));
        QVERIFY(storeCash("NULL", day, {{"PemasukanPengeluaran", kNull}}));
        open();
        typeInto(window(), "TxtPemasukanPengeluaran", direction);
        typeInto(window(), "TxtOperator", operatorName);
        QCOMPARE(column(CFaktur), listed);
        QCOMPARE(label("TxtHeader"), heading);
        QCOMPARE(shownPrintButton(), button);
    }

    void cellsOfAFillAndOfASearch()
    {
        QVERIFY(storeCash("KAS-1", "2026-12-12 09:30:00",
                          {{"PemasukanPengeluaran", "Pemasukan"}, {"Pemasukan", "1500.50"},
                           {"Pengeluaran", kNull}, {"Keterangan", kNull}}));
        open();
        // A fill reshapes what is stored: the direction goes to capitals, the date to day first
        // without its time, 1500.50 to 1500.5, and nulls to empty cells.
        QCOMPARE(window()->rows()->cells(0).mid(0, 9),
                 (QStringList{"1", "KAS-1", "12-12-2026", "PEMASUKAN", "Sewa", "1500.5", "",
                              "", "admin"}));
        // A search fills the cells by another rule: the direction keeps its stored letters. The
        // number is typed in small letters and still finds KAS-1.
        search("kas-1");
        QCOMPARE(window()->rows()->cell(0, CJenis), QStringLiteral("Pemasukan"));
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("income");
        QTest::addColumn<QStringList>("expense");
        QTest::addColumn<QStringList>("shown"); // income, expense, balance

        QTest::newRow("grouped") << QStringList{"1000000", "250000"} << QStringList{"0", "0"}
                                 << QStringList{"1,250,000", "0", "1,250,000"};
        // The sum is 2.5 and shows as 2, the even neighbour. Rounding halves up would give 3, and
        // so would rounding 1.5 to 2 before adding 1, so this row pins both the rounding rule and
        // the moment it is applied.
        QTest::newRow("exact, halves to even") << QStringList{"1.5", "1"}
                                               << QStringList{"0", "0"}
                                               << QStringList{"2", "0", "2"};
        // The first row brings 500 in, the second takes 1000 out: 500 - 1000 = -500, shown with a
        // plain minus sign.
        QTest::newRow("negative balance") << QStringList{"500", "0"}
                                          << QStringList{"0", "1000"}
                                          << QStringList{"500", "1,000", "-500"};
    }

    void totals()
    {
        QFETCH(QStringList, income);
        QFETCH(QStringList, expense);
        QFETCH(QStringList, shown);
        // The two lists are read side by side, one stored row per index, so a data row must give
        // as many expenses as incomes.
        for (int i = 0; i < income.size(); ++i)
            QVERIFY(storeCash(QString("K%1").arg(i), "2026-12-12 08:00:00",
                              {{"Pemasukan", income.at(i)}, {"Pengeluaran", expense.at(i)}}));
        open();
        QCOMPARE((QStringList{label("TxtPemasukan"), label("TxtPengeluaran"),
                              label("TxtSaldo")}),
                 shown);
        // The printout prints the totals the window shows.
        QCOMPARE(printedTotals(), (QStringList{"25:" + shown.at(0), "25:" + shown.at(1),
                                               "25:" + shown.at(2)}));
    }

    // A fill that fails part way keeps the rows and totals shown, and so what they print.
    void fillThatFailsKeepsThePrintout()
    {
        for (const char *faktur : {"K1", "K2", "K3"})
            QVERIFY(storeCash(QLatin1String(faktur), "2026-12-12 08:00:00"));
        open();
        const QStringList before = printedPage();
        QCOMPARE(printedTotals(), (QStringList{"25:3,000", "25:0", "25:3,000"}));
        // The failure is placed on the middle row, so the new fill has already read K1 when it
        // breaks off. Totals written as rows arrive would then show 1,000 instead of the 3,000 of
        // the earlier fill.
        QVERIFY(failReadingRow(Tbl::Kas, QStringLiteral("Faktur"), QStringLiteral("K2")));
        window()->IsiLV1();
        // The failure is told once, in a single box.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(label("TxtSaldo"), QStringLiteral("3,000"));
        QCOMPARE(printedPage(), before);
    }

    void noRowsLeaveThreeEmptyTotalsAndASearchKeepsThem()
    {
        // The row lies outside the default period, so the first fill finds nothing.
        QVERIFY(storeCash("OLD", "2025-01-01 00:00:00", {{"Pemasukan", "777"}}));
        open();
        QCOMPARE(window()->rows()->rowCount(), 0);
        // With no rows the totals are empty texts, not "0".
        QCOMPARE((QStringList{label("TxtPemasukan"), label("TxtPengeluaran"),
                              label("TxtSaldo")}),
                 (QStringList{"", "", ""}));
        // An empty search lists every row whatever its date, so OLD appears. It leaves the totals
        // alone: the income label stays empty instead of turning to 777.
        search(QString());
        QCOMPARE(column(CFaktur), QStringList{"OLD"});
        QCOMPARE(label("TxtPemasukan"), QString());
    }

    void searchValuesStayBound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("quote") << "O'Brien" << QStringList{"K-Q"};
        // The searched fields must not run into each other: this text and the next are pieced
        // together from separate values, and no single field contains either of them.
        QTest::newRow("joined without separator") << "K-Qnotes" << QStringList{};
        QTest::newRow("number then note") << "K-PO'Brien" << QStringList{};
        QTest::newRow("category at the end") << "SewaBesar" << QStringList{"K-Q"};
        // The percent and underscore signs keep their LIKE meaning: "50%" finds "diskon 50 persen"
        // and "a_b" finds "aXb", though neither note contains the typed text itself.
        QTest::newRow("percent as wildcard") << "50%" << QStringList{"K-P"};
        QTest::newRow("underscore as one character") << "a_b" << QStringList{"K-U"};
        QTest::newRow("statement text") << "'; DROP TABLE Kas; --" << QStringList{};
    }

    void searchValuesStayBound()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        // The dates are years before the default period, so finding these rows also shows that a
        // search ignores it.
        QVERIFY(storeCash("K-Q", "2020-01-01 00:00:00",
                          {{"Keterangan", "O'Brien notes"}, {"Kategori", "SewaBesar"}}));
        QVERIFY(storeCash("K-P", "2020-01-01 00:00:00", {{"Keterangan", "diskon 50 persen"}}));
        QVERIFY(storeCash("K-U", "2020-01-01 00:00:00", {{"Keterangan", "aXb"}}));
        open();
        search(typed);
        QCOMPARE(column(CFaktur), listed);
        // The row count shows that the typed statement text was searched for and not run.
        QCOMPARE(tableRowCount(QStringLiteral("Kas")), 3);
    }

    void rights_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QVariantMap>("rights"); // stored for that operator; empty: no row
        QTest::addColumn<QString>("shown");      // CmdTambah, CmdRubah, CmdHapus

        // The expected text has one place per button: T for add, R for edit, H for delete, and a
        // dash where the button is hidden.
        QTest::newRow("all three") << "kasir"
                                   << QVariantMap{{"kasA", "True"}, {"kasB", "True"},
                                                  {"kasC", "True"}}
                                   << "TRH";
        QTest::newRow("add only") << "kasir"
                                  << QVariantMap{{"kasA", "True"}, {"kasB", "False"},
                                                 {"kasC", "False"}}
                                  << "T--";
        QTest::newRow("edit and delete") << "kasir"
                                         << QVariantMap{{"kasA", "False"}, {"kasB", "True"},
                                                        {"kasC", "True"}}
                                         << "-RH";
        // A null right counts as withheld.
        QTest::newRow("null rights") << "kasir"
                                     << QVariantMap{{"kasA", kNull}, {"kasB", kNull},
                                                    {"kasC", kNull}}
                                     << "---";
        // An empty operator name gets the three buttons without any stored rights, whereas a name
        // that has no row gets none of them.
        QTest::newRow("empty name, no row") << "" << QVariantMap{} << "TRH";
        QTest::newRow("named without row") << "hantu" << QVariantMap{} << "---";
    }

    void rights()
    {
        QFETCH(QString, operatorName);
        QFETCH(QVariantMap, rights);
        QFETCH(QString, shown);
        // An empty map means that no rights row is stored at all, which is a different case from a
        // row of nulls.
        if (!rights.isEmpty())
            QVERIFY(grantRights(operatorName, rights));
        open();
        // The list was opened by admin, who sees the three buttons. The name is changed
        // afterwards, so the buttons have to be worked out again by the explicit call.
        programState().CurrentOperatorName = operatorName;
        window()->AturKetersediaanTombol();
        QString seen;
        seen += control<BubbleButton>("CmdTambah")->isVisibleTo(window()) ? "T" : "-";
        seen += control<BubbleButton>("CmdRubah")->isVisibleTo(window()) ? "R" : "-";
        seen += control<BubbleButton>("CmdHapus")->isVisibleTo(window()) ? "H" : "-";
        QCOMPARE(seen, shown);
    }

    void activationPutsEveryOperatorBack()
    {
        QVERIFY(grantRights(QStringLiteral("Budi"), {QStringLiteral("kas")}));
        QVERIFY(storeCash("K-A", "2026-12-12 08:00:00"));
        QVERIFY(storeCash("K-B", "2026-12-12 08:00:00", {{"Operator", "Budi"}}));
        open();
        auto *filter = control<QComboBox>("TxtOperator");
        // findText() gives -1 for a missing entry, and 0 would be the first one; above 0 means
        // that Budi is listed after another entry.
        QVERIFY(filter->findText(QStringLiteral("Budi")) > 0);
        filter->setCurrentIndex(filter->findText(QStringLiteral("Budi")));
        QCOMPARE(column(CFaktur), QStringList{"K-B"});
        // Away to the item list and back: a new activation.
        m_main->dispatch(QStringLiteral("barang"));
        QVERIFY(m_main->findChildWindow(QStringLiteral("AaBarang")));
        m_main->dispatch(QStringLiteral("kas"));
        // The combo box taken before leaving is still in use, so the same window comes back. Its
        // filter returns to SEMUA, and the list must be refilled to match, or it would still show
        // K-B alone.
        QCOMPARE(filter->currentText(), QStringLiteral("SEMUA"));
        QCOMPARE(column(CFaktur), (QStringList{"K-A", "K-B"}));
    }

    void deleteQuestionsAndNo_data()
    {
        QTest::addColumn<QList<MsgAnswer>>("answers");
        // How many boxes appear in all. A No ends the deletion at once, so neither a further
        // question nor a closing message follows it.
        QTest::addColumn<int>("asked");
        QTest::newRow("no at the first") << QList<MsgAnswer>{MsgAnswer::No} << 1;
        QTest::newRow("no at the second")
            << QList<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No} << 2;
    }

    void deleteQuestionsAndNo()
    {
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(int, asked);
        QVERIFY(storeCash("KAS-1", "2026-12-12 08:00:00",
                          {{"Kategori", "Gas"}, {"Pengeluaran", "200"}}));
        open();
        // The answers have to be queued before the click, since the questions come up while the
        // click is being handled. No row is selected by the test: the list selects the first one
        // itself.
        answerNext(m_seams, answers);
        clickAtCentre(window(), "CmdHapus");
        QCOMPARE(m_seams.messages->shown.size(), asked);
        const MessageRequest first = m_seams.messages->shown.at(0);
        QCOMPARE(first.title, QStringLiteral("Hapus"));
        // No is the default, so confirming without a choice does not delete.
        QCOMPARE(first.defaultAnswer, MsgAnswer::No);
        QCOMPARE(first.buttons, MsgButtons::YesNo);
        // The question lists the row's cells one per line, without the row number. The amounts are
        // plain, "1000" and not "1,000" as in the totals.
        QCOMPARE(first.text,
                 QStringLiteral("Apakah anda yakin akan menghapus data berikut:\r\n\r\n"
                                "KAS-1\r\n12-12-2026\r\nPEMASUKAN\r\nGas\r\n1000\r\n200\r\n"
                                "catatan\r\nadmin\r\n\r\n\r\n"
                                "Jika yakin HAPUS silakan klik YES\r\n\r\n"));
        if (asked == 2) {
            QCOMPARE(m_seams.messages->shown.at(1).text,
                     QStringLiteral("Jika anda betul-betul yakin hapus, silakan klik Yes"));
            QCOMPARE(m_seams.messages->shown.at(1).defaultAnswer, MsgAnswer::No);
        }
        QCOMPARE(tableRowCount(QStringLiteral("Kas")), 1);
        QCOMPARE(column(CFaktur), QStringList{"KAS-1"});
    }

    void deleteTakesTheSelectedOfTwoRowsSharingANumber_data() { kindRows(); }
    void deleteTakesTheSelectedOfTwoRowsSharingANumber()
    {
        // The rows differ in the note alone. A deletion that looked for the number, or even for
        // number and date, would take both.
        QVERIFY(storeCash("KAS-X", "2026-12-12 08:00:00", {{"Keterangan", "pertama"}}));
        QVERIFY(storeCash("KAS-X", "2026-12-12 08:00:00", {{"Keterangan", "kedua"}}));
        open();
        QCOMPARE(column(CKeterangan), (QStringList{"pertama", "kedua"}));
        // Rows count from 0, so this selects "kedua".
        window()->findChild<QTableView *>()->selectRow(1);
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Yes});
        clickAtCentre(window(), "CmdHapus");
        QCOMPARE(storedColumn(QStringLiteral("Kas"), QStringLiteral("Keterangan")),
                 QStringList{"pertama"});
        // Two questions and the closing message.
        QCOMPARE(m_seams.messages->shown.size(), 3);
        QCOMPARE(m_seams.messages->shown.at(2).text,
                 QStringLiteral("KAS-X 12-12-2026 PEMASUKAN Sewa\r\n\r\nTelah berhasil dihapus"));
        QCOMPARE(column(CKeterangan), QStringList{"pertama"});
    }

    // The delete compares the stored row with the values kept when the list was filled, and it
    // must see a change of letter case. A comparison that ignores case would take "pertama" and
    // "Pertama" for the same note and delete the other workstation's edit.
    void deleteOfARowChangedMeanwhileWritesNothing_data() { kindRows(); }
    void deleteOfARowChangedMeanwhileWritesNothing()
    {
        QVERIFY(storeCash("KAS-X", "2026-12-12 08:00:00", {{"Keterangan", "pertama"}}));
        open();
        // Another workstation changes the letter case of the note.
        QVERIFY(executeSql(QStringLiteral("UPDATE Kas SET Keterangan = ?"),
                           {QStringLiteral("Pertama")}));
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Yes});
        clickAtCentre(window(), "CmdHapus");
        // The change comes to light after both questions have been answered Yes, so the refusal is
        // the third box.
        QCOMPARE(m_seams.messages->shown.size(), 3);
        QCOMPARE(m_seams.messages->shown.at(2).text,
                 QStringLiteral("Data sudah berubah atau terhapus, silakan buka lagi"));
        QCOMPARE(tableRowCount(QStringLiteral("Kas")), 1);
        // A refused delete does not refill the list: it still shows the old note, although the
        // table holds "Pertama".
        QCOMPARE(column(CKeterangan), QStringList{"pertama"});
    }

    void keptValuesTellNullFromEmpty_data() { kindRows(); }
    void keptValuesTellNullFromEmpty()
    {
        QVERIFY(storeCash("KAS-N", "2026-12-12 08:00:00",
                          {{"Keterangan", ""}, {"Kategori", kNull}, {"Status", kNull},
                           {"Waktu", "2026-12-12 14:05:09"}}));
        open();
        // The list keeps the stored values of a row next to its cells. The cells show a null and
        // an empty text alike and drop the time of day, so they could not serve to recognise the
        // row again.
        const StoredCashRow row = window()->storedRow(0);
        QCOMPARE(row.value(Col::Faktur).toString(), QStringLiteral("KAS-N"));
        QVERIFY(row.value(Col::Kategori).isNull());
        QVERIFY(!row.value(Col::Keterangan).isNull());
        QCOMPARE(row.value(Col::Keterangan).toString(), QString());
        QCOMPARE(row.value(Col::Tanggal).toString(), QStringLiteral("2026-12-12 08:00:00"));
        QCOMPARE(row.value(Col::Waktu).toString(), QStringLiteral("2026-12-12 14:05:09"));
        // The kept Tanggal has its time, the cell shows the day alone.
        QCOMPARE(window()->rows()->cell(0, CTanggal), QStringLiteral("12-12-2026"));
    }

    void storedValuesComeBackWhole_data() { kindRows(); }
    void storedValuesComeBackWhole()
    {
        // A kept value holding the separators of the hidden cell, and letters outside ASCII.
        QVERIFY(storeCash("KAS-V", "2026-12-12 08:00:00",
                          {{"Status", "a:1:b"}, {"Waktu", kNull}, {"Kategori", "Sewa Ü"},
                           {"Pemasukan", "12:5"}}));
        open();
        const StoredCashRow row = window()->storedRow(0);
        // The value must come back in one piece even though it looks like the stored format of
        // several: reading up to the first colon would give "a".
        QCOMPARE(row.value(Col::Status).toString(), QStringLiteral("a:1:b"));
        QVERIFY(row.value(Col::Waktu).isNull());
        QCOMPARE(row.value(Col::Kategori).toString(), QStringLiteral("Sewa Ü"));
        // The amount is kept as the text that was stored and not passed through a number.
        QCOMPARE(row.value(Col::Pemasukan).toString(), QStringLiteral("12:5"));
        QCOMPARE(row.value(Col::Pengeluaran).toString(), QStringLiteral("0"));
        QCOMPARE(row.value(Col::PemasukanPengeluaran).toString(), QStringLiteral("PEMASUKAN"));
    }

    void editShowsStoredTextsTrimmedAndAmountsPlain()
    {
        // Blanks surround the number, the category and the note, and one follows the direction, so
        // an untrimmed value shows up in the dialog. The direction matters most: it decides which
        // amount box can be edited.
        QVERIFY(storeCash(" K-T ", "2026-12-12 08:00:00",
                          {{"Kategori", " Sewa "}, {"Keterangan", "  catatan  "},
                           {"Pemasukan", "1500.50"}, {"Pengeluaran", "0.0"},
                           {"PemasukanPengeluaran", "PEMASUKAN "}}));
        open();
        clickAtCentre(window(), "CmdRubah");
        auto *dialog = m_main->findChild<FrmKasInput *>(QStringLiteral("FrmKasInput"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLineEdit *>("TxtFaktur")->text(), QStringLiteral("K-T"));
        auto *kind = dialog->findChild<QComboBox *>("TxtPemasukanPengeluaran");
        QCOMPARE(kind->currentText(), QStringLiteral("PEMASUKAN"));
        QCOMPARE(dialog->findChild<QComboBox *>("TxtKategori")->currentText(),
                 QStringLiteral("Sewa"));
        QCOMPARE(dialog->findChild<QPlainTextEdit *>("TxtKeterangan")->toPlainText(),
                 QStringLiteral("catatan"));
        auto *income = dialog->findChild<QLineEdit *>("TxtPemasukan");
        QCOMPARE(income->text(), QStringLiteral("1500.5"));
        // The trimmed kind opened the income box and closed the other.
        QVERIFY(income->isEnabled());
        QVERIFY(!dialog->findChild<QLineEdit *>("TxtPengeluaran")->isEnabled());
        // cleanup() does not name this dialog, so the test closes it itself.
        dialog->close();
    }

    void searchTextStaysAtActivationAndTheHintComesBackWhenLeftBlank()
    {
        QVERIFY(storeCash("K-A", "2026-12-12 08:00:00"));
        open();
        auto *box = control<QLineEdit>("TxtCari");
        // The hint is real text in the box and not a placeholder, so text() returns it.
        QCOMPARE(box->text(), QStringLiteral("Cari..."));
        search(QStringLiteral("K-A"));
        m_main->dispatch(QStringLiteral("barang"));
        QVERIFY(m_main->findChildWindow(QStringLiteral("AaBarang")));
        m_main->dispatch(QStringLiteral("kas"));
        // Coming back to the window keeps the typed search, unlike the operator filter, which
        // activation resets.
        QCOMPARE(box->text(), QStringLiteral("K-A"));
        box->setFocus();
        // Focus arrives through the event loop, so the test waits for it. Without it the box would
        // have no focus to lose later.
        QTRY_VERIFY(box->hasFocus());
        box->setText(QStringLiteral("   "));
        // Moving the focus away is what brings the hint back, and three blanks count as nothing
        // typed.
        control<QComboBox>("TxtOperator")->setFocus();
        QTRY_COMPARE(box->text(), QStringLiteral("Cari..."));
    }

    void onlyCetakAsks_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("questions");
        QTest::newRow("Cetak") << "SEMUA" << "CmdCetak" << 1;
        QTest::newRow("Cetak Pemasukan") << "PEMASUKAN" << "CmdCetakPemasukan" << 0;
        QTest::newRow("Cetak Pengeluaran") << "PENGELUARAN" << "CmdCetakPengeluaran" << 0;
    }

    void onlyCetakAsks()
    {
        QFETCH(QString, direction);
        QFETCH(QString, button);
        QFETCH(int, questions);
        // Created ahead of the click, because two of the buttons print at once without asking.
        PrintRecorder recorder;
        QVERIFY(storeCash("KAS-1", "2026-12-12 08:00:00"));
        open();
        typeInto(window(), "TxtPemasukanPengeluaran", direction);
        // The answer is queued for every button. For the two that do not ask it stays unused, and
        // the message count of 0 shows that.
        answerNext(m_seams, {MsgAnswer::No});
        clickAtCentre(window(), qPrintable(button));
        QCOMPARE(m_seams.messages->shown.size(), questions);
        if (questions) {
            const MessageRequest asked = m_seams.messages->shown.at(0);
            QCOMPARE(asked.text, QStringLiteral("Cetak Laporan ke printer ?         "));
            QCOMPARE(asked.title, QStringLiteral("Konfirmasi"));
            QCOMPARE(asked.defaultAnswer, MsgAnswer::Yes);
            QCOMPARE(recorder.documents.size(), 0); // No prints nothing
        }
    }

    // The confirmation that no window opens: HAPUS deletes exactly the selected row, as
    // the list's own delete does, even where another row has its number; BATAL nothing.
    void confirmationDeletesTheSelectedRowOnly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("HAPUS") << "CmdHapus" << QStringList{"pertama", "ketiga"};
        QTest::newRow("BATAL") << "CmdBatal" << QStringList{"pertama", "kedua", "ketiga"};
    }

    void confirmationDeletesTheSelectedRowOnly()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, left);
        QVERIFY(storeCash("KAS-X", "2026-12-12 08:00:00", {{"Keterangan", "pertama"}}));
        QVERIFY(storeCash("KAS-X", "2026-12-12 08:00:00", {{"Keterangan", "kedua"}}));
        QVERIFY(storeCash("KAS-Y", "2026-12-12 09:00:00", {{"Keterangan", "ketiga"}}));
        open();
        window()->findChild<QTableView *>()->selectRow(1);

        // The test opens the confirmation directly and takes the instance the program shares. The
        // selection made just before is what HAPUS will act on.
        auto *confirm = Windows::instance<FrmKasHapus>();
        confirm->open();
        QVERIFY(QTest::qWaitForWindowExposed(confirm));
        // The main window takes no input while the confirmation is open and gets it back once it
        // has closed.
        QVERIFY(!m_main->isEnabledForInput());
        QCOMPARE(shownTitle(confirm), QStringLiteral("Konfirmasi"));
        QVERIFY(!confirm->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(confirm->palette().color(QPalette::Window), QColor(255, 192, 192));
        QStringList texts;
        for (const char *name : {"Label1", "TxtKode", "Label2", "TxtNama", "Label3",
                                 "TxtKategori"})
            texts << confirm->findChild<QLabel *>(QLatin1String(name))->text();
        // The value labels keep their dashes: the selected row is not shown in the confirmation.
        QCOMPARE(texts, (QStringList{"Barcode", "-", "Nama", "-", "Kategori", "-"}));
        QCOMPARE(confirm->findChild<BubbleButton *>(QStringLiteral("CmdHapus"))->Caption(),
                 QStringLiteral("HAPUS"));
        QCOMPARE(confirm->findChild<BubbleButton *>(QStringLiteral("CmdBatal"))->Caption(),
                 QStringLiteral("BATAL"));

        clickAtCentre(confirm, qPrintable(button));
        QTRY_VERIFY(!confirm->isVisible());
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(column(CKeterangan), left);
        // The list is checked in its own order first, then the names are sorted to match the order
        // in which storedColumn() gives them: "pertama", "ketiga" becomes "ketiga", "pertama".
        left.sort();
        QCOMPARE(storedColumn(QStringLiteral("Kas"), QStringLiteral("Keterangan")), left);
        // BATAL ends here without any message; the checks below concern a finished deletion.
        if (button == QLatin1String("CmdBatal")) {
            QVERIFY(m_seams.messages->shown.isEmpty());
            return;
        }
        // No question: the one box says it is done.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest told = m_seams.messages->shown.at(0);
        QCOMPARE(told.text, QStringLiteral("Kas berhasil dihapus "));
        QCOMPARE(told.title, QString());
        QCOMPARE(told.icon, MsgIcon::Information);
        // The rows left are numbered anew: "ketiga" was 3 and is now 2.
        QCOMPARE(column(CNo), (QStringList{"1", "2"}));
    }

    void deleteWithoutQuestionsOfAChangedRowWritesNothing()
    {
        QVERIFY(storeCash("KAS-X", "2026-12-12 08:00:00", {{"Keterangan", "pertama"}}));
        open();
        QVERIFY(executeSql(QStringLiteral("UPDATE Kas SET Keterangan = ?"),
                           {QStringLiteral("Pertama")}));
        // This delete asks nothing, so the refusal is the first and single box. It makes the same
        // comparison with the kept values as the delete that asks.
        window()->HAPUSDELETETERPILIH();
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).text,
                 QStringLiteral("Data sudah berubah atau terhapus, silakan buka lagi"));
        QCOMPARE(tableRowCount(QStringLiteral("Kas")), 1);

        // An empty list has no selected row: nothing happens.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM Kas")));
        // The rows were removed behind the window's back, so the list has to be filled again
        // before it is empty.
        window()->IsiLV1();
        window()->HAPUSDELETETERPILIH();
        // Still the one message from the refusal above.
        QCOMPARE(m_seams.messages->shown.size(), 1);
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCashList)
#include "tst_cashlist.moc"
