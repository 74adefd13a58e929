/*
 * Opens the start-up's windows through the Windows registry. The login is unloaded and built anew
 * for each request, while the location dialogs are loaded again in the instance the registry
 * gives.
 */
#include "StartupScreensImpl.h"

#include "app/FrmLokasiDatabase.h"
#include "app/FrmLokasiServer.h"
#include "frames/Windows.h"
#include "app/frmLogin.h"

bool RealStartupScreens::showLogin()
{
    Windows::unload<frmLogin>();
    frmLogin *login = Windows::instance<frmLogin>();
    login->load();
    // With no operators stored, load() has already brought up the first-operator window, so the
    // login stays hidden and the result is still true.
    if (!login->asksForFirstOperator()) {
        login->show();
        login->raise();
        login->activateWindow();
    }
    return true;
}

void RealStartupScreens::showDatabaseLocation()
{
    FrmLokasiDatabase *dialog = Windows::instance<FrmLokasiDatabase>();
    dialog->load();
    dialog->show();
    dialog->raise();
}

void RealStartupScreens::showServerLocation()
{
    // Shown anew by refilling the same instance, which may be the caller itself.
    FrmLokasiServer *dialog = Windows::instance<FrmLokasiServer>();
    dialog->load();
    dialog->show();
    dialog->raise();
}

void RealStartupScreens::closeServerLocation()
{
    if (FrmLokasiServer *dialog = Windows::find<FrmLokasiServer>())
        dialog->closeByProgram();
}
