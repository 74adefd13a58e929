#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

// The placing of the ribbon's pieces, computed without a widget. Every value is in
// twips (15 twips = 1 pixel) from the bar's top-left corner.

// Sizes of the pieces whose size comes from the skin (or their design size when the
// skin gives an empty picture).
struct RibbonPieceSizes
{
    double tabEndWidth = 150;
    double tabHeight = 360;
    double catLeftWidth = 60;
    double catRightWidth = 75;
    double catHeight = 1335;
    double catMouseHeight = 1350;
    double buttonHeight = 990;
    QSizeF launcher{225, 225};
    QSizeF buttonLeft{45, 990};
    QSizeF buttonRight{45, 990};
    QSizeF pressedLeft{45, 990};
    QSizeF pressedRight{45, 990};
    QSizeF more{105, 60};
};

struct RibbonTabInput
{
    QSizeF caption; // measured caption text
};

struct RibbonCategoryInput
{
    QString id;
    QString tab;
    QSizeF caption;
    bool dlgButton = false;
};

struct RibbonButtonInput
{
    QString subCat;
    QSizeF caption; // all lines of the caption
    QSizeF icon;
    bool more = false;
};

// The hover look of a tab takes the rectangles of its selected look.
struct RibbonTabGeometry
{
    QRectF left, center, right, caption, hit;
};

// The active look and the three launcher looks share the normal look's rectangles.
struct RibbonCategoryGeometry
{
    int entry = -1; // index into the category list
    QRectF left, center, right, caption, hit, launcher;
};

struct RibbonButtonGeometry
{
    int entry = -1;       // index into the button list
    int catPosition = -1; // position of its category among those laid out
    QRectF hit, left, center, right;
    QRectF pressedLeft, pressedCenter, pressedRight;
    QRectF icon, caption, more;
};

struct RibbonCategoryLayout
{
    QVector<RibbonCategoryGeometry> categories;
    QVector<RibbonButtonGeometry> buttons;
};

QVector<RibbonTabGeometry> layoutRibbonTabs(const QVector<RibbonTabInput> &tabs,
                                            const RibbonPieceSizes &sizes = {});

// Places the buttons of one category in a row from startX and returns the row's
// width, -30 when the category has none.
int layoutRibbonCategoryButtons(const QVector<RibbonButtonInput> &buttons,
                                const QString &categoryId, int startX, int catPosition,
                                bool buttonCenter, const RibbonPieceSizes &sizes,
                                QVector<RibbonButtonGeometry> &out);

RibbonCategoryLayout layoutRibbonCategories(const QVector<RibbonCategoryInput> &categories,
                                            const QVector<RibbonButtonInput> &buttons,
                                            const QString &currentTab, bool buttonCenter,
                                            const RibbonPieceSizes &sizes = {});
