#pragma once

#include "base/ExactSum.h"

#include <QString>

#include <optional>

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
