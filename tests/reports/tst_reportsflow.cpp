/*
 * Drives the report windows through the real main window with simulated clicks and checks what
 * they list, total and print. Before each test init() makes a new database with three cash rows, a
 * fixed clock and an opened main window. The tests reach a report through openHub() and
 * clickLink(), then examine it as a ReportWindow. Printouts are caught by a PrintRecorder and
 * flattened by printedLines(), so that a label and its amount can be checked as one string.
 * cleanup() closes the window before it drops the database.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "attendance/AttendanceWindows.h"
#include "data/Names.h"
#include "frames/ReportWindow.h"
#include "reports/ReportWindows.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/RibbonBar.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

// The rows share one moment on 13 December 2026, the day the test clock shows, so a report over
// that day finds them. The result of insertRow() is handed back for the caller's QVERIFY.
bool storeCash(const char *faktur, const char *income, const char *expense,
               const char *direction, const char *note)
{
    return insertRow(Tbl::Kas, {{Col::Faktur, faktur},
                                {Col::Tanggal, "2026-12-13 09:15:00"},
                                {Col::Waktu, "2026-12-13 09:15:00"},
                                {Col::Pemasukan, income},
                                {Col::Pengeluaran, expense},
                                {Col::Operator, "admin"},
                                {Col::Keterangan, note},
                                {Col::PemasukanPengeluaran, direction}});
}

// The texts of one printed line, joined by "|".
QStringList printedLines(const PrintRecorder &recorder, int page)
{
    QStringList lines;
    for (const QList<PrintRecorder::Piece> &line : recorder.pieces(page)) {
        QStringList texts;
        // Trimming makes padding irrelevant: the pieces "Total Pemasukan" and " 190,000" become
        // "Total Pemasukan|190,000".
        for (const PrintRecorder::Piece &piece : line)
            texts << piece.text.trimmed();
        lines << texts.join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace

// The reports as an operator of the full layout reaches them: LAPORAN on the ribbon, a
// link of the hub, a filter chosen from its list and the printout.
class TestReportsFlow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    // Set by init() and closed by name in cleanup(), which then clears it so that no pointer to a
    // closed window stays behind.
    FrmUtama *m_main = nullptr;

    QWidget *child(const char *className) const
    {
        return m_main->findChildWindow(QLatin1String(className));
    }
    // Clicks the centre of a visible link in the hub, so openHub() has to come first. The function
    // returns void because a failing QVERIFY leaves it through a bare return.
    void clickLink(const char *name)
    {
        QWidget *hub = child("EeLaporan");
        QVERIFY(hub);
        auto *link = hub->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(link && link->isVisible(), name);
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    }

    void openHub()
    {
        RibbonBar *ribbon = m_main->ribbon();
        // The tab is picked by position, so the count is checked first: with another number of
        // tabs, index 2 could be a different one.
        QCOMPARE(ribbon->tabGeometry().size(), 4);
        QTest::mouseClick(ribbon, Qt::LeftButton, {},
                          RibbonBar::toPixels(ribbon->tabGeometry().at(2).hit).center());
        QVERIFY(clickRibbon(ribbon, QStringLiteral("laporan")));
        QTRY_VERIFY(child("EeLaporan"));
    }
    QStringList openReports() const
    {
        QStringList names;
        // The search covers the whole tree below the main window, so a report opened besides the
        // expected one shows up as an extra name. Sorting makes the result independent of the
        // order in which windows were created.
        for (QWidget *window : m_main->findChildren<ReportWindow *>())
            names << QLatin1String(window->metaObject()->className());
        names.sort();
        return names;
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerReportWindows();
        registerAttendanceWindows();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // The fixed time makes printouts repeatable; it is the source of the "13-12-2026 16:20"
        // expected in the print's last checked line.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(16, 20, 0));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, "Toko Gas Makmur"},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, "Bandung"}}));
        // Two rows come in and one goes out: 150000 + 40000 = 190000, less 25000 leaves 165000.
        // The expected totals below rest on these amounts, and the failing fill also rests on this
        // order of insertion.
        QVERIFY(storeCash("SW-131226-0001", "150000", "0", "Pemasukan", "Sewa tunai"));
        QVERIFY(storeCash("BP-131226-0001", "40000", "0", "Pemasukan", "Bayar piutang"));
        QVERIFY(storeCash("KAS-13122026-101500", "0", "25000", "PENGELUARAN", "Bensin"));
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The window is closed while its database still exists; only then is the database
        // destroyed.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void cashFlowFromTheRibbonToPaper()
    {
        openHub();
        clickLink("A6");
        auto *report = qobject_cast<ReportWindow *>(child("EeLaporanKas"));
        QVERIFY(report);
        QTRY_COMPARE(report->rows()->rowCount(), 3);

        auto *direction =
            report->findChild<QComboBox *>(QStringLiteral("TxtPemasukanPengeluaran"));
        QVERIFY(direction);
        // The rows were stored with "Pemasukan", so finding them with "PEMASUKAN" shows that the
        // filter ignores case. The "PENGELUARAN" row drops out, taking the list from three rows to
        // two.
        chooseEntry(direction, QStringLiteral("PEMASUKAN"));
        QStringList listed;
        // The cells hold the amounts as stored, without grouping, while the total labels show
        // 190,000. With the expense filtered out, the balance equals the income.
        for (int r = 0; r < report->rows()->rowCount(); ++r)
            listed << report->rows()->cell(r, 1) + " " + report->rows()->cell(r, 4);
        QCOMPARE(listed, (QStringList{"SW-131226-0001 150000", "BP-131226-0001 40000"}));
        QCOMPARE(report->findChild<QLabel *>(QStringLiteral("TxtPemasukan"))->text(),
                 QStringLiteral("190,000"));
        QCOMPARE(report->findChild<QLabel *>(QStringLiteral("TxtSaldo"))->text(),
                 QStringLiteral("190,000"));
        QCOMPARE(report->findChild<QLabel *>(QStringLiteral("TxtHeader"))->text(),
                 QStringLiteral("LAPORAN KAS MASUK"));

        // The recorder has to exist before the click, since the pages are collected while the
        // report prints.
        PrintRecorder recorder;
        clickAtCentre(report, "CmdCetak");
        QCOMPARE(recorder.pages.size(), 1);
        const QStringList lines = printedLines(recorder, 0);
        QVERIFY(lines.contains(QStringLiteral("LAPORAN KAS MASUK")));
        QVERIFY(lines.contains(QStringLiteral("Toko Gas Makmur")));
        QVERIFY(lines.filter(QStringLiteral("SW-131226-0001")).size() == 1);
        QVERIFY(lines.filter(QStringLiteral("BP-131226-0001")).size() == 1);
        // The expense row is stored but filtered out, so its number on paper would mean that the
        // print ignored the filter.
        QVERIFY(lines.filter(QStringLiteral("KAS-13122026")).isEmpty());
        QVERIFY(lines.filter(QStringLiteral("Total Pemasukan|190,000")).size() == 1);
        QVERIFY(lines.contains(QStringLiteral("Cetak: 13-12-2026 16:20  Oleh: admin")));
    }

    void aFillThatFailsKeepsThePrintout_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("totals");
        // Both reports show the same three rows unfiltered, hence 190,000 in, 25,000 out and
        // 165,000 left; only the labels differ.
        QTest::newRow("daily cash") << "A3" << "EeLaporanKasHarian"
                                    << QStringList{"Pemasukan|190,000", "Pengeluaran|25,000",
                                                   "Total|165,000"};
        QTest::newRow("cash flow") << "A6" << "EeLaporanKas"
                                   << QStringList{"Total Pemasukan|190,000",
                                                  "Total Pengeluaran|25,000",
                                                  "Saldo Temporer|165,000"};
    }

    // A fill that breaks off part way keeps the rows and totals shown, and so what they
    // print: not the sums of the rows read before the break.
    void aFillThatFailsKeepsThePrintout()
    {
        QFETCH(QString, link);
        QFETCH(QString, report);
        QFETCH(QStringList, totals);
        openHub();
        clickLink(qPrintable(link));
        auto *window = qobject_cast<ReportWindow *>(child(qPrintable(report)));
        QVERIFY(window);
        QTRY_COMPARE(window->rows()->rowCount(), 3);
        // Each call prints into a recorder of its own, so the two printouts can be compared whole.
        // A run without pages gives an empty list instead of a read of page 0.
        const auto printed = [window] {
            PrintRecorder recorder;
            window->CetakLAPORAN();
            return recorder.pages.isEmpty() ? QStringList() : printedLines(recorder, 0);
        };
        const QStringList before = printed();
        for (const QString &total : totals)
            QVERIFY2(before.filter(total).size() == 1, qPrintable(total));
        // The rows come as stored: the second one fails after the first is read.
        QVERIFY(failReadingRow(Tbl::Kas, QLatin1String(Col::Faktur),
                               QStringLiteral("BP-131226-0001")));
        // Refills directly. Had the sums followed the rows read before the failure, the income
        // would now be 150,000, the first row alone, instead of 190,000.
        window->IsiLV1();
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).text, QStringLiteral("integer overflow"));
        QCOMPARE(window->rows()->rowCount(), 3);
        // The whole page is compared, including the line with the time of printing, which can
        // match only because the clock stands still.
        QCOMPARE(printed(), before);
    }

    void everyLinkOpensItsReport_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("report");
        // Pairs the object name of a link with the class name of the report it opens. The
        // numbering has gaps, so a link cannot be derived by counting; the link's name also labels
        // the data row in the test output.
        const char *links[][2] = {
            {"A1", "EeLaporanDVD"},
            {"A2", "EeLaporanAnggota"},
            {"A3", "EeLaporanKasHarian"},
            {"A5", "EeLaporanPendapatanDenda"},
            {"A6", "EeLaporanKas"},
            {"A7", "EeLaporanSirkulasi"},
            {"A9", "EeLaporanDendaCDBelum"},
            {"A10", "EeLaporanKasMasuk"},
            {"A11", "EeLaporanKasKeluar"},
            {"A12", "EeLaporanAnggotaRatingPinjam"},
            {"A13", "EeLaporanAnggotaRatingItem"},
            {"A14", "EeLaporanAnggotaRating"},
            {"A15", "EeLaporanAnggotaRatingTanggal"},
            {"A16", "EeLaporanGrafikPendapatanDenda"},
            {"A17", "EeLaporanGrafikAbsensi"},
            {"A18", "EeLaporanAbsensi"},
            {"A19", "EeLaporanBarangRatingPinjam"}};
        for (const auto &link : links)
            QTest::newRow(link[0]) << QString::fromLatin1(link[0]) << QString::fromLatin1(link[1]);
    }

    // Each link opens its report in front, the hub staying open behind it.
    void everyLinkOpensItsReport()
    {
        QFETCH(QString, link);
        QFETCH(QString, report);
        openHub();
        clickLink(qPrintable(link));
        QCOMPARE(m_seams.messages->shown.size(), 0);
        QVERIFY(child("EeLaporan"));
        // init() builds a new main window for each data row, so exactly one report may be open
        // here, with none left from the row before.
        QCOMPARE(openReports(), QStringList{report});
        QMdiSubWindow *front = m_main->workingArea()->activeSubWindow();
        QVERIFY(front);
        QCOMPARE(front->widget(), child(qPrintable(report)));
    }
};

QTEST_MAIN(TestReportsFlow)
#include "tst_reportsflow.moc"
