#pragma once

#include "data/Statements.h"
#include "money/CashStore.h"

class SqlDialect;

// Every column of the cash rows of the filter, as the cash book narrows them (cash
// store), a named expense taking the rows stored as expense; in the order the database
// gives.
Statement cashFlowStatement(const SqlDialect &dialect, const CashFilter &filter);
