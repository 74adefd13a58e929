#pragma once

#include "data/Statements.h"

#include <QDate>
#include <QString>

#include <optional>

class SqlDialect;

// The filters of the circulation log: a period of whole days and three combo texts, each
// of which means no filter when it reads "SEMUA".
struct CirculationFilter
{
    QDate from;
    QDate to;
    QString kind;         // JenisSirkulasi
    QString operatorName; // Operator
    QString memberCode;   // KodePELANGGAN
};

// Every column of the circulation rows from the first day's start to the start of the day
// after the last, narrowed by operator, kind and member, each compared whole and letter
// case aside; in the order they were saved.
Statement circulationLogStatement(const SqlDialect &dialect, const CirculationFilter &filter);

// Every column of every member, in code order: codes are text, so "10" comes before "9".
Statement memberListStatement(const SqlDialect &dialect);

// Every column of every row of the login log, in the order the database gives.
Statement loginLogStatement(const SqlDialect &dialect);

// Every column of every member, in the order the database gives: the rankings read a
// counter as the program reads numbers and sort by it themselves.
Statement memberCountersStatement(const SqlDialect &dialect);

// Every column of every item, in code order: codes are text, so "10" comes before "9".
Statement titleListStatement(const SqlDialect &dialect);

// Every column of every item, the most rented first by the database's order of Rating; on a
// database without that column it fails.
Statement itemRankingStatement(const SqlDialect &dialect);

// The item report's filters: a category and a supplier code, each none when it is off,
// otherwise compared whole, letter case aside (an empty text too).
struct ItemReportFilter
{
    std::optional<QString> category;     // Kategori
    std::optional<QString> supplierCode; // SuplierKode
};

// Every column of the items of the filter, in the order the database gives. A filter on a
// column the table lacks fails the statement.
Statement itemReportStatement(const SqlDialect &dialect, const ItemReportFilter &filter);

// Every row of the item categories and of the suppliers, for the item report's combos.
Statement itemCategoriesStatement(const SqlDialect &dialect);
Statement suppliersStatement(const SqlDialect &dialect);
