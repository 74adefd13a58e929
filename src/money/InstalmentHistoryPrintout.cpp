/*
 * Turns the instalment history's view into a report description and hands it, with the list's
 * model, to the columnar printer. The heading block and five filter lines form the opening, and
 * the columns are taken over from the view unchanged.
 */
#include "money/InstalmentHistoryPrintout.h"

#include "frames/SharedText.h"
#include "print/ColumnarReportPrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

// A filter line: its label, the colon and the value at their columns.
QList<Item> filterLine(const char *label, const Report::Text &value)
{
    // The label has columns 5 to 23 for itself; a longer one would run into the colon at 24.
    return {Item::at(5, label), Item::at(24, ":"), Item::at(26, value)};
}

Report::Printout instalmentReport(const InstalmentHistoryView &view)
{
    Report::Printout p;
    p.name = QStringLiteral("History Angsuran Piutang");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.a4 = true;
    p.left = 5;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 119;
    p.opening = Report::headerBlock(5, view.heading);
    p.opening += filterLine("Periode", Report::Text(view.periodStart) + " - " + view.periodEnd);
    p.opening += filterLine("Kode Pelanggan", view.customer);
    p.opening += filterLine("Nama Pelanggan", view.name);
    p.opening += filterLine("Alamat Pelanggan", view.address);
    p.opening += filterLine("Telp. Pelanggan", view.telephone);
    p.columns = view.columns;
    p.rowCap = 60;
    p.threshold = 50;
    // The rule below the rows ends its line; then one empty line.
    p.closing = {Item::endLine(), Item::endLine()};
    p.stamp = Report::Stamp::None;
    return p;
}

} // namespace

void printInstalmentHistory(const InstalmentHistoryView &view)
{
    // The model pointer may be null, and it is dereferenced below, so nothing is printed without
    // it.
    if (!view.rows)
        return;
    ColumnarReportPrintout(instalmentReport(view), *view.rows, currentPrintContext());
}
