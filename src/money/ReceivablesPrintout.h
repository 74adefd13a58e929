#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// What the receivables list shows, as its printout reads it.
struct ReceivablesView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QList<Report::Column> columns;            // the printed ones, as the list places them
    QString periodStart;   // TxtTgl1
    QString periodEnd;     // TxtTgl2
    QString customer;      // TxtPelangganKode
    QString customerName;  // TxtPelangganNama
    QString customerAddress; // TxtPelangganAlamat
    QString customerPhone; // TxtPelangganTelpon
    QString totalInitial;  // TxtTotalPiutangAwal
    QString totalPaid;     // TxtTotalPiutangDibayar
    QString totalOpen;     // TxtTotalPiutang
};

// "PIUTANG PELANGGAN YANG BELUM LUNAS": prints the listed rows at once, with no question;
// an empty list prints nothing.
void printReceivables(const ReceivablesView &view);
