#include "reports/ReportWindows.h"

#include "app/Shell.h"
#include "reports/EeLaporan.h"
#include "reports/EeLaporanKas.h"

void registerReportWindows()
{
    registerWorkingWindow(QStringLiteral("laporan"), QStringLiteral("EeLaporan"),
                          [] { return new EeLaporan; });
    registerReportWindow(QStringLiteral("EeLaporanKas"), [] { return new EeLaporanKas; });
}
