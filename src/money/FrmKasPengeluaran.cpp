/*
 * Supplies the settings that make the shared QuickCashWindow an expense window; entry, saving and
 * printing all run in that base class.
 */
#include "money/FrmKasPengeluaran.h"

namespace {

QuickCashConfig expenseConfig()
{
    QuickCashConfig config;
    // Makes the save put the amount in pengeluaran and "0" in pemasukan. No heading text is set
    // here, so the base leaves out the heading label.
    config.income = false;
    config.dateLabel = QStringLiteral("Tanggal :");
    config.fakturLabel = QStringLiteral("Faktur Kas :");
    config.prefix = QStringLiteral("KAS-OUT-");
    config.amountName = QStringLiteral("TxtPengeluaran");
    config.amountLabel = QStringLiteral("Pengeluaran Rp :");
    config.noteLabel = QStringLiteral("Keterangan :");
    config.multiLineNote = true;
    config.amountDisplay = false;
    config.dateCopy = false;
    config.direction = QStringLiteral("Pengeluaran");
    config.successText = QStringLiteral("Data Pengeluaran KAS berhasil disimpan      ");
    config.receiptTitle = QStringLiteral("NOTA PENGELUARAN KAS");
    return config;
}

} // namespace

FrmKasPengeluaran::FrmKasPengeluaran()
    : QuickCashWindow(expenseConfig())
{
    setObjectName(QStringLiteral("FrmKasPengeluaran"));
}

#include "moc_FrmKasPengeluaran.cpp"
