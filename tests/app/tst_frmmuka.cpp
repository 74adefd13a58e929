/*
 * Checks the home screen: where the clock, title and decoration sit, what the clock says, what
 * lies behind them and where the title text comes from. The arithmetic is tested on
 * layoutFrmMuka() alone, in twips, while most other tests look at a real window inside a Host. The
 * Host constructor calls load(), so the first wallpaper, the settings and the first clock time
 * have to be in place before a Host is made. Each Host is local to its test and is destroyed
 * before cleanup() drops the database.
 */
#include "Fixtures.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/FrmMuka.h"
#include "frames/ProgramState.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "ui/AaaaTheme.h"
#include "ui/Fonts.h"
#include "ui/RibbonBar.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The fallback title. init() puts it into the shared program state, and it is expected wherever no
// usable title is stored.
const QString kTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");

// Twips to whole pixels, 15 to one: 3615 twips are 241 pixels. The tests go the other way with *
// 15.
int px(double twips)
{
    return qRound(twips / 15.0);
}

// The home screen as the main window holds it: a maximised, frameless child of an MDI
// area under a ribbon named as the main window's.
class Host : public QMainWindow
{
public:
    // The three members below are created before this body runs, and without a parent; the layout
    // and the MDI area then take them over, so they are deleted with the Host. load() comes last,
    // when the ribbon has its name and theme and the window has its size.
    Host()
    {
        auto *frame = new QWidget(this);
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        ribbon->setObjectName(QStringLiteral("RibbonBar1"));
        ribbon->setFixedHeight(116);
        ribbon->setTheme(1);
        layout->addWidget(ribbon);
        layout->addWidget(mdi, 1);
        setCentralWidget(frame);
        QMdiSubWindow *sub = mdi->addSubWindow(home, Qt::FramelessWindowHint);
        sub->showMaximized();
        resize(1366, 768);
        show();
        home->load();
    }
    RibbonBar *ribbon = new RibbonBar;
    QMdiArea *mdi = new QMdiArea;
    FrmMuka *home = new FrmMuka;
};

// Labels are found by object name, so the names used in the tests must match those set in FrmMuka.
QLabel *label(FrmMuka *home, const char *name)
{
    return home->findChild<QLabel *>(QLatin1String(name));
}

// The format is given outright, so the file is a JPEG whatever its name ends in.
bool writePicture(const QString &file, const QColor &colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(file, "JPG");
}

// WriteOnly empties an existing file first, so a short text leaves nothing of an earlier picture
// behind. Empty input succeeds as well, since 0 bytes written equals a size of 0.
bool writeBytes(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// Close enough for a JPEG of one colour.
bool near(const QColor &a, const QColor &b)
{
    // Around a red of 200 this accepts 189 to 211, while the red and blue test pictures lie 180
    // apart in that channel.
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12
           && qAbs(a.blue() - b.blue()) < 12;
}

// grab() paints the widget together with its children, so the pixel is that of the topmost element
// at this point.
QColor pixelAt(QWidget *widget, const QPoint &point)
{
    return widget->grab().toImage().pixelColor(point);
}

} // namespace

class TestFrmMuka : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        // With an English default locale, the Indonesian weekday names expected from the clock
        // cannot come from the locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        programState().BuiltInTitle = kTitle;
        programState().ThemeNumber = 1;
        // Opened without a schema: the title test has a row for a missing table and creates the
        // tables itself for the others.
        QVERIFY(m_temp->open());
    }

    void cleanup() { m_temp.reset(); }

    void layoutArithmetic_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("title");
        QTest::addColumn<double>("clockLeft");
        QTest::addColumn<double>("titleLeft");
        QTest::addColumn<double>("titleTop");
        QTest::addColumn<double>("boxLeft");
        QTest::addColumn<double>("boxTop");
        // The clock starts 3615 twips from the right edge: 15000 - 3615 = 11385. The title is
        // centred at 5/12 of the width, 6250 - 1500 = 4750, and at half the height, (9000 - 330) /
        // 2 = 4335. The decoration, 2535 by 2415 twips, is centred on the title's left edge and at
        // half the height: 4750 - 1267.5 = 3482.5 and 4500 - 1207.5 = 3292.5.
        QTest::newRow("15000 wide") << QSize(15000, 9000) << QSize(3000, 330) << 11385.0
                                    << 4750.0 << 4335.0 << 3482.5 << 3292.5;
        QTest::newRow("design size") << QSize(13275, 8715) << QSize(4800, 405) << 9660.0
                                     << 3131.25 << 4155.0 << 1863.75 << 3150.0;
        // Positions are not held at zero in a small window: the clock lands at 3000 - 3615 = -615
        // and the decoration's top at 1000 - 1207.5 = -207.5.
        QTest::newRow("narrower than the clock") << QSize(3000, 2000) << QSize(3000, 300)
                                                 << -615.0 << -250.0 << 850.0 << -1517.5
                                                 << -207.5;
    }

    void layoutArithmetic()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, title);
        const FrmMukaLayout layout =
            layoutFrmMuka(window.width(), window.height(), title.width(), title.height());
        // QTEST compares with the column of that name in the current row. The values checked with
        // QCOMPARE need no column, being either constant or equal to the window size.
        QTEST(layout.clockLeft, "clockLeft");
        QCOMPARE(layout.clockTop, 240.0);
        QCOMPARE(layout.wallpaperWidth, window.width());
        QCOMPARE(layout.wallpaperHeight, window.height());
        QTEST(layout.titleLeft, "titleLeft");
        QTEST(layout.titleTop, "titleTop");
        QTEST(layout.boxLeft, "boxLeft");
        QTEST(layout.boxTop, "boxTop");
    }

    void elementsFollowEveryResize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }

    void elementsFollowEveryResize()
    {
        QFETCH(QSize, size);
        Host host;
        host.resize(size);
        // The maximised child follows the MDI area, so the positions are read only after both
        // sizes agree.
        QTRY_COMPARE(host.home->size(), host.mdi->viewport()->size());
        FrmMuka *home = host.home;
        QLabel *title = label(home, "TxtJudul");
        QLabel *box = label(home, "imgKotak");
        // The real pixel sizes go through the same function in twips, so this test covers the
        // conversion and placing and leaves the arithmetic to layoutArithmetic().
        const FrmMukaLayout expected =
            layoutFrmMuka(home->width() * 15, home->height() * 15, title->width() * 15,
                          title->height() * 15);
        QCOMPARE(label(home, "Image1")->geometry(), home->rect());
        // These are the clock's 3615 and 240 twips in pixels.
        QCOMPARE(label(home, "LblLihatSekarang")->pos(),
                 QPoint(home->width() - 241, 16));
        QCOMPARE(title->pos(), QPoint(px(expected.titleLeft), px(expected.titleTop)));
        QCOMPARE(box->pos(), QPoint(px(expected.boxLeft), px(expected.boxTop)));
        QCOMPARE(box->size(), QSize(169, 161));
        QVERIFY(title->isVisible());
        QVERIFY(box->isVisible());
        // The decoration's centre lies on the title's left edge.
        QVERIFY(qAbs(box->geometry().center().x() - title->x()) <= 1);
    }

    void clockTextForEachWeekday_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("shown");
        // The 31 seconds must be dropped. Friday's 23:59:59 shows the same at the edge of the day:
        // it stays 23:59 and is not rounded up to Saturday.
        const QTime time(8, 7, 31);
        QTest::newRow("Sunday") << QDateTime(QDate(2026, 1, 4), time)
                                << "Minggu  04-01-2026  08:07";
        QTest::newRow("Monday") << QDateTime(QDate(2026, 1, 5), time)
                                << "Senin  05-01-2026  08:07";
        QTest::newRow("Tuesday") << QDateTime(QDate(2026, 1, 6), time)
                                 << "Selasa  06-01-2026  08:07";
        QTest::newRow("Wednesday") << QDateTime(QDate(2026, 1, 7), QTime(0, 0))
                                   << "Rabu  07-01-2026  00:00";
        QTest::newRow("Thursday") << QDateTime(QDate(2026, 1, 8), QTime(13, 45))
                                  << "Kamis  08-01-2026  13:45";
        QTest::newRow("Friday") << QDateTime(QDate(2026, 1, 9), QTime(23, 59, 59))
                                << "Jumat  09-01-2026  23:59";
        QTest::newRow("Saturday") << QDateTime(QDate(2026, 12, 12), time)
                                  << "Sabtu  12-12-2026  08:07";
    }

    void clockTextForEachWeekday()
    {
        QFETCH(QDateTime, moment);
        // Set before the Host exists, so that the first tick already finds this time.
        m_seams.clock->moment = moment;
        Host host;
        QLabel *clock = label(host.home, "LblLihatSekarang");
        QVERIFY(!clock->isVisible()); // until the first tick
        QTRY_VERIFY_WITH_TIMEOUT(clock->isVisible(), 1000);
        QTEST(clock->text(), "shown");
        // The label has a fixed place at the right edge, so the whole text has to fit its width.
        QVERIFY(clock->fontMetrics().horizontalAdvance(clock->text()) <= clock->width());
        // The clock follows the time at the next tick.
        m_seams.clock->moment = moment.addSecs(60);
        // Only the last five characters, the hours and minutes, are compared. One minute later the
        // Friday row has passed midnight, so its weekday and date change too.
        QTRY_COMPARE_WITH_TIMEOUT(clock->text().right(5),
                                  moment.addSecs(60).time().toString(QStringLiteral("HH:mm")),
                                  1000);
    }

    void wallpaperFile_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<bool>("shown");
        QTest::newRow("missing") << QByteArray("missing") << false;
        QTest::newRow("empty file") << QByteArray("empty") << false;
        QTest::newRow("not a picture") << QByteArray("text") << false;
        QTest::newRow("cut-off picture") << QByteArray("truncated") << false;
        QTest::newRow("picture") << QByteArray("picture") << true;
    }

    void wallpaperFile()
    {
        QFETCH(QByteArray, kind);
        const QString file = m_temp->folder() + QStringLiteral("/wallpaper.jpg");
        const QColor red(200, 20, 20);
        if (kind == "empty")
            QVERIFY(writeBytes(file, {}));
        else if (kind == "text")
            QVERIFY(writeBytes(file, "bukan gambar\n"));
        else if (kind != "missing")
            QVERIFY(writePicture(file, red));
        // A whole picture was written above and is now cut to its first 20 bytes, so the file
        // begins like a JPEG but holds no complete image.
        if (kind == "truncated") {
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            const QByteArray head = in.read(20);
            in.close();
            QVERIFY(writeBytes(file, head));
        }
        Host host;
        FrmMuka *home = host.home;
        QTRY_VERIFY(label(home, "TxtJudul")->isVisible());
        // A missing or unreadable wallpaper must be passed over without a message to the user.
        QVERIFY(m_seams.messages->shown.isEmpty());
        QFETCH(bool, shown);
        QCOMPARE(!label(home, "Image1")->pixmap().isNull(), shown);
        // Without a wallpaper the decoration shows; a wallpaper covers it.
        const QColor atBox = pixelAt(home, label(home, "imgKotak")->geometry().center());
        QCOMPARE(near(atBox, red), shown);
        // The decoration is orange to yellow at its centre. The red wallpaper, with a green of
        // about 20, could not pass this check.
        if (!shown)
            QVERIFY(atBox.red() > 200 && atBox.green() > 100 && atBox.blue() < 80);
        QCOMPARE(label(home, "TxtJudul")->text(), kTitle);
    }

    void newWallpaperReplacesTheOldAtOnce()
    {
        const QString file = m_temp->folder() + QStringLiteral("/wallpaper.jpg");
        const QColor red(200, 20, 20);
        const QColor blue(20, 20, 200);
        QVERIFY(writePicture(file, red));
        Host host;
        FrmMuka *home = host.home;
        const QPoint middle = home->rect().center();
        QVERIFY(near(pixelAt(home, middle), red));
        QVERIFY(writeBytes(file, "rusak"));
        // The file is read again on this call, and the pixels are checked straight after it
        // without waiting.
        home->AturBackground();
        QVERIFY(near(pixelAt(home, middle), red)); // a broken file keeps the old picture
        QVERIFY(writePicture(file, blue));
        home->AturBackground();
        QVERIFY(near(pixelAt(home, middle), blue));
        // The clock stays above the wallpaper.
        QTRY_VERIFY(label(home, "LblLihatSekarang")->isVisible());
        const QRect clock = label(home, "LblLihatSekarang")->geometry();
        QImage screen = home->grab().toImage();
        bool white = false;
        // Walks along the middle row of the clock until it meets a nearly white pixel. The blue
        // wallpaper has a lightness of about 110, so a value over 235 must come from the clock's
        // text.
        for (int x = clock.left(); x < clock.right() && !white; ++x)
            white = screen.pixelColor(x, clock.center().y()).lightness() > 235;
        QVERIFY(white);
    }

    void titleFromTheSettings_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no table") << false << QVariant() << kTitle;
        QTest::newRow("no row") << true << QVariant() << kTitle;
        // A valid QVariant holding a null string, so a row is inserted with a null value. The
        // plain QVariant() of the rows above is invalid and means no row at all.
        QTest::newRow("null value") << true << QVariant(QMetaType(QMetaType::QString)) << kTitle;
        QTest::newRow("blanks only") << true << QVariant("        ") << kTitle;
        QTest::newRow("four letters") << true << QVariant("Toko") << kTitle;
        // Blanks around the text do not count towards its length: four letters fall back to the
        // built-in title, and five are the least that is accepted. An accepted title is still
        // shown with its blanks, as the last row checks.
        QTest::newRow("four letters in blanks") << true << QVariant("  Toko  ") << kTitle;
        QTest::newRow("five letters") << true << QVariant("Tabun") << "Tabun";
        QTest::newRow("kept as stored") << true << QVariant(" GAS MAKMUR JAYA ")
                                        << " GAS MAKMUR JAYA ";
    }

    void titleFromTheSettings()
    {
        QFETCH(bool, table);
        QFETCH(QVariant, stored);
        if (table) {
            CreateSchemaTables();
            AddSchemaColumns();
        }
        // Written before the Host is made, because load() runs in its constructor.
        if (table && stored.isValid())
            QVERIFY(insertRow(Tbl::Pengaturan,
                              {{Col::Jenis, "TitleBar"}, {Col::Nilai01, stored}}));
        Host host;
        QTEST(label(host.home, "TxtJudul")->text(), "shown");
        QLabel *title = label(host.home, "TxtJudul");
        // The label is exactly as large as its text needs; the layout takes the title's width and
        // height to place both title and decoration.
        QCOMPARE(title->size(), title->sizeHint());
    }

    void backgroundFromTheRibbon()
    {
        Host host;
        FrmMuka *home = host.home;
        QCOMPARE(home->backgroundColor(), host.ribbon->BackColor());
        QCOMPARE(home->backgroundColor(), QColor(142, 176, 218));
        // The home screen is expected to paint the ribbon's picture from its own top left corner,
        // so the same point is compared in both images.
        const QImage picture = host.ribbon->LoadBackground().toImage();
        QVERIFY(!picture.isNull());
        const QImage screen = home->grab().toImage();
        QCOMPARE(screen.pixelColor(2, 2), picture.pixelColor(2, 2));
        // Beyond the picture the bar colour shows; the picture is not tiled.
        const QPoint beyond(picture.width() + 5, picture.height() + 5);
        // Checked only when the home screen is larger than the picture in both directions;
        // otherwise there is no point beyond it to look at.
        if (home->rect().contains(beyond))
            QCOMPARE(screen.pixelColor(beyond), QColor(142, 176, 218));
    }

    void backgroundWithoutMainWindow()
    {
        // Without a Host there is no ribbon to take a colour from, so the colour must come from
        // the theme. load() is called by hand here, as the Host constructor would otherwise do it.
        FrmMuka home;
        home.resize(400, 300);
        home.load();
        QCOMPARE(home.backgroundColor(), aaaaTheme().PictureTransaksi());
        QCOMPARE(home.grab().toImage().pixelColor(5, 5), aaaaTheme().PictureTransaksi());
    }

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
};

QTEST_MAIN(TestFrmMuka)
#include "tst_frmmuka.moc"
