#pragma once

#include "circulation/ReceiptParts.h"

#include <QList>
#include <QString>

class PrintDocument;

// One basket row as the rental window shows it.
struct RentalReceiptRow
{
    QString kode, nama, isi, hargaSewa, tanggal;
};

// What a rental receipt prints, taken from the rental window after its save.
struct RentalReceipt : CirculationReceipt
{
    QString faktur;
    QList<RentalReceiptRow> rows;
    QString total, mode, tunai, piutang, kembali; // the texts of the payment fields
};

// Prints the receipt on doc, without ending it: the settings' header lines, the title,
// the customer, the invoice, the stamp, the items, the payment and the signatures.
void printRentalReceipt(PrintDocument &doc, const RentalReceipt &receipt);

// The narrower layout of the same rental, which no control prints: a smaller fixed font,
// underscore rules, the items as code and name, their count, and the operator with the
// invoice on one line.
void printNarrowRentalReceipt(PrintDocument &doc, const RentalReceipt &receipt);
