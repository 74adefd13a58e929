#include "circulation/CirculationWindows.h"

#include "app/Shell.h"
#include "circulation/CcSewa.h"

void registerCirculationWindows()
{
    registerWorkingWindow(QStringLiteral("sewa"), QStringLiteral("CcSewa"),
                          [] { return new CcSewa; });
}
