#pragma once

#include "base/ExactSum.h"
#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

#include <optional>

class QAbstractItemModel;

// What the fine-income report shows, as its printout reads it.
struct FineIncomeView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    QString periodStart;                      // TxtTgl1
    QString periodEnd;                        // TxtTgl2
    std::optional<ExactSum> total;            // what TxtTotal shows; none while empty
};

// The total as TxtTotal shows it and the page prints it: "1,750", empty for none.
QString fineIncomeTotalText(const std::optional<ExactSum> &total);

// The columnar report of the fine income: 60 rows a page at most.
Report::Printout fineIncomeReport(const FineIncomeView &view);

// Prints the listed rows at once, with no question; an empty list prints nothing.
void printFineIncome(const FineIncomeView &view);
