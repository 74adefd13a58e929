#pragma once

#include "data/Statements.h"

#include <QString>

// The circulation-log row that a saved rental or return adds: its day, its moment (both
// as bound date texts), its number, the customer as stored, and the number of items.
Statement circulationLogStatement(const QString &day, const QString &moment,
                                  const QString &number, const QString &customerCode,
                                  const QString &customerName, const QString &kind,
                                  qsizetype items, const QString &operatorName);
