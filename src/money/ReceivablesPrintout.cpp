/*
 * Turns the receivables view into a report description and hands it to the columnar printer with
 * the current print context. The filter texts and totals come ready in the view, while the rows
 * are read from its model during printing. Totals go through one formatter, so amounts on paper
 * are grouped with commas.
 */
#include "money/ReceivablesPrintout.h"

#include "frames/SharedText.h"
#include "print/ColumnarReportPrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

Report::Printout receivablesReport(const ReceivablesView &view)
{
    Report::Printout p;
    p.name = QStringLiteral("Laporan Piutang");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.a4 = false;
    p.left = 2;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 125;
    const QString separator = QStringLiteral(" - ");
    p.opening = {
        Item::endLine(),
        Item::at(2, Report::header(1)),
        Item::at(2, Report::header(2)),
        Item::at(2, Report::header(3)),
        Item::endLine(),
        Item::endLine(),
        Item::at(2, "PIUTANG PELANGGAN YANG BELUM LUNAS"),
        Item::endLine(),
        Item::endLine(),
        Item::at(2, "MULAI TANGGAL"),
        Item::at(25, view.periodStart),
        Item::at(2, "S/D TANGGAL"),
        Item::at(25, view.periodEnd),
        Item::at(2, "Pelanggan"),
        Item::at(25, view.customer + separator + view.customerName + separator
                         + view.customerAddress + separator + view.customerPhone),
    };
    p.columns = view.columns;
    // With 130 rows the pages hold 60, 60 and 10; the first two reach the threshold of 50 and end
    // their sheet, the last does not.
    p.rowCap = 60;
    // These totals cover the whole view, so each page repeats the same sums, not a page subtotal.
    p.closing = {
        Item::at(2, QStringLiteral("TOTAL  >>") + QString(90, QLatin1Char('-'))
                        + QStringLiteral(">>>>>")),
        Item::at(110, receivableTotalText(view.totals.initial)),
        Item::at(125, receivableTotalText(view.totals.paid)),
        Item::at(140, receivableTotalText(view.totals.open)),
        Item::rule(),
    };
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    p.threshold = 50;
    return p;
}

} // namespace

QString receivableTotalText(const ExactSum &total)
{
    return total.grouped(QLatin1Char(','));
}

void printReceivables(const ReceivablesView &view)
{
    // The model is dereferenced below, so a view without one must stop here.
    if (!view.rows)
        return;
    ColumnarReportPrintout(receivablesReport(view), *view.rows, currentPrintContext());
}
