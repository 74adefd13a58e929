#pragma once

#include <QColor>

// The background colours that the windows take, one per role.
struct ThemePalette
{
    QColor PictureInput;
    QColor PictureTransaksi;
    QColor PictureLaporan;
    QColor PictureKonfirmasi;
};

// 0 gives the grey row, 2 the silver row, every other number the blue row.
ThemePalette themePaletteFor(qint16 themeNumber);
