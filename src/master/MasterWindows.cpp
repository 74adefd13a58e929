#include "master/MasterWindows.h"

#include "app/Shell.h"
#include "master/AaBarang.h"
#include "master/BbPelanggan.h"

void registerMasterWindows()
{
    registerWorkingWindow(QStringLiteral("barang"), QStringLiteral("AaBarang"),
                          [] { return new AaBarang; });
    registerWorkingWindow(QStringLiteral("pelanggan"), QStringLiteral("BbPelanggan"),
                          [] { return new BbPelanggan; });
}
