#pragma once

#include <QImage>
#include <QString>

// Reads Code 39 bars back from a picture, the way a scanner would, with its own table of
// the standard's patterns: a start and a stop star, nine elements per character of which
// three are wide, wide exactly twice narrow, and a narrow gap between characters.
struct Code39Reading
{
    bool ok = false;
    QString text;   // between the start and the stop, stars inside included
    QString error;  // why it did not read, when not ok
    int module = 0; // the narrow width in pixels
    int left = 0;   // the first bar's first column
    int right = 0;  // one past the last bar's last column
};

// One row of the picture; dark pixels are bars.
Code39Reading decodeCode39Row(const QImage &image, int y);
// The first row from the top that reads, within the given rows (all when -1).
Code39Reading decodeCode39(const QImage &image, int top = 0, int bottom = -1);
