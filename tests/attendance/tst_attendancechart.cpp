/*
 * Checks the monthly check-in chart from the stored rows to the bars on screen. Each case starts
 * with a fixed clock, an open database and a main window; it stores check-ins, opens the chart
 * window through the shell and works its fields and buttons. The result is then read back from the
 * Qt Charts objects as a title, day labels and 31 values, which are compared with a list built
 * from the few days that matter. One case skips the window and asks the store for its counts
 * directly. Messages and clipboard images are caught by the test seams.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "attendance/AttendanceStore.h"
#include "attendance/EeLaporanAbsensi.h"
#include "attendance/EeLaporanGrafikAbsensi.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/RecordSet.h"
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
#include <QLabel>
#include <QtTest>

namespace {

// The blank at the end is part of the title, because month and year are appended directly.
const QString kTitle = QStringLiteral("Grafik Presensi (Catatan Kunjungan) ");

// 31 values, zero but for the days given.
QVector<double> days(const QList<QPair<int, double>> &values = {})
{
    // Day 1 sits at index 0, so {13, 2} puts 2.0 at index 12. Days must lie between 1 and 31, and
    // a day given twice keeps its last value.
    QVector<double> all(31, 0.0);
    for (const auto &day : values)
        all[day.first - 1] = day.second;
    return all;
}

// A check-in stored with this Tanggal, its moment on the same day.
bool storeCheckIn(const QString &tanggal, const QString &code = QStringLiteral("C1"))
{
    return insertRow(Tbl::PRESENSI, {{Col::Kode, code},
                                     {Col::Nama, "Budi"},
                                     {Col::Tanggal, tanggal},
                                     {Col::Waktu, tanggal},
                                     {Col::Status, "Masuk"}});
}

} // namespace

// The chart of the check-ins of each day of a month: counted from PRESENSI, titled as
// typed, redrawn at "Proses" only and copied to the clipboard; where a case has a kind
// column, on a MariaDB server too, whose days are DATETIME.
class TestAttendanceChart : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("grafik_presensi"), MariaDbServer::Shared};
    TestSeams m_seams;
    // Set anew by init() for each case and emptied by cleanup() once the window is closed.
    FrmUtama *m_main = nullptr;

    EeLaporanGrafikAbsensi *open()
    {
        // If the window is already open, this brings back the same one with its present contents,
        // which waitsForProses() relies on. The lookup afterwards goes by the same class name, and
        // the cast gives null if no such window is there.
        shell()->openChild(QStringLiteral("EeLaporanGrafikAbsensi"),
                           [] { return new EeLaporanGrafikAbsensi; });
        return qobject_cast<EeLaporanGrafikAbsensi *>(
            m_main->findChildWindow(QStringLiteral("EeLaporanGrafikAbsensi")));
    }
    static QChart *chartOf(QWidget *window)
    {
        auto *view = window->findChild<QChartView *>(QStringLiteral("Grafik1"));
        return view ? view->chart() : nullptr;
    }
    // Gives an empty list unless the chart has exactly one series with exactly one bar set. Since
    // days() always holds 31 values, a missing or doubled series can't pass for a month of zeros.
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
    static QStringList categoriesOf(QWidget *window)
    {
        // Needs a window whose chart exists; the callers read the chart's title before they come
        // here.
        const auto axes = chartOf(window)->axes(Qt::Horizontal);
        if (axes.size() != 1)
            return {};
        return qobject_cast<QBarCategoryAxis *>(axes.first())->categories();
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_seams = TestSeams::install();
        // The window takes its first month and year from this clock, hence "December 2026" in the
        // cases that type nothing.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        OPEN_KIND_OR_SKIP(m_kind);
        // The right is granted before the main window opens for this user.
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The windows go before the database, so that none is left open on a closed connection.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_kind.close();
    }

    void opensOnThePresentMonth()
    {
        // Two check-ins on the 13th and one on the same day of November: the expected 2 shows that
        // codes are counted together and that the month before stays out.
        QVERIFY(storeCheckIn(QStringLiteral("2026-12-13 00:00:00")));
        QVERIFY(storeCheckIn(QStringLiteral("2026-12-13 00:00:00"), QStringLiteral("C2")));
        QVERIFY(storeCheckIn(QStringLiteral("2026-11-13 00:00:00")));
        EeLaporanGrafikAbsensi *window = open();
        QVERIFY(window);
        QCOMPARE(window->monthBox()->currentText(), QStringLiteral("December"));
        QCOMPARE(window->yearBox()->currentText(), QStringLiteral("2026"));
        QCOMPARE(window->monthBox()->count(), 12);
        QCOMPARE(window->monthBox()->itemText(0), QStringLiteral("January"));
        // 2010 to 2030 with both ends included makes 21 entries.
        QCOMPARE(window->yearBox()->count(), 21);
        QCOMPARE(window->yearBox()->itemText(0), QStringLiteral("2010"));
        QCOMPARE(window->yearBox()->itemText(20), QStringLiteral("2030"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label7"))->text(),
                 QStringLiteral("GRAFIK"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("PERIODE"));
        QCOMPARE(window->findChild<BubbleButton *>(QStringLiteral("CmdProses"))->Caption(),
                 QStringLiteral("Proses"));
        QCOMPARE(window->findChild<BubbleButton *>(QStringLiteral("CmdKopi"))->Caption(),
                 QStringLiteral("Copy Grafik Ke Clipboard"));
        QCOMPARE(chartOf(window)->title(), kTitle + QStringLiteral("December 2026"));
        QCOMPARE(chartOf(window)->titleFont().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(chartOf(window)->titleFont().pointSizeF(), 12.0);
        // value(0) gives null on an empty list, so a missing axis fails the check below instead of
        // stopping the program.
        const QAbstractAxis *dayAxis = chartOf(window)->axes(Qt::Horizontal).value(0);
        QVERIFY(dayAxis);
        QCOMPARE(dayAxis->titleText(), QStringLiteral("Tanggal"));
        QCOMPARE(dayAxis->titleFont().family(), QStringLiteral("Verdana"));
        QCOMPARE(categoriesOf(window), monthDayLabels());
        QCOMPARE(valuesOf(window), days({{13, 2}}));
        QCOMPARE(unreachableControls(window, {"TxtBulan", "TxtTahun", "CmdProses", "CmdKopi",
                                              "CmdKeluar"}),
                 QStringList());
        // The chart's place is laid down in twips and follows the window: with a window 15000
        // twips wide, the chart is expected to be 14500 wide, starting at 120. The sizes are
        // converted to pixels before the comparison.
        const int w = window->width() * kTwipsPerPixel;
        const int h = window->height() * kTwipsPerPixel;
        auto *chart = window->findChild<QChartView *>(QStringLiteral("Grafik1"));
        QCOMPARE(chart->geometry(), QRect(twips(120), twips(1200), twips(w - 500),
                                          twips(h - 2700)));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void countsOfEachDay_data()
    {
        QTest::addColumn<QStringList>("stored"); // Tanggal of each check-in
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QVector<double>>("values");
        // Counted on from 1 February, 1 and 2 March 2024 would be days 30 and 31. Their slots must
        // stay zero, so the month has to end at its own last day and not after 31 days.
        const QStringList leapFebruary{"2024-02-01 00:00:00", "2024-02-29 00:00:00",
                                       "2024-03-01 00:00:00", "2024-03-02 00:00:00",
                                       "2024-01-31 00:00:00"};
        QTest::newRow("February 2024: its 29th, no 30th or 31st")
            << leapFebruary << "February" << "2024" << days({{1, 1}, {29, 1}});
        // The same trap in a year without a leap day: 1 and 3 March would fall on slots 29 and 31.
        QTest::newRow("February 2023: no 29th to 31st")
            << QStringList{"2023-02-28 00:00:00", "2023-03-01 00:00:00",
                           "2023-03-03 00:00:00"}
            << "February" << "2023" << days({{28, 1}});
        QTest::newRow("April has no 31st")
            << QStringList{"2024-04-30 00:00:00", "2024-05-01 00:00:00"} << "April" << "2024"
            << days({{30, 1}});
        QTest::newRow("December to its 31st")
            << QStringList{"2024-12-31 00:00:00", "2025-01-01 00:00:00"} << "December"
            << "2024" << days({{31, 1}});
        QTest::newRow("three check-ins a day count 3")
            << QStringList{"2024-03-05 00:00:00", "2024-03-05 00:00:00",
                           "2024-03-05 00:00:00", "2024-03-06 00:00:00"}
            << "March" << "2024" << days({{5, 3}, {6, 1}});
        QTest::newRow("march in lower case")
            << QStringList{"2024-03-05 00:00:00"} << "march" << "2024" << days({{5, 1}});
        // The month is recognised without its blanks and in any letter case, but the title is
        // still expected with the text exactly as typed.
        QTest::newRow("blanks around the month")
            << QStringList{"2024-03-05 00:00:00"} << " MARCH " << "2024" << days({{5, 1}});
        // The first and the last second named here belong to the same day, so both go into slot 5.
        QTest::newRow("a day with a time of day counts on it")
            << QStringList{"2024-03-05 23:59:59", "2024-03-05 00:00:00"} << "March" << "2024"
            << days({{5, 2}});
        QTest::newRow("another year's month") << QStringList{"2023-03-05 00:00:00"} << "March"
                                              << "2024" << days();
        // Month names are the English ones. What is not recognised gives a chart of zeros without
        // a message, and this holds for the rows below too.
        QTest::newRow("Maret is no month") << QStringList{"2024-03-05 00:00:00"} << "Maret"
                                           << "2024" << days();
        QTest::newRow("a month number is no month")
            << QStringList{"2024-03-05 00:00:00"} << "3" << "2024" << days();
        QTest::newRow("an empty month") << QStringList{"2024-03-05 00:00:00"} << "" << "2024"
                                        << days();
        QTest::newRow("a year in words")
            << QStringList{"2024-03-05 00:00:00"} << "March" << "dua ribu" << days();
        // The year is not completed to 2024; it finds nothing.
        QTest::newRow("a year of two digits")
            << QStringList{"2024-03-05 00:00:00"} << "March" << "24" << days();
        // Quotes and a percent sign in the fields must select no rows and leave the table as it
        // was.
        QTest::newRow("quotes in both")
            << QStringList{"2024-03-05 00:00:00"} << "March' OR '1'='1" << "2024%" << days();
    }

    void countsOfEachDay()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QVector<double>, values);
        {
            // The block ends the transaction before the window opens, so the chart counts
            // committed rows.
            Transaction transaction;
            for (int i = 0; i < stored.size(); ++i)
                QVERIFY(storeCheckIn(stored.at(i), QStringLiteral("C%1").arg(i)));
            QVERIFY(transaction.commit());
        }
        EeLaporanGrafikAbsensi *window = open();
        typeInto(window, "TxtBulan", month);
        typeInto(window, "TxtTahun", year);
        clickAtCentre(window, "CmdProses");
        // The title repeats both fields unchanged, even where they name no month or year and the
        // bars are all zero.
        QCOMPARE(chartOf(window)->title(), kTitle + month + QLatin1Char(' ') + year);
        QCOMPARE(categoriesOf(window), monthDayLabels());
        QCOMPARE(valuesOf(window), values);
        // Drawing must leave the table alone: the number of rows is still the number stored above.
        QCOMPARE(tableRowCount(QLatin1String(Tbl::PRESENSI)), int(stored.size()));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // The store's counts alone, on the shared connection: one grouped pass over the month.
    void storeCountsTheMonth_data() { kindRows(); }
    void storeCountsTheMonth()
    {
        // The same code on the same day twice still counts 2: check-ins are counted, not
        // customers.
        QVERIFY(storeCheckIn(QStringLiteral("2024-02-29 00:00:00")));
        QVERIFY(storeCheckIn(QStringLiteral("2024-02-29 00:00:00")));
        QVERIFY(storeCheckIn(QStringLiteral("2024-03-01 00:00:00")));
        const auto connection = mainConnection();
        QVERIFY(connection);
        // The result separates a count from a failure: a month without check-ins is a list of
        // zeros, a query that can't run gives no list at all.
        const std::optional<QVector<int>> counts =
            attendanceMonthCounts(*connection, 2024, 2);
        QVERIFY(counts);
        QVector<int> expected(31, 0);
        // Index 28 is the 29th. The check-in of 1 March must not show up at index 29.
        expected[28] = 2;
        QCOMPARE(*counts, expected);
        QVERIFY(executeSql(QStringLiteral("DROP TABLE PRESENSI")));
        QVERIFY(!attendanceMonthCounts(*connection, 2024, 2));
    }

    // A new month or a new check-in shows with "Proses" only, not at typing, choice or
    // activation.
    void waitsForProses()
    {
        QVERIFY(storeCheckIn(QStringLiteral("2026-12-01 00:00:00")));
        EeLaporanGrafikAbsensi *window = open();
        const QString december = kTitle + QStringLiteral("December 2026");
        QCOMPARE(valuesOf(window), days({{1, 1}}));
        // Stored behind the open chart. It belongs to the day already drawn, so a redraw at the
        // wrong moment would show 2 instead of 1.
        QVERIFY(storeCheckIn(QStringLiteral("2026-12-01 00:00:00"), QStringLiteral("C2")));
        chooseEntry(window->monthBox(), QStringLiteral("January"));
        typeInto(window, "TxtTahun", QStringLiteral("2027"));
        QCOMPARE(chartOf(window)->title(), december);
        QCOMPARE(valuesOf(window), days({{1, 1}}));
        // Back from other work: the chart as last drawn.
        shell()->openChild(QStringLiteral("EeLaporanAbsensi"),
                           [] { return new EeLaporanAbsensi; });
        // The same object must come back, not a new window, because a new one would draw the
        // present counts.
        QCOMPARE(open(), window);
        QCOMPARE(chartOf(window)->title(), december);
        QCOMPARE(valuesOf(window), days({{1, 1}}));
        // The month and year typed before are put back first, so that the change from 1 to 2 comes
        // from the new check-in alone.
        chooseEntry(window->monthBox(), QStringLiteral("December"));
        typeInto(window, "TxtTahun", QStringLiteral("2026"));
        clickAtCentre(window, "CmdProses");
        QCOMPARE(valuesOf(window), days({{1, 2}}));
    }

    void withoutItsTable()
    {
        // Dropped before the window opens, so the first drawing already meets the missing table.
        // The failed count becomes 31 zeros under the usual title, with no message.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE PRESENSI")));
        EeLaporanGrafikAbsensi *window = open();
        QCOMPARE(valuesOf(window), days());
        clickAtCentre(window, "CmdProses");
        QCOMPARE(valuesOf(window), days());
        QCOMPARE(chartOf(window)->title(), kTitle + QStringLiteral("December 2026"));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void copiesTheChartSilently()
    {
        QVERIFY(storeCheckIn(QStringLiteral("2026-12-13 00:00:00")));
        EeLaporanGrafikAbsensi *window = open();
        clickAtCentre(window, "CmdKopi");
        QCOMPARE(m_seams.clipboard->images.size(), 1);
        const QImage &copied = m_seams.clipboard->images.first();
        QVERIFY(!copied.isNull());
        // The image is measured in device pixels, the view in logical ones. At a ratio of 2, an
        // image of 1600 by 1000 fits a view of 800 by 500.
        QCOMPARE(copied.size() / copied.devicePixelRatio(),
                 window->findChild<QChartView *>(QStringLiteral("Grafik1"))->size());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void exitClosesToTheHomeScreen()
    {
        // The pointer turns null by itself when the window is deleted, which is how the case sees
        // that it is gone and not just hidden.
        QPointer<EeLaporanGrafikAbsensi> window = open();
        typeInto(window, "TxtBulan", QStringLiteral("March"));
        clickAtCentre(window, "CmdKeluar");
        flushDeletes();
        QTRY_VERIFY(!window);
        QVERIFY(!m_main->findChildWindow(QStringLiteral("EeLaporanGrafikAbsensi")));
        // A newly opened window starts from the clock again; the "March" typed before is not kept.
        QCOMPARE(open()->monthBox()->currentText(), QStringLiteral("December"));
    }
};

QTEST_MAIN(TestAttendanceChart)
#include "tst_attendancechart.moc"
