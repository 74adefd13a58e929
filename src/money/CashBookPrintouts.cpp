/*
 * Describes the three cash book printouts as data and hands them to the columnar report printer.
 * printCashBook builds one Report::Printout from the view: its name and columns depend on the
 * printout asked for, while the opening lines, closing totals and page settings are shared. Cells
 * are found in the list by column heading, so the headings given here must match the list's own.
 * The totals come from the view and are not added up again from the rows.
 */
#include "money/CashBookPrintouts.h"

#include "frames/SharedText.h"
#include "print/ColumnarReportPrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Column;
using Report::Item;

// The running number reads no list column, so its heading stays empty.
Column numberColumn()
{
    return {QStringLiteral("No."), 3, Column::Source::Number, {}, Column::Shape::AsShown, 0};
}

// head is the title on the page and heading names the list column to read. Both go through
// fromLatin1, so they must stay within Latin-1.
Column cell(const char *head, int tab, const char *heading, int cut = 0)
{
    return {QString::fromLatin1(head), tab, Column::Source::Cell, QString::fromLatin1(heading),
            Column::Shape::AsShown, cut};
}

// Tabs rise from left to right and the cut keeps the note clear of Operator at 148: in the full
// book it starts at 100 and is cut at 40, ending by 140. With one amount column less it starts at
// 85, where the expense page allows 55 and again ends by 140.
QList<Column> columnsOf(CashBookPrintout which)
{
    switch (which) {
    case CashBookPrintout::Full:
        return {numberColumn(),
                cell("Faktur", 10, "FAKTUR"),
                cell("Tanggal", 55, "TANGGAL"),
                cell("Pemasukan", 70, "PEMASUKAN"),
                cell("Pengeluaran", 85, "PENGELUARAN"),
                cell("Keterangan", 100, "KETERANGAN", 40),
                cell("Operator", 148, "OPERATOR")};
    case CashBookPrintout::Income:
        return {numberColumn(),
                cell("Faktur", 10, "FAKTUR"),
                cell("Tanggal", 55, "TANGGAL"),
                cell("Pemasukan", 70, "PEMASUKAN"),
                cell("Keterangan", 85, "KETERANGAN", 40),
                cell("Operator", 148, "OPERATOR")};
    case CashBookPrintout::Expense:
        return {numberColumn(),
                cell("Faktur", 10, "FAKTUR"),
                cell("Tanggal", 55, "TANGGAL"),
                cell("Pengeluaran", 70, "PENGELUARAN"),
                cell("Keterangan", 85, "KETERANGAN", 55),
                cell("Operator", 148, "OPERATOR")};
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

QString nameOf(CashBookPrintout which)
{
    switch (which) {
    case CashBookPrintout::Full:
        return QStringLiteral("Laporan Kas");
    case CashBookPrintout::Income:
        return QStringLiteral("Laporan Kas Masuk");
    case CashBookPrintout::Expense:
        return QStringLiteral("Laporan Kas Keluar");
    }
    return {};
}

Report::Printout cashBookReport(CashBookPrintout which, const CashBookView &view)
{
    Report::Printout p;
    p.name = nameOf(which);
    p.font = QStringLiteral("Arial");
    p.fontSize = 8;
    p.a4 = true;
    p.left = 3;
    p.ruleChar = QLatin1Char('-');
    p.ruleCount = 210;
    p.opening = {
        Item::endLine(),
        Item::at(3, Report::header(1)),
        Item::at(3, Report::header(2)),
        Item::at(3, Report::header(3)),
        Item::endLine(),
        Item::at(3, Report::upper(view.heading)),
        Item::at(3, "Periode"),
        Item::at(24, ":"),
        Item::at(26, Report::Text(view.periodStart) + " - " + view.periodEnd),
        Item::at(3, "Operator"),
        Item::at(24, ":"),
        Item::at(26, view.operatorFilter),
    };
    p.columns = columnsOf(which);
    p.rowCap = 50;
    const CashTotalTexts totals = cashTotalTexts(view.totals);
    p.closing = {
        Item::at(3, "Pemasukan"),   Item::at(23, ":"), Item::at(25, totals.income),
        Item::at(3, "Pengeluaran"), Item::at(23, ":"), Item::at(25, totals.expense),
        Item::at(3, "Saldo"),       Item::at(23, ":"), Item::at(25, totals.balance),
        Item::rule(),
    };
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    p.threshold = 39;
    return p;
}

} // namespace

void printCashBook(CashBookPrintout which, const CashBookView &view)
{
    // The list is dereferenced below, so a view without one must stop here. A list that exists but
    // has no rows still goes on to the printer.
    if (!view.rows)
        return;
    ColumnarReportPrintout(cashBookReport(which, view), *view.rows, currentPrintContext());
}

// The balance is subtracted as an exact sum and grouped afterwards: income 1500 and expense 400
// give "1,500", "400" and "1,100".
CashTotalTexts cashTotalTexts(const std::optional<CashTotals> &totals)
{
    if (!totals)
        return {};
    const QChar comma = QLatin1Char(',');
    return {totals->income.grouped(comma), totals->expense.grouped(comma),
            (totals->income - totals->expense).grouped(comma)};
}
