#pragma once

#include "Fixtures.h"

#include "data/Names.h"
#include "data/RecordSet.h"
#include "labels/CatalogueView.h"
#include "ui/ListRows.h"

#include <QStringList>
#include <QVariantMap>

// The book columns as the item import adds them: not the schema's, so each test that
// wants them adds them to its database.
inline bool addBookColumns()
{
    const char *columns[] = {"Judul", "Pengarang", "PENERBIT", "ddc", "isbn",
                             "Jumlah", "Rak", "keterangan"};
    for (const char *column : columns)
        if (!executeSql(QStringLiteral("ALTER TABLE MASTERBARANG ADD COLUMN %1 TEXT "
                                       "COLLATE NOCASE")
                            .arg(QLatin1String(column))))
            return false;
    return true;
}

// One book; the fields given are stored over a row of NULL book columns.
inline bool storeBook(const QString &kode, const QVariantMap &fields = {})
{
    QVariantMap row = fields;
    row.insert(QStringLiteral("Kode"), kode);
    return insertRow(Tbl::MASTERBARANG, row);
}

// The cells of one column of a catalogue's list, top to bottom.
inline QStringList listedColumn(const CatalogueView *view, int column)
{
    QStringList cells;
    for (int r = 0; r < view->rows()->rowCount(); ++r)
        cells << view->rows()->cell(r, column);
    return cells;
}

inline QStringList listedCodes(const CatalogueView *view)
{
    return listedColumn(view, 1);
}
