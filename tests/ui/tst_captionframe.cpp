/*
 * Checks CaptionFrame's stored properties, style presets, geometry and drawing. Most tests fill a
 * PropertyStore, build a Host that loads it into a frame in a shown window, and then read the
 * frame's getters or single pixels of its kept image. Values that come from the store are taken as
 * they are, while setStyle also applies that style's preset colours and flags, so several tests
 * choose one way or the other on purpose. Expected pixels are worked out from the frame size, 200
 * x 120 unless a test gives another, and from the theme's pair of colours.
 */
#include "ui/CaptionFrame.h"
#include "ui/PropertyStore.h"

#include <QFontMetricsF>
#include <QtTest>

#include <cmath>

namespace {

constexpr WinColor HostColor = rgbColor(240, 230, 200);

// Colours are compared as text so that a failure prints the three channels and not one packed
// number.
QString rgbText(WinColor c)
{
    return QStringLiteral("(%1, %2, %3)").arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c));
}

int halfEven(double v)
{
    return int(std::nearbyint(v));
}

// A window of a known colour holding one 200 x 120 frame.
struct Host
{
    QWidget window;
    CaptionFrame *frame = nullptr;

    // The window gets its palette and font before the frame exists, because readDefaults expects
    // the frame to report both as its own defaults. The store is loaded before the frame gets its
    // size and is shown.
    explicit Host(const PropertyStore &store = PropertyStore(), QSize size = QSize(200, 120))
    {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, toQColor(HostColor));
        window.setPalette(palette);
        window.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
        window.resize(300, 300);
        frame = new CaptionFrame(&window);
        frame->readProperties(store);
        frame->setGeometry(10, 10, size.width(), size.height());
        window.show();
    }

    // Coordinates count from the frame's top-left corner, not the window's, and must lie inside
    // the kept image.
    WinColor pixel(int x, int y) const
    {
        return fromQColor(QColor(frame->keptImage().pixel(x, y)));
    }
};

// Leaves all other properties out of the store, so they load with their defaults.
PropertyStore captioned(const QString &caption, int style)
{
    PropertyStore store;
    store.write(QStringLiteral("Caption"), caption);
    store.write(QStringLiteral("Style"), style);
    return store;
}

} // namespace

class TestCaptionFrame : public QObject
{
    Q_OBJECT
private slots:
    void readDefaults();
    void captionMeasureAndFrameTop();
    void styleZeroGap_data();
    void styleZeroGap();
    void emptyCaptionKeepsTopEdge();
    void captionRects_data();
    void captionRects();
    void styleOnePixels();
    void tallHeaderBody();
    void styleFourGrip();
    void styleTwoAndThreeBoxes();
    void stylePresets();
    void iconPlacement_data();
    void iconPlacement();
    void pictureIgnoredInStyleZero();
    void themes_data();
    void themes();
    void themeSetToCurrentValueDoesNothing();
    void colorFromAppliesAtOnce();
    void frameColorInStyleOneOnlyWithThemeFive();
    void storeRoundTrip();
    void childControlsStay();
    void fontTakesFourAttributes_data();
    void fontTakesFourAttributes();
    void captionFollowsName_data();
    void captionFollowsName();
    void backColorTranslatesSystemColours_data();
    void backColorTranslatesSystemColours();
};

void TestCaptionFrame::readDefaults()
{
    Host host;
    CaptionFrame &f = *host.frame;
    QCOMPARE(f.Style(), 1);
    QCOMPARE(f.Alignment(), 2);
    QCOMPARE(f.TextBoxHeight(), 22);
    // QCOMPARE wants the same type on both sides, hence the qint16.
    QCOMPARE(f.IconSize(), qint16(16));
    QCOMPARE(f.TextBoxColor(), 0xFFFFFFu);
    QCOMPARE(f.BackColor(), HostColor);
    QCOMPARE(f.FillColor(), HostColor);
    QVERIFY(f.RoundedCorner());
    QVERIFY(!f.RoundedCornerTxtBox());
    QCOMPARE(f.ColorFrom(), 0x9E9EFFu);
    QCOMPARE(f.ColorTo(), 0xF0F0FFu);
    QCOMPARE(f.Font().family(), QStringLiteral("Liberation Sans"));
    // Nothing differs from the defaults, so nothing is written.
    PropertyStore store;
    f.writeProperties(store);
    QCOMPARE(store.keys(), QStringList());
}

// Measures with the frame's own font, so the test holds even where Arial is replaced by another
// family. In style 0 the top edge runs through the middle of the caption; in styles 1 to 3 it is
// at 11, half of the default text box height of 22, and in style 4 at 0.
void TestCaptionFrame::captionMeasureAndFrameTop()
{
    PropertyStore store = captioned(QStringLiteral("VERSI"), 0);
    store.write(QStringLiteral("Font"), QFont(QStringLiteral("Arial"), 8));
    Host host(store);
    const QFontMetricsF metrics(host.frame->Font());
    QCOMPARE(host.frame->captionWidth(), halfEven(metrics.horizontalAdvance("VERSI")));
    QCOMPARE(host.frame->captionHeight(), halfEven(metrics.height()));
    QCOMPARE(host.frame->frameTop(), halfEven(host.frame->captionHeight() / 2.0));
    QVERIFY(host.frame->frameTop() > 0);
    for (int style = 1; style <= 3; ++style) {
        host.frame->setStyle(style);
        QCOMPARE(host.frame->frameTop(), 11);
    }
    host.frame->setStyle(4);
    QCOMPARE(host.frame->frameTop(), 0);
}

void TestCaptionFrame::styleZeroGap_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << 0;
    QTest::newRow("right") << 1;
    QTest::newRow("centred") << 2;
}

// The top edge is broken by a gap of tw + 6 pixels starting at x, with the caption 3 pixels in
// from either end. For a caption 40 wide, right alignment gives x = 139, so the gap covers columns
// 139 to 184 and the edge goes on at 185. Centred, x is 80 and the caption starts at 83, 3 pixels
// right of the true middle.
void TestCaptionFrame::styleZeroGap()
{
    QFETCH(int, alignment);
    PropertyStore store = captioned(QStringLiteral("VERSI"), 0);
    store.write(QStringLiteral("Alignment"), alignment);
    store.write(QStringLiteral("FrameColor"), rgbColor(195, 195, 195));
    // Unlike both the edge and the window colour, so a pixel in the gap shows that the fill is
    // there and not the background.
    store.write(QStringLiteral("FillColor"), rgbColor(250, 250, 250));
    Host host(store);
    const int W = 200;
    const int tw = host.frame->captionWidth();
    const int top = host.frame->frameTop();
    const int x = alignment == 0 ? 15 : (alignment == 1 ? W - tw - 21 : halfEven((W - tw) / 2.0));
    const WinColor edge = rgbColor(195, 195, 195);
    const WinColor fill = rgbColor(250, 250, 250);
    QCOMPARE(rgbText(host.pixel(x - 1, top)), rgbText(edge));
    QCOMPARE(rgbText(host.pixel(x, top)), rgbText(fill));
    QCOMPARE(rgbText(host.pixel(x + tw + 5, top)), rgbText(fill));
    QCOMPARE(rgbText(host.pixel(x + tw + 6, top)), rgbText(edge));
    if (alignment == 1)
        QCOMPARE(x + tw + 6, W - 15);
    QCOMPARE(host.frame->captionRect(), QRect(x + 3, 0, tw, host.frame->captionHeight()));
    // Above the frame the image is the back colour.
    QCOMPARE(rgbText(host.pixel(2, 0)), rgbText(HostColor));
}

// With no caption there is nothing to make room for: the frame starts at row 0 and its top edge
// has no gap. The loop stops 5 pixels short of both sides to stay clear of the rounded corners.
void TestCaptionFrame::emptyCaptionKeepsTopEdge()
{
    PropertyStore store = captioned(QString(), 0);
    store.write(QStringLiteral("FrameColor"), rgbColor(195, 195, 195));
    Host host(store);
    QCOMPARE(host.frame->frameTop(), 0);
    for (int x = 5; x < 195; ++x)
        QCOMPARE(rgbText(host.pixel(x, 0)), rgbText(rgbColor(195, 195, 195)));
    QCOMPARE(rgbText(host.pixel(0, 0)), rgbText(HostColor)); // outside the rounded corner
    QCOMPARE(rgbText(host.pixel(0, 60)), rgbText(rgbColor(195, 195, 195)));
    QCOMPARE(rgbText(host.pixel(199, 60)), rgbText(rgbColor(195, 195, 195)));
    QCOMPARE(rgbText(host.pixel(100, 119)), rgbText(rgbColor(195, 195, 195)));
}

// These are the areas without a picture. Styles 1, 3 and 4 leave 6 pixels on either side, 200 - 12
// = 188, and style 2 leaves 24, 200 - 48 = 152. An unknown style yields an empty rectangle.
void TestCaptionFrame::captionRects_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("1 header") << 1 << QRect(6, 4, 188, 20);
    QTest::newRow("2 inset box") << 2 << QRect(24, 0, 152, 21);
    QTest::newRow("3 full bar") << 3 << QRect(6, 0, 188, 21);
    QTest::newRow("4 gripped") << 4 << QRect(6, 8, 188, 20);
    QTest::newRow("9 unknown") << 9 << QRect(0, 0, 0, 0);
}

void TestCaptionFrame::captionRects()
{
    QFETCH(int, style);
    QFETCH(QRect, rect);
    Host host(captioned(QStringLiteral("BAYAR PIUTANG"), style));
    QCOMPARE(host.frame->captionRect(), rect);
}

// The empty caption keeps text off the sampled pixels. Gradient rows are steps from the theme's
// upper colour (221, 236, 254) to its lower one (129, 169, 226). Row 1 is step 1 of 3: 221 - 92 /
// 3 rounds to 190. Row 4 is step 1 of 22: 221 - 92 / 22 rounds to 217.
void TestCaptionFrame::styleOnePixels()
{
    Host host(captioned(QString(), 1));
    const WinColor themeFrame = rgbColor(0, 0, 128);
    QCOMPARE(rgbText(host.pixel(10, 0)), rgbText(themeFrame));             // band outline
    QCOMPARE(rgbText(host.pixel(10, 1)), rgbText(rgbColor(190, 214, 245))); // first band
    QCOMPARE(rgbText(host.pixel(10, 3)), rgbText(themeFrame));
    QCOMPARE(rgbText(host.pixel(10, 4)), rgbText(rgbColor(217, 233, 253))); // header
    QCOMPARE(rgbText(host.pixel(199, 10)), rgbText(themeFrame));            // band's right
    QCOMPARE(rgbText(host.pixel(10, 28)), rgbText(themeFrame));             // third band
    // The body runs between the same two colours, each moved halfway to white: 221 becomes 238 and
    // 129 becomes 192.
    QCOMPARE(rgbText(host.pixel(10, 29)), rgbText(rgbColor(238, 246, 254))); // body start
    // Body height round(120 - 29 - 24) = 67: the frame's fill shows from row 97.
    QCOMPARE(rgbText(host.pixel(10, 96)), rgbText(rgbColor(192, 212, 240)));
    QCOMPARE(rgbText(host.pixel(10, 97)), rgbText(rgbColor(192, 212, 240)));
    // Row 50 is step 21 of 67 in the body: 238 - 46 * 21 / 67 rounds to 224.
    QCOMPARE(rgbText(host.pixel(10, 50)), rgbText(rgbColor(224, 235, 250)));
    QCOMPARE(rgbText(host.pixel(0, 60)), rgbText(themeFrame)); // outer frame
    QCOMPARE(rgbText(host.pixel(10, 119)), rgbText(themeFrame));
}

// Everything below the header moves with its height. Raising it from 22 to 100 takes the line
// under the bands from row 28 to 106 and the start of the body from 29 to 107.
void TestCaptionFrame::tallHeaderBody()
{
    PropertyStore store = captioned(QString(), 1);
    store.write(QStringLiteral("TextBoxHeight"), 100);
    Host host(store, QSize(300, 200));
    QCOMPARE(rgbText(host.pixel(10, 103)), rgbText(rgbColor(0, 0, 128)));
    QCOMPARE(rgbText(host.pixel(10, 106)), rgbText(rgbColor(0, 0, 128)));
    QCOMPARE(rgbText(host.pixel(10, 107)), rgbText(rgbColor(238, 246, 254)));
    // The header's gradient stretches too: row 50 is step 47 of 100, and 221 - 92 * 0.47 rounds to
    // 178.
    QCOMPARE(rgbText(host.pixel(10, 50)), rgbText(rgbColor(178, 205, 241)));
}

// Nine grip dots stand 4 pixels apart, the last starting at 83 + 32 = 115. Each is sampled along
// its diagonal: two dark pixels, then a white one at the lower right. The outlines are expected
// black although the theme's frame colour is dark blue.
void TestCaptionFrame::styleFourGrip()
{
    Host host(captioned(QStringLiteral("X"), 4));
    const int x0 = 83; // round((200 - 34) / 2)
    const WinColor dot = rgbColor(64, 84, 113);
    for (int k = 0; k <= 8; ++k) {
        QCOMPARE(rgbText(host.pixel(x0 + 4 * k, 2)), rgbText(dot));
        QCOMPARE(rgbText(host.pixel(x0 + 4 * k + 1, 3)), rgbText(dot));
        QCOMPARE(rgbText(host.pixel(x0 + 4 * k + 2, 4)), rgbText(rgbColor(255, 255, 255)));
    }
    QCOMPARE(rgbText(host.pixel(10, 0)), rgbText(0));  // band outline is black
    QCOMPARE(rgbText(host.pixel(10, 28)), rgbText(0)); // line under the header
    QCOMPARE(rgbText(host.pixel(0, 60)), rgbText(0));
}

void TestCaptionFrame::styleTwoAndThreeBoxes()
{
    // The setter applies the style's preset colours; loading would not.
    Host two(captioned(QString(), 1));
    two.frame->setStyle(2);
    const WinColor grey = rgbColor(106, 106, 106);
    const WinColor box = rgbColor(240, 239, 176);
    QCOMPARE(rgbText(two.pixel(100, 0)), rgbText(grey));
    QCOMPARE(rgbText(two.pixel(100, 11)), rgbText(box)); // the box covers the frame's top
    QCOMPARE(rgbText(two.pixel(100, 21)), rgbText(grey));
    QCOMPARE(rgbText(two.pixel(5, 11)), rgbText(grey)); // frame's top edge beside the box
    QCOMPARE(rgbText(two.pixel(5, 5)), rgbText(HostColor));
    QCOMPARE(rgbText(two.pixel(16, 1)), rgbText(HostColor)); // fully rounded ends
    QCOMPARE(rgbText(two.pixel(100, 60)), rgbText(HostColor)); // fill is the host's colour

    // In style 3 the bar spans the full width, so its outline is already met at column 0, where
    // style 2 shows the window colour beside its box.
    Host three(captioned(QString(), 1));
    three.frame->setStyle(3);
    QCOMPARE(rgbText(three.pixel(100, 0)), rgbText(0));
    QCOMPARE(rgbText(three.pixel(100, 10)), rgbText(box));
    QCOMPARE(rgbText(three.pixel(0, 10)), rgbText(0));
    QCOMPARE(rgbText(three.pixel(100, 60)), rgbText(rgbColor(255, 255, 224)));
}

// Setting a style overwrites settings made earlier: the fill colour given first is lost to style
// 0, and the square corners asked for are rounded again by style 3. Code that wants its own values
// has to set them after the style.
void TestCaptionFrame::stylePresets()
{
    Host host;
    CaptionFrame &f = *host.frame;
    f.setFillColor(rgbColor(1, 2, 3));
    f.setStyle(0);
    QCOMPARE(f.TextColor(), rgbColor(3, 54, 207));
    QCOMPARE(f.FrameColor(), rgbColor(195, 195, 195));
    QCOMPARE(f.Alignment(), 0);
    QCOMPARE(f.FillColor(), HostColor);
    f.setStyle(2);
    QCOMPARE(f.FrameColor(), rgbColor(106, 106, 106));
    QCOMPARE(f.TextBoxColor(), rgbColor(240, 239, 176));
    QVERIFY(f.RoundedCornerTxtBox());
    QCOMPARE(f.Alignment(), 2);
    f.setRoundedCorner(false);
    f.setStyle(3);
    QVERIFY(f.RoundedCorner());
    QCOMPARE(f.FillColor(), rgbColor(255, 255, 224));
    f.setTextBoxHeight(40);
    f.setStyle(7);
    QCOMPARE(f.TextBoxHeight(), 40); // no preset outside 0 ... 4
}

// The caption gives up the same width on both sides, whichever side the icon is on, so it stays
// centred. In style 1 a 16 pixel icon leaves 6 + 16 + 6 = 28 at the left and 200 - 28 = 172 at the
// right. With a 40 pixel icon the limits become 52 and 148. An icon taller than the text box
// starts just below the top and is not centred, which would put it above row 0.
void TestCaptionFrame::iconPlacement_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<int>("iconAlignment");
    QTest::addColumn<QPoint>("icon");
    QTest::addColumn<int>("captionLeft");
    QTest::addColumn<int>("captionRight");
    QTest::newRow("1 left 16") << 1 << 16 << 0 << QPoint(6, 6) << 28 << 172;
    QTest::newRow("1 right 16") << 1 << 16 << 1 << QPoint(178, 6) << 28 << 172;
    QTest::newRow("1 large icon") << 1 << 40 << 0 << QPoint(6, 5) << 52 << 148;
    QTest::newRow("4 large icon") << 4 << 40 << 0 << QPoint(6, 8) << 52 << 148;
    QTest::newRow("2 left") << 2 << 16 << 0 << QPoint(27, 3) << 46 << 154;
    QTest::newRow("3 large icon") << 3 << 40 << 1 << QPoint(154, 3) << 52 << 148;
}

void TestCaptionFrame::iconPlacement()
{
    QFETCH(int, style);
    QFETCH(int, iconSize);
    QFETCH(int, iconAlignment);
    QFETCH(QPoint, icon);
    QFETCH(int, captionLeft);
    QFETCH(int, captionRight);
    // One solid colour, so scaling the picture to the icon size cannot change what the sampled
    // pixels show.
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    PropertyStore store = captioned(QStringLiteral("RUBAH PASSWORD"), style);
    store.write(QStringLiteral("Picture"), picture);
    store.write(QStringLiteral("IconSize"), iconSize);
    store.write(QStringLiteral("IconAlignment"), iconAlignment);
    Host host(store);
    QCOMPARE(host.frame->iconPosition(), icon);
    QCOMPARE(host.frame->captionRect().left(), captionLeft);
    // QRect::right() would be one less than x plus width, so the outer limit is computed by hand.
    QCOMPARE(host.frame->captionRect().x() + host.frame->captionRect().width(), captionRight);
    const WinColor red = rgbColor(255, 0, 0);
    QCOMPARE(rgbText(host.pixel(icon.x(), icon.y())), rgbText(red));
    // The opposite corner proves the scaling: a 16 pixel picture left at its own size would not
    // reach the far pixel of a 40 pixel icon.
    QCOMPARE(rgbText(host.pixel(icon.x() + iconSize - 1, icon.y() + iconSize - 1)),
             rgbText(red));
}

// Comparing whole images also catches a caption shifted to make room for an icon that is not
// drawn.
void TestCaptionFrame::pictureIgnoredInStyleZero()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    Host plain(captioned(QStringLiteral("VERSI"), 0));
    PropertyStore store = captioned(QStringLiteral("VERSI"), 0);
    store.write(QStringLiteral("Picture"), picture);
    Host withPicture(store);
    QCOMPARE(withPicture.frame->keptImage(), plain.frame->keptImage());
    QCOMPARE(withPicture.frame->captionRect(), plain.frame->captionRect());
}

// Colours are packed with blue in the high byte, so 0x800000 is the dark blue (0, 0, 128). Only
// theme 5 uses the frame's own three colours. Numbers outside 0 to 5 fall back to theme 1, not to
// the default theme 0.
void TestCaptionFrame::themes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<uint>("lower");
    QTest::addColumn<uint>("upper");
    QTest::addColumn<uint>("frame");
    QTest::newRow("0") << 0 << 0xE2A981u << 0xFEECDDu << 0x800000u;
    QTest::newRow("1") << 1 << 0xB49799u << 0xFBF4F4u << 0x6F4B4Bu;
    QTest::newRow("2") << 2 << 0x8FC5B5u << 0xE1F9F7u << 0x385D3Fu;
    QTest::newRow("3") << 3 << 0xABC2C2u << 0xF2F8F8u << 0x739191u;
    QTest::newRow("4") << 4 << 0x01ACD9u << 0xA5EFFFu << 0x1E5B75u;
    QTest::newRow("5 own colours") << 5 << 0x112233u << 0x445566u << 0x778899u;
    QTest::newRow("7 as 1") << 7 << 0xB49799u << 0xFBF4F4u << 0x6F4B4Bu;
    QTest::newRow("-1 as 1") << -1 << 0xB49799u << 0xFBF4F4u << 0x6F4B4Bu;
}

void TestCaptionFrame::themes()
{
    QFETCH(int, theme);
    QFETCH(uint, lower);
    QFETCH(uint, upper);
    QFETCH(uint, frame);
    PropertyStore store = captioned(QString(), 1);
    // The own colours are stored for every row, so the rows of the built-in themes also show that
    // the theme wins over them.
    store.write(QStringLiteral("ThemeColor"), theme);
    store.write(QStringLiteral("ColorFrom"), 0x112233u);
    store.write(QStringLiteral("ColorTo"), 0x445566u);
    store.write(QStringLiteral("FrameColor"), 0x778899u);
    Host host(store);
    QCOMPARE(host.frame->lowerColor(), lower);
    QCOMPARE(host.frame->upperColor(), upper);
    QCOMPARE(host.frame->themeFrameColor(), frame);
    QCOMPARE(rgbText(host.pixel(10, 0)), rgbText(frame));
    QCOMPARE(rgbText(host.pixel(10, 4)), rgbText(bandColor(upper, lower, 1, 22)));
}

// The theme number and the colours in use can differ. After theme 2 and then style 1 the number
// reads 0 while the colours are still those of theme 2. Setting 0 again is no change and leaves
// them alone; loading from a store works them out afresh from the number.
void TestCaptionFrame::themeSetToCurrentValueDoesNothing()
{
    Host host;
    CaptionFrame &f = *host.frame;
    f.setThemeColor(2);
    f.setStyle(1); // makes ThemeColor 0 without taking theme 0's colours
    QCOMPARE(f.ThemeColor(), 0);
    f.setThemeColor(0);
    QCOMPARE(f.lowerColor(), 0x8FC5B5u);
    PropertyStore store;
    f.writeProperties(store);
    f.readProperties(store);
    QCOMPARE(f.lowerColor(), 0xE2A981u);
}

// The two colour setters act at once even though the theme is 0 and not 5. The change does not
// last through a save and load, because loading takes theme 0's colours again. The sampled pixel
// is step 1 of 3 from (40, 50, 60) to (10, 20, 30), which is (30, 40, 50).
void TestCaptionFrame::colorFromAppliesAtOnce()
{
    Host host;
    CaptionFrame &f = *host.frame;
    f.setColorFrom(rgbColor(10, 20, 30));
    f.setColorTo(rgbColor(40, 50, 60));
    QCOMPARE(f.lowerColor(), rgbColor(10, 20, 30));
    QCOMPARE(rgbText(host.pixel(10, 1)), rgbText(bandColor(rgbColor(40, 50, 60),
                                                             rgbColor(10, 20, 30), 1, 3)));
    PropertyStore store;
    f.writeProperties(store);
    f.readProperties(store);
    QCOMPARE(f.lowerColor(), 0xE2A981u);
}

// In style 1 the outer edge follows the theme, and a frame colour shows only under theme 5. In
// style 4 the edge stays black whatever colour is set.
void TestCaptionFrame::frameColorInStyleOneOnlyWithThemeFive()
{
    Host host;
    CaptionFrame &f = *host.frame;
    f.setFrameColor(rgbColor(200, 0, 0));
    QCOMPARE(rgbText(host.pixel(0, 60)), rgbText(rgbColor(0, 0, 128)));
    f.setThemeColor(5);
    f.setFrameColor(rgbColor(200, 0, 0));
    QCOMPARE(rgbText(host.pixel(0, 60)), rgbText(rgbColor(200, 0, 0)));
    f.setStyle(4);
    f.setFrameColor(rgbColor(200, 0, 0));
    QCOMPARE(rgbText(host.pixel(0, 60)), rgbText(0));
}

void TestCaptionFrame::storeRoundTrip()
{
    // The settings window's frame: stored values are taken without the style preset.
    PropertyStore store;
    store.write(QStringLiteral("FrameColor"), rgbColor(195, 195, 195));
    store.write(QStringLiteral("Style"), 0);
    store.write(QStringLiteral("RoundedCornerTxtBox"), true);
    store.write(QStringLiteral("Caption"), QStringLiteral("VERSI"));
    store.write(QStringLiteral("TextColor"), 0xC00000u);
    store.write(QStringLiteral("Alignment"), 0);
    store.write(QStringLiteral("Font"), QFont(QStringLiteral("Arial"), 8));
    store.write(QStringLiteral("ColorFrom"), 0u);
    store.write(QStringLiteral("ColorTo"), 0u);
    Host host(store);
    // Style 0's preset would have made this (3, 54, 207), so the stored value surviving shows that
    // loading skips the preset.
    QCOMPARE(host.frame->TextColor(), 0xC00000u);
    QCOMPARE(host.frame->Font().family(), QStringLiteral("Arial"));

    PropertyStore written;
    host.frame->writeProperties(written);
    // The list comparison checks the order of the keys as well as their presence. All nine values
    // differ from the defaults; properties left at their default must not appear.
    const QStringList order = {"FrameColor", "Style",     "RoundedCornerTxtBox",
                               "Caption",    "TextColor", "Alignment",
                               "Font",       "ColorFrom", "ColorTo"};
    QCOMPARE(written.keys(), order);
    // A second frame loaded from what the first one wrote has to draw exactly the same image.
    Host copy(written);
    QCOMPARE(copy.frame->keptImage(), host.frame->keptImage());
}

// A style change redraws the frame but must neither move nor reparent the controls placed on it.
// The child belongs to the frame and is deleted with it.
void TestCaptionFrame::childControlsStay()
{
    Host host;
    auto *child = new QWidget(host.frame);
    child->setGeometry(20, 40, 50, 20);
    host.frame->setStyle(3);
    QCOMPARE(child->parentWidget(), host.frame);
    QCOMPARE(child->geometry(), QRect(20, 40, 50, 20));
}

// The setter takes family, size, bold and italic from the given font and keeps underline and
// strike-out from the font already held. In the second row the given font is underlined and the
// stored one struck out, so the result is struck out and not underlined.
void TestCaptionFrame::fontTakesFourAttributes_data()
{
    QTest::addColumn<QFont>("stored");
    QTest::addColumn<QFont>("given");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QFont underlined(QStringLiteral("Liberation Serif"), 10);
    underlined.setUnderline(true);
    QFont struck(QStringLiteral("Liberation Mono"), 11);
    struck.setStrikeOut(true);
    QFont plain(QStringLiteral("Liberation Sans"), 9);
    QFont boldArial(QStringLiteral("Arial"), 8, QFont::Bold);
    QFont italicUnderlined(QStringLiteral("Courier New"), 12);
    italicUnderlined.setItalic(true);
    italicUnderlined.setUnderline(true);
    QTest::newRow("stored underline stays") << underlined << boldArial << true << false;
    QTest::newRow("stored strike-out stays") << struck << italicUnderlined << false << true;
    QTest::newRow("given underline not taken") << plain << italicUnderlined << false << false;
}

void TestCaptionFrame::fontTakesFourAttributes()
{
    QFETCH(QFont, stored);
    QFETCH(QFont, given);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    PropertyStore store = captioned(QStringLiteral("VERSI"), 0);
    store.write(QStringLiteral("Font"), stored);
    Host host(store);
    // The loaded font is drawn as it was stored.
    QCOMPARE(host.frame->Font(), stored);
    host.frame->setFont(given);
    const QFont f = host.frame->Font();
    QCOMPARE(f.family(), given.family());
    QCOMPARE(f.pointSizeF(), given.pointSizeF());
    QCOMPARE(f.bold(), given.bold());
    QCOMPARE(f.italic(), given.italic());
    QCOMPARE(f.underline(), underline);
    QCOMPARE(f.strikeOut(), strikeOut);
    PropertyStore written;
    host.frame->writeProperties(written);
    // What is saved is the merged font, not the one handed to the setter.
    QCOMPARE(written.read(QStringLiteral("Font")).value<QFont>(), f);
}

// A null setCaption means that the setter is not called at all, which differs from calling it with
// an empty text. A caption that was stored or set, even an empty one, stops the name from being
// used.
void TestCaptionFrame::captionFollowsName_data()
{
    QTest::addColumn<bool>("stores");
    QTest::addColumn<QString>("storedCaption");
    QTest::addColumn<QString>("setCaption");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("written");
    const QString none;
    QTest::newRow("nothing set") << false << none << none << "Frame1" << false;
    QTest::newRow("caption set first") << false << none << "VERSI" << "VERSI" << true;
    QTest::newRow("empty caption set") << false << none << "" << "" << true;
    QTest::newRow("stored caption") << true << "BAYAR PIUTANG" << none << "BAYAR PIUTANG"
                                    << true;
    QTest::newRow("stored empty caption") << true << "" << none << "" << true;
}

void TestCaptionFrame::captionFollowsName()
{
    QFETCH(bool, stores);
    QFETCH(QString, storedCaption);
    QFETCH(QString, setCaption);
    QFETCH(QString, expected);
    QFETCH(bool, written);
    // Built by hand, because Host always loads a store and the first row needs a frame on which
    // nothing was loaded or set.
    QWidget window;
    auto *frame = new CaptionFrame(&window);
    if (stores) {
        PropertyStore store;
        store.write(QStringLiteral("Caption"), storedCaption);
        frame->readProperties(store);
    }
    if (!setCaption.isNull())
        frame->setCaption(setCaption);
    // The name comes last, so a caption given before it has to hold against it.
    frame->setObjectName(QStringLiteral("Frame1"));
    QCOMPARE(frame->Caption(), expected);
    PropertyStore out;
    frame->writeProperties(out);
    // A caption merely taken from the name is not saved.
    QCOMPARE(out.contains(QStringLiteral("Caption")), written);
}

// Values with the top bit set name a system colour and are not packed channels. The expected ones
// are read from the running application's palette, so the test does not rely on a particular
// desktop theme.
void TestCaptionFrame::backColorTranslatesSystemColours_data()
{
    QTest::addColumn<uint>("backColor");
    QTest::addColumn<QColor>("expected");
    const QPalette palette = QGuiApplication::palette();
    QTest::newRow("button face") << 0x8000000Fu << palette.color(QPalette::Button);
    QTest::newRow("window") << 0x80000005u << palette.color(QPalette::Base);
    QTest::newRow("plain") << uint(rgbColor(1, 2, 3)) << QColor(1, 2, 3);
}

// Style 0 with an empty caption puts the frame's top at row 0, which brings its rounded corner to
// pixel (0, 0).
void TestCaptionFrame::backColorTranslatesSystemColours()
{
    QFETCH(uint, backColor);
    QFETCH(QColor, expected);
    Host host(captioned(QString(), 0));
    host.frame->setBackColor(backColor);
    // The rounded corner leaves the top-left pixel to the back colour.
    QCOMPARE(rgbText(host.pixel(0, 0)), rgbText(fromQColor(expected)));
}

// The macro defines main, so this test has to be built as a program of its own, apart from other
// tests that do the same.
QTEST_MAIN(TestCaptionFrame)
#include "tst_captionframe.moc"
