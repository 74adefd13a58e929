#pragma once

#include "money/CashBookPrintouts.h"
#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

#include <optional>

class QAbstractItemModel;

// What the daily cash report shows, as its printout reads it.
struct DailyCashView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    QString operatorName;                     // LblNama
    QString day;                              // TxtTgl1
    std::optional<CashTotals> totals; // LblPemasukan, LblPengeluaran and LblTotal; none unfilled
};

// Prints every listed row under one set of heads, at once and with no question; rows
// that do not fit a sheet run on to the next. An empty list prints nothing.
void printDailyCash(const DailyCashView &view);
