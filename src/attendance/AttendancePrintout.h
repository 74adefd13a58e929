#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// What the attendance report shows, as its printout reads it.
struct AttendanceView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    QString periodStart;    // TxtTgl1
    QString periodEnd;      // TxtTgl2
};

// The printed form of the check-ins: pages of at most 70 rows, numbered on across pages,
// each closed by the period and the stamp.
Report::Printout attendancePrintout(const AttendanceView &view);

// Prints the listed rows at once; an empty list prints nothing.
void printAttendance(const AttendanceView &view);
