/*
 * Describes the four dialogs of the rental window as data: two searchable lists and two
 * confirmations, for the customer and for the item. Each function fills a configuration with
 * places, fonts, columns, statements and the handling of the main window, and each class passes
 * one of them to its general base dialog. The behaviour lies in those bases, so a change here
 * alters settings and not the flow. The main window's input is switched off while a dialog is
 * open, so the settings must agree on who switches it on again.
 */
#include "circulation/CcSewaDialogs.h"

#include "circulation/LookupStore.h"
#include "ui/Fonts.h"

namespace {

const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);

QFont sansSerif(double points, bool bold = false)
{
    return sizedFont(QStringLiteral("MS Sans Serif"), points, bold);
}

PlacedText caption(const char *name, const char *text, int left, int top)
{
    return {QLatin1String(name), QString::fromUtf8(text), QRect(left, top, 0, 0),
            sansSerif(12), kBlue};
}

// The dash is the text until a record is shown. Wrapping is asked for by the name fields, where a
// long name may need a second line.
PlacedText value(const char *name, QRect place, bool wrap = false)
{
    return {QLatin1String(name), QStringLiteral("-"), place, sansSerif(12, true), kNavy, wrap};
}

} // namespace

SearchListConfig rentalCustomerLookup()
{
    SearchListConfig c;
    c.frame.title = QStringLiteral("Pencarian data anggota");
    c.frame.toolWindow = true;
    c.frame.outer = QSize(7980, 5700);
    c.label = PlacedText{QStringLiteral("Label1"), QStringLiteral("Pencarian"),
                         QRect(240, 120, 0, 0), sansSerif(9.75), kBlue};
    c.searchPlace = QRect(240, 360, 7455, 300);
    c.searchFont = sansSerif(9.75);
    c.listPlace = QRect(240, 720, 7455, 4695);
    c.listFont = sansSerif(9.75);
    c.columns = {{QStringLiteral("NO"), 0},
                 {QStringLiteral("KODE"), 2000},
                 {QStringLiteral("Nama"), 3500},
                 {QStringLiteral("Alamat"), 1500}};
    // The opening list ignores the typed text and holds all customers; the text counts in the
    // search statement set next.
    c.fill = [](const SqlDialect &, const QString &) { return allCustomersStatement(); };
    c.search = customerSearchStatement;
    // After a search the focus goes to the list, where Enter chooses the row, so a customer can be
    // picked by keyboard alone. The item lookup turns both settings off.
    c.focusListAfterSearch = true;
    c.enterInListChooses = true;
    return c;
}

ConfirmConfig rentalCustomerConfirmation()
{
    ConfirmConfig c;
    c.frame.outer = QSize(6000, 1935);
    c.frame.toolWindow = true;
    c.frame.keeper = Keeper::FocusThenDisable;
    c.frame.keeperInterval = 100;
    c.captions = {caption("Label6", "Kode  :", 120, 120), caption("Label8", "Nama :", 120, 600)};
    c.code = value("TxtKode", QRect(960, 120, 4815, 375));
    c.detail = value("TxtPelangganNama", QRect(960, 600, 4815, 615), true);
    const QFont tahoma = sizedFont(QStringLiteral("Tahoma"), 9.75);
    // Accepting enables the main window before its step and cancelling enables it after. A
    // disabled window cannot take the focus, and accepting leads on to the item code box.
    c.accept = {QStringLiteral("CmdSetuju"), QStringLiteral("Setuju"),
                QRect(960, 1320, 3255, 495), tahoma, std::nullopt, MainStep::EnableBefore};
    c.cancel = {QStringLiteral("CmdBatal"), QStringLiteral("Batal"),
                QRect(4560, 1320, 1215, 495), tahoma, std::nullopt, MainStep::EnableAfter};
    c.disableMainAtActivation = true;
    return c;
}

SearchListConfig rentalItemLookup()
{
    SearchListConfig c;
    c.frame.toolWindow = false;
    c.frame.outer = QSize(11580, 6915);
    c.label = PlacedText{QStringLiteral("Label1"), QStringLiteral("Pencarian"),
                         QRect(120, 120, 0, 0), sansSerif(12, true), QColor(0, 0, 0)};
    c.searchPlace = QRect(1560, 120, 4575, 420);
    c.searchFont = sansSerif(12);
    c.listPlace = QRect(120, 720, 11055, 5895);
    c.listFont = sansSerif(9.75);
    c.columns = {{QStringLiteral("NO"), 0},
                 {QStringLiteral("KODE"), 2500},
                 {QStringLiteral("NAMA"), 3500},
                 {QStringLiteral("ISI"), 2500},
                 {QStringLiteral("STATUS"), 2000}};
    // The list opens with the items ready to rent, whatever was typed, and takes the dialect
    // because the statement is built for the database in use.
    c.fill = [](const SqlDialect &dialect, const QString &) {
        return readyItemsStatement(dialect);
    };
    c.search = itemSearchStatement;
    c.focusListAfterSearch = false;
    c.enterInListChooses = false;
    // CcSewa switches the main window's input off after opening this list, so a choice has to
    // switch it on again.
    c.mainAtChoosing = MainStep::EnableAfter;
    return c;
}

ConfirmConfig rentalItemConfirmation()
{
    ConfirmConfig c;
    c.frame.outer = QSize(6705, 1785);
    c.frame.toolWindow = true;
    c.frame.keeper = Keeper::DisableThenFocus;
    c.frame.keeperInterval = 100;
    // The opener empties its item code box before the main window is enabled.
    c.frame.closedBeforeEnabling = true;
    c.captions = {caption("Label6", "Kode", 120, 120), caption("Label8", "Nama", 120, 480)};
    c.code = value("TxtKode", QRect(840, 120, 0, 0));
    c.detail = value("TxtBarangNama", QRect(840, 480, 5715, 660), true);
    const QFont tahoma = sizedFont(QStringLiteral("Tahoma"), 12, true);
    // Neither button enables the main window itself. That is left to the closing of the dialog, in
    // the order set by closedBeforeEnabling above.
    c.accept = {QStringLiteral("CmdSewa"), QStringLiteral("Setuju Pinjam"),
                QRect(840, 1200, 4095, 495), tahoma, rgbColor(0, 0, 255), MainStep::None};
    c.cancel = {QStringLiteral("CmdKeluar"), QStringLiteral("Batal"),
                QRect(5280, 1200, 1215, 495), tahoma, rgbColor(0, 0, 255), MainStep::None};
    c.disableMainAtActivation = true;
    return c;
}

// The configuration comes from a free function because the base is constructed first, before
// anything of this class could supply it. The other three dialogs work the same way.
CcSewaPelanggan::CcSewaPelanggan() : SearchListDialog(rentalCustomerLookup()) {}

CcSewaKonfirmasiPelanggan::CcSewaKonfirmasiPelanggan()
    : ConfirmDialog(rentalCustomerConfirmation())
{
}

CcSewaDVD::CcSewaDVD() : SearchListDialog(rentalItemLookup()) {}

CcSewaInput::CcSewaInput() : ConfirmDialog(rentalItemConfirmation()) {}

#include "moc_CcSewaDialogs.cpp"
