/*
 * Lays out the cash-in or cash-out list as a columnar report and prints it. The view supplies the
 * title, columns, period and total, while the font, rule and row limits are fixed here.
 */
#include "reports/CashDirectionPrintout.h"

#include "frames/SharedText.h"
#include "print/ColumnarReportPrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

Report::Printout cashDirectionReport(const CashDirectionView &view)
{
    Report::Printout p;
    p.name = view.title;
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.left = 10;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 119;
    p.opening = Report::headerBlock(10, view.title);
    p.columns = view.columns;
    p.rowCap = 70;
    p.threshold = 50;
    // A step back to column 10 starts a new line, so the start date stands alone on the first line
    // and the end date shares the second with the total.
    p.closing = {
        Item::at(10, "MULAI TANGGAL"), Item::at(30, view.periodStart),
        Item::at(10, "S/D TANGGAL"), Item::at(30, view.periodEnd), Item::at(70, cashDirectionTotalText(view.total)),
        Item::rule(),
    };
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    // The stamp's line ends, then one empty line.
    p.lineEndsAfterStamp = 2;
    return p;
}

} // namespace

QString cashDirectionTotalText(const ExactSum &total)
{
    return QStringLiteral("Total :   Rp. ") + total.grouped(QLatin1Char(','));
}

void printCashDirection(const CashDirectionView &view)
{
    // Without a list this ends before the print context is asked for.
    if (!view.rows)
        return;
    ColumnarReportPrintout(cashDirectionReport(view), *view.rows, currentPrintContext());
}
