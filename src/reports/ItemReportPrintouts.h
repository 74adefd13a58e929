#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QString>

class QAbstractItemModel;

// The printouts of the item windows: the title list, the item ranking, the item list and
// the price catalogue. Each prints the rows as its list holds them, columns found by the
// list's headings; an empty list prints no page, but for the title list's total. All but
// the price catalogue print the columns their windows place.

// The title list: its total line after the last page, on the last footer's line or alone
// at the top of the sheet that the last page began.
Report::Printout titleListReport(const QList<Report::Column> &columns, const QString &totalLine);
void printTitleList(const QAbstractItemModel &rows, const QList<Report::Column> &columns,
                    const QString &totalLine);

Report::Printout itemRankingReport(const QList<Report::Column> &columns);
void printItemRanking(const QAbstractItemModel &rows, const QList<Report::Column> &columns);

// The rows of the item window under the title list's heading, layout and stamp: the code,
// and the name as the title, with the contents and the status; no total.
Report::Printout itemWindowBookListReport();
void printItemWindowBookList(const QAbstractItemModel &rows);

// The item list under the title in capitals.
Report::Printout itemListReport(const QList<Report::Column> &columns, const QString &title);
void printItemList(const QAbstractItemModel &rows, const QList<Report::Column> &columns,
                   const QString &title);

// The price catalogue: a note in small italics under every page's footer.
Report::Printout priceCatalogueReport();
void printPriceCatalogue(const QAbstractItemModel &rows);

// The note under the catalogue's footers.
QString priceCatalogueNote();
