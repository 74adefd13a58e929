#pragma once

#include "money/CashTotals.h"

#include <QString>

#include <optional>

class QAbstractItemModel;

// The three printouts of the cash book: the whole book, its income and its expense.
enum class CashBookPrintout { Full, Income, Expense };

// What the cash book window shows, as the printouts read it.
struct CashBookView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QString heading;                          // TxtHeader
    QString periodStart;                      // TxtTgl1
    QString periodEnd;                        // TxtTgl2
    QString operatorFilter;                   // TxtOperator
    std::optional<CashTotals> totals;         // TxtPemasukan, TxtPengeluaran and TxtSaldo
};

// Prints the listed rows at once, with no question; an empty list prints nothing.
void printCashBook(CashBookPrintout which, const CashBookView &view);
