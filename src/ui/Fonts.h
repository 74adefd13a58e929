#pragma once

#include <QFont>

// Maps the Windows font names that the windows ask for to installed free faces of
// similar metrics, adding the program's Tahoma twin where the system has it but
// fontconfig does not list it, and makes the Windows dialog font the program's default.
// Call once, after the application object exists.
void installFontSubstitutions();

// The installed face that stands for a Windows font name; a name the mapping does not
// know, or whose faces are all missing, is given back unchanged.
QString installedFace(const QString &windowsName);

// A font of the given family and size in points.
QFont sizedFont(const QString &family, double points, bool bold = false);
