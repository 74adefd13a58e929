#pragma once

#include "circulation/ReceiptParts.h"

#include <QList>
#include <QString>

class PrintDocument;

// One row of the return list, each cell as the list shows it.
struct ReturnReceiptRow
{
    QString kode, nama, isi, hargaSewa, tanggal, durasi;
};

// What a return receipt prints, taken from the return window after its save.
struct ReturnReceipt : CirculationReceipt
{
    QString number; // the return number saved under
    QList<ReturnReceiptRow> rows;
};

// Prints the receipt on doc, without ending it: the settings' header lines, the title,
// the customer, the return number, the stamp and the items between rules.
void printReturnReceipt(PrintDocument &doc, const ReturnReceipt &receipt);
