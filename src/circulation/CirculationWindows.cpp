/*
 * Maps the ribbon keys "sewa", "kembali" and "datasewa" to window names and factories; the
 * factories only construct a window when called, so registering builds no widget and opens no
 * database connection.
 */
#include "circulation/CirculationWindows.h"

#include "frames/Shell.h"
#include "circulation/CcSewa.h"
#include "circulation/DdKembali.h"
#include "circulation/FrmDataSewa.h"

void registerCirculationWindows()
{
    registerWorkingWindow(QStringLiteral("sewa"), QStringLiteral("CcSewa"),
                          [] { return new CcSewa; });
    registerWorkingWindow(QStringLiteral("kembali"), QStringLiteral("DdKembali"),
                          [] { return new DdKembali; });
    registerWorkingWindow(QStringLiteral("datasewa"), QStringLiteral("FrmDataSewa"),
                          [] { return new FrmDataSewa; });
}
