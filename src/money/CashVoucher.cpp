#include "money/CashVoucher.h"

#include "base/TextValues.h"
#include "print/PrintDocument.h"

#include <QLocale>

namespace {

constexpr int kNoteSlices = 11;
constexpr int kSliceLength = 30;

// A line ends only when a later item tabs left of the position, so an empty text at
// column 0 takes no line.
void labelLine(PrintDocument &doc, const QString &label, const QString &value)
{
    doc.printAt(0, label);
    doc.printAt(14, QStringLiteral(":"));
    doc.printAt(16, value);
}

void totalLine(PrintDocument &doc, double amount)
{
    if (!(amount > 0))
        return;
    doc.setBold(true);
    doc.printAt(0, QStringLiteral("Total"));
    doc.printAt(13, QStringLiteral("Rp."));
    doc.printAt(18, voucherAmount(amount));
    doc.setBold(false);
}

} // namespace

QString voucherAmount(double value)
{
    return GroupedAmount(value, QLatin1Char('.')) + QStringLiteral(",-");
}

void printCashVoucher(PrintDocument &doc, const CashVoucher &voucher)
{
    // 8 stays when the box holds no size above 0 or one the printer does not take.
    doc.setFontSize(8);
    const double typed = Val(voucher.fontSize);
    if (typed > 0)
        doc.setFontSize(typed);
    doc.setFont(QStringLiteral("Arial"));
    doc.setBold(false);
    const QString rule(70, QLatin1Char('-'));

    const std::optional<QVariantList> &header = doc.headerRow();
    if (header) {
        doc.setBold(true);
        for (int i = 0; i < 3; ++i)
            doc.printAt(0, header->value(i).toString());
        doc.setBold(false);
        for (int i = 3; i < 5; ++i) {
            const QString line = header->value(i).toString();
            if (!TrimBlanks(line).isEmpty())
                doc.printAt(0, line);
        }
    }
    doc.printAt(0, rule);
    doc.setBold(true);
    doc.printAt(0, QStringLiteral("BUKTI TRANSAKSI KAS"));
    doc.setBold(false);
    doc.printAt(0, rule);

    labelLine(doc, QStringLiteral("Tanggal"), formatDdMmmYyyy(voucher.tanggal));
    labelLine(doc, QStringLiteral("Faktur Kas"), voucher.faktur);
    labelLine(doc, QStringLiteral("Jenis"), voucher.kind);
    labelLine(doc, QStringLiteral("Kategori"), voucher.kategori);
    labelLine(doc, QStringLiteral("Keterangan"), QString());
    // Each slice after one that printed starts a new line; what lies past them is left out.
    for (int i = 0; i < kNoteSlices; ++i)
        doc.printAt(16, voucher.keterangan.mid(i * kSliceLength, kSliceLength));
    doc.printAt(0, rule);

    totalLine(doc, Val(voucher.pemasukan));
    totalLine(doc, Val(voucher.pengeluaran));
    doc.printAt(0, rule);

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    labelLine(doc, QStringLiteral("Cetak pada"),
              english.toString(voucher.printedAt, QStringLiteral("dd-MMM-yyyy  HH:mm:ss")));
    labelLine(doc, QStringLiteral("Cetak oleh"), voucher.operatorName);
    doc.printAt(0, rule);
}
