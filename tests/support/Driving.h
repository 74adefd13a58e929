#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>

class FrmUtama;
class ListWindow;
class QComboBox;
class QWidget;
class RibbonBar;

// How the tests drive the windows, as an operator would.

// Deletes the windows that closed themselves.
void flushDeletes();

// Clicks a push button of the window at its centre; it must be shown.
void clickAtCentre(QWidget *window, const char *name);

// Replaces a field's text by typing after selecting it all: a line, an editable
// list box or a notes box.
void typeInto(QWidget *window, const char *name, const QString &text);

// Types the text into the field, each character a key press with its text, as a
// keyboard layout or an input method gives one beyond ASCII (an accented letter, an
// emoji); QTest's own key clicks know Latin-1 only.
void typeCharacters(QWidget *field, const QString &text);

// Chooses the entry from the combo's drop-down list, as a click on it does.
void chooseEntry(QComboBox *combo, const QString &text);

// Ticks or clears a check box by a click on its box, as the operator would.
void tickBox(QWidget *window, const char *name, bool ticked = true);

// Shows the login window, as the program's start does, and signs the operator in with
// the name and password typed; the main window shown then, or nullptr.
FrmUtama *logIn(const QString &operatorName, const QString &password);

// Clicks the ribbon button of a key, as the operator would; false when none is shown.
bool clickRibbon(RibbonBar *bar, const QString &key);

// Checks the shop's header lines as a full-screen window shows them: the bold blue labels
// TxtHeader01 to 03 at that left, from 40 pixels down 24 apart, showing these texts; the
// point size too unless it is 0.
void verifyHeaderLabels(QWidget *window, const QStringList &shown, int left, qreal points = 0);
// The cases of those lines, as the columns hasRow, stored and shown: three untrimmed values
// shown as stored, an empty value and a NULL, and no settings row at all.
void headerLineCases(const QStringList &untrimmed);

// The cells of column k of a list window, top to bottom.
QStringList listColumn(const ListWindow *list, int k);

// The main window of the shipped build, loaded and shown for the operator, whose
// row and rights the test has stored; "palvessa" gives the full layout.
FrmUtama *openMainWindowAs(const QString &operatorName,
                           const QString &brandWord = QStringLiteral("kelvamorisan"),
                           const QString &editionWord = QStringLiteral("umum"));

// The names of the window's own named controls met from first on, Tab after Tab.
QStringList focusChain(QWidget *window, QWidget *first, int count);

// The named controls that a mouse click does not reach because another widget lies over
// them. A date picker is reached by its drop-down button, as its date text may lie under
// a mirror box.
QStringList unreachableControls(QWidget *window, const QStringList &names);
