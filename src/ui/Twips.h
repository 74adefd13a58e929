#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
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
