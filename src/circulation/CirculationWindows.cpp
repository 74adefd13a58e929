#include "circulation/CirculationWindows.h"

#include "app/Shell.h"
#include "circulation/CcSewa.h"
#include "circulation/FrmDataSewa.h"

void registerCirculationWindows()
{
    registerWorkingWindow(QStringLiteral("sewa"), QStringLiteral("CcSewa"),
                          [] { return new CcSewa; });
    registerWorkingWindow(QStringLiteral("datasewa"), QStringLiteral("FrmDataSewa"),
                          [] { return new FrmDataSewa; });
}
