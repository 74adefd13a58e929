#pragma once

#include "data/Lookup.h"
#include "data/Names.h"
#include "data/Statements.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

class Connection;
class RecordSet;

// The fields of an item as the entry dialog saves them; prices as stored texts.
struct ItemFields
{
    QString kode;
    QString nama;
    QString isi;
    QString hargaPokok;
    QString hargaJual;
    QString status;
};

WriteResult insertItem(Connection &connection, const ItemFields &item);
// Saves item over the row of oldCode; no row affected when that row is gone.
WriteResult updateItem(Connection &connection, const QString &oldCode, const ItemFields &item);

// Whether a stored status means rented out: "Out", blanks and letter case aside.
bool isOutStatus(const QString &status);
// Whether the item of the stored code is rented out (status "Out", blanks and letter case
// aside); no item of the code is not out. A failure when it could not be read.
Lookup<bool> itemIsOut(Connection &connection, const QString &code);

// What keeps an item of a stored code from being deleted or rented again: out, or still
// named by an open rental, whose code is compared as a typed one. A failure when that
// could not be read.
enum class ItemInUse { Nothing, Out, Rented };
Lookup<ItemInUse> itemInUse(Connection &connection, const QString &code);

// The list statement of the item list for the two filter texts.
QString itemListStatement(const QString &isiFilter, const QString &statusFilter,
                          QVariantList &parameters);

// The distinct values of a column of the items that are not empty (NULL).
QStringList itemColumnValues(Connection &connection, const QString &column);

// The exported fields; they are also the headings, in this order.
inline constexpr std::array<const char *, 11> kItemExportFields = {
    Col::Kode,          Col::Nama,          Col::Isi,
    Col::HargaPokok,    Col::HargaJual,     Col::Status,
    Col::PelangganKode, Col::PelangganNama, Col::PelangganAlamat,
    Col::PelangganTelpon, Col::TanggalSewa};

// The statement of the exported items for the text of the status filter.
QString itemExportStatement(const QString &statusFilter, QVariantList &parameters);
// Runs the export's statement on items, whose rows are then read with next().
bool openExportedItems(RecordSet &items, const QString &statusFilter);

