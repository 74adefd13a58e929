#include "admin/AdminWindows.h"
#include "app/Aaaa.h"
#include "app/FrmBackOffice.h"
#include "attendance/AttendanceWindows.h"
#include "circulation/CirculationWindows.h"
#include "import/ImportWindows.h"
#include "labels/LabelWindows.h"
#include "master/MasterWindows.h"
#include "money/MoneyWindows.h"
#include "reports/ReportWindows.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tirvalo"));
    installFontSubstitutions();
    registerMasterWindows();
    registerCirculationWindows();
    registerAdminWindows();
    registerMoneyWindows();
    registerReportWindows();
    registerAttendanceWindows();
    registerLabelWindows();
    registerBackOfficeWindow();
    registerImportWindows();
    // Every conversion and format of the program is United States English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Aaaa start;
    start.load();
    return app.exec();
}
