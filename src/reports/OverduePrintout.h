#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// What the overdue-fine report shows, as its printout reads it.
struct OverdueView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    QString total;                            // LblSaldo
};

// Prints the listed rows at once, with no question; an empty list prints nothing.
void printOverdue(const OverdueView &view);
