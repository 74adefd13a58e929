/*
 * Checks how a theme number becomes the ribbon's stored theme and the palette colours of a theme
 * window. Most tests build their own window and load it with the number held in the program state,
 * while the last one goes through the shared window. That state is global, so it is reset before
 * every test function and data row.
 */
#include "ui/AaaaTheme.h"
#include "ui/RibbonBar.h"
#include "ui/ThemePalette.h"

#include "frames/ProgramState.h"

#include <QtTest>

class TestThemePalette : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetProgramState(); }
    void paletteByThemeNumber_data();
    void paletteByThemeNumber();
    void loadedWindowStaysHidden();
    void sharedWindowLoadsOnceWithTheNumberGiven();
};

void TestThemePalette::paletteByThemeNumber_data()
{
    QTest::addColumn<int>("themeNumber");
    // The theme the ribbon bar reports after loading, which differs from the requested number when
    // that is outside 0 to 2.
    QTest::addColumn<int>("storedTheme");
    QTest::addColumn<QColor>("input");
    QTest::addColumn<QColor>("transaksi");
    QTest::addColumn<QColor>("laporan");
    QTest::addColumn<QColor>("konfirmasi");

    const QColor blueInput(200, 226, 255), blueTransaksi(140, 170, 210);
    const QColor blueLaporan(216, 229, 248);
    QTest::newRow("1") << 1 << 1 << blueInput << blueTransaksi << blueLaporan << blueInput;
    QTest::newRow("0") << 0 << 0 << QColor(130, 130, 130) << QColor(130, 130, 130)
                       << QColor(170, 170, 170) << QColor(180, 180, 180);
    QTest::newRow("2") << 2 << 2 << QColor(200, 200, 200) << QColor(180, 180, 180)
                       << QColor(220, 220, 220) << QColor(230, 230, 230);
    // Outside 0 ... 2 the ribbon keeps 0 but the palette is the blue row.
    QTest::newRow("5") << 5 << 0 << blueInput << blueTransaksi << blueLaporan << blueInput;
    QTest::newRow("-1") << -1 << 0 << blueInput << blueTransaksi << blueLaporan << blueInput;
}

void TestThemePalette::paletteByThemeNumber()
{
    QFETCH(int, themeNumber);
    QFETCH(int, storedTheme);
    QFETCH(QColor, input);
    QFETCH(QColor, transaksi);
    QFETCH(QColor, laporan);
    QFETCH(QColor, konfirmasi);

    programState().ThemeNumber = qint16(themeNumber);
    AaaaTheme theme;
    theme.load(programState().ThemeNumber);
    QCOMPARE(int(theme.RibbonBar1()->Theme()), storedTheme);
    QCOMPARE(theme.PictureInput(), input);
    QCOMPARE(theme.PictureTransaksi(), transaksi);
    QCOMPARE(theme.PictureLaporan(), laporan);
    QCOMPARE(theme.PictureKonfirmasi(), konfirmasi);
    QCOMPARE(int(programState().ThemeNumber), themeNumber); // left as it was

    // Copying the theme back does not recolour the palette.
    programState().ThemeNumber = theme.RibbonBar1()->Theme();
    QCOMPARE(theme.PictureInput(), input);
}

void TestThemePalette::loadedWindowStaysHidden()
{
    programState().ThemeNumber = 1;
    AaaaTheme theme;
    theme.load(programState().ThemeNumber);
    // Loading must not show the window: it only holds the ribbon bar and the colours.
    QVERIFY(!theme.isVisible());
    QVERIFY(!theme.RibbonBar1()->isVisible());
    QCOMPARE(theme.size(), QSize(0, 0));
    QCOMPARE(theme.objectName(), QString("AaaaTheme"));
    QCOMPARE(theme.RibbonBar1()->objectName(), QString("RibbonBar1"));
    QCOMPARE(theme.RibbonBar1()->BackColor(), QColor(142, 176, 218));
}

void TestThemePalette::sharedWindowLoadsOnceWithTheNumberGiven()
{
    programState().ThemeNumber = 0; // the shared window never reads it
    // This has to be the first load of the shared window in the process, since later ones change
    // nothing. The other tests use local windows and so leave it untouched.
    loadAaaaTheme(2);
    QCOMPARE(int(aaaaTheme().RibbonBar1()->Theme()), 2);
    QCOMPARE(aaaaTheme().PictureInput(), themePaletteFor(2).PictureInput);
    // The second call asks for 0, but the ribbon keeps reporting 2.
    loadAaaaTheme(0);
    QCOMPARE(int(aaaaTheme().RibbonBar1()->Theme()), 2);
    QVERIFY(!aaaaTheme().isVisible());
}

// The tests create widgets, which need an application object, so the main function with one is
// used here.
QTEST_MAIN(TestThemePalette)
#include "tst_themepalette.moc"
