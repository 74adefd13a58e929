/*
 * Opens the program's windows one by one on a temporary database filled with one shop day, and
 * fails where text does not fit. init() builds the database, the fixed clock and a new main window
 * for each data row. A row carries an opener string such as "working:sewa", which open() turns
 * into a shown window, and textMisfits() then lists what is cut or crowded. A second test clicks
 * through the ribbon's tabs and compares caption rectangles with the bar. Fonts and the window
 * registry are set once in initTestCase(), which the lookups and the measuring rely on.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "ShopDriving.h"
#include "TempDatabase.h"
#include "TestSeams.h"
#include "TextFit.h"

#include "admin/FrmOperator.h"
#include "data/OperatorStore.h"
#include "app/AaAbout.h"
#include "app/AllWindows.h"
#include "app/FrmLokasiServer.h"
#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "ui/Fonts.h"
#include "ui/RibbonBar.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

#include <algorithm>

namespace {

// Controls whose text is cut or crowded by the windows' own design, not by our faces.
struct Exception
{
    // Matched against the class name that the meta-object reports, so a row key such as
    // "backoffice" would match nothing here.
    const char *window;
    const char *control;
    const char *reason;
};

const Exception kExceptions[] = {
    {"FrmBackOffice", "A15",
     "the login-log export link lies below the bottom of its frame, which hides it"},
};

QStringList exceptionsOf(const QString &window)
{
    // Stays empty for a window without an entry, so nothing is excused for it; "FrmBackOffice"
    // gives the single name "A15".
    QStringList names;
    for (const Exception &e : kExceptions)
        if (window == QLatin1String(e.window))
            names << QLatin1String(e.control);
    return names;
}

// Ribbon buttons whose caption the bar cuts by its design: it is 1460 twips high, and a
// caption starts under its 32-pixel icon at 990, which leaves room for three lines.
const char *const kCutRibbonCaptions[] = {"about"};

// Keys for registeredWindow(). A key that is not registered gives a null window and so fails its
// row, rather than being passed over.
const char *const kWorkingWindows[] = {
    "barang", "pelanggan", "sewa",     "kembali",  "datasewa", "kas",        "piutang",
    "pengaturan", "password", "katalog", "presensi", "laporan", "backoffice", "FrmBarcode"};

const char *const kReportWindows[] = {
    "EeLaporanKas",          "EeLaporanKasHarian",          "EeLaporanKasMasuk",
    "EeLaporanKasKeluar",    "EeLaporanPendapatanDenda",    "EeLaporanGrafikPendapatanDenda",
    "EeLaporanDendaCDBelum", "EeLaporanSirkulasi",          "EeLaporanDVD",
    "EeLaporanBarangRatingPinjam", "EeLaporanAnggota",      "EeLaporanAnggotaRating",
    "EeLaporanAnggotaRatingItem",  "EeLaporanAnggotaRatingPinjam",
    "EeLaporanAnggotaRatingTanggal", "EeLaporanAbsensi",   "EeLaporanGrafikAbsensi"};

// A day of the shop's rows, so that the windows show their totals and values as a shop
// sees them: a customer with an item out, an item ready, money in and owed, and the day's
// rental in the circulation log.
bool storeShopDay()
{
    // The day matches the clock, which init() sets to 09:30 on 2026-12-21, so these rows are half
    // an hour old when the windows open.
    const QString day = QStringLiteral("2026-12-21 09:00:00");
    // The codes tie the rows to the state openers: P001 has G001 out, for openReturnOfCustomer(),
    // while G002 is Ready, for openRentalPaidInParts() to scan. The debt falls due on 2027-01-19,
    // 30 days after its own date. The chain stops at the first insert that fails, and init() then
    // fails on the false result.
    return insertRow(Tbl::MASTERPELANGGAN, {{"Kode", "P001"},
                                            {"Nama", "Bengkel Maju Jaya"},
                                            {"Alamat", "Jl. Merdeka 5"},
                                            {"Telpon", "0812 3456 789"}})
        && insertRow(Tbl::MASTERBARANG, {{"Kode", "G001"},
                                         {"Nama", "Tabung Oksigen 6 m3"},
                                         {"Isi", "Vedaruz"},
                                         {"HargaPokok", "150000"},
                                         {"HargaJual", "175000"},
                                         {"Status", "Out"},
                                         {"PelangganKode", "P001"},
                                         {"PelangganNama", "Bengkel Maju Jaya"},
                                         {"TanggalSewa", day}})
        && insertRow(Tbl::MASTERBARANG, {{"Kode", "G002"},
                                         {"Nama", "Tabung Nitrogen 1 m3"},
                                         {"Isi", "Nitrogen"},
                                         {"HargaPokok", "90000"},
                                         {"HargaJual", "125000"},
                                         {"Status", "Ready"}})
        && insertRow(Tbl::DATASEWA, {{"Faktur", "PJL20261221-0001-ADM-090000"},
                                     {"PelangganKode", "P001"},
                                     {"PelangganNama", "Bengkel Maju Jaya"},
                                     {"BarangKode", "G001"},
                                     {"BarangNama", "Tabung Oksigen 6 m3"},
                                     {"BarangIsi", "Vedaruz"},
                                     {"HargaSewa", "175000"},
                                     {"TanggalSewa", day}})
        && insertRow(Tbl::Kas, {{"Faktur", "KAS-20261221090000"},
                                {"Tanggal", day},
                                {"Waktu", day},
                                {"Kategori", "Sewa"},
                                {"Pemasukan", "175000"},
                                {"Pengeluaran", "0"},
                                {"Keterangan", "PJL20261221-0001-ADM-090000"},
                                {"Operator", "admin"},
                                {"PemasukanPengeluaran", "PEMASUKAN"}})
        && insertRow(Tbl::Piutang, {{"Faktur", "PJL20261220-0003-ADM-150000"},
                                    {"Tanggal", "2026-12-20 15:00:00"},
                                    {"Waktu", "2026-12-20 15:00:00"},
                                    {"Tempo", "Tempo"},
                                    {"JatuhTempo", "2027-01-19 00:00:00"},
                                    {"PelangganKode", "P001"},
                                    {"PelangganNama", "Bengkel Maju Jaya"},
                                    {"PiutangAwal", "1250000"},
                                    {"Piutang", "1250000"},
                                    {"Keterangan", "sisa sewa"}})
        && insertRow(Tbl::LaporanSirkulasi, {{Col::TANGGAL, day},
                                             {Col::WAKTU, day},
                                             {Col::KodeTransaksi, "PJL20261221-0001-ADM-090000"},
                                             {Col::KodePELANGGAN, "P001"},
                                             {Col::NamaPELANGGAN, "Bengkel Maju Jaya"},
                                             {Col::JenisSirkulasi, "Peminjaman"},
                                             {Col::JumlahItem, "12"},
                                             {Col::Operator, "admin"}});
}

} // namespace

// Every caption, button, list box and date box of the windows shows its whole text in the
// faces that stand for the Windows fonts, and no caption runs into its neighbour.
class TestCaptionsFit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    // Set anew by each init(), and once more by the ribbon test, which replaces the window. It is
    // not deleted through this pointer; cleanup() closes the window by its class name.
    FrmUtama *m_main = nullptr;
    // A guarded pointer, since the window may be deleted before cleanup() looks at it; it then
    // reads null instead of dangling.
    QPointer<QWidget> m_opened;

    // Needs registerAllWindows() to have run and m_main to be open. Null for an unknown key, which
    // fails the row in captionsShowWhole().
    QWidget *openWorking(const QString &key)
    {
        const WindowRegistration *found = registeredWindow(key);
        return found ? m_main->openChild(found->className, found->factory) : nullptr;
    }

    QWidget *openReport(const QString &className)
    {
        const WindowFactory factory = reportWindowFactory(className);
        return factory ? m_main->openChild(className, factory) : nullptr;
    }

    // For windows that stand outside the main window. Waits until the window system exposes the
    // window, and returns null if that does not happen in time.
    QWidget *openTopLevel(QWidget *window)
    {
        window->show();
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // Reached through the settings window's own button rather than built directly. The click
    // returns nothing, so the editor is looked up afterwards among the open windows.
    QWidget *openOperatorEditor()
    {
        QWidget *settings = openWorking(QStringLiteral("pengaturan"));
        if (!settings)
            return nullptr;
        clickAtCentre(settings, "CmdBaru");
        FrmOperator *editor = Windows::find<FrmOperator>();
        return editor && QTest::qWaitForWindowExposed(editor) ? editor : nullptr;
    }

    // The rental with an item in the basket, paid part in cash and part on credit.
    QWidget *openRentalPaidInParts()
    {
        QWidget *rental = openWorking(QStringLiteral("sewa"));
        if (!rental)
            return nullptr;
        // A check that fails inside these helpers ends only the helper, so currentTestFailed() is
        // asked below before going on. P001 and G002 are rows from storeShopDay().
        confirmRentalCustomer(rental, QStringLiteral("P001"));
        scanRentalItem(rental, QStringLiteral("G002"));
        // isVisibleTo() asks whether the box itself and its parents up to the rental are unhidden,
        // so the wait does not depend on the main window being on screen. qWaitFor() handles
        // events while it polls, which lets the window's timers run.
        auto *mode = rental->findChild<QComboBox *>(QStringLiteral("TxtTunaiKredit"));
        // The payment frame shows at the next count of the basket.
        if (QTest::currentTestFailed() || !mode
            || !QTest::qWaitFor([&] { return mode->isVisibleTo(rental); }))
            return nullptr;
        chooseEntry(mode, QStringLiteral("TUNAI+KREDIT"));
        // The frame follows the choice on the window's timers.
        for (const char *name : {"TimerHitungPembayaran", "Timer2Kondisi"}) {
            auto *timer = rental->findChild<QTimer *>(QLatin1String(name));
            if (!timer)
                return nullptr;
            // Created after the choice, so only a later tick counts. The timers are awaited one
            // after the other: the tick of Timer2Kondisi that counts comes after one of
            // TimerHitungPembayaran. A timer silent for two seconds gives null and fails the row.
            QSignalSpy ticked(timer, &QTimer::timeout);
            if (!ticked.wait(2000))
                return nullptr;
        }
        return rental;
    }

    // The return with the customer's items out listed.
    QWidget *openReturnOfCustomer()
    {
        QWidget *returns = openWorking(QStringLiteral("kembali"));
        if (!returns)
            return nullptr;
        confirmReturnCustomer(returns, QStringLiteral("P001"));
        return QTest::currentTestFailed() ? nullptr : returns;
    }

    QWidget *open(const QString &opener)
    {
        // "state:rental paid in parts" splits into the kind "state" and the name "rental paid in
        // parts". Only "working" and "report" are told apart by kind; state and dialog rows are
        // found by name alone, so those names must stay distinct. An opener that matches nothing
        // yields null.
        const QString kind = opener.section(QLatin1Char(':'), 0, 0);
        const QString name = opener.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("working"))
            return openWorking(name);
        if (kind == QLatin1String("report"))
            return openReport(name);
        if (name == QLatin1String("rental paid in parts"))
            return openRentalPaidInParts();
        if (name == QLatin1String("return of a customer"))
            return openReturnOfCustomer();
        if (name == QLatin1String("AaAbout"))
            return openTopLevel(Windows::instance<AaAbout>());
        if (name == QLatin1String("FrmOperator"))
            return openOperatorEditor();
        if (name == QLatin1String("FrmLokasiServer"))
            return openTopLevel(new FrmLokasiServer);
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Comes before the font checks below. They use QFontInfo because it gives the face a name
        // resolves to, while QFont would only repeat the name asked for.
        installFontSubstitutions();
        // Text formatted through the default locale then has the same width whatever the machine's
        // own locale is.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        registerAllWindows();
        // Measured in the faces the program maps to, not in whatever the system has.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Tahoma"), 9)).family(),
                 QStringLiteral("Tahoma"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("MS Sans Serif"), 9)).family(),
                 QStringLiteral("Liberation Sans Narrow"));
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Set before the main window opens, so that whatever reads this clock from the start on
        // sees the day of the stored rows.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 21), QTime(9, 30, 0));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(storeShopDay());
        QStringList rights;
        // Each right that operatorRights() lists is granted before the login, so that no missing
        // right keeps a window or button from admin.
        for (const OperatorRight &right : operatorRights())
            rights << QLatin1String(right.column);
        QVERIFY(grantRights(QStringLiteral("admin"), rights));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        QVERIFY(m_main);
        // A shop's screen, wider than the designed windows.
        m_main->resize(1366, 768);
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    void cleanup()
    {
        // isWindow() picks out top-level windows; a widget embedded in the main window is left to
        // closeWindows() below.
        if (m_opened && m_opened->isWindow())
            m_opened->close();
        // Also catches an editor that openOperatorEditor() opened but gave up on, when m_opened is
        // null.
        if (FrmOperator *editor = Windows::find<FrmOperator>())
            editor->close();
        flushDeletes();
        closeWindows({QStringLiteral("AaAbout"), QStringLiteral("FrmUtama")});
        m_main = nullptr;
        // Comes last, since the windows closed above were opened on this database.
        m_temp.reset();
    }

    void captionsShowWhole_data()
    {
        // The prefix tells open() where to look, while the plain name tags the row, so one window
        // can be run alone with the argument captionsShowWhole:FrmBarcode.
        QTest::addColumn<QString>("opener");
        for (const char *key : kWorkingWindows)
            QTest::newRow(key) << QStringLiteral("working:%1").arg(QLatin1String(key));
        for (const char *name : kReportWindows)
            QTest::newRow(name) << QStringLiteral("report:%1").arg(QLatin1String(name));
        for (const char *name : {"rental paid in parts", "return of a customer"})
            QTest::newRow(name) << QStringLiteral("state:%1").arg(QLatin1String(name));
        for (const char *name : {"AaAbout", "FrmOperator", "FrmLokasiServer"})
            QTest::newRow(name) << QStringLiteral("dialog:%1").arg(QLatin1String(name));
    }

    void captionsShowWhole()
    {
        QFETCH(QString, opener);
        // Kept in the member before the check, because a failing check returns at once and
        // cleanup() still has to find the window.
        m_opened = open(opener);
        QVERIFY2(m_opened, qPrintable(opener));
        // Events still queued from the opening, such as layout requests, are handled before
        // anything is measured.
        QCoreApplication::processEvents();
        const QString className = QLatin1String(m_opened->metaObject()->className());
        const QStringList misfits = textMisfits(m_opened, exceptionsOf(className));
        QVERIFY2(misfits.isEmpty(), qPrintable(className + QStringLiteral(":\n  ")
                                               + misfits.join(QStringLiteral("\n  "))));
    }

    // The ribbon's buttons of every tab, in both layouts, show their captions inside the
    // bar.
    void ribbonCaptionsShowWhole_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::newRow("rental layout") << QStringLiteral("kelvamorisan");
        QTest::newRow("full layout") << QStringLiteral("palvessa");
    }

    void ribbonCaptionsShowWhole()
    {
        QFETCH(QString, brand);
        // init() has already opened a main window under "palvessa". It is closed first so that the
        // brand of this row takes effect in a new one.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = openMainWindowAs(QStringLiteral("admin"), brand);
        m_main->resize(1366, 768);
        RibbonBar *bar = m_main->ribbon();
        QStringList cut;
        int shown = 0;
        // The click makes a tab current, and categoryGeometry() is asked only after it, so the
        // buttons belong to that tab. The tab rectangles are read again on each round rather than
        // kept.
        for (int tab = 0; tab < bar->tabGeometry().size(); ++tab) {
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              RibbonBar::toPixels(bar->tabGeometry().at(tab).hit).center());
            for (const RibbonButtonGeometry &b : bar->categoryGeometry().buttons) {
                const QString key = bar->buttons().at(b.entry).id;
                ++shown;
                // A caption passes when its pixel rectangle lies wholly inside the bar. Otherwise
                // its key is looked up in the list of known cuts; the comparison is by text
                // because one side is a QString, so "about" is excused and another key lands in
                // cut.
                if (!bar->rect().contains(RibbonBar::toPixels(b.caption))
                    && !std::count(std::begin(kCutRibbonCaptions),
                                   std::end(kCutRibbonCaptions), key))
                    cut << key;
            }
        }
        // With no buttons seen, cut would be empty too and the test would pass on nothing. Nine
        // buttons over the tabs together is the least that satisfies this.
        QVERIFY(shown > 8);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TestCaptionsFit)

#include "tst_captionsfit.moc"
