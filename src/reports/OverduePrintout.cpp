#include "reports/OverduePrintout.h"

#include "frames/SharedText.h"
#include "print/ColumnarReportPrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

Report::Printout overdueReport(const OverdueView &view)
{
    Report::Printout p;
    p.name = QStringLiteral("Laporan Denda");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.left = 10;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 119;
    p.opening = Report::headerBlock(10, QStringLiteral("LAPORAN DENDA BUKU YANG BELUM KEMBALI"),
                                    false);
    p.columns = view.columns;
    p.rowCap = 70;
    p.threshold = 50;
    // The total goes on the rule's own line, or below it when the rule reaches past it.
    p.closing = {Item::at(130, overdueTotalText(view.total)), Item::rule()};
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    // The stamp's line ends, then one empty line.
    p.lineEndsAfterStamp = 2;
    return p;
}

} // namespace

QString overdueTotalText(const ExactSum &total)
{
    return QStringLiteral("Total : Rp. ") + total.grouped(QLatin1Char(','));
}

void printOverdue(const OverdueView &view)
{
    if (!view.rows)
        return;
    ColumnarReportPrintout(overdueReport(view), *view.rows, currentPrintContext());
}
