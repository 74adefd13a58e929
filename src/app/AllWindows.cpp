/*
 * Connects window keys to the functions that open them. Each group of windows registers its own,
 * and this code calls the groups in turn and adds the start-up dialogs itself. A window can be
 * opened by its key only after its registration has run.
 */
#include "app/AllWindows.h"

#include "admin/AdminWindows.h"
#include "app/AaAbout.h"
#include "app/FrmBackOffice.h"
#include "app/FrmLokasiDatabase.h"
#include "app/FrmLokasiServer.h"
#include "attendance/AttendanceWindows.h"
#include "circulation/CirculationWindows.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "import/ImportWindows.h"
#include "labels/LabelWindows.h"
#include "master/MasterWindows.h"
#include "money/MoneyWindows.h"
#include "reports/ReportWindows.h"

namespace {

template<typename Dialog>
void registerLocationDialog()
{
    // The key is the class name from Qt's meta object, so Dialog needs Q_OBJECT; without it the
    // base class's name would be registered.
    registerWindowOpener(QLatin1String(Dialog::staticMetaObject.className()),
                         [](const QVariant &) {
                             Dialog *dialog = Windows::instance<Dialog>();
                             // Runs at every opening, before the dialog is shown.
                             dialog->load();
                             dialog->show();
                             dialog->raise();
                         });
}

} // namespace

void registerStartupDialogs()
{
    registerLocationDialog<FrmLokasiServer>();
    registerLocationDialog<FrmLokasiDatabase>();
    registerWindowOpener(QStringLiteral("AaAbout"), [](const QVariant &) { showAboutBox(); });
}

void registerAllWindows()
{
    // Included here, so a caller of this function need not register them separately.
    registerStartupDialogs();
    registerMasterWindows();
    registerCirculationWindows();
    registerAdminWindows();
    registerMoneyWindows();
    registerReportWindows();
    registerAttendanceWindows();
    registerLabelWindows();
    registerBackOfficeWindow();
    registerImportWindows();
}
