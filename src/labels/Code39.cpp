#include "labels/Code39.h"

#include "labels/PictureSurface.h"
#include "base/TextValues.h"
#include "ui/PixelCanvas.h"
#include "ui/Twips.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Bar widths left to right, "1" narrow and "2" wide, a blank after a bar that is followed
// by a wide space. Codes 1 and 2 stand for the start and stop markers.
const std::array<const char *, 91> &patternTable()
{
    static const std::array<const char *, 91> table = [] {
        std::array<const char *, 91> t{};
        t.fill("");
        const struct
        {
            char c;
            const char *bars;
        } entries[] = {
            {'0', "11 221"},   {'1', "21 112"},   {'2', "12 112"},   {'3', "22 111"},
            {'4', "11 212"},   {'5', "21 211"},   {'6', "12 211"},   {'7', "11 122"},
            {'8', "21 121"},   {'9', "12 121"},   {'A', "211 12"},   {'B', "121 12"},
            {'C', "221 11"},   {'D', "112 12"},   {'E', "212 11"},   {'F', "122 11"},
            {'G', "111 22"},   {'H', "211 21"},   {'I', "121 21"},   {'J', "112 21"},
            {'K', "2111 2"},   {'L', "1211 2"},   {'M', "2211 1"},   {'N', "1121 2"},
            {'O', "2121 1"},   {'P', "1221 1"},   {'Q', "1112 2"},   {'R', "2112 1"},
            {'S', "1212 1"},   {'T', "1122 1"},   {'U', "2 1112"},   {'V', "1 2112"},
            {'W', "2 2111"},   {'X', "1 1212"},   {'Y', "2 1211"},   {'Z', "1 2211"},
            {'-', "1 1122"},   {'.', "2 1121"},   {' ', "1 2121"},   {'*', "1 1221"},
            {'$', "1 1 1 11"}, {'/', "1 1 11 1"}, {'+', "1 11 1 1"}, {'%', "11 1 1 1"},
        };
        for (const auto &e : entries)
            t[size_t(e.c)] = e.bars;
        t[1] = t[size_t('*')];
        t[2] = t[size_t('*')];
        return t;
    }();
    return table;
}

const char *patternOf(QChar c)
{
    const ushort code = c.unicode();
    return patternTable()[code > 90 ? 0 : code];
}

const WinColor kBlack = rgbColor(0, 0, 0);
const WinColor kWhite = rgbColor(255, 255, 255);

// Scanners demand this much white before the start and after the stop, in modules; less,
// and a label's frame line reads as a bar.
constexpr int kQuietModules = 10;

// Where the bars ended and where the text line goes, for the caller's text lines.
struct BarsDrawn
{
    double textX = 0;
    double textY = 0;
    double lineHeight = 0;
};

// The steps both drawings share, from the upper-casing to the final width.
BarsDrawn drawBars(const QString &upper, PictureSurface *surface)
{
    surface->setScale(PictureSurface::Scale::Pixels);
    surface->removePicture();
    surface->clear();

    const double innerHeight = surface->innerHeightPixels();
    const int n = code39Module(innerHeight);
    const QFontMetricsF metrics(surface->font(), &surface->canvas());
    const double th = metrics.height();
    const double tw = metrics.horizontalAdvance(upper);

    const QString symbols = QChar(1) + upper + QChar(2);
    const double y2 = innerHeight - 1.5 * th;
    const int width = code39WidthPixels(upper, n);

    // Widened before the bars go on, so that none is cut while drawing; a surface of no
    // width has no scale to widen by, and the step is skipped. The inner width is set, not
    // scaled, so that a border round the surface takes nothing from the drawing.
    const auto setInnerWidth = [surface](double pixels) {
        if (surface->innerWidthPixels() > 0)
            surface->setOuterWidthTwips(surface->outerWidthTwips()
                                        + (pixels - surface->innerWidthPixels())
                                              * kTwipsPerPixel);
    };
    setInnerWidth(std::max(1.1 * symbols.size() * 15 * n, double(width)));

    // A module of white above the bars keeps them clear of whatever lies over the surface.
    const int top = n;
    const int bottom = roundHalfEven(y2) + 1; // the box includes its bottom row
    int x = 0;
    {
        PixelCanvas canvas(surface->canvas());
        // Spaces and quiet zones are white whatever the surface's colour.
        if (bottom > 0)
            canvas.fill(0, 0, width, bottom, kWhite);
        const auto bar = [&](int barWidth) {
            if (bottom > top)
                canvas.fill(x, top, x + barWidth, bottom, kBlack);
            x += barWidth;
        };
        // The first character's own gap completes the quiet zone before the start.
        x = (kQuietModules - 1) * n;
        for (const QChar c : symbols) {
            for (const char *p = patternOf(c); *p; ++p) {
                x += n;
                if (*p != ' ')
                    bar(*p == '2' ? 2 * n : n);
            }
        }
        x += kQuietModules * n;
    }

    setInnerWidth(x);

    BarsDrawn drawn;
    drawn.textX = (surface->innerWidthPixels() - tw) / 2;
    drawn.textY = y2 + 0.25 * th;
    drawn.lineHeight = th;
    return drawn;
}

void printLine(PictureSurface *surface, double x, double y, const QString &text)
{
    if (surface->canvas().isNull())
        return;
    QPainter painter(&surface->canvas());
    painter.setFont(surface->font());
    painter.setPen(surface->foreColor());
    const QFontMetricsF metrics(surface->font(), &surface->canvas());
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
}

} // namespace

int code39Module(double innerHeightPixels)
{
    const int n = roundHalfEven(innerHeightPixels / 40);
    return n < 1 ? 1 : n;
}

int code39WidthPixels(const QString &text, int module)
{
    int k = 2;
    for (const QChar c : code39UpperCase(text))
        if (*patternOf(c))
            ++k;
    // Thirteen modules a character, its gap before it, less the start's gap, which the
    // quiet zone before it holds, and the quiet zone after the stop.
    return module * (kQuietModules + 13 * k - 1 + kQuietModules);
}

QString code39UnencodableCharacter(const QString &text)
{
    static const QString others = QStringLiteral("-. $/+%");
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        const bool fine = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z')
                          || (u >= 'a' && u <= 'z') || others.contains(c);
        if (!fine) {
            if (c.isHighSurrogate() && i + 1 < text.size())
                return text.mid(i, 2);
            return QString(c);
        }
    }
    return {};
}

QString code39UnencodableMessage(const QString &character)
{
    return QStringLiteral("Karakter \"%1\" tidak dapat dibuat barcode Code 39, "
                          "tidak ada yang dicetak. Hapus atau ganti karakter itu.")
        .arg(character);
}

QString code39UpperCase(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

void DrawCode39(QString text, PictureSurface *surface)
{
    if (!surface)
        return;
    if (text.isEmpty()) {
        surface->clear();
        return;
    }
    text = code39UpperCase(text);
    const BarsDrawn drawn = drawBars(text, surface);
    printLine(surface, drawn.textX, drawn.textY, text);
    surface->update();
}

void GambarBarcode(QString text, PictureSurface *surface, const QString &itemName)
{
    if (!surface)
        return;
    const double height = surface->outerHeightTwips();
    surface->setOuterHeightTwips(height - 200);
    if (text.isEmpty()) {
        surface->clear();
        surface->setOuterHeightTwips(height);
        return;
    }
    text = code39UpperCase(text);
    const BarsDrawn drawn = drawBars(text, surface);
    surface->setOuterHeightTwips(height);
    printLine(surface, drawn.textX, drawn.textY, text);
    printLine(surface, 0, drawn.textY + drawn.lineHeight, TrimBlanks(itemName));
    surface->update();
}
