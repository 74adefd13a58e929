/*
 * Writes cash-book rows and keeps the two category lists, turning each database result into a
 * CashSave the dialogs can show. Every write runs through runWrite, and outcome maps its result. A
 * statement can succeed and still touch no row, so the overwrite and the category removal also
 * check the affected count and turn zero into a refusal with a reason.
 */
#include "money/CashEntryStore.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "data/Statements.h"

namespace {

// Compared with QString::size(), which counts UTF-16 units.
constexpr int kLongestCategory = 250;

// Only 2 picks the second table; every other number falls to the first.
QString categoryTable(int list)
{
    return QLatin1String(list == 2 ? Tbl::KasKategori2 : Tbl::KasKategori1);
}

// The columns a dialog writes; Waktu and Status belong to other saves.
ColumnValues entryValues(const CashEntry &entry)
{
    ColumnValues row;
    row.set(Col::Faktur, entry.faktur)
        .set(Col::Tanggal, sqlDateTime(entry.tanggal))
        .set(Col::PemasukanPengeluaran, entry.kind);
    // With a null category the column is not named at all: a new row gets the database's default,
    // and an overwritten row keeps the category it had.
    if (!entry.kategori.isNull())
        row.set(Col::Kategori, entry.kategori);
    row.set(Col::Keterangan, entry.keterangan)
        .set(Col::Pemasukan, entry.pemasukan)
        .set(Col::Pengeluaran, entry.pengeluaran)
        .set(Col::Operator, entry.operatorName);
    return row;
}

// The error text is filled only for a failed write, so callers can add their own reason to one
// that succeeded.
CashSave outcome(const WriteResult &write)
{
    CashSave save;
    save.saved = write.ok;
    if (!write.ok)
        save.error = write.errorText;
    return save;
}

} // namespace

QString cashRowChangedText()
{
    return QStringLiteral("Data sudah berubah atau terhapus, silakan buka lagi");
}

CashSave addCashRow(Connection &connection, const CashEntry &entry)
{
    return outcome(
        runWrite(connection, insertStatement(QLatin1String(Tbl::Kas), entryValues(entry))));
}

// The row is found by the values read earlier, not by its number, which several rows may share.
CashSave overwriteCashRow(Connection &connection, const StoredCashRow &stored,
                          const CashEntry &entry)
{
    const SqlDialect &dialect = connection.dialect();
    const WriteResult write = runWrite(
        connection, updateFirstRowStatement(dialect, QLatin1String(Tbl::Kas), entryValues(entry),
                                            sameStoredRow(dialect, stored)));
    CashSave save = outcome(write);
    // No error but no row either: someone changed or removed it since it was read, so the save
    // counts as refused.
    if (write.ok && write.rowsAffected == 0) {
        save.saved = false;
        save.error = cashRowChangedText();
    }
    return save;
}

QStringList cashCategories(Connection &connection, int list)
{
    return columnTexts(connection, categoryTable(list), QLatin1String(Col::Nilai));
}

CashSave addCashCategory(Connection &connection, int list, const QString &name)
{
    CashSave save;
    // Checked before any query, so a name of 251 units never reaches the database.
    if (name.size() > kLongestCategory) {
        save.error = QStringLiteral("nama kategori lebih dari %1 karakter.").arg(kLongestCategory);
        return save;
    }
    const QString table = categoryTable(list);
    // A name listed already, in any letter case, is no failure: nothing to add, no reason.
    if (keyTaken(connection, table, QLatin1String(Col::Nilai), name, QString()))
        return save;
    return outcome(runWrite(connection,
                            insertStatement(table, ColumnValues().set(Col::Nilai, name))));
}

CashSave removeCashCategory(Connection &connection, int list, const QString &name)
{
    // Table and column names come from constants and are put into the text; the name itself is
    // bound as a value.
    const WriteResult write =
        runWrite(connection, {QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                  .arg(categoryTable(list), QLatin1String(Col::Nilai)),
                              {name}});
    CashSave save = outcome(write);
    if (write.ok && write.rowsAffected == 0) {
        save.saved = false;
        save.error = QStringLiteral("kategori ini tidak ada lagi.");
    }
    return save;
}
