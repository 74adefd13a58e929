/*
 * Paints a push button into an image of its own and turns mouse, key and focus events into the
 * button's signals. A change of look goes through RepaintButton with a state number: it gathers
 * what the face depends on into a key, then takes a finished image from a cache shared by all
 * buttons or paints a new one, and paintEvent merely shows that image. ApplyButtonRegion has to
 * run before the repaint when the size or style changes, as it makes the mask and the inner region
 * that the painting reads. Until readProperties has run once, nothing is painted.
 */
#include "ui/BubbleButton.h"

#include "ui/PropertyStore.h"

#include <QCache>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Serves both as the read default of the two highlight colours and as the value that
// writeProperties leaves out. The two uses must agree, or an omitted colour would read back as a
// different one.
constexpr WinColor DefaultHighLite = 0x00FF00;
constexpr WinColor DefaultHover = 0xFFC090;
// Read default of the up colour and of the down colour alike.
constexpr WinColor DefaultUpDown = 0xE99950;
constexpr WinColor DefaultBright = 0xFFEDB0;
const QString DefaultCaption = QStringLiteral("BubbleButton");

struct Scheme
{
    WinColor up, hover, down, bright;
};

// The rows belong to ColorScheme 1 to 6 in this order, so scheme 3 is Schemes[2]. Inserting a row
// in between would change the look of buttons whose scheme is set by number.
const Scheme Schemes[6] = {
    {0xD06720, 0xE99950, 0xA06710, 0xFFEDB0}, {0xD09060, 0xE06000, 0xA98050, 0xFFFAFA},
    {0x800000, 0xA00000, 0xF00000, 0xFF0000}, {0x000080, 0x0000A0, 0x0000F0, 0x0000FF},
    {0x008000, 0x00A000, 0x00C000, 0x00FF00}, {0x008080, 0x00A0A0, 0x00C0C0, 0x00FFFF},
};

// Adds up one bit per button, so a set of held buttons fits one number: left and middle together
// give 1 + 4 = 5. A button outside these three adds nothing.
short buttonCode(Qt::MouseButtons buttons)
{
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// Built the same way from the modifier keys: Ctrl with Alt gives 2 + 4 = 6.
short shiftCode(Qt::KeyboardModifiers modifiers)
{
    short code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

QColor translated(WinColor color)
{
    int r, g, b;
    GetRGB(r, g, b, color);
    return QColor(r, g, b);
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// One-colour copy of a picture. For the embossed look only the darker pixels count,
// so that a light background of a bitmap does not turn into a block.
QImage silhouette(const QPixmap &picture, const QColor &color, bool darkOnly)
{
    // In this format a pixel is one QRgb, which is what lets the loop below read the scan lines
    // directly.
    QImage src = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    // rgb() gives full opacity, so a half transparent source pixel becomes either solid ink or
    // nothing.
    const QRgb ink = color.rgb();
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Opacity 128 counts and 127 does not. With darkOnly a grey value of 191 is still
            // inked, while 192 is left transparent.
            if (qAlpha(in[x]) > 127 && (!darkOnly || qGray(in[x]) < 192))
                o[x] = ink;
        }
    }
    return out;
}

// Must name the same styles as the PaintBubbleStyle cases in RepaintButton, which uses this test
// to repeat the effect on the radius when the face comes from the cache.
bool isBubbleStyle(int style)
{
    return style == 2 || style == 3 || style == 4 || style == 5 || style == 7;
}

// Everything a repaint reads. Equal keys draw equal pixels, so a face drawn once is
// shown again by every button that asks for it: the confirmation dialogs build the same
// buttons on every scan.
struct FaceKey
{
    int style = 0;
    // 0 at rest, 1 pressed, 2 focused, 3 under the pointer, 4 checked.
    int state = 0;
    QSize size;
    bool enabled = true;
    QRgb buttonColor = 0;
    bool hasBackColor = false;
    WinColor backColor = 0;
    ButtonColors colors;
    int borderBrightness = 0;
    int cornerRadius = 0;
    // The rectangles of the inner region, copied out so that the key stays unchanged when the
    // button rebuilds its region.
    std::vector<QRect> innerRegion;
    QString caption;
    QFont font;
    WinColor foreColor = 0;
    bool captionHighLite = false;
    WinColor captionHighLiteColor = 0;
    bool iconHighLite = false;
    WinColor iconHighLiteColor = 0;
    int pictureAlignment = 0;
    // The pixmap's cacheKey, not its pixels: the same picture loaded twice has two keys and is
    // painted twice, which costs time but shows the right face.
    qint64 picture = 0;
    qint64 systemColors = 0; // the palette that colour references are read from

    // Anything new that the painting reads has to be added to the key and compared here, otherwise
    // a button could be shown a face painted for other settings.
    bool operator==(const FaceKey &o) const
    {
        return style == o.style && state == o.state && size == o.size && enabled == o.enabled
            && buttonColor == o.buttonColor && hasBackColor == o.hasBackColor
            && backColor == o.backColor && colors.up == o.colors.up
            && colors.hover == o.colors.hover && colors.down == o.colors.down
            && colors.bright == o.colors.bright && borderBrightness == o.borderBrightness
            && cornerRadius == o.cornerRadius && innerRegion == o.innerRegion
            && caption == o.caption && font == o.font && foreColor == o.foreColor
            && captionHighLite == o.captionHighLite
            && captionHighLiteColor == o.captionHighLiteColor
            && iconHighLite == o.iconHighLite && iconHighLiteColor == o.iconHighLiteColor
            && pictureAlignment == o.pictureAlignment && picture == o.picture
            && systemColors == o.systemColors;
    }
};

// Some fields are left out, which is allowed: equal keys still hash alike, and keys that differ
// just in, say, borderBrightness share a hash and are told apart by operator==.
size_t qHash(const FaceKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.style, k.state, k.size.width(), k.size.height(), k.enabled,
                      k.backColor, k.colors.up, k.colors.hover, k.colors.down, k.foreColor,
                      k.caption, k.font, k.picture);
}

QCache<FaceKey, QImage> *g_faces = nullptr;

// Bounded by bytes (a dialog button's face is some 30 kB), and gone with the application
// that its images were painted under.
QCache<FaceKey, QImage> &faceCache()
{
    if (!g_faces) {
        // The limit counts the same unit as the cost given at insert, bytes. A 100 by 75 face
        // takes 4 bytes a pixel, 30,000 in all, so about 559 of them fit before the least recently
        // used go.
        g_faces = new QCache<FaceKey, QImage>(16 * 1024 * 1024);
        qAddPostRoutine([] {
            delete g_faces;
            // Back to null, so that a later call makes a new cache instead of using the deleted
            // one.
            g_faces = nullptr;
        });
    }
    return *g_faces;
}

} // namespace

BubbleButton::BubbleButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and the hover state would miss
    // a pointer that entered on the outermost edge.
    setMouseTracking(true);
    // Qt no longer clears the background first, so paintEvent has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A window that stores nothing gets the read defaults.
    readProperties(PropertyStore());
}

// The flag is the button's own and QWidget's enabled state is not touched. Qt therefore keeps
// delivering input, and the press, release and key handlers test m_enabled themselves.
void BubbleButton::setEnabled(bool value)
{
    m_enabled = value;
    notify(QStringLiteral("Enabled"));
    RepaintButton(0);
}

// A value outside 1 to 6 is stored too, but leaves the four colours as they are.
void BubbleButton::setColorScheme(int value)
{
    if (value >= 1 && value <= 6) {
        const Scheme &s = Schemes[value - 1];
        setColorButtonUp(s.up);
        setColorButtonHover(s.hover);
        setColorButtonDown(s.down);
        setColorBright(s.bright);
    }
    // Must come after the colour setters, since each of them resets a scheme in force to 0. Going
    // from scheme 2 to 3, the first setter announces ColorScheme with 0, and the line below
    // announces it again with 3.
    m_colorScheme = value;
    notify(QStringLiteral("ColorScheme"));
    RepaintButton(0);
}

// Values beyond the range are pulled to its ends: 150 is stored as 100.
void BubbleButton::setBorderBrightness(int value)
{
    m_borderBrightness = std::clamp(value, -100, 100);
    notify(QStringLiteral("BorderBrightness"));
    RepaintButton(0);
}

// Takes effect at the next repaint in state 3, the one state that uses it; no repaint is asked for
// here. The same holds for the three setters below.
void BubbleButton::setIconHighLite(bool value)
{
    m_iconHighLite = value;
    notify(QStringLiteral("IconHighLite"));
}

void BubbleButton::setIconHighLiteColor(WinColor value)
{
    m_iconHighLiteColor = value;
    notify(QStringLiteral("IconHighLiteColor"));
}

void BubbleButton::setCaptionHighLite(bool value)
{
    m_captionHighLite = value;
    notify(QStringLiteral("CaptionHighLite"));
}

void BubbleButton::setCaptionHighLiteColor(WinColor value)
{
    m_captionHighLiteColor = value;
    notify(QStringLiteral("CaptionHighLiteColor"));
}

// The slot is a member of m_colors. The ColorScheme notice goes out before the caller's notice for
// the colour itself, and listeners to either already find the new colour stored.
void BubbleButton::setSchemeColor(WinColor &slot, WinColor value)
{
    slot = value;
    // A colour of its own means the button no longer follows a preset.
    if (m_colorScheme != 0) {
        m_colorScheme = 0;
        notify(QStringLiteral("ColorScheme"));
    }
}

void BubbleButton::setColorBright(WinColor value)
{
    setSchemeColor(m_colors.bright, value);
    notify(QStringLiteral("ColorBright"));
    RepaintButton(0);
}

void BubbleButton::setColorButtonDown(WinColor value)
{
    setSchemeColor(m_colors.down, value);
    notify(QStringLiteral("ColorButtonDown"));
    RepaintButton(0);
}

void BubbleButton::setColorButtonUp(WinColor value)
{
    setSchemeColor(m_colors.up, value);
    notify(QStringLiteral("ColorButtonUp"));
    RepaintButton(0);
}

void BubbleButton::setColorButtonHover(WinColor value)
{
    setSchemeColor(m_colors.hover, value);
    notify(QStringLiteral("ColorButtonHover"));
    RepaintButton(0);
}

void BubbleButton::setForeColor(WinColor value)
{
    m_foreColor = value;
    notify(QStringLiteral("ForeColor"));
    RepaintButton(0);
}

void BubbleButton::setPicture(const QPixmap &value)
{
    m_picture = value;
    notify(QStringLiteral("Picture"));
    RepaintButton(0);
}

// The flag is stored first because RepaintButton reads it and turns the state into 4 while it is
// set. On clearing, the button goes back to 3 under the pointer and otherwise to 0, even if it has
// the focus.
void BubbleButton::setChecked(bool value)
{
    m_checked = value;
    RepaintButton(value ? 4 : (m_isHot ? 3 : 0));
    notify(QStringLiteral("Checked"));
}

// Setting the style it already has sends no notice and paints nothing.
void BubbleButton::setStyle(int value)
{
    if (value == m_style)
        return;
    m_style = value;
    notify(QStringLiteral("Style"));
    // Before the repaint, whose key and painting read the inner region made here.
    ApplyButtonRegion();
    RepaintButton(0);
}

void BubbleButton::setPictureAlignment(int value)
{
    if (value == m_pictureAlignment)
        return;
    m_pictureAlignment = value;
    notify(QStringLiteral("PictureAlignment"));
    RepaintButton(0);
}

void BubbleButton::setCaption(const QString &value)
{
    m_caption = value;
    notify(QStringLiteral("Caption"));
    RepaintButton(0);
}

void BubbleButton::readProperties(const PropertyStore &store)
{
    // setFont below sends a font change at once; the flag keeps changeEvent from announcing it and
    // from painting with half of the properties read.
    m_reading = true;
    m_enabled = store.read(QStringLiteral("Enabled"), true).toBool();
    if (store.contains(QStringLiteral("Font")))
        setFont(store.read(QStringLiteral("Font")).value<QFont>());
    else
        setFont(QFont()); // back to the holding window's font
    m_caption = store.read(QStringLiteral("Caption"), DefaultCaption).toString();
    m_iconHighLite = store.read(QStringLiteral("IconHighLite"), false).toBool();
    m_iconHighLiteColor =
        store.read(QStringLiteral("IconHighLiteColor"), DefaultHighLite).toUInt();
    m_captionHighLite = store.read(QStringLiteral("CaptionHighLite"), false).toBool();
    m_captionHighLiteColor =
        store.read(QStringLiteral("CaptionHighLiteColor"), DefaultHighLite).toUInt();
    m_foreColor = store.read(QStringLiteral("ForeColor"), 0u).toUInt();
    m_picture = store.read(QStringLiteral("Picture")).value<QPixmap>();
    m_pictureAlignment = store.read(QStringLiteral("PictureAlignment"), 0).toInt();
    m_style = store.read(QStringLiteral("Style"), 0).toInt();
    // Falls back to the present state, not to a fixed value, so a store without this entry leaves
    // a checked button checked.
    m_checked = store.read(QStringLiteral("Checked"), m_checked).toBool();
    // The fields are filled directly: setColorButtonHover and its like would send notices,
    // repaint, and reset the scheme to 0.
    m_colors.hover = store.read(QStringLiteral("ColorButtonHover"), DefaultHover).toUInt();
    m_colors.up = store.read(QStringLiteral("ColorButtonUp"), DefaultUpDown).toUInt();
    m_colors.down = store.read(QStringLiteral("ColorButtonDown"), DefaultUpDown).toUInt();
    m_borderBrightness = store.read(QStringLiteral("BorderBrightness"), 0).toInt();
    m_colors.bright = store.read(QStringLiteral("ColorBright"), DefaultBright).toUInt();
    m_displayHand = store.read(QStringLiteral("DisplayHand"), false).toBool();
    m_colorScheme = store.read(QStringLiteral("ColorScheme"), 0).toInt();
    setCursor(m_displayHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_hoverTracking = true;
    // Opens RepaintButton, which returns without painting until this is set.
    m_settingsApplied = true;
    m_reading = false;
    // The shape follows the style read; the picture waits for the next repaint.
    if (isVisible())
        ApplyButtonRegion();
}

// An entry may be left out only if readProperties would restore the same value without it. Checked
// has no fixed read default, so it is written in either state.
void BubbleButton::writeProperties(PropertyStore &store) const
{
    auto writeUnless = [&store](const char *key, const QVariant &value, bool omit) {
        if (!omit)
            store.write(QString::fromLatin1(key), value);
    };
    writeUnless("Enabled", m_enabled, m_enabled);
    // A font equal to the parent's is left out and read back as an unset font, so the button
    // follows the parent's font from then on.
    writeUnless("Font", QVariant::fromValue(font()), font() == holdingFont());
    writeUnless("Caption", m_caption, m_caption == DefaultCaption);
    writeUnless("IconHighLite", m_iconHighLite, !m_iconHighLite);
    writeUnless("IconHighLiteColor", m_iconHighLiteColor, m_iconHighLiteColor == DefaultHighLite);
    writeUnless("CaptionHighLite", m_captionHighLite, !m_captionHighLite);
    writeUnless("CaptionHighLiteColor", m_captionHighLiteColor,
                m_captionHighLiteColor == DefaultHighLite);
    writeUnless("ForeColor", m_foreColor, m_foreColor == 0);
    writeUnless("Picture", QVariant::fromValue(m_picture), m_picture.isNull());
    writeUnless("PictureAlignment", m_pictureAlignment, m_pictureAlignment == 0);
    writeUnless("Style", m_style, m_style == 0);
    writeUnless("Checked", m_checked, false);
    // Written even when equal to the read default, as are the entries below, so a stored button
    // keeps its colours if a default changes.
    writeUnless("ColorButtonHover", m_colors.hover, false);
    writeUnless("ColorButtonUp", m_colors.up, false);
    writeUnless("ColorButtonDown", m_colors.down, false);
    writeUnless("BorderBrightness", m_borderBrightness, false);
    writeUnless("ColorBright", m_colors.bright, false);
    writeUnless("DisplayHand", m_displayHand, false);
    writeUnless("ColorScheme", m_colorScheme, false);
}

// Brings m_image up to date for the state and schedules a paint. Both ways through, cached and
// newly painted, must leave the same fields behind: m_image, m_cornerRadius, m_shownState and
// m_repaintCount.
void BubbleButton::RepaintButton(int state)
{
    // Checked outranks the state asked for, so callers can pass 0 or 3 without looking at the
    // flag.
    if (m_checked)
        state = 4;
    if (!m_settingsApplied || width() <= 0 || height() <= 0)
        return;
    // Filled before the painting, because that can raise m_cornerRadius: the face is stored under
    // the radius it was started with.
    FaceKey key;
    key.style = m_style;
    key.state = state;
    key.size = size();
    key.enabled = m_enabled;
    key.buttonColor = palette().color(QPalette::Button).rgba();
    const std::optional<WinColor> back = holdingBackColor();
    key.hasBackColor = back.has_value();
    key.backColor = back.value_or(0);
    key.colors = m_colors;
    key.borderBrightness = m_borderBrightness;
    key.cornerRadius = m_cornerRadius;
    key.innerRegion.assign(m_innerRegion.begin(), m_innerRegion.end());
    key.caption = m_caption;
    key.font = font();
    key.foreColor = m_foreColor;
    key.captionHighLite = m_captionHighLite;
    key.captionHighLiteColor = m_captionHighLiteColor;
    key.iconHighLite = m_iconHighLite;
    key.iconHighLiteColor = m_iconHighLiteColor;
    key.pictureAlignment = m_pictureAlignment;
    key.picture = m_picture.cacheKey();
    key.systemColors = QGuiApplication::palette().cacheKey();
    if (const QImage *face = faceCache().object(key)) {
        // The cache owns the image behind the pointer and may delete it at a later insert. The
        // assignment shares its pixels, which then live on in m_image.
        m_image = *face;
        // Painting the face would have raised the radius.
        if (isBubbleStyle(m_style) && roundedFace(m_colors, state) && m_cornerRadius < 1)
            m_cornerRadius = 1;
        m_shownState = state;
        ++m_repaintCount;
        update();
        return;
    }
    // A face shared with the cache is drawn anew, not copied first.
    if (m_image.size() != size() || !m_image.isDetached())
        m_image = QImage(size(), QImage::Format_RGB32);
    // Needed with a reused image, which still holds the previous face, and for styles or states
    // that leave some or all of the area unpainted.
    m_image.fill(palette().color(QPalette::Button));
    PixelCanvas canvas(m_image);
    switch (m_style) {
    case 0:
        PaintGradientStyle(canvas, state, holdingBackColor());
        break;
    case 1:
        PaintFlatStyle(canvas, state, holdingBackColor());
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
        PaintBubbleStyle(state);
        break;
    case 6:
        PaintShadedStyle(state);
        break;
    // An unknown style gets the plain button colour with the caption and picture on it.
    default:
        break;
    }
    // Goes over the finished face, and also calls update(), which the cached way does for itself.
    DrawIconWCaption(state);
    // The cache takes ownership of the new QImage, which shares its pixels with m_image. The next
    // painting sees that m_image is not detached and starts a fresh one, so the stored face stays
    // as it is.
    faceCache().insert(key, new QImage(m_image), m_image.sizeInBytes());
    m_shownState = state;
    ++m_repaintCount;
}

// A state without a face colour leaves the background fill from RepaintButton untouched;
// PaintShadedStyle does the same.
void BubbleButton::PaintBubbleStyle(int state)
{
    const auto face = roundedFace(m_colors, state);
    if (!face)
        return;
    PixelCanvas canvas(m_image);
    const BubbleShape shape = bubbleShape(m_style, width(), height(), m_cornerRadius);
    FillBubbleFace(canvas, shape, *face, m_colors.bright, m_borderBrightness, m_enabled,
                   m_cornerRadius, m_innerRegion);
}

void BubbleButton::PaintShadedStyle(int state)
{
    const auto face = roundedFace(m_colors, state);
    if (!face)
        return;
    PixelCanvas canvas(m_image);
    ShadeButtonPixels(canvas, *face, m_colors.bright, m_cornerRadius);
}

void BubbleButton::ApplyButtonRegion()
{
    // Emptied first, so a style without rounded corners does not keep the inner region of the
    // style before it.
    m_innerRegion = QRegion();
    const int W = width();
    const int H = height();
    const auto radius = styleCornerRadius(m_style, W, H);
    if (!radius) {
        // Without a mask the whole rectangle is shown and takes clicks.
        clearMask();
        return;
    }
    // The mask cuts off both the drawing and the mouse input outside the rounded outline.
    setMask(BuildRoundRegion(0, 0, W, H, *radius, m_cornerRadius));
    // One pixel further in: for a 100 by 30 button the outer region is built from 0, 0, 100, 30
    // and the inner one from 1, 1, 98, 28.
    m_innerRegion = BuildRoundRegion(1, 1, W - 2, H - 2, *radius, m_cornerRadius);
}

// Works out where the picture (px, py) and the caption (cx, cy) start, then draws both. An absent
// picture or caption counts as size 0, so the other is placed as if alone. The state is taken by
// reference but not changed.
void BubbleButton::DrawIconWCaption(int &vState)
{
    if (m_image.isNull())
        return;
    const int s = vState;
    const int W = width();
    const int H = height();
    const int pw = m_picture.isNull() ? 0 : m_picture.width();
    const int ph = m_picture.isNull() ? 0 : m_picture.height();
    const QFontMetrics metrics(font());
    const int tw = m_caption.isEmpty() ? 0 : metrics.horizontalAdvance(m_caption);
    const int th = m_caption.isEmpty() ? 0 : metrics.height();
    // Distance of the picture from the side edge in alignments 2 and 3: the corner radius, or 8
    // where the corners are square.
    const int M = m_cornerRadius == 0 ? 8 : m_cornerRadius;
    int px = 0, py = 0, cx = 0, cy = 0;
    switch (m_pictureAlignment) {
    // Picture above the caption, centred as a pair. In a 100 by 60 button, a 16 by 16 picture and
    // a 40 by 14 caption start at (43, 16) and (30, 31).
    case 0:
        px = (W - pw) / 2 + 1;
        py = (H - (ph + th)) / 2 + 1;
        cx = std::abs(W / 2 - tw / 2);
        cy = std::abs(H / 2 + ph / 2 - th / 2);
        break;
    // Caption above the picture. With the same sizes the caption starts at (30, 15) and the
    // picture at (42, 30).
    case 1:
        px = (W - pw) / 2;
        py = (H - (ph - th)) / 2 + 1;
        cx = std::abs(W / 2 - tw / 2);
        cy = std::abs(H / 2 - (ph + th) / 2);
        break;
    // Picture at the left (2) or the right (3): with the same sizes and M at 8, px is 8 or 76. The
    // caption is centred in the full width and does not make room for the picture.
    case 2:
    case 3:
        px = m_pictureAlignment == 2 ? M : W - M - pw;
        py = (H - ph) / 2 + 1;
        cx = std::abs(W / 2 - tw / 2);
        cy = std::abs(H / 2 - th / 2);
        break;
    // Another alignment leaves both starting at the top left corner.
    default:
        break;
    }
    // A pressed button moves its contents one pixel right and down.
    if (s == 1) {
        ++px;
        ++py;
        ++cx;
        ++cy;
    }

    QPainter p(&m_image);
    p.setFont(font());
    const QColor light(255, 255, 255);
    const QColor shadow(160, 160, 160);
    if (!m_caption.isEmpty()) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
        // Larger than the measured text by more than the button's own size, so that the image edge
        // and not this box cuts off a long caption.
        const QRect box(cx, cy, tw + W + 16, th + H);
        if (!m_enabled) {
            // The light copy goes down first, one pixel off; the grey text drawn over it below
            // then looks engraved. The picture of a disabled button is treated the same way.
            p.setPen(light);
            p.drawText(box.translated(1, 1), flags, m_caption);
            p.setPen(shadow);
        } else {
            const bool highLite = s == 3 && m_captionHighLite;
            p.setPen(translated(highLite ? m_captionHighLiteColor : m_foreColor));
        }
        p.drawText(box, flags, m_caption);
    }
    if (!m_picture.isNull()) {
        if (!m_enabled) {
            p.drawImage(px + 1, py + 1, silhouette(m_picture, light, true));
            p.drawImage(px, py, silhouette(m_picture, shadow, true));
        } else if (s == 3 && m_iconHighLite) {
            p.drawImage(px, py, silhouette(m_picture, translated(m_iconHighLiteColor), false));
        } else {
            p.drawPixmap(px, py, m_picture);
        }
    }
    p.end();
    update();
}

// Does no drawing of the face itself, so a changed field shows up only after a RepaintButton. The
// plain fill stands in as long as no face has been made.
void BubbleButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_image.isNull())
        p.fillRect(rect(), palette().color(QPalette::Button));
    else
        p.drawImage(0, 0, m_image);
}

void BubbleButton::resizeEvent(QResizeEvent *)
{
    // The mask and the inner region are built from the size, so they have to be renewed before the
    // face.
    ApplyButtonRegion();
    RepaintButton(0);
}

void BubbleButton::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, such as a minimised window being restored;
    // nothing about the face has changed then. A show by the program builds the region that
    // readProperties skips while the button is hidden.
    if (event->spontaneous())
        return;
    ApplyButtonRegion();
    RepaintButton(0);
}

// Also reached when the font is inherited and the holding window's font changes, not just after
// setFont on the button.
void BubbleButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && !m_reading) {
        notify(QStringLiteral("Font"));
        RepaintButton(0);
    }
    QWidget::changeEvent(event);
}

// Shared by the mouse and the Enter key. The pressed face is made before the signal, so handlers
// of MouseDown find it in place.
void BubbleButton::press(short button, short shift, float x, float y)
{
    m_hasFocus = true;
    RepaintButton(1);
    emit MouseDown(button, shift, x, y);
}

// The hover look goes before the focus look. A checked button keeps its face, and MouseUp is sent
// in either case.
void BubbleButton::release(short button, short shift, float x, float y)
{
    if (!m_checked) {
        if (m_isHot)
            RepaintButton(3);
        else if (m_hasFocus)
            RepaintButton(2);
    }
    emit MouseUp(button, shift, x, y);
}

void BubbleButton::mousePressEvent(QMouseEvent *event)
{
    if (!m_enabled)
        return;
    // Other buttons also show the pressed face and send MouseDown, but only the left one prepares
    // a Click.
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
        m_afterDoubleClick = false;
    }
    const QPointF pos = event->position();
    press(buttonCode(event->button()), shiftCode(event->modifiers()), float(pos.x()),
          float(pos.y()));
}

void BubbleButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_enabled)
        return;
    const QPointF pos = event->position();
    release(buttonCode(event->button()), shiftCode(event->modifiers()), float(pos.x()),
            float(pos.y()));
    if (event->button() != Qt::LeftButton)
        return;
    // An unmasked widget reports an empty mask, which would contain no point, so its full
    // rectangle is used instead. On a rounded button, a release over a cut-off corner is no click.
    const QRegion area = mask().isEmpty() ? QRegion(rect()) : mask();
    // The second release of a double click is no click of its own.
    const bool click = m_leftPressed && !m_afterDoubleClick && area.contains(pos.toPoint());
    // Both flags are cleared before Click goes out, so a handler that opens a dialog finds no
    // press still pending.
    m_leftPressed = false;
    m_afterDoubleClick = false;
    if (click)
        emit Click();
}

// Qt sends this in place of the second press. A left double click therefore gives MouseDown,
// MouseUp, Click, DblClick and MouseUp, with no second MouseDown.
void BubbleButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_enabled)
        return;
    if (event->button() != Qt::LeftButton) {
        // For the other buttons the second press counts as an ordinary one, so each press has its
        // MouseDown.
        mousePressEvent(event);
        return;
    }
    m_leftPressed = true;
    m_afterDoubleClick = true;
    RepaintButton(1);
    emit DblClick();
}

void BubbleButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (m_enabled) {
        // All buttons held during the move, where press and release pass the one that changed.
        const short buttons = buttonCode(event->buttons());
        const float x = float(pos.x());
        const float y = float(pos.y());
        emit MouseMove(buttons, shiftCode(event->modifiers()), x, y);
        // Dragging out with the left button alone drops the hover and pressed looks. A release out
        // there then shows the focus look.
        if (buttons == 1 && (x < 0 || x > width() || y < 0 || y > height())) {
            m_isHot = false;
            RepaintButton(0);
        }
    }
    // Runs for a disabled button too. It catches entries that enterEvent had to turn down, such as
    // one on the outermost pixels.
    trackEnter(pos, event->buttons(), event->modifiers());
}

void BubbleButton::enterEvent(QEnterEvent *event)
{
    trackEnter(event->position(), QGuiApplication::mouseButtons(),
               QGuiApplication::keyboardModifiers());
}

// Decides whether the pointer counts as having entered. While the button is hot, further calls do
// nothing, so MouseEnter is not repeated on every move.
void BubbleButton::trackEnter(const QPointF &pos, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers)
{
    if (!m_hoverTracking || m_isHot)
        return;
    // The left button alone held, without Shift or Ctrl, is a drag: no hot state.
    const bool leftAlone = buttons == Qt::LeftButton
        && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    if (leftAlone)
        return;
    const int x = int(std::floor(pos.x()));
    const int y = int(std::floor(pos.y()));
    // The first column and row do not count as inside: a button 100 pixels wide accepts x from 1
    // to 99.
    if (x < 1 || x >= width() || y < 1 || y >= height())
        return;
    // Set before the signal, so that a move handled during MouseEnter does not enter a second
    // time.
    m_isHot = true;
    m_leavePending = true;
    emit MouseEnter();
    RepaintButton(3);
}

void BubbleButton::leaveEvent(QEvent *)
{
    // Only an entry asks for a leave notice, and each notice answers one entry.
    if (!m_leavePending)
        return;
    // This flag decides and not m_isHot, which a drag out of the button has already cleared;
    // MouseLeave still has to follow then.
    m_leavePending = false;
    m_isHot = false;
    emit MouseLeave();
    if (!m_checked)
        RepaintButton(m_hasFocus ? 2 : 0);
}

void BubbleButton::keyPressEvent(QKeyEvent *event)
{
    if (!isEnterKey(event->key())) {
        // Keys other than Return and Enter go to the base class, which lets them pass on to the
        // parent.
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_enabled)
        return;
    // Repeats count only while the button holds a press of its own: a key held since a
    // message box closed on its press is not pressing this button.
    if (event->isAutoRepeat() && !m_enterPressed)
        return;
    m_enterPressed = true;
    // Reported as a left button press at (0, 0) without modifiers. Click waits for the key's
    // release.
    press(1, 0, 0, 0);
}

void BubbleButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!isEnterKey(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Key repeat sends releases too; only the real one ends the press.
    if (event->isAutoRepeat())
        return;
    // A release whose press went elsewhere (say, to the message box that it closed)
    // is no click of this button.
    const bool pressedHere = m_enterPressed;
    // Cleared before the test of m_enabled, so a button disabled during the press does not keep it
    // pending.
    m_enterPressed = false;
    if (!pressedHere || !m_enabled)
        return;
    release(1, 0, 0, 0);
    emit Click();
}

// The focus is noted even when the hover or checked look stays, because release and leaveEvent
// later choose between 2 and 0 by it.
void BubbleButton::focusInEvent(QFocusEvent *event)
{
    m_hasFocus = true;
    if (m_enabled && !m_checked && !m_isHot)
        RepaintButton(2);
    QWidget::focusInEvent(event);
}

void BubbleButton::focusOutEvent(QFocusEvent *event)
{
    // The release of a press begun here now goes to another widget.
    m_enterPressed = false;
    m_hasFocus = false;
    if (m_enabled && !m_checked)
        RepaintButton(0);
    QWidget::focusOutEvent(event);
}

// Listeners get just the name and have to ask for the value, so callers store the new value first.
void BubbleButton::notify(const QString &name)
{
    emit propertyChanged(name);
}

// The background of the top-level window, not of the direct parent. Without a parent there is no
// value, and the paint functions are told so.
std::optional<WinColor> BubbleButton::holdingBackColor() const
{
    if (!parentWidget())
        return std::nullopt;
    const QWidget *holder = window();
    return fromQColor(holder->palette().color(holder->backgroundRole()));
}

// Here the direct parent counts, since that is where a widget inherits its font from.
QFont BubbleButton::holdingFont() const
{
    return parentWidget() ? parentWidget()->font() : QFont();
}

#include "moc_BubbleButton.cpp"
