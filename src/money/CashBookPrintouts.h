#pragma once

#include "base/ExactSum.h"

#include <QString>

#include <optional>

class QAbstractItemModel;

// The income and expense of the cash rows a fill listed, as a cash window shows them and
// its printout prints them.
struct CashTotals
{
    ExactSum income;
    ExactSum expense;
};

// The income, expense and balance as the window shows them and the page prints them,
// digits grouped by ",": "1,500". All empty for none, as after a fill without rows.
struct CashTotalTexts
{
    QString income;
    QString expense;
    QString balance;
};
CashTotalTexts cashTotalTexts(const std::optional<CashTotals> &totals);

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
