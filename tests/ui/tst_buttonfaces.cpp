/*
 * Checks that what a BubbleButton shows depends on its own settings and the palettes in force, and
 * not on what another button drew before it. Each test builds Hosts and compares pixel copies of
 * the images their buttons keep. One test runs a table of single changes, with four Hosts alive
 * together per row, so a face carried over from one button to another would fail a comparison. The
 * others switch the application palette and draw straight over one button's image.
 */
#include "ui/BubbleButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

#include <functional>

namespace {

using Change = std::function<void(BubbleButton &)>;

constexpr WinColor HostColor = rgbColor(10, 200, 30);

QPixmap square(const QColor &color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return pixmap;
}

// A shown window of its own holding one 73 x 25 button with a caption and a picture, so
// that every setting has something to show on the face.
struct Host
{
    QWidget window;
    // The window is its parent and deletes it, so the pointer is good for as long as the Host
    // lives.
    BubbleButton *button = nullptr;

    Host(int style, const Change &change = {})
    {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, toQColor(HostColor));
        window.setPalette(palette);
        window.resize(200, 100);
        button = new BubbleButton(&window);
        button->setGeometry(20, 30, 73, 25);
        button->setCaption(QStringLiteral("Setuju"));
        button->setPicture(square(Qt::red));
        button->setStyle(style);
        // An empty std::function tests false, so a Host without a change keeps the plain settings.
        // The change runs after the style is set and before the window is shown.
        if (change)
            change(*button);
        window.show();
    }

    // Sends the move straight to the button, so the result does not depend on where the real
    // pointer is. The point (10, 10) lies inside the 73 x 25 button.
    void hover()
    {
        const QPointF pos(10, 10);
        QMouseEvent move(QEvent::MouseMove, pos, button->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
    }

    // The deep copy keeps its pixels whatever the button draws later, and it outlives the Host.
    QImage face() const { return button->keptImage().copy(); }
};

} // namespace

// QFETCH and addColumn need the type registered, and the macro has to stand at global scope.
Q_DECLARE_METATYPE(Change)

class TestButtonFaces : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs a test with its table by the _data suffix, so both names must change together.
    void faceFollowsEverySetting_data();
    void faceFollowsEverySetting();
    void systemColoursFollowTheApplication();
    void drawingOverOneFaceLeavesTheOthers();
};

void TestButtonFaces::faceFollowsEverySetting_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("repaints"); // the change repaints a shown button at once
    QTest::addColumn<Change>("change");
    // The values are streamed in the order the columns were added; a new column needs a new value
    // here in the same place.
    auto row = [](const char *name, int style, bool hot, bool repaints, Change change) {
        QTest::newRow(name) << style << hot << repaints << change;
    };
    row("caption", 0, false, true, [](BubbleButton &b) { b.setCaption(QStringLiteral("Batal")); });
    row("size", 0, false, true, [](BubbleButton &b) { b.resize(90, 33); });
    row("enabled", 0, false, true, [](BubbleButton &b) { b.setEnabled(false); });
    row("fore colour", 0, false, true,
        [](BubbleButton &b) { b.setForeColor(rgbColor(0, 0, 255)); });
    row("font", 0, false, true, [](BubbleButton &b) {
        QFont font = b.font();
        font.setPointSize(14);
        font.setBold(true);
        b.setFont(font);
    });
    row("picture", 0, false, true, [](BubbleButton &b) { b.setPicture(square(Qt::blue)); });
    row("picture alignment", 0, false, true, [](BubbleButton &b) { b.setPictureAlignment(2); });
    row("style", 0, false, true, [](BubbleButton &b) { b.setStyle(1); });
    row("checked", 1, false, true, [](BubbleButton &b) { b.setChecked(true); });
    row("holding window colour", 0, false, false, [](BubbleButton &b) {
        QPalette palette = b.window()->palette();
        palette.setColor(QPalette::Window, QColor(200, 10, 30));
        b.window()->setPalette(palette);
    });
    row("button colour", 8, false, false, [](BubbleButton &b) {
        QPalette palette = b.palette();
        palette.setColor(QPalette::Button, QColor(90, 90, 10));
        b.setPalette(palette);
    });
    row("face colour", 2, false, true,
        [](BubbleButton &b) { b.setColorButtonUp(rgbColor(1, 2, 3)); });
    row("bright colour", 2, false, true,
        [](BubbleButton &b) { b.setColorBright(rgbColor(9, 9, 9)); });
    // The row is hot because the setting concerns the hovered face; both buttons get the mouse
    // move before they are compared.
    row("hover colour", 2, true, false,
        [](BubbleButton &b) { b.setColorButtonHover(rgbColor(7, 0, 0)); });
    row("border brightness", 2, false, true, [](BubbleButton &b) { b.setBorderBrightness(-80); });
    row("caption highlight", 0, true, false, [](BubbleButton &b) {
        b.setCaptionHighLite(true);
        b.setCaptionHighLiteColor(rgbColor(255, 0, 0));
    });
    row("icon highlight", 0, true, false, [](BubbleButton &b) {
        b.setIconHighLite(true);
        b.setIconHighLiteColor(rgbColor(0, 255, 0));
    });
}

void TestButtonFaces::faceFollowsEverySetting()
{
    QFETCH(int, style);
    QFETCH(bool, hot);
    QFETCH(bool, repaints);
    QFETCH(Change, change);
    // The plain face is drawn before the changed one, and each again after: what a button
    // shows must not depend on what another drew first.
    Host plain(style);
    Host changed(style, change);
    if (hot) {
        plain.hover();
        changed.hover();
    }
    const QImage plainFace = plain.face();
    const QImage changedFace = changed.face();
    // Without a visible difference here the comparisons below would prove nothing about the
    // setting.
    QVERIFY(changedFace != plainFace);
    Host plainAgain(style);
    Host changedAgain(style, change);
    if (hot) {
        plainAgain.hover();
        changedAgain.hover();
    }
    QCOMPARE(plainAgain.face(), plainFace);
    QCOMPARE(changedAgain.face(), changedFace);
    // The kept image is read right after the change, with no event processing between, so a setter
    // that only scheduled a repaint would fail here. Rows marked false are tested only with the
    // change made before showing.
    if (repaints) {
        change(*plainAgain.button);
        QCOMPARE(plainAgain.face(), changedFace);
    }
}

void TestButtonFaces::systemColoursFollowTheApplication()
{
    const QPalette original = QApplication::palette();
    const Change systemText = [](BubbleButton &b) { b.setForeColor(0x80000012u); };
    // The temporary Host is gone at the end of this statement; only the copied image remains.
    const QImage before = Host(8, systemText).face();
    QPalette red = original;
    red.setColor(QPalette::Active, QPalette::ButtonText, QColor(255, 0, 0));
    QApplication::setPalette(red);
    const QImage underRed = Host(8, systemText).face();
    // Restored before the checks, because a failing QVERIFY returns at once and would leave the
    // red palette to later tests.
    QApplication::setPalette(original);
    const QImage after = Host(8, systemText).face();
    QVERIFY(underRed != before);
    QCOMPARE(after, before);
}

void TestButtonFaces::drawingOverOneFaceLeavesTheOthers()
{
    Host first(0);
    Host second(0);
    const QImage shown = second.face();
    QCOMPARE(first.face(), shown);
    // Drawing the caption again over the kept image is the button's own business.
    int state = 0;
    first.button->DrawIconWCaption(state);
    first.button->DrawIconWCaption(state);
    // The second button was built alike and has to keep its image although the first one's was
    // drawn over twice. The next line asks the same of a button created afterwards.
    QCOMPARE(second.face(), shown);
    QCOMPARE(Host(0).face(), shown);
}

QTEST_MAIN(TestButtonFaces)
#include "tst_buttonfaces.moc"
