/*
 * Fills a ConfirmConfig with captions, fields, fonts and buttons in one function, which the
 * constructor hands to the base class as the whole of what this dialog adds.
 */
#include "master/AaBarangHapus.h"

#include "ui/Fonts.h"

namespace {

ConfirmConfig itemDeleteConfirmation()
{
    ConfirmConfig c;
    c.frame.toolWindow = true;
    c.frame.outer = QSize(5400, 2340);
    // Built and handed on with the other captions but kept invisible; the two value fields stand
    // at 240 and 600, so none lies beside it at 960.
    PlacedText kategori = confirmationText("Label3", "Kategori:", 240, 960);
    kategori.visible = false;
    c.captions = {confirmationText("Label1", "Kode     :", 240, 240),
                  confirmationText("Label2", "Judul     :", 240, 600), kategori};
    c.code = confirmationText("TxtKode", "", 1320, 240, true);
    c.detail = confirmationText("TxtJudul", "", 1320, 600, true);
    const QFont tahoma = sizedFont(QStringLiteral("Tahoma"), 9);
    // Neither button deletes: both only close, and closing enables the main window.
    c.accept = {QStringLiteral("CmdHapus"), QStringLiteral("Hapus"),
                QRect(1320, 1440, 1215, 375), tahoma, {}, MainStep::None};
    c.cancel = {QStringLiteral("CmdBatal"), QStringLiteral("Batal"),
                QRect(2760, 1440, 1215, 375), tahoma, {}, MainStep::None};
    return c;
}

} // namespace

AaBarangHapus::AaBarangHapus() : ConfirmDialog(itemDeleteConfirmation()) {}

#include "moc_AaBarangHapus.cpp"
