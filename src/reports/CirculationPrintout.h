#pragma once

#include "base/ExactSum.h"
#include "print/ColumnarReportPrintout.h"

#include <QString>

class QAbstractItemModel;

// What the circulation log shows, as its printout reads it.
struct CirculationView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    QString heading;                          // TxtHeader
    QString periodStart;                      // TxtTgl1
    QString periodEnd;                        // TxtTgl2
    QString operatorFilter;                   // TxtOperator, as typed
    QString memberFilter;                     // TxtAnggotaKode, as typed
    QString kindFilter;                       // TxtJenisSirkulasi, as typed
    ExactSum total;                           // the items, as TxtTotalGrandTotal shows them
};

// The printed form of the log: pages of at most 60 rows, numbered on across pages.
Report::Printout circulationPrintout(const CirculationView &view);

// Prints the listed rows at once, with no question; an empty list prints nothing.
void printCirculationLog(const CirculationView &view);
