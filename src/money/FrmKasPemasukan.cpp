/*
 * Supplies the settings that make the shared QuickCashWindow an income window; entry, saving and
 * printing all run in that base class.
 */
#include "money/FrmKasPemasukan.h"

namespace {

QuickCashConfig incomeConfig()
{
    QuickCashConfig config;
    // Makes the save put the amount in pemasukan and "0" in pengeluaran.
    config.income = true;
    config.heading = QStringLiteral("PEMASUKAN");
    config.dateLabel = QStringLiteral("Tanggal");
    config.fakturLabel = QStringLiteral("Faktur Kas");
    config.prefix = QStringLiteral("KAS-IN-");
    config.amountName = QStringLiteral("TxtJumlah");
    config.amountLabel = QStringLiteral("Jumlah uang");
    config.noteLabel = QStringLiteral("Keterangan");
    config.multiLineNote = false;
    // Adds the large label that repeats the amount while it is typed.
    config.amountDisplay = true;
    config.dateCopy = true;
    config.direction = QStringLiteral("Pemasukan");
    config.successText = QStringLiteral("Data pemasukan KAS berhasil disimpan      ");
    config.receiptTitle = QStringLiteral("NOTA PEMASUKAN KAS");
    return config;
}

} // namespace

FrmKasPemasukan::FrmKasPemasukan()
    : QuickCashWindow(incomeConfig())
{
    setObjectName(QStringLiteral("FrmKasPemasukan"));
}

#include "moc_FrmKasPemasukan.cpp"
