#pragma once

#include "data/Statements.h"

#include <QDate>
#include <QString>

class SqlDialect;

// What the instalment history is narrowed to: a period of whole days and the customer
// code as typed into its combo.
struct InstalmentFilter
{
    QDate from;
    QDate to;
    QString customer;
};

// Every column of the instalments of the period (from the first day's start to the start
// of the day after the last), of every customer when the code reads "SEMUA" in any case
// between blanks, otherwise of that code without its surrounding blanks, letter case aside.
// In the order the database gives.
Statement instalmentListStatement(const SqlDialect &dialect, const InstalmentFilter &filter);
