#pragma once

#include "data/Statements.h"

#include <QDate>
#include <QString>

class SqlDialect;

// What the cash-flow report is narrowed to: a period of whole days, a direction and an
// operator, the last two as typed into their boxes.
struct CashFlowFilter
{
    QDate from;
    QDate to;
    QString direction;
    QString operatorName;
};

// Every column of the cash rows of the period (from the first day's start to the start of
// the day after the last). The direction and operator narrow it by the first case that
// applies: both SEMUA, none; direction SEMUA, the operator; operator SEMUA and a direction
// word, that direction; otherwise both as typed. Texts are compared without their
// surrounding blanks, letter case aside. In the order the database gives.
Statement cashFlowStatement(const SqlDialect &dialect, const CashFlowFilter &filter);
