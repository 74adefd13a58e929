#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class BubbleButton;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QWidget;

// The controls and key rules that the rental and the return windows share.

// A label at a place in twips, sized to its text.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, int left,
                  int top, const QFont &font, const QColor &colour = Qt::black);
// An owner-drawn button in Tahoma 9 at a place in pixels.
BubbleButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                         QRect place);
// A white one-line code box at a place in pixels.
QLineEdit *makeBox(QWidget *parent, const QString &name, QRect place, const QFont &font);

// A typed mode or size stays as typed: no completion from the list, and Enter does not
// swap the text for the list entry that matches it in another letter case.
void keepTypedText(QComboBox *combo);

// The receipt's font-size box: an editable list of the sizes offered, the typed text kept.
QComboBox *makeFontSizeBox(QWidget *parent, QRect place, const QString &initial);

// Return or the keypad's Enter pressed.
bool isEnter(const QEvent *event);

// The main window's "disabled" state while a dialog of the window is open.
void setMainWindowInput(bool enabled);

// Whether a change of the customer code box looks the customer up: never when the mode,
// trimmed and in any letter case, is "MANUAL"; otherwise only when no longer customer
// code starts with the text, so that a scanner's 123 does not stop at 12.
bool customerLookUpOnChange(const QString &typed);

// Whether a change of an item code box looks its code up at all: every mode but
// "MANUAL" as stored.
bool itemLookUpOnChange();

// Whether a keystroke looks typed up now among the codes of table: an empty box does,
// as it always did; a code that a longer one continues waits.
bool lookUpAtKeystrokeIn(const QString &table, const QString &typed);
