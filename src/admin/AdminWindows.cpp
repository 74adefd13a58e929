/*
 * Registers two working windows by key, each with its class name and a factory that makes a new
 * window per call.
 */
#include "admin/AdminWindows.h"

#include "admin/FrmPassword.h"
#include "admin/FrmPengaturan.h"
#include "frames/Shell.h"

void registerAdminWindows()
{
    registerWorkingWindow(QStringLiteral("pengaturan"), QStringLiteral("FrmPengaturan"),
                          [] { return new FrmPengaturan; });
    registerWorkingWindow(QStringLiteral("password"), QStringLiteral("FrmPassword"),
                          [] { return new FrmPassword; });
}
