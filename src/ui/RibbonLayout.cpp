/*
 * Works out where the ribbon's tabs, categories and buttons go, as rectangles in twips, from sizes
 * measured beforehand; it draws nothing and keeps no state between calls. The category pass takes
 * the current tab's categories from left to right and lays out each one's button row first,
 * because the row's width can widen the category. The buttons of these categories share one output
 * list, so each button records its index in the input and its category's position in the result.
 */
#include "RibbonLayout.h"

#include <cmath>

namespace {

constexpr double FirstTabX = 90;
constexpr double CaptionTabY = 60;
constexpr double FirstCategoryX = 120;
constexpr double CategoryY = 360;
constexpr double CategoryCaptionY = 1400;
constexpr double ButtonGap = 30;
constexpr double LauncherBottomMargin = 60;
// Applies only when button contents are not centred vertically.
constexpr double IconTopMargin = 90;

} // namespace

// Tabs abut without a gap: with ends of 60 and a caption of 500, the first spans 90 to 710 and the
// second starts at 710.
QVector<RibbonTabGeometry> layoutRibbonTabs(const QVector<RibbonTabInput> &tabs,
                                            const RibbonPieceSizes &sizes)
{
    QVector<RibbonTabGeometry> out;
    out.reserve(tabs.size());
    double x = FirstTabX;
    for (const RibbonTabInput &tab : tabs) {
        RibbonTabGeometry g;
        const double w = tab.caption.width();
        g.left = QRectF(x, 0, sizes.tabEndWidth, sizes.tabHeight);
        g.center = QRectF(g.left.right(), 0, w, sizes.tabHeight);
        g.right = QRectF(g.center.right(), 0, sizes.tabEndWidth, sizes.tabHeight);
        g.caption = QRectF(QPointF(g.center.x(), CaptionTabY), tab.caption);
        g.hit = QRectF(x, 0, g.left.width() + w + g.right.width(), sizes.tabHeight);
        out.append(g);
        x = g.right.right();
    }
    return out;
}

// Appends the category's buttons to out and returns the row's width without the trailing gap: hit
// widths of 700 and 500 give 700 + 30 + 500 = 1230. A category without buttons gives -30, the same
// as an empty ID.
int layoutRibbonCategoryButtons(const QVector<RibbonButtonInput> &buttons,
                                const QString &categoryId, int startX, int catPosition,
                                bool buttonCenter, const RibbonPieceSizes &sizes,
                                QVector<RibbonButtonGeometry> &out)
{
    // An empty category ID never collects buttons, as an empty tab ID collects no
    // categories.
    if (categoryId.isEmpty())
        return -int(ButtonGap);

    const double y = CategoryY + 60;
    const double h = sizes.buttonHeight;
    double total = 0;
    double x = startX;
    bool first = true;
    for (int i = 0; i < buttons.size(); ++i) {
        const RibbonButtonInput &b = buttons.at(i);
        if (b.subCat != categoryId)
            continue;
        RibbonButtonGeometry g;
        g.entry = i;
        g.catPosition = catPosition;
        // The flag is needed because out may be empty or still end with the previous category's
        // last button.
        if (!first)
            x = out.constLast().hit.right() + ButtonGap;
        first = false;

        const double middleX = x + sizes.buttonLeft.width();
        const double iconH = b.icon.height();
        const double capH = b.caption.height();
        const double gap = h - (iconH + capH);
        double iconY = y + IconTopMargin;
        // A button with a "more" mark keeps half a caption height free below. With h 900, icon 480
        // and caption 200 the gap is 220, so the icon starts 110 below y, or 60 with the mark.
        if (buttonCenter)
            iconY = b.more ? y + (gap - capH / 2) / 2 : y + gap / 2;
        const double captionY = iconY + iconH;
        const double moreY = captionY + capH + (capH - sizes.more.height()) / 2;

        double iconX = middleX;
        double captionX = middleX;
        double content = b.icon.width();
        // The wider of icon and caption sets the content width, and the narrower is centred on it.
        if (b.caption.width() > b.icon.width()) {
            iconX = middleX + (b.caption.width() - b.icon.width()) / 2;
            content = b.caption.width();
        } else {
            captionX = middleX + (b.icon.width() - b.caption.width()) / 2;
        }
        const double moreX = captionX + (b.caption.width() - sizes.more.width()) / 2;

        g.left = QRectF(QPointF(x, y), sizes.buttonLeft);
        g.pressedLeft = QRectF(QPointF(x, y), sizes.pressedLeft);
        g.center = QRectF(middleX, y, content, h);
        g.pressedCenter = g.center;
        g.right = QRectF(QPointF(middleX + content, y), sizes.buttonRight);
        g.pressedRight = QRectF(QPointF(middleX + content, y), sizes.pressedRight);
        g.hit = QRectF(x, y, 2 * sizes.buttonRight.width() + content, h);
        g.icon = QRectF(QPointF(iconX, iconY), b.icon);
        g.caption = QRectF(QPointF(captionX, captionY), b.caption);
        g.more = QRectF(QPointF(moreX, moreY), sizes.more);
        out.append(g);
        total += g.hit.width() + ButtonGap;
    }
    return int(std::nearbyint(total - ButtonGap));
}

RibbonCategoryLayout layoutRibbonCategories(const QVector<RibbonCategoryInput> &categories,
                                            const QVector<RibbonButtonInput> &buttons,
                                            const QString &currentTab, bool buttonCenter,
                                            const RibbonPieceSizes &sizes)
{
    RibbonCategoryLayout out;
    if (currentTab.isEmpty())
        return out;
    double leftX = FirstCategoryX;
    for (int i = 0; i < categories.size(); ++i) {
        const RibbonCategoryInput &c = categories.at(i);
        if (c.tab.isEmpty() || c.tab != currentTab)
            continue;
        // The index this category gets when it is appended below; its buttons need it before then.
        const int position = out.categories.size();
        RibbonCategoryGeometry g;
        g.entry = i;
        g.left = QRectF(leftX, CategoryY, sizes.catLeftWidth, sizes.catHeight);
        const double middleX = g.left.right();
        const int rowWidth = layoutRibbonCategoryButtons(
            buttons, c.id, int(std::nearbyint(middleX)), position, buttonCenter, sizes,
            out.buttons);

        double middleW = c.caption.width() + (c.dlgButton ? sizes.launcher.width() : 0);
        double captionX = middleX;
        // A wider button row stretches the middle and centres the caption: caption 800 plus
        // launcher 200 is 1000, so a row of 1230 wins and shifts the caption by 215. Otherwise the
        // caption stays at the left.
        if (middleW < rowWidth) {
            middleW = rowWidth;
            captionX = middleX + (middleW - c.caption.width()) / 2;
        }
        g.center = QRectF(middleX, CategoryY, middleW, sizes.catHeight);
        g.right = QRectF(g.center.right(), CategoryY, sizes.catRightWidth, sizes.catHeight);
        g.caption = QRectF(QPointF(captionX, CategoryCaptionY), c.caption);
        g.hit = QRectF(leftX, CategoryY, g.left.width() + middleW + g.right.width(),
                       sizes.catMouseHeight);
        // Filled in even when dlgButton is false, so the rectangle alone does not mean that the
        // category has a launcher.
        const QSizeF l = sizes.launcher;
        g.launcher = QRectF(g.right.x() - l.width() + 15,
                            g.right.bottom() - (l.height() + LauncherBottomMargin), l.width(),
                            l.height());
        out.categories.append(g);
        leftX = g.right.right();
    }
    return out;
}
