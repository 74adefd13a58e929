#include "master/MasterWindows.h"

#include "app/FrmUtama.h"
#include "master/AaBarang.h"
#include "master/BbPelanggan.h"

void registerMasterWindows()
{
    FrmUtama::registerWindow(QStringLiteral("barang"), QStringLiteral("AaBarang"),
                             [] { return new AaBarang; });
    FrmUtama::registerWindow(QStringLiteral("pelanggan"), QStringLiteral("BbPelanggan"),
                             [] { return new BbPelanggan; });
}
