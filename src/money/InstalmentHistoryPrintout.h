#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// What the instalment history shows, as its printout reads it.
struct InstalmentHistoryView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    QString heading;                          // TxtHeader
    QString periodStart;                      // TxtTgl1
    QString periodEnd;                        // TxtTgl2
    QString customer;                         // TxtPelangganKode, as typed
    QString name;                             // TxtPelangganNama
    QString address;                          // TxtPelangganAlamat
    QString telephone;                        // TxtPelangganTelpon
};

// Prints the listed rows at once, with no question; an empty list prints nothing.
void printInstalmentHistory(const InstalmentHistoryView &view);
