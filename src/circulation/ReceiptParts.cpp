/*
 * Prints the pieces common to the circulation receipts onto a PrintDocument and formats their
 * stamp and amounts. The printing steps go through printLine, which places texts by column and
 * closes the line, so they must be called in the order they should appear on paper.
 */
#include "circulation/ReceiptParts.h"

#include "base/TextValues.h"
#include "print/PrintDocument.h"

#include <QLocale>

namespace ReceiptParts {

void setFont(PrintDocument &doc, double firstSize, const QString &typedSize)
{
    doc.setFont(QStringLiteral("Verdana"));
    doc.setFontSize(firstSize);
    // Set after firstSize, so that the first size stays in force when the typed one is not taken.
    doc.setFontSize(Val(typedSize));
    doc.setBold(false);
    doc.setItalic(false);
}

void printLine(PrintDocument &doc, const QList<QPair<int, QString>> &cells)
{
    // The cells are printed in list order, so list them from left to right. An empty list still
    // ends a line.
    for (const auto &[column, text] : cells)
        doc.printAt(column, text);
    doc.endLine();
}

void printHeader(PrintDocument &doc)
{
    doc.print(QStringLiteral(" "));
    doc.endLine();
    for (const QString &header : doc.headerLines())
        printLine(doc, {{3, header}});
}

void printCustomer(PrintDocument &doc, const CirculationReceipt &receipt)
{
    const QString colon = QStringLiteral(":");
    printLine(doc, {{3, QStringLiteral("Kode")}, {13, colon}, {15, receipt.typedCustomerCode}});
    printLine(doc, {{3, QStringLiteral("Nama")}, {13, colon}, {15, receipt.nama}});
    printLine(doc, {{3, QStringLiteral("Alamat")}, {13, colon}, {15, receipt.alamat}});
    printLine(doc, {{3, QStringLiteral("Telpon")}, {13, colon}, {15, receipt.telpon}});
}

QString stamp(const QString &operatorName, const QDateTime &printedAt)
{
    // English month names whatever the desktop's language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return operatorName + QStringLiteral("  # ")
           + english.toString(printedAt, QStringLiteral("dd-MMM-yyyy / HH:mm:ss"));
}

QString amount(const QString &text)
{
    // A text of "25000" comes out as "25.000".
    return GroupedAmount(Val(text), QLatin1Char('.'));
}

} // namespace ReceiptParts
