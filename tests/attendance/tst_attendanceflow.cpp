/*
 * Drives the main window through one morning of attendance with simulated clicks and keys, from
 * the first check-in to the printed report and the monthly chart. The database is temporary and
 * the clock is fixed; the test sets the clock ahead by hand, so the stored times are exact.
 * Results are read from two sides, the PRESENSI table and the list models, as strings of the same
 * shape. The steps build on each other: the check-ins made at the desk and the kiosk are the rows
 * that the report and the chart must show later.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "attendance/AttendanceWindows.h"
#include "attendance/CheckInPanel.h"
#include "attendance/FrmAbsensi.h"
#include "attendance/FrmAbsensiFullScreen.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "frames/ReportWindow.h"
#include "reports/ReportWindows.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/RibbonBar.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Kode and time of every stored check-in, in the order they were made.
QStringList storedCheckIns()
{
    // A query that fails leaves the list empty, so the caller's comparison fails. Only the last
    // eight characters of Waktu are kept: a moment ending in 07:05:00 gives "P-01 07:05:00",
    // whatever stands before the time.
    QStringList rows;
    RecordSet set;
    if (set.open(QStringLiteral("SELECT Kode, Waktu FROM PRESENSI ORDER BY Waktu")))
        while (set.next())
            rows << set.value(0).toString() + QLatin1Char(' ')
                        + set.value(1).toString().right(8);
    return rows;
}

// The same of a list: its KODE and JAM cells.
QStringList listed(const ListRowsModel *rows)
{
    // Cells 1 and 5 hold code and time in the check-in lists and in the report alike, so one
    // helper reads them all.
    QStringList cells;
    for (int r = 0; r < rows->rowCount(); ++r)
        cells << rows->cell(r, 1) + QLatin1Char(' ') + rows->cell(r, 5);
    return cells;
}

void checkIn(CheckInPanel *panel, const QString &typed)
{
    // The keys are added to what the box already holds, so it must be empty before the call.
    QTest::keyClicks(panel->codeBox(), typed);
    QTest::keyClick(panel->codeBox(), Qt::Key_Return);
}

FrmAbsensiFullScreen *openKiosk()
{
    // The kiosk is a top-level window, so it is searched for here and not through child(). One
    // that is closed but not yet deleted is hidden and does not count.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *kiosk = qobject_cast<FrmAbsensiFullScreen *>(top))
            if (kiosk->isVisible())
                return kiosk;
    return nullptr;
}

} // namespace

// A morning at the desk of the full layout: members check in at the PRESENSI window and
// at the kiosk, then the report and the chart of LAPORAN show and print the same rows.
class TestAttendanceFlow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    QWidget *child(const char *className) const
    {
        return m_main->findChildWindow(QLatin1String(className));
    }
    void openFromRibbon(int tab, const QString &key)
    {
        RibbonBar *ribbon = m_main->ribbon();
        // The tab comes first, then the button on it. The geometry is in the ribbon's own units
        // and has to become pixels before a click can use it.
        QTest::mouseClick(ribbon, Qt::LeftButton, {},
                          RibbonBar::toPixels(ribbon->tabGeometry().at(tab).hit).center());
        QVERIFY(clickRibbon(ribbon, key));
    }
    void clickHubLink(const char *name)
    {
        // Waits for the hub to appear. On a timeout the macro leaves this helper, so the next line
        // never works on a null window; the calling test itself runs on.
        QTRY_VERIFY(child("EeLaporan"));
        auto *link = child("EeLaporan")->findChild<QLabel *>(QLatin1String(name));
        QVERIFY(link && link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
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
        // The first check-in takes this time, hence the "07:05:00" expected below.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(7, 5, 0));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, "Toko Gas Makmur"},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, "Bandung"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                          {{Col::Kode, "P-01"}, {Col::Nama, "Budi"}, {Col::Alamat, "Jl. A"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                          {{Col::Kode, "P-02"}, {Col::Nama, "Sari"}, {Col::Alamat, "Jl. B"}}));
        QVERIFY(grantRights(QStringLiteral("admin"),
                            {QStringLiteral("Presensi"), QStringLiteral("Laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
        // With this word the fourth report column is the address, which is why the printed rows
        // carry "Jl. A" and "Jl. B".
        programState().EditionWord = QStringLiteral("umum");
    }

    void cleanup()
    {
        // The fixture unloads the main window without its closing.
        if (FrmAbsensiFullScreen *kiosk = openKiosk())
            kiosk->close();
        // Windows go before the database they read from. The kiosk needs its own close above,
        // because only FrmUtama is named here.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void checkInsFromTheDeskToPaper()
    {
        openFromRibbon(1, QStringLiteral("presensi"));
        auto *desk = qobject_cast<FrmAbsensi *>(child("FrmAbsensi"));
        QVERIFY(desk);
        // Typed in small letters, yet listed and stored as "P-01", the spelling of the member's
        // own row.
        checkIn(desk->panel(), QStringLiteral("p-01"));
        QCOMPARE(listed(desk->panel()->rows()), QStringList{"P-01 07:05:00"});
        QCOMPARE(desk->panel()->codeBox()->text(), QString());
        // A wrong code stays in the box and stores nothing.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(7, 30, 0));
        // The clock has moved on, so a row stored by mistake would show up as "ZZZ 07:30:00".
        checkIn(desk->panel(), QStringLiteral("ZZZ"));
        QCOMPARE(desk->panel()->codeBox()->text(), QStringLiteral("ZZZ"));
        QCOMPARE(storedCheckIns(), QStringList{"P-01 07:05:00"});
        desk->panel()->codeBox()->clear();

        // The kiosk: a check-in there, then back to the desk by its own link.
        QTest::mouseClick(desk->panel()->link(), Qt::LeftButton, {},
                          desk->panel()->link()->rect().center());
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        QCOMPARE(kiosk->findChild<QLabel *>(QStringLiteral("TxtHeader01"))->text(),
                 QStringLiteral("Toko Gas Makmur"));
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(8, 15, 30));
        checkIn(kiosk->panel(), QStringLiteral("P-02"));
        // The kiosk also lists P-01, which was entered at the desk.
        QCOMPARE(listed(kiosk->panel()->rows()),
                 (QStringList{"P-01 07:05:00", "P-02 08:15:30"}));
        QTest::mouseClick(kiosk->panel()->link(), Qt::LeftButton, {},
                          kiosk->panel()->link()->rect().center());
        QTRY_VERIFY(!openKiosk());
        // The desk shows P-02 without any action there after the kiosk has closed.
        QCOMPARE(listed(desk->panel()->rows()),
                 (QStringList{"P-01 07:05:00", "P-02 08:15:30"}));
        QCOMPARE(storedCheckIns(), (QStringList{"P-01 07:05:00", "P-02 08:15:30"}));

        // LAPORAN: the report lists both and prints them after its question.
        openFromRibbon(2, QStringLiteral("laporan"));
        clickHubLink("A18");
        auto *report = qobject_cast<ReportWindow *>(child("EeLaporanAbsensi"));
        QVERIFY(report);
        QCOMPARE(listed(report->rows()), (QStringList{"P-01 07:05:00", "P-02 08:15:30"}));
        // The recorder must exist before the click, or the page would be missed.
        PrintRecorder recorder;
        clickAtCentre(report, "CmdCetak");
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(recorder.pages.size(), 1);
        const QStringList page = recorder.columnLayout(0, 119);
        QVERIFY(page.contains("10: 1 |20:P-01|50:Budi|90:Jl. A|120:13-Dec-2026|140:07:05:00"));
        QVERIFY(page.contains("10: 2 |20:P-02|50:Sari|90:Jl. B|120:13-Dec-2026|140:08:15:30"));

        // The chart of this month counts both on the 13th.
        openFromRibbon(2, QStringLiteral("laporan"));
        clickHubLink("A17");
        QWidget *chart = child("EeLaporanGrafikAbsensi");
        QVERIFY(chart);
        auto *view = chart->findChild<QChartView *>(QStringLiteral("Grafik1"));
        QVERIFY(view);
        auto *series = qobject_cast<QBarSeries *>(view->chart()->series().value(0));
        QVERIFY(series && series->barSets().size() == 1);
        const QBarSet *bars = series->barSets().first();
        // December has 31 bars, one a day, and index 0 is the 1st, so the 13th is at index 12. The
        // sum of 2 proves that the other days are empty.
        QCOMPARE(bars->count(), 31);
        QCOMPARE(bars->at(12), 2.0);
        QCOMPARE(bars->sum(), 2.0);
    }
};

QTEST_MAIN(TestAttendanceFlow)
#include "tst_attendanceflow.moc"
