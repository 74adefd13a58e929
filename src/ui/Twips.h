#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QWidget>

// Window and control measures are given in twips; 15 twips are one pixel.
constexpr int kTwipsPerPixel = 15;

// Pixels of a twips measure.
inline int twips(int value)
{
    return value / kTwipsPerPixel;
}

inline QRect twips(int x, int y, int w, int h)
{
    return QRect(x / kTwipsPerPixel, y / kTwipsPerPixel, w / kTwipsPerPixel,
                 h / kTwipsPerPixel);
}

// Gives a window or panel its own background colour.
inline void fillBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Gives a fixed-size window its designed outer size, the frame as far as the
// platform knows it once shown taken off the inside, and centres it, frame
// included, on its screen. Call it at the first showing.
inline void placeOuterCentred(QWidget *window, int outerWidthTwips, int outerHeightTwips)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    window->setFixedSize(QSize(outerWidthTwips / kTwipsPerPixel,
                               outerHeightTwips / kTwipsPerPixel)
                         - frame);
    if (QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center()
                     - QRect(QPoint(), window->frameGeometry().size()).center());
}
