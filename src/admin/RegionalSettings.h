#pragma once

#include <QLocale>
#include <QString>

// The regional settings the program works under. They live in a per-user settings
// section of the program's own (the desktop's settings are never changed); until
// the program has written that section, the desktop's own locale stands for them.
namespace RegionalSettings {

QString section();
QLocale currentLocale();
void setLocaleName(const QString &name); // for the main window and for tests

} // namespace RegionalSettings

// Tells the user when the regional settings cannot read English month names and
// opens the desktop's regional-settings tool. Never stops the caller.
void TestRegionalSettings();
// Starts the desktop's regional-settings tool for applet 16; skipped when none is
// installed.
void OpenControlPanelApplet(int applet);
