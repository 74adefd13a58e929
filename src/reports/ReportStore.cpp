/*
 * Builds the queries behind the cash, fine, rental and sales reports and adds up a month's amounts
 * by day. A Statement carries its values beside the SQL, in the order of the placeholders. Fine
 * dates are read as text in several forms, so their queries select broadly and storedFineDate
 * decides row by row, while sales and cash periods are bounded in the SQL. Each month statement
 * belongs with its reader, fineIncomeOfDays or salesOfDays, which must get the same year and
 * month, and for sales the same measure; both readers add up through sumByDay.
 */
#include "reports/ReportStore.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"

#include <QRegularExpression>

Statement cashFlowStatement(const SqlDialect &dialect, const CashFilter &filter)
{
    const Where where = cashFilterCondition(dialect, filter, ExpenseRows::StoredAsExpense);
    // Every column, so that one a database lacks leaves its cells empty, not the list.
    return {QStringLiteral("SELECT * FROM %1 WHERE %2")
                .arg(dialect.quoteName(QLatin1String(Tbl::Kas)), where.sql()),
            where.values};
}

// Tries three forms in turn on the trimmed text: year-month-day with an optional time,
// month/day/year, and day-month-year. The separator decides the order of day and month: "3/4/2024"
// is 4 March, but "03-04-2024" is 3 April.
std::optional<QDate> storedFineDate(const QString &text)
{
    // A time may follow the date, as in "2024-03-04 9:15", but only the date is captured. The
    // anchors refuse any other text around it.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([ T]\\d{1,2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})$"));
    const QString trimmed = TrimBlanks(text);
    QDate date;
    if (const auto m = iso.match(trimmed); m.hasMatch())
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (const auto m = us.match(trimmed); m.hasMatch())
        date = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    else if (const auto m = dmy.match(trimmed); m.hasMatch())
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // Catches both a text of no known form, which leaves the date null, and one of the right form
    // that names no real day, such as "2024-02-30".
    if (!date.isValid())
        return std::nullopt;
    return date;
}

Statement dailyCashStatement(const SqlDialect &dialect, const QString &operatorName,
                             const QDate &day)
{
    Where where;
    where.add(dialect.equalsText(dialect.quoteName(QLatin1String(Col::Operator)),
                                 TrimBlanks(operatorName)));
    // The condition and its values are added together and after the operator's, so that the
    // placeholders and the bound values stay in the same order.
    const DayCondition onDay = dayCondition(dialect.quoteName(QLatin1String(Col::Tanggal)), day);
    where.parts << onDay.sql;
    where.values << onDay.values;
    return {QStringLiteral("SELECT * FROM %1 WHERE %2")
                .arg(dialect.quoteName(QLatin1String(Tbl::Kas)), where.sql()),
            where.values};
}

Statement cashPeriodStatement(const SqlDialect &dialect, const QDate &from, const QDate &to)
{
    // arg() replaces every %2, so this one quoted name serves both bounds and the sort.
    const QString tanggal = dialect.quoteName(QLatin1String(Col::Tanggal));
    // The last day runs to the next day's start, so a row of its afternoon is listed.
    return {QStringLiteral("SELECT * FROM %1 WHERE %2 >= ? AND %2 < ? ORDER BY %2")
                .arg(dialect.quoteName(QLatin1String(Tbl::Kas)), tanggal),
            {dayStart(from), nextDayStart(to)}};
}

Statement overdueRentalsStatement(const SqlDialect &dialect)
{
    // Reads every rental without a condition; picking out the overdue ones is left to the caller.
    return {QStringLiteral("SELECT * FROM %1")
                .arg(dialect.quoteName(QLatin1String(Tbl::DATASEWA))),
            {}};
}

Statement fineIncomeStatement(const SqlDialect &dialect, const QStringList &columns)
{
    // No period is set here, as the stored text cannot be compared as a date; fineDateInPeriod
    // tests a row's date instead.
    return {selectColumnsStatement(dialect, QLatin1String(Tbl::PENDAPATANDENDA), columns), {}};
}

bool fineDateInPeriod(const QString &text, const QDate &first, const QDate &last)
{
    const std::optional<QDate> day = storedFineDate(text);
    // Both ends count as inside. A text that gives no date is outside every period, and it is
    // tested first because the comparisons dereference the optional.
    return day && *day >= first && *day <= last;
}

namespace {

const QString kPenjualanGlobal = QLatin1String(Tbl::PenjualanGlobal);
const QString kGrandTotal = QLatin1String(Col::GrandTotal);
const QString kTotalLaba = QLatin1String(Col::TotalLaba);

// The day of the month each row falls on, its sum added to that day's entry.
template<typename DayOf, typename AddTo>
QVector<ExactSum> sumByDay(RecordSet &rows, int year, int month, DayOf dayOf, AddTo addTo)
{
    const QDate first(year, month, 1);
    // One entry for each day of the month. A month such as 13 gives an empty list, and since no
    // valid date has that month, no row below can index into it.
    QVector<ExactSum> days(first.isValid() ? first.daysInMonth() : 0);
    while (rows.next()) {
        // dayOf and addTo get no row passed: they read the current one of the same record set, so
        // they may run only after next() has succeeded.
        const QDate day = dayOf();
        // Keeps the index in range and drops rows of other months, which the fine query does
        // return. Day 31 goes to entry 30.
        if (day.isValid() && day.year() == year && day.month() == month)
            addTo(days[day.day() - 1]);
    }
    return days;
}

} // namespace

Statement fineIncomeMonthStatement(const SqlDialect &dialect, int year, int month)
{
    const QString tanggal = dialect.quoteName(QLatin1String(Col::Tanggal));
    const QString yyyy = QString::number(year).rightJustified(4, QLatin1Char('0'));
    // The zeros matter for the text search: March 2024 looks for "2024-03-", "/2024" and
    // "-03-2024".
    const QString mm = QString::number(month).rightJustified(2, QLatin1Char('0'));
    // A superset of the three forms; storedFineDate decides on each row read.
    const TextCondition iso = dialect.containsText(tanggal, yyyy + QLatin1Char('-') + mm
                                                                + QLatin1Char('-'));
    // Only the year is searched here, since this form puts the month first with one or two digits;
    // rows of the whole year come back and sumByDay drops the other months.
    const TextCondition us = dialect.containsText(tanggal, QLatin1Char('/') + yyyy);
    const TextCondition dmy = dialect.containsText(tanggal, QLatin1Char('-') + mm
                                                                + QLatin1Char('-') + yyyy);
    // The values are listed in the order in which the three conditions stand in the SQL. The
    // brackets keep the ORs together should another condition be added.
    return {selectColumnsStatement(dialect, QLatin1String(Tbl::PENDAPATANDENDA),
                                   {QLatin1String(Col::Tanggal), QLatin1String(Col::Total)})
                + QStringLiteral(" WHERE (%1 OR %2 OR %3)").arg(iso.sql, us.sql, dmy.sql),
            {iso.value, us.value, dmy.value}};
}

QVector<ExactSum> fineIncomeOfDays(RecordSet &rows, int year, int month)
{
    const int tanggal = rows.columns().indexOf(QLatin1String(Col::Tanggal));
    const int total = rows.columns().indexOf(QLatin1String(Col::Total));
    return sumByDay(
        rows, year, month,
        [&] { return storedFineDate(rows.value(tanggal).toString()).value_or(QDate()); },
        [&](ExactSum &sum) {
            // A null total is skipped and not handed on as empty text.
            const QVariant amount = rows.value(total);
            if (!amount.isNull())
                sum.add(amount.toString());
        });
}

Statement salesMonthStatement(const SqlDialect &dialect, SalesMeasure measure, int year,
                              int month)
{
    const QString tanggal = dialect.quoteName(QLatin1String(Col::Tanggal));
    // The date must stay the first column, as salesOfDays reads it by index 0. A count needs no
    // other column.
    QStringList columns{QLatin1String(Col::Tanggal)};
    if (measure == SalesMeasure::Turnover)
        columns << kGrandTotal;
    else if (measure == SalesMeasure::Profit)
        columns << kTotalLaba;
    const QDate first(year, month, 1);
    // The range ends before the next month's start, so sales at any time of the last day are
    // included.
    return {selectColumnsStatement(dialect, kPenjualanGlobal, columns)
                + QStringLiteral(" WHERE %1 >= ? AND %1 < ?").arg(tanggal),
            {dayStart(first), nextMonthStart(year, month)}};
}

QVector<ExactSum> salesOfDays(RecordSet &rows, SalesMeasure measure, int year, int month)
{
    // For Count this looks for a column the query did not select; the index is never used, because
    // the lambda below returns before reading it.
    const int amount = rows.columns().indexOf(
        measure == SalesMeasure::Profit ? kTotalLaba : kGrandTotal);
    return sumByDay(
        rows, year, month, [&] { return readDate(rows.value(0)); },
        [&](ExactSum &sum) {
            // Each sale counts as one, whatever its amount.
            if (measure == SalesMeasure::Count) {
                sum.add(1.0);
                return;
            }
            const QVariant value = rows.value(amount);
            if (!value.isNull())
                sum.add(value.toString());
        });
}
