/*
 * Opens either cash report in the main window over a temporary database and checks its list, total
 * and printed pages against rows of known date and amount. A test stores rows with storeCash() and
 * calls open(), which sets m_window for the helpers that read or click the window. It then
 * compares columns and the total label and, after print(), the pages caught by a PrintRecorder.
 * Rows mostly go in before open(), because opening already lists them, and the recorder has to
 * exist before Cetak is clicked. The fixed clock decides the default period and the printed stamp.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "ReportDesk.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanKasMasuk.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// The report's columns from left to right. The values serve as column indices, so their order must
// stay that of the headings.
enum Cell { CNo, CTanggal, CAmount, CKeterangan, COperator };

// A null of string type, to store a field without a value; the empty string is a separate case in
// the tests below.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
// The trailing blanks belong to the text, which is compared in full.
const QString kQuestion = QStringLiteral("Cetak laporan ke printer ?          ");

// One cash row of today with nothing in either amount; fields may be overridden.
bool storeCash(const QString &faktur, QVariantMap fields = {})
{
    // PemasukanPengeluaran stays PEMASUKAN unless overridden, even for a row with an outgoing
    // amount. The cash-out report lists such rows all the same, so it goes by the amount and not
    // by this field.
    return insertRow(Tbl::Kas, QVariantMap{{"Faktur", faktur},
                                           {"Tanggal", "2026-12-13 08:00:00"},
                                           {"Pemasukan", "0"},
                                           {"Pengeluaran", "0"},
                                           {"Operator", "admin"},
                                           {"Keterangan", "catatan"},
                                           {"PemasukanPengeluaran", "PEMASUKAN"}},
                     fields);
}

// Gives one string per printed line: its texts joined by bars, each led by its column, as in
// 10:No.|20:Tanggal. A drawn line reads RULE and a blank line is empty.
QStringList layout(const PrintRecorder &recorder, int page)
{
    return recorder.columnLayout(page, 119);
}

} // namespace

// The cash-in and cash-out reports opened in the main window, filled, totalled, printed.
class TestCashDirectionReport : public QObject
{
    Q_OBJECT

private:
    // Has to outlive the windows that read from it, so cleanup() closes them before it resets
    // this.
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;
    // Set by open() and null until then, so the helpers below can be used only after it.
    CashDirectionReport *m_window = nullptr;

    // Passes the shell a window name and a factory for the report. A window of another class casts
    // to null, which the QVERIFY around each call catches.
    CashDirectionReport *open(bool income)
    {
        if (income)
            m_window = qobject_cast<CashDirectionReport *>(shell()->openChild(
                QStringLiteral("EeLaporanKasMasuk"), [] { return new EeLaporanKasMasuk; }));
        else
            m_window = qobject_cast<CashDirectionReport *>(shell()->openChild(
                QStringLiteral("EeLaporanKasKeluar"), [] { return new EeLaporanKasKeluar; }));
        return m_window;
    }
    QString label(const char *name) const { return labelText(m_window, name); }
    QStringList column(int k) const { return reportColumn(m_window, k); }
    void setPeriod(const QDate &from, const QDate &to) { setReportPeriod(m_window, from, to); }
    // Clicks Cetak and answers its question so.
    void print(MsgAnswer answer)
    {
        // The answer is queued first, since the question comes up and is answered within the
        // click.
        answerNext(m_seams, {answer});
        clickAtCentre(m_window, "CmdCetak");
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Set before any window opens, because the report takes its period from the clock when it
        // is opened.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        // A fixed size keeps the clicks and the check for unreachable controls independent of the
        // size the window would choose.
        m_main->resize(1366, 768);
    }

    // Runs after a failed test too, so the next one starts without windows. The pointers are
    // cleared because the windows behind them are closed.
    void cleanup()
    {
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_window = nullptr;
        m_temp.reset();
    }

    void opensOnTheLastThirtyDays_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::newRow("cash in") << true << "LAPORAN KAS MASUK" << "Pemasukan";
        QTest::newRow("cash out") << false << "LAPORAN KAS KELUAR" << "Pengeluaran";
    }

    void opensOnTheLastThirtyDays()
    {
        QFETCH(bool, income);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        // K-0 lies one second before the period and K-1 on its first second. Both amounts are
        // filled so that the same rows serve both reports; the total of 7, not 12, shows that K-0
        // is left out.
        QVERIFY(storeCash("K-0", {{"Tanggal", "2026-11-12 23:59:59"}, {"Pemasukan", "5"},
                                  {"Pengeluaran", "5"}}));
        QVERIFY(storeCash("K-1", {{"Tanggal", "2026-11-13 00:00:00"}, {"Pemasukan", "7"},
                                  {"Pengeluaran", "7"}}));
        QVERIFY(open(income));
        QCOMPARE(m_window->objectName(), income ? QStringLiteral("EeLaporanKasMasuk")
                                                : QStringLiteral("EeLaporanKasKeluar"));
        // Thirty days back from 13 December is 13 November, and that day itself is included.
        QCOMPARE(m_window->picker(0)->date(), QDate(2026, 11, 13));
        QCOMPARE(m_window->picker(1)->date(), QDate(2026, 12, 13));
        QCOMPARE(m_window->findChild<QLineEdit *>(QStringLiteral("TxtTgl1"))->text(),
                 QStringLiteral("13 November 2026"));
        QCOMPARE(m_window->findChild<QLineEdit *>(QStringLiteral("TxtTgl2"))->text(),
                 QStringLiteral("13 December 2026"));
        QVERIFY(m_window->findChild<QWidget *>(QStringLiteral("Frame1")));
        QCOMPARE(m_window->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 300);
        QCOMPARE(label("Label7"), title);
        QCOMPARE(label("Label1"), QStringLiteral("MULAI TANGGAL"));
        QCOMPARE(label("Label2"), QStringLiteral("S/D TANGGAL"));
        QCOMPARE(column(CNo), QStringList{"1"});
        QCOMPARE(label("TxtTotal"), QStringLiteral("Total :   Rp. 7"));
        QStringList headings;
        QList<int> alignments;
        for (int k = 0; k < m_window->rows()->columnCount(); ++k) {
            headings << m_window->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
            // The mask drops the vertical part of the alignment. The cells are read from row 0, so
            // this needs K-1 to be listed.
            alignments << (m_window->rows()->index(0, k).data(Qt::TextAlignmentRole).toInt()
                           & Qt::AlignHorizontal_Mask);
        }
        QCOMPARE(headings, (QStringList{"No.", "Tanggal", heading, "Keterangan", "Operator"}));
        QCOMPARE(alignments, (QList<int>{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                         Qt::AlignLeft, Qt::AlignLeft}));
        // Gives the names of the controls that cannot be reached, so an empty list is the good
        // result.
        QCOMPARE(unreachableControls(m_window, {"TxtTanggal1", "TxtTanggal2", "CmdCetak",
                                                "CmdKeluar"}),
                 QStringList());
    }

    void numbersByRecordWithGaps_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("printed");
        // The list numbers all rows of the period by date, also those it leaves out: 11, 12 and 13
        // December are 1, 2 and 3, and cash in shows 1 and 3. The printout counts only its own
        // rows, 1 and 2.
        QTest::newRow("cash in") << true << QStringList{"1", "3"} << QStringList{"100", "200"}
                                 << "Total :   Rp. 300"
                                 << QStringList{"10: 1 |20:11-12-2026|40:100|60:sewa|140:admin",
                                                "10: 2 |20:13-12-2026|40:200|60:sewa|140:admin"};
        QTest::newRow("cash out") << false << QStringList{"2"} << QStringList{"50"}
                                  << "Total :   Rp. 50"
                                  << QStringList{"10: 1 |20:12-12-2026|40:50|60:beli|140:kasir"};
    }

    // Stored out of date order: the list follows Tanggal.
    void numbersByRecordWithGaps()
    {
        QFETCH(bool, income);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        QFETCH(QStringList, printed);
        QVERIFY(storeCash("K-3", {{"Tanggal", "2026-12-13 09:00:00"}, {"Pemasukan", "200"},
                                  {"Keterangan", "sewa"}}));
        QVERIFY(storeCash("K-1", {{"Tanggal", "2026-12-11 09:00:00"}, {"Pemasukan", "100"},
                                  {"Keterangan", "sewa"}}));
        QVERIFY(storeCash("K-2", {{"Tanggal", "2026-12-12 09:00:00"}, {"Pengeluaran", "50"},
                                  {"Operator", "kasir"}, {"Keterangan", "beli"},
                                  {"PemasukanPengeluaran", "PENGELUARAN"}}));
        QVERIFY(open(income));
        QCOMPARE(column(CNo), numbers);
        QCOMPARE(column(CAmount), amounts);
        QCOMPARE(label("TxtTotal"), total);
        PrintRecorder recorder;
        print(MsgAnswer::Yes);
        QCOMPARE(recorder.pages.size(), 1);
        // Without a header row the rows begin on the ninth line.
        QCOMPARE(layout(recorder, 0).mid(8, printed.size()), printed);
        // The rule comes right after the last expected row, so no further row was printed.
        QCOMPARE(layout(recorder, 0).value(8 + printed.size()), QStringLiteral("10:RULE"));
    }

    // The total is brought to a whole number after each row, not once at the end.
    void totalRoundedAtEachRow()
    {
        // 0 + 1.5 becomes 2, then 2 + 1.5 = 3.5 becomes 4, as halves go to the even number.
        // Rounding the plain sum once would give 3.
        QVERIFY(storeCash("K-1", {{"Pemasukan", "1.5"}}));
        QVERIFY(storeCash("K-2", {{"Pemasukan", "1.5"}}));
        QVERIFY(open(true));
        QCOMPARE(column(CAmount), (QStringList{"1.5", "1.5"}));
        QCOMPARE(label("TxtTotal"), QStringLiteral("Total :   Rp. 4"));
    }

    void amountCells_data()
    {
        // A QVariant, so that a row can hold null as well as text.
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("printed");
        QTest::newRow("zero") << QVariant("0") << false << "0" << "";
        QTest::newRow("letters") << QVariant("abc") << false << "0" << "";
        // A row is listed when its amount, brought to a whole number, is above zero: 0.5 goes to 0
        // and drops out, while 0.6 goes to 1 and stays.
        QTest::newRow("a half, down to even") << QVariant("0.5") << false << "0" << "";
        QTest::newRow("empty") << QVariant("") << false << "0" << "";
        QTest::newRow("no value") << kNull << false << "0" << "";
        QTest::newRow("negative") << QVariant("-5") << false << "0" << "";
        QTest::newRow("more than a half") << QVariant("0.6") << true << "1" << "1";
        QTest::newRow("a half, up to even") << QVariant("1.5") << true << "2" << "2";
        // Reading stops at the first character that cannot continue the number, so "1,5" counts as
        // 1 and " 12abc " as 12.
        QTest::newRow("comma after a digit") << QVariant("1,5") << true << "1" << "1";
        QTest::newRow("digits, no grouping added") << QVariant("2500000") << true
                                                   << "2,500,000" << "2,500,000";
        QTest::newRow("blanks around") << QVariant(" 12abc ") << true << "12" << "12";
        // Too large for a double, it is treated like a zero and does not turn the total into
        // infinity.
        QTest::newRow("beyond a double") << QVariant("1e999") << false << "0" << "";
    }

    // An amount listed is shown as stored, totalled and printed as its leading number.
    void amountCells()
    {
        QFETCH(QVariant, amount);
        QFETCH(bool, listed);
        QFETCH(QString, total);
        QFETCH(QString, printed);
        QVERIFY(storeCash("K-1", {{"Pemasukan", amount}}));
        QVERIFY(open(true));
        // The cell keeps the stored text, blanks and letters included; only the total and the
        // printout use the number read from it.
        QCOMPARE(column(CAmount), listed ? QStringList{amount.toString()} : QStringList{});
        QCOMPARE(label("TxtTotal"), QStringLiteral("Total :   Rp. ") + total);
        PrintRecorder recorder;
        print(MsgAnswer::Yes);
        // With nothing listed, even Yes gives no page.
        QCOMPARE(recorder.pages.size(), listed ? 1 : 0);
        if (listed)
            QCOMPARE(layout(recorder, 0).value(8),
                     QStringLiteral("10: 1 |20:13-12-2026|")
                         + (printed.isEmpty() ? QString() : "40:" + printed + "|")
                         + QStringLiteral("60:catatan|140:admin"));
    }

    void hugeAmountsCrashNothing()
    {
        QVERIFY(storeCash("K-1", {{"Pemasukan", "9e99"}}));
        QVERIFY(storeCash("K-2", {{"Pemasukan", "9e99"}}));
        QVERIFY(open(true));
        QCOMPARE(column(CAmount), (QStringList{"9e99", "9e99"}));
        // The sum is 1.8e100, a number of 101 digits; grouped by threes from the right, it leaves
        // 18 in front. Only the start is compared, because the digits further on depend on how a
        // double rounds.
        QVERIFY(label("TxtTotal").startsWith(QStringLiteral("Total :   Rp. 18,000,000,")));
    }

    void period_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("total");
        // 2 + 3 + 4 = 9. The first day counts from its midnight and the last one through its
        // daytime, while K-1, a second too early, and K-5, at the following midnight, stay out.
        QTest::newRow("both ends, 10:00 on the last day")
            << QDate(2026, 12, 2) << QDate(2026, 12, 4) << QStringList{"1", "2", "3"}
            << "Total :   Rp. 9";
        // Numbering starts with the period: K-4 is the fourth row stored, but number 1 here.
        QTest::newRow("one day") << QDate(2026, 12, 4) << QDate(2026, 12, 4)
                                 << QStringList{"1"} << "Total :   Rp. 4";
        // The two dates are not swapped; such a period matches nothing.
        QTest::newRow("first day after the last") << QDate(2026, 12, 4) << QDate(2026, 12, 2)
                                                  << QStringList{} << "Total :   Rp. 0";
    }

    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        QFETCH(QString, total);
        QVERIFY(storeCash("K-1", {{"Tanggal", "2026-12-01 23:59:59"}, {"Pemasukan", "1"}}));
        QVERIFY(storeCash("K-2", {{"Tanggal", "2026-12-02 00:00:00"}, {"Pemasukan", "2"}}));
        QVERIFY(storeCash("K-3", {{"Tanggal", "2026-12-03 08:00:00"}, {"Pemasukan", "3"}}));
        QVERIFY(storeCash("K-4", {{"Tanggal", "2026-12-04 10:00:00"}, {"Pemasukan", "4"}}));
        QVERIFY(storeCash("K-5", {{"Tanggal", "2026-12-05 00:00:00"}, {"Pemasukan", "5"}}));
        QVERIFY(open(true));
        // Opening has already listed all five rows under the default period, so the change of
        // dates must make the list anew.
        setPeriod(from, to);
        QCOMPARE(column(CNo), listed);
        QCOMPARE(label("TxtTotal"), total);
    }

    void failedListIsEmptyAndQuiet()
    {
        QVERIFY(storeCash("K-1", {{"Pemasukan", "5"}}));
        QVERIFY(open(true));
        QCOMPARE(m_window->rows()->rowCount(), 1);
        // The table goes after one row is on show, so the next listing fails and also has to clear
        // what was there.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE Kas")));
        setPeriod(QDate(2026, 12, 1), QDate(2026, 12, 13));
        QCOMPARE(m_window->rows()->rowCount(), 0);
        QCOMPARE(label("TxtTotal"), QStringLiteral("Total :   Rp. 0"));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void printsThePageAsListed()
    {
        QVERIFY(storeShopHeader());
        // The null note leaves no entry for column 60 on the printed line, and the operator still
        // stands at 140.
        QVERIFY(storeCash("K-1", {{"Pengeluaran", "1500"}, {"Keterangan", kNull}}));
        QVERIFY(open(false));
        PrintRecorder recorder;
        print(MsgAnswer::Yes);
        // The one message is the question before printing; the printout itself adds none.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(recorder.pages.size(), 1);
        // The shop's three lines move the first row to the twelfth line, against the ninth without
        // them.
        QCOMPARE(layout(recorder, 0),
                 (QStringList{"", "", "",
                              "10:Toko Gas Makmur", "10:Jl. Merdeka 5", "10:Bandung", "",
                              "10:LAPORAN KAS KELUAR",
                              "10:RULE",
                              "10:No.|20:Tanggal|40:Pengeluaran|60:Keterangan|140:Operator",
                              "10:RULE",
                              "10: 1 |20:13-12-2026|40:1,500|140:admin",
                              "10:RULE",
                              "10:MULAI TANGGAL|30:13 November 2026",
                              "10:S/D TANGGAL|30:13 December 2026|70:Total :   Rp. 1,500",
                              "10:RULE",
                              "10:Cetak: 13-12-2026 10:00  Oleh: admin"}));
    }

    // A note past column 140 puts the operator on a line of its own below it.
    void aLongNotePushesTheOperatorDown()
    {
        // Starting at column 60, 83 characters reach column 143, past the operator's 140. The note
        // is printed whole, not cut to fit.
        QVERIFY(storeCash("K-1", {{"Pemasukan", "5"}, {"Keterangan", QString(83, 'x')}}));
        QVERIFY(storeCash("K-2", {{"Pemasukan", "6"}}));
        QVERIFY(open(true));
        PrintRecorder recorder;
        print(MsgAnswer::Yes);
        const QStringList lines = layout(recorder, 0);
        QVERIFY2(lines.value(8).endsWith(QString(83, 'x')), qPrintable(lines.value(8)));
        QCOMPARE(lines.value(9), QStringLiteral("140:admin"));
        QVERIFY(lines.value(10).startsWith(QStringLiteral("10: 2 |")));
    }

    void theQuestionComesFirst_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("pages");
        QTest::newRow("Yes prints") << 1 << int(MsgAnswer::Yes) << 1;
        QTest::newRow("No prints nothing") << 1 << int(MsgAnswer::No) << 0;
        // The question is put even when there is nothing to print.
        QTest::newRow("empty list: asked, Yes prints nothing") << 0 << int(MsgAnswer::Yes)
                                                               << 0;
    }

    void theQuestionComesFirst()
    {
        QFETCH(int, count);
        QFETCH(int, answer);
        QFETCH(int, pages);
        if (count > 0)
            QVERIFY(storeCash("K-1", {{"Pemasukan", "5"}}));
        QVERIFY(open(true));
        PrintRecorder recorder;
        print(MsgAnswer(answer));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest &asked = m_seams.messages->shown.at(0);
        QCOMPARE(asked.text, kQuestion);
        QCOMPARE(asked.title, QStringLiteral("Konfirmasi"));
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(asked.defaultAnswer, MsgAnswer::Yes);
        QCOMPARE(asked.icon, MsgIcon::Question);
        QCOMPARE(recorder.pages.size(), pages);
        // When nothing is printed, not even an empty document is started.
        QCOMPARE(recorder.documents.size(), pages);
    }

    void seventyOneRowsPrintSeventyAndOne()
    {
        // The minutes wrap at 60: row 60 gets 08:00, and row 61 shares 08:01 with row 1. The
        // list's order is therefore not that of n, and the checks below go by the printed number,
        // not by the note.
        for (int n = 1; n <= 71; ++n)
            QVERIFY(storeCash(QStringLiteral("K-%1").arg(n),
                              {{"Tanggal", QStringLiteral("2026-12-13 08:%1:00")
                                               .arg(n % 60, 2, 10, QLatin1Char('0'))},
                               {"Pemasukan", "10"}, {"Keterangan", QString::number(n)}}));
        QVERIFY(open(true));
        PrintRecorder recorder;
        print(MsgAnswer::Yes);
        QCOMPARE(recorder.pages.size(), 2);
        int number = 0;
        for (int page = 0; page < 2; ++page) {
            // A page holds 70 rows, so the 71st alone brings a second page with its own head and
            // foot.
            const int rows = page == 0 ? 70 : 1;
            const QStringList lines = layout(recorder, page);
            // Without a header row: three empty lines, one more, the title, the heads.
            QCOMPARE(lines.mid(0, 8),
                     (QStringList{"", "", "", "", "10:LAPORAN KAS MASUK", "10:RULE",
                                  "10:No.|20:Tanggal|40:Pemasukan|60:Keterangan|140:Operator",
                                  "10:RULE"}));
            // Eight lines of head and five of foot surround the rows: 83 lines on the first page
            // and 14 on the second.
            QCOMPARE(lines.size(), 8 + rows + 5);
            // Carried over from page to page, so the last row is 70 on the first and 71 on the
            // second: numbering does not restart.
            number += rows;
            QVERIFY2(lines.value(7 + rows).startsWith(QStringLiteral("10: %1 |").arg(number)),
                     qPrintable(lines.value(7 + rows)));
            // Each page repeats the total of the whole list, 71 times 10, and not a sum of its own
            // rows.
            QCOMPARE(lines.mid(8 + rows),
                     (QStringList{"10:RULE", "10:MULAI TANGGAL|30:13 November 2026",
                                  "10:S/D TANGGAL|30:13 December 2026|70:Total :   Rp. 710",
                                  "10:RULE", "10:Cetak: 13-12-2026 10:00  Oleh: admin"}));
        }
    }
};

QTEST_MAIN(TestCashDirectionReport)
#include "tst_cashdirectionreport.moc"
