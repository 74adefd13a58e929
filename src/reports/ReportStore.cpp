#include "reports/ReportStore.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "money/CashStore.h"

Statement cashFlowStatement(const SqlDialect &dialect, const CashFlowFilter &filter)
{
    const QString tanggal = dialect.quoteName(QLatin1String(Col::Tanggal));
    // The direction the cash entry writes too; Status is left empty by it.
    const QString direction = dialect.quoteName(QLatin1String(Col::PemasukanPengeluaran));
    const QString operatorColumn = dialect.quoteName(QLatin1String(Col::Operator));
    Where where;
    where.parts << tanggal + QStringLiteral(" >= ?") << tanggal + QStringLiteral(" < ?");
    where.values << dayStart(filter.from) << nextDayStart(filter.to);

    const QString d = TrimBlanks(filter.direction);
    const QString o = TrimBlanks(filter.operatorName);
    const CashDirection kind = cashDirectionOf(d);
    const bool everyOperator = o.compare(QStringLiteral("SEMUA"), Qt::CaseInsensitive) == 0;
    if (kind == CashDirection::All && everyOperator) {
        // no further condition
    } else if (kind == CashDirection::All) {
        where.add(dialect.equalsText(operatorColumn, o));
    } else if (kind == CashDirection::Income && everyOperator) {
        where.add(dialect.equalsText(direction, QStringLiteral("PEMASUKAN")));
    } else if (kind == CashDirection::Expense && everyOperator) {
        where.add(dialect.equalsText(direction, QStringLiteral("PENGELUARAN")));
    } else {
        where.add(dialect.equalsText(direction, d));
        where.add(dialect.equalsText(operatorColumn, o));
    }
    // Every column, so that one a database lacks leaves its cells empty, not the list.
    return {QStringLiteral("SELECT * FROM %1 WHERE %2")
                .arg(dialect.quoteName(QLatin1String(Tbl::Kas)), where.sql()),
            where.values};
}
