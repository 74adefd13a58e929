#pragma once

#include "data/Lookup.h"
#include "data/Statements.h"
#include "frames/ListStore.h"

#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class CompactRows;
class SqlDialect;

// The statements of the rental's lookup lists. Each selects the columns its list
// shows, in order, and asks for no order: rows come as the database gives them.

// Every customer: Kode, Nama, Alamat.
Statement allCustomersStatement();
// The customers whose code followed by their name holds typed, used as typed.
Statement customerSearchStatement(const SqlDialect &dialect, const QString &typed);
// The items whose status is "ready" in any letter case: Kode, Nama, Isi, Status.
Statement readyItemsStatement(const SqlDialect &dialect);
// The items of any status whose code, name and contents joined hold typed.
Statement itemSearchStatement(const SqlDialect &dialect, const QString &typed);


// The customer or item whose Kode is the typed code without its surrounding blanks,
// letter case aside; nothing found when none is stored, a failure when it cannot be read.
struct RentalCustomer
{
    QString kode, nama, alamat, telpon;
};
Lookup<RentalCustomer> findRentalCustomer(Connection &connection, const QString &typed);

struct RentalItem
{
    QString kode, nama, isi, hargaJual;
};
Lookup<RentalItem> findRentalItem(Connection &connection, const QString &typed);

// Whether a keystroke in a code box looks its text up now: only when no candidate code
// longer than the trimmed text begins with it, letter case aside as the database
// compares, so that a scanner typing 123 is not taken for 12 half-way.
bool lookUpAtKeystroke(const QString &typed, const QStringList &candidates);

// At most limit codes of table's Kode that begin with the trimmed typed text and are
// longer than it; every typed character stands for itself. Read through the key, so
// one keystroke costs one indexed look-up however many rows the table holds.
QStringList longerCodesStartingWith(Connection &connection, const QString &table,
                                    const QString &typed, int limit = 1);
