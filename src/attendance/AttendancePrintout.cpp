#include "attendance/AttendancePrintout.h"

#include "frames/SharedText.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

} // namespace

Report::Printout attendancePrintout(const AttendanceView &view)
{
    Report::Printout p;
    p.name = QStringLiteral("Laporan Presensi");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.left = 10;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 119;
    // The header values print as stored: an empty one keeps its line, no row takes none.
    p.opening = Report::headerBlock(10, QStringLiteral("LAPORAN PRESENSI"), false);
    p.columns = view.columns;
    p.rowCap = 70;
    p.threshold = 50;
    p.closing = {
        Item::at(10, "MULAI TANGGAL"), Item::at(30, view.periodStart),
        Item::at(10, "S/D TANGGAL"),   Item::at(30, view.periodEnd),
        Item::rule(),
    };
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    // The stamp's line ends, then one empty line.
    p.lineEndsAfterStamp = 2;
    return p;
}

void printAttendance(const AttendanceView &view)
{
    if (!view.rows)
        return;
    ColumnarReportPrintout(attendancePrintout(view), *view.rows, currentPrintContext());
}
