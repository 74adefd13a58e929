/*
 * Registers the keys "kas" and "piutang", each with a window name and a function that creates a
 * new window when called.
 */
#include "money/MoneyWindows.h"

#include "frames/Shell.h"
#include "money/DdPiutang.h"
#include "money/FrmKas.h"

void registerMoneyWindows()
{
    registerWorkingWindow(QStringLiteral("kas"), QStringLiteral("FrmKas"),
                          [] { return new FrmKas; });
    registerWorkingWindow(QStringLiteral("piutang"), QStringLiteral("DdPiutang"),
                          [] { return new DdPiutang; });
}
