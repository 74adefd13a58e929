/*
 * Checks how a dialog keeps a fixed outer size, which title bar boxes its flags allow, and whether
 * a title reads back unchanged. The arithmetic, flag and title cases run from tables; the size
 * tests build real widgets, and one shows its window and retries until the frame has settled. A
 * frame measured on one window carries over to later ones of its kind, so the minimum size test
 * asks frame() rather than assume a bare window.
 */
#include "ui/WindowFrame.h"

#include <QScreen>
#include <QWindow>
#include <QtTest>

// Qt Test runs these slots in the order they stand; one ending in _data fills the table for its
// namesake, which then runs once per row.
class TestWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void innerSize_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("inner");
        QTest::newRow("no frame") << QSize(747, 234) << QMargins() << QSize(747, 234);
        // Margins go left, top, right, bottom: 747 - 1 - 1 = 745 wide and 234 - 22 - 1 = 211 high.
        QTest::newRow("title bar") << QSize(747, 234) << QMargins(1, 22, 1, 1)
                                   << QSize(745, 211);
        // 10 - 8 - 8 = -6 must come out as 0, not as a negative size.
        QTest::newRow("frame wider than the window") << QSize(10, 10)
                                                     << QMargins(8, 8, 8, 8) << QSize(0, 0);
    }

    void innerSize()
    {
        QFETCH(QSize, outer);
        QFETCH(QMargins, frame);
        QFETCH(QSize, inner);
        QCOMPARE(FixedOuterSize::innerSize(outer, frame), inner);
    }

    void flags_data()
    {
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("tool");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("no box") << int(TitleBoxes::None) << false << int(Qt::Dialog) << false;
        QTest::newRow("close box") << int(TitleBoxes::Close) << false << int(Qt::Dialog)
                                   << true;
        QTest::newRow("tool window") << int(TitleBoxes::Close) << true << int(Qt::Tool)
                                     << true;
    }

    void flags()
    {
        QFETCH(int, boxes);
        QFETCH(bool, tool);
        QFETCH(int, type);
        QFETCH(bool, closeBox);
        QWidget window(nullptr, fixedDialogFlags(TitleBoxes(boxes), tool));
        const Qt::WindowFlags f = window.windowFlags();
        // Compared whole, since Qt::Tool contains the bits of Qt::Dialog and a flag test could
        // take one for the other.
        QCOMPARE(int(window.windowType()), type);
        // Without the customize hint a window manager draws every box.
        QVERIFY(f.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(f.testFlag(Qt::WindowTitleHint));
        QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.testFlag(Qt::WindowCloseButtonHint), closeBox);
    }

    void outerSizeHoldsOnceFramed()
    {
        QWidget window(nullptr, fixedDialogFlags(TitleBoxes::Close));
        auto *fixed = new FixedOuterSize(&window, QSize(300, 200), FixedOuterSize::Centred);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A window manager frames the window a moment after it is shown.
        QTRY_COMPARE(window.frameGeometry().size(), QSize(300, 200));
        // Read only after the outer size has settled; windowHandle() exists because the window was
        // shown.
        const QMargins frame = window.windowHandle()->frameMargins();
        QCOMPARE(fixed->frame(), frame);
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QTRY_COMPARE(window.frameGeometry().center(),
                     window.screen()->availableGeometry().center());

        // The next window of its kind starts with the frame already taken off.
        QWidget next(nullptr, fixedDialogFlags(TitleBoxes::Close));
        new FixedOuterSize(&next, QSize(300, 200), FixedOuterSize::KeepPlace);
        QCOMPARE(next.size(), FixedOuterSize::innerSize(QSize(300, 200), frame));
    }

    // A frame thicker than designed grows the window rather than cutting its controls.
    void leastInnerWins()
    {
        QWidget window(nullptr, fixedDialogFlags(TitleBoxes::Close));
        auto *fixed = new FixedOuterSize(&window, QSize(300, 200), FixedOuterSize::KeepPlace);
        // Width and height are settled apart. With a border of 1 pixel the inner width is 298,
        // above 250, and stays; the height left of 200 is below 220 and gives way.
        fixed->setLeastInner(QSize(250, 220));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.size().width(), FixedOuterSize::innerSize(QSize(300, 200),
                                                                  fixed->frame()).width());
        QCOMPARE(window.size().height(), 220);
        // A lower minimum must let the window shrink back, so the earlier 220 may not stick.
        fixed->setLeastInner(QSize(10, 10));
        QCOMPARE(window.size(), FixedOuterSize::innerSize(QSize(300, 200), fixed->frame()));
    }

    // Qt reads [*] in a window title as the place of the modified mark and [*][*] as a literal
    // one, so a title holding either needs care to show as given.
    void titlesShowAsGiven_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("mark inside") << "Toko [*] Gas";
        QTest::newRow("mark alone") << "[*]";
        QTest::newRow("two marks") << "[*][*] x [*]";
        QTest::newRow("plain") << "TOKO GAS MAKMUR";
        QTest::newRow("empty") << "";
    }

    void titlesShowAsGiven()
    {
        QFETCH(QString, title);
        QWidget window;
        setShownTitle(&window, title);
        QCOMPARE(shownTitle(&window), title);
        // Forces the native window, without which windowHandle() is null for a widget not yet
        // shown.
        window.winId();
        QCOMPARE(window.windowHandle()->title(), title);
        QCOMPARE(shownTitle(&window), title);
    }
};

QTEST_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
