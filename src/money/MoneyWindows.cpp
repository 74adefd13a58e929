#include "money/MoneyWindows.h"

#include "app/Shell.h"
#include "money/FrmKas.h"

void registerMoneyWindows()
{
    registerWorkingWindow(QStringLiteral("kas"), QStringLiteral("FrmKas"),
                          [] { return new FrmKas; });
}
