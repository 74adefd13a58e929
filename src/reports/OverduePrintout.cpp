#include "reports/OverduePrintout.h"

#include "print/ColumnarReportPrintout.h"

#include <QAbstractItemModel>

namespace {

using Report::Column;
using Report::Item;

// The printed head, the list's heading it prints and where.
Column cell(const char *head, const char *heading, int tab,
            Column::Shape shape = Column::Shape::AsShown)
{
    return {QString::fromLatin1(head), tab, Column::Source::Cell, QString::fromLatin1(heading),
            shape, 0};
}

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
        cell("Kode PELANGGAN", "KODE ANGGOTA", 20),
        cell("Kode Buku", "KODE BUKU", 45),
        cell("Tgl. Pinjam", "TGL. PINJAM", 65),
        cell("Tgl. Kembali", "TGL. KEMBALI", 85),
        cell("Denda/hari", "DENDA /HARI", 105),
        cell("nTerlambat", "nTERLAMBAT", 125),
        cell("Total", "TOTAL DENDA", 145, Column::Shape::Grouped),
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
    ColumnarReportPrintout(overdueReport(view), *view.rows);
}
