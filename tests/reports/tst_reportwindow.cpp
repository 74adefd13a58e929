/*
 * Tests the shared report frame through TestReport, a small subclass that supplies a statement
 * over the cash table and counts the fills, chart drawings and prints the frame asks of it. A test
 * stores its rows, adjusts the configuration from reportConfig() and calls open(), which has the
 * main window create or reactivate the report. Filter changes, activations and clicks then lead
 * the frame back into the overrides, whose counters, totals and listed rows are compared. The
 * configuration has to be changed before the first open(), because a report that exists already
 * keeps its own.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "TempDatabase.h"

#include "master/CustomerStore.h"
#include "app/FrmUtama.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Names.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "frames/ReportWindow.h"
#include "ui/BubbleButton.h"
#include "ui/DateMirror.h"

#include <QAbstractItemView>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QtTest>

namespace {

// A small report over the cash book: the rows of the period by operator, as any report
// of the frame is made, with counters of what the frame ran.
class TestReport : public ReportWindow
{
    Q_OBJECT
public:
    // load() is called here and not left to the base constructor: virtual calls made while the
    // base is being built would not reach the overrides of this class.
    explicit TestReport(ReportWindowConfig config) : ReportWindow(std::move(config))
    {
        setObjectName(QStringLiteral("TestReport"));
        load();
    }

    // Raised by afterFill(), so it counts completed fills, including those of a failed statement
    // that end with an empty list, but not reads that break off part way.
    int fills = 0;
    int charts = 0;
    int prints = 0;
    // Makes listStatement() name a table that does not exist, so that the statement itself fails
    // and not the reading of a row.
    bool broken = false;
    bool unordered = false; // rows as read, so that a failing row comes after others
    // Stays empty for a list without rows, which tells "nothing listed" apart from a sum of 0.
    QString total;
    QString roundedTotal; // brought to whole units after each cell with a fraction

    // Only counts, so a test can click the print button without producing pages.
    void CetakLAPORAN() override { ++prints; }
    QTableView *list() const { return m_list; }
    QChartView *chartView() const { return m_chart; }

protected:
    // Builds the query from the filters as they stand at the moment of each fill. The values are
    // added in the order of their question marks, period first and operator second. The other two
    // combos do not enter the condition, so changing them refills the list without narrowing it.
    Statement listStatement(const SqlDialect &dialect) const override
    {
        const QString tanggal = dialect.quoteName(QLatin1String(Col::Tanggal));
        // The period is half open: from the start of the first day up to, but not including, the
        // start of the day after the last. For 13 November to 13 December a row at 2026-12-13
        // 23:59:59 is in and one at 2026-12-14 00:00:00 is out.
        Where where;
        where.parts << tanggal + QStringLiteral(" >= ?") << tanggal + QStringLiteral(" < ?");
        // With a single picker, picker(1) is null and the first one gives both ends, so the period
        // is that one day.
        const QDate last = picker(picker(1) ? 1 : 0)->date();
        where.values << dayStart(picker(0)->date()) << nextDayStart(last);
        // A report without this combo, or one set to SEMUA in whatever case, gets no operator
        // condition. An empty text does not mean all: it looks for an empty operator name.
        if (QComboBox *operatorFilter = combo(QStringLiteral("TxtOperator"));
            operatorFilter && !meansAll(operatorFilter->currentText()))
            where.add(dialect.equalsText(dialect.quoteName(QLatin1String(Col::Operator)),
                                         TrimBlanks(operatorFilter->currentText())));
        const QString table = broken ? QStringLiteral("KasHilang") : QLatin1String(Tbl::Kas);
        const QString order = unordered ? QString()
                                        : QStringLiteral(" ORDER BY ")
                                              + dialect.quoteName(QLatin1String(Col::Faktur));
        // The three parts go in through one arg() call, so a percent sign inside an inserted part
        // is not taken for a place marker.
        return {QStringLiteral("SELECT * FROM %1 WHERE %2%3").arg(table, where.sql(), order),
                where.values};
    }
    // Both sums are taken from the cells of column 3, "Masuk", and not from the database, so they
    // always describe the rows on display. The rounded one is worked out for an empty list too and
    // then gives "0".
    void afterFill() override
    {
        ++fills;
        total = rows()->rowCount() ? columnTotal(3).grouped(QLatin1Char(',')) : QString();
        roundedTotal = totalRoundedAtEachRow(3).plain();
    }
    // Labels and values belong together by position, so both lists need the same length. The title
    // takes up the operator text, which lets a test see that a drawing used the current filter.
    void drawChart() override
    {
        ++charts;
        showChart(QStringLiteral("GRAFIK ") + combo(QStringLiteral("TxtOperator"))->currentText(),
                  {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")},
                  {1500, 0, 250.5});
    }
};

// Measures are in twips, 15 to a pixel, so the box is 2055 / 15 = 137 pixels wide. The start date
// is counted back from the day of the test clock: 30 days before 13 December 2026 is 13 November.
ReportPicker pickerAt(const char *picker, const char *box, int top, int daysBefore)
{
    ReportPicker p;
    p.pickerName = QLatin1String(picker);
    p.boxName = QLatin1String(box);
    p.label = QStringLiteral("MULAI TANGGAL");
    p.labelTwips = QPoint(120, top);
    p.twips = QRect(1920, top, 2415, 375);
    p.boxWidthTwips = 2055;
    p.startDaysBeforeToday = daysBefore;
    return p;
}

// The tests depend on the order here: they change the operator filter as combos[0], read the
// number from column 1 and total column 3.
ReportWindowConfig reportConfig()
{
    ReportWindowConfig c;
    c.titleText = QStringLiteral("LAPORAN UJI");
    c.frameTwips = QRect(120, 480, 4575, 1335);
    c.pickers = {pickerAt("TxtTanggal1", "TxtTgl1", 240, 30),
                 pickerAt("TxtTanggal2", "TxtTgl2", 720, 0)};
    // No name is set, so the combo keeps its default one; listStatement() and the tests find it as
    // "TxtOperator".
    ReportCombo operatorFilter;
    operatorFilter.fill = ReportCombo::Fill::Operators;
    operatorFilter.twips = QRect(5160, 720, 2055, 315);
    ReportCombo direction;
    direction.name = QStringLiteral("TxtJenis");
    direction.entries = {QStringLiteral("PEMASUKAN"), QStringLiteral("PENGELUARAN")};
    direction.twips = QRect(7400, 720, 2055, 315);
    ReportCombo customer;
    customer.name = QStringLiteral("TxtPelanggan");
    customer.fill = ReportCombo::Fill::Rows;
    customer.readRows = customerCodes;
    // Starts blank although its list offers SEMUA, which separates the start text from the first
    // entry.
    customer.startText = QString();
    customer.twips = QRect(9600, 720, 2055, 315);
    c.combos = {operatorFilter, direction, customer};
    c.columns = {{QStringLiteral("No"), 600, {}},
                 {QStringLiteral("Faktur"), 2000, QLatin1String(Col::Faktur)},
                 {QStringLiteral("Operator"), 1500, QLatin1String(Col::Operator)},
                 {QStringLiteral("Masuk"), 1500, QLatin1String(Col::Pemasukan)}};
    return c;
}

// The amount is a QVariant so that a test can store a null or a text that is no number, as
// totalsFromTheCells() does.
bool storeCash(const QString &faktur, const QString &tanggal, const QString &operatorName,
               const QVariant &amount = QStringLiteral("1000"))
{
    return insertRow(Tbl::Kas, {{"Faktur", faktur},
                                {"Tanggal", tanggal},
                                {"Pemasukan", amount},
                                {"Pengeluaran", "0"},
                                {"Operator", operatorName}});
}


} // namespace

// The report frame as its windows use it: made through the main window, refilled at
// activation and at filter changes, its dates mirrored, its combos filled, its list or
// chart sized with the window, closed to the home screen.
class TestReportWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // The maker runs only when no such report is open; otherwise the existing window comes back
    // and the config passed in has no effect. The lambda holds its own copy of the config.
    TestReport *open(const ReportWindowConfig &config = reportConfig())
    {
        QWidget *window = m_main->openChild(QStringLiteral("TestReport"),
                                            [config] { return new TestReport(config); });
        return qobject_cast<TestReport *>(window);
    }
    // Lists the numbers in display order, so comparisons also check the sorting by Faktur.
    QStringList faktur(TestReport *report) const
    {
        QStringList cells;
        for (int row = 0; row < report->rows()->rowCount(); ++row)
            cells << report->rows()->cell(row, 1);
        return cells;
    }
    // Away to the home screen and back: a new activation.
    void reactivate()
    {
        m_main->FocusHomeScreen();
        // The default config does no harm here: the report is still open and keeps the one it was
        // made with.
        open();
    }

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Date pickers take their start from this day, so the dates expected in the tests are
        // fixed.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        // These two names are also the ones the operator combo is expected to offer.
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("kas")}));
        QVERIFY(grantRights(QStringLiteral("Budi"), {QStringLiteral("kas")}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{"Kode", "P-01"}, {"Nama", "Ani"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{"Kode", "P-02"}, {"Nama", "Wati"}}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The window goes first, while the database it reads from still exists.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void loadsWithItsStartValuesAndFillsAtActivation()
    {
        // The rows sit on the edges of the default period, 13 November to 13 December: K-1 and K-2
        // on its first and last day, K-3 a day too early and K-4 at the very midnight where it
        // ends.
        QVERIFY(storeCash("K-1", "2026-11-13 00:00:00", "admin"));
        QVERIFY(storeCash("K-2", "2026-12-13 00:00:00", "Budi"));
        QVERIFY(storeCash("K-3", "2026-11-12 00:00:00", "admin"));
        QVERIFY(storeCash("K-4", "2026-12-14 00:00:00", "admin"));
        TestReport *report = open();
        QVERIFY(report);
        QCOMPARE(report->picker(0)->date(), QDate(2026, 11, 13));
        QCOMPARE(report->picker(1)->date(), QDate(2026, 12, 13));
        QCOMPARE(report->picker(0)->box()->text(), QStringLiteral("13 November 2026"));
        QCOMPARE(report->combo("TxtOperator")->currentText(), QStringLiteral("SEMUA"));
        QCOMPARE(report->combo("TxtJenis")->currentText(), QStringLiteral("SEMUA"));
        QCOMPARE(report->combo("TxtPelanggan")->currentText(), QString());
        // Both end days are in the period; the days around them are not.
        QCOMPARE(faktur(report), (QStringList{"K-1", "K-2"}));
        // One fill in total: setting the start values of pickers and combos must not trigger fills
        // of its own before the activation does.
        QCOMPARE(report->fills, 1);
        QCOMPARE(report->findChild<QFrame *>(QStringLiteral("Frame1"))->palette()
                     .color(QPalette::Window),
                 report->palette().color(QPalette::Window));
        QVERIFY(report->picker(0)->picker()->parent()
                == report->findChild<QFrame *>(QStringLiteral("Frame1")));
    }

    void activationRefills_data()
    {
        QTest::addColumn<bool>("atActivation");
        QTest::addColumn<QStringList>("afterReturn");
        QTest::newRow("refills") << true << QStringList{"K-1", "K-2"};
        QTest::newRow("switched off") << false << QStringList{};
    }

    void activationRefills()
    {
        QFETCH(bool, atActivation);
        QFETCH(QStringList, afterReturn);
        ReportWindowConfig config = reportConfig();
        config.refillAtActivation = atActivation;
        QVERIFY(storeCash("K-1", "2026-12-01 00:00:00", "admin"));
        TestReport *report = open(config);
        QCOMPARE(report->fills, atActivation ? 1 : 0);
        // This refills in both cases, so K-1 is listed even where activation fills nothing. K-2 is
        // stored afterwards and can appear only through a refill on return.
        report->combo("TxtJenis")->setEditText(QStringLiteral("PEMASUKAN"));
        QVERIFY(storeCash("K-2", "2026-12-02 00:00:00", "admin"));
        reactivate();
        // The same pointer shows that the report was brought back and not made anew, which is why
        // its filters can survive.
        QCOMPARE(open(config), report);
        if (atActivation)
            QCOMPARE(faktur(report), afterReturn);
        else
            QCOMPARE(faktur(report), QStringList{"K-1"}); // only the combo's own refill
        // The filters stay as they were left.
        QCOMPARE(report->combo("TxtJenis")->currentText(), QStringLiteral("PEMASUKAN"));
    }

    void filterChangesRefill()
    {
        QVERIFY(storeCash("K-1", "2026-12-01 00:00:00", "admin"));
        QVERIFY(storeCash("K-2", "2026-12-02 00:00:00", "Budi"));
        TestReport *report = open();
        // Every letter typed refills with the text so far.
        const int before = report->fills;
        typeInto(report, "TxtOperator", QStringLiteral("Bu"));
        QCOMPARE(report->fills, before + 3); // the clearing and two letters
        // The name is compared whole, so "Bu" does not find "Budi". The fill after the clearing
        // finds nothing either, as an empty text is not SEMUA.
        QCOMPARE(faktur(report), QStringList{});
        // Blanks around the word and its case do not count, and "budi" below likewise finds the
        // rows of "Budi".
        typeInto(report, "TxtOperator", QStringLiteral(" semua "));
        QCOMPARE(faktur(report), (QStringList{"K-1", "K-2"}));
        typeInto(report, "TxtOperator", QStringLiteral("budi"));
        QCOMPARE(faktur(report), QStringList{"K-2"});
        // Typing leaves the focus where it is.
        QCOMPARE(focusedIn(report), report->combo("TxtOperator"));
        // Moving the start to 2 December drops K-1 of the day before, even with the operator
        // filter back at SEMUA.
        report->picker(0)->picker()->setDate(QDate(2026, 12, 2));
        report->combo("TxtOperator")->setEditText(QStringLiteral("SEMUA"));
        QCOMPARE(faktur(report), QStringList{"K-2"});
        // The end now lies before the start. Such a period is simply empty; the dates are neither
        // swapped nor refused.
        report->picker(1)->picker()->setDate(QDate(2026, 12, 1));
        QCOMPARE(faktur(report), QStringList{});
    }

    void choiceRefillsAndFocusesExit_data()
    {
        QTest::addColumn<bool>("onTyping");
        QTest::addColumn<bool>("onChoice");
        QTest::addColumn<bool>("focusesExit");
        QTest::addColumn<int>("fills");
        // A choice can refill twice, once because the text changes and once for the choice itself.
        // So both switches on give 2, either one alone gives 1 and none gives 0.
        QTest::newRow("reference") << true << true << true << 2;
        QTest::newRow("no refill on choice") << true << false << true << 1;
        QTest::newRow("no refill at all") << false << false << true << 0;
        QTest::newRow("focus stays") << false << true << false << 1;
    }

    void choiceRefillsAndFocusesExit()
    {
        QFETCH(bool, onTyping);
        QFETCH(bool, onChoice);
        QFETCH(bool, focusesExit);
        QFETCH(int, fills);
        ReportWindowConfig config = reportConfig();
        config.combos[0].refillOnTyping = onTyping;
        config.combos[0].refillOnChoice = onChoice;
        config.combos[0].choiceFocusesExit = focusesExit;
        QVERIFY(storeCash("K-1", "2026-12-01 00:00:00", "admin"));
        QVERIFY(storeCash("K-2", "2026-12-02 00:00:00", "Budi"));
        TestReport *report = open(config);
        QComboBox *filter = report->combo("TxtOperator");
        filter->setFocus();
        // Taken after the opening and the focus change, so that only the fills caused by the
        // choice are counted.
        const int before = report->fills;
        chooseEntry(filter, QStringLiteral("Budi"));
        // A choice changes the text too; twice the same list is the same list.
        QCOMPARE(report->fills - before, fills);
        // K-1 belongs to admin, so choosing Budi removes it unless nothing refilled and the old
        // list still stands.
        QCOMPARE(faktur(report).contains("K-1"), fills == 0);
        QWidget *exit = report->findChild<BubbleButton *>(QStringLiteral("CmdKeluar"));
        QCOMPARE(focusedIn(report) == exit, focusesExit);
    }

    void mirrorsTheDatesAtEveryTick()
    {
        TestReport *report = open();
        QLineEdit *box = report->findChild<QLineEdit *>(QStringLiteral("TxtTgl2"));
        QCOMPARE(report->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 100);
        // Text put into the box lasts only until the next tick, which writes the picker's date
        // over it. QTRY_COMPARE waits for that tick, at most about 100 ms away.
        box->setText(QStringLiteral("ketikan"));
        report->findChild<QDateEdit *>(QStringLiteral("TxtTanggal2"))->setDate(QDate(2014, 3, 5));
        QTRY_COMPARE(box->text(), QStringLiteral("05 March 2014"));
        QCOMPARE(box->width(), 2055 / 15);
    }

    void combosFilledFromTheirTables()
    {
        TestReport *report = open();
        QStringList operators, customers, fixed;
        for (int i = 0; i < report->combo("TxtOperator")->count(); ++i)
            operators << report->combo("TxtOperator")->itemText(i);
        for (int i = 0; i < report->combo("TxtPelanggan")->count(); ++i)
            customers << report->combo("TxtPelanggan")->itemText(i);
        for (int i = 0; i < report->combo("TxtJenis")->count(); ++i)
            fixed << report->combo("TxtJenis")->itemText(i);
        QCOMPARE(operators.first(), QStringLiteral("SEMUA"));
        // SEMUA must come first, but the order of the names after it is left open; they are sorted
        // here only for the comparison.
        QStringList names = operators.mid(1);
        names.sort(Qt::CaseInsensitive);
        QCOMPARE(names, (QStringList{"admin", "Budi"}));
        QCOMPARE(customers, (QStringList{"SEMUA", "P-01", "P-02"}));
        QCOMPARE(fixed, (QStringList{"SEMUA", "PEMASUKAN", "PENGELUARAN"}));
    }

    void operatorComboWithoutSemuaResetAtActivation()
    {
        ReportWindowConfig config = reportConfig();
        // Without SEMUA the combo needs another start value and takes the operator the main window
        // was opened for, so the first fill already shows admin's rows only.
        config.combos[0].hasAll = false;
        config.combos[0].startsAtOperator = true;
        config.combosAtActivation = true;
        QVERIFY(storeCash("K-1", "2026-12-01 00:00:00", "admin"));
        QVERIFY(storeCash("K-2", "2026-12-02 00:00:00", "Budi"));
        TestReport *report = open(config);
        QComboBox *filter = report->combo("TxtOperator");
        QCOMPARE(filter->findText(QStringLiteral("SEMUA")), -1);
        QCOMPARE(filter->count(), 2);
        QCOMPARE(filter->currentText(), QStringLiteral("admin"));
        QCOMPARE(faktur(report), QStringList{"K-1"});
        typeInto(report, "TxtOperator", QStringLiteral("Budi"));
        QCOMPARE(faktur(report), QStringList{"K-2"});
        // With combosAtActivation the typed "Budi" is lost on return and the combo goes back to
        // admin; with the default setting, as activationRefills() shows, a filter keeps its text.
        reactivate();
        QCOMPARE(filter->currentText(), QStringLiteral("admin"));
        QCOMPARE(faktur(report), QStringList{"K-1"});
    }

    void emptyOrMissingTablesLeaveSemuaAlone()
    {
        // Covers two different cases: the customer table exists but has no rows, and the user
        // table is gone, so reading it fails. Both leave a usable combo and raise no message.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM MASTERPELANGGAN")));
        QVERIFY(executeSql(QStringLiteral("DROP TABLE MASTERUSER")));
        TestReport *report = open();
        QCOMPARE(report->combo("TxtOperator")->count(), 1);
        QCOMPARE(report->combo("TxtOperator")->currentText(), QStringLiteral("SEMUA"));
        QCOMPARE(report->combo("TxtPelanggan")->count(), 1);
        QCOMPARE(report->combo("TxtPelanggan")->itemText(0), QStringLiteral("SEMUA"));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void onePickerWithItsStartDay()
    {
        ReportWindowConfig config = reportConfig();
        // With one picker the period is a single day. K-2 lies one second before it begins and
        // must stay out.
        config.pickers = {pickerAt("TxtTanggal1", "TxtTgl1", 240, 0)};
        config.frame = ReportWindowConfig::Frame::PaletteColour;
        config.mirrorIntervalMs = 300;
        QVERIFY(storeCash("K-1", "2026-12-13 00:00:00", "admin"));
        QVERIFY(storeCash("K-2", "2026-12-12 23:59:59", "admin"));
        TestReport *report = open(config);
        QVERIFY(!report->picker(1));
        QVERIFY(!report->findChild<QDateEdit *>(QStringLiteral("TxtTanggal2")));
        QCOMPARE(report->picker(0)->box()->text(), QStringLiteral("13 December 2026"));
        QCOMPARE(report->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 300);
        QCOMPARE(faktur(report), QStringList{"K-1"});
    }

    void totalsFromTheCells_data()
    {
        QTest::addColumn<QVariantList>("amounts");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("roundedTotal");
        QTest::newRow("grouped") << QVariantList{"1000000", "250000"} << "1,250,000"
                                 << "1250000";
        // Only the number at the start of a cell counts: "1,500" gives 1, "abc" gives 0 and "12.5"
        // gives 12.5. The sum 13.5 becomes 14.
        QTest::newRow("leading numbers, half to even")
            << QVariantList{"1,500", "abc", "12.5"} << "14" << "14";
        QTest::newRow("a null cell") << QVariantList{QVariant(), "700"} << "700" << "700";
        QTest::newRow("empty list") << QVariantList{} << "" << "0";
        // The plain sum is 0.5 + 12 + 0.5 + 0 + 2.5 = 15.5, rounded once to the even 16. Rounding
        // after each row goes 0.5 to 0, then 12, 12.5 to 12, 12 and 14.5 to 14.
        QTest::newRow("halves at each row") << QVariantList{"0.5", "12\n", "0.5", "-", "2.5"}
                                            << "16" << "14";
        // Digits outside ASCII count as 0. The sum 4.5 rounds to the even 4, while rounding by row
        // turns 7.5 into 8 and ends at 5.
        QTest::newRow("beyond ASCII") << QVariantList{"١٢", "7.5", "-3"} << "4" << "5";
    }

    void totalsFromTheCells()
    {
        QFETCH(QVariantList, amounts);
        QFETCH(QString, total);
        QFETCH(QString, roundedTotal);
        for (int i = 0; i < amounts.size(); ++i) {
            // A bare null in the data becomes a null of string type, so that a typed null is bound
            // for the text amounts.
            const QVariant amount = amounts.at(i).isNull()
                                        ? QVariant(QMetaType(QMetaType::QString))
                                        : amounts.at(i);
            // The index in the number fixes the row order through the sorting by Faktur, and the
            // total rounded at each row depends on that order.
            QVERIFY(storeCash(QStringLiteral("K-%1").arg(i), "2026-12-01 00:00:00", "admin",
                              amount));
        }
        TestReport *report = open();
        QCOMPARE(report->rows()->rowCount(), amounts.size());
        QCOMPARE(report->total, total);
        QCOMPARE(report->roundedTotal, roundedTotal);
    }

    void failedStatementEmptiesTheListQuietly()
    {
        QVERIFY(storeCash("K-1", "2026-12-01 00:00:00", "admin"));
        TestReport *report = open();
        QCOMPARE(report->rows()->rowCount(), 1);
        // From here on the statement fails before a single row is read. In that case the list is
        // emptied and afterFill() still runs, unlike a read that breaks off, which leaves the rows
        // alone.
        report->broken = true;
        const int before = report->fills;
        typeInto(report, "TxtOperator", QStringLiteral("SEMUA"));
        QCOMPARE(report->rows()->rowCount(), 0);
        QVERIFY(report->fills > before);
        QCOMPARE(report->total, QString());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // A read that fails says why and keeps the rows and the total shown: the connection
    // lost only when it is.
    void readBrokenOffKeepsTheRowsShown_data()
    {
        // Supplies the columns outage, title and text; the test puts the path of the database file
        // into the text with arg().
        addBrokenFillRows();
    }

    void readBrokenOffKeepsTheRowsShown()
    {
        QFETCH(bool, outage);
        QFETCH(QString, title);
        QFETCH(QString, text);
        for (const char *faktur : {"K-1", "K-2", "K-3", "K-4"})
            QVERIFY(storeCash(faktur, "2026-12-01 00:00:00", "admin"));
        TestReport *report = open();
        QCOMPARE(report->rows()->rowCount(), 4);
        const QString total = report->total;
        const int fills = report->fills;
        const QString file = m_temp->databaseFile();
        if (outage) {
            // The file's share went away: the connection is closed and cannot open again.
            driverDatabase(*mainConnection()).close();
            QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        } else {
            // The rows come as stored, and reading K-3's fails after two rows.
            report->unordered = true;
            // The column is virtual, so it is computed when read and adding it succeeds. For K-3
            // it asks for abs() of the smallest 64-bit integer, whose positive counterpart does
            // not fit, and SQLite reports an integer overflow. The number is written as a
            // subtraction because its digits alone exceed the integer range and would be read as a
            // floating-point value.
            QVERIFY(executeSql(QStringLiteral(
                "ALTER TABLE Kas ADD COLUMN Rusak AS "
                "(abs(CASE WHEN Faktur = 'K-3' THEN -9223372036854775807 - 1 ELSE 0 END)) "
                "VIRTUAL")));
        }
        report->IsiLV1();
        // Put back before the comparisons, since a failing QCOMPARE leaves the function at once
        // and the file would stay renamed.
        if (outage)
            QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).title, title);
        QCOMPARE(m_seams.messages->shown.at(0).text, text.arg(file));
        QCOMPARE(report->rows()->rowCount(), 4);
        // afterFill() did not run for the broken read, which is why the total still fits the four
        // rows.
        QCOMPARE(report->fills, fills);
        QCOMPARE(report->total, total);
    }

    void chartInPlaceOfTheList()
    {
        ReportWindowConfig config = reportConfig();
        config.content = ReportWindowConfig::Content::Chart;
        config.hasPrint = false;
        TestReport *report = open(config);
        QVERIFY(!report->list());
        QVERIFY(!report->findChild<BubbleButton *>(QStringLiteral("CmdCetak")));
        QVERIFY(report->chartView());
        QCOMPARE(report->charts, 1);
        QCOMPARE(report->fills, 0);
        // Typing redraws the chart several times, which gives stacked series a chance to show up
        // in the checks that follow.
        typeInto(report, "TxtOperator", QStringLiteral("Budi"));
        QChart *chart = report->chartView()->chart();
        QCOMPARE(chart->title(), QStringLiteral("GRAFIK Budi"));
        // Redrawn, never stacked: one series of one set.
        QCOMPARE(chart->series().size(), 1);
        auto *series = qobject_cast<QBarSeries *>(chart->series().first());
        QVERIFY(series);
        QCOMPARE(series->barSets().size(), 1);
        QBarSet *set = series->barSets().first();
        QCOMPARE(set->count(), 3);
        QCOMPARE(set->at(0), 1500.0);
        QCOMPARE(set->at(2), 250.5);
        auto axes = chart->axes(Qt::Horizontal);
        QCOMPARE(axes.size(), 1);
        QCOMPARE(qobject_cast<QBarCategoryAxis *>(axes.first())->categories(),
                 (QStringList{"01", "02", "03"}));
        // Pixels are turned back into twips for the frame's own formula: a report 1000 pixels wide
        // is 15000 twips, and (15000 - 500) / 15 gives a chart of 966 pixels.
        const int w = report->width() * 15;
        QCOMPARE(report->chartView()->width(), (w - 500) / 15);
    }

    void resizeFollowsTheWindow_data()
    {
        QTest::addColumn<bool>("printMoves");
        QTest::addColumn<int>("margin");
        // The margin is what the list leaves free of the window's height: at 600 pixels, 9000
        // twips, a margin of 3100 gives (9000 - 3100) / 15 = 393 pixels and 2500 gives 433.
        QTest::newRow("reference") << true << 3100;
        QTest::newRow("print stays, other margin") << false << 2500;
    }

    void resizeFollowsTheWindow()
    {
        QFETCH(bool, printMoves);
        QFETCH(int, margin);
        ReportWindowConfig config = reportConfig();
        config.printMovesToBottom = printMoves;
        config.listHeightMarginTwips = margin;
        TestReport *report = open(config);
        const int w = report->width() * 15, h = report->height() * 15;
        QCOMPARE(report->list()->geometry(),
                 QRect(120 / 15, 1920 / 15, (w - 500) / 15, (h - margin) / 15));
        auto *exit = report->findChild<BubbleButton *>(QStringLiteral("CmdKeluar"));
        auto *print = report->findChild<BubbleButton *>(QStringLiteral("CmdCetak"));
        QCOMPARE(exit->pos(), QPoint((w - 1600) / 15, (h - 1000) / 15));
        // Only the vertical place depends on the switch: either level with the exit button near
        // the bottom or at 1920 / 15 = 128 pixels, the top of the list. Horizontally it stays at
        // 344.
        QCOMPARE(print->pos(),
                 QPoint(5160 / 15, printMoves ? (h - 1000) / 15 : 1920 / 15));
        QCOMPARE(exit->size(), QSize(1095 / 15, 375 / 15));
    }

    void negativeSizesAreSkipped()
    {
        TestReport *report = open();
        const QSize before = report->list()->size();
        // A window of 300 x 150 twips would make both sizes negative.
        m_main->mdiArea()->activeSubWindow()->showNormal();
        m_main->mdiArea()->activeSubWindow()->resize(20, 10);
        // Makes sure the window really became that small; otherwise an unchanged list would prove
        // nothing.
        QVERIFY(report->width() * 15 < 500);
        QCOMPARE(report->list()->size(), before);
    }

    void printAsksWhereConfigured_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::addColumn<int>("prints");
        QTest::newRow("no question") << QString() << QList<MsgAnswer>{} << 1;
        QTest::newRow("yes") << "Cetak Laporan ke printer ?" << QList<MsgAnswer>{MsgAnswer::Yes}
                             << 1;
        QTest::newRow("no") << "Cetak Laporan ke printer ?" << QList<MsgAnswer>{MsgAnswer::No}
                            << 0;
    }

    void printAsksWhereConfigured()
    {
        QFETCH(QString, question);
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(int, prints);
        ReportWindowConfig config = reportConfig();
        config.printQuestion = question;
        TestReport *report = open(config);
        // The answers are queued before the click, because the question comes up while the click
        // is being handled.
        answerNext(m_seams, answers);
        clickAtCentre(report, "CmdCetak");
        QCOMPARE(report->prints, prints);
        // Without a configured question no message may appear at all, and the print starts at
        // once.
        QCOMPARE(m_seams.messages->shown.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty()) {
            const MessageRequest &asked = m_seams.messages->shown.first();
            QCOMPARE(asked.text, question);
            QCOMPARE(asked.title, QStringLiteral("Konfirmasi"));
            QCOMPARE(asked.defaultAnswer, MsgAnswer::Yes);
        }
    }

    void exitClosesToTheHomeScreen()
    {
        // A QPointer turns null when its object is destroyed, so the test can tell a deleted
        // report from a merely hidden one.
        QPointer<TestReport> report = open();
        clickAtCentre(report, "CmdKeluar");
        // The deletion may be deferred, so pending deletes are run before the pointer is checked.
        flushDeletes();
        QTRY_VERIFY(!report);
        QVERIFY(!m_main->findChildWindow(QStringLiteral("TestReport")));
        QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
        QVERIFY(active);
        QCOMPARE(QLatin1String(active->widget()->metaObject()->className()),
                 QLatin1String("FrmMuka"));
        // Opened again, it starts afresh.
        TestReport *again = open();
        QCOMPARE(again->combo("TxtOperator")->currentText(), QStringLiteral("SEMUA"));
    }

    void meansAll_data()
    {
        // Only blanks are trimmed, and the word must be complete. That the empty text counts as no
        // match is what makes a cleared operator combo list nothing.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("all");
        QTest::newRow("word") << "SEMUA" << true;
        QTest::newRow("lower, blanks") << "  semua " << true;
        QTest::newRow("mixed") << "Semua" << true;
        QTest::newRow("tab is no blank") << "\tSEMUA" << false;
        QTest::newRow("part") << "SEM" << false;
        QTest::newRow("empty") << "" << false;
    }

    void meansAll()
    {
        QFETCH(QString, text);
        QFETCH(bool, all);
        QCOMPARE(ReportWindow::meansAll(text), all);
    }
};

// Both classes with Q_OBJECT are defined in this source file, so the moc output has to be included
// after them.
QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
