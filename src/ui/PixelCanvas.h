#pragma once

#include <QColor>
#include <QImage>

#include <vector>

// Colours as the stored layouts hold them: 0x00BBGGRR.
using WinColor = quint32;

constexpr WinColor rgbColor(int red, int green, int blue)
{
    return WinColor(red & 0xFF) | (WinColor(green & 0xFF) << 8) | (WinColor(blue & 0xFF) << 16);
}
constexpr int redOf(WinColor c) { return int(c & 0xFF); }
constexpr int greenOf(WinColor c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(WinColor c) { return int((c >> 16) & 0xFF); }

QColor toQColor(WinColor color);
WinColor fromQColor(const QColor &color);

// Nearest whole number, an exact half going to the even neighbour.
int roundHalfEven(double value);

// The colour of line i of a band from a to b with the given divisor.
WinColor bandColor(WinColor a, WinColor b, int i, int divisor);

// Pixels [x0, x1) of one row of a shape.
struct RowSpan
{
    int x0 = 0;
    int x1 = 0;
};

// Rows top .. bottom - 1 of a rectangle [left, right) x [top, bottom) whose corners are
// quarters of an ellipse of ellipseW x ellipseH; no corners when either is 0.
std::vector<RowSpan> roundRectSpans(int left, int top, int right, int bottom,
                                    int ellipseW, int ellipseH);
bool spansContain(const std::vector<RowSpan> &spans, int top, int x, int y);

// Drawing onto a kept image with the pixel rules of the layouts' original platform:
// a line leaves out its end point, a box includes both corners, nothing is antialiased.
class PixelCanvas
{
public:
    explicit PixelCanvas(QImage &image);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    void setPixel(int x, int y, WinColor color);
    WinColor pixel(int x, int y) const;
    void line(int x1, int y1, int x2, int y2, WinColor color);
    void box(int x1, int y1, int x2, int y2, WinColor color);
    // Right and bottom excluded.
    void fill(int left, int top, int right, int bottom, WinColor color);
    // The four lines (x, y) -> (x + w, y) -> (x + w, y + h) -> (x, y + h) -> (x, y).
    void rectOutline(int x, int y, int w, int h, WinColor color);
    // Filled ellipse inscribed in [left, right) x [top, bottom), no outline.
    void ellipse(int left, int top, int right, int bottom, WinColor color);
    // Rounded rectangle with a 1-pixel outline; right and bottom excluded.
    void roundRect(int left, int top, int right, int bottom, int ellipseW, int ellipseH,
                   WinColor pen, WinColor brush);

private:
    void fillSpan(int y, int x0, int x1, quint32 argb);

    QImage &m_image;
};
