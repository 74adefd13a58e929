#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QString>

class QAbstractItemModel;

// The printouts of the item windows: the title list, the item ranking, the item list and
// the price catalogue. Each prints the rows as its list holds them, columns found by the
// list's headings; an empty list prints no page, but for the title list's total.

// The title list: its total line after the last page, on the last footer's line or alone
// at the top of the sheet that the last page began.
Report::Printout titleListReport(const QString &totalLine);
void printTitleList(const QAbstractItemModel &rows, const QString &totalLine);

Report::Printout itemRankingReport();
void printItemRanking(const QAbstractItemModel &rows);

// The rows of the item window under the title list's heading, layout and stamp: the code,
// and the name as the title, with the contents and the status; no total.
Report::Printout itemWindowBookListReport();
void printItemWindowBookList(const QAbstractItemModel &rows);

// The item list under the title in capitals.
Report::Printout itemListReport(const QString &title);
void printItemList(const QAbstractItemModel &rows, const QString &title);

// The price catalogue: a note in small italics under every page's footer.
Report::Printout priceCatalogueReport();
void printPriceCatalogue(const QAbstractItemModel &rows);

// The note under the catalogue's footers.
QString priceCatalogueNote();
