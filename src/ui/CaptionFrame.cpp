/*
 * Paints a titled frame with an optional icon into a kept image, which the paint event only copies
 * to the screen. Setters store their value, bring derived fields up to date and call redraw, which
 * measures the caption, lets drawStyle paint the box and report where text and icon go, and then
 * draws both on top. Colours in use are held apart from the theme number and the custom colours,
 * and applyTheme carries them over. Loading fills the fields directly, so a stored style does not
 * trigger the preset that setStyle applies.
 */
#include "ui/CaptionFrame.h"

#include "ui/ButtonStyles.h"
#include "ui/PropertyStore.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

constexpr WinColor White = 0xFFFFFF;
constexpr WinColor Black = 0;
constexpr WinColor DefaultColorFrom = 10395391;
constexpr WinColor DefaultColorTo = 15790335;
constexpr int Margin = 3;
constexpr int CaptionOffset = 15;
constexpr int Inset = 6;
constexpr int CornerEllipse = 10;

struct Theme
{
    WinColor lower, upper, frame;
};

// Indexed by theme numbers 0 to 4. Theme 5 has no row, because applyTheme then takes the frame's
// own colours.
const Theme Themes[5] = {
    {rgbColor(129, 169, 226), rgbColor(221, 236, 254), rgbColor(0, 0, 128)},
    {rgbColor(153, 151, 180), rgbColor(244, 244, 251), rgbColor(75, 75, 111)},
    {rgbColor(181, 197, 143), rgbColor(247, 249, 225), rgbColor(63, 93, 56)},
    {rgbColor(194, 194, 171), rgbColor(248, 248, 242), rgbColor(145, 145, 115)},
    {rgbColor(217, 172, 1), rgbColor(255, 239, 165), rgbColor(117, 91, 30)},
};

// Each channel half way between the two colours.
WinColor halfWay(WinColor a, WinColor b)
{
    auto mid = [](int x, int y) { return roundHalfEven((x + y) / 2.0); };
    return rgbColor(mid(redOf(a), redOf(b)), mid(greenOf(a), greenOf(b)),
                    mid(blueOf(a), blueOf(b)));
}

// Goes through GetRGB so that a system-colour reference becomes the palette's present colour
// before Qt sees it.
QColor translated(WinColor color)
{
    int r, g, b;
    GetRGB(r, g, b, color);
    return QColor(r, g, b);
}

// Only name, size, bold and italic are taken over; the frame's own font keeps the rest.
void copyFontAttributes(QFont &to, const QFont &from)
{
    to.setFamily(from.family());
    // A font whose size was set in pixels reports a point size of -1, so the pixel size is copied
    // instead.
    if (from.pointSizeF() > 0)
        to.setPointSizeF(from.pointSizeF());
    else
        to.setPixelSize(from.pixelSize());
    to.setBold(from.bold());
    to.setItalic(from.italic());
}

} // namespace

CaptionFrame::CaptionFrame(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent covers the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyTheme();
    // Reading from a newly made store takes the fallback of each property, so the defaults stand
    // in readProperties alone. The object has no name yet, which leaves the caption empty until
    // the handler below runs.
    readProperties(PropertyStore());
    // The frame gets its name after it is made; an unset caption is that name.
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        // Once a caption has been set or loaded, a later change of name no longer touches it.
        // Until then each renaming is followed.
        if (!m_captionIsName)
            return;
        m_caption = name;
        redraw();
    });
}

void CaptionFrame::setFrameColor(WinColor value)
{
    m_frameColor = value;
    // Only the custom theme takes its frame colour from here. Under themes 0 to 4 the new value
    // shows in styles 0, 2 and 3, which draw with m_frameColor itself.
    if (m_themeColor == 5)
        m_themeFrameColor = value;
    redraw();
}

void CaptionFrame::setFillColor(WinColor value)
{
    m_fillColor = value;
    redraw();
}

void CaptionFrame::setRoundedCornerTxtBox(bool value)
{
    m_roundedCornerTxtBox = value;
    redraw();
}

void CaptionFrame::setRoundedCorner(bool value)
{
    m_roundedCorner = value;
    redraw();
}

void CaptionFrame::setCaption(const QString &value)
{
    m_caption = value;
    m_captionIsName = false;
    redraw();
}

void CaptionFrame::setAlignment(int value)
{
    m_alignment = value;
    // The drawing flags are derived from the alignment and must be renewed before the redraw uses
    // them.
    computeTextFormat();
    redraw();
}

// The preset overwrites colours, box height and alignment, so a caller who wants other values must
// set them after the style.
void CaptionFrame::setStyle(int value)
{
    m_style = value;
    applyStylePreset();
    redraw();
}

void CaptionFrame::setTextBoxHeight(int value)
{
    m_textBoxHeight = value;
    redraw();
}

void CaptionFrame::setTextColor(WinColor value)
{
    m_textColor = value;
    redraw();
}

void CaptionFrame::setTextBoxColor(WinColor value)
{
    m_textBoxColor = value;
    redraw();
}

void CaptionFrame::setBackColor(WinColor value)
{
    m_backColor = value;
    redraw();
}

// Works on the frame's own m_font, which redraw measures and draws with, not on the font held by
// QWidget.
void CaptionFrame::setFont(const QFont &value)
{
    copyFontAttributes(m_font, value);
    redraw();
}

void CaptionFrame::setPicture(const QPixmap &value)
{
    m_picture = value;
    redraw();
}

void CaptionFrame::setIconSize(qint16 value)
{
    m_iconSize = value;
    redraw();
}

void CaptionFrame::setIconAlignment(int value)
{
    m_iconAlignment = value;
    redraw();
}

void CaptionFrame::setThemeColor(int value)
{
    // Choosing the theme already held leaves the colours in use alone, including any set through
    // setColorFrom or setColorTo.
    if (value == m_themeColor)
        return;
    m_themeColor = value;
    applyTheme();
    redraw();
}

// Takes effect at once under every theme. Under themes 0 to 4 the next applyTheme puts the table's
// colour back, while theme 5 keeps this one.
void CaptionFrame::setColorFrom(WinColor value)
{
    m_colorFrom = value;
    m_lowerColor = value;
    redraw();
}

void CaptionFrame::setColorTo(WinColor value)
{
    m_colorTo = value;
    m_upperColor = value;
    redraw();
}

// Fields are filled without the setters, so there is one redraw at the end and no style preset to
// overwrite stored values. The fallbacks must match the omission tests in writeProperties, since a
// value left out there is restored from here.
void CaptionFrame::readProperties(const PropertyStore &store)
{
    const WinColor container = containerColor();
    auto color = [&store](const char *key, WinColor fallback) {
        return WinColor(store.read(QString::fromLatin1(key), fallback).toUInt());
    };
    auto number = [&store](const char *key, int fallback) {
        return store.read(QString::fromLatin1(key), fallback).toInt();
    };
    m_frameColor = color("FrameColor", 0);
    m_backColor = color("BackColor", container);
    m_fillColor = color("FillColor", container);
    m_textBoxColor = color("TextBoxColor", White);
    m_style = number("Style", 1);
    m_roundedCorner = store.read(QStringLiteral("RoundedCorner"), true).toBool();
    m_roundedCornerTxtBox = store.read(QStringLiteral("RoundedCornerTxtBox"), false).toBool();
    // The absence of the key, not an empty text, makes the caption follow the name; a stored empty
    // caption stays empty.
    m_captionIsName = !store.contains(QStringLiteral("Caption"));
    m_caption = store.read(QStringLiteral("Caption"), objectName()).toString();
    m_textBoxHeight = number("TextBoxHeight", 22);
    m_textColor = color("TextColor", 0);
    m_alignment = number("Alignment", 2);
    m_iconAlignment = number("IconAlignment", 0);
    // Without a stored font the container's is taken. It is assigned whole below, unlike in
    // setFont, which copies selected attributes.
    const QFont font = store.contains(QStringLiteral("Font"))
        ? store.read(QStringLiteral("Font")).value<QFont>()
        : containerFont();
    m_picture = store.read(QStringLiteral("Picture")).value<QPixmap>();
    m_iconSize = qint16(number("IconSize", 16));
    m_themeColor = number("ThemeColor", 0);
    m_colorFrom = color("ColorFrom", DefaultColorFrom);
    m_colorTo = color("ColorTo", DefaultColorTo);
    // Alignment was stored directly, so the text flags have to be derived here.
    computeTextFormat();
    m_font = font;
    // Needs theme number, custom colours and frame colour, so it must follow all of those reads.
    applyTheme();
    redraw();
}

// Writes only what differs from the fallback: a box height of 22 is left out, 30 is stored.
// Colours and font equal to the container's are also left out, so after loading they follow
// whatever container the frame is in then.
void CaptionFrame::writeProperties(PropertyStore &store) const
{
    const WinColor container = containerColor();
    auto writeUnless = [&store](const char *key, const QVariant &value, bool omit) {
        if (!omit)
            store.write(QString::fromLatin1(key), value);
    };
    writeUnless("FrameColor", m_frameColor, m_frameColor == 0);
    writeUnless("BackColor", m_backColor, m_backColor == container);
    writeUnless("FillColor", m_fillColor, m_fillColor == container);
    writeUnless("TextBoxColor", m_textBoxColor, m_textBoxColor == White);
    writeUnless("Style", m_style, m_style == 1);
    writeUnless("RoundedCorner", m_roundedCorner, m_roundedCorner);
    writeUnless("RoundedCornerTxtBox", m_roundedCornerTxtBox, !m_roundedCornerTxtBox);
    // A caption equal to the name is left out and so counts as following the name when read back.
    writeUnless("Caption", m_caption, m_caption == objectName());
    writeUnless("TextBoxHeight", m_textBoxHeight, m_textBoxHeight == 22);
    writeUnless("TextColor", m_textColor, m_textColor == 0);
    writeUnless("Alignment", m_alignment, m_alignment == 2);
    writeUnless("IconAlignment", m_iconAlignment, m_iconAlignment == 0);
    writeUnless("Font", QVariant::fromValue(m_font), m_font == containerFont());
    writeUnless("Picture", QVariant::fromValue(m_picture), m_picture.isNull());
    writeUnless("IconSize", m_iconSize, m_iconSize == 16);
    writeUnless("ThemeColor", m_themeColor, m_themeColor == 0);
    writeUnless("ColorFrom", m_colorFrom, m_colorFrom == DefaultColorFrom);
    writeUnless("ColorTo", m_colorTo, m_colorTo == DefaultColorTo);
}

void CaptionFrame::applyTheme()
{
    if (m_themeColor == 5) {
        m_lowerColor = m_colorFrom;
        m_upperColor = m_colorTo;
        m_themeFrameColor = m_frameColor;
        return;
    }
    // A number outside 0 to 5, such as 7 or -1, uses row 1.
    const int index = m_themeColor >= 0 && m_themeColor <= 4 ? m_themeColor : 1;
    m_lowerColor = Themes[index].lower;
    m_upperColor = Themes[index].upper;
    m_themeFrameColor = Themes[index].frame;
}

void CaptionFrame::computeTextFormat()
{
    // With the mnemonic flag an ampersand in the caption underlines the next character instead of
    // being shown.
    m_textFlags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (m_alignment == 0)
        m_textFlags |= Qt::AlignLeft;
    else if (m_alignment == 1)
        m_textFlags |= Qt::AlignRight;
    else
        m_textFlags |= Qt::AlignHCenter;
}

// Sets the fields that belong to a style. A number outside 0 to 4 changes none of them.
void CaptionFrame::applyStylePreset()
{
    if (m_style < 0 || m_style > 4)
        return;
    m_textColor = m_style == 0 ? WinColor(13579779) : 0;
    m_frameColor = m_style == 0 ? rgbColor(195, 195, 195)
                                : (m_style == 2 ? WinColor(6974058) : 0);
    m_textBoxColor = m_style == 2 || m_style == 3 ? WinColor(11595760) : White;
    m_textBoxHeight = 22;
    m_alignment = m_style == 0 ? 0 : 2;
    switch (m_style) {
    case 0:
        // Style 0 covers part of its top edge with the fill colour, so matching the container
        // makes the gap look open.
        m_fillColor = containerColor();
        break;
    case 1:
    case 4:
        m_themeColor = 0; // the colours in use stay as they are
        break;
    case 2:
        // Styles 2 and 3 only switch rounding on; leaving them does not switch it off again.
        m_roundedCornerTxtBox = true;
        break;
    case 3:
        m_roundedCorner = true;
        m_fillColor = rgbColor(255, 255, 224);
        break;
    }
    // The preset changed the alignment, so the flags must follow.
    computeTextFormat();
}

// Paints h + 1 rows, both end colours included: 0 to 255 with h = 3 gives 0, 85, 170, 255. The
// argument x2 is a right end, not a width.
void CaptionFrame::verticalGradient(PixelCanvas &canvas, WinColor a, WinColor b, int x, int y,
                                    int x2, int h) const
{
    // Short frames reach this with a negative height from drawStyle and simply get no gradient.
    if (h < 0)
        return;
    auto channel = [h](int ca, int cb, int i) {
        // With h = 0 there is one row in the first colour, and the division is avoided.
        return h == 0 ? ca : roundHalfEven(ca + double(cb - ca) * i / h);
    };
    for (int i = 0; i <= h; ++i) {
        const WinColor c = rgbColor(channel(redOf(a), redOf(b), i),
                                    channel(greenOf(a), greenOf(b), i),
                                    channel(blueOf(a), blueOf(b), i));
        canvas.line(x, y + i, x2, y + i, c);
    }
}

// Every call passes x = 0, which lets w serve both as the gradient's right end and as the
// outline's width. Another x would need the two told apart.
void CaptionFrame::gradientBand(PixelCanvas &canvas, WinColor a, WinColor b, int x, int y,
                                int w, int h, WinColor outline) const
{
    verticalGradient(canvas, a, b, x, y, w, h);
    canvas.rectOutline(x, y, w, h, outline);
}

// Paints everything but caption and icon, and reports through the references the text rectangle
// and the icon's place. It relies on the caption size and m_frameTop that redraw has just set;
// styles 1 to 4 replace m_frameTop with a value of their own.
void CaptionFrame::drawStyle(PixelCanvas &c, int &left, int &top, int &right, int &bottom,
                             int &iconLeft, int &iconTop)
{
    const int W = width();
    const int H = height();
    const int tbh = m_textBoxHeight;
    const int corner = m_roundedCorner ? CornerEllipse : 0;
    auto body = [&]() {
        // Starts below the title and ends at four fifths of the height: H = 200 and tbh = 22 give
        // rows 29 to 160. The last row has the same colour as the box behind it, so no seam shows.
        verticalGradient(c, halfWay(m_upperColor, White), halfWay(m_lowerColor, White), 1,
                         7 + tbh, W - 1, roundHalfEven(H - (7 + tbh) - 0.2 * H));
    };
    switch (m_style) {
    case 0: {
        // The box starts half a caption height down, so the caption sits astride its top edge.
        c.roundRect(0, m_frameTop, W, H, corner, corner, m_frameColor, m_fillColor);
        if (m_caption.isEmpty())
            break; // no gap: the top edge stays whole
        const int tw = m_captionWidth;
        int x = roundHalfEven((W - tw) / 2.0);
        if (m_alignment == 0)
            x = CaptionOffset;
        else if (m_alignment == 1)
            x = W - tw - 21;
        // Wipes out the edge behind the caption with 3 pixels to spare on each side. Centred, with
        // W = 200 and tw = 60, the gap runs from 70 to 136 and the text from 73 to 133.
        c.line(x, m_frameTop, x + tw + Inset, m_frameTop, m_fillColor);
        left = x + Margin;
        top = 0;
        right = x + tw + Margin;
        bottom = m_captionHeight;
        break;
    }
    case 1:
    case 4: {
        const WinColor outline = m_style == 1 ? m_themeFrameColor : Black;
        m_frameTop = m_style == 1 ? roundHalfEven(tbh / 2.0) : 0;
        c.roundRect(0, m_frameTop, W, H, corner, corner, outline,
                    halfWay(m_lowerColor, White));
        if (m_style == 1) {
            // Three stacked bands share their borders: a 3 pixel strip, the title from row 3, and
            // another strip from 3 + tbh. The body begins just below them.
            gradientBand(c, m_upperColor, m_lowerColor, 0, 0, W - 1, 3, outline);
            gradientBand(c, m_upperColor, m_lowerColor, 0, 3, W - 1, tbh, outline);
            gradientBand(c, m_upperColor, m_lowerColor, 0, 3 + tbh, W - 1, 3, outline);
            body();
            left = 6;
            top = 4;
            right = W - 6;
            bottom = tbh + 2;
            // Centred over all three bands: tbh = 22 and an icon of 16 give row 6.
            iconTop = roundHalfEven((tbh + 6 - m_iconSize) / 2.0);
        } else {
            gradientBand(c, White, m_lowerColor, 0, 0, W - 1, 6, Black);
            // Nine pairs of dots, 4 pixels apart, are 34 pixels wide and centred: W = 200 starts
            // them at 83. The light dot lies one pixel right of and below its dark partner.
            const int x0 = roundHalfEven((W - 34) / 2.0);
            const WinColor dot = halfWay(Black, m_lowerColor);
            for (int k = 0; k <= 8; ++k) {
                c.rectOutline(x0 + 4 * k + 1, 3, 1, 1, White);
                c.rectOutline(x0 + 4 * k, 2, 1, 1, dot);
            }
            c.line(0, 6 + tbh, W - 1, 6 + tbh, Black);
            body();
            left = 6;
            top = 8;
            right = W - 6;
            bottom = tbh + 6;
            iconTop = roundHalfEven((tbh - m_iconSize) / 2.0 + 6);
        }
        break;
    }
    case 2:
    case 3: {
        m_frameTop = roundHalfEven(tbh / 2.0);
        c.roundRect(0, m_frameTop, W, H, corner, corner, m_frameColor, m_fillColor);
        if (m_style == 2) {
            // A corner ellipse as tall as the box turns its ends into half circles.
            const int ends = m_roundedCornerTxtBox ? tbh : 0;
            c.roundRect(CaptionOffset, 0, W - CaptionOffset, tbh, ends, ends, m_frameColor,
                        m_textBoxColor);
            left = CaptionOffset + roundHalfEven(1.5 * Inset);
            right = W - left;
            iconLeft = 2 * Inset + CaptionOffset;
        } else {
            const int ends = m_roundedCornerTxtBox ? CornerEllipse : 0;
            c.roundRect(0, 0, W, tbh, ends, ends, m_frameColor, m_textBoxColor);
            left = Inset;
            right = W - Inset;
        }
        top = 0;
        bottom = tbh - 1;
        iconTop = roundHalfEven((tbh - m_iconSize) / 2.0);
        break;
    }
    default:
        // For an unknown style the text rectangle stays empty, so redraw leaves out the caption as
        // well and only the background shows.
        break;
    }
}

// Rebuilds the whole image from the fields, so it must come after every change to them. With no
// area it returns early and the image stays as it was.
void CaptionFrame::redraw()
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return;
    if (m_image.size() != size())
        m_image = QImage(size(), QImage::Format_RGB32);
    // The background colour remains visible above the box and outside its rounded corners.
    m_image.fill(translated(m_backColor));
    PixelCanvas canvas(m_image);

    m_captionWidth = 0;
    m_captionHeight = 0;
    m_frameTop = 0;
    if (!m_caption.isEmpty()) {
        const QFontMetricsF metrics(m_font);
        m_captionWidth = roundHalfEven(metrics.horizontalAdvance(m_caption));
        m_captionHeight = roundHalfEven(metrics.height());
        // Meant for style 0. An empty caption leaves 0, so the box then takes the full height.
        m_frameTop = roundHalfEven(m_captionHeight / 2.0);
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    int iconLeft = m_style == 2 ? 27 : 0;
    int iconTop = 0;
    drawStyle(canvas, left, top, right, bottom, iconLeft, iconTop);

    const bool withIcon = !m_picture.isNull() && m_style != 0;
    if (withIcon) {
        // A centred caption gives up the icon's space on both sides and so keeps its middle: in
        // style 3 with W = 200 and an icon of 16, the text shrinks from 6 to 194 down to 28 to
        // 172. Other captions lose space only on the icon's side.
        const bool centred = m_alignment != 0 && m_alignment != 1;
        const int margin = 2 * Inset + CaptionOffset;
        if (m_iconAlignment == 0) {
            left += Inset + m_iconSize;
            if (centred)
                right -= m_iconSize + Inset;
            iconLeft = m_style == 2 ? margin : Inset;
        } else if (m_iconAlignment == 1) {
            right -= m_iconSize + Inset;
            if (centred)
                left += Inset + m_iconSize;
            iconLeft = W - (m_style == 2 ? margin : Inset) - m_iconSize;
        }
    }
    m_captionRect = QRect(left, top, right - left, bottom - top);

    QPainter p(&m_image);
    // Icon space can use up a narrow frame; the rectangle is then invalid and the caption is
    // skipped.
    if (!m_caption.isEmpty() && m_captionRect.isValid()) {
        p.save();
        // Cuts a caption too long for its place. The restore below lifts the clip again, since the
        // icon lies outside this rectangle.
        p.setClipRect(m_captionRect);
        p.setFont(m_font);
        p.setPen(translated(m_textColor));
        p.drawText(m_captionRect, m_textFlags, m_caption);
        p.restore();
    }
    if (withIcon) {
        // An icon taller than the title would start above the frame's inner edge. In style 1 with
        // tbh = 22, a size of 40 gives -6, which is raised to 5.
        if (m_style == 4)
            iconTop = std::max(iconTop, 8);
        else if (m_style == 1)
            iconTop = std::max(iconTop, 5);
        else if (iconTop < 0)
            iconTop = 3;
        m_iconPosition = QPoint(iconLeft, iconTop);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(iconLeft, iconTop, m_iconSize, m_iconSize), m_picture);
    }
    p.end();
    update();
}

void CaptionFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // There is no image until a redraw has found a size above zero; until then plain background is
    // shown.
    if (m_image.isNull())
        p.fillRect(rect(), translated(m_backColor));
    else
        p.drawImage(0, 0, m_image);
}

void CaptionFrame::resizeEvent(QResizeEvent *)
{
    // The image has to match the widget's size, and the layout depends on it, so everything is
    // drawn anew.
    redraw();
}

// Uses the parent's own background role, since a parent need not paint itself in the window
// colour. Without a parent the application's palette decides.
WinColor CaptionFrame::containerColor() const
{
    const QWidget *container = parentWidget();
    const QPalette palette = container ? container->palette() : QGuiApplication::palette();
    return fromQColor(palette.color(container ? container->backgroundRole() : QPalette::Window));
}

QFont CaptionFrame::containerFont() const
{
    return parentWidget() ? parentWidget()->font() : QGuiApplication::font();
}

#include "moc_CaptionFrame.cpp"
