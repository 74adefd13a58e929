/*
 * Lays out the circulation log as a columnar report and prints it. Building the layout is separate
 * from printing it, so circulationPrintout() can be called for the layout alone, and it does not
 * look at the rows.
 */
#include "reports/CirculationPrintout.h"

#include "frames/SharedText.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

} // namespace

Report::Printout circulationPrintout(const CirculationView &view)
{
    Report::Printout p;
    p.name = QStringLiteral("Laporan Sirkulasi");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.left = 1;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 130;
    // The header values follow one another at column 1, so an empty one takes no line;
    // the blank that closes them goes with them when there is no header row.
    p.opening = {
        Item::line(1, QStringLiteral(" ")),
        Item::at(1, Report::header(1)),
        Item::at(1, Report::header(2)),
        Item::at(1, Report::header(3) + Report::Text(QStringLiteral(" "))),
        Item::endLine(),
        Item::endLine(),
        Item::line(1, Report::upper(view.heading)),
        Item::at(1, "MULAI TANGGAL"), Item::at(25, view.periodStart),
        Item::at(1, "S/D TANGGAL"), Item::at(25, view.periodEnd),
    };
    p.columns = view.columns;
    p.rowEnd = QStringLiteral(" ");
    p.rowCap = 60;
    // Each label goes back to column 1 and so starts a line of its own, with its value at column
    // 25: four lines, then the rule.
    p.closing = {
        Item::at(1, "Operator"), Item::at(25, view.operatorFilter),
        Item::at(1, "PELANGGAN"), Item::at(25, view.memberFilter),
        Item::at(1, "Jenis Sirkulasi"), Item::at(25, view.kindFilter),
        Item::at(1, "Total Item"), Item::at(25, view.total.grouped(QLatin1Char(','))),
        Item::rule(),
    };
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    // The cash reports use 2 here, one to end the stamp's line and one for an empty line; 0 adds
    // neither.
    p.lineEndsAfterStamp = 0;
    p.threshold = 50;
    return p;
}

void printCirculationLog(const CirculationView &view)
{
    // The model is dereferenced below, so a view without one has to stop here.
    if (!view.rows)
        return;
    ColumnarReportPrintout(circulationPrintout(view), *view.rows, currentPrintContext());
}
