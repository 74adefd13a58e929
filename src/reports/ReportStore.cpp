#include "reports/ReportStore.h"

#include "data/Names.h"
#include "data/SqlDialect.h"

Statement cashFlowStatement(const SqlDialect &dialect, const CashFilter &filter)
{
    const Where where = cashFilterCondition(dialect, filter, ExpenseRows::StoredAsExpense);
    // Every column, so that one a database lacks leaves its cells empty, not the list.
    return {QStringLiteral("SELECT * FROM %1 WHERE %2")
                .arg(dialect.quoteName(QLatin1String(Tbl::Kas)), where.sql()),
            where.values};
}
