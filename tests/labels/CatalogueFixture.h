#pragma once

#include "Fixtures.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "import/ImportStore.h"
#include "labels/CatalogueView.h"
#include "ui/ListRows.h"

#include <QStringList>
#include <QVariantMap>

// The book columns as the item import adds them: not the schema's, so each test that
// wants them adds them to its database.
inline bool addBookColumns()
{
    const std::shared_ptr<Connection> connection = mainConnection();
    return connection
           && addMissingImportColumns(*connection, QLatin1String(Tbl::MASTERBARANG)).isEmpty();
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
