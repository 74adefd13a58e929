#pragma once

#include "data/Statements.h"
#include "money/CashRows.h"

#include <QDate>
#include <QString>

class Connection;
class SqlDialect;

// What the cash list is narrowed to: a period of whole days, a direction and an operator,
// the last two as typed into their boxes.
struct CashFilter
{
    QDate from;
    QDate to;
    QString direction;
    QString operatorName;
};

// Which of the fixed direction entries a typed direction names, blanks and case aside.
enum class CashDirection { All, Income, Expense, Other };
CashDirection cashDirectionOf(const QString &typed);

// Which rows a named expense direction takes: the cash book lists every row that is not
// income; the cash-flow report only those stored as expense.
enum class ExpenseRows { NotIncome, StoredAsExpense };
// The rows of the period (from the first day's start to the start of the day after the
// last) narrowed by direction and operator, the first case that applies: both SEMUA, none;
// direction SEMUA, the operator; operator SEMUA and a direction word, that direction;
// otherwise both as typed. Texts are compared without their surrounding blanks, letter
// case aside.
Where cashFilterCondition(const SqlDialect &dialect, const CashFilter &filter,
                          ExpenseRows expense);

// The cash book's rows of the filter; the columns in cashColumns() order.
Statement cashListStatement(const SqlDialect &dialect, const CashFilter &filter);
// Every row whose number, note and category joined contain the typed text; the columns in
// cashColumns() order.
Statement cashSearchStatement(const SqlDialect &dialect, const QString &typed);

// Deletes the one row that still holds every stored value; no row affected when none does.
WriteResult deleteCashRow(Connection &connection, const StoredCashRow &row);
