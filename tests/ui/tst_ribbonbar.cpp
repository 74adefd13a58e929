/*
 * Drives RibbonBar through its public calls and simulated mouse events, then checks the signals it
 * raises, the looks and geometry it reports and the errors it returns. Each test gets a new bar
 * with theme 1 and the main button pictures, adds tabs, categories and buttons, and calls Refresh
 * to have them laid out. Tests using the mouse then show the bar and take their click points from
 * the reported geometry, which is in twips and is converted to pixels first. Further tests cover
 * themes, skin pictures and stored properties, some on a bar of their own without that setup.
 */
#include "ui/ImageList.h"
#include "ui/PropertyStore.h"
#include "ui/RibbonBar.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Takes the middle of the converted rectangle, so a rounding of the edges cannot put a click on
// the neighbouring tab or button.
QPoint centreOf(const QRectF &twips)
{
    return RibbonBar::toPixels(twips).center();
}

using Args = QList<QVariant>;

// Builds the list QSignalSpy records for one signal with an id and a caption, so that both
// arguments are compared at once.
Args args(const QString &id, const QString &caption)
{
    return {id, caption};
}

} // namespace

class TestRibbonBar : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init and cleanup around every data row too, so no row sees tabs or buttons left
    // by another.
    void init();
    void cleanup();

    void capacities_data();
    void capacities();
    void lineBreaks_data();
    void lineBreaks();
    void themeIsClamped_data();
    void themeIsClamped();
    void firstTabIsCurrent();
    void clickingATabMakesItCurrent();
    void clickingTheCurrentTabRaisesTabClickAgain();
    void buttonClickCarriesTheCaption_data();
    void buttonClickCarriesTheCaption();
    void catClickOnlyWithALauncher_data();
    void catClickOnlyWithALauncher();
    void tabHover();
    void buttonHoverStaysWhenThePointerLeaves();
    void pressedLook();
    void doubleClickRaisesOneClick_data();
    void doubleClickRaisesOneClick();
    void clickArgumentsOutliveGrowingLists_data();
    void clickArgumentsOutliveGrowingLists();
    void addButtonWithoutItsPicture();
    void themeOneLoadsColoursAndPictures_data();
    void themeOneLoadsColoursAndPictures();
    void themesWithoutSkinFailAtTheirFirstPicture_data();
    void themesWithoutSkinFailAtTheirFirstPicture();
    void loadBackgroundSizes_data();
    void loadBackgroundSizes();
    void storedProperties();
    void mainButtonPictures();

private:
    // The main window's way of filling the ribbon, in short.
    void fillMenu();
    void showBar();

    // Declared before the bar, which is given its address, so that it is destroyed after the bar.
    ImageList m_images;
    std::unique_ptr<RibbonBar> m_bar;
};

void TestRibbonBar::init()
{
    // The bar of the test before is already gone here, so no bar is using the list while it is
    // replaced.
    m_images = mainButtonImages();
    m_bar = std::make_unique<RibbonBar>();
    // Theme 1 is the one whose skin pictures load; 0 and 2 return an error. The image list has to
    // be set before buttons are added, as a button looks up its picture when it is added.
    m_bar->setTheme(1);
    m_bar->setImageList(&m_images);
}

void TestRibbonBar::cleanup()
{
    m_bar.reset();
}

void TestRibbonBar::fillMenu()
{
    // The first tab added becomes the current one, so the two buttons of category "1" are on show
    // after Refresh, and "password" only once tab "2" is clicked.
    m_bar->AddTab("1", "   MENU   ");
    m_bar->AddTab("2", "    >   ");
    m_bar->AddCat("1", "1", "", false);
    m_bar->AddCat("2", "2", "", false);
    // The last number is the picture's place in the image list, counted from 1 to 30.
    m_bar->AddButton("barang", "1", "   VIDAVA   ", 7);
    m_bar->AddButton("pelanggan", "1", " PELANGGAN ", 29);
    m_bar->AddButton("password", "2", " PASSWORD ", 19);
    m_bar->Refresh();
}

void TestRibbonBar::showBar()
{
    // The width leaves free bar to the right of the tabs, which the hover test needs at x = 1150.
    // The height stays as the bar set it.
    m_bar->resize(1200, m_bar->height());
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
}

void TestRibbonBar::capacities_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("capacity");
    QTest::newRow("tabs") << "tab" << 31;
    QTest::newRow("categories") << "category" << 31;
    QTest::newRow("buttons") << "button" << 91;
}

void TestRibbonBar::capacities()
{
    QFETCH(QString, list);
    QFETCH(int, capacity);

    // Returns the error of the one add the data row asks for; the categories and buttons name
    // owners that need not exist.
    auto add = [&](int i) {
        const QString id = QString::number(i);
        if (list == "tab")
            return m_bar->AddTab(id, id);
        if (list == "category")
            return m_bar->AddCat(id, "1", id, false);
        return m_bar->AddButton(id, "1", id, 1);
    };
    auto count = [&] {
        if (list == "tab")
            return m_bar->tabs().size();
        if (list == "category")
            return m_bar->categories().size();
        return m_bar->buttons().size();
    };
    // Every add up to the capacity must succeed. The one after it must return error 9 and leave
    // the list as long as it was, so a full list neither grows nor loses an entry.
    for (int i = 1; i <= capacity; ++i)
        QVERIFY(!add(i).failed());
    QCOMPARE(count(), capacity);
    const RibbonError error = add(capacity + 1);
    QCOMPARE(error.number, 9);
    QCOMPARE(count(), capacity);
}

void TestRibbonBar::lineBreaks_data()
{
    // Only the pair CR LF is replaced, by one blank, in the captions of tabs and categories and in
    // tool tips. A lone CR or LF stays, and a button's caption keeps even the pair.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("storedCaption");
    QTest::addColumn<QString>("storedToolTip");

    QTest::newRow("tab") << "tab" << "Data\r\nSewa" << "" << "Data Sewa" << "";
    QTest::newRow("tab, lone CR") << "tab" << "Data\rSewa" << "" << "Data\rSewa" << "";
    QTest::newRow("tab, lone LF") << "tab" << "Data\nSewa" << "" << "Data\nSewa" << "";
    QTest::newRow("category") << "category" << "Data\r\nSewa" << "" << "Data Sewa" << "";
    // Without a tool tip of its own a button takes its caption, with the pair replaced: "Data
    // Sewa".
    QTest::newRow("button keeps it") << "button" << "Data\r\nSewa" << "" << "Data\r\nSewa"
                                     << "Data Sewa";
    QTest::newRow("button tooltip") << "button" << "Kas" << "Buku\r\nKas" << "Kas"
                                    << "Buku Kas";
    // Each pair gives its own blank, so two pairs leave two blanks between A and B.
    QTest::newRow("two pairs") << "button" << "A\r\n\r\nB" << "" << "A\r\n\r\nB" << "A  B";
}

void TestRibbonBar::lineBreaks()
{
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(QString, storedCaption);
    QFETCH(QString, storedToolTip);

    if (list == "tab") {
        m_bar->AddTab("1", caption);
        QCOMPARE(m_bar->tabs().at(0).caption, storedCaption);
    } else if (list == "category") {
        m_bar->AddCat("1", "1", caption, false);
        QCOMPARE(m_bar->categories().at(0).caption, storedCaption);
    } else {
        // The tool tip is the sixth argument, so the flag before it has to be written out.
        m_bar->AddButton("b", "1", caption, 1, false, toolTip);
        QCOMPARE(m_bar->buttons().at(0).caption, storedCaption);
        QCOMPARE(m_bar->buttons().at(0).toolTip, storedToolTip);
    }
}

void TestRibbonBar::themeIsClamped_data()
{
    // 0, 1 and 2 are kept; any other number here, above or below, is stored as 0 and not as the
    // nearest valid theme.
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("stored");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 0;
    QTest::newRow("5") << 5 << 0;
    QTest::newRow("-1") << -1 << 0;
}

void TestRibbonBar::themeIsClamped()
{
    QFETCH(int, written);
    QFETCH(int, stored);
    // Made after init has set theme 1, so that write is not counted. The signal is expected once
    // for every row, also when 1 is written over 1 and when the theme's pictures fail to load.
    QSignalSpy changed(m_bar.get(), &RibbonBar::propertyChanged);
    m_bar->setTheme(qint16(written));
    QCOMPARE(int(m_bar->Theme()), stored);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QString("Theme"));
}

void TestRibbonBar::firstTabIsCurrent()
{
    // Without tabs there is no current one, and its id reads as an empty text.
    QVERIFY(m_bar->CurrentTab().isEmpty());
    m_bar->AddTab("1", "   MENU   ");
    QCOMPARE(m_bar->CurrentTab(), QString("1"));
    m_bar->AddTab("2", "    >   ");
    QCOMPARE(m_bar->CurrentTab(), QString("1"));

    m_bar->Refresh();
    // At 15 twips a pixel that is 97.3, of which 97 remain.
    QCOMPARE(m_bar->height(), 97); // 1460 twips
    // Looks and geometry have one entry for each tab, in the order the tabs were added.
    const auto &looks = m_bar->tabLooks();
    QCOMPARE(looks.size(), 2);
    QVERIFY(looks[0].selected);
    QCOMPARE(looks[0].captionColor, m_bar->CurrentTabCaptionColor());
    QVERIFY(!looks[1].selected);
    QCOMPARE(looks[1].captionColor, m_bar->TabCaptionColor());
    // Leading and trailing blanks widen the tab.
    const auto &tabs = m_bar->tabGeometry();
    QVERIFY(tabs[0].center.width() > 0);
    // The tabs adjoin: the second begins where the right piece of the first ends, with no gap
    // between them.
    QCOMPARE(tabs[1].left.x(), tabs[0].right.right());
}

void TestRibbonBar::clickingATabMakesItCurrent()
{
    fillMenu();
    showBar();
    QSignalSpy tabClicks(m_bar.get(), &RibbonBar::TabClick);
    // Both buttons of the first tab are laid out before the click, so the single one found
    // afterwards proves a new layout.
    QCOMPARE(m_bar->categoryGeometry().buttons.size(), 2);

    QTest::mouseClick(m_bar.get(), Qt::LeftButton, {}, centreOf(m_bar->tabGeometry()[1].hit));
    QCOMPARE(tabClicks.size(), 1);
    // The signal carries the caption with its blanks, as it was given.
    QCOMPARE(tabClicks.at(0), args("2", "    >   "));
    QCOMPARE(m_bar->CurrentTab(), QString("2"));
    QVERIFY(!m_bar->tabLooks()[0].selected);
    QVERIFY(m_bar->tabLooks()[1].selected);
    QCOMPARE(m_bar->tabLooks()[1].captionColor, m_bar->CurrentTabCaptionColor());
    // The geometry holds the buttons of the current tab only, so a position in it is not a
    // position in buttons(). The entry leads back there: the first button on show is the third one
    // added, "password".
    const auto &buttons = m_bar->categoryGeometry().buttons;
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(m_bar->buttons().at(buttons[0].entry).id, QString("password"));
}

void TestRibbonBar::clickingTheCurrentTabRaisesTabClickAgain()
{
    fillMenu();
    showBar();
    QSignalSpy tabClicks(m_bar.get(), &RibbonBar::TabClick);
    const QPoint button = centreOf(m_bar->categoryGeometry().buttons[0].hit);
    QTest::mouseMove(m_bar.get(), button);
    // The frame has to be there first, otherwise its absence after the clicks would prove nothing.
    QVERIFY(m_bar->buttonLooks()[0].frame);

    const QPoint tab = centreOf(m_bar->tabGeometry()[0].hit);
    // The tab is already current, yet each click raises TabClick and lays the bar out again.
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, {}, tab);
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, {}, tab);
    QCOMPARE(tabClicks.size(), 2);
    QCOMPARE(tabClicks.at(1), args("1", "   MENU   "));
    // Laid out again: the buttons start in their plain look.
    QVERIFY(!m_bar->buttonLooks()[0].frame);
    // The category lit by the same pointer move loses its look as well.
    QVERIFY(!m_bar->categoryLooks()[0].active);
}

void TestRibbonBar::buttonClickCarriesTheCaption_data()
{
    // Blanks and line breaks must reach the handler as they were given. A category's click, by
    // contrast, carries the caption with the pair replaced.
    QTest::addColumn<QString>("caption");
    QTest::newRow("blanks") << "   VIDAVA   ";
    QTest::newRow("line break") << "DATA\r\nSEWA";
}

void TestRibbonBar::buttonClickCarriesTheCaption()
{
    QFETCH(QString, caption);
    m_bar->AddTab("1", "   MENU   ");
    m_bar->AddCat("1", "1", "", false);
    m_bar->AddButton("kas", "1", "     KAS     ", 15);
    m_bar->AddButton("barang", "1", caption, 7);
    m_bar->Refresh();
    showBar();
    QSignalSpy clicks(m_bar.get(), &RibbonBar::ButtonClick);
    const auto &buttons = m_bar->categoryGeometry().buttons;
    QCOMPARE(buttons.size(), 2);
    // Clicks the second of two buttons, so that a handler given the first entry's id or caption
    // would be noticed.
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, {}, centreOf(buttons[1].hit));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0), args("barang", caption));
    QCOMPARE(m_bar->buttons().at(1).caption, caption);
}

void TestRibbonBar::catClickOnlyWithALauncher_data()
{
    QTest::addColumn<bool>("launcher");
    QTest::newRow("with launcher") << true;
    QTest::newRow("without launcher") << false;
}

void TestRibbonBar::catClickOnlyWithALauncher()
{
    QFETCH(bool, launcher);
    m_bar->AddTab("t", "Tab");
    // Stored as "Grup Satu", and this stored text is what CatClick carries.
    m_bar->AddCat("c", "t", "Grup\r\nSatu", launcher);
    m_bar->AddButton("b", "c", "Tombol", 1);
    m_bar->Refresh();
    showBar();
    QSignalSpy catClicks(m_bar.get(), &RibbonBar::CatClick);
    QSignalSpy buttonClicks(m_bar.get(), &RibbonBar::ButtonClick);

    const RibbonCategoryGeometry &cat = m_bar->categoryGeometry().categories.at(0);
    // The launcher reaches the bar's bottom edge only in its top rows.
    const QRect spot = RibbonBar::toPixels(cat.launcher).intersected(m_bar->rect());
    // An empty rectangle would give a click point outside the launcher, and the row without a
    // launcher would then pass for the wrong reason.
    QVERIFY(!spot.isEmpty());
    // Two pixels inside the category's corner: entering the category makes it active and turns the
    // launcher on, if it has one, before the pointer goes to the launcher itself.
    QTest::mouseMove(m_bar.get(), RibbonBar::toPixels(cat.center).topLeft() + QPoint(2, 2));
    QVERIFY(m_bar->categoryLooks()[0].active);
    QCOMPARE(m_bar->categoryLooks()[0].launcherOn, launcher);
    QTest::mouseMove(m_bar.get(), spot.center());
    // Without a launcher the same spot shows no hover look, though the geometry still gives a
    // rectangle for it.
    QCOMPARE(m_bar->categoryLooks()[0].launcherOver, launcher);
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, {}, spot.center());

    QCOMPARE(catClicks.size(), launcher ? 1 : 0);
    if (launcher)
        QCOMPARE(catClicks.at(0), args("c", "Grup Satu"));
    // The launcher lies within the category, and a click on it must not count for a button as
    // well.
    QCOMPARE(buttonClicks.size(), 0);
}

void TestRibbonBar::tabHover()
{
    fillMenu();
    showBar();
    const auto &tabs = m_bar->tabGeometry();
    // Tab 1 is not the current one, so it shows the hover look, which has to go when the pointer
    // moves on to tab 0.
    QTest::mouseMove(m_bar.get(), centreOf(tabs[1].hit));
    QVERIFY(m_bar->tabLooks()[1].over);
    QTest::mouseMove(m_bar.get(), centreOf(tabs[0].hit));
    QVERIFY(!m_bar->tabLooks()[0].over); // the current tab shows no hover look
    QVERIFY(!m_bar->tabLooks()[1].over);
}

void TestRibbonBar::buttonHoverStaysWhenThePointerLeaves()
{
    fillMenu();
    showBar();
    const auto &buttons = m_bar->categoryGeometry().buttons;
    QTest::mouseMove(m_bar.get(), centreOf(buttons[1].hit));
    QVERIFY(m_bar->buttonLooks()[1].frame);
    QVERIFY(m_bar->categoryLooks()[0].active); // its category too
    // Moving from button to button passes the frame on, so only one of the two has it.
    QTest::mouseMove(m_bar.get(), centreOf(buttons[0].hit));
    QVERIFY(m_bar->buttonLooks()[0].frame);
    QVERIFY(!m_bar->buttonLooks()[1].frame);

    QEvent leave(QEvent::Leave);
    // Sent straight to the bar, as the simulated pointer does not leave the window by itself.
    // Neither this event nor a move outside the bar clears the look.
    QApplication::sendEvent(m_bar.get(), &leave);
    QTest::mouseMove(m_bar.get(), QPoint(600, 1500)); // far outside the bar
    QVERIFY(m_bar->buttonLooks()[0].frame);

    // Inside the bar but over no tab or button: a move here is what clears the button and its
    // category.
    QTest::mouseMove(m_bar.get(), QPoint(1150, 10)); // the bar body, right of the tabs
    QVERIFY(!m_bar->buttonLooks()[0].frame);
    QVERIFY(!m_bar->categoryLooks()[0].active);
}

void TestRibbonBar::pressedLook()
{
    fillMenu();
    showBar();
    QSignalSpy clicks(m_bar.get(), &RibbonBar::ButtonClick);
    const auto &buttons = m_bar->categoryGeometry().buttons;
    const QPoint first = centreOf(buttons[0].hit);
    QTest::mousePress(m_bar.get(), Qt::LeftButton, {}, first);
    // The look follows the press at once, while the click is raised by the release.
    QVERIFY(m_bar->buttonLooks()[0].pressed);
    QTest::mouseRelease(m_bar.get(), Qt::LeftButton, {}, first);
    QVERIFY(!m_bar->buttonLooks()[0].pressed);
    QCOMPARE(clicks.size(), 1);

    // Released over another button: the look goes, no click.
    QTest::mousePress(m_bar.get(), Qt::LeftButton, {}, first);
    // A click needs press and release on the same button, so the count stays at the 1 from before.
    QTest::mouseRelease(m_bar.get(), Qt::LeftButton, {}, centreOf(buttons[1].hit));
    QVERIFY(!m_bar->buttonLooks()[0].pressed);
    QCOMPARE(clicks.size(), 1);
}

void TestRibbonBar::doubleClickRaisesOneClick_data()
{
    QTest::addColumn<QString>("target");
    // The counts after a single click followed by a double click at the same point: one signal in
    // all, from the first click.
    QTest::addColumn<int>("tabClicks");
    QTest::addColumn<int>("buttonClicks");
    QTest::newRow("button") << "button" << 0 << 1;
    QTest::newRow("tab") << "tab" << 1 << 0;
}

void TestRibbonBar::doubleClickRaisesOneClick()
{
    QFETCH(QString, target);
    QFETCH(int, tabClicks);
    QFETCH(int, buttonClicks);
    fillMenu();
    showBar();
    QSignalSpy tabs(m_bar.get(), &RibbonBar::TabClick);
    QSignalSpy buttons(m_bar.get(), &RibbonBar::ButtonClick);
    // Worked out once, before the first click, because a click on a tab lays the bar out again.
    // Tab 1 is chosen as it is not yet current.
    const QPoint at = target == "tab" ? centreOf(m_bar->tabGeometry()[1].hit)
                                      : centreOf(m_bar->categoryGeometry().buttons[0].hit);

    // Press, release, the second press as a double click, release.
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, {}, at);
    // The second press arrives as a double click and must not give the button its pressed look;
    // the release that follows must raise nothing.
    QTest::mouseDClick(m_bar.get(), Qt::LeftButton, {}, at);
    if (target == "button")
        QVERIFY(!m_bar->buttonLooks()[0].pressed);
    QTest::mouseRelease(m_bar.get(), Qt::LeftButton, {}, at);
    QCOMPARE(tabs.size(), tabClicks);
    QCOMPARE(buttons.size(), buttonClicks);

    // The next single click counts again.
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, {}, at, 600);
    // One signal from before and one from this click. Only one of the two spies ever counts in a
    // data row, so the sum serves both targets.
    QCOMPARE(tabs.size() + buttons.size(), 2);
}

void TestRibbonBar::clickArgumentsOutliveGrowingLists_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("caption");
    QTest::newRow("button") << "button" << "barang" << "   VIDAVA   ";
    QTest::newRow("category") << "category" << "c" << "Grup Satu";
}

void TestRibbonBar::clickArgumentsOutliveGrowingLists()
{
    QFETCH(QString, target);
    QFETCH(QString, id);
    QFETCH(QString, caption);
    m_bar->AddTab("t", "Tab");
    m_bar->AddCat("c", "t", "Grup\r\nSatu", true);
    m_bar->AddButton("barang", "c", "   VIDAVA   ", 7);
    m_bar->Refresh();
    showBar();

    // A handler that adds entries while it still reads its arguments.
    QString seenId, seenCaption;
    // The arguments are references. Filling the lists can move their entries in memory, so a
    // signal that passed on a reference to an entry's own text would leave the handler reading
    // freed memory.
    auto fill = [&](const QString &ID, const QString &Caption) {
        for (int i = 0; i < RibbonBar::MaxButtons; ++i)
            m_bar->AddButton(QString::number(i), "x", QString::number(i), 1);
        for (int i = 0; i < RibbonBar::MaxCategories; ++i)
            m_bar->AddCat(QString::number(i), "x", QString::number(i), false);
        // Copied only after both lists have grown; copied earlier, the texts would prove nothing.
        seenId = ID;
        seenCaption = Caption;
    };
    // Both signals lead to the same handler, but each data row clicks only one target, so it runs
    // once.
    connect(m_bar.get(), &RibbonBar::ButtonClick, this, fill);
    connect(m_bar.get(), &RibbonBar::CatClick, this, fill);

    if (target == "button") {
        QTest::mouseClick(m_bar.get(), Qt::LeftButton, {},
                          centreOf(m_bar->categoryGeometry().buttons[0].hit));
    } else {
        const RibbonCategoryGeometry &cat = m_bar->categoryGeometry().categories.at(0);
        const QRect spot = RibbonBar::toPixels(cat.launcher).intersected(m_bar->rect());
        // The pointer enters the category first and then its launcher, as a click on the launcher
        // counts only once it is turned on.
        QTest::mouseMove(m_bar.get(), RibbonBar::toPixels(cat.center).topLeft() + QPoint(2, 2));
        QTest::mouseMove(m_bar.get(), spot.center());
        QTest::mouseClick(m_bar.get(), Qt::LeftButton, {}, spot.center());
    }
    QCOMPARE(seenId, id);
    QCOMPARE(seenCaption, caption);
}

void TestRibbonBar::addButtonWithoutItsPicture()
{
    RibbonBar bar;
    // The bar has no image list yet, so looking up a picture gives error 91. The fifth argument is
    // the flag that later reads as "more".
    RibbonError error = bar.AddButton("a", "1", "Satu", 1, true);
    QCOMPARE(error.number, 91);
    bar.setImageList(&m_images);
    // The list holds 30 pictures, so 31 is the first number past its end, and the 30 used below is
    // the last that works.
    error = bar.AddButton("b", "1", "Dua", 31, true, "Tip");
    QCOMPARE(error.number, 35600);
    QVERIFY(!bar.AddButton("c", "1", "Tiga", 30, true).failed());

    const auto &b = bar.buttons();
    // An error does not undo the add: all three buttons are in the list, the first two without a
    // picture.
    QCOMPARE(b.size(), 3);
    QCOMPARE(b[0].caption, QString("Satu"));
    QCOMPARE(b[0].toolTip, QString("Satu"));
    QVERIFY(b[0].picture.isNull());
    // The flag was passed as true but is set only after the picture has been found, so it stays
    // false for a button that failed.
    QVERIFY(!b[0].more);
    QCOMPARE(b[1].toolTip, QString("Tip"));
    QVERIFY(!b[1].more);
    QVERIFY(!b[2].picture.isNull());
    QVERIFY(b[2].more);
}

void TestRibbonBar::themeOneLoadsColoursAndPictures_data()
{
    QTest::addColumn<SkinPiece>("piece");
    // An invalid size stands for a piece that must have no picture.
    QTest::addColumn<QSize>("size");
    QTest::newRow("Barra2 144") << SkinPiece::Barra2 << QSize(31, 88);
    QTest::newRow("BarraLeft 142") << SkinPiece::BarraLeft << QSize();
    QTest::newRow("Cat_Dlg_over 142") << SkinPiece::CatDlgOver << QSize();
    QTest::newRow("Tab_left 127") << SkinPiece::TabLeft << QSize(10, 24);
    QTest::newRow("Tab_center 128") << SkinPiece::TabCenter << QSize(18, 24);
    QTest::newRow("Tab_right 129") << SkinPiece::TabRight << QSize(10, 24);
    QTest::newRow("Tab_left_over 130") << SkinPiece::TabLeftOver << QSize(10, 24);
    QTest::newRow("Tab_center_over 131") << SkinPiece::TabCenterOver << QSize(37, 24);
    QTest::newRow("Tab_right_over 132") << SkinPiece::TabRightOver << QSize(10, 24);
    QTest::newRow("Glip_on 142") << SkinPiece::GlipOn << QSize();
    QTest::newRow("Button_center_over 142") << SkinPiece::ButtonCenterOver << QSize();
    QTest::newRow("Button_left 138") << SkinPiece::ButtonLeft << QSize(3, 66);
    QTest::newRow("Button_center 139") << SkinPiece::ButtonCenter << QSize(49, 66);
    QTest::newRow("Button_right 140") << SkinPiece::ButtonRight << QSize(3, 66);
}

void TestRibbonBar::themeOneLoadsColoursAndPictures()
{
    QFETCH(SkinPiece, piece);
    QFETCH(QSize, size);

    RibbonBar bar;
    // A new bar has these colours until a theme is set, even though Theme() already has a value.
    QCOMPARE(bar.backColorValue(), 0x00FFFFFFu);
    QCOMPARE(bar.foreColorValue(), 0x80000012u);
    QVERIFY(!bar.setTheme(1).failed());
    QCOMPARE(bar.BackColor(), QColor(142, 176, 218));
    // The number holds blue, green and red from high to low: 218, 176, 142 are DA, B0, 8E. A
    // colour written the usual way round would have red and blue swapped.
    QCOMPARE(bar.backColorValue(), 0x00DAB08Eu);
    QCOMPARE(bar.foreColorValue(), 0x008B4215u);
    QCOMPARE(bar.categoryCaptionColor(), 0x00B86A3Eu);
    QCOMPARE(bar.TabCaptionColor(), 0x008B4215u);
    QCOMPARE(bar.CurrentTabCaptionColor(), 0x008B4215u);
    QCOMPARE(bar.buttonCaptionColor(), 0x008B4215u);
    const QPixmap picture = bar.skinPicture(piece);
    // The picture must be null exactly where the row gives no valid size, so a piece wrongly
    // filled fails as well as one wrongly empty.
    QCOMPARE(picture.isNull(), !size.isValid()); // 142 is the empty picture
    if (size.isValid())
        QCOMPARE(picture.size(), size);
}

void TestRibbonBar::themesWithoutSkinFailAtTheirFirstPicture_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<quint32>("back");
    QTest::addColumn<quint32>("fore");
    QTest::addColumn<quint32>("tabCaption");
    QTest::addColumn<quint32>("currentTabCaption");
    QTest::addColumn<quint32>("buttonCaption");
    // The colours are given as the stored numbers, with blue in the high byte and red in the low
    // one.
    QTest::newRow("BLACK") << 0 << 0x464646u << 0xFFFFFFu << 0xFFFFFFu << 0x000000u
                           << 0x80000008u;
    QTest::newRow("SILVER") << 2 << 0xDDD4D0u << 0x6A625Cu << 0x6A625Cu << 0x6A625Cu
                            << 0x6A625Cu;
}

void TestRibbonBar::themesWithoutSkinFailAtTheirFirstPicture()
{
    QFETCH(int, theme);
    QFETCH(quint32, back);
    QFETCH(quint32, fore);
    QFETCH(quint32, tabCaption);
    QFETCH(quint32, currentTabCaption);
    QFETCH(quint32, buttonCaption);

    // The bar still has theme 1 from init, so both pieces hold real pictures whose keys would
    // change if they were loaded again or cleared.
    const qint64 bodyBefore = m_bar->skinPicture(SkinPiece::Barra2).cacheKey();
    const qint64 tabBefore = m_bar->skinPicture(SkinPiece::TabLeft).cacheKey();
    const RibbonError error = m_bar->setTheme(qint16(theme));
    QCOMPARE(error.number, 326);
    QVERIFY2(error.source.endsWith(".ResPictureLoader"), qPrintable(error.source));
    // The message names the number of the first picture to be loaded, the one of Barra2.
    QVERIFY(error.description.contains("144"));
    // Theme and colours are set before the pictures are loaded, so they are already the new ones
    // when the error comes back.
    QCOMPARE(int(m_bar->Theme()), theme);
    QCOMPARE(m_bar->backColorValue(), back);
    QCOMPARE(m_bar->foreColorValue(), fore);
    QCOMPARE(m_bar->TabCaptionColor(), tabCaption);
    QCOMPARE(m_bar->CurrentTabCaptionColor(), currentTabCaption);
    QCOMPARE(m_bar->buttonCaptionColor(), buttonCaption);
    // No picture changed: the theme before it stays on the pieces.
    QCOMPARE(m_bar->skinPicture(SkinPiece::Barra2).cacheKey(), bodyBefore);
    QCOMPARE(m_bar->skinPicture(SkinPiece::TabLeft).cacheKey(), tabBefore);
}

void TestRibbonBar::loadBackgroundSizes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QSize>("size");
    QTest::newRow("BLACK") << 0 << QSize(499, 157);
    QTest::newRow("BLUE") << 1 << QSize(1784, 815);
    QTest::newRow("SILVER") << 2 << QSize(1, 1);
}

void TestRibbonBar::loadBackgroundSizes()
{
    QFETCH(int, theme);
    QFETCH(QSize, size);
    // For 0 and 2 this returns an error about the skin, which is ignored here: the background is
    // loaded separately and succeeds for all three themes.
    m_bar->setTheme(qint16(theme));
    RibbonError error;
    const QPixmap first = m_bar->LoadBackground(&error);
    QVERIFY(!error.failed());
    QCOMPARE(first.size(), size);
    // A new picture at every read.
    QVERIFY(m_bar->LoadBackground().cacheKey() != first.cacheKey());
}

void TestRibbonBar::storedProperties()
{
    RibbonBar bar;
    PropertyStore written;
    bar.writeProperties(written);
    // Only values that differ from their defaults are written. In a new bar these are the two
    // colours, while the theme and ButtonCenter are at their defaults and are left out.
    QCOMPARE(written.keys(), QStringList({"BackColor", "ForeColor"}));
    QCOMPARE(written.read("BackColor").toUInt(), 0x00FFFFFFu);
    QCOMPARE(written.read("ForeColor").toUInt(), 0x80000012u);

    PropertyStore stored;
    // No colours are stored here, so the test also shows what reading does to values the store
    // lacks: the back colour stays as it was.
    stored.write("Theme", 1);
    stored.write("ButtonCenter", true);
    bar.readProperties(stored);
    QCOMPARE(int(bar.Theme()), 1);
    QVERIFY(bar.ButtonCenter());
    QCOMPARE(bar.backColorValue(), 0x00FFFFFFu); // read without applying the theme
    // Reading sets the theme's number only; colours and pictures change when setTheme is called.
    QVERIFY(bar.skinPicture(SkinPiece::Barra2).isNull());

    // Theme 0 sets its colours before its pictures fail, and those colours are the defaults. With
    // ButtonCenter false again, nothing is left to write.
    bar.setTheme(0);
    bar.setButtonCenter(false);
    PropertyStore defaults;
    bar.writeProperties(defaults);
    QVERIFY(defaults.isEmpty()); // every value at its default
}

void TestRibbonBar::mainButtonPictures()
{
    // Buttons refer to these pictures by number, so the count and the order of the list matter to
    // whoever adds buttons.
    QCOMPARE(m_images.count(), 30);
    for (int n = 1; n <= 30; ++n) {
        QPixmap picture;
        QVERIFY(!m_images.picture(n, picture).failed());
        QCOMPARE(picture.size(), QSize(32, 32));
    }
    QPixmap none;
    // Numbers start at 1, so 0 gives the same error as a number past the end.
    QCOMPARE(m_images.picture(0, none).number, 35600);
}

// The bar is a widget, so the test needs a full QApplication.
QTEST_MAIN(TestRibbonBar)
#include "tst_ribbonbar.moc"
