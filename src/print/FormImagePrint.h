#pragma once

#include <QImage>
#include <QString>

class QWidget;

// The form's client area as it would show on screen, with the controls that are not
// hidden; the form need never have been shown.
QImage formImage(QWidget *form);

// Prints the form's image on one sheet of the default printer at once, at its size on
// screen (one pixel is 15 twips), at the top-left of the printable area. The printer
// layer paints it unsmoothed at whole printer dots per pixel, so no bar changes width.
// False when the printer failed, which the user has then been told.
bool printFormImage(QWidget *form, const QString &documentName);
