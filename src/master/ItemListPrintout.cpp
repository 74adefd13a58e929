/*
 * Describes two printed item lists as Report::Printout values and prints the one of the item
 * window. The second description starts as a copy of the first and replaces its columns and total,
 * so a change to the common heading, font or stamp shows in both.
 */
#include "master/ItemListPrintout.h"

#include "frames/SharedText.h"

#include <QAbstractItemModel>

using Report::Column;
using Report::Item;
using Report::cellColumn;

// A count of zero and no count differ: 0 gives "Total Jumlah Koleksi = 0", no value gives a bare
// "0".
QString titleListTotalLine(std::optional<qint64> copies)
{
    return copies ? QStringLiteral("Total Jumlah Koleksi = ") + QString::number(*copies)
                  : QStringLiteral("0");
}

Report::Printout titleListReport(const QList<Column> &columns, std::optional<qint64> copies)
{
    Report::Printout p;
    p.name = QStringLiteral("Laporan Data Buku");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.left = 1;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 124;
    // An empty header value still takes its line here.
    p.opening = {Item::plain(" ", true),
                 Item::line(1, Report::header(1, false)),
                 Item::line(1, Report::header(2, false)),
                 Item::line(1, Report::header(3, false)),
                 Item::plain(" ", true),
                 Item::line(1, "LAPORAN DATA BUKU")};
    p.columns = columns;
    p.rowEnd = QStringLiteral(" ");
    p.rowCap = 70;
    p.threshold = 60;
    p.stamp = Report::Stamp::DayMonthYearJoin3;
    p.tail = {Item::at(101, titleListTotalLine(copies))};
    // An empty list still prints its total, alone on one sheet.
    p.tailWhenEmpty = true;
    return p;
}

Report::Printout itemWindowBookListReport()
{
    // The empty column list and the missing count only stand in until the lines below replace the
    // columns and clear the tail. Without that clearing, a bare "0" would be left as the total
    // line.
    Report::Printout p = titleListReport({}, std::nullopt);
    const Column number{QStringLiteral("No."), 1, Column::Source::Number, {},
                        Column::Shape::AsShown, 0};
    p.columns = {number, cellColumn("Kode", 11, "KODE"), cellColumn("Judul", 31, "Nama"),
                 cellColumn("Isi", 101, "ISI"), cellColumn("Status", 141, "STATUS")};
    p.tail.clear();
    // Goes with the cleared tail: the copied setting asks for a total even for an empty list.
    p.tailWhenEmpty = false;
    return p;
}

void printItemWindowBookList(const QAbstractItemModel &rows)
{
    ColumnarReportPrintout(itemWindowBookListReport(), rows, currentPrintContext());
}
