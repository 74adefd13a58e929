#pragma once

#include <QList>

class QLabel;
class QWidget;

// What the windows that stand beside the main window, filling the screen, share.

// Brings a window to the front and gives it the keys.
void bringToFront(QWidget *window);

// A top-level window without title bar, window buttons or taskbar entry, deleted when it
// closes, and closed with the main window, which it would otherwise outlive.
void makeFullScreenWindow(QWidget *window);

// Shows a new one of these windows over the whole screen, in front.
void showOverTheScreen(QWidget *window);

// TxtHeader01 to TxtHeader03 at the left given (twips), tops 600, 960 and 1320: Arial 14.25
// bold, blue, their design caption five blanks.
QList<QLabel *> makeHeaderLabels(QWidget *window, int leftTwips);

// The settings' "Header" lines as stored, on the connection of this moment; no row or a
// NULL value leaves a label as it is.
void showHeaderLines(const QList<QLabel *> &labels);
