#pragma once

class QWidget;

// Escape closes the dialog it is pressed in, as its close box does: a dialog, a
// confirmation, a lookup, the exit question. A control that uses Escape itself keeps it;
// the main window, working windows, frameless screens and Qt's own dialogs are left alone.
void installEscapeCloses();

// For a window whose close ends the program: Escape must never quit.
void keepOpenOnEscape(QWidget *window);
