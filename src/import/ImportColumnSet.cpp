/*
 * Builds the fixed descriptions of the import windows and the list of table columns their imports
 * may have to add. Small helpers assemble each set from shared pieces, so that the member kinds
 * differ only in their own columns. runImport() takes a set from here, reads each row's cells by
 * the position of the set's columns, and writes those whose target field the table has. A set and
 * the list of added columns therefore have to be changed together.
 */
#include "ImportColumnSet.h"

#include "data/Names.h"

namespace {

// A column whose caption, sheet column and target field are one text.
ImportColumn same(const char *name)
{
    const QString text = QLatin1String(name);
    return {text, text, text};
}

// The sheet column and the target field share one spelling here; only the caption stands apart, as
// with "telpon" over Telpon.
ImportColumn differing(const char *caption, const char *field)
{
    return {QLatin1String(caption), QLatin1String(field), QLatin1String(field)};
}

QList<ImportColumn> sameColumns(std::initializer_list<const char *> names)
{
    QList<ImportColumn> columns;
    for (const char *name : names)
        columns << same(name);
    return columns;
}

// Every member set: code and name, the kind's own columns, then the common tail.
QList<ImportColumn> memberColumns(std::initializer_list<const char *> kindColumns)
{
    // Order matters: runImport() takes cell k of a row for column k, so the row source must
    // deliver cells in this same order. For Siswa, Kelas is position 2 and the set has 2 + 3 + 5 =
    // 10 columns; Guru, with no columns of its own, has 7.
    QList<ImportColumn> columns = sameColumns({"Kode", "Nama"});
    columns << sameColumns(kindColumns);
    columns << sameColumns({"Kelamin", "Alamat"});
    columns << differing("telpon", "Telpon");
    columns << sameColumns({"Maksimum", "keterangan"});
    return columns;
}

QList<ImportColumn> itemColumns()
{
    // Kode has to be among the columns, as runImport() refuses a set without a code field that the
    // table has.
    QList<ImportColumn> columns = sameColumns({"Kode", "Judul", "Pengarang"});
    columns << differing("Penerbit", "PENERBIT");
    columns << sameColumns({"TahunTerbit", "TempatTerbit", "Halaman", "Tinggi", "ddc", "isbn",
                            "Jumlah", "Sumber", "Tanggal", "NoInventaris", "Rak",
                            "keterangan"});
    return columns;
}

// The kind is not one of the columns: runImport() writes it into Jenis for every stored row, so it
// needs no cell in the sheet.
ImportColumnSet memberSet(const char *window, const char *title, const char *link,
                          const char *kind, std::initializer_list<const char *> kindColumns)
{
    return {QLatin1String(window), QLatin1String(title), QLatin1String(link),
            QLatin1String(Tbl::MASTERPELANGGAN), QLatin1String(kind),
            memberColumns(kindColumns)};
}

// The header promises this order to callers. The links do not follow it: Dosen, with A7, stands
// before Staff, with A5.
QList<ImportColumnSet> makeSets()
{
    return {
        {QStringLiteral("FfImport1"), QStringLiteral("IMPORT DATA BUKU"), QStringLiteral("A1"),
         QLatin1String(Tbl::MASTERBARANG), QString(), itemColumns()},
        memberSet("FfImportSiswa", "IMPORT DATA SISWA", "A2", "Siswa",
                  {"Kelas", "Jurusan", "TahunAngkatan"}),
        memberSet("FfImportMahasiswa", "IMPORT DATA MAHASISWA", "A3", "Mahasiswa",
                  {"Fakultas", "Jurusan", "Prodi", "TahunAngkatan"}),
        memberSet("FfImportGuru", "IMPORT DATA GURU", "A4", "Guru", {}),
        memberSet("FfImportDosen", "IMPORT DATA DOSEN", "A7", "Dosen",
                  {"Fakultas", "Jurusan"}),
        memberSet("FfImportStaff", "IMPORT DATA STAFF", "A5", "Staff",
                  {"Divisi", "SubDivisi"}),
        memberSet("FfImportUmum", "IMPORT DATA PELANGGAN UMUM", "A6", "Umum",
                  {"Pekerjaan", "Perusahaan", "Identitas", "NoIdentitas"}),
    };
}

} // namespace

// Built at the first call and kept until the program ends, so references and the pointers that
// importColumnSet() gives out stay valid.
const QList<ImportColumnSet> &importColumnSets()
{
    static const QList<ImportColumnSet> sets = makeSets();
    return sets;
}

// The comparison heeds letter case: "ffimport1" finds nothing and gives null, which the caller
// must check for.
const ImportColumnSet *importColumnSet(const QString &windowName)
{
    for (const ImportColumnSet &set : importColumnSets())
        if (set.windowName == windowName)
            return &set;
    return nullptr;
}

// A new target field that the schema lacks needs an entry here, since runImport() silently leaves
// out a field that the table does not have. The type counts as well: a Text column makes a row
// with more than 250 characters in it be skipped, a LongText one does not. Jenis is listed though
// no set names it, because the member kind is written there.
const QList<AddedColumn> &importAddedColumns()
{
    // The schema has Telpon and keterangan on MASTERPELANGGAN already; the rest of what
    // the imports write is added here.
    static const QList<AddedColumn> columns = {
        {Tbl::MASTERBARANG, "Judul", ColumnType::Text},
        {Tbl::MASTERBARANG, "Pengarang", ColumnType::Text},
        {Tbl::MASTERBARANG, "PENERBIT", ColumnType::Text},
        {Tbl::MASTERBARANG, "TahunTerbit", ColumnType::Text},
        {Tbl::MASTERBARANG, "TempatTerbit", ColumnType::Text},
        {Tbl::MASTERBARANG, "Halaman", ColumnType::Text},
        {Tbl::MASTERBARANG, "Tinggi", ColumnType::Text},
        {Tbl::MASTERBARANG, "ddc", ColumnType::Text},
        {Tbl::MASTERBARANG, "isbn", ColumnType::Text},
        {Tbl::MASTERBARANG, "Jumlah", ColumnType::Text},
        {Tbl::MASTERBARANG, "Sumber", ColumnType::Text},
        {Tbl::MASTERBARANG, "Tanggal", ColumnType::Text},
        {Tbl::MASTERBARANG, "NoInventaris", ColumnType::Text},
        {Tbl::MASTERBARANG, "Rak", ColumnType::Text},
        {Tbl::MASTERBARANG, "keterangan", ColumnType::LongText},
        {Tbl::MASTERPELANGGAN, "Jenis", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Kelas", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Jurusan", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Fakultas", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Prodi", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "TahunAngkatan", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Kelamin", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Maksimum", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Divisi", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "SubDivisi", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Pekerjaan", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Perusahaan", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "Identitas", ColumnType::Text},
        {Tbl::MASTERPELANGGAN, "NoIdentitas", ColumnType::Text},
    };
    return columns;
}
