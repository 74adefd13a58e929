/*
 * Paints the faces of a push button onto a PixelCanvas and works out the geometry they need. The
 * two rectangular painters lay horizontal colour bands and finish with a fixed outline. For the
 * rounded styles a radius comes from styleCornerRadius, BuildRoundRegion turns a radius into a
 * region, and FillBubbleFace combines such a region with the measures from bubbleShape, while
 * ShadeButtonPixels tests pixel by pixel with InRoundRect. Blends read their colours through
 * GetRGB, so they accept system-colour references too. Nothing is kept between calls: the caller
 * holds radius and region and passes them in.
 */
#include "ui/ButtonStyles.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr WinColor White = rgbColor(255, 255, 255);
constexpr WinColor Black = rgbColor(0, 0, 0);

// The palette is read on each call, so a changed application palette shows at the next painting.
// An index outside the table gives nothing, which GetRGB turns into black.
std::optional<QColor> systemColor(int index)
{
    struct Entry
    {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // The position in the table is the system-colour index, so entries must not be reordered:
    // 0x80000005 picks the sixth row, the window colour.
    static const Entry table[] = {
        {QPalette::Active, QPalette::Button},          // scroll bar
        {QPalette::Active, QPalette::Window},          // desktop
        {QPalette::Active, QPalette::Highlight},       // active caption
        {QPalette::Active, QPalette::Mid},             // inactive caption
        {QPalette::Active, QPalette::Window},          // menu
        {QPalette::Active, QPalette::Base},            // window
        {QPalette::Active, QPalette::Shadow},          // window frame
        {QPalette::Active, QPalette::WindowText},      // menu text
        {QPalette::Active, QPalette::Text},            // window text
        {QPalette::Active, QPalette::HighlightedText}, // caption text
        {QPalette::Active, QPalette::Button},          // active border
        {QPalette::Active, QPalette::Button},          // inactive border
        {QPalette::Active, QPalette::Mid},             // application workspace
        {QPalette::Active, QPalette::Highlight},       // highlight
        {QPalette::Active, QPalette::HighlightedText}, // highlighted text
        {QPalette::Active, QPalette::Button},          // button face
        {QPalette::Active, QPalette::Dark},            // button shadow
        {QPalette::Disabled, QPalette::Text},          // grey text
        {QPalette::Active, QPalette::ButtonText},      // button text
        {QPalette::Disabled, QPalette::WindowText},    // inactive caption text
        {QPalette::Active, QPalette::Light},           // button highlight
        {QPalette::Active, QPalette::Shadow},          // dark 3-D shadow
        {QPalette::Active, QPalette::Midlight},        // 3-D light
        {QPalette::Active, QPalette::ToolTipText},     // tooltip text
        {QPalette::Active, QPalette::ToolTipBase},     // tooltip background
    };
    if (index < 0 || index >= int(std::size(table)))
        return std::nullopt;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(table[index].group, table[index].role);
}

struct Outline
{
    WinColor light;
    WinColor mid;
    WinColor dark;
};

// Corner pixels stay untouched; each stroke ends where the next begins.
void drawOutline(PixelCanvas &c, const Outline &o)
{
    const int W1 = c.width() - 1;
    const int H1 = c.height() - 1;
    c.setPixel(1, 0, o.light);
    c.setPixel(0, 1, o.light);
    c.line(0, 2, 2, 0, o.mid);
    c.line(2, 0, W1 - 2, 0, o.dark);
    c.setPixel(W1 - 1, 0, o.light);
    c.setPixel(W1, 1, o.light);
    c.line(W1 - 2, 0, W1, 2, o.mid);
    c.line(W1, 2, W1, H1 - 2, o.dark);
    c.setPixel(W1, H1 - 1, o.light);
    c.setPixel(W1 - 1, H1, o.light);
    c.line(W1, H1 - 2, W1 - 2, H1, o.mid);
    c.line(W1 - 2, H1, 2, H1, o.dark);
    c.setPixel(1, H1, o.light);
    c.setPixel(0, H1 - 1, o.light);
    c.line(2, H1, 0, H1 - 2, o.mid);
    c.line(0, H1 - 2, 0, 2, o.dark);
}

// Without a colour the canvas keeps whatever it held before, so the corner pixels that drawOutline
// skips show that older content.
void fillBack(PixelCanvas &c, std::optional<WinColor> backColor)
{
    if (backColor)
        c.box(0, 0, c.width() - 1, c.height() - 1, *backColor);
}

struct ThreeBands
{
    WinColor topFrom, topTo, midFrom, midTo, bottomFrom, bottomTo;
};

// The top band covers rows 1 to 4 and the middle one starts at row 4 again, painting over the last
// top row. The bottom band starts at H1 - 4, also over the middle band's last row. Five bottom
// lines reach the last row H1, four stop one row above it.
void drawThreeBands(PixelCanvas &c, const ThreeBands &b, int bottomLines)
{
    const int W1 = c.width() - 1;
    const int H1 = c.height() - 1;
    for (int i = 0; i <= 3; ++i)
        c.line(0, i + 1, W1, i + 1, bandColor(b.topFrom, b.topTo, i, 3));
    for (int i = 4; i <= H1 - 4; ++i)
        c.line(0, i, W1, i, bandColor(b.midFrom, b.midTo, i, H1 - 6));
    for (int i = 0; i < bottomLines; ++i)
        c.line(0, H1 - 4 + i, W1, H1 - 4 + i, bandColor(b.bottomFrom, b.bottomTo, i, 3));
}

} // namespace

void GetRGB(int &R, int &g, int &b, WinColor Color)
{
    // Zeroed first, so both early returns below leave a defined result.
    R = g = b = 0;
    if ((Color & 0xFF000000u) == 0x80000000u) {
        const auto c = systemColor(int(Color & 0x00FFFFFFu));
        if (c) {
            R = c->red();
            g = c->green();
            b = c->blue();
        }
        return;
    }
    // Any other top byte is neither a plain colour nor a system reference and stays 0, 0, 0.
    if ((Color & 0xFF000000u) != 0)
        return;
    R = redOf(Color);
    g = greenOf(Color);
    b = blueOf(Color);
}

// The division truncates towards zero, so direction matters: 255 to 0 at 50 per cent gives 255 -
// 127 = 128, but 0 to 255 gives 127. The three channels are worked out separately, after both
// colours have been translated.
WinColor BlendColors(WinColor Color1, WinColor Color2, int &Percentage)
{
    Percentage = std::clamp(Percentage, 0, 100);
    int r1, g1, b1, r2, g2, b2;
    GetRGB(r1, g1, b1, Color1);
    GetRGB(r2, g2, b2, Color2);
    const int p = Percentage;
    return rgbColor(r1 + ((r2 - r1) * p) / 100, g1 + ((g2 - g1) * p) / 100,
                    b1 + ((b2 - b1) * p) / 100);
}

WinColor blend(WinColor a, WinColor b, int percentage)
{
    // The percentage is this function's own copy, so the clamped value written back by BlendColors
    // ends here. Callers rely on the clamp and may pass values above 100.
    return BlendColors(a, b, percentage);
}

// Tells whether row b lies inside a circle of radius r whose centre is in row r, in the column a
// pixels from the centre. With r = 5 and a = -4 the half height is 3, so rows 3 to 7 are inside;
// the comparison is strict and leaves out 2 and 8.
bool InCornerCircle(int a, int b, int r)
{
    const int d = r * r - a * a;
    if (d < 0)
        return false;
    return std::abs(b - r) < roundHalfEven(std::sqrt(double(d)));
}

// X and Y are relative to the rectangle. The inner block is accepted first, then each corner zone
// is left to the circle test, and what remains is the straight edges. The order counts when the
// radius exceeds half a side: the zones overlap and the first match decides.
bool InRoundRect(int x, int y, int L, int T, int Wd, int Ht, int r)
{
    const int X = x - L;
    const int Y = y - T;
    if (r < X && X < Wd - r && r < Y && Y < Ht - r)
        return true;
    if (X < r && Y <= r)
        return InCornerCircle(X - r, Y, r);
    if (X + r > Wd && Y <= r)
        return InCornerCircle(X - Wd + r, Y, r);
    // The lower corners shift Y so that the circle's centre row, Y = Ht - r, becomes r, the row
    // InCornerCircle expects.
    if (Y + r >= Ht && X < r)
        return InCornerCircle(X - r, Y - Ht + 2 * r, r);
    if (X + r > Wd && Y + r >= Ht)
        return InCornerCircle(X - Wd + r, Y - Ht + 2 * r, r);
    // Strict on all four sides, so the rectangle's own boundary lines are outside.
    return 0 < X && X < Wd && 0 < Y && Y < Ht;
}

// Tests the left half of each row and mirrors it, then joins neighbouring pixels into one-row
// rectangles, so the region gets one rectangle per run instead of one per pixel.
QRegion BuildRoundRegion(int L, int T, int Wd, int Ht, int R, int &cornerRadius)
{
    cornerRadius = std::max(R, 1);
    const int r = cornerRadius;
    const int right = L + Wd;
    QRegion region;
    std::vector<bool> row(size_t(std::max(right, 0)));
    for (int y = 0; y < T + Ht; ++y) {
        std::fill(row.begin(), row.end(), false);
        for (int x = 0; x <= right / 2; ++x) {
            if (!InRoundRect(x, y, L, T, Wd, Ht, r))
                continue;
            if (x < right)
                row[size_t(x)] = true;
            // With right = 10, column 1 mirrors to 9, while column 0 would mirror to 10, past the
            // row, and is dropped.
            const int mirror = right - x;
            if (mirror >= 0 && mirror < right)
                row[size_t(mirror)] = true;
        }
        for (int x = 0; x < right;) {
            if (!row[size_t(x)]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < right && row[size_t(end)])
                ++end;
            region += QRect(x, y, end - x, 1);
            x = end;
        }
    }
    return region;
}

std::optional<int> styleCornerRadius(int style, int W, int H)
{
    // Not std::clamp, which requires lo <= hi: on a very narrow button W / 3 can be 0. Here style
    // 6 at 2 by 30 gives 0, and at 90 by 24 it gives 8.
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    switch (style) {
    case 3:
        return 12;
    case 6:
        return clamp(H / 3, 1, W / 3);
    case 7:
        return clamp(H / 4 + 1, 1, W / 4);
    case 2:
    case 4:
    case 5:
        return clamp(H / 2 + 1, 1, W / 2);
    default:
        return std::nullopt;
    }
}

// State 1 has its own sunken bands; all other states share the light face, and only 2 and 3 add a
// coloured ring. State 4 therefore looks like state 0. The outline comes last because bands and
// ring run across the border pixels.
void PaintGradientStyle(PixelCanvas &c, int state, std::optional<WinColor> backColor)
{
    fillBack(c, backColor);
    const int W1 = c.width() - 1;
    const int H1 = c.height() - 1;
    if (state == 1) {
        drawThreeBands(c,
                       {rgbColor(209, 204, 193), rgbColor(229, 228, 221), rgbColor(229, 228, 221),
                        rgbColor(226, 226, 218), rgbColor(226, 226, 218), rgbColor(242, 241, 238)},
                       5);
    } else {
        for (int i = 0; i <= H1 - 3; ++i)
            c.line(1, i, W1, i, bandColor(White, rgbColor(236, 235, 230), i, H1 - 3));
        for (int i = 0; i <= 3; ++i) {
            c.line(0, H1 - 4 + i, W1, H1 - 4 + i,
                   bandColor(rgbColor(236, 235, 230), rgbColor(214, 208, 197), i, 3));
        }
    }
    if (state == 2 || state == 3) {
        // Hot and focused differ only in these four colours; the ring's geometry is the same.
        const bool hot = state == 3;
        const WinColor row1 = hot ? rgbColor(255, 240, 202) : rgbColor(206, 231, 255);
        const WinColor row2 = hot ? rgbColor(253, 216, 137) : rgbColor(188, 212, 246);
        const WinColor sideTo = hot ? rgbColor(248, 178, 48) : rgbColor(137, 173, 228);
        const WinColor last = hot ? rgbColor(229, 151, 0) : rgbColor(105, 130, 238);
        c.line(0, 1, W1, 1, row1);
        c.line(0, 2, W1, 2, row2);
        for (int i = 3; i <= H1 - 3; ++i) {
            const WinColor side = bandColor(row2, sideTo, i, H1);
            c.line(0, i, 3, i, side);
            c.line(W1 - 2, i, W1, i, side);
        }
        c.line(0, H1 - 2, W1, H1 - 2, sideTo);
        c.line(0, H1 - 1, W1, H1 - 1, last);
    }
    drawOutline(c, {rgbColor(122, 149, 168), rgbColor(37, 87, 131), rgbColor(0, 60, 116)});
}

// States 0 and 2 paint nothing beyond the background, so the button is invisible apart from its
// caption and picture until it is hot, pressed or checked.
void PaintFlatStyle(PixelCanvas &c, int state, std::optional<WinColor> backColor)
{
    fillBack(c, backColor);
    if (state == 1) {
        drawThreeBands(c,
                       {rgbColor(220, 218, 209), rgbColor(231, 230, 224), rgbColor(231, 230, 224),
                        rgbColor(225, 224, 216), rgbColor(225, 224, 216), rgbColor(235, 234, 229)},
                       4);
        drawOutline(c,
                    {rgbColor(215, 215, 204), rgbColor(179, 179, 168), rgbColor(157, 157, 146)});
    } else if (state == 3) {
        drawThreeBands(c,
                       {rgbColor(254, 254, 253), rgbColor(252, 252, 249), rgbColor(252, 252, 249),
                        rgbColor(238, 237, 229), rgbColor(238, 237, 229), rgbColor(215, 210, 198)},
                       4);
        drawOutline(c,
                    {rgbColor(232, 232, 221), rgbColor(216, 216, 205), rgbColor(206, 206, 195)});
    } else if (state == 4) {
        c.box(1, 1, c.width() - 2, c.height() - 2, White);
        drawOutline(c,
                    {rgbColor(203, 213, 214), rgbColor(152, 175, 190), rgbColor(122, 152, 175)});
    }
}

BubbleShape bubbleShape(int style, int W, int H, int R)
{
    BubbleShape s;
    s.glowX = roundHalfEven(W / 2.0);
    // With its centre on the bottom edge only the upper half of the glow falls on the button;
    // style 7 moves the centre to the middle.
    s.glowY = H;
    // Reaches beyond the right edge, so only the left end of the gloss shapes the picture;
    // FillBubbleFace scans the left half and mirrors it.
    s.glossRight = W + 2 * R;
    switch (style) {
    case 2:
        s.glossStep = 50;
        s.glossLeft = R / 2;
        s.glossTop = 1;
        s.glossBottom = roundHalfEven(1.1 * R);
        s.glossEllipse = 2 * (R / 2);
        s.glowWidth = 300;
        s.glowHeight = 60;
        s.glowStep = 120;
        break;
    case 3:
        s.glossStep = 70;
        s.glossLeft = R / 3;
        s.glossTop = 0;
        s.glossBottom = 12;
        s.glossEllipse = 20;
        s.glowWidth = 200;
        // The glow grows with the height up to 80 per cent: H = 28 gives 100 - 25 = 75 and H = 50
        // gives 86, cut to 80. Below H = 8 the value is zero or negative and PaintGlow draws
        // nothing.
        s.glowHeight = std::min(100 - (H == 0 ? 0 : 700 / H), 80);
        s.glowStep = 130;
        break;
    case 4:
        s.glossStep = 70;
        s.glossLeft = R / 3 - 1;
        s.glossTop = 0;
        s.glossBottom = R;
        s.glossEllipse = 2 * (R / 2);
        s.glowWidth = 200;
        s.glowHeight = 70;
        s.glowStep = 130;
        break;
    case 5:
        s.glossStep = 40;
        s.glossLeft = -(R / 2) - 1;
        s.glossTop = -R;
        s.glossBottom = R + 1;
        s.glossEllipse = 2 * R;
        s.glowWidth = 60;
        s.glowHeight = 60;
        s.glowStep = 130;
        break;
    default: // 7
        s.glossStep = 50;
        s.glossLeft = roundHalfEven(R / 2.0);
        s.glossTop = 2;
        s.glossRight = W - R;
        s.glossBottom = R + 1;
        s.glossEllipse = 2 * roundHalfEven(R / 2.0);
        s.glowWidth = 60;
        s.glowHeight = 60;
        s.glowY = roundHalfEven(H / 2.0);
        s.glowStep = 100;
        break;
    }
    return s;
}

std::optional<WinColor> roundedFace(const ButtonColors &colors, int state)
{
    switch (state) {
    case 0:
    case 2:
        return colors.up;
    case 3:
        return colors.hover;
    case 1:
    case 4:
        return colors.down;
    default:
        return std::nullopt;
    }
}

// Draws ellipses from the outside in, each over the last and nearer to the bright colour. For
// style 2 at 100 by 30, rx is 300 and ry is 18, so each round takes 17 columns and 1 row off every
// side and 18 ellipses are drawn.
void PaintGlow(PixelCanvas &c, const BubbleShape &shape, WinColor face, WinColor bright)
{
    const int rx = roundHalfEven(c.width() * shape.glowWidth / 100.0);
    const int ry = roundHalfEven(c.height() * shape.glowHeight / 100.0);
    // Both radii are used as divisors below, so this return must stay ahead of them.
    if (rx <= 0 || ry <= 0)
        return; // a button far too small to show a glow
    int left = shape.glowX - rx;
    int top = shape.glowY - ry;
    int right = shape.glowX + rx;
    int bottom = shape.glowY + ry;
    const float hStep = rx > ry ? float(rx) / float(ry) : 1.0f;
    const float vStep = rx > ry ? 1.0f : float(ry) / float(rx);
    // The longer axis shrinks faster to keep the proportions. Neither step is below 1, which is
    // what ends the loop.
    const int dx = roundHalfEven(hStep);
    const int dy = roundHalfEven(vStep);
    WinColor brush = face;
    for (int k = 1; right > left && bottom > top; ++k) {
        c.ellipse(left, top, right, bottom, brush);
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        // Passes 100 before the centre when glowStep is above 100; the clamp in BlendColors then
        // keeps the core at the bright colour.
        brush = blend(face, bright, roundHalfEven(double(shape.glowStep) * (k + 1) / ry));
    }
}

void FillBubbleFace(PixelCanvas &c, const BubbleShape &shape, WinColor face, WinColor bright,
                    int borderBrightness, bool enabled, int &cornerRadius,
                    const QRegion &innerRegion)
{
    // R divides the gloss percentage below, so it must not be 0. The raised value also goes back
    // to the caller.
    if (cornerRadius < 1)
        cornerRadius = 1;
    const int R = cornerRadius;
    const int W = c.width();
    const int H = c.height();
    // Replaced before the border is derived, so a button that is not enabled gets a matching
    // border whatever its state.
    if (!enabled) {
        face = rgbColor(192, 192, 176);
        bright = White;
    }
    const WinColor border = borderBrightness >= 0 ? blend(face, White, borderBrightness)
                                                  : blend(face, Black, -borderBrightness);
    c.fill(0, 0, W, H, face);
    PaintGlow(c, shape, face, bright);
    const auto gloss = roundRectSpans(shape.glossLeft, shape.glossTop, shape.glossRight,
                                      shape.glossBottom, shape.glossEllipse,
                                      shape.glossEllipse);
    // Runs after fill and glow and paints over them. From the left, pixels outside the region take
    // the border colour along with their mirror image; the first gloss pixel draws the whole gloss
    // row and ends the scan. Pixels that are neither keep the glow.
    for (int y = 0; y <= H; ++y) {
        for (int x = 0; x <= W / 2; ++x) {
            if (!innerRegion.contains(QPoint(x, y))) {
                c.setPixel(x, y, border);
                c.setPixel(W - x, y, border);
                continue;
            }
            if (spansContain(gloss, shape.glossTop, x, y)) {
                // White at the top, fading towards the face: with glossStep 50 and R = 16, row 8
                // blends by 25 per cent.
                c.line(x, y, W - x + 1, y, blend(White, face, (shape.glossStep * y) / R));
                break;
            }
        }
    }
}

// Paints the left half and mirrors it. Pixels outside the outer shape are skipped, so the canvas
// must already hold what the corners should show.
void ShadeButtonPixels(PixelCanvas &c, WinColor face, WinColor bright, int R)
{
    const int W1 = c.width() - 1;
    const int H1 = c.height() - 1;
    if (H1 < 1)
        return; // a one-row button has no middle to shade towards
    const int r = std::max(R, 1);
    const WinColor rim = blend(Black, face, 50);
    WinColor highlight = White;
    for (int y = 0; y <= H1; ++y) {
        // From row R on the highlight keeps the colour of row R - 1.
        if (y < R)
            highlight = blend(White, face, (30 * y) / r);
        // 100 at the top and bottom rows and 0 in the middle: with H1 = 20, row 5 gives 50. The
        // face colour is thus purest half way down.
        const int shade = std::abs(((2 * y - H1) * 100) / H1);
        for (int x = 0; x <= W1 / 2; ++x) {
            WinColor color;
            if (InRoundRect(x, y, 1, 1, W1 - 2, H1 - 2, R)) {
                // The crescent is one rounded shape minus the same shape moved down from row 2 to
                // row R / 2.
                const bool crescent = InRoundRect(x, y, 4, 2, W1 - R, 2 * R - 1, (2 * R) / 3)
                    && !InRoundRect(x, y, 4, R / 2, W1 - R, 2 * R - 1, (2 * R) / 3);
                color = crescent ? highlight : blend(face, bright, shade);
            } else if (InRoundRect(x, y, 0, 0, W1, H1, R)) {
                color = rim;
            } else {
                continue;
            }
            c.setPixel(x, y, color);
            c.setPixel(W1 - x, y, color);
        }
    }
}
