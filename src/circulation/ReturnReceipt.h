#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class PrintDocument;

// One row of the return list, each cell as the list shows it.
struct ReturnReceiptRow
{
    QString kode, nama, isi, hargaSewa, tanggal, durasi;
};

// What a return receipt prints, taken from the return window after its save.
struct ReturnReceipt
{
    QString typedCustomerCode; // the customer code box's text, blanks and case kept
    QString nama, alamat, telpon;
    QString number; // the return number saved under
    QList<ReturnReceiptRow> rows;
    QString fontSize; // the typed receipt font size
    QString operatorName;
    QDateTime printedAt; // the stamp's time
};

// Prints the receipt on doc, without ending it: the settings' header lines, the title,
// the customer, the return number, the stamp and the items between rules.
void printReturnReceipt(PrintDocument &doc, const ReturnReceipt &receipt);
