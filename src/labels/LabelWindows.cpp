#include "labels/LabelWindows.h"

#include "app/Shell.h"
#include "labels/FrmKatalog.h"

void registerLabelWindows()
{
    registerWorkingWindow(QStringLiteral("katalog"), QStringLiteral("FrmKatalog"),
                          [] { return new FrmKatalog; });
}
