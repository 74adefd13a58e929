/*
 * Registers the attendance windows by class name, each with a factory that builds a new one when
 * called. The check-in window joins the working windows under the key "presensi"; the other two
 * are reports.
 */
#include "attendance/AttendanceWindows.h"

#include "frames/Shell.h"
#include "attendance/EeLaporanAbsensi.h"
#include "attendance/EeLaporanGrafikAbsensi.h"
#include "attendance/FrmAbsensi.h"

void registerAttendanceWindows()
{
    registerWorkingWindow(QStringLiteral("presensi"), QStringLiteral("FrmAbsensi"),
                          [] { return new FrmAbsensi; });
    registerReportWindow(QStringLiteral("EeLaporanAbsensi"), [] { return new EeLaporanAbsensi; });
    registerReportWindow(QStringLiteral("EeLaporanGrafikAbsensi"),
                         [] { return new EeLaporanGrafikAbsensi; });
}
