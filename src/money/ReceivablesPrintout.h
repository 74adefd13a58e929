#pragma once

#include "base/ExactSum.h"
#include "print/ColumnarReportPrintout.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// The sums of the receivables a fill listed, as the window shows them under the list.
struct ReceivableTotals
{
    ExactSum initial; // TxtTotalPiutangAwal
    ExactSum paid;    // TxtTotalPiutangDibayar
    ExactSum open;    // TxtTotalPiutang
};

// A total as the window shows it and the page prints it: "61,000".
QString receivableTotalText(const ExactSum &total);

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
    ReceivableTotals totals;
};

// "PIUTANG PELANGGAN YANG BELUM LUNAS": prints the listed rows at once, with no question;
// an empty list prints nothing.
void printReceivables(const ReceivablesView &view);
