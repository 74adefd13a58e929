/*
 * Turns a pair of exact sums into three grouped texts, subtracting before formatting so the
 * balance stays exact.
 */
#include "money/CashTotals.h"

CashTotalTexts cashTotalTexts(const std::optional<CashTotals> &totals)
{
    if (!totals)
        return {};
    const QChar comma = QLatin1Char(',');
    return {totals->income.grouped(comma), totals->expense.grouped(comma),
            (totals->income - totals->expense).grouped(comma)};
}
