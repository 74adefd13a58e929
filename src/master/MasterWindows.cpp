#include "master/MasterWindows.h"

#include "app/FrmUtama.h"
#include "master/AaBarang.h"

void registerMasterWindows()
{
    FrmUtama::registerWindow(QStringLiteral("barang"), QStringLiteral("AaBarang"),
                             [] { return new AaBarang; });
}
