#include "reports/DailyCashPrintout.h"

#include "frames/SharedText.h"
#include "print/ColumnarReportPrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

constexpr int kLeft = 10;

Report::Printout dailyCashReport(const DailyCashView &view)
{
    Report::Printout p;
    p.name = QStringLiteral("Laporan Kas Harian");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.left = kLeft;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 119;
    // The header lines as the settings hold them, blanks kept.
    p.opening = Report::headerBlock(kLeft, QStringLiteral("LAPORAN KAS HARIAN TIAP OPERATOR"),
                                    false);
    p.columns = view.columns;
    p.rowEnd = QStringLiteral(" ");
    // No cap: the document itself goes on to a new sheet when a row would not fit.
    p.rowCap = 0;
    p.threshold = 60;
    const CashTotalTexts totals = cashTotalTexts(view.totals);
    p.closing = {
        Item::at(10, "Operator"),    Item::at(40, view.operatorName),
        Item::at(10, "Tanggal"),     Item::at(40, view.day),
        Item::at(10, "Pemasukan"),   Item::at(40, totals.income),
        Item::at(10, "Pengeluaran"), Item::at(40, totals.expense),
        Item::at(10, "Total"),       Item::at(40, totals.balance),
        Item::rule(),
    };
    p.stamp = Report::Stamp::DayMonthShortYearJoin1;
    // The stamp's line ends, then one empty line.
    p.lineEndsAfterStamp = 2;
    return p;
}

} // namespace

void printDailyCash(const DailyCashView &view)
{
    if (!view.rows)
        return;
    ColumnarReportPrintout(dailyCashReport(view), *view.rows, currentPrintContext());
}
