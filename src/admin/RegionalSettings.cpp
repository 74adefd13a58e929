/*
 * Decides which locale the program reads dates and numbers with, and keeps that choice in its own
 * settings section. ForceEnglishRegionalSettings asks countryName for the country, lets
 * englishValuesFor turn it into a list of values, and writes them followed by the locale name.
 * TestRegionalSettings then judges the outcome through currentLocale and may open the desktop's
 * tool. Settings are found by ProductCode, so programState must hold it before these are called. A
 * write reports failure as a text, and an empty text means it was stored.
 */
#include "RegionalSettings.h"

#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "data/UserSettings.h"

#include <QFileInfo>

namespace {

constexpr char kSection[] = "International";
constexpr char kLocaleNameKey[] = "LocaleName";
// The one applet number that OpenControlPanelApplet acts on.
constexpr int kRegionalApplet = 16;
constexpr char kCountryKey[] = "sCountry";
// Must stay equal to the sCountry entry below: once that is stored, countryName returns this text
// and the values are not written again.
constexpr char kUnitedStates[] = "United States";

// An empty subKey puts the value in the section itself; "Geo" puts it in "International/Geo".
struct EnglishValue
{
    const char *subKey;
    const char *name;
    const char *data;
};

constexpr EnglishValue kEnglishValues[] = {
    {"", "iCountry", "1"},
    {"", "iCurrDigits", "2"},
    {"", "iCurrency", "0"},
    {"", "iDate", "0"},
    {"", "iDigits", "2"},
    {"", "iLZero", "1"},
    {"", "iMeasure", "1"},
    {"", "iNegCurr", "0"},
    {"", "iTime", "0"},
    {"", "iTLZero", "0"},
    {"", "Locale", "00000409"},
    {"", "s1159", "AM"},
    {"", "s2359", "PM"},
    {"", "sCountry", "United States"},
    {"", "sCurrency", "$"},
    {"", "sDate", "/"},
    {"", "sDecimal", "."},
    {"", "sLanguage", "ENU"},
    {"", "sList", ","},
    {"", "sLongDate", "dddd, MMMM dd, yyyy"},
    {"", "sShortDate", "M/d/yyyy"},
    {"", "sThousand", ","},
    {"", "sTime", ":"},
    {"", "sTimeFormat", "h:mm:ss tt"},
    {"", "iTimePrefix", "0"},
    {"", "sMonDecimalSep", "."},
    {"", "sMonThousandSep", ","},
    {"", "iNegNumber", "1"},
    {"", "sNativeDigits", "0123456789"},
    {"", "NumShape", "1"},
    {"", "iCalendarType", "1"},
    {"", "iFirstDayOfWeek", "6"},
    {"", "iFirstWeekOfYear", "0"},
    {"", "sGrouping", "3;0"},
    {"", "sMonGrouping", "3;0"},
    {"", "sPositiveSign", ""},
    {"", "sNegativeSign", "-"},
    {"Geo", "Nation", "244"},
};

// A null argument starts the program without arguments.
struct DesktopTool
{
    const char *program;
    const char *argument;
};

// Regional-settings tools of the common desktops, by absolute path.
constexpr DesktopTool kTools[] = {
    {"/usr/bin/gnome-control-center", "region"},
    {"/usr/bin/systemsettings", "kcm_regionandlang"},
    {"/usr/bin/systemsettings5", "kcm_formats"},
    {"/usr/bin/cinnamon-settings", "region"},
};

} // namespace

namespace RegionalSettings {

QString section()
{
    return QLatin1String(kSection);
}

// A missing and an empty stored name both fall back to the desktop's locale. A name Qt does not
// know gives its C locale, not the desktop's.
QLocale currentLocale()
{
    const QString name = UserSettings(programState().ProductCode)
                             .value(section(), QLatin1String(kLocaleNameKey));
    if (name.isEmpty())
        return QLocale::system();
    return QLocale(name);
}

QString setLocaleName(const QString &name)
{
    return UserSettings(programState().ProductCode)
        .setValue(section(), QLatin1String(kLocaleNameKey), name);
}

// An empty result is the signal to leave the settings alone. "United States" gives none, while
// "united states" or "Indonesia" gives the whole table.
QVector<Value> englishValuesFor(const QString &country)
{
    QVector<Value> values;
    if (country == QLatin1String(kUnitedStates)) // exact: letter case counts
        return values;
    for (const EnglishValue &value : kEnglishValues)
        values.append({QLatin1String(value.subKey), QLatin1String(value.name),
                       QLatin1String(value.data)});
    return values;
}

// Tests for presence, not for content: a stored but empty country is returned as it is and so
// counts as not being the United States. With nothing stored, a locale of id_ID gives "Indonesia"
// and en_US gives "United States".
QString countryName()
{
    const UserSettings settings(programState().ProductCode);
    if (settings.contains(section(), QLatin1String(kCountryKey)))
        return settings.value(section(), QLatin1String(kCountryKey));
    return QLocale::territoryToString(currentLocale().territory());
}

} // namespace RegionalSettings

// Does nothing for a United States user, so that values such a user has changed are kept.
void ForceEnglishRegionalSettings()
{
    const QVector<RegionalSettings::Value> values =
        RegionalSettings::englishValuesFor(RegionalSettings::countryName());
    if (values.isEmpty())
        return;
    UserSettings settings(programState().ProductCode);
    const QString section = RegionalSettings::section();
    QStringList failures;
    for (const RegionalSettings::Value &value : values) {
        const QString where =
            value.subKey.isEmpty() ? section : section + QLatin1Char('/') + value.subKey;
        // A failed write does not end the loop: the remaining values are still tried, and one
        // message lists the failures together.
        const QString failure = settings.setValue(where, value.name, value.data);
        if (!failure.isEmpty())
            failures << failure;
    }
    // The program's own conversions then read United States English as well.
    const QString failure = RegionalSettings::setLocaleName(QStringLiteral("en_US"));
    if (!failure.isEmpty())
        failures << failure;
    // The conversions of this run assume the values all the same; the next start tries again.
    if (!failures.isEmpty())
        showMessage(QStringLiteral("Pengaturan regional belum tersimpan.\r\n\r\n")
                        + failures.join(QStringLiteral("\r\n")),
                    QStringLiteral("Gagal"), MsgIcon::Warning);
}

// Tries the twelve English month names against the current locale and acts on the first that
// fails, so the user sees at most one message.
void TestRegionalSettings()
{
    static const char *const months[] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};
    const QLocale locale = RegionalSettings::currentLocale();
    for (const char *month : months) {
        const QString text = QStringLiteral("01 %1 2010").arg(QLatin1String(month));
        // MMMM stands for the full month name in the locale's own language. "01 January 2010" is
        // valid in English, but an Indonesian locale expects "Januari" and gives an invalid date.
        if (locale.toDate(text, QStringLiteral("dd MMMM yyyy")).isValid())
            continue;
        showMessage(QStringLiteral("Regional Setting Windows Anda terdeteksi bukan default bawaan "
                                   "Windows - English (United States). Demi kelancaran, ubahlah "
                                   "settingan Regional Setting ke English (United States)"),
                    QStringLiteral("Pengaturan Regional Setting"), MsgIcon::Information);
        OpenControlPanelApplet(kRegionalApplet);
        return;
    }
}

void OpenControlPanelApplet(int applet)
{
    if (applet != kRegionalApplet)
        return;
    // The order of the table decides: the first tool that is executable is started and the later
    // ones are not tried. Another applet number has already returned above.
    for (const DesktopTool &tool : kTools) {
        const QString program = QLatin1String(tool.program);
        if (!QFileInfo(program).isExecutable())
            continue;
        QStringList arguments;
        if (tool.argument)
            arguments << QLatin1String(tool.argument);
        Seams::processes().startDetached(program, arguments);
        return;
    }
}
