/*
 * These cases run the same checks on two cash reports, the cash flow and the daily cash of one
 * operator. What differs between the two, such as columns, labels, the way to refill and the
 * expected sheet, is held in a CashReport, and each data row names the report it is for. prepare()
 * looks that entry up and opens a new desk, so it has to come first in a case; the store, open and
 * read helpers all go through the entry it sets. Rows are then stored before the report is opened,
 * which reads them.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "MoneySheets.h"
#include "PrintRecorder.h"
#include "ReportDesk.h"

#include "app/FrmUtama.h"
#include "frames/ReportWindow.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanKas.h"
#include "reports/EeLaporanKasHarian.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QLabel>
#include <QtTest>

// What both cash reports do as report windows over the cash table, written once and
// checked on each; what one report alone does is tested in its own file.

namespace {

// A null that still has the type of a text. It stores no value at all, which amountCells keeps
// apart from the empty text.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// Both entries in report() are filled by position, so a field added or moved here must be added or
// moved in each of them. The function fields are plain pointers, which means that the lambdas
// given for them cannot capture anything.
struct CashReport
{
    QString className;
    QWidget *(*create)();
    // One cash row of the report's opening day, by admin; fields may be overridden.
    QVariantMap (*row)(const QString &key);
    // Positions in the list, counted from 0 with the row number as column 0.
    int incomeColumn;
    int expenseColumn;
    // The labels of income, expense and balance.
    QStringList totalLabels;
    QStringList controls;
    // Labels and what they show once a refill has failed.
    QList<QPair<QString, QString>> failedLabels;
    // The refill that the operator starts.
    void (*refill)(QWidget *window);
    // The two rows of the printed sample, an income and an expense without a note.
    QList<QPair<QString, QVariantMap>> sample;
    // The width handed to the recorder when the printed page is read back; the positions in the
    // expected lines belong to it.
    int layoutWidth;
    QStringList printed;
};

const CashReport &report(const QString &name)
{
    // Built on the first call and kept until the program ends, so the test class may hold a
    // pointer to it. In the sample the expense of 30000.5 prints as 30000, since a half goes to
    // the even neighbour, and the balance is 100,000 - 30,000 = 70,000. Amounts in the rows are
    // printed without grouping, those in the summary with it.
    static const CashReport flow{
        QStringLiteral("EeLaporanKas"),
        [] { return static_cast<QWidget *>(new EeLaporanKas); },
        cashFlowRecord,
        4,
        5,
        {"TxtPemasukan", "TxtPengeluaran", "TxtSaldo"},
        {"TxtPemasukanPengeluaran", "TxtOperator", "TxtTanggal1", "TxtTanggal2", "CmdCetak",
         "CmdKeluar"},
        {{"TxtPemasukan", ""}, {"TxtPengeluaran", ""}, {"TxtSaldo", ""},
         {"TxtHeader", "LAPORAN KAS KELUAR"}},
        [](QWidget *window) {
            // Typing a direction refills the list. The heading follows the typed word even when
            // the read fails, which is why failedLabels expects the expense heading beside blank
            // totals.
            typeInto(window, "TxtPemasukanPengeluaran", QStringLiteral("PENGELUARAN"));
        },
        {{"SW-1",
          {{"Pemasukan", "100000"}, {"Status", "Pemasukan"},
           {"PemasukanPengeluaran", "Pemasukan"}}},
         {"KK-1",
          {{"Pengeluaran", "30000.5"}, {"Keterangan", kNull},
           {"PemasukanPengeluaran", "PENGELUARAN"}}}},
        176,
        {"", "", "",
         "5:Toko Gas Makmur", "5:Jl. Merdeka 5", "5:Bandung", "",
         "5:LAPORAN KAS (CASH FLOW)",
         "5:RULE",
         "5:No.|15:Faktur|55:Tanggal|75:Arah|95:Pemasukan"
         "|115:Pengeluaran|130:Operator|150:Keterangan",
         "5:RULE",
         "5: 1 |15:SW-1|55:13-12-2026|75:Pemasukan|95:100000|115:0"
         "|130:admin|150:catatan|0: ",
         "5: 2 |15:KK-1|55:13-12-2026|75:PENGELUARAN|95:0|115:30000"
         "|130:admin|150: ",
         "5:RULE",
         "5:MULAI TANGGAL|30:13 December 2026|100:Total Pemasukan|120:100,000",
         "5:S/D TANGGAL|30:13 December 2026|100:Total Pengeluaran|120:30,000",
         "5:Operator|30:SEMUA|100:Saldo Temporer|120:70,000",
         "5:RULE",
         "5:Cetak: 13-12-2026 10:00  Oleh: admin"}};
    // Unlike the cash flow, this report shows 0 and not a blank after a failed read, and groups
    // the amounts in its rows. The key of a row becomes its note here, so "sewa" is printed at 80,
    // while the row with a null note prints nothing at that position.
    static const CashReport daily{
        QStringLiteral("EeLaporanKasHarian"),
        [] { return static_cast<QWidget *>(new EeLaporanKasHarian); },
        dailyCashRecord,
        2,
        3,
        {"LblPemasukan", "LblPengeluaran", "LblTotal"},
        {"TxtNama", "TxtTanggal1", "CmdProses", "CmdCetak", "CmdKeluar"},
        {{"LblNama", "admin"}, {"LblTanggal", "13 December 2026"}, {"LblPemasukan", "0"},
         {"LblPengeluaran", "0"}, {"LblTotal", "0"}},
        [](QWidget *window) { clickAtCentre(window, "CmdProses"); },
        {{"sewa", {{"Pemasukan", "100000"}}},
         {"bensin", {{"Pengeluaran", "30000.5"}, {"Keterangan", kNull}}}},
        119,
        {"", "", "",
         "10: Toko Gas Makmur ", "10:Jl. Merdeka 5", "10:Bandung ", "",
         "10:LAPORAN KAS HARIAN TIAP OPERATOR",
         "10:RULE",
         // At 150 in 7 points the head reaches the right margin.
         "10:No.|20:Tanggal|40:Pemasukan|60:Pengeluaran|80:Keterangan|150:Operato",
         "10:RULE",
         "10: 1 |20:13-12-2026|40:100,000|60:0|80:sewa|150:admin|0: ",
         "10: 2 |20:13-12-2026|40:0|60:30,000|150:admin|0: ",
         "10:RULE",
         "10:Operator|40:admin",
         "10:Tanggal|40:13 December 2026",
         "10:Pemasukan|40:100,000",
         "10:Pengeluaran|40:30,000",
         "10:Total|40:70,000",
         "10:RULE",
         "10:Cetak: 13-12-26 10:00 Oleh: admin"}};
    // A name other than "cash flow" gives the daily report, a misspelt one included. A third
    // report needs its own branch here as well as a name in kReports.
    return name == QLatin1String("cash flow") ? flow : daily;
}

const QStringList kReports{"cash flow", "daily cash"};

// A row of a case on one report, named "<report>: <case>", the report its first column.
QTestData &row(const QString &report, const QString &caseName)
{
    // The report name is streamed here, so reportColumn() must add its column before a case adds
    // its own. The caller goes on streaming the remaining values.
    return QTest::newRow(qPrintable(report + QStringLiteral(": ") + caseName)) << report;
}

} // namespace

class TestCashReports : public QObject
{
    Q_OBJECT

private:
    ReportDesk m_desk;
    // Set by prepare() and used without a check by the helpers below, so none of them may be
    // called before it.
    const CashReport *m_report = nullptr;

    static void reportColumn() { QTest::addColumn<QString>("report"); }

    // A fresh database and the main window, for the report of the current row.
    void prepare()
    {
        QFETCH(QString, report);
        // The fetched variable hides the function of the same name, hence the leading colons.
        m_report = &::report(report);
        QVERIFY(m_desk.open({{"admin", {"laporan"}}, {"kasir", {"kas"}}}));
    }

    bool store(const QString &key, const QVariantMap &fields = {})
    {
        // The report's own default record comes first and the given fields replace parts of it.
        // The key is the invoice number on one report and the note on the other.
        return insertRow(Tbl::Kas, m_report->row(key), fields);
    }

    ReportWindow *window() const
    {
        // Gives null when the child found is not a report window or there is none.
        return qobject_cast<ReportWindow *>(m_desk.child(m_report->className));
    }
    ReportWindow *open()
    {
        m_desk.openChild(m_report->className, m_report->create);
        return window();
    }
    // The colons are needed because the static member reportColumn() hides the helper of that
    // name.
    QStringList column(int k) const { return ::reportColumn(window(), k); }
    QStringList totals() const
    {
        QStringList shown;
        for (const QString &name : m_report->totalLabels)
            shown << labelText(window(), qPrintable(name));
        return shown;
    }
    const QList<MessageRequest> &shown() { return m_desk.seams().messages->shown; }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void cleanup()
    {
        m_desk.close();
        // The next case has to choose its report anew and cannot go on with the one from the case
        // before.
        m_report = nullptr;
    }

    void everyControlIsReachableByTheMouse_data()
    {
        reportColumn();
        for (const QString &r : kReports)
            row(r, "controls");
    }

    void everyControlIsReachableByTheMouse()
    {
        prepare();
        QVERIFY(open());
        // Comparing with an empty list instead of checking a flag makes a failure report the
        // difference between the lists.
        QCOMPARE(unreachableControls(window(), m_report->controls), QStringList());
    }

    // Each amount beside a row of 1: the totals count what the cells show, or more.
    void amountCells_data()
    {
        reportColumn();
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("total");
        const QString flow = QStringLiteral("cash flow");
        // The cash flow reads the number at the start of a text and adds what the cell shows:
        // "12abc" counts as 12, so with the row of 1 the total is 13.
        row(flow, "digits then letters") << QVariant("12abc") << "12" << "13";
        row(flow, "a letter first") << QVariant("abc") << "0" << "1";
        row(flow, "half down to even") << QVariant("12.5") << "12" << "13";
        // 13.5 becomes 14 before it is added, so the total is 15. The daily report gets 14 from
        // the same amount.
        row(flow, "half up to even") << QVariant("13.5") << "14" << "15";
        row(flow, "plain digits, no grouping") << QVariant("2500000") << "2500000"
                                               << "2,500,001";
        // Reading stops at the comma, so "1,500" counts as 1 and not as fifteen hundred.
        row(flow, "comma after a digit") << QVariant("1,500") << "1" << "2";
        row(flow, "negative") << QVariant("-7") << "-7" << "-6";
        row(flow, "no value") << kNull << "" << "1";
        row(flow, "beyond a double") << QVariant("1e999") << "" << "1";
        // The daily cells show numbers only, the summary counts every record.
        const QString daily = QStringLiteral("daily cash");
        // The text as a whole is no number, so the cell stays empty, but the summary still takes
        // the leading 12 and gives 12 + 1 = 13.
        row(daily, "digits then letters") << QVariant("12abc") << "" << "13";
        row(daily, "a letter first") << QVariant("abc") << "" << "1";
        row(daily, "a comma after a digit") << QVariant("1,500") << "" << "2";
        row(daily, "empty") << QVariant("") << "" << "1";
        row(daily, "no value") << kNull << "" << "1";
        row(daily, "grouped") << QVariant("1234567") << "1,234,567" << "1,234,568";
        row(daily, "blanks around") << QVariant(" 250 ") << "250" << "251";
        // Here the amounts are added first and rounded afterwards: 12.5 + 1 = 13.5 gives 14,
        // although the cells show 12 and 1. In the next row 13.5 + 1 = 14.5 goes down to the even
        // 14.
        row(daily, "half down to even") << QVariant("12.5") << "12" << "14";
        row(daily, "half up to even") << QVariant("13.5") << "14" << "14";
        row(daily, "negative") << QVariant("-7") << "-7" << "-6";
        row(daily, "an exponent") << QVariant("2e3") << "2,000" << "2,001";
        row(daily, "beyond a double") << QVariant("1e999") << "" << "1";
    }

    void amountCells()
    {
        QFETCH(QVariant, amount);
        QFETCH(QString, cell);
        QFETCH(QString, total);
        prepare();
        // The same amount goes in as income and as expense, so both columns are checked at once
        // and the balance must be 0 whatever the amount is.
        QVERIFY(store("K-1", {{"Pemasukan", amount}, {"Pengeluaran", amount}}));
        QVERIFY(store("K-2", {{"Pemasukan", "1"}, {"Pengeluaran", "1"}}));
        QVERIFY(open());
        QCOMPARE(column(m_report->incomeColumn), (QStringList{cell, "1"}));
        QCOMPARE(column(m_report->expenseColumn), (QStringList{cell, "1"}));
        QCOMPARE(totals(), (QStringList{total, total, "0"}));
    }

    // A refill whose read fails leaves no rows and says nothing.
    void aFailedListIsQuiet_data()
    {
        reportColumn();
        for (const QString &r : kReports)
            row(r, "table gone");
    }

    void aFailedListIsQuiet()
    {
        prepare();
        QVERIFY(store("K-1", {{"Pemasukan", "5"}}));
        QVERIFY(open());
        // Makes sure that a row was listed before, as an empty list after the refill would
        // otherwise prove nothing.
        QCOMPARE(window()->rows()->rowCount(), 1);
        // With the table gone the next read has to fail, while the window stays open with its old
        // row until it is refilled.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE Kas")));
        m_report->refill(window());
        QCOMPARE(window()->rows()->rowCount(), 0);
        for (const auto &[name, text] : m_report->failedLabels)
            QCOMPARE(window()->findChild<QLabel *>(name)->text(), text);
        QVERIFY(shown().isEmpty());
    }

    void printsTheSheetAsListed_data()
    {
        reportColumn();
        for (const QString &r : kReports)
            row(r, "an income and an expense");
    }

    void printsTheSheetAsListed()
    {
        prepare();
        // Must be stored before printing: it supplies the shop's name, address and town at the top
        // of both expected sheets.
        QVERIFY(storeShopHeader());
        for (const auto &[key, fields] : m_report->sample)
            QVERIFY(store(key, fields));
        QVERIFY(open());
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QVERIFY(shown().isEmpty());
        QCOMPARE(recorder.pages.size(), 1);
        // Compares the page line by line, so spacing, rules and the order of the rows count as
        // well as the amounts.
        QCOMPARE(recorder.columnLayout(0, m_report->layoutWidth), m_report->printed);
    }

    void anEmptyListPrintsNothing_data()
    {
        reportColumn();
        for (const QString &r : kReports)
            row(r, "no rows");
    }

    void anEmptyListPrintsNothing()
    {
        prepare();
        QVERIFY(open());
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        // Not even a page with heads and zero totals may come out, and the operator gets no
        // message about it.
        QCOMPARE(recorder.pages.size(), 0);
        QVERIFY(shown().isEmpty());
    }

    void aPrinterThatCannotPrintSaysSo_data()
    {
        reportColumn();
        for (const QString &r : kReports)
            row(r, "printer off");
    }

    void aPrinterThatCannotPrintSaysSo()
    {
        prepare();
        QVERIFY(store("K-1"));
        QVERIFY(open());
        PrintRecorder recorder;
        // Has to be set before the click, because the failure is met when the printer is opened,
        // before a page exists.
        recorder.failAtOpen = QStringLiteral("printer mati");
        clickAtCentre(window(), "CmdCetak");
        QVERIFY(recorder.pages.isEmpty());
        QCOMPARE(shown().size(), 1);
        // Only the end of the message is compared, where the printer's own reason stands; the
        // wording before it is left open.
        QVERIFY(shown().at(0).text.endsWith(QStringLiteral("printer mati")));
        // The failed print must leave the list as it was, so that the operator can try again.
        QCOMPARE(window()->rows()->rowCount(), 1);
    }
};

QTEST_MAIN(TestCashReports)
#include "tst_cashreports.moc"
