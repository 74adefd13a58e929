#pragma once

#include <QImage>
#include <QString>

// Reads Code 39 bars back from a picture as strictly as a scanner may demand, with its own
// table of the standard's patterns: a start and a stop star, nine elements per character of
// which three are wide, wide exactly twice narrow, a narrow gap between characters, at least
// ten modules of white on either side of the symbol, and white above its bars. Other ink in
// the row (a label's border, a second code) is passed over as a scanner would.
struct Code39Reading
{
    bool ok = false;
    QString text;   // between the start and the stop, stars inside included
    QString error;  // why it did not read, when not ok
    int module = 0; // the narrow width in pixels
    int left = 0;   // the first bar's first column
    int right = 0;  // one past the last bar's last column
};

// The white that must stand before the start and after the stop, in modules.
inline constexpr int kCode39QuietModules = 10;

// One row of the picture; dark pixels are bars. A picture's edge is no white: the quiet
// zones must lie within it.
Code39Reading decodeCode39Row(const QImage &image, int y);
// The bars' top row is the first row from the top that reads, within the given rows (all
// when -1); at least a module of white must stand above it, over the symbol and its quiet
// zones, within the picture.
Code39Reading decodeCode39(const QImage &image, int top = 0, int bottom = -1);
