/*
 * Drives the main window with mouse clicks from the ribbon to a recorded printout, checking the
 * list, total, title and paper on the way. The setup builds a temporary database, replaces the
 * clock and opens the main window; the single test then clicks its way through. The stored rows
 * are chosen so that the period, the kind filter and the member filter each drop one of them. Row
 * counts taken before and after show that neither listing nor printing adds or removes a record.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "reports/EeLaporanSirkulasi.h"
#include "reports/ReportWindows.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/RibbonBar.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

namespace {

// Stores a row of 13 December, with TANGGAL at midnight and the time of day in WAKTU. The name is
// built from the code, for example Nama P-01, and so differs from the Budi in MASTERPELANGGAN; the
// list thus shows that it takes the name from the log row.
bool storeCirculation(const char *code, const char *time, const char *member,
                      const char *kind, const char *items)
{
    return insertRow(Tbl::LaporanSirkulasi,
                     {{Col::TANGGAL, "2026-12-13 00:00:00"},
                      {Col::WAKTU, QStringLiteral("2026-12-13 %1").arg(QLatin1String(time))},
                      {Col::KodeTransaksi, code},
                      {Col::KodePELANGGAN, member},
                      {Col::NamaPELANGGAN, QStringLiteral("Nama %1").arg(QLatin1String(member))},
                      {Col::JenisSirkulasi, kind},
                      {Col::JumlahItem, items},
                      {Col::Operator, "admin"}});
}

// rowCounts returns its numbers in this order, so two results can be compared as whole lists.
const QStringList kTables = {QLatin1String(Tbl::LaporanSirkulasi),
                             QLatin1String(Tbl::MASTERPELANGGAN),
                             QLatin1String(Tbl::MASTERUSER), QLatin1String(Tbl::Pengaturan)};

QList<int> rowCounts()
{
    QList<int> counts;
    for (const QString &table : kTables)
        counts << tableRowCount(table);
    return counts;
}

} // namespace

// The circulation log as an operator of the full layout reaches it: LAPORAN on the ribbon,
// the hub's link, a kind and a member chosen from their lists, and the printout.
class TestCirculationFlow : public QObject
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

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerReportWindows();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // The report takes its first period from this clock and the printout its stamp, so the
        // moment is set before any window opens.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(16, 20, 0));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, "Toko Gas Makmur"},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, "Bandung"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{Col::Kode, "P-01"}, {Col::Nama, "Budi"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{Col::Kode, "P-02"}, {Col::Nama, "Sari"}}));
        // A rental of three items, one returned; another member's return; yesterday's.
        QVERIFY(storeCirculation("SW-1", "09:00:00", "P-01", "Peminjaman", "3"));
        QVERIFY(storeCirculation("KB-1", "11:30:00", "P-01", "Pengembalian", "1"));
        QVERIFY(storeCirculation("KB-2", "10:15:00", "P-02", "Pengembalian", "2"));
        QVERIFY(storeCirculation("KB-3", "15:45:00", "P-01", "Pengembalian", "4"));
        // Inserted directly because storeCirculation fixes the day at the 13th. Member and kind
        // are those of KB-1 and KB-3, so the period alone keeps this row out; with it the final
        // total would be 10 instead of 5.
        QVERIFY(insertRow(Tbl::LaporanSirkulasi, {{Col::TANGGAL, "2026-12-12 00:00:00"},
                                                  {Col::WAKTU, "2026-12-12 10:00:00"},
                                                  {Col::KodeTransaksi, "KB-0"},
                                                  {Col::KodePELANGGAN, "P-01"},
                                                  {Col::JenisSirkulasi, "Pengembalian"},
                                                  {Col::JumlahItem, "5"}}));
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The windows go before the database they read from.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void returnsOfOneMemberFromTheRibbonToPaper()
    {
        const QList<int> before = rowCounts();
        RibbonBar *ribbon = m_main->ribbon();
        // Index 2 is the third tab. Its hit area is converted to widget pixels before the click.
        QTest::mouseClick(ribbon, Qt::LeftButton, {},
                          RibbonBar::toPixels(ribbon->tabGeometry().at(2).hit).center());
        QVERIFY(clickRibbon(ribbon, QStringLiteral("laporan")));
        QTRY_VERIFY(child("EeLaporan"));
        auto *link = child("EeLaporan")->findChild<QLabel *>(QStringLiteral("A7"));
        QVERIFY(link && link->isVisible());
        QCOMPARE(link->text(), QStringLiteral("Laporan Peminjaman dan Pengembalian"));
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        // The cast gives null for a missing window as well as for one of another class, so one
        // check covers both.
        auto *report = qobject_cast<EeLaporanSirkulasi *>(child("EeLaporanSirkulasi"));
        QVERIFY(report);
        // SW-1, KB-1, KB-2 and KB-3 fall on the clock's day; KB-0 does not.
        QTRY_COMPARE(report->rows()->rowCount(), 4);

        // Drops the rental SW-1. The choice stays in force while the member is chosen next, which
        // then drops KB-2.
        chooseEntry(report->combo(QStringLiteral("TxtJenisSirkulasi")),
                    QStringLiteral("PENGEMBALIAN"));
        QCOMPARE(report->rows()->rowCount(), 3);
        chooseEntry(report->combo(QStringLiteral("TxtAnggotaKode")), QStringLiteral("P-01"));
        QStringList listed;
        for (int r = 0; r < report->rows()->rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < report->rows()->columnCount(); ++k)
                cells << report->rows()->cell(r, k);
            listed << cells.join(QLatin1Char('|'));
        }
        // Today's returns of P-01, in the order they were saved.
        QCOMPARE(listed, (QStringList{
                             "1|KB-1|13-12-2026|11:30:00|P-01|Nama P-01|Pengembalian|1|admin",
                             "2|KB-3|13-12-2026|15:45:00|P-01|Nama P-01|Pengembalian|4|admin"}));
        // KB-1 with 1 item and KB-3 with 4.
        QCOMPARE(report->findChild<QLabel *>(QStringLiteral("TxtTotalGrandTotal"))->text(),
                 QStringLiteral("5"));
        QCOMPARE(report->findChild<QLabel *>(QStringLiteral("TxtHeader"))->text(),
                 QStringLiteral("LAPORAN SIRKULASI PENGEMBALIAN"));

        // The recorder must exist before the click that prints.
        PrintRecorder recorder;
        clickAtCentre(report, "CmdCetak");
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(recorder.pages.size(), 1);
        // A line comes back as column:text parts joined by bars, so "|10:KB-" finds the rows by
        // their code at column 10 and passes over the headings.
        const QStringList lines = recorder.columnLayout(0, 130);
        QCOMPARE(lines.filter(QStringLiteral("|10:KB-")).size(), 2);
        QVERIFY(lines.filter(QStringLiteral("1: 1 |10:KB-1|25:13-12-2026|40:11:30:00")).size()
                == 1);
        QVERIFY(lines.filter(QStringLiteral("1: 2 |10:KB-3|")).size() == 1);
        for (const char *line : {"1:Toko Gas Makmur", "1:LAPORAN SIRKULASI PENGEMBALIAN",
                                 "1:MULAI TANGGAL|25:13 December 2026",
                                 "1:S/D TANGGAL|25:13 December 2026", "1:Operator|25:SEMUA",
                                 "1:PELANGGAN|25:P-01", "1:Jenis Sirkulasi|25:PENGEMBALIAN",
                                 "1:Total Item|25:5", "1:Cetak: 13-12-2026 16:20  Oleh: admin"})
            QVERIFY2(lines.contains(QLatin1String(line)), line);
        // Compares sizes only; a changed value inside a row would not show here.
        QCOMPARE(rowCounts(), before);
    }
};

QTEST_MAIN(TestCirculationFlow)
#include "tst_circulationflow.moc"
