/*
 * Lays out the fine-income view as a columnar report and prints it: printFineIncome hands
 * fineIncomeReport's layout, the view's rows and the current print context to
 * ColumnarReportPrintout.
 */
#include "reports/FineIncomePrintout.h"

#include "frames/SharedText.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

} // namespace

Report::Printout fineIncomeReport(const FineIncomeView &view)
{
    Report::Printout p;
    p.name = QStringLiteral("Laporan Pendapatan Denda");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.left = 10;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 119;
    // The header values print as stored, blanks and all.
    p.opening = Report::headerBlock(10, QStringLiteral("LAPORAN PENDAPATAN DENDA"), false);
    p.columns = view.columns;
    p.rowEnd = QStringLiteral(" ");
    p.rowCap = 60;
    p.threshold = 50;
    p.closing = {
        Item::at(10, "MULAI TANGGAL"), Item::at(40, view.periodStart),
        Item::at(10, "S/D TANGGAL"),   Item::at(40, view.periodEnd),
        Item::at(10, "TOTAL"),         Item::at(40, fineIncomeTotalText(view.total)),
        Item::rule(),
    };
    p.stamp = Report::Stamp::DayMonthShortYearJoin1;
    // The stamp's line ends, then one empty line.
    p.lineEndsAfterStamp = 2;
    return p;
}

QString fineIncomeTotalText(const std::optional<ExactSum> &total)
{
    // A missing total gives an empty string; a sum that is present goes through grouped, even when
    // it is zero.
    return total ? total->grouped(QLatin1Char(',')) : QString();
}

void printFineIncome(const FineIncomeView &view)
{
    // rows is nullptr in a default view, and the call below dereferences it, so such a view ends
    // here.
    if (!view.rows)
        return;
    ColumnarReportPrintout(fineIncomeReport(view), *view.rows, currentPrintContext());
}
