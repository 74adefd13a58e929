/*
 * Lays out a receivable payment receipt on a print document and turns cash into words. The
 * overload taking only the receipt opens the job with the current header row, passes the document
 * to the layout overload and ends it. The layout runs strictly top to bottom, since a line breaks
 * only when an item goes back left of the position. Amounts arrive as typed text and are read as
 * numbers just before printing.
 */
#include "money/ReceivableReceipt.h"

#include "frames/SharedText.h"
#include "base/TextValues.h"
#include "print/PrintDocument.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr double kFirstFontSize = 7;
constexpr int kRuleLength = 75;
// A label has to end before this column: printing the colon left of the position would break the
// line between label and value.
constexpr int kColonColumn = 20;
constexpr int kValueColumn = 22;
// Beyond this no whole number of words is written; the figures still print.
constexpr double kLargestInWords = 9e18;

// A line ends only when a later item tabs left of the position, so an empty text at
// column 0 takes no line.
void labelLine(PrintDocument &doc, const QString &label, const QString &value)
{
    doc.printAt(0, label);
    doc.printAt(kColonColumn, QStringLiteral(":"));
    doc.printAt(kValueColumn, value);
}

// Text such as "1250000" comes out as "1,250,000".
QString amountText(const QString &text)
{
    return GroupedAmount(Val(text), QLatin1Char(','));
}

void headerLines(PrintDocument &doc)
{
    const std::optional<QVariantList> &header = doc.headerRow();
    if (!header)
        return;
    doc.setBold(true);
    // A row shorter than five values is harmless, as value(i) gives an invalid variant past the
    // end, which reads as empty text.
    for (int i = 0; i < 3; ++i)
        doc.printAt(0, header->value(i).toString());
    doc.setBold(false);
    for (int i = 3; i < 5; ++i) {
        // A text of blanks alone would still move the position and so take a line, hence the
        // trimmed test; the line itself prints untrimmed.
        const QString line = header->value(i).toString();
        if (!TrimBlanks(line).isEmpty())
            doc.printAt(0, line);
    }
}

} // namespace

QString cashInWords(double cash)
{
    // Rounded as the figures round, so both show the same whole number.
    const double whole = std::nearbyint(cash);
    // The limit lies below the largest signed 64-bit number, about 9.22e18. Infinity and NaN also
    // give empty text, so the words line then shows only its label and colon.
    if (!std::isfinite(whole) || std::fabs(whole) >= kLargestInWords)
        return {};
    return AmountInWords(RoundHalfEven(whole));
}

void printReceivableReceipt(PrintDocument &doc, const ReceivableReceipt &receipt)
{
    // 7 stays when the box holds no size the printer takes.
    doc.setFontSize(kFirstFontSize);
    doc.setFontSize(Val(receipt.TxtUkuranFont));
    doc.setFont(QStringLiteral("Arial"));
    doc.setBold(false);
    const QString rule(kRuleLength, QLatin1Char('-'));

    headerLines(doc);
    doc.printAt(0, rule);
    doc.setBold(true);
    doc.printAt(0, QStringLiteral("NOTA BAYAR PIUTANG"));
    doc.setBold(false);
    doc.printAt(0, rule);

    doc.printAt(0, QStringLiteral("Faktur Pembayaran:"));
    doc.printAt(0, receipt.TxtFakturCicilan);
    // A fixed locale keeps the month name English on every workstation, as in 05-March-2024.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    labelLine(doc, QStringLiteral("Tanggal Bayar"),
              english.toString(receipt.TxtTanggal, QStringLiteral("dd-MMMM-yyyy")));
    labelLine(doc, QStringLiteral("Faktur Piutang"), receipt.TxtFaktur);
    doc.endLine();
    labelLine(doc, QStringLiteral("Kode Pelanggan"), receipt.TxtPelangganKode);
    doc.endLine();
    labelLine(doc, QStringLiteral("Nama Pelanggan"), receipt.TxtPelangganNama);
    labelLine(doc, QStringLiteral("Piutang Awal"), amountText(receipt.TxtPiutangAwal));
    labelLine(doc, QStringLiteral("Telah Dibayar"), amountText(receipt.TxtPiutangDibayar));
    doc.printAt(0, rule);

    // Read once, so the figures and the words below come from the same number.
    const double cash = Val(receipt.TxtTunai);
    doc.setBold(true);
    doc.printAt(0, QStringLiteral("Tunai"));
    doc.printAt(kColonColumn - 2, QStringLiteral(":"));
    doc.printAt(kColonColumn, GroupedAmount(cash, QLatin1Char(',')));
    doc.setBold(false);
    labelLine(doc, QStringLiteral("Terbilang"), cashInWords(cash));
    doc.printAt(0, rule);

    labelLine(doc, QStringLiteral("Sisa Piutang"), amountText(receipt.TxtPiutangBaru));
    labelLine(doc, QStringLiteral("Operator"), receipt.operatorName);
    doc.printAt(0, rule);
    doc.printAt(0, QStringLiteral("Terima Kasih Atas Pembayaran Anda !"));
    doc.endLine();
    for (int i = 0; i < 5; ++i) {
        doc.printAt(0, QStringLiteral(" "));
        doc.endLine();
    }
}

bool printReceivableReceipt(const ReceivableReceipt &receipt)
{
    PrintDocument doc(QStringLiteral("Nota Bayar Piutang"), currentPrintContext().header);
    printReceivableReceipt(doc, receipt);
    return doc.end();
}
