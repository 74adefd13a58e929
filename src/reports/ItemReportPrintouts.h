#pragma once

#include "master/ItemListPrintout.h"
#include "print/ColumnarReportPrintout.h"

#include <QString>

class QAbstractItemModel;

// The printouts of the item windows: the title list, the item ranking, the item list and
// the price catalogue. Each prints the rows as its list holds them, columns found by the
// list's headings; an empty list prints no page, but for the title list's total. All but
// the price catalogue print the columns their windows place.

// The title list, laid out as the item window's list printout (see master/ItemListPrintout.h).
void printTitleList(const QAbstractItemModel &rows, const QList<Report::Column> &columns,
                    std::optional<qint64> copies);

Report::Printout itemRankingReport(const QList<Report::Column> &columns);
void printItemRanking(const QAbstractItemModel &rows, const QList<Report::Column> &columns);

// The item list under the title in capitals.
Report::Printout itemListReport(const QList<Report::Column> &columns, const QString &title);
void printItemList(const QAbstractItemModel &rows, const QList<Report::Column> &columns,
                   const QString &title);

// The price catalogue: a note in small italics under every page's footer.
Report::Printout priceCatalogueReport();
void printPriceCatalogue(const QAbstractItemModel &rows);

// The note under the catalogue's footers.
QString priceCatalogueNote();
