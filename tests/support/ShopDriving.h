#pragma once

#include <QString>

class FrmUtama;
class QWidget;

// How the shop day drives the entry dialogs, the rental and the return window, as the
// operator at the counter does. Each helper fails the current test when a window it
// waits for never comes; the caller checks QTest::currentTestFailed() after it.

// What a named field, label, list box or notes box of the window shows; "(no name)" when
// the window has none so named.
QString shown(QWidget *window, const char *name);

// Clicks the ribbon button of a key, turning first to the tab that shows it; the working
// window opened then, or nullptr.
QWidget *openByRibbon(FrmUtama *main, const QString &key, const char *className);

// The typed fields of an item, as its entry dialog takes them.
struct TypedItem
{
    QString kode;
    QString nama;
    QString isi;
    QString hargaPokok;
    QString hargaJual;
    QString status;
};

// "Tambah" in the item list, the fields typed into the entry dialog, "Simpan"; the
// dialog must close after the save.
void saveNewItem(QWidget *itemList, const TypedItem &item);

// The same in the customer list.
void saveNewCustomer(QWidget *customerList, const QString &kode, const QString &nama,
                     const QString &alamat, const QString &telpon);

// The rental window: the customer code typed (Enter unless typing found it), then
// "Setuju" in its confirmation.
void confirmRentalCustomer(QWidget *rental, const QString &kode);
// An item code typed as a scanner types it, its confirmation answered "Sewa".
void scanRentalItem(QWidget *rental, const QString &kode);

// The return window: the customer code typed and confirmed; the list of its items out
// is shown and the item box takes input when it returns.
void confirmReturnCustomer(QWidget *returns, const QString &kode);
// An item handed back, typed into the item box.
void typeReturnItem(QWidget *returns, const QString &kode);
// The item's row of the items-out list, double-clicked.
void doubleClickReturnItem(QWidget *returns, const QString &kode);
// The item's row of the items-out dialog that "DVD" opens, double-clicked.
void chooseReturnItemFromList(QWidget *returns, const QString &kode);
