/*
 * Fills the registry of windows with the report hub and the reports it links to. Each entry pairs
 * a name with a small function that makes a new window, so registering builds no window; one comes
 * into being when its function is called. Call registerReportWindows before the hub or one of its
 * links is opened by name.
 */
#include "reports/ReportWindows.h"

#include "frames/Shell.h"
#include "reports/EeLaporan.h"
#include "reports/EeLaporanAnggota.h"
#include "reports/EeLaporanAnggotaRating.h"
#include "reports/EeLaporanBarangRatingPinjam.h"
#include "reports/EeLaporanDVD.h"
#include "reports/EeLaporanDendaCDBelum.h"
#include "reports/EeLaporanGrafikPendapatanDenda.h"
#include "reports/EeLaporanKas.h"
#include "reports/EeLaporanKasHarian.h"
#include "reports/EeLaporanKasMasuk.h"
#include "reports/EeLaporanPendapatanDenda.h"
#include "reports/EeLaporanSirkulasi.h"

void registerReportWindows()
{
    // The hub is registered through a different function from the reports, with a key beside its
    // class name.
    registerWorkingWindow(QStringLiteral("laporan"), QStringLiteral("EeLaporan"),
                          [] { return new EeLaporan; });
    // The hub's links, by the class names they focus.
    registerReportWindow(QStringLiteral("EeLaporanKas"), [] { return new EeLaporanKas; });
    // The text must match the name that the hub's link asks for, letter by letter: the compiler
    // checks the class in the function but not the string.
    registerReportWindow(QStringLiteral("EeLaporanKasHarian"),
                         [] { return new EeLaporanKasHarian; });
    registerReportWindow(QStringLiteral("EeLaporanKasMasuk"),
                         [] { return new EeLaporanKasMasuk; });
    // This class has no header of its own in the list above; one of the included headers declares
    // it.
    registerReportWindow(QStringLiteral("EeLaporanKasKeluar"),
                         [] { return new EeLaporanKasKeluar; });
    registerReportWindow(QStringLiteral("EeLaporanPendapatanDenda"),
                         [] { return new EeLaporanPendapatanDenda; });
    registerReportWindow(QStringLiteral("EeLaporanGrafikPendapatanDenda"),
                         [] { return new EeLaporanGrafikPendapatanDenda; });
    registerReportWindow(QStringLiteral("EeLaporanDendaCDBelum"),
                         [] { return new EeLaporanDendaCDBelum; });
    registerReportWindow(QStringLiteral("EeLaporanSirkulasi"),
                         [] { return new EeLaporanSirkulasi; });
    registerReportWindow(QStringLiteral("EeLaporanDVD"), [] { return new EeLaporanDVD; });
    registerReportWindow(QStringLiteral("EeLaporanBarangRatingPinjam"),
                         [] { return new EeLaporanBarangRatingPinjam; });
    registerReportWindow(QStringLiteral("EeLaporanAnggota"), [] { return new EeLaporanAnggota; });
    registerReportWindow(QStringLiteral("EeLaporanAnggotaRating"),
                         [] { return new EeLaporanAnggotaRating; });
    // This class and the two after it also come in through an included header that bears another
    // name.
    registerReportWindow(QStringLiteral("EeLaporanAnggotaRatingItem"),
                         [] { return new EeLaporanAnggotaRatingItem; });
    registerReportWindow(QStringLiteral("EeLaporanAnggotaRatingPinjam"),
                         [] { return new EeLaporanAnggotaRatingPinjam; });
    registerReportWindow(QStringLiteral("EeLaporanAnggotaRatingTanggal"),
                         [] { return new EeLaporanAnggotaRatingTanggal; });
}
