#pragma once

#include <QString>

class PictureSurface;

// The bar module in pixels for an inner height: a fortieth of it, a half going to the
// even neighbour, at least 1.
int code39Module(double innerHeightPixels);

// The width in pixels that a drawing of the text ends at, for a module: the bars with ten
// modules of white before the start and after the stop, the quiet zones scanners demand.
int code39WidthPixels(const QString &text, int module);

// The first character of the text that Code 39 has no bars for, empty when there is none.
// Such a character draws nothing, so the bars would read as another code.
QString code39UnencodableCharacter(const QString &text);

// The message that refuses to print or copy a code with such a character.
QString code39UnencodableMessage(const QString &character);

// Only a to z become capitals, so that no letter turns into another code.
QString code39UpperCase(const QString &text);

// Draws the text as a Code 39 barcode near the top of the surface, a module of white above
// the bars and the quiet zones beside them, with its line of text centred underneath, and
// fits the surface's inner width to the drawing. An empty text only clears the surface.
void DrawCode39(QString text, PictureSurface *surface);

// The label's variant: the same bars 200 twips less high, with the item name, trimmed of
// blanks, on a second line at the left edge. The surface ends at the height it had.
void GambarBarcode(QString text, PictureSurface *surface, const QString &itemName);
