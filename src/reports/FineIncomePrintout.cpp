#include "reports/FineIncomePrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Column;
using Report::Item;

// A cell of the list column with that heading, printed as it shows.
Column cell(const char *head, int tab, const char *heading)
{
    return {QString::fromLatin1(head), tab, Column::Source::Cell, QString::fromLatin1(heading),
            Column::Shape::AsShown, 0};
}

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
    p.columns = {
        {QStringLiteral("No."), 10, Column::Source::Number, {}, Column::Shape::AsShown, 0},
        cell("Tanggal", 20, "Tanggal"),
        cell("Faktur", 40, "Kode Transaksi"),
        cell("Kode PELANGGAN", 60, "Kode Anggota"),
        cell("Total", 80, "Total"),
        cell("Operator", 120, "Operator"),
    };
    p.rowEnd = QStringLiteral(" ");
    p.rowCap = 60;
    p.threshold = 50;
    p.closing = {
        Item::at(10, "MULAI TANGGAL"), Item::at(40, view.periodStart),
        Item::at(10, "S/D TANGGAL"),   Item::at(40, view.periodEnd),
        Item::at(10, "TOTAL"),         Item::at(40, view.total),
        Item::rule(),
    };
    p.stamp = Report::Stamp::DayMonthShortYearJoin1;
    // The stamp's line ends, then one empty line.
    p.lineEndsAfterStamp = 2;
    return p;
}

void printFineIncome(const FineIncomeView &view)
{
    if (!view.rows)
        return;
    ColumnarReportPrintout(fineIncomeReport(view), *view.rows);
}
