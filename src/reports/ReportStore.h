#pragma once

#include "data/Statements.h"
#include "money/CashStore.h"

#include <QDate>
#include <QString>

#include <optional>

class SqlDialect;

// Every column of the cash rows of the filter, as the cash book narrows them (cash
// store), a named expense taking the rows stored as expense; in the order the database
// gives.
Statement cashFlowStatement(const SqlDialect &dialect, const CashFilter &filter);

// The day of a fine-income row, whose Tanggal is text: "yyyy-MM-dd" with a time or not,
// "M/d/yyyy" or "dd-MM-yyyy", blanks around it ignored. Any other text is no day, and
// falls in no period.
std::optional<QDate> storedFineDate(const QString &text);
