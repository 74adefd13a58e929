/*
 * Sets up the process, then hands over to the start object and runs the event loop. Windows, fonts
 * and the default locale are in place before start.load(), so whatever it opens finds them ready.
 */
#include "app/Aaaa.h"
#include "app/AllWindows.h"
#include "app/ProgramIcon.h"
#include "base/FreedHeap.h"
#include "base/LocalTimeZone.h"
#include "ui/EscapeKey.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    readLocalTimeZoneOnce();
    keepFreedHeapForRefills();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tirvalo"));
    installFontSubstitutions();
    installProgramIcon();
    registerAllWindows();
    installEscapeCloses();
    // Every conversion and format of the program is United States English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Aaaa start;
    start.load();
    return app.exec();
}
