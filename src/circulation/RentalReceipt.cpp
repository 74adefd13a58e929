/*
 * Lays out a rental receipt in two forms: a wide one with prices, payment and signature lines, and
 * a narrow one with only codes, names and a count of the items. Both set the font first and then
 * print from top to bottom, taking the shared blocks from ReceiptParts and placing the rest by
 * column number. The receipt is only read; its amounts arrive as texts and are turned into numbers
 * just for printing.
 */
#include "circulation/RentalReceipt.h"

#include "frames/SharedText.h"
#include "base/TextValues.h"
#include "circulation/ReceiptParts.h"
#include "print/PrintDocument.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

using ReceiptParts::amount;
using ReceiptParts::printLine;

// The total in words; a total beyond whole amounts has none.
QString totalInWords(const QString &total)
{
    // An infinite or NaN value passes through the rounding and is caught by the next test. The
    // bound of 9e18 lies just under the largest qint64, so the conversion below cannot overflow.
    const double value = std::nearbyint(Val(total));
    if (!std::isfinite(value) || std::fabs(value) >= 9e18)
        return {};
    // A negative total is worded as zero.
    return TrimBlanks(AmountInWords(std::max<qint64>(0, RoundHalfEven(value))));
}

// A dash is narrower than the average character that places the columns: 110 of them end
// before the dates of the last column do. The rule is lengthened to cover its widest text.
QString itemRule(const PrintDocument &doc, const RentalReceipt &receipt)
{
    // These two columns must match the ones printRentalReceipt uses for the rule and for the date;
    // moving the date column there alone would leave the rule at the wrong length.
    const int kRuleColumn = 3;
    const int kLastColumn = 85;
    double widest = doc.widthOf(QStringLiteral("Tgl. Sewa"));
    for (const RentalReceiptRow &row : receipt.rows)
        widest = std::max(widest, doc.widthOf(row.tanggal));
    // With columns 6 wide, a widest date of 60 and a dash of 4, the reach is 82 * 6 + 60 = 552 and
    // takes 138 dashes. With a dash of 6 it would take 92, and the minimum of 110 stands.
    const double reach = (kLastColumn - kRuleColumn) * doc.columnWidth() + widest;
    const double dash = doc.widthOf(QStringLiteral("-"));
    int dashes = 110;
    // A dash without width would divide by zero, so the minimum is kept then. The small
    // subtraction stops a rounding error just above a whole number from adding a dash.
    if (dash > 0)
        dashes = std::max(dashes, int(std::ceil(reach / dash - 1e-9)));
    return QString(dashes, QLatin1Char('-'));
}

void blankLines(PrintDocument &doc, int count)
{
    for (int i = 0; i < count; ++i)
        doc.endLine();
}

} // namespace

void printRentalReceipt(PrintDocument &doc, const RentalReceipt &receipt)
{
    ReceiptParts::setFont(doc, 8, receipt.fontSize);
    // Measured only after the font is set, because the text widths depend on the font in force.
    const QString rule = itemRule(doc, receipt);

    ReceiptParts::printHeader(doc);
    printLine(doc, {{40, QStringLiteral("--TANDA BUKTI PENYEWAAN--")}});
    ReceiptParts::printCustomer(doc, receipt);
    printLine(doc, {{3, receipt.faktur}});
    printLine(doc, {{3, ReceiptParts::stamp(receipt.operatorName, receipt.printedAt)}});
    printLine(doc, {{3, rule}});
    // The headings share their columns with the row cells below; move both together.
    printLine(doc, {{3, QStringLiteral("No.")}, {9, QStringLiteral("Kode")},
                    {25, QStringLiteral("Nama")}, {55, QStringLiteral("Isi")},
                    {70, QStringLiteral("Harga")}, {85, QStringLiteral("Tgl. Sewa")}});
    printLine(doc, {{3, rule}});
    for (int i = 0; i < receipt.rows.size(); ++i) {
        const RentalReceiptRow &row = receipt.rows.at(i);
        printLine(doc, {{3, QString::number(i + 1) + QLatin1Char('.')}, {9, row.kode},
                        {25, row.nama}, {55, row.isi}, {70, amount(row.hargaSewa)},
                        {85, row.tanggal}});
    }
    printLine(doc, {{3, rule}});

    // Printed piece by piece instead of through printLine, because the style changes within the
    // line: only the words are italic, and the style is put back before the lines that follow.
    doc.tab(3);
    doc.print(QStringLiteral("Total"));
    doc.tab(17);
    doc.print(QStringLiteral(":"));
    doc.tab(20);
    doc.print(amount(receipt.total));
    doc.setItalic(true);
    doc.tab(35);
    // When the total has no words, the "#" stands alone.
    doc.print(QLatin1Char('#') + totalInWords(receipt.total));
    doc.setItalic(false);
    doc.endLine();

    printLine(doc, {{3, QStringLiteral("Pembayaran")}, {17, QStringLiteral(":")},
                    {20, receipt.mode}});
    printLine(doc, {{3, QStringLiteral("Tunai")}, {17, QStringLiteral(":")},
                    {20, amount(receipt.tunai)}});
    printLine(doc, {{3, QStringLiteral("(Piu/Hu)tang")}, {17, QStringLiteral(":")},
                    {20, amount(receipt.piutang)}});
    printLine(doc, {{3, QStringLiteral("Kembali")}, {17, QStringLiteral(":")},
                    {20, amount(receipt.kembali)}});
    blankLines(doc, 2);
    printLine(doc, {{4, QStringLiteral("Hormat kami,")}, {33, QStringLiteral("Ttd Penyewa")},
                    {63, QStringLiteral("Ttd Penerima")}});
    // Leaves room to sign between the captions and the lines below them.
    blankLines(doc, 4);
    const QString signature = QStringLiteral("(_____________)");
    printLine(doc, {{3, signature}, {30, signature}, {60, signature}});
}

void printNarrowRentalReceipt(PrintDocument &doc, const RentalReceipt &receipt)
{
    // The narrow paper takes no larger size, whatever the window's size box says.
    ReceiptParts::setFont(doc, 7, QString());
    const QString rule(40, QLatin1Char('_'));
    const QString colon = QStringLiteral(":");

    ReceiptParts::printHeader(doc);
    printLine(doc, {{3, QStringLiteral("--TANDA BUKTI PENYEWAAN--")}});
    printLine(doc, {{3, rule}});
    printLine(doc, {{3, QStringLiteral("Kode")}, {10, colon}, {12, receipt.typedCustomerCode}});
    printLine(doc, {{3, QStringLiteral("Nama")}, {10, colon}, {12, receipt.nama}});
    printLine(doc, {{3, rule}});
    for (int i = 0; i < receipt.rows.size(); ++i) {
        const RentalReceiptRow &row = receipt.rows.at(i);
        printLine(doc, {{3, QString::number(i + 1) + QLatin1Char('.')}, {7, row.kode},
                        {20, row.nama}});
    }
    printLine(doc, {{3, rule}});
    // Counts the receipt's rows, so an item listed twice counts twice.
    printLine(doc, {{3, QStringLiteral("Jumlah barang")}, {20, colon},
                    {22, QString::number(receipt.rows.size())}});
    printLine(doc, {{3, rule}});
    printLine(doc, {{3, receipt.operatorName}, {20, receipt.faktur}});
    // English month names whatever the desktop's language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Operator and time stand on separate lines here, so ReceiptParts::stamp does not fit. The
    // date pattern repeats the one used there; change both to keep the receipts alike.
    printLine(doc, {{3, english.toString(receipt.printedAt,
                                         QStringLiteral("dd-MMM-yyyy / HH:mm:ss"))}});
}
