#pragma once

#include "base/ExactSum.h"
#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// What the cash-in or cash-out report shows, as its printout reads it.
struct CashDirectionView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    QString title;         // Label7
    QString amountHeading; // "Pemasukan" or "Pengeluaran"
    QString periodStart;   // TxtTgl1
    QString periodEnd;     // TxtTgl2
    ExactSum total;        // the listed amounts, as TxtTotal shows them
};

// "Total :   Rp. 1,500": the total as the window shows it and the page prints it.
QString cashDirectionTotalText(const ExactSum &total);

// Prints the listed rows at once, with no question; an empty list prints nothing.
void printCashDirection(const CashDirectionView &view);
