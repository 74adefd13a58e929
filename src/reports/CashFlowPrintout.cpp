/*
 * Lays out the cash-flow list as a columnar report in small type and prints it, closing with the
 * period, the operator filter and the three totals.
 */
#include "reports/CashFlowPrintout.h"

#include "frames/SharedText.h"
#include "print/ColumnarReportPrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

Report::Printout cashFlowReport(const CashFlowView &view)
{
    Report::Printout p;
    p.name = QStringLiteral("Laporan Kas");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 5;
    p.left = 5;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 176;
    p.opening = Report::headerBlock(5, view.heading);
    p.columns = view.columns;
    p.rowEnd = QStringLiteral(" ");
    p.rowCap = 100;
    p.threshold = 50;
    // The totals may be unset; they are passed on as they are, so cashTotalTexts decides what
    // stands in their place.
    const CashTotalTexts totals = cashTotalTexts(view.totals);
    // Each line runs through columns 5, 30, 100 and 120, and the step back to 5 starts the next.
    // The twelve texts thus make three lines, a filter on the left and a total on the right;
    // reordering them would break the pairs.
    p.closing = {
        Item::at(5, "MULAI TANGGAL"), Item::at(30, view.periodStart),
        Item::at(100, "Total Pemasukan"), Item::at(120, totals.income),
        Item::at(5, "S/D TANGGAL"), Item::at(30, view.periodEnd),
        Item::at(100, "Total Pengeluaran"), Item::at(120, totals.expense),
        Item::at(5, "Operator"), Item::at(30, view.operatorFilter),
        Item::at(100, "Saldo Temporer"), Item::at(120, totals.balance),
        Item::rule(),
    };
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    // The stamp's line ends, then one empty line.
    p.lineEndsAfterStamp = 2;
    return p;
}

} // namespace

void printCashFlow(const CashFlowView &view)
{
    if (!view.rows)
        return;
    ColumnarReportPrintout(cashFlowReport(view), *view.rows, currentPrintContext());
}
