/*
 * Prints a return receipt line by line from texts the caller has already gathered, reading nothing
 * from the database. The font is set first, and the order of the calls is the order on paper.
 */
#include "circulation/ReturnReceipt.h"

#include "circulation/ReceiptParts.h"
#include "print/PrintDocument.h"

using ReceiptParts::printLine;

void printReturnReceipt(PrintDocument &doc, const ReturnReceipt &receipt)
{
    ReceiptParts::setFont(doc, 7, receipt.fontSize);
    const QString rule(120, QLatin1Char('-'));

    ReceiptParts::printHeader(doc);
    printLine(doc, {{40, QStringLiteral("--TANDA BUKTI PENGEMBALIAN--")}});
    ReceiptParts::printCustomer(doc, receipt);
    printLine(doc, {{3, receipt.number}});
    printLine(doc, {{3, ReceiptParts::stamp(receipt.operatorName, receipt.printedAt)}});
    printLine(doc, {{3, rule}});
    // These column positions are repeated for the item rows below, so the two must change
    // together.
    printLine(doc, {{3, QStringLiteral("No.")}, {9, QStringLiteral("Kode")},
                    {25, QStringLiteral("Nama")}, {55, QStringLiteral("Isi")},
                    {70, QStringLiteral("Harga")}, {85, QStringLiteral("Tgl. Sewa")},
                    {100, QStringLiteral("Durasi")}});
    printLine(doc, {{3, rule}});
    // Rows are numbered from 1. An empty list prints none and leaves the closing rule directly
    // under the headings.
    for (int i = 0; i < receipt.rows.size(); ++i) {
        const ReturnReceiptRow &row = receipt.rows.at(i);
        printLine(doc, {{3, QString::number(i + 1) + QLatin1Char('.')}, {9, row.kode},
                        {25, row.nama}, {55, row.isi}, {70, ReceiptParts::amount(row.hargaSewa)},
                        {85, row.tanggal}, {100, row.durasi}});
    }
    // No totals and no signatures: the receipt ends under the last item.
    printLine(doc, {{3, rule}});
}
