#pragma once

#include "ui/RibbonError.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <array>

// The skin pictures of the ribbon, in the order a theme loads them.
enum class SkinPiece {
    Barra2,
    BarraLeft,
    BarraRight,
    CatDlg,
    CatDlgOn,
    CatDlgOver,
    CatLeftOff,
    CatCenterOff,
    CatRightOff,
    CatLeftOn,
    CatCenterOn,
    CatRightOn,
    TabLeft,
    TabCenter,
    TabRight,
    TabLeftOver,
    TabCenterOver,
    TabRightOver,
    GlipOff,
    GlipOn,
    ButtonLeftOver,
    ButtonCenterOver,
    ButtonRightOver,
    ButtonLeft,
    ButtonCenter,
    ButtonRight,
};
constexpr int SkinPieceCount = 26;

struct SkinSlot
{
    SkinPiece piece;
    qint16 resourceId;
};

// The 26 pictures of a theme with their resource ids, in load order.
const std::array<SkinSlot, SkinPieceCount> &skinLoadOrder();

// Colours of a theme as 0x00BBGGRR values; 0x800000nn names a system colour.
struct RibbonThemeColors
{
    quint32 catCaption = 0;
    quint32 tabCaption = 0;
    quint32 currentTabCaption = 0;
    quint32 buttonCaption = 0;
    quint32 back = 0;
    quint32 fore = 0;
};

// Theme numbers outside 0 ... 2 give theme 0.
RibbonThemeColors ribbonThemeColors(qint16 theme);
QString ribbonResourceType(qint16 theme); // "BLACK", "BLUE" or "SILVER"

// The colour of a 0x00BBGGRR value, system-colour references translated.
QColor ribbonOleColor(quint32 value);

// Registers the compiled-in pictures; every loader here calls it first.
void initRibbonResources();

// Loads picture `id` of the resource type. A resource without bytes is the empty
// picture: it succeeds and gives a null pixmap, which draws nothing.
RibbonError LoadSkinPicture(qint16 id, const QString &type, QPixmap &picture);
// The window background of a theme: 141 of "BLACK", 146 of "BLUE", 141 of "SILVER".
RibbonError loadRibbonBackground(qint16 theme, QPixmap &picture);
