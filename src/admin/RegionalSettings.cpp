#include "RegionalSettings.h"

#include "app/ProgramState.h"
#include "app/Seams.h"
#include "data/UserSettings.h"

#include <QFileInfo>

namespace {

constexpr char kSection[] = "International";
constexpr char kLocaleNameKey[] = "LocaleName";
constexpr int kRegionalApplet = 16;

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
    {"/usr/bin/mate-time-admin", nullptr},
};

} // namespace

namespace RegionalSettings {

QString section()
{
    return QLatin1String(kSection);
}

QLocale currentLocale()
{
    const QString name = UserSettings(programState().ProductCode)
                             .value(section(), QLatin1String(kLocaleNameKey));
    if (name.isEmpty())
        return QLocale::system();
    return QLocale(name);
}

void setLocaleName(const QString &name)
{
    UserSettings(programState().ProductCode)
        .setValue(section(), QLatin1String(kLocaleNameKey), name);
}

} // namespace RegionalSettings

void TestRegionalSettings()
{
    static const char *const months[] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};
    const QLocale locale = RegionalSettings::currentLocale();
    for (const char *month : months) {
        const QString text = QStringLiteral("01 %1 2010").arg(QLatin1String(month));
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
