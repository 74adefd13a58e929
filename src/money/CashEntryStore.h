#pragma once

#include "money/CashRows.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;

// One cash-book movement as a dialog saves it. The amounts are plain number texts.
struct CashEntry
{
    QString faktur;
    QDateTime tanggal;
    QString kind;       // PemasukanPengeluaran
    QVariant kategori;  // a null value leaves the column unwritten
    QString pemasukan;
    QString pengeluaran;
    QString keterangan;
    QString operatorName;
};

// How a cash save ended.
struct CashSave
{
    bool saved = false;
    QString error; // why not, in plain words
};

// The reason shown when the row a change or a delete was opened on is no longer there
// with the values it had.
QString cashRowChangedText();

// Adds the entry as a new row.
CashSave addCashRow(Connection &connection, const CashEntry &entry);
// Writes the entry over the one row that still holds the stored values; Waktu and Status
// keep what they held. Nothing is written, and the reason says so, when no row holds them.
CashSave overwriteCashRow(Connection &connection, const StoredCashRow &stored,
                          const CashEntry &entry);

// The income (1) or expense (2) categories in the order the database gives.
QStringList cashCategories(Connection &connection, int list);
// Adds a category to list 1 or 2. A name the list holds already, in any letter case, is
// not saved and gives no reason; a name over 250 characters is refused with one.
CashSave addCashCategory(Connection &connection, int list, const QString &name);
// Removes the category of the listed name; saved only when a row was removed.
CashSave removeCashCategory(Connection &connection, int list, const QString &name);
