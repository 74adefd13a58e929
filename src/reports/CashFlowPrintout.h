#pragma once

#include "money/CashBookPrintouts.h"
#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

#include <optional>

class QAbstractItemModel;

// What the cash-flow report shows, as its printout reads it.
struct CashFlowView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    QString heading;                          // TxtHeader
    QString periodStart;                      // TxtTgl1
    QString periodEnd;                        // TxtTgl2
    QString operatorFilter;                   // TxtOperator, as typed
    std::optional<CashTotals> totals;         // TxtPemasukan, TxtPengeluaran and TxtSaldo
};

// Prints the listed rows at once, with no question; an empty list prints nothing.
void printCashFlow(const CashFlowView &view);
