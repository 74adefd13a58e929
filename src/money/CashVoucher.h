#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class PrintDocument;

// What a cash voucher prints: the entry dialog's fields as they show after its save.
struct CashVoucher
{
    QDate tanggal;
    QString faktur;
    QString kind;
    QString kategori;
    QString keterangan;
    QString pemasukan;   // the amount boxes' texts
    QString pengeluaran;
    QString fontSize;    // the typed voucher font size
    QString operatorName;
    QDateTime printedAt;
};

// Lays the voucher out on doc without ending it: the settings' header lines, the title,
// the entry's fields, its totals, and who printed it when.
void printCashVoucher(PrintDocument &doc, const CashVoucher &voucher);

// "1.250.000,-": an amount as the voucher prints it.
QString voucherAmount(double value);
