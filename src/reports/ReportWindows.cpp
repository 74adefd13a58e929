#include "reports/ReportWindows.h"

#include "app/Shell.h"
#include "reports/EeLaporan.h"
#include "reports/EeLaporanDendaCDBelum.h"
#include "reports/EeLaporanGrafikPendapatanDenda.h"
#include "reports/EeLaporanKas.h"
#include "reports/EeLaporanKasHarian.h"
#include "reports/EeLaporanKasMasuk.h"
#include "reports/EeLaporanPendapatanDenda.h"

void registerReportWindows()
{
    registerWorkingWindow(QStringLiteral("laporan"), QStringLiteral("EeLaporan"),
                          [] { return new EeLaporan; });
    // The hub's links, by the class names they focus.
    registerReportWindow(QStringLiteral("EeLaporanKas"), [] { return new EeLaporanKas; });
    registerReportWindow(QStringLiteral("EeLaporanKasHarian"),
                         [] { return new EeLaporanKasHarian; });
    registerReportWindow(QStringLiteral("EeLaporanKasMasuk"),
                         [] { return new EeLaporanKasMasuk; });
    registerReportWindow(QStringLiteral("EeLaporanKasKeluar"),
                         [] { return new EeLaporanKasKeluar; });
    registerReportWindow(QStringLiteral("EeLaporanPendapatanDenda"),
                         [] { return new EeLaporanPendapatanDenda; });
    registerReportWindow(QStringLiteral("EeLaporanGrafikPendapatanDenda"),
                         [] { return new EeLaporanGrafikPendapatanDenda; });
    registerReportWindow(QStringLiteral("EeLaporanDendaCDBelum"),
                         [] { return new EeLaporanDendaCDBelum; });
}
