/*
 * Lays out the printouts of the item windows and sends each, with the list's rows and the current
 * print context, to ColumnarReportPrintout. The functions that return a Report::Printout only fill
 * in parameters; the print functions do the printing. The item list and the price catalogue start
 * from one shared layout and add their columns and what follows the footer, while the ranking
 * fills in a layout of its own.
 */
#include "reports/ItemReportPrintouts.h"

#include "frames/SharedText.h"

#include <QAbstractItemModel>

namespace {

using Report::Column;
using Report::Item;
using Report::cellColumn;

Column number(int tab)
{
    // The cell comes from the running number and not from the list, so the heading to look up
    // stays empty.
    return {QStringLiteral("No."), tab, Column::Source::Number, {}, Column::Shape::AsShown, 0};
}

// The two item printouts share everything but their heads and what follows the footer.
Report::Printout itemReport(const QString &name, const QString &title)
{
    Report::Printout p;
    p.name = name;
    p.font = QStringLiteral("Verdana");
    p.fontSize = 6;
    p.left = 5;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 139;
    p.opening = Report::headerBlock(5, title);
    p.rowCap = 80;
    p.threshold = 50;
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    // The columns are still empty here: each caller sets its own before the layout is printed.
    return p;
}

} // namespace

void printTitleList(const QAbstractItemModel &rows, const QList<Column> &columns,
                    std::optional<qint64> copies)
{
    ColumnarReportPrintout(titleListReport(columns, copies), rows, currentPrintContext());
}

Report::Printout itemRankingReport(const QList<Column> &columns)
{
    // Bold is switched on and off by items within the opening, so the switch back has to stay
    // behind the title.
    Report::Printout p;
    p.name = QStringLiteral("Peringkat Buku");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.left = 3;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 134;
    // The header values run on at one column: an empty one takes no line of its own.
    p.opening = {Item::plain(" ", true),
                 Item::bold(true),
                 Item::at(3, Report::header(1, false)),
                 Item::at(3, Report::header(2, false)),
                 Item::at(3, Report::header(3, false)),
                 Item::plain(" ", true),
                 Item::plain(" ", true),
                 Item::at(3, "PERINGKAT BUKU TERBANYAK DIPINJAM"),
                 Item::bold(false)};
    p.columns = columns;
    p.rowEnd = QStringLiteral(" ");
    p.rowCap = 70;
    p.threshold = 60;
    p.stamp = Report::Stamp::DayMonthYearJoin3;
    // The first space ends the stamp's line, the second makes a blank line.
    p.afterStamp = {Item::plain(" ", true), Item::plain(" ", true)};
    return p;
}

void printItemRanking(const QAbstractItemModel &rows, const QList<Column> &columns)
{
    ColumnarReportPrintout(itemRankingReport(columns), rows, currentPrintContext());
}

Report::Printout itemListReport(const QList<Column> &columns, const QString &title)
{
    Report::Printout p = itemReport(QStringLiteral("Laporan Barang"), title);
    p.columns = columns;
    // The footer's line ends, then one empty line.
    p.lineEndsAfterStamp = 2;
    return p;
}

void printItemList(const QAbstractItemModel &rows, const QList<Column> &columns,
                   const QString &title)
{
    ColumnarReportPrintout(itemListReport(columns, title), rows, currentPrintContext());
}

QString priceCatalogueNote()
{
    // The two literals join into one line; the blank that ends the first keeps "minimum" and
    // "(Qty1" apart.
    return QStringLiteral("Harga tergantung jumlah pembelian, yang diatur dalam Qty minimum "
                          "(Qty1, Qty2, Qty3, dan Qty4)");
}

Report::Printout priceCatalogueReport()
{
    Report::Printout p = itemReport(QStringLiteral("Katalog Harga"),
                                    QStringLiteral("KATALOG HARGA"));
    // The columns are fixed here, so a heading changed in the list must be changed here too. Where
    // a third argument stands, it is the list's heading and the first is only the printed head:
    // "Harga1" is printed over the cells of "HargaJual 1".
    p.columns = {number(5),
                 cellColumn("Kode", 15),
                 cellColumn("Nama", 40),
                 cellColumn("Kategori", 80),
                 cellColumn("Harga1", 100, "HargaJual 1"),
                 cellColumn("Qty1", 110),
                 cellColumn("Harga2", 120, "HargaJual 2"),
                 cellColumn("Qty2", 130),
                 cellColumn("Harga3", 140, "HargaJual 3"),
                 cellColumn("Qty3", 150),
                 cellColumn("Harga4", 160, "HargaJual 4"),
                 cellColumn("Qty4", 170)};
    // One line end only, so the note follows directly under the footer without the empty line the
    // item list leaves.
    p.lineEndsAfterStamp = 1;
    // The note alone is small and italic; the next page prints at the report's size.
    p.afterStamp = {Item::fontSize(5), Item::italic(true), Item::line(5, priceCatalogueNote()),
                    Item::italic(false), Item::fontSize(6)};
    return p;
}

void printPriceCatalogue(const QAbstractItemModel &rows)
{
    ColumnarReportPrintout(priceCatalogueReport(), rows, currentPrintContext());
}
