#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

class PrintDocument;

// What the rental and the return receipts both print, taken from the window after its
// save: the customer as shown, and who printed when, at which size.
struct CirculationReceipt
{
    QString typedCustomerCode; // the customer code box's text, blanks and case kept
    QString nama, alamat, telpon;
    QString fontSize; // the typed receipt font size
    QString operatorName;
    QDateTime printedAt; // the stamp's time
};

// Steps the rental and the return receipts share, so both read alike on paper.
namespace ReceiptParts {

// Verdana, neither bold nor italic, at firstSize; then the typed size, when it reads as
// a size the printer takes.
void setFont(PrintDocument &doc, double firstSize, const QString &typedSize);

// Prints the texts each at its column and ends the line.
void printLine(PrintDocument &doc, const QList<QPair<int, QString>> &cells);

// The blank first line, then the settings' header lines at column 3 as stored.
void printHeader(PrintDocument &doc);

// The customer block: "Kode", "Nama", "Alamat", "Telpon" with their values.
void printCustomer(PrintDocument &doc, const CirculationReceipt &receipt);

// "<operator>  # 13-Dec-2026 / 23:55:05": who printed, and when.
QString stamp(const QString &operatorName, const QDateTime &printedAt);

// The number a text begins with, rounded, grouped with "." as paper amounts are.
QString amount(const QString &text);

} // namespace ReceiptParts
