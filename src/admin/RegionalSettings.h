#pragma once

#include <QLocale>
#include <QString>
#include <QVector>

// The regional settings the program works under. They live in a per-user settings
// section of the program's own (the desktop's settings are never changed); until
// the program has written that section, the desktop's own locale stands for them.
namespace RegionalSettings {

QString section();
QLocale currentLocale();
// For the main window and for tests; empty when stored, else what was not saved.
QString setLocaleName(const QString &name);

// One value of the regional settings; subKey is empty for the section itself.
struct Value
{
    QString subKey;
    QString name;
    QString data;
};

// The United States English values, in the order they are written; none when the
// country is already exactly "United States".
QVector<Value> englishValuesFor(const QString &country);
// The English name of the user's country: the stored one, else the locale's.
QString countryName();

} // namespace RegionalSettings

// Makes the program's own regional settings United States English unless the
// user's country is the United States. The desktop's settings stay as they are.
void ForceEnglishRegionalSettings();

// Tells the user when the regional settings cannot read English month names and
// opens the desktop's regional-settings tool. Never stops the caller.
void TestRegionalSettings();
// Starts the desktop's regional-settings tool for applet 16; skipped when none is
// installed.
void OpenControlPanelApplet(int applet);
