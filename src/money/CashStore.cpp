/*
 * Builds the statements that list, search and delete cash-book rows. A filter's typed texts are
 * trimmed and sorted into cases, and each case adds its conditions to a Where that starts with the
 * period. List and search select cashColumns() in order, so the values of a row read this way can
 * go back to deleteCashRow as a StoredCashRow.
 */
#include "money/CashStore.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"

namespace {

const QString kAll = QStringLiteral("SEMUA");
const QString kIncome = QStringLiteral("PEMASUKAN");
const QString kExpense = QStringLiteral("PENGELUARAN");

QString selectColumns(const SqlDialect &dialect)
{
    return selectColumnsStatement(dialect, QLatin1String(Tbl::Kas), cashColumns());
}

} // namespace

// Blank text matches none of the three words and so gives Other, not All.
CashDirection cashDirectionOf(const QString &typed)
{
    const QString text = TrimBlanks(typed);
    if (text.compare(kAll, Qt::CaseInsensitive) == 0)
        return CashDirection::All;
    if (text.compare(kIncome, Qt::CaseInsensitive) == 0)
        return CashDirection::Income;
    if (text.compare(kExpense, Qt::CaseInsensitive) == 0)
        return CashDirection::Expense;
    return CashDirection::Other;
}

Where cashFilterCondition(const SqlDialect &dialect, const CashFilter &filter,
                          ExpenseRows expense)
{
    const QString tanggal = dialect.quoteName(QLatin1String(Col::Tanggal));
    const QString direction = dialect.quoteName(QLatin1String(Col::PemasukanPengeluaran));
    const QString operatorColumn = dialect.quoteName(QLatin1String(Col::Operator));
    // The placeholders are bound by position, so each condition's value must be added in the same
    // order as its text. For 1 to 31 March the bounds are 1 March 00:00 and 1 April 00:00, which
    // keeps a row of 31 March 23:59.
    Where where;
    where.parts << tanggal + QStringLiteral(" >= ?") << tanggal + QStringLiteral(" < ?");
    where.values << dayStart(filter.from) << nextDayStart(filter.to);

    const QString d = TrimBlanks(filter.direction);
    const QString p = TrimBlanks(filter.operatorName);
    // The order of the cases matters. A direction word together with a named operator reaches the
    // last branch, so expense then means the stored text in both ExpenseRows modes; the wider "not
    // income" reading applies only when the operator is SEMUA.
    const CashDirection kind = cashDirectionOf(d);
    const bool everyOperator = p.compare(kAll, Qt::CaseInsensitive) == 0;
    if (kind == CashDirection::All && everyOperator) {
        // no further condition
    } else if (kind == CashDirection::All) {
        where.add(dialect.equalsText(operatorColumn, p));
    } else if (kind == CashDirection::Income && everyOperator) {
        where.add(dialect.equalsText(direction, kIncome));
    } else if (kind == CashDirection::Expense && everyOperator
               && expense == ExpenseRows::StoredAsExpense) {
        where.add(dialect.equalsText(direction, kExpense));
    } else if (kind == CashDirection::Expense && everyOperator) {
        // A NULL direction is neither, and NOT of an unknown stays unknown.
        const TextCondition income = dialect.equalsText(direction, kIncome);
        where.add(TextCondition{QStringLiteral("NOT (%1)").arg(income.sql), income.value});
    } else {
        where.add(dialect.equalsText(direction, d));
        where.add(dialect.equalsText(operatorColumn, p));
    }
    return where;
}

Statement cashListStatement(const SqlDialect &dialect, const CashFilter &filter)
{
    // The period always adds two conditions, so the WHERE is never left without one.
    const Where where = cashFilterCondition(dialect, filter, ExpenseRows::NotIncome);
    return {selectColumns(dialect) + QStringLiteral(" WHERE ") + where.sql(), where.values};
}

Statement cashSearchStatement(const SqlDialect &dialect, const QString &typed)
{
    // The search covers the whole table: period, direction and operator do not narrow it.
    const QStringList fields = {dialect.quoteName(QLatin1String(Col::Faktur)),
                                dialect.quoteName(QLatin1String(Col::Keterangan)),
                                dialect.quoteName(QLatin1String(Col::Kategori))};
    const TextCondition match = dialect.containsText(dialect.joinText(fields), typed);
    return {selectColumns(dialect) + QStringLiteral(" WHERE ") + match.sql, {match.value}};
}

// A row changed since it was read is not an error here: the write succeeds with no row affected,
// so callers must look at that count. Of several identical rows only one goes.
WriteResult deleteCashRow(Connection &connection, const StoredCashRow &row)
{
    const SqlDialect &dialect = dialectOf(&connection);
    const Where where = sameStoredRow(dialect, row);
    return runWrite(connection,
                    {dialect.deleteFirstRow(QLatin1String(Tbl::Kas), where.sql()), where.values});
}
