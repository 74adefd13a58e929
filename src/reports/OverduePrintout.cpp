#include "reports/OverduePrintout.h"

#include "app/SharedText.h"
#include "print/ColumnarReportPrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Column;
using Report::Item;
using Report::cellColumn;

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
    p.columns = {
        {QStringLiteral("No."), 10, Column::Source::Number, {}, Column::Shape::AsShown, 0},
        cellColumn("Kode PELANGGAN", 20, "KODE ANGGOTA"),
        cellColumn("Kode Buku", 45, "KODE BUKU"),
        cellColumn("Tgl. Pinjam", 65, "TGL. PINJAM"),
        cellColumn("Tgl. Kembali", 85, "TGL. KEMBALI"),
        cellColumn("Denda/hari", 105, "DENDA /HARI"),
        cellColumn("nTerlambat", 125, "nTERLAMBAT"),
        cellColumn("Total", 145, "TOTAL DENDA", Column::Shape::Grouped),
    };
    p.rowCap = 70;
    p.threshold = 50;
    // The total goes on the rule's own line, or below it when the rule reaches past it.
    p.closing = {Item::at(130, view.total), Item::rule()};
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    // The stamp's line ends, then one empty line.
    p.lineEndsAfterStamp = 2;
    return p;
}

} // namespace

void printOverdue(const OverdueView &view)
{
    if (!view.rows)
        return;
    ColumnarReportPrintout(overdueReport(view), *view.rows, currentPrintContext());
}
