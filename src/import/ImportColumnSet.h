#pragma once

#include "data/SqlDialect.h"

#include <QList>
#include <QString>

// One column of an import: the heading of the preview and the template, the sheet column
// that the preview reads, the field that the run writes.
struct ImportColumn
{
    QString caption;
    QString sheetColumn;
    QString targetField;
};

// What tells the seven import windows apart.
struct ImportColumnSet
{
    QString windowName; // "FfImport1", "FfImportSiswa"...
    QString title;      // "IMPORT DATA BUKU"
    QString link;       // the back office's link that opens it: "A1"
    QString table;      // MASTERBARANG or MASTERPELANGGAN
    QString memberKind; // written into Jenis; empty for items
    QList<ImportColumn> columns;
};

// The seven sets, in the order FfImport1, FfImportSiswa, FfImportMahasiswa, FfImportGuru,
// FfImportDosen, FfImportStaff, FfImportUmum.
const QList<ImportColumnSet> &importColumnSets();
// The set of a window name; null for another name.
const ImportColumnSet *importColumnSet(const QString &windowName);

// A column that the imports write and the start-up schema does not create.
struct AddedColumn
{
    const char *table;
    const char *name;
    ColumnType type; // Text (250 characters, letter case aside) or LongText
};

// Every such column of MASTERBARANG and MASTERPELANGGAN, each table's in its order; the
// one list that the import and the tests' fixtures add columns from.
const QList<AddedColumn> &importAddedColumns();
