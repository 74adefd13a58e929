/*
 * Draws hard-edged shapes straight into the pixels of an image it borrows, which must outlive the
 * canvas. Rounded shapes are first worked out as one span [x0, x1) per row, then written by
 * fillSpan; sloping lines go pixel by pixel through setPixel. Writes are clipped to the image.
 * They treat a pixel as one 32-bit ARGB number, so the image needs a 32-bit format of that layout.
 */
#include "ui/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Swaps red and blue and makes the colour opaque: 0x00112233 becomes 0xFF332211.
quint32 argbOf(WinColor c)
{
    return 0xFF000000u | (quint32(redOf(c)) << 16) | (quint32(greenOf(c)) << 8)
        | quint32(blueOf(c));
}

int clampChannel(int v)
{
    return std::clamp(v, 0, 255);
}

} // namespace

QColor toQColor(WinColor color)
{
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

WinColor fromQColor(const QColor &color)
{
    return rgbColor(color.red(), color.green(), color.blue());
}

int roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(value));
}

WinColor bandColor(WinColor a, WinColor b, int i, int divisor)
{
    // A zero divisor only happens on buttons far smaller than any window uses.
    const double t = divisor == 0 ? 0.0 : double(i) / double(divisor);
    auto channel = [t](int ca, int cb) {
        // From 100 to 200 with i = 1 and divisor 4 this is 25 + 100 - 25 = 100 + a quarter of the
        // way, 125. An i beyond the divisor runs past b, hence the clamp.
        return clampChannel(roundHalfEven(t * cb + ca - t * ca));
    };
    return rgbColor(channel(redOf(a), redOf(b)), channel(greenOf(a), greenOf(b)),
                    channel(blueOf(a), blueOf(b)));
}

std::vector<RowSpan> roundRectSpans(int left, int top, int right, int bottom,
                                    int ellipseW, int ellipseH)
{
    std::vector<RowSpan> spans;
    if (right <= left || bottom <= top)
        return spans;
    // Corners no larger than the box cannot overlap.
    ellipseW = std::min(ellipseW, right - left);
    ellipseH = std::min(ellipseH, bottom - top);
    const double a = ellipseW / 2.0;
    const double b = ellipseH / 2.0;
    spans.reserve(size_t(bottom - top));
    for (int y = top; y < bottom; ++y) {
        double inset = 0.0;
        if (ellipseW > 0 && ellipseH > 0) {
            // Rows are measured at their centres. dy is how far the centre lies inside the top or
            // bottom corner zone; it stays 0 between them, where the row has its full width.
            const double yc = y + 0.5;
            double dy = 0.0;
            if (yc < top + b)
                dy = top + b - yc;
            else if (yc > bottom - b)
                dy = yc - (bottom - b);
            if (dy > 0.0) {
                const double q = dy / b;
                // The max keeps a rounding error from giving sqrt a negative number.
                inset = a - a * std::sqrt(std::max(0.0, 1.0 - q * q));
            }
        }
        // Pixels whose centres lie within the shape's row.
        RowSpan s;
        // For a 10 x 10 circle at 0, row 0 has dy 4.5 and an inset of about 2.82, which gives [3,
        // 7); row 1 has an inset of about 1.43, which gives [1, 9).
        s.x0 = int(std::ceil(left + inset - 0.5));
        s.x1 = int(std::floor(right - inset - 0.5)) + 1;
        if (s.x1 < s.x0)
            s.x1 = s.x0;
        spans.push_back(s);
    }
    return spans;
}

// The spans hold no y of their own, so top must be the one they were made with.
bool spansContain(const std::vector<RowSpan> &spans, int top, int x, int y)
{
    const int row = y - top;
    if (row < 0 || row >= int(spans.size()))
        return false;
    return x >= spans[size_t(row)].x0 && x < spans[size_t(row)].x1;
}

PixelCanvas::PixelCanvas(QImage &image)
    : m_image(image)
{
}

void PixelCanvas::setPixel(int x, int y, WinColor color)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    reinterpret_cast<quint32 *>(m_image.scanLine(y))[x] = argbOf(color);
}

WinColor PixelCanvas::pixel(int x, int y) const
{
    return fromQColor(QColor(m_image.pixel(x, y)));
}

void PixelCanvas::line(int x1, int y1, int x2, int y2, WinColor color)
{
    // The faces are mostly rows and columns: the same pixels as the walk below, written
    // without a call per pixel.
    if (y1 == y2) {
        // fillSpan clips x but not y, so the row is checked here.
        if (y1 >= 0 && y1 < height()) {
            // Leftwards the excluded end is the lower x: from 5 to 2 the pixels are 5, 4 and 3,
            // the span [3, 6). Equal points give an empty span.
            if (x1 < x2)
                fillSpan(y1, x1, x2, argbOf(color));
            else
                fillSpan(y1, x2 + 1, x1 + 1, argbOf(color));
        }
        return;
    }
    if (x1 == x2) {
        if (x1 < 0 || x1 >= width())
            return;
        const int top = std::max(y1 < y2 ? y1 : y2 + 1, 0);
        const int bottom = std::min(y1 < y2 ? y2 : y1 + 1, height());
        const quint32 argb = argbOf(color);
        // bits() may detach a shared image, so it is asked once and the rows are reached by the
        // stride.
        uchar *bits = m_image.bits();
        const qsizetype stride = m_image.bytesPerLine();
        for (int y = top; y < bottom; ++y)
            reinterpret_cast<quint32 *>(bits + y * stride)[x1] = argb;
        return;
    }
    // Bresenham from the first point, stopping before the second.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // From (0, 0) to (3, 1), dx is 3, dy is -1 and err starts at 2; the pixels are (0, 0), (1, 0)
    // and (2, 1).
    int err = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        setPixel(x, y, color);
        // Taken before either step, as both tests must see the same error.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void PixelCanvas::box(int x1, int y1, int x2, int y2, WinColor color)
{
    // The + 1 turns the included far corner into fill's excluded edge: corners (4, 4) and (2, 2)
    // fill 3 x 3 pixels.
    fill(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1,
         color);
}

void PixelCanvas::fill(int left, int top, int right, int bottom, WinColor color)
{
    const quint32 argb = argbOf(color);
    for (int y = std::max(top, 0); y < std::min(bottom, height()); ++y)
        fillSpan(y, left, right, argb);
}

void PixelCanvas::rectOutline(int x, int y, int w, int h, WinColor color)
{
    // Each line leaves out its end, where the next one starts, so the outline closes. It covers w
    // + 1 by h + 1 pixels.
    line(x, y, x + w, y, color);
    line(x + w, y, x + w, y + h, color);
    line(x + w, y + h, x, y + h, color);
    line(x, y + h, x, y, color);
}

void PixelCanvas::ellipse(int left, int top, int right, int bottom, WinColor color)
{
    const auto spans = roundRectSpans(left, top, right, bottom, right - left, bottom - top);
    const quint32 argb = argbOf(color);
    for (size_t i = 0; i < spans.size(); ++i) {
        const int y = top + int(i);
        if (y >= 0 && y < height())
            fillSpan(y, spans[i].x0, spans[i].x1, argb);
    }
}

void PixelCanvas::roundRect(int left, int top, int right, int bottom, int ellipseW,
                            int ellipseH, WinColor pen, WinColor brush)
{
    const auto spans = roundRectSpans(left, top, right, bottom, ellipseW, ellipseH);
    const quint32 penArgb = argbOf(pen);
    const quint32 brushArgb = argbOf(brush);
    for (size_t i = 0; i < spans.size(); ++i) {
        const int y = top + int(i);
        if (y < 0 || y >= height())
            continue;
        const RowSpan s = spans[i];
        // A missing neighbour is the empty span [0, 0), which makes the whole first and last rows
        // outline.
        const RowSpan above = i > 0 ? spans[i - 1] : RowSpan();
        const RowSpan below = i + 1 < spans.size() ? spans[i + 1] : RowSpan();
        fillSpan(y, s.x0, s.x1, brushArgb);
        // The outline is every pixel of the shape that touches the outside.
        for (int x = s.x0; x < s.x1; ++x) {
            // In the circle of 10, row 1 is [1, 9) under [3, 7): pixels 1, 2, 7 and 8 take the
            // pen, 3 to 6 keep the brush.
            const bool edge = x == s.x0 || x == s.x1 - 1 || x < above.x0 || x >= above.x1
                || x < below.x0 || x >= below.x1;
            if (edge && x >= 0 && x < width())
                reinterpret_cast<quint32 *>(m_image.scanLine(y))[x] = penArgb;
        }
    }
}

// The callers must pass a y inside the image; only x is clipped here.
void PixelCanvas::fillSpan(int y, int x0, int x1, quint32 argb)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width());
    if (x1 <= x0)
        return;
    auto *row = reinterpret_cast<quint32 *>(m_image.scanLine(y));
    std::fill(row + x0, row + x1, argb);
}
