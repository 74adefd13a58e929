#pragma once

#include <QFont>

// Maps the Windows font names that the windows ask for to installed free faces of
// similar metrics. Call once, after the application object exists.
void installFontSubstitutions();

// A font of the given family and size in points.
QFont sizedFont(const QString &family, double points, bool bold = false);
