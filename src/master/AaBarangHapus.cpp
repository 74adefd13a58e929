#include "master/AaBarangHapus.h"

#include "ui/Fonts.h"

namespace {

const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);

PlacedText text(const char *name, const char *shown, int left, int top, bool bold = false)
{
    return {QLatin1String(name), QString::fromUtf8(shown), QRect(left, top, 0, 0),
            sizedFont(QStringLiteral("MS Sans Serif"), 9.75, bold), bold ? kNavy : kBlue};
}

ConfirmConfig itemDeleteConfirmation()
{
    ConfirmConfig c;
    c.frame.toolWindow = true;
    c.frame.outer = QSize(5400, 2340);
    PlacedText kategori = text("Label3", "Kategori:", 240, 960);
    kategori.visible = false;
    c.captions = {text("Label1", "Kode     :", 240, 240), text("Label2", "Judul     :", 240, 600),
                  kategori};
    c.code = text("TxtKode", "", 1320, 240, true);
    c.detail = text("TxtJudul", "", 1320, 600, true);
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
