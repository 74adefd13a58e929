/*
 * Maps a theme number to four window background colours from a fixed table; an unknown number such
 * as 7 gets the same row as 1.
 */
#include "ThemePalette.h"

ThemePalette themePaletteFor(qint16 themeNumber)
{
    switch (themeNumber) {
    case 0:
        return {QColor(130, 130, 130), QColor(130, 130, 130), QColor(170, 170, 170),
                QColor(180, 180, 180)};
    case 2:
        return {QColor(200, 200, 200), QColor(180, 180, 180), QColor(220, 220, 220),
                QColor(230, 230, 230)};
    default:
        return {QColor(200, 226, 255), QColor(140, 170, 210), QColor(216, 229, 248),
                QColor(200, 226, 255)};
    }
}
