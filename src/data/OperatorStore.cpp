/*
 * Keeps the operators of the MASTERUSER table: their names, stored passwords and rights, each
 * right a column of its own. Reads run through a RecordSet on the caller's connection, and those
 * for a single operator answer with a Lookup, so that an unknown name and a failed read stay
 * apart. Writes are built as statements and handed to runWrite. One list of rights, built on first
 * use, decides which right columns addOperator and rewriteOperator set, and both pass the name
 * through keyTaken before they write. Password hashes come ready-made from the caller.
 */
#include "data/OperatorStore.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Rights.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "data/Statements.h"


#include <utility>

std::optional<QStringList> operatorNames(Connection &connection)
{
    // The Connection must already be held by a shared_ptr, here and in the other reads:
    // shared_from_this throws otherwise.
    RecordSet rows(connection.shared_from_this());
    if (!rows.open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(Tbl::MASTERUSER))))
        return std::nullopt;
    QStringList names;
    while (rows.next())
        names << rows.text(QLatin1String(Col::Nama));
    return names;
}

// The name handed back is the stored spelling, not the typed one, so later look-ups by the plain
// key comparison find the row.
LoginLookup storedLogin(Connection &connection, const QString &typedName)
{
    RecordSet rows(connection.shared_from_this());
    const TextCondition name =
        connection.dialect().equalsText(QLatin1String(Col::Nama), typedName);
    // The four parts go in with one arg call: a percent mark inside name.sql is then not taken for
    // a further place to fill.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                            .arg(QLatin1String(Col::Nama), QLatin1String(Col::Password),
                                 QLatin1String(Tbl::MASTERUSER), name.sql);
    // One return serves both ends: without asks rows how the statement ended, and leaves the
    // failure empty when it ran but matched no row.
    if (!rows.open(sql, {name.value}) || !rows.next())
        return LoginLookup::without(rows);
    return LoginLookup::of(StoredLogin{rows.text(QLatin1String(Col::Nama)),
                                       rows.text(QLatin1String(Col::Password))});
}

bool replacePassword(Connection &connection, const QString &name, const QString &hash)
{
    // Sets the password column alone, so name and rights stay as they are. The number of rows
    // written plays no part in the answer.
    return runWrite(connection, updateStatement(QLatin1String(Tbl::MASTERUSER),
                                                ColumnValues().set(Col::Password, hash),
                                                QLatin1String(Col::Nama), name))
        .ok;
}

bool insertFirstOperator(Connection &connection, const QString &name, const QString &hash,
                         const QStringList &rights, const QVariant &rightValue)
{
    ColumnValues row;
    row.set(Col::Nama, name).set(Col::Password, hash);
    // The right columns come from the caller here, not from operatorRights.
    for (const QString &right : rights)
        row.set(right, rightValue);
    return runWrite(connection, insertStatement(QLatin1String(Tbl::MASTERUSER), row)).ok;
}

Lookup<OperatorValues> operatorRow(Connection &connection, const QString &name)
{
    RecordSet row(connection.shared_from_this());
    if (!row.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(Tbl::MASTERUSER), QLatin1String(Col::Nama)),
                  {name})
        || !row.next())
        return Lookup<OperatorValues>::without(row);
    OperatorValues values;
    const RowValues record = row.currentRow();
    // Lower-case keys make look-ups independent of how the database spells a column: BarangA is
    // found under baranga, and a caller must lower its key the same way.
    for (int i = 0; i < record.count(); ++i)
        values.insert(record.columns().name(i).toLower(), record.value(i));
    return Lookup<OperatorValues>::of(std::move(values));
}

namespace {

// A window right with its add, edit and delete rights, each with its own caption.
void addFamily(QVector<OperatorRight> &rights, const char *const columns[4],
               const char *const captions[4], bool shown, const char *group = nullptr)
{
    // A column without a caption has no box either: box turns null and caption an empty string, so
    // caption itself is not null. The entries keep the bare pointers, so the texts must outlive
    // the list, as string literals do.
    for (int i = 0; i < 4; ++i)
        rights.append({columns[i], captions[i] ? columns[i] : nullptr,
                       captions[i] ? captions[i] : "", shown, group});
}

// Sixteen families of four and eleven single rights give the 75 entries. Within a family the
// window right comes first, which the index arithmetic further down relies on.
QVector<OperatorRight> makeOperatorRights()
{
    QVector<OperatorRight> r;
    auto family = [&r](const char *c0, const char *c1, const char *c2, const char *c3,
                       const char *window, bool shown, const char *group = nullptr) {
        const char *const columns[4] = {c0, c1, c2, c3};
        const char *const captions[4] = {window, "Tambah", "Edit", "Hapus"};
        addFamily(r, columns, captions, shown, group);
    };
    auto single = [&r](const char *column, const char *box, const char *caption, bool shown) {
        r.append({column, box, caption, shown, nullptr});
    };
    family("Barang", "BarangA", "BarangB", "BarangC", "Data Vidava", true);
    family("Pelanggan", "PelangganA", "PelangganB", "PelangganC", "Jendela Pelanggan", true);
    family("Suplier", "SuplierA", "SuplierB", "SuplierC", "Jendela Suplier", false);
    family("Dokter", "DokterA", "DokterB", "DokterC", "Jendela Dokter", false);
    family("Etiket", "EtiketA", "EtiketB", "EtiketC", "Jendela Etiket", false);
    family("Sales", "SalesA", "SalesB", "SalesC", "Jendela Sales", false);
    const char *const buyColumns[4] = {"Pembelian", "PembelianA", "PembelianB", "PembelianC"};
    const char *const buyCaptions[4] = {"Jendela Pembelian", "Transaksi Pembelian",
                                        "Tabel Pembelian", nullptr};
    addFamily(r, buyColumns, buyCaptions, false);
    const char *const sellColumns[4] = {"Penjualan", "PenjualanA", "PenjualanB", "PenjualanC"};
    const char *const sellCaptions[4] = {"Jendela Penjualan", "Transaksi Penjualan",
                                         "Tabel Penjualan", nullptr};
    addFamily(r, sellColumns, sellCaptions, false);
    const char *const debtColumns[4] = {"Hutang", "hutangA", "hutangB", "hutangC"};
    const char *const debtCaptions[4] = {"Hutang", nullptr, nullptr, nullptr};
    addFamily(r, debtColumns, debtCaptions, false);
    const char *const dueColumns[4] = {"Piutang", "PiutangA", "PiutangB", "PiutangC"};
    const char *const dueCaptions[4] = {"Piutang", nullptr, nullptr, nullptr};
    addFamily(r, dueColumns, dueCaptions, false);
    // Must directly follow the append of its family: the list then holds 40 entries, and 40 - 4 =
    // 36 is the index of Piutang.
    r[r.size() - 4].shown = true; // the receivables window right alone has a shown box
    const char *const cashColumns[4] = {"Kas", "KasA", "KasB", "KasC"};
    const char *const cashCaptions[4] = {"Jendela KAS", "Pemasukan", "Pengeluaran", "Hapus"};
    addFamily(r, cashColumns, cashCaptions, true);
    single("Laporan", "Laporan", "Jendela Laporan", false);
    single("psw", "Password", "Rubah Password", true);
    single("Kalkulator", "Kalkulator", "Kalkulator", false);
    single("BackOffice", "BackOffice", "BackOffice", false);
    single("Pengaturan", "Pengaturan", "Jendela Pengaturan", true);
    family("Mahasiswa", "MahasiswaA", "MahasiswaB", "MahasiswaC", "Jendela Mahasiswa", false,
           "FrMahasiswa");
    family("Dosen", "DosenA", "DosenB", "DosenC", "Jendela Dosen", false, "FrDosen");
    family("Staff", "StaffA", "StaffB", "StaffC", "Jendela Staff", false, "FrStaff");
    family("Siswa", "SiswaA", "SiswaB", "SiswaC", "Jendela Siswa", false, "FrSiswa");
    family("Guru", "GuruA", "GuruB", "GuruC", "Jendela Guru", false, "FrGuru");
    single("Sewa", "Sewa", "Penyewaan", true);
    single("Kembali", "Kembali", "Pengembalian", true);
    single("DataSewa", "DataSewa", "Data Sewa", true);
    single("Katalog", "Katalog", "Katalog", false);
    single("Presensi", "Presensi", "Presensi", false);
    single("Kartu", "Kartu", "Kartu", false);
    return r;
}

// Every right column, true exactly where ticked.
void setRights(ColumnValues &row, const QSet<QString> &ticked)
{
    // Columns not ticked are written too, so a rewrite takes back a right that was unticked.
    // Letter case counts here: ticked must spell a column as the list does, such as hutangA with a
    // small h, or it is written as not ticked.
    for (const OperatorRight &right : operatorRights()) {
        const QString column = QLatin1String(right.column);
        row.set(column, rightText(ticked.contains(column)));
    }
}

constexpr int kListColumns = 30;
// List columns 4 to 30 (counted from 1) show the row's columns from the third on, by
// position: list column k shows the field at index k - 2.
constexpr int kListToField = 2;
// The cell is blanked by position, not by name: 6 - 2 = 4 is the table's fifth column, so this
// number depends on the column order of MASTERUSER.
constexpr int kPasswordListColumn = 6;

} // namespace

const QVector<OperatorRight> &operatorRights()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QVector<OperatorRight> rights = makeOperatorRights();
    return rights;
}

QString operatorListSql()
{
    return QStringLiteral("SELECT * FROM %1").arg(QLatin1String(Tbl::MASTERUSER));
}

QString operatorLookupSql()
{
    // A stored name, as the list shows it: the key's own comparison finds exactly its row.
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
        .arg(QLatin1String(Tbl::MASTERUSER), QLatin1String(Col::Nama));
}

std::optional<QVector<QStringList>> operatorListRows(Connection &connection)
{
    RecordSet rows(connection.shared_from_this());
    if (!rows.open(operatorListSql()))
        return std::nullopt;
    QVector<QStringList> list;
    while (rows.next()) {
        const RowValues record = rows.currentRow();
        QStringList cells;
        cells << QString::number(list.size() + 1) << rows.text(QLatin1String(Col::Nama))
              << QStringLiteral("   ?   ");
        for (int k = cells.size() + 1; k <= kListColumns; ++k) {
            const int field = k - kListToField;
            // A table with fewer columns still gives 30 cells: with 20 fields, list column 21
            // shows field 19 and columns 22 to 30 stay empty.
            const bool shown = k != kPasswordListColumn && field < record.count();
            cells << (shown ? record.value(field).toString() : QString());
        }
        list.append(cells);
    }
    return list;
}

bool addOperator(Connection &connection, const QString &name, const QString &hash,
                 const QSet<QString> &ticked)
{
    // The file kind's key tells apart names that differ in the case of a letter beyond
    // ASCII; no two operators may.
    if (keyTaken(connection, QLatin1String(Tbl::MASTERUSER), QLatin1String(Col::Nama), name,
                 QString()))
        return false;
    ColumnValues row;
    row.set(Col::Nama, name).set(Col::Password, hash);
    setRights(row, ticked);
    const WriteResult result =
        runWrite(connection, insertStatement(QLatin1String(Tbl::MASTERUSER), row));
    return result.ok && result.rowsAffected == 1;
}

bool rewriteOperator(Connection &connection, const QString &oldName, const QString &newName,
                     const std::optional<QString> &hash, const QSet<QString> &ticked)
{
    // oldName goes into the check because only another operator's name may stop the rewrite.
    if (keyTaken(connection, QLatin1String(Tbl::MASTERUSER), QLatin1String(Col::Nama), newName,
                 oldName))
        return false;
    ColumnValues row;
    row.set(Col::Nama, newName);
    // Without a hash the column stays out of the update, and the stored password is kept.
    if (hash)
        row.set(Col::Password, *hash);
    setRights(row, ticked);
    const WriteResult result = runWrite(
        connection, updateStatement(QLatin1String(Tbl::MASTERUSER), row,
                                    QLatin1String(Col::Nama), oldName));
    return result.ok && result.rowsAffected == 1;
}

bool deleteOperator(Connection &connection, const QString &name)
{
    const WriteResult result = runWrite(
        connection, {QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                         .arg(QLatin1String(Tbl::MASTERUSER), QLatin1String(Col::Nama)),
                     {name}});
    // An unknown name gives false just as a failed statement does, since the row count must be 1.
    return result.ok && result.rowsAffected == 1;
}
