#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanGrafik.h"
#include "reports/EeLaporanGrafikPendapatanDenda.h"
#include "frames/MonthChartWindow.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Null, yet typed as a string: passed as an amount, it makes a row that has a date but no amount.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// 31 values, zero but for the days given.
QVector<double> days(const QList<QPair<int, double>> &values = {})
{
    // Day 1 sits at index 0, so {5, 187} lands in all[4]. Days must lie in 1 to 31, as anything
    // else indexes outside the vector. A day given twice keeps its last value, without summing.
    QVector<double> all(31, 0.0);
    for (const auto &day : values)
        all[day.first - 1] = day.second;
    return all;
}

QStringList entriesOf(const QComboBox *combo)
{
    // Keeps the list order, so comparing with an expected list checks the order as well as the
    // entries.
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// A sales table as a shop's own database might hold it; the schema makes none.
bool createSalesTable(const QString &columns = QStringLiteral(
                          "Faktur TEXT, Tanggal TEXT, GrandTotal TEXT, TotalLaba TEXT"))
{
    // The column list goes into the statement as it stands, which lets a test create a table
    // lacking the date and amount columns.
    return executeSql(QStringLiteral("CREATE TABLE PenjualanGlobal (%1)").arg(columns));
}

// Amounts are variants so that a test can store text, unreadable text or null. Faktur is the same
// in each row, so the count of sales expected below is a count of rows, not of distinct Faktur
// values.
bool storeSale(const QString &tanggal, const QVariant &grandTotal, const QVariant &laba)
{
    return insertRow(QStringLiteral("PenjualanGlobal"),
                     {{"Faktur", "PJ"}, {"Tanggal", tanggal}, {"GrandTotal", grandTotal},
                      {"TotalLaba", laba}});
}

// Only the date and the amount vary; the other columns are filled with constants the expected
// values do not depend on.
bool storeFine(const QString &tanggal, const QVariant &total)
{
    return insertRow(Tbl::PENDAPATANDENDA, {{"Tanggal", tanggal}, {"KodeTransaksi", "SW-1"},
                                            {"KodePELANGGAN", "P-1"}, {"Item", "Tabung"},
                                            {"Total", total}, {"Operator", "admin"}});
}

} // namespace

// The charts of the days of a month: the fine income and the sales, each drawn from its
// table, titled, redrawn as its window says and copied to the clipboard.
class TestMonthCharts : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that each test gets a new database and cleanup() decides when it goes.
    std::unique_ptr<TempDatabase> m_temp;
    // Gives access to the fixed clock and to the messages and clipboard images recorded during a
    // test.
    TestSeams m_seams;
    // Set by init() and reset by cleanup(); it is valid only between the two.
    FrmUtama *m_main = nullptr;

    // Opens a chart window, or brings back the one already open: a second call for the same class
    // yields the same object, which the redraw tests use to simulate coming back from other work.
    template<class T>
    T *open()
    {
        // The class name doubles as the shell's key for the child window, so opening and finding
        // must use the same string.
        const QString name = QLatin1String(T::staticMetaObject.className());
        shell()->openChild(name, [] { return new T; });
        // Gives null when no child has that name or it is of another class.
        return qobject_cast<T *>(m_main->findChildWindow(name));
    }
    static QChart *chartOf(QWidget *window)
    {
        auto *view = window->findChild<QChartView *>(QStringLiteral("Grafik1"));
        return view ? view->chart() : nullptr;
    }
    // Reads the bar heights as drawn. Anything but exactly one bar series with exactly one set
    // gives an empty vector, which cannot equal the 31 values of days(), so a wrong chart
    // structure fails the comparison instead of crashing.
    static QVector<double> valuesOf(QWidget *window)
    {
        QVector<double> values;
        QChart *chart = chartOf(window);
        if (!chart || chart->series().size() != 1)
            return values;
        auto *series = qobject_cast<QBarSeries *>(chart->series().first());
        if (!series || series->barSets().size() != 1)
            return values;
        const QBarSet *set = series->barSets().first();
        for (int i = 0; i < set->count(); ++i)
            values << set->at(i);
        return values;
    }
    // The window must already hold its chart, and the horizontal axis must be a category axis. No
    // axis, or more than one, gives an empty list and so a failed comparison.
    static QStringList categoriesOf(QWidget *window)
    {
        const auto axes = chartOf(window)->axes(Qt::Horizontal);
        if (axes.size() != 1)
            return {};
        return qobject_cast<QBarCategoryAxis *>(axes.first())->categories();
    }
    static QString text(QWidget *window, const char *name)
    {
        // The label must exist, since the result of the search is used directly.
        return window->findChild<QLabel *>(QLatin1String(name))->text();
    }
    // The month and year typed as a user types them.
    static void typePeriod(QWidget *window, const QString &month, const QString &year)
    {
        // In the sales window the chart is redrawn during this typing, with the new month beside
        // the old year for a while; tests look only at the state after both are entered.
        typeInto(window, "TxtBulan", month);
        typeInto(window, "TxtTahun", year);
    }

private slots:
    // Runs once, before the first window is built, so that every window here is made with the
    // substituted fonts in place.
    void initTestCase() { installFontSubstitutions(); }

    // Qt Test calls this before each test and again before each data row, so rows stored for one
    // case never reach the next.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // The clock must be set before a window opens, because the windows take their starting
        // month and year from it: December 2026.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        // The right is granted before the main window opens for this user.
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        // A fixed size keeps the layout, and with it the points the tests click, independent of
        // the default window size.
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // Windows go before the database, because the sales window reads its table whenever it is
        // activated and must not outlive the connection.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    // One text is given to both the month and the year reader; 0 means the text was not
    // understood. A row therefore also checks that a month name is no year and a year no month.
    void monthAndYearTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::newRow("a listed name") << "January" << 1 << 0;
        QTest::newRow("lower case") << "february" << 2 << 0;
        QTest::newRow("upper case, blanks around") << "  DECEMBER " << 12 << 0;
        // Only full English names count, in any case and with blanks around; Indonesian names,
        // short forms and numbers give 0.
        QTest::newRow("Indonesian name") << "Februari" << 0 << 0;
        QTest::newRow("short name") << "Feb" << 0 << 0;
        QTest::newRow("month number") << "2" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("a year") << "2016" << 0 << 2016;
        // A year need not be in the box's list, which ends at 2030; four digits are enough.
        QTest::newRow("a year past the list, blanks around") << " 2031 " << 0 << 2031;
        QTest::newRow("a letter in the year") << "20x4" << 0 << 0;
        QTest::newRow("two digits") << "16" << 0 << 0;
        QTest::newRow("five digits") << "20160" << 0 << 0;
        QTest::newRow("year zero") << "0000" << 0 << 0;
    }

    void monthAndYearTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, month);
        QFETCH(int, year);
        QCOMPARE(monthOfName(text), month);
        QCOMPARE(yearOfText(text), year);
    }

    // The controls of both windows, with the present month and year after their lists.
    void opensOnThePresentMonth_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::newRow("fine income") << false;
        QTest::newRow("sales") << true;
    }

    void opensOnThePresentMonth()
    {
        QFETCH(bool, sales);
        // The two windows are different classes, so one branch is cast to QWidget to give the
        // conditional expression a common type.
        QWidget *window = sales ? static_cast<QWidget *>(open<EeLaporanGrafik>())
                                : open<EeLaporanGrafikPendapatanDenda>();
        QVERIFY(window);
        auto *month = window->findChild<QComboBox *>(QStringLiteral("TxtBulan"));
        auto *year = window->findChild<QComboBox *>(QStringLiteral("TxtTahun"));
        QCOMPARE(month->currentText(), QStringLiteral("December"));
        QCOMPARE(year->currentText(), QStringLiteral("2026"));
        QCOMPARE(entriesOf(month), monthNames());
        // 2010 to 2030, both included, makes 21 entries.
        QCOMPARE(year->count(), 21);
        QCOMPARE(year->itemText(0), QStringLiteral("2010"));
        QCOMPARE(year->itemText(20), QStringLiteral("2030"));
        QCOMPARE(text(window, "Label1"), QStringLiteral("PERIODE"));
        QCOMPARE(window->findChild<BubbleButton *>(QStringLiteral("CmdKopi"))->Caption(),
                 QStringLiteral("Copy Grafik Ke Clipboard"));
        QCOMPARE(categoriesOf(window), monthDayLabels());
        QCOMPARE(monthDayLabels().first(), QStringLiteral("Tgl 1"));
        QCOMPARE(monthDayLabels().last(), QStringLiteral("Tgl 31"));
        // Nothing has been stored, and for the sales window the table does not even exist, so the
        // first drawing is 31 zeros.
        QCOMPARE(valuesOf(window), days());
        QVERIFY(window->findChild<QLabel *>(QStringLiteral("Picture1")));
        if (sales) {
            QCOMPARE(text(window, "TxtHeader"), QStringLiteral("GRAFIK OMZET PENJUALAN"));
            QCOMPARE(text(window, "LblTunaiKredit"), QStringLiteral("JENIS TRANSAKSI"));
            auto *jenis = window->findChild<QComboBox *>(QStringLiteral("TxtJenis"));
            // The kind box starts with no text, yet the heading and title are those of turnover: a
            // text that names no kind is drawn as turnover.
            QCOMPARE(jenis->currentText(), QString());
            QCOMPARE(entriesOf(jenis), (QStringList{"OMZET PENJUALAN", "LABA PENJUALAN",
                                                    "JUMLAH TANSAKSI PENJUALAN"}));
            // The sales window needs no such button, since it redraws at each change.
            QVERIFY(!window->findChild<BubbleButton *>(QStringLiteral("CmdProses")));
            QCOMPARE(chartOf(window)->title(),
                     QStringLiteral("GRAFIK OMZET PENJUALAN December 2026 (dalam ribuan)"));
        } else {
            QCOMPARE(text(window, "Label7"), QStringLiteral("GRAFIK"));
            QCOMPARE(window->findChild<BubbleButton *>(QStringLiteral("CmdProses"))->Caption(),
                     QStringLiteral("Proses"));
            QCOMPARE(chartOf(window)->title(),
                     QStringLiteral("Grafik Pendapatan Denda Bulan December 2026"));
        }
        // An empty result means that none of the named controls is out of the user's reach; the
        // list differs by one control between the windows.
        QStringList controls{"TxtBulan", "TxtTahun", "CmdKopi", "CmdKeluar"};
        controls << (sales ? "TxtJenis" : "CmdProses");
        QCOMPARE(unreachableControls(window, controls), QStringList());
    }

    void layoutFollowsTheWindow_data() { opensOnThePresentMonth_data(); }

    void layoutFollowsTheWindow()
    {
        QFETCH(bool, sales);
        QWidget *window = sales ? static_cast<QWidget *>(open<EeLaporanGrafik>())
                                : open<EeLaporanGrafikPendapatanDenda>();
        // The expected positions are reckoned in twips, as the layout is, and turned back into
        // pixels by twips(), so that rounding happens at the same point.
        const int w = window->width() * kTwipsPerPixel;
        const int h = window->height() * kTwipsPerPixel;
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Picture1"))->geometry(),
                 window->rect());
        for (const char *name : {"Line1", "Line2"}) {
            const QFrame *rule = window->findChild<QFrame *>(QLatin1String(name));
            // QRect::right() is the last pixel inside the rectangle, one less than x plus width;
            // the 1 added makes it comparable to the window's width.
            QCOMPARE(rule->geometry().right() + 1, window->width());
        }
        auto *chart = window->findChild<QChartView *>(QStringLiteral("Grafik1"));
        // The chart grows with the window, leaving 500 twips of width and 2700 of height; its
        // corner stays fixed but differs between the two windows.
        QCOMPARE(chart->size(), QSize(twips(w - 500), twips(h - 2700)));
        QCOMPARE(chart->pos(), sales ? QPoint(twips(240), twips(1440))
                                     : QPoint(twips(120), twips(1200)));
        const QWidget *exit = window->findChild<BubbleButton *>(QStringLiteral("CmdKeluar"));
        // The exit button keeps its distance from the lower right corner, so it moves when the
        // window is resized.
        QCOMPARE(exit->pos(), QPoint(twips(w - 1600), twips(h - 1000)));
    }

    void fineIncomeOfEachDay_data()
    {
        QTest::addColumn<QStringList>("stored"); // "Tanggal|Total"; no "|" stores no Total
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QVector<double>>("values");
        // 100 + 50 + 25 + 12 = 187. Slashes mean month first, so 2/5/2016 is 5 February, while
        // 05-02-2016 has the day first. The written month, the bare T and the time "99" make a
        // date unreadable and drop the row; the other month, the other year and the missing amount
        // add nothing.
        QTest::newRow("three date forms, an unreadable one skipped")
            << QStringList{"2016-02-05|100", "2016-02-05 14:30:00|50", "2/5/2016|25",
                           " 05-02-2016 |12abc", "5 Feb 2016|1000", "2016-02-05T|1000",
                           "2016-02-05 99|1000", "2016-03-05|7", "2/5/2015|7", "2016-02-05"}
            << "February" << "2016" << days({{5, 187}});
        // Blanks inside a number are passed over, so day 1 gets 1.5 + 25 + 0 = 26.5. A comma ends
        // the number, so "1,500" counts as 1. Negative amounts are kept.
        QTest::newRow("amounts read by their leading number")
            << QStringList{"2016-02-01|1.5", "2016-02-01| 2 5", "2016-02-01|abc",
                           "2016-02-02|-3", "2016-02-03|1,500"}
            << "February" << "2016" << days({{1, 26.5}, {2, -3}, {3, 1}});
        // The first days of March must not spill into the bars for 29 to 31, which exist on the
        // axis but stay zero.
        QTest::newRow("February 2015 has no 29th to 31st")
            << QStringList{"2015-02-28|10", "2015-03-01|1", "2015-03-02|2", "3/3/2015|3"}
            << "February" << "2015" << days({{28, 10}});
        // In a leap year the 29th is filled, while both forms of 1 March stay out of the 30th.
        QTest::newRow("February 2016 has its 29th")
            << QStringList{"2016-02-29|5", "2016-03-01|9", "01-03-2016|9"}
            << "February" << "2016" << days({{29, 5}});
        QTest::newRow("a 30-day month has no 31st")
            << QStringList{"2016-04-30|3", "2016-05-01|4"} << "April" << "2016"
            << days({{30, 3}});
        QTest::newRow("month in other case") << QStringList{"12/31/2016|8"} << "dECEMBER"
                                             << "2016" << days({{31, 8}});
        // A month that is not understood gives an empty chart, not the month last drawn.
        QTest::newRow("no month in Indonesian")
            << QStringList{"2016-02-05|100"} << "Februari" << "2016" << days();
        // The row from 2014 shows that the unreadable digit is not guessed at.
        QTest::newRow("a year with a letter")
            << QStringList{"2014-02-05|100"} << "February" << "20x4" << days();
        // One past the largest double adds nothing.
        QTest::newRow("huge amounts crash nothing")
            << QStringList{"2016-02-05|9e99", "2016-02-06|1e999"} << "February" << "2016"
            << days({{5, 9e99}});
    }

    void fineIncomeOfEachDay()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QVector<double>, values);
        for (const QString &row : stored) {
            const QStringList parts = row.split(QLatin1Char('|'));
            // A row without "|" splits into one part and is stored with a null amount.
            QVERIFY(storeFine(parts.at(0), parts.size() > 1 ? QVariant(parts.at(1)) : kNull));
        }
        auto *window = open<EeLaporanGrafikPendapatanDenda>();
        typePeriod(window, month, year);
        clickAtCentre(window, "CmdProses");
        // The title repeats the texts as typed, even where they name no month or year and the
        // chart is empty.
        QCOMPARE(chartOf(window)->title(),
                 QStringLiteral("Grafik Pendapatan Denda Bulan %1 %2").arg(month, year));
        // The axis keeps its 31 labels in February too; only the values tell the month's length.
        QCOMPARE(categoriesOf(window), monthDayLabels());
        QCOMPARE(valuesOf(window), values);
    }

    // A new month or year shows with "Proses" only, not at typing, choice or activation.
    void fineChartWaitsForProses()
    {
        QVERIFY(storeFine(QStringLiteral("2026-01-07"), QStringLiteral("4000")));
        // Month first: 7 December, the month the clock gives, so this row is in the first drawing
        // and the January row is not.
        QVERIFY(storeFine(QStringLiteral("12/7/2026"), QStringLiteral("300")));
        auto *window = open<EeLaporanGrafikPendapatanDenda>();
        const QString december = QStringLiteral("Grafik Pendapatan Denda Bulan December 2026");
        QCOMPARE(valuesOf(window), days({{7, 300}}));
        chooseEntry(window->monthBox(), QStringLiteral("January"));
        // Retypes the year already shown, so that both boxes have been touched before the chart is
        // checked for staying as it was.
        typeInto(window, "TxtTahun", QStringLiteral("2026"));
        // The box has moved on to January while title and bars still show December.
        QCOMPARE(window->monthBox()->currentText(), QStringLiteral("January"));
        QCOMPARE(chartOf(window)->title(), december);
        QCOMPARE(valuesOf(window), days({{7, 300}}));
        // Back from other work: the chart as last drawn.
        QVERIFY(open<EeLaporanGrafik>());
        // The same object comes back, and being activated does not make it redraw.
        QVERIFY(open<EeLaporanGrafikPendapatanDenda>() == window);
        QCOMPARE(chartOf(window)->title(), december);
        clickAtCentre(window, "CmdProses");
        QCOMPARE(chartOf(window)->title(),
                 QStringLiteral("Grafik Pendapatan Denda Bulan January 2026"));
        QCOMPARE(valuesOf(window), days({{7, 4000}}));
        // Each drawing reads afresh.
        QVERIFY(storeFine(QStringLiteral("2026-01-07 23:59:00"), QStringLiteral("1")));
        clickAtCentre(window, "CmdProses");
        // 4000 + 1: the time of day does not keep a row from its day.
        QCOMPARE(valuesOf(window), days({{7, 4001}}));
    }

    void fineChartWithoutItsTable()
    {
        // Dropped before opening, so both the first drawing and the one at the button meet a
        // missing table. Each must end in zeros without a message.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE PENDAPATANDENDA")));
        auto *window = open<EeLaporanGrafikPendapatanDenda>();
        clickAtCentre(window, "CmdProses");
        QCOMPARE(valuesOf(window), days());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void fineChartCopiesSilently()
    {
        auto *window = open<EeLaporanGrafikPendapatanDenda>();
        clickAtCentre(window, "CmdKopi");
        QCOMPARE(m_seams.clipboard->images.size(), 1);
        const QImage &copied = m_seams.clipboard->images.first();
        QVERIFY(!copied.isNull());
        // The image has device pixels and the view logical ones: a view of 800 by 400 on a screen
        // with ratio 2 gives an image of 1600 by 800, and dividing by the ratio makes them equal.
        QCOMPARE(copied.size() / copied.devicePixelRatio(),
                 window->findChild<QChartView *>(QStringLiteral("Grafik1"))->size());
        // Unlike the sales window, this one copies without telling the user.
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // Case and outer blanks are ignored, but the whole text must match an entry of the kind list;
    // anything else falls back to turnover. The enum travels as int, which Qt Test can store and
    // print without further declarations.
    void salesKindOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("measure");
        QTest::newRow("profit, lower case and a blank after")
            << "laba penjualan " << int(SalesMeasure::Profit);
        QTest::newRow("LABA alone") << "LABA" << int(SalesMeasure::Turnover);
        QTest::newRow("empty") << "" << int(SalesMeasure::Turnover);
        QTest::newRow("turnover") << "OMZET PENJUALAN" << int(SalesMeasure::Turnover);
        QTest::newRow("count, blanks before")
            << "  Jumlah Tansaksi Penjualan" << int(SalesMeasure::Count);
        QTest::newRow("count spelled right is no kind")
            << "JUMLAH TRANSAKSI PENJUALAN" << int(SalesMeasure::Turnover);
    }

    void salesKindOfText()
    {
        QFETCH(QString, text);
        QFETCH(int, measure);
        QCOMPARE(int(salesMeasureOf(text)), measure);
    }

    void salesTitleOnlyUntilTheFirstDrawing()
    {
        // Built but never activated: the design's heading.
        auto *window = new EeLaporanGrafik;
        QCOMPARE(text(window, "TxtHeader"), QStringLiteral("LAPORAN GRAFIK"));
        delete window;
    }

    // Each kind's values from a shop's sales table, the titles as typed.
    void salesOfEachDay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QVector<double>>("values");
        const QString omzet = QStringLiteral("GRAFIK OMZET PENJUALAN");
        const QString laba = QStringLiteral("GRAFIK LABA PENJUALAN");
        const QString jumlah = QStringLiteral("GRAFIK JUMLAH TANSAKSI PENJUALAN");
        // Day 5: (900 + 350) / 1000 = 1.25. Day 6: "1000abc" reads as 1000 and gives 1. Day 31:
        // 0.5 / 1000 = 0.0005, kept without rounding.
        QTest::newRow("turnover in thousands, unrounded")
            << "" << "January" << "2014" << omzet + " January 2014 (dalam ribuan)" << omzet
            << days({{5, 1.25}, {6, 1}, {31, 0.0005}});
        // Day 5: (100 + 50) / 1000 = 0.15; "abc" on day 6 adds nothing; day 31: 2 / 1000 = 0.002.
        // The title keeps the month's lower case.
        QTest::newRow("profit") << "laba penjualan " << "january" << "2014"
                                << laba + " january 2014 (dalam ribuan)" << laba
                                << days({{5, 0.15}, {31, 0.002}});
        // Rows are counted whatever their amounts, so day 6 counts 1 despite its unreadable
        // profit. Counts are not divided by 1000, so the title lacks the note on thousands and
        // ends in a blank.
        QTest::newRow("number of sales")
            << "JUMLAH TANSAKSI PENJUALAN" << "January" << "2014"
            << jumlah + " January 2014 " << jumlah << days({{5, 2}, {6, 1}, {31, 1}});
        // The single February sale has null amounts and still counts.
        QTest::newRow("February 2014 has no 29th")
            << "JUMLAH TANSAKSI PENJUALAN" << "February" << "2014"
            << jumlah + " February 2014 " << jumlah << days({{1, 1}});
        QTest::newRow("no month in Indonesian")
            << "" << "Januari" << "2014" << omzet + " Januari 2014 (dalam ribuan)" << omzet
            << days();
        QTest::newRow("a year with a letter")
            << "LABA PENJUALAN" << "January" << "20x4"
            << laba + " January 20x4 (dalam ribuan)" << laba << days();
    }

    void salesOfEachDay()
    {
        QFETCH(QString, kind);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, title);
        QFETCH(QString, header);
        QFETCH(QVector<double>, values);
        // The rows are the same for each case; kind, month and year decide what is drawn from
        // them.
        QVERIFY(createSalesTable());
        QVERIFY(storeSale("2014-01-05 10:00:00", "900", "100"));
        QVERIFY(storeSale("2014-01-05 23:59:59", "350", "50"));
        QVERIFY(storeSale("2014-01-06 00:00:00", "1000abc", "abc"));
        QVERIFY(storeSale("2014-01-31 08:00:00", "0.5", "2"));
        QVERIFY(storeSale("2014-02-01 00:00:00", kNull, kNull));
        // Same day and month as two other rows but a year earlier, so it would show in day 5 if
        // the year were ignored.
        QVERIFY(storeSale("2013-01-05 10:00:00", "7000", "700"));
        auto *window = open<EeLaporanGrafik>();
        typeInto(window, "TxtJenis", kind);
        typePeriod(window, month, year);
        // No button is pressed: typing alone has brought title, heading and bars up to date.
        QCOMPARE(chartOf(window)->title(), title);
        QCOMPARE(text(window, "TxtHeader"), header);
        QCOMPARE(categoriesOf(window), monthDayLabels());
        QCOMPARE(valuesOf(window), values);
    }

    // The table as the schema leaves it: missing in the file, a lone column on a server.
    void salesOnTheSchemaAsCreated_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("no sales table") << QString();
        QTest::newRow("the server's lone column") << QStringLiteral("faktur TEXT");
    }

    void salesOnTheSchemaAsCreated()
    {
        QFETCH(QString, table);
        // With no columns given the table is not created, so the query meets a missing table;
        // otherwise it meets a table without date or amounts.
        if (!table.isEmpty())
            QVERIFY(createSalesTable(table));
        auto *window = open<EeLaporanGrafik>();
        typePeriod(window, QStringLiteral("January"), QStringLiteral("2014"));
        // The period stays as typed while the kind changes, so each kind is drawn once against the
        // unusable table. The heading must still follow the kind.
        for (const QString &kind : {QStringLiteral("OMZET PENJUALAN"),
                                    QStringLiteral("LABA PENJUALAN"),
                                    QStringLiteral("JUMLAH TANSAKSI PENJUALAN")}) {
            typeInto(window, "TxtJenis", kind);
            QCOMPARE(valuesOf(window), days());
            QCOMPARE(text(window, "TxtHeader"), QStringLiteral("GRAFIK ") + kind);
        }
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // Each keystroke and each choice redraws; so does coming back to the window.
    void salesRedrawsAtEveryChange()
    {
        QVERIFY(createSalesTable());
        QVERIFY(storeSale("2026-02-02 09:00:00", "2000", "500"));
        QVERIFY(storeSale("2026-12-02 09:00:00", "4000", "900"));
        auto *window = open<EeLaporanGrafik>();
        // The clock's December is drawn on opening: 4000 / 1000 = 4. February then gives 2000 /
        // 1000 = 2, and its profit 500 / 1000 = 0.5.
        QCOMPARE(valuesOf(window), days({{2, 4}}));
        chooseEntry(window->monthBox(), QStringLiteral("February"));
        QCOMPARE(valuesOf(window), days({{2, 2}}));
        QCOMPARE(chartOf(window)->title(),
                 QStringLiteral("GRAFIK OMZET PENJUALAN February 2026 (dalam ribuan)"));
        chooseEntry(window->findChild<QComboBox *>(QStringLiteral("TxtJenis")),
                    QStringLiteral("LABA PENJUALAN"));
        QCOMPARE(text(window, "TxtHeader"), QStringLiteral("GRAFIK LABA PENJUALAN"));
        QCOMPARE(valuesOf(window), days({{2, 0.5}}));
        // "202" is no year yet; the last keystroke makes one.
        QLineEdit *year = window->yearBox()->lineEdit();
        year->setFocus();
        // With the old year selected, the first key replaces it; otherwise the digits would be
        // added to "2026".
        year->selectAll();
        QTest::keyClicks(year, QStringLiteral("202"));
        QCOMPARE(valuesOf(window), days());
        QCOMPARE(chartOf(window)->title(),
                 QStringLiteral("GRAFIK LABA PENJUALAN February 202 (dalam ribuan)"));
        QTest::keyClick(year, Qt::Key_6);
        QCOMPARE(valuesOf(window), days({{2, 0.5}}));
        QVERIFY(storeSale("2026-02-02 10:00:00", "1000", "250"));
        QVERIFY(open<EeLaporanGrafikPendapatanDenda>());
        // Neither the new sale nor leaving the window redraws it, so the old value stands until
        // the window is activated again.
        QCOMPARE(valuesOf(window), days({{2, 0.5}}));
        QVERIFY(open<EeLaporanGrafik>() == window);
        // Coming back reads the table anew: (500 + 250) / 1000 = 0.75.
        QCOMPARE(valuesOf(window), days({{2, 0.75}}));
    }

    void salesCopyTellsTheUser()
    {
        auto *window = open<EeLaporanGrafik>();
        clickAtCentre(window, "CmdKopi");
        QCOMPARE(m_seams.clipboard->images.size(), 1);
        QVERIFY(!m_seams.clipboard->images.first().isNull());
        // Exactly one message for one copy, and it has no title of its own.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest &shown = m_seams.messages->shown.first();
        QCOMPARE(shown.text, QStringLiteral("Grafik berhasil dicopy ke clipboard, silakan di "
                                            "Paste ke software desain grafis (Paint, "
                                            "Pothoshop dll)"));
        QCOMPARE(shown.title, QString());
        QCOMPARE(shown.icon, MsgIcon::Information);
        QCOMPARE(shown.buttons, MsgButtons::Ok);
    }
};

// Supplies main() with the application object that widgets need and runs the private slots. The
// moc output is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(TestMonthCharts)
#include "tst_monthcharts.moc"
