#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// Whether the texts a window shows are shown whole, measured in each control's own font.

// The rectangle, in the label's coordinates, that its text takes when drawn: aligned in
// its contents, word-wrapped to their width when the label wraps.
QRect labelTextRect(const QLabel *label);

// Every text of the window's shown captions, buttons, list boxes and date boxes that does
// not fit its box, and every caption whose text runs into a shown neighbour, one line
// each, starting with the control's object name (or its class and text when it has none).
// Controls named in skipped are left out.
QStringList textMisfits(QWidget *window, const QStringList &skipped = {});
