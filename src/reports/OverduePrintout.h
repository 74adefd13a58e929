#pragma once

#include "base/ExactSum.h"
#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// What the overdue-fine report shows, as its printout reads it.
struct OverdueView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    ExactSum total;                           // the fines, as LblSaldo shows them
};

// "Total : Rp. 1,500": the total as the window shows it and the page prints it.
QString overdueTotalText(const ExactSum &total);

// Prints the listed rows at once, with no question; an empty list prints nothing.
void printOverdue(const OverdueView &view);
