#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The fixed page of every printout, in points (1/72 inch): an A4 sheet with a small
// margin on each side. The recorder, the PDF and the printer all lay text out in it.
namespace PageLayout {
inline constexpr double kPaperWidth = 595.2756;  // 210 mm
inline constexpr double kPaperHeight = 841.8898; // 297 mm
inline constexpr double kMargin = 18.0;           // a quarter inch
inline constexpr double kPrintableWidth = kPaperWidth - 2 * kMargin;
inline constexpr double kPrintableHeight = kPaperHeight - 2 * kMargin;
// Fonts are measured at this resolution whatever the device, so layouts agree.
inline constexpr int kMeasureDpi = 1200;
} // namespace PageLayout

// One text as it was laid out; positions are points from the top-left corner of the
// printable area.
struct PrintedText
{
    QString text;      // what is drawn, after the cut at the right edge
    QString faceAsked; // the Windows name the printout asked for
    QString faceUsed;  // the installed face that draws it
    double size = 0;   // points
    bool bold = false;
    bool italic = false;
    QPointF position;  // top-left of the text's line
    double baseline = 0;
    double width = 0;  // of the drawn text
    int column = 0;    // the column tabbed to just before, 0 when printed on without a tab
    int line = 0;      // line of the sheet, counted from 0 at its top
};

// A picture at a place and size in points, painted without smoothing.
struct PrintedPicture
{
    QRectF place;
    QImage image;
};

// One finished sheet, handed to the backend as soon as it is complete.
struct PrintedPage
{
    int number = 0; // 1 for the document's first sheet
    bool a4 = false; // the printout asked for A4 paper
    QList<PrintedText> texts;
    QList<PrintedPicture> pictures;

    bool isEmpty() const { return texts.isEmpty() && pictures.isEmpty(); }
};
