/*
 * Sets up a confirmation with fixed texts and two buttons, and on acceptance leaves the work to
 * the cash book window, which finds the selected row, deletes it and reports the result.
 */
#include "money/FrmKasHapus.h"

#include "frames/Shell.h"
#include "money/FrmKas.h"
#include "ui/Fonts.h"

namespace {

const QColor kLightRed(255, 192, 192);

ConfirmConfig cashDeleteConfirmation()
{
    ConfirmConfig c;
    c.frame.title = QStringLiteral("Konfirmasi");
    c.frame.toolWindow = false;
    c.frame.outer = QSize(5400, 2700);
    c.captions = {confirmationText("Label1", "Barcode", 240, 240),
                  confirmationText("Label2", "Nama", 240, 600),
                  confirmationText("Label3", "Kategori", 240, 960),
                  confirmationText("TxtKategori", "-", 1320, 960, true)};
    c.code = confirmationText("TxtKode", "-", 1320, 240, true);
    c.detail = confirmationText("TxtNama", "-", 1320, 600, true);
    const QFont tahoma = sizedFont(QStringLiteral("Tahoma"), 9, true);
    c.accept = {QStringLiteral("CmdHapus"), QStringLiteral("HAPUS"),
                QRect(1320, 1560, 1215, 375), tahoma, {}, MainStep::None};
    c.cancel = {QStringLiteral("CmdBatal"), QStringLiteral("BATAL"),
                QRect(2760, 1560, 1215, 375), tahoma, {}, MainStep::None};
    c.background = kLightRed;
    return c;
}

} // namespace

FrmKasHapus::FrmKasHapus() : ConfirmDialog(cashDeleteConfirmation())
{
    // The cash window is looked up by object name when the user accepts, so the dialog keeps no
    // pointer that could outlive it. Without a shell, or with no such window open, accepting
    // deletes nothing.
    setAccepted([] {
        Shell *main = shell();
        if (auto *cash = qobject_cast<FrmKas *>(
                main ? main->findChildWindow(QStringLiteral("FrmKas")) : nullptr))
            cash->HAPUSDELETETERPILIH();
    });
}

#include "moc_FrmKasHapus.cpp"
