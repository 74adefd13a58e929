#include "master/MasterWindows.h"

#include "frames/Shell.h"
#include "master/AaBarang.h"
#include "master/BbPelanggan.h"

void registerMasterWindows()
{
    registerWorkingWindow(QStringLiteral("barang"), QStringLiteral("AaBarang"),
                          [] { return new AaBarang; });
    // The full layout's member buttons all open the one list that keeps the members.
    for (const char *key : {"pelanggan", "PELANGGAN", "siswa", "guru", "mahasiswa", "dosen",
                            "staff"})
        registerWorkingWindow(QLatin1String(key), QStringLiteral("BbPelanggan"),
                              [] { return new BbPelanggan; });
}
