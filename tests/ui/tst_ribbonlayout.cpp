/*
 * Checks the ribbon layout functions by feeding them caption and icon sizes and comparing the
 * returned rectangles with numbers worked out by hand. Tabs are laid out on their own. For
 * categories, the tests call either the row function for one category's buttons, or the category
 * function, whose result holds both categories and buttons. Everything is positioned from left to
 * right, so a wider caption or row shifts whatever follows it. Expected values are absolute
 * coordinates, so changing one spacing constant in the layout breaks several tests at once.
 */
#include "ui/RibbonLayout.h"

#include <QtTest>

namespace {

// The default 480 by 480 icon sets the width of any button whose caption is narrower than 480, so
// a caption of 300 still gives a middle of 480.
RibbonButtonInput button(const QString &cat, double capW, double capH = 240,
                         double iconW = 480, double iconH = 480, bool more = false)
{
    return RibbonButtonInput{cat, QSizeF(capW, capH), QSizeF(iconW, iconH), more};
}

// The caption height is fixed at 195, so rows can vary only the width and the dialog launcher
// flag.
RibbonCategoryInput category(const QString &id, const QString &tab, double capW,
                             bool dlg = false)
{
    return RibbonCategoryInput{id, tab, QSizeF(capW, 195), dlg};
}

} // namespace

// Because Q_OBJECT is used in a .cpp file, the moc output has to be included at the end of it. Qt
// Test calls each slot ending in _data first, then runs the slot of the same name once per row.
class TestRibbonLayout : public QObject
{
    Q_OBJECT

private slots:
    void workedExample();
    void tabsAbutFromNinety();
    void buttonRowsFollowEachOther();
    void captionAndRowWidth_data();
    void captionAndRowWidth();
    void iconPlacement_data();
    void iconPlacement();
    void iconWiderThanCaption();
    void launcherSitsInTheLowerRightCorner();
    void categoriesOfTheCurrentTabOnly_data();
    void categoriesOfTheCurrentTabOnly();
};

void TestRibbonLayout::workedExample()
{
    // A tab is its caption plus 150 on either side: 600 + 300 = 900 from x 90, so the second tab
    // starts at 990 and is 450 + 300 = 750 wide.
    const auto tabs = layoutRibbonTabs({{QSizeF(600, 195)}, {QSizeF(450, 195)}});
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs[0].hit, QRectF(90, 0, 900, 360));
    QCOMPARE(tabs[0].left, QRectF(90, 0, 150, 360));
    QCOMPARE(tabs[0].center, QRectF(240, 0, 600, 360));
    QCOMPARE(tabs[0].right.x(), 840.0);
    QCOMPARE(tabs[1].hit, QRectF(990, 0, 750, 360));

    const QVector<RibbonButtonInput> buttons = {button("c1", 900), button("c1", 1200)};
    QVector<RibbonButtonGeometry> rows;
    // A button adds 45 on each side of its middle, and buttons are 30 apart: 990 + 30 + 1290 =
    // 2310. The gap after the last button is not counted.
    QCOMPARE(layoutRibbonCategoryButtons(buttons, "c1", 180, 0, false, {}, rows), 2310);

    const auto layout = layoutRibbonCategories(
        {category("c1", "t", 300), category("c2", "t", 300)}, buttons, "t", false);
    QCOMPARE(layout.categories.size(), 2);
    const RibbonCategoryGeometry &c = layout.categories[0];
    QCOMPARE(c.left.x(), 120.0);
    QCOMPARE(c.center, QRectF(180, 360, 2310, 1335));
    QCOMPARE(c.right.x(), 2490.0);
    // A category is a 60 wide left edge, the middle and a 75 wide right edge, so the next one
    // starts at 2490 + 75 = 2565. Here c2 has no buttons but still gets its place.
    QCOMPARE(layout.categories[1].left.x(), 2565.0);
    QCOMPARE(layout.buttons.size(), 2);
    QCOMPARE(layout.buttons[0].hit, QRectF(180, 420, 990, 990));
    QCOMPARE(layout.buttons[1].hit, QRectF(1200, 420, 1290, 990));
    QCOMPARE(layout.buttons[1].center, QRectF(1245, 420, 1200, 990));
    QCOMPARE(layout.buttons[1].right.x(), 2445.0);
}

void TestRibbonLayout::tabsAbutFromNinety()
{
    // The zero width caption shows that an empty tab still takes up its two 150 wide edges and
    // pushes the next tab along.
    const auto tabs = layoutRibbonTabs({{QSizeF(150, 195)}, {QSizeF(0, 195)}, {QSizeF(45, 1)}});
    QCOMPARE(tabs[0].left.x(), 90.0);
    QCOMPARE(tabs[0].caption.topLeft(), QPointF(240, 60));
    for (int i = 1; i < tabs.size(); ++i) {
        QCOMPARE(tabs[i].left.x(), tabs[i - 1].right.right());
        QCOMPARE(tabs[i].hit.x(), tabs[i].left.x());
        QCOMPARE(tabs[i].hit.width(), 300 + tabs[i].center.width());
    }
    // The three hit widths are 150 + 300, 0 + 300 and 45 + 300, added to the start at 90.
    QCOMPARE(tabs[2].hit.right(), 90.0 + 450 + 300 + 345);
    QVERIFY(layoutRibbonTabs({}).isEmpty());
}

void TestRibbonLayout::buttonRowsFollowEachOther()
{
    // The second category's buttons start from its own middle and record position 1.
    const QVector<RibbonButtonInput> buttons = {button("a", 600), button("b", 300),
                                                button("a", 600)};
    const auto layout = layoutRibbonCategories({category("a", "t", 100), category("b", "t", 100)},
                                               buttons, "t", false);
    QCOMPARE(layout.buttons.size(), 3);
    // Buttons come out grouped by category, not in input order, so entry is what leads back to the
    // input: 0 and 2 belong to a, 1 to b.
    QCOMPARE(layout.buttons[0].entry, 0);
    QCOMPARE(layout.buttons[1].entry, 2);
    QCOMPARE(layout.buttons[2].entry, 1);
    QCOMPARE(layout.buttons[1].catPosition, 0);
    QCOMPARE(layout.buttons[2].catPosition, 1);
    // Row a: 690 + 30 + 690 = 1410; category b starts at 180 + 1410 + 75.
    QCOMPARE(layout.categories[1].left.x(), 1665.0);
    QCOMPARE(layout.buttons[2].hit.x(), 1725.0);
}

void TestRibbonLayout::captionAndRowWidth_data()
{
    QTest::addColumn<double>("captionWidth");
    QTest::addColumn<bool>("launcher");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<double>("middleWidth");
    QTest::addColumn<double>("captionX");

    // One button of caption 600 makes a row of 690.
    QTest::newRow("no button") << 500.0 << false << 0 << 500.0 << 180.0;
    QTest::newRow("no button, launcher") << 500.0 << true << 0 << 725.0 << 180.0;
    QTest::newRow("row wider: caption centred") << 300.0 << false << 1 << 690.0 << 375.0;
    QTest::newRow("launcher not in centring") << 300.0 << true << 1 << 690.0 << 375.0;
    QTest::newRow("caption as wide as row") << 690.0 << false << 1 << 690.0 << 180.0;
    QTest::newRow("caption and launcher wider") << 600.0 << true << 1 << 825.0 << 180.0;
}

void TestRibbonLayout::captionAndRowWidth()
{
    QFETCH(double, captionWidth);
    QFETCH(bool, launcher);
    QFETCH(int, buttons);
    QFETCH(double, middleWidth);
    QFETCH(double, captionX);

    QVector<RibbonButtonInput> list;
    for (int i = 0; i < buttons; ++i)
        list.append(button("c", 600));
    QVector<RibbonButtonGeometry> rows;
    // With no buttons the result is -30, because the gap after the last button is subtracted even
    // from an empty row. A caller must expect a negative width here.
    QCOMPARE(layoutRibbonCategoryButtons(list, "c", 180, 0, false, {}, rows),
             buttons ? 690 : -30);

    const auto layout =
        layoutRibbonCategories({category("c", "t", captionWidth, launcher)}, list, "t", false);
    const RibbonCategoryGeometry &c = layout.categories.at(0);
    QCOMPARE(c.center.width(), middleWidth);
    QCOMPARE(c.caption.topLeft(), QPointF(captionX, 1400));
    QCOMPARE(c.right.x(), 180 + middleWidth);
    QCOMPARE(c.hit, QRectF(120, 360, 60 + middleWidth + 75, 1350));
    if (buttons)
        QCOMPARE(layout.buttons.at(0).hit.x(), 180.0); // left-aligned from the middle
}

void TestRibbonLayout::iconPlacement_data()
{
    QTest::addColumn<bool>("buttonCenter");
    QTest::addColumn<bool>("more");
    QTest::addColumn<double>("captionHeight");
    QTest::addColumn<double>("iconY");

    // Icon 480 high; gap = 990 - (480 + caption height).
    QTest::newRow("off") << false << false << 240.0 << 510.0;
    QTest::newRow("off, two lines") << false << false << 480.0 << 510.0;
    QTest::newRow("off, more") << false << true << 240.0 << 510.0;
    QTest::newRow("on") << true << false << 240.0 << 420.0 + 135;
    QTest::newRow("on, more: a quarter caption higher") << true << true << 240.0 << 420.0 + 75;
    QTest::newRow("on, two lines") << true << false << 480.0 << 420.0 + 15;
}

void TestRibbonLayout::iconPlacement()
{
    QFETCH(bool, buttonCenter);
    QFETCH(bool, more);
    QFETCH(double, captionHeight);
    QFETCH(double, iconY);

    QVector<RibbonButtonGeometry> rows;
    RibbonPieceSizes sizes;
    sizes.more = QSizeF(90, 60);
    layoutRibbonCategoryButtons({button("c", 600, captionHeight, 480, 480, more)}, "c", 180, 0,
                                buttonCenter, sizes, rows);
    const RibbonButtonGeometry &b = rows.at(0);
    QCOMPARE(b.icon.y(), iconY);
    QCOMPARE(b.caption.y(), iconY + 480);
    // The more piece is centred in a strip one caption high, directly below the caption. It is
    // checked in rows without the flag too, so its position is worked out either way.
    QCOMPARE(b.more.y(), iconY + 480 + captionHeight + (captionHeight - 60) / 2);
    QCOMPARE(b.more.x(), 225.0 + (600 - 90) / 2);
    QCOMPARE(b.icon.x(), 225.0 + 60); // centred over the wider caption
    QCOMPARE(b.caption.x(), 225.0);
}

void TestRibbonLayout::iconWiderThanCaption()
{
    QVector<RibbonButtonGeometry> rows;
    layoutRibbonCategoryButtons({button("c", 300, 240, 480, 480)}, "c", 180, 0, false, {}, rows);
    const RibbonButtonGeometry &b = rows.at(0);
    QCOMPARE(b.icon.x(), 225.0);
    // The narrower of the two pieces is centred over the wider, here the caption: (480 - 300) / 2
    // = 90.
    QCOMPARE(b.caption.x(), 225.0 + 90);
    QCOMPARE(b.center.width(), 480.0);
    QCOMPARE(b.hit.width(), 570.0);
}

void TestRibbonLayout::launcherSitsInTheLowerRightCorner()
{
    RibbonPieceSizes sizes;
    sizes.launcher = QSizeF(210, 180);
    const auto layout = layoutRibbonCategories({category("c", "t", 300, true)}, {}, "t", false,
                                               sizes);
    const RibbonCategoryGeometry &c = layout.categories.at(0);
    // The launcher reaches 15 into the right edge and ends 60 above the bottom of the middle,
    // which lies at 360 + 1335 = 1695.
    QCOMPARE(c.launcher.right(), c.right.x() + 15);
    QCOMPARE(c.launcher.bottom(), 1695.0 - 60);
    QCOMPARE(c.launcher.y(), 1635.0 - 180);
}

void TestRibbonLayout::categoriesOfTheCurrentTabOnly_data()
{
    QTest::addColumn<QString>("currentTab");
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("tab 1") << "1" << QList<int>{0, 2};
    QTest::newRow("letter case counts") << "a" << QList<int>{};
    QTest::newRow("tab A") << "A" << QList<int>{3};
    // The category v has an empty tab id, yet an empty current tab must not match it.
    QTest::newRow("empty current tab") << "" << QList<int>{};
    QTest::newRow("tab without categories") << "9" << QList<int>{};
}

void TestRibbonLayout::categoriesOfTheCurrentTabOnly()
{
    QFETCH(QString, currentTab);
    QFETCH(QList<int>, shown);

    const QVector<RibbonCategoryInput> cats = {category("x", "1", 100), category("y", "2", 100),
                                               category("z", "1", 100), category("w", "A", 100),
                                               category("v", "", 100)};
    // The button with an empty category id belongs to no category in the list, so it must never
    // appear in the result.
    const QVector<RibbonButtonInput> buttons = {button("x", 600), button("", 600)};
    const auto layout = layoutRibbonCategories(cats, buttons, currentTab, false);
    QList<int> entries;
    for (const RibbonCategoryGeometry &c : layout.categories)
        entries.append(c.entry);
    QCOMPARE(entries, shown);
    // Only category x has a button, so one appears exactly when entry 0 is shown.
    QCOMPARE(layout.buttons.size(), shown.contains(0) ? 1 : 0);
}

// The layout works on plain numbers, so no application object is created.
QTEST_APPLESS_MAIN(TestRibbonLayout)
#include "tst_ribbonlayout.moc"
