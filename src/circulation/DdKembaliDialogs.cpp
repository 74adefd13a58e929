/*
 * Builds the settings of the return window's four dialogs and hands them to the shared search and
 * confirmation dialogs, which do the work. Three start from the rental's settings and overwrite
 * some fields; the list of items out is set up from defaults. Since the rest is inherited, a
 * change to the rental's settings also reaches these three.
 */
#include "circulation/DdKembaliDialogs.h"

#include "circulation/CcSewaDialogs.h"
#include "circulation/ReturnStore.h"
#include "ui/Fonts.h"

namespace {

SearchListConfig customerLookup()
{
    SearchListConfig c = rentalCustomerLookup();
    c.frame.outer = QSize(7980, 5715);
    // This replaces the rental's whole column list, so a column added there does not appear here.
    c.columns = {{QStringLiteral("NO"), 0},
                 {QStringLiteral("KODE"), 2000},
                 {QStringLiteral("NAMA"), 3500},
                 {QStringLiteral("PELANGGAN"), 1500}};
    return c;
}

ConfirmConfig customerConfirmation()
{
    ConfirmConfig c = rentalCustomerConfirmation();
    c.frame.outer = QSize(5910, 1920);
    c.frame.keeper = Keeper::DisableThenFocus;
    c.frame.keeperInterval = 100;
    c.accept.main = MainStep::EnableBefore;
    c.cancel.main = MainStep::EnableBefore;
    c.disableMainAtActivation = false;
    return c;
}

SearchListConfig itemsOutList()
{
    SearchListConfig c;
    c.frame.title = QString();
    c.frame.toolWindow = false;
    c.frame.outer = QSize(10380, 2850);
    c.frame.keeper = Keeper::DisableThenFocus;
    c.frame.keeperInterval = 500;
    c.hasSearch = false;
    c.listPlace = QRect(120, 120, 10095, 2535);
    c.listFont = sizedFont(QStringLiteral("MS Sans Serif"), 12);
    c.columns = {{QStringLiteral("No"), 0},
                 {QStringLiteral("Kode"), 2000},
                 {QStringLiteral("Judul"), 7600}};
    // The opener says whose items: the confirmed customer's stored code.
    c.fill = itemsStillOutStatement;
    // Items moved to the return list since the last opening would otherwise still be offered.
    c.refillOnActivation = true;
    // Enter in the list does not choose, and neither does choosing with no row selected, so no
    // empty code reaches the window's item box.
    c.enterInListChooses = false;
    c.chooseWithoutRow = false;
    c.mainAtChoosing = MainStep::EnableBefore;
    return c;
}

// Fields not set here keep the rental's values; the accepting button's caption is replaced because
// this dialog takes an item back.
ConfirmConfig itemConfirmation()
{
    ConfirmConfig c = rentalItemConfirmation();
    c.frame.outer = QSize(6675, 1830);
    c.frame.keeper = Keeper::FocusOnly;
    c.frame.keeperInterval = 100;
    // Closing leaves the item code box alone; the buttons' callbacks see to it.
    c.frame.closedBeforeEnabling = false;
    c.accept.caption = QStringLiteral("Setuju Kembalikan");
    c.accept.main = MainStep::None;
    c.cancel.main = MainStep::EnableBefore;
    c.disableMainAtActivation = true;
    return c;
}

} // namespace

DdKembaliPelanggan::DdKembaliPelanggan() : SearchListDialog(customerLookup()) {}

DdKembaliKonfirmasiPelanggan::DdKembaliKonfirmasiPelanggan()
    : ConfirmDialog(customerConfirmation())
{
}

DdKembaliDVD::DdKembaliDVD() : SearchListDialog(itemsOutList()) {}

DdKembaliInput::DdKembaliInput() : ConfirmDialog(itemConfirmation()) {}

#include "moc_DdKembaliDialogs.cpp"
