/*
 * Drives a BubbleButton through its public interface and checks its colours, stored properties,
 * painted pixels, window shape, states and signals. Most tests that need painting or input build a
 * Host, a shown window with the button inside, run short text scripts through Host::step(), and
 * then read the kept image, the shown state or the log of signals. Table rows supply the scripts
 * and expected values, so a new case is usually one more row. Host has to be exposed and active
 * before a script runs, because focus changes and window-level clicks depend on it.
 */
#include "ui/BubbleButton.h"
#include "ui/PropertyStore.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The pixel tables expect this exact colour wherever the button lets its parent show through, so
// it has to differ from the face and border colours in those tables.
constexpr WinColor HostColor = rgbColor(10, 200, 30);

// Colours are compared as text so that a failed QCOMPARE prints channels rather than one packed
// number. Red is the low byte: 0xE99950 becomes "(80, 153, 233)".
QString rgbText(WinColor c)
{
    return QStringLiteral("(%1, %2, %3)").arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c));
}

// A shown window of a known colour holding one 73 x 25 button, and a log of its events.
struct Host
{
    QWidget window;
    QWidget *other = nullptr;
    BubbleButton *button = nullptr;
    // Signal names in the order they were raised, from the moment the constructor connects them.
    // Tests join the list with spaces and compare it whole, so a surplus or misplaced signal fails
    // as surely as a lacking one.
    QStringList log;

    Host()
    {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, toQColor(HostColor));
        window.setPalette(palette);
        window.resize(200, 100);
        // Something else holds the focus at first, as on a real window.
        other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(150, 5, 20, 20);
        button = new BubbleButton(&window);
        button->setGeometry(20, 30, 73, 25);
        // Builds one slot per signal name. The inner lambda takes no arguments, so it can be
        // connected to a signal whatever that signal carries, and it keeps just the pointer to the
        // literal, which lives as long as the program.
        auto record = [this](const char *name) {
            return [this, name]() { log << QString::fromLatin1(name); };
        };
        QObject::connect(button, &BubbleButton::Click, &window, record("Click"));
        QObject::connect(button, &BubbleButton::DblClick, &window, record("DblClick"));
        QObject::connect(button, &BubbleButton::MouseEnter, &window, record("MouseEnter"));
        QObject::connect(button, &BubbleButton::MouseLeave, &window, record("MouseLeave"));
        QObject::connect(button, &BubbleButton::MouseDown, &window, record("MouseDown"));
        QObject::connect(button, &BubbleButton::MouseUp, &window, record("MouseUp"));
        QObject::connect(button, &BubbleButton::MouseMove, &window, record("MouseMove"));
        // Focus goes to the other widget before the window is shown, so the button starts in state
        // 0. Were the button focused at the start, the scripts' first expected states would not
        // hold.
        other->setFocus();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Qt delivers focus events when the window is active. Without this wait the "focuson"
        // steps would just be remembered by the window and the button would see no change.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    WinColor pixel(int x, int y) const
    {
        // Reads the image the button keeps of itself, not the screen, so coordinates are the
        // button's own, 0 to 72 across and 0 to 24 down at the first size. Building a QColor from
        // the raw pixel drops its alpha, which leaves the three channels to compare.
        return fromQColor(QColor(button->keptImage().pixel(x, y)));
    }

    // Delivers the event straight to the button instead of through the window. That way a position
    // outside it, such as (80, 10) on a button 73 wide, still arrives, as it would during a drag
    // that began on the button. A move names no button that caused it; the ones held down go in
    // buttons.
    void sendMove(QPointF pos, Qt::MouseButtons buttons = {}, Qt::KeyboardModifiers mods = {})
    {
        QMouseEvent e(QEvent::MouseMove, pos, button->mapToGlobal(pos), Qt::NoButton, buttons,
                      mods);
        QApplication::sendEvent(button, &e);
    }
    // The local position also stands in for the scene position; the global one is computed from
    // the button's place.
    void sendEnter(QPointF pos)
    {
        QEnterEvent e(pos, pos, button->mapToGlobal(pos));
        QApplication::sendEvent(button, &e);
    }
    void sendLeave()
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(button, &e);
    }
    // Sends the bare event without moving the focus, so the button is told of a change while the
    // window's focus widget stays as it was. The "focuson" step is the one that really moves it.
    void sendFocus(bool in)
    {
        QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(button, &e);
    }
    // A null target means the button. The key arrives whether or not its target has the focus,
    // which lets a script send a release to a widget that never saw the press. The repeat flag
    // marks an event made by holding the key down.
    void sendKey(QEvent::Type type, int key, bool repeat = false, QWidget *to = nullptr)
    {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(to ? to : button, &e);
    }
    // Window-level clicks take window coordinates. With the button at (20, 30), its own point (10,
    // 10) becomes (30, 40).
    QPoint inWindow(QPoint pos) const { return button->mapTo(&window, pos); }

    // Runs one step of an event script.
    void step(const QString &text)
    {
        // The first word chooses the action and the rest are its arguments, split at single
        // spaces, so a doubled space would shift them.
        const QStringList w = text.split(QLatin1Char(' '));
        const QString &verb = w.at(0);
        // A lambda, so that the numbers are read just for verbs that have them. Reading w.at(1) at
        // once would fail for "leave" or "space".
        auto point = [&w]() { return QPointF(w.at(1).toDouble(), w.at(2).toDouble()); };
        // The press, release and double click steps enter at the native window, so Qt itself picks
        // the widget, moves the focus on a click and handles the mouse grab. The handle exists
        // because the constructor has already shown the window.
        QWindow *handle = window.windowHandle();
        if (verb == QLatin1String("move")) {
            sendMove(point());
        } else if (verb == QLatin1String("drag")) {
            sendMove(point(), Qt::LeftButton);
        } else if (verb == QLatin1String("press")) {
            QTest::mousePress(handle, Qt::LeftButton, {}, inWindow(point().toPoint()));
        } else if (verb == QLatin1String("release")) {
            QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow(point().toPoint()));
        } else if (verb == QLatin1String("dclick")) {
            QTest::mouseDClick(handle, Qt::LeftButton, {}, inWindow(QPoint(10, 10)));
        } else if (verb == QLatin1String("leave")) {
            sendLeave();
        } else if (verb == QLatin1String("focus")) {
            sendFocus(true);
        } else if (verb == QLatin1String("blur")) {
            sendFocus(false);
        } else if (verb == QLatin1String("enterdown")) {
            // A second word of any kind means key repeat: "enterdown r" is a repeated press,
            // "enterdown" a first one.
            sendKey(QEvent::KeyPress, Qt::Key_Return, w.size() > 1);
        } else if (verb == QLatin1String("enterup")) {
            sendKey(QEvent::KeyRelease, Qt::Key_Return, w.size() > 1);
        } else if (verb == QLatin1String("focuson")) {
            // A real focus change, as when a message box closes and gives the focus back.
            (w.at(1) == QLatin1String("button") ? static_cast<QWidget *>(button) : other)
                ->setFocus();
        } else if (verb == QLatin1String("key")) {
            // key down|up Return|Enter button|other [r]
            QWidget *to = w.at(3) == QLatin1String("button") ? button : other;
            // The repeat mark is the fifth word here, so "key up Return button r" has size 5 and
            // repeats, while the form without it has size 4.
            sendKey(w.at(1) == QLatin1String("down") ? QEvent::KeyPress : QEvent::KeyRelease,
                    w.at(2) == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Return,
                    w.size() > 4, to);
        } else if (verb == QLatin1String("space")) {
            QTest::keyClick(button, Qt::Key_Space);
        } else if (verb == QLatin1String("disable")) {
            button->setEnabled(false);
        } else if (verb == QLatin1String("check")) {
            button->setChecked(true);
        } else {
            // QFAIL marks the test as failed and returns from this method alone; the caller's loop
            // still runs the steps that follow.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + text));
        }
    }
};

} // namespace

// Qt Test runs the private slots in the order declared. Where a slot with the same name plus _data
// exists, it is called first and the test then runs once per row it added. The test functions
// build their own buttons, so one row leaves no button state behind for the next.
class TestBubbleButton : public QObject
{
    Q_OBJECT
private slots:
    void blendColors_data();
    void blendColors();
    void getRgbTranslatesSystemColours();
    void colorScheme_data();
    void colorScheme();
    void colourSetterLeavesScheme();
    void borderBrightnessClamps();
    void readDefaults();
    void writeOmitsDefaults();
    void roundTrip();
    void rectangularPixels_data();
    void rectangularPixels();
    void cornerRadius_data();
    void cornerRadius();
    void roundedPixels_data();
    void roundedPixels();
    void roundedShapeHidesTopRowAndLeftColumn();
    void picturePlacement_data();
    void picturePlacement();
    void eventSequences_data();
    void eventSequences();
    void enterClicksOnlyItsOwnPress_data();
    void enterClicksOnlyItsOwnPress();
    void enterRule_data();
    void enterRule();
    void sameValueRepaintsNothing();
    void checkedButtonStaysChecked();
    void captionHighLiteWaitsForRepaint();
    void realClicksThroughTheWindow();
};

// Colours are packed with red in the low byte, so 10u is a red of 10. At 50 percent 255 becomes
// 127, and at 15 percent the step from 10 to 0 is 1.5, cut to 1, which gives 9; cutting the result
// 8.5 would give 8 instead. The last column is the percentage after the call, held to 0 to 100.
void TestBubbleButton::blendColors_data()
{
    QTest::addColumn<uint>("from");
    QTest::addColumn<uint>("to");
    QTest::addColumn<int>("percentage");
    QTest::addColumn<uint>("expected");
    QTest::addColumn<int>("keptPercentage");
    QTest::newRow("black to white 50") << 0u << 0xFFFFFFu << 50 << 0x7F7F7Fu << 50;
    QTest::newRow("red 10 to 0 at 15 truncates") << 10u << 0u << 15 << 9u << 15;
    QTest::newRow("150 blends fully") << 0x102030u << 0x405060u << 150 << 0x405060u << 100;
    QTest::newRow("below 0 keeps the first") << 0x102030u << 0x405060u << -5 << 0x102030u << 0;
    QTest::newRow("untranslatable is black") << 0x7F000001u << 0xFFFFFFu << 0 << 0u << 0;
}

void TestBubbleButton::blendColors()
{
    QFETCH(uint, from);
    QFETCH(uint, to);
    QFETCH(int, percentage);
    QFETCH(uint, expected);
    QFETCH(int, keptPercentage);
    // BlendColors takes the percentage by reference and writes the clamped value back. The fetched
    // variable is a local copy of the row's value, so it may be changed, but the call has to come
    // before the check of what was kept.
    QCOMPARE(rgbText(BubbleButton::BlendColors(from, to, percentage)), rgbText(expected));
    QCOMPARE(percentage, keptPercentage);
}

// Values with the top bit set are numbers of system colours and follow the application's palette,
// here its text and button text. An unknown number such as 0x80000999 gives black, and a plain
// colour is just split into its channels. The expected colours are read from the palette at run
// time, so the test holds under any theme.
void TestBubbleButton::getRgbTranslatesSystemColours()
{
    const QColor text = QGuiApplication::palette().color(QPalette::Text);
    const QColor buttonText = QGuiApplication::palette().color(QPalette::ButtonText);
    int r = -1, g = -1, b = -1;
    BubbleButton::GetRGB(r, g, b, 0x80000008u);
    QCOMPARE(QColor(r, g, b), text);
    BubbleButton::GetRGB(r, g, b, 0x80000012u);
    QCOMPARE(QColor(r, g, b), buttonText);
    BubbleButton::GetRGB(r, g, b, 0x80000999u);
    QCOMPARE(QColor(r, g, b), QColor(0, 0, 0));
    BubbleButton::GetRGB(r, g, b, rgbColor(1, 2, 3));
    QCOMPARE(QColor(r, g, b), QColor(1, 2, 3));
}

// Red is the low byte, so scheme 3 with 0x800000 is a dark blue and scheme 4 with 0x000080 a dark
// red. Numbers outside the presets, such as 7 and -1, are kept as given rather than clamped or
// refused.
void TestBubbleButton::colorScheme_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<uint>("up");
    QTest::addColumn<uint>("hover");
    QTest::addColumn<uint>("down");
    QTest::addColumn<uint>("bright");
    // Rows without preset keep the read defaults.
    QTest::newRow("0") << 0 << 0xE99950u << 0xFFC090u << 0xE99950u << 0xFFEDB0u;
    QTest::newRow("1") << 1 << 0xD06720u << 0xE99950u << 0xA06710u << 0xFFEDB0u;
    QTest::newRow("2") << 2 << 0xD09060u << 0xE06000u << 0xA98050u << 0xFFFAFAu;
    QTest::newRow("3") << 3 << 0x800000u << 0xA00000u << 0xF00000u << 0xFF0000u;
    QTest::newRow("4") << 4 << 0x000080u << 0x0000A0u << 0x0000F0u << 0x0000FFu;
    QTest::newRow("5") << 5 << 0x008000u << 0x00A000u << 0x00C000u << 0x00FF00u;
    QTest::newRow("6") << 6 << 0x008080u << 0x00A0A0u << 0x00C0C0u << 0x00FFFFu;
    QTest::newRow("7") << 7 << 0xE99950u << 0xFFC090u << 0xE99950u << 0xFFEDB0u;
    QTest::newRow("-1") << -1 << 0xE99950u << 0xFFC090u << 0xE99950u << 0xFFEDB0u;
}

void TestBubbleButton::colorScheme()
{
    QFETCH(int, scheme);
    BubbleButton button;
    button.setColorScheme(scheme);
    QCOMPARE(button.ColorScheme(), scheme);
    QFETCH(uint, up);
    QCOMPARE(button.ColorButtonUp(), up);
    QFETCH(uint, hover);
    QFETCH(uint, down);
    QFETCH(uint, bright);
    QCOMPARE(button.ColorButtonHover(), hover);
    QCOMPARE(button.ColorButtonDown(), down);
    QCOMPARE(button.ColorBright(), bright);
}

// A scheme describes a whole set of colours, so changing one colour by hand puts the scheme number
// back to 0.
void TestBubbleButton::colourSetterLeavesScheme()
{
    BubbleButton button;
    QSignalSpy notices(&button, &BubbleButton::propertyChanged);
    button.setColorScheme(3);
    QCOMPARE(button.ColorScheme(), 3);
    // Drops the notices raised by choosing scheme 3, so that the count of 2 below covers the
    // colour setter alone.
    notices.clear();
    button.setColorButtonUp(0x8080FF);
    QCOMPARE(button.ColorScheme(), 0);
    QCOMPARE(notices.count(), 2);
    // The order is part of the contract: a listener hears that the scheme is gone before it hears
    // of the new colour.
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("ColorScheme"));
    QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("ColorButtonUp"));
}

// The setter holds the value to -100 to 100, so 250 becomes 100 and -101 becomes -100. Reading
// from a store bypasses that limit and keeps 250 as stored, so code that uses the value cannot
// rely on the range.
void TestBubbleButton::borderBrightnessClamps()
{
    BubbleButton button;
    button.setBorderBrightness(250);
    QCOMPARE(button.BorderBrightness(), 100);
    button.setBorderBrightness(-101);
    QCOMPARE(button.BorderBrightness(), -100);
    PropertyStore store;
    store.write(QStringLiteral("BorderBrightness"), 250);
    button.readProperties(store);
    QCOMPARE(button.BorderBrightness(), 250);
}

// Checks a button fresh from its constructor, with no store read. The parent's font is set before
// the button is made, and the button has to report that same font rather than one of its own.
void TestBubbleButton::readDefaults()
{
    QWidget window;
    window.setFont(QFont(QStringLiteral("Liberation Sans"), 11));
    BubbleButton button(&window);
    QCOMPARE(button.Caption(), QStringLiteral("BubbleButton"));
    QVERIFY(button.Enabled());
    QCOMPARE(button.Font(), window.font());
    QCOMPARE(button.IconHighLiteColor(), 0x00FF00u);
    QCOMPARE(button.CaptionHighLiteColor(), 0x00FF00u);
    QCOMPARE(button.ForeColor(), 0u);
    QVERIFY(button.Picture().isNull());
    QCOMPARE(button.Style(), 0);
    QCOMPARE(button.PictureAlignment(), 0);
    QCOMPARE(button.ColorButtonHover(), 0xFFC090u);
    QCOMPARE(button.ColorButtonUp(), 0xE99950u);
    QCOMPARE(button.ColorButtonDown(), 0xE99950u);
    QCOMPARE(button.ColorBright(), 0xFFEDB0u);
    QCOMPARE(button.ColorScheme(), 0);
    QVERIFY(!button.DisplayHand());
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
}

void TestBubbleButton::writeOmitsDefaults()
{
    QWidget window;
    BubbleButton button(&window);
    PropertyStore store;
    button.writeProperties(store);
    // These eight are written even while they hold their defaults; the remaining properties are
    // left out until changed. QCOMPARE on the lists also fixes the order of writing, so moving a
    // write inside writeProperties breaks this test.
    const QStringList always = {"Checked",          "ColorButtonHover", "ColorButtonUp",
                                "ColorButtonDown",  "BorderBrightness", "ColorBright",
                                "DisplayHand",      "ColorScheme"};
    QCOMPARE(store.keys(), always);
}

void TestBubbleButton::roundTrip()
{
    QWidget window;
    BubbleButton source(&window);
    source.setEnabled(false);
    source.setFont(QFont(QStringLiteral("Liberation Serif"), 12, QFont::Bold));
    source.setCaption(QStringLiteral("&Simpan"));
    source.setIconHighLite(true);
    source.setIconHighLiteColor(0x0000FF);
    source.setCaptionHighLite(true);
    source.setCaptionHighLiteColor(0x00FFFF);
    source.setForeColor(0x123456);
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    source.setPicture(picture);
    source.setPictureAlignment(2);
    source.setStyle(5);
    source.setChecked(true);
    // Has to come after any setter of a single button colour, since such a setter would put the
    // scheme back to 0. The preset also sets the up colour to 0x000080, which the copy is checked
    // for below.
    source.setColorScheme(4);
    source.setBorderBrightness(-40);
    source.setDisplayHand(true);

    PropertyStore store;
    source.writeProperties(store);
    // Eleven properties that are omitted at their defaults, each changed above, plus the eight
    // that are written regardless make 19. A new property needs a value set above and a new count
    // here.
    QCOMPARE(store.keys().size(), 19);
    QCOMPARE(store.keys().first(), QStringLiteral("Enabled"));
    QCOMPARE(store.keys().last(), QStringLiteral("ColorScheme"));

    BubbleButton copy(&window);
    copy.readProperties(store);
    QVERIFY(!copy.Enabled());
    QCOMPARE(copy.Font(), source.Font());
    QCOMPARE(copy.Caption(), source.Caption());
    QVERIFY(copy.IconHighLite());
    QCOMPARE(copy.IconHighLiteColor(), 0x0000FFu);
    QVERIFY(copy.CaptionHighLite());
    QCOMPARE(copy.CaptionHighLiteColor(), 0x00FFFFu);
    QCOMPARE(copy.ForeColor(), 0x123456u);
    QCOMPARE(copy.Picture().size(), QSize(8, 8));
    QCOMPARE(copy.PictureAlignment(), 2);
    QCOMPARE(copy.Style(), 5);
    QVERIFY(copy.Checked());
    QCOMPARE(copy.ColorScheme(), 4);
    QCOMPARE(copy.ColorButtonUp(), 0x000080u);
    QCOMPARE(copy.BorderBrightness(), -40);
    QVERIFY(copy.DisplayHand());
    QCOMPARE(copy.cursor().shape(), Qt::PointingHandCursor);

    // A stored scheme number is taken as it is, without its preset colours.
    PropertyStore schemeOnly;
    schemeOnly.write(QStringLiteral("ColorScheme"), 3);
    // The copy still holds scheme 4 and the caption "&Simpan" from the first read. Keys absent
    // from this store fall back to the defaults instead of keeping the old values, hence the up
    // colour 0xE99950 and the caption "BubbleButton".
    copy.readProperties(schemeOnly);
    QCOMPARE(copy.ColorScheme(), 3);
    QCOMPARE(copy.ColorButtonUp(), 0xE99950u);
    QCOMPARE(copy.Caption(), QStringLiteral("BubbleButton"));
}

// Sample points for a button of 73 x 25, so 72 is the last column and 24 the last row. H1 in the
// row names is 24, the height less one: H1-2 is row 22 and H1-1 is row 23. A change of Host's
// geometry would move these points off the parts they are named for. Style 1 draws nothing of its
// own until it is hot, pressed or checked, so its quiet rows expect the host colour.
void TestBubbleButton::rectangularPixels_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<uint>("expected");
    const uint host = HostColor;
    const uint dark = rgbColor(0, 60, 116);
    // Converts to the exact column types. Qt Test checks the type of each value streamed into a
    // row, so a plain literal or a WinColor of another type would not fit.
    auto row = [](const char *name, int style, const char *script, int x, int y, WinColor c) {
        QTest::newRow(name) << style << QString::fromLatin1(script) << x << y << uint(c);
    };
    row("0 normal corner", 0, "", 0, 0, host);
    row("0 normal top left light", 0, "", 1, 0, rgbColor(122, 149, 168));
    row("0 normal top edge start", 0, "", 2, 0, dark);
    row("0 normal top edge end", 0, "", 69, 0, dark);
    row("0 normal top right mid", 0, "", 70, 0, rgbColor(37, 87, 131));
    row("0 normal face row 10", 0, "", 10, 10, rgbColor(246, 245, 243));
    row("0 normal right edge", 0, "", 72, 10, dark);
    row("0 normal bottom band", 0, "", 10, 22, rgbColor(221, 217, 208));
    row("0 pressed row 1", 0, "press 10 10", 10, 1, rgbColor(209, 204, 193));
    row("0 pressed row 2", 0, "press 10 10", 10, 2, rgbColor(216, 212, 202));
    row("0 focused row 1", 0, "focus", 10, 1, rgbColor(206, 231, 255));
    row("0 focused glow side", 0, "focus", 1, 8, rgbColor(171, 199, 240));
    row("0 focused face", 0, "focus", 10, 8, rgbColor(248, 247, 245));
    row("0 hot row 1", 0, "move 10 10", 10, 1, rgbColor(255, 240, 202));
    row("0 hot row 2", 0, "move 10 10", 10, 2, rgbColor(253, 216, 137));
    row("0 hot glow side right", 0, "move 10 10", 71, 8, rgbColor(251, 203, 107));
    row("0 hot row H1-2", 0, "move 10 10", 10, 22, rgbColor(248, 178, 48));
    row("0 hot row H1-1", 0, "move 10 10", 10, 23, rgbColor(229, 151, 0));
    row("0 checked looks normal", 0, "check", 10, 10, rgbColor(246, 245, 243));
    row("0 disabled face unchanged", 0, "disable", 10, 10, rgbColor(246, 245, 243));
    row("1 normal shows host", 1, "", 10, 10, host);
    row("1 focused shows host", 1, "focus", 10, 10, host);
    row("1 normal no border", 1, "", 2, 0, host);
    row("1 hot row 1", 1, "move 10 10", 10, 1, rgbColor(254, 254, 253));
    row("1 hot border", 1, "move 10 10", 2, 0, rgbColor(206, 206, 195));
    row("1 pressed row 1", 1, "press 10 10", 10, 1, rgbColor(220, 218, 209));
    row("1 pressed border", 1, "press 10 10", 2, 0, rgbColor(157, 157, 146));
    row("1 checked face", 1, "check", 10, 10, rgbColor(255, 255, 255));
    row("1 checked border", 1, "check", 2, 0, rgbColor(122, 152, 175));
    row("1 checked corner", 1, "check", 0, 0, host);
}

void TestBubbleButton::rectangularPixels()
{
    QFETCH(int, style);
    QFETCH(QString, script);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(uint, expected);
    Host host;
    host.button->setCaption(QString()); // text pixels are not checked
    host.button->setStyle(style);
    // The script here is a single step, not a list; an empty one leaves the button in its first
    // state.
    if (!script.isEmpty())
        host.step(script);
    QCOMPARE(rgbText(host.pixel(x, y)), rgbText(expected));
}

void TestBubbleButton::cornerRadius_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("masked");
    // Indexed by style, for a button 25 high. Styles 2 to 7 are the rounded ones and carry a
    // window mask; 0, 1 and 8 stay rectangles with radius 0.
    const int radii[] = {0, 0, 13, 12, 13, 13, 8, 7, 0};
    for (int style = 0; style <= 8; ++style) {
        QTest::addRow("style %d", style) << style << radii[style] << (style >= 2 && style <= 7);
    }
}

void TestBubbleButton::cornerRadius()
{
    QFETCH(int, style);
    QFETCH(int, radius);
    QFETCH(bool, masked);
    Host host;
    host.button->setStyle(style);
    QCOMPARE(host.button->CornerRadius(), radius);
    QCOMPARE(!host.button->mask().isEmpty(), masked);
}

// Brightness moves the border from the face colour towards white when positive and towards black
// when negative. At 50 the face (80, 153, 233) gains half its distance to 255, cut to whole
// numbers: 87, 51 and 11, giving (167, 204, 244). The rim of style 6 is half the face, rounded
// down: (40, 76, 116). Column 36 and row 12 are the middle of the button.
void TestBubbleButton::roundedPixels_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<uint>("expected");
    const WinColor up = 0xE99950; // (80, 153, 233), the read default
    // Differs from the read default on purpose of the check: up and down are both 0xE99950 by
    // default, so a pressed or checked face could not be told from a normal one.
    const WinColor down = rgbColor(128, 64, 32);
    const WinColor hover = 0xFFC090;
    auto row = [](const char *name, int style, int brightness, const char *script, int x, int y,
                  WinColor c) {
        QTest::newRow(name) << style << brightness << QString::fromLatin1(script) << x << y
                            << uint(c);
    };
    // (36, 1) lies inside the window region but outside the inner one: the border shade.
    row("2 border is the face", 2, 0, "", 36, 1, up);
    row("2 border white at 100", 2, 100, "", 36, 1, rgbColor(255, 255, 255));
    row("2 border black at -100", 2, -100, "", 36, 1, rgbColor(0, 0, 0));
    row("2 border half way", 2, 50, "", 36, 1, rgbColor(167, 204, 244));
    row("4 hot border", 4, 0, "move 10 10", 36, 1, hover);
    row("5 pressed border", 5, 0, "press 10 10", 36, 1, down);
    row("3 checked border", 3, 0, "check", 36, 1, down);
    row("2 disabled face", 2, 0, "disable", 36, 1, rgbColor(192, 192, 176));
    row("7 disabled hot face", 7, 0, "disable;move 10 10", 36, 1, rgbColor(192, 192, 176));
    row("7 gloss row 3", 7, 0, "", 36, 3, rgbColor(219, 234, 251));
    row("6 rim", 6, 0, "", 36, 1, rgbColor(40, 76, 116));
    row("6 middle row is the face", 6, 0, "", 36, 12, up);
    row("6 crescent", 6, 0, "", 36, 3, rgbColor(236, 244, 253));
    row("6 checked face", 6, 0, "check", 36, 12, down);
    row("6 hot face", 6, 0, "move 10 10", 36, 12, hover);
    row("6 disabled keeps colours", 6, 0, "disable", 36, 12, up);
}

void TestBubbleButton::roundedPixels()
{
    QFETCH(int, style);
    QFETCH(int, brightness);
    QFETCH(QString, script);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(uint, expected);
    Host host;
    // Row 12 at column 36 lies where a centred caption would be drawn, so the text has to go.
    host.button->setCaption(QString());
    host.button->setColorButtonDown(rgbColor(128, 64, 32));
    host.button->setBorderBrightness(brightness);
    host.button->setStyle(style);
    // Empty parts are skipped, so a row with an empty script runs no step at all instead of
    // failing on an unknown one.
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        host.step(step);
    QCOMPARE(rgbText(host.pixel(x, y)), rgbText(expected));
}

// The mask leaves out column 0 and row 0 while the centre stays inside, whatever the size: the
// usual one, a small square and a larger button. The style number is the failure message, because
// the loops run inside one test function and no row name would tell the cases apart.
void TestBubbleButton::roundedShapeHidesTopRowAndLeftColumn()
{
    for (const QSize size : {QSize(73, 25), QSize(17, 17), QSize(120, 40)}) {
        for (int style = 2; style <= 7; ++style) {
            Host host;
            host.button->resize(size);
            host.button->setStyle(style);
            const QRegion shape = host.button->mask();
            QVERIFY(!shape.isEmpty());
            for (int x = 0; x < size.width(); ++x)
                QVERIFY2(!shape.contains(QPoint(x, 0)), qPrintable(QString::number(style)));
            for (int y = 0; y < size.height(); ++y)
                QVERIFY2(!shape.contains(QPoint(0, y)), qPrintable(QString::number(style)));
            QVERIFY(shape.contains(QPoint(size.width() / 2, size.height() / 2)));
        }
    }
}

// The expected corner of an 8 x 8 picture. Centred it is (73 - 8) / 2 = 32.5 and (25 - 8) / 2 =
// 8.5, both rounded up to 33 and 9, and a press shifts it by one pixel each way. On the right the
// margin counts from the far edge: 73 - 8 - 8 = 57. After style 3 the margin is its radius of 12,
// which gives 12 and 73 - 12 - 8 = 53. An unknown alignment lands at (0, 0).
void TestBubbleButton::picturePlacement_data()
{
    QTest::addColumn<int>("firstStyle");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QPoint>("corner");
    QTest::addRow("centred, no caption") << 0 << 0 << QString() << QPoint(33, 9);
    QTest::addRow("centred, pressed") << 0 << 0 << QStringLiteral("press 60 20")
                                      << QPoint(34, 10);
    QTest::addRow("checked never moves") << 0 << 0 << QStringLiteral("check") << QPoint(33, 9);
    QTest::addRow("left, margin 8") << 0 << 2 << QString() << QPoint(8, 9);
    QTest::addRow("right, margin 8") << 0 << 3 << QString() << QPoint(57, 9);
    QTest::addRow("left after style 3") << 3 << 2 << QString() << QPoint(12, 9);
    QTest::addRow("right after style 3") << 3 << 3 << QString() << QPoint(53, 9);
    QTest::addRow("unknown alignment") << 0 << 9 << QString() << QPoint(0, 0);
}

void TestBubbleButton::picturePlacement()
{
    QFETCH(int, firstStyle);
    QFETCH(int, alignment);
    QFETCH(QString, script);
    QFETCH(QPoint, corner);
    Host host;
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    host.button->setCaption(QString());
    // Goes through the first style and then back to the rectangle, because the radius of a rounded
    // style outlives it and still sets the picture's side margin.
    host.button->setStyle(firstStyle);
    host.button->setStyle(0);
    host.button->setPictureAlignment(alignment);
    host.button->setPicture(picture);
    if (!script.isEmpty())
        host.step(script);
    const WinColor red = rgbColor(255, 0, 0);
    QCOMPARE(rgbText(host.pixel(corner.x(), corner.y())), rgbText(red));
    // Red at both opposite corners and no red just beside them pins the place and the width
    // together. The left neighbour is skipped at x = 0, where it would lie outside the image.
    QCOMPARE(rgbText(host.pixel(corner.x() + 7, corner.y() + 7)), rgbText(red));
    if (corner.x() > 0)
        QVERIFY(host.pixel(corner.x() - 1, corner.y() + 3) != red);
    QVERIFY(host.pixel(corner.x() + 8, corner.y() + 3) != red);
}

// The states are 0 normal, 1 pressed, 2 focused, 3 hot and 4 checked, and a row needs as many of
// them as it has steps. Signals are compared over the whole script, states after each step.
void TestBubbleButton::eventSequences_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("states");
    // Steps are separated by ";"; states lists the shown state after each step.
    QTest::newRow("double click raises one Click")
        << "move 10 10;dclick"
        << "MouseMove MouseEnter MouseMove MouseDown MouseUp Click DblClick MouseUp"
        << "3 3";
    // Repeated presses raise MouseDown again, but repeated releases are ignored. Just the real
    // release at the end raises MouseUp and Click, so holding the key gives one click.
    QTest::newRow("Enter held with key repeat")
        << "enterdown;enterup r;enterdown r;enterup r;enterdown r;enterup"
        << "MouseDown MouseDown MouseDown MouseUp Click" << "1 1 1 1 1 2";
    QTest::newRow("Space does nothing") << "space" << "" << "0";
    QTest::newRow("disabled raises no clicks but turns hot")
        << "disable;move 10 10;press 10 10;release 10 10;dclick;enterdown;enterup;leave"
        << "MouseEnter MouseLeave" << "0 3 3 3 3 3 3 2";
    QTest::newRow("disabled ignores focus") << "disable;focus;blur" << "" << "0 0 0";
    // Dragging out shows 0 but raises no MouseLeave, and dragging back in raises no second
    // MouseEnter and stays at 0, as entering is refused while the left button alone is held. The
    // release inside still clicks, and then shows 2 because the press gave the button the focus.
    QTest::newRow("drag out and back in")
        << "move 10 10;press 10 10;drag 80 10;drag 10 10;release 10 10"
        << "MouseMove MouseEnter MouseDown MouseMove MouseMove MouseUp Click" << "3 1 0 0 2";
    QTest::newRow("leave after a drag out comes once")
        << "move 10 10;press 10 10;drag 80 10;leave;leave"
        << "MouseMove MouseEnter MouseDown MouseMove MouseLeave" << "3 1 0 2 2";
    QTest::newRow("hover enters once, leaves to normal")
        << "move 10 10;move 11 11;move 12 12;leave" << "MouseMove MouseEnter MouseMove MouseMove "
                                                      "MouseLeave"
        << "3 3 3 0";
    QTest::newRow("leave with focus shows focused")
        << "focus;move 10 10;leave" << "MouseMove MouseEnter MouseLeave" << "2 3 2";
    QTest::newRow("leave without entry is ignored") << "leave" << "" << "0";
    // Checked outranks hot, focused and pressed in what is shown, yet the signals are raised as
    // usual.
    QTest::newRow("checked raises both, shows 4")
        << "check;move 10 10;leave;focus;press 10 10" << "MouseMove MouseEnter MouseLeave "
                                                         "MouseDown"
        << "4 4 4 4 4";
    QTest::newRow("release over hot button") << "move 10 10;press 10 10;release 10 10"
                                             << "MouseMove MouseEnter MouseDown MouseUp Click"
                                             << "3 1 3";
}

void TestBubbleButton::eventSequences()
{
    QFETCH(QString, script);
    QFETCH(QString, events);
    QFETCH(QString, states);
    Host host;
    QStringList shown;
    for (const QString &step : script.split(QLatin1Char(';'))) {
        host.step(step);
        // Taken right after the step, since a later step may hide a wrong state in between.
        shown << QString::number(host.button->shownState());
    }
    QCOMPARE(host.log.join(QLatin1Char(' ')), events);
    QCOMPARE(shown.join(QLatin1Char(' ')), states);
}

// Return or Enter clicks when the button itself saw a first press and kept the focus until the
// release. A repeated press does not count as a first one, so a key held since another widget
// raises nothing, not even MouseDown. Losing the focus or being disabled in between drops the
// pending click, which leaves the MouseDown alone. These rows use real focus changes, not the bare
// focus events of "focus" and "blur".
void TestBubbleButton::enterClicksOnlyItsOwnPress_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("events");
    QTest::newRow("press and release")
        << "focuson button;key down Return button;key up Return button"
        << "MouseDown MouseUp Click";
    QTest::newRow("keypad Enter") << "focuson button;key down Enter button;key up Enter button"
                                  << "MouseDown MouseUp Click";
    QTest::newRow("two strokes, two clicks")
        << "focuson button;key down Return button;key up Return button;"
           "key down Return button;key up Return button"
        << "MouseDown MouseUp Click MouseDown MouseUp Click";
    QTest::newRow("release alone") << "focuson button;key up Return button" << "";
    QTest::newRow("pressed on another widget")
        << "focuson other;key down Return other;focuson button;key up Return button" << "";
    QTest::newRow("held since another widget, repeating")
        << "focuson other;key down Return other;focuson button;key down Return button r;"
           "key up Return button r;key down Return button r;key up Return button"
        << "";
    QTest::newRow("focus left between press and release")
        << "focuson button;key down Return button;focuson other;key up Return other;"
           "focuson button;key up Return button"
        << "MouseDown";
    QTest::newRow("disabled before the release")
        << "focuson button;key down Return button;disable;key up Return button" << "MouseDown";
}

void TestBubbleButton::enterClicksOnlyItsOwnPress()
{
    QFETCH(QString, script);
    QFETCH(QString, events);
    Host host;
    for (const QString &step : script.split(QLatin1Char(';')))
        host.step(step);
    QCOMPARE(host.log.join(QLatin1Char(' ')), events);
}

// Entering needs 0 < x < 73 and 0 < y < 25, so the first row and column do not count and the last
// pixel is (72, 24). The left button blocks it when held alone or with Alt; Shift, Ctrl or a
// second mouse button lifts the block.
void TestBubbleButton::enterRule_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("hot");
    const int left = Qt::LeftButton;
    QTest::newRow("inside") << QPointF(10, 10) << 0 << 0 << true;
    QTest::newRow("first pixel") << QPointF(1, 1) << 0 << 0 << true;
    QTest::newRow("last pixel") << QPointF(72, 24) << 0 << 0 << true;
    QTest::newRow("x = 0") << QPointF(0, 10) << 0 << 0 << false;
    QTest::newRow("y = 0") << QPointF(10, 0) << 0 << 0 << false;
    QTest::newRow("x = width") << QPointF(73, 10) << 0 << 0 << false;
    QTest::newRow("y = height") << QPointF(10, 25) << 0 << 0 << false;
    QTest::newRow("left alone held") << QPointF(10, 10) << left << 0 << false;
    QTest::newRow("left with Alt held") << QPointF(10, 10) << left << int(Qt::AltModifier)
                                        << false;
    QTest::newRow("left with Shift held") << QPointF(10, 10) << left << int(Qt::ShiftModifier)
                                          << true;
    QTest::newRow("left with Ctrl held") << QPointF(10, 10) << left
                                         << int(Qt::ControlModifier) << true;
    QTest::newRow("right held") << QPointF(10, 10) << int(Qt::RightButton) << 0 << true;
    QTest::newRow("left and right held") << QPointF(10, 10) << int(left | Qt::RightButton) << 0
                                         << true;
}

void TestBubbleButton::enterRule()
{
    QFETCH(QPointF, pos);
    QFETCH(int, buttons);
    QFETCH(int, modifiers);
    QFETCH(bool, hot);
    // Rows with nothing held run once through a move and once through an enter event, and both
    // have to give the same result. An enter event is sent without held buttons or modifiers, so
    // the other rows use a move in both passes.
    for (const bool viaEnter : {false, true}) {
        Host host;
        QSignalSpy entered(host.button, &BubbleButton::MouseEnter);
        if (viaEnter && buttons == 0 && modifiers == 0)
            host.sendEnter(pos);
        else
            host.sendMove(pos, Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(host.button->IsHot(), hot);
        // One signal for an entry and none for a refusal, so a MouseEnter raised twice fails even
        // if the state is right.
        QCOMPARE(entered.count(), hot ? 1 : 0);
        QCOMPARE(host.button->shownState(), hot ? 3 : 0);
    }
}

// Setting a property to the value it has leaves the repaint count alone, and a real change of
// style costs exactly one repaint. The first two setters put the button in a known state before
// the count is taken.
void TestBubbleButton::sameValueRepaintsNothing()
{
    Host host;
    host.button->setStyle(3);
    host.button->setPictureAlignment(1);
    const int before = host.button->repaintCount();
    host.button->setStyle(3);
    host.button->setPictureAlignment(1);
    QCOMPARE(host.button->repaintCount(), before);
    host.button->setStyle(0);
    QCOMPARE(host.button->repaintCount(), before + 1);
    // Going back to a rectangle drops the shape but keeps the last radius.
    QVERIFY(host.button->mask().isEmpty());
    QCOMPARE(host.button->CornerRadius(), 12);
}

void TestBubbleButton::checkedButtonStaysChecked()
{
    Host host;
    host.button->setChecked(true);
    QCOMPARE(host.button->shownState(), 4);
    host.button->resize(80, 30);
    QCOMPARE(host.button->shownState(), 4);
    host.step(QStringLiteral("press 10 10"));
    // The count is taken after the press, so the press itself may repaint. The release and the
    // loss of focus after it may not, because the checked look does not change.
    const int afterPress = host.button->repaintCount();
    host.step(QStringLiteral("release 10 10"));
    host.sendFocus(false);
    QCOMPARE(host.button->repaintCount(), afterPress);
    QCOMPARE(host.log.count(QStringLiteral("Click")), 1);
    QVERIFY(host.button->Checked());
    host.button->setChecked(false);
    // Unchecking shows 0 rather than 2 because the focus loss was reported just above; without
    // that step the press would have left the button focused.
    QCOMPARE(host.button->shownState(), 0);
}

// Both highlight setters store their flag without painting, even while the button is hot. The
// image is compared along with the count, so drawing that bypassed the counter would be noticed
// too.
void TestBubbleButton::captionHighLiteWaitsForRepaint()
{
    Host host;
    host.step(QStringLiteral("move 10 10"));
    const QImage before = host.button->keptImage();
    const int repaints = host.button->repaintCount();
    host.button->setCaptionHighLite(true);
    host.button->setIconHighLite(true);
    QCOMPARE(host.button->repaintCount(), repaints);
    QCOMPARE(host.button->keptImage(), before);
}

// Uses whole clicks at the native window, so hit testing and Qt's own click handling are covered
// as well. The double click adds one Click and one DblClick, bringing the totals to 2 and 1.
void TestBubbleButton::realClicksThroughTheWindow()
{
    Host host;
    QSignalSpy clicks(host.button, &BubbleButton::Click);
    QSignalSpy doubles(host.button, &BubbleButton::DblClick);
    QTest::mouseClick(host.window.windowHandle(), Qt::LeftButton, {},
                      host.inWindow(QPoint(30, 12)));
    QCOMPARE(clicks.count(), 1);
    QTest::mouseDClick(host.window.windowHandle(), Qt::LeftButton, {},
                       host.inWindow(QPoint(30, 12)));
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(doubles.count(), 1);
    // A release outside the button is no click.
    QTest::mousePress(host.window.windowHandle(), Qt::LeftButton, {},
                      host.inWindow(QPoint(30, 12)));
    // Given in window coordinates: the button covers 20 to 92 across and 30 to 54 down, so (190,
    // 90) is well outside. Qt still sends the release to the button, which holds the mouse since
    // the press, and it has to decide by position that this is no click.
    QTest::mouseRelease(host.window.windowHandle(), Qt::LeftButton, {}, QPoint(190, 90));
    QCOMPARE(clicks.count(), 2);
}

// Creates the application object before any widget exists and runs the slots. The moc output is
// included below because the Q_OBJECT class is defined in a source file and needs its full
// definition first.
QTEST_MAIN(TestBubbleButton)
#include "tst_bubblebutton.moc"
