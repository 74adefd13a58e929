#pragma once

#include "base/ExactSum.h"
#include "data/Statements.h"
#include "money/CashStore.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class RecordSet;
class SqlDialect;

// Every column of the cash rows of the filter, as the cash book narrows them (cash
// store), a named expense taking the rows stored as expense; in the order the database
// gives.
Statement cashFlowStatement(const SqlDialect &dialect, const CashFilter &filter);

// The day of a fine-income row, whose Tanggal is text: "yyyy-MM-dd" with a time or not,
// "M/d/yyyy" or "dd-MM-yyyy", blanks around it ignored. Any other text is no day, and
// falls in no period.
std::optional<QDate> storedFineDate(const QString &text);

// Every column of the cash rows that one operator made on one day, of every direction:
// the operator as typed less its surrounding blanks, letter case aside; the day from its
// start to the next day's. In the order the database gives.
Statement dailyCashStatement(const SqlDialect &dialect, const QString &operatorName,
                             const QDate &day);

// Every column of the cash rows from the first day's start to the start of the day after
// the last, in the order of their Tanggal.
Statement cashPeriodStatement(const SqlDialect &dialect, const QDate &from, const QDate &to);

// Every column of every open rental row, in the order the database gives.
Statement overdueRentalsStatement(const SqlDialect &dialect);

// The fine-income rows with the given columns, those the report shows, in the order the
// database gives. Their Tanggal is text of several forms, so the period is applied to the
// rows read (fineDateInPeriod), not in the statement.
Statement fineIncomeStatement(const SqlDialect &dialect, const QStringList &columns);

// The stored Tanggal text names a day from the first to the last, both included.
bool fineDateInPeriod(const QString &text, const QDate &first, const QDate &last);

// The fine-income rows (Tanggal, Total) whose Tanggal text may name a day of the month,
// in any of its stored forms; fineIncomeOfDays keeps those that do.
Statement fineIncomeMonthStatement(const SqlDialect &dialect, int year, int month);

// The sum of Total, each read by its leading number, of the rows read whose Tanggal names
// each day of the month: one entry per day of it, the first day first.
QVector<ExactSum> fineIncomeOfDays(RecordSet &rows, int year, int month);

// What a sales chart counts of the day's sales rows.
enum class SalesMeasure { Turnover, Profit, Count };

// The sales rows of the month, from its first day's start to the next month's, with
// Tanggal and the amount the measure sums. On a database without those columns, or
// without the table, it fails.
Statement salesMonthStatement(const SqlDialect &dialect, SalesMeasure measure, int year,
                              int month);

// Each day's sum of the measure's amount, or its number of rows: one entry per day of
// the month, the first day first.
QVector<ExactSum> salesOfDays(RecordSet &rows, SalesMeasure measure, int year, int month);
