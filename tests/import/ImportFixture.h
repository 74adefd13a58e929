#pragma once

#include "Fixtures.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "import/ImportColumnSet.h"
#include "import/ImportStore.h"

#include <QString>
#include <QVariantMap>

// The book and member columns as the import adds them, on the shared connection (or the
// one given): the schema does not make them, so a test that reads them adds them first.
inline bool addImportColumns(Connection *connection = nullptr)
{
    std::shared_ptr<Connection> shared = mainConnection();
    Connection *on = connection ? connection : shared.get();
    if (!on)
        return false;
    return addMissingImportColumns(*on, QLatin1String(Tbl::MASTERBARANG)).isEmpty()
           && addMissingImportColumns(*on, QLatin1String(Tbl::MASTERPELANGGAN)).isEmpty();
}

// One book row as an import leaves it; the fields given go over the code.
inline bool storeImportedBook(const QString &kode, const QVariantMap &fields = {})
{
    QVariantMap row = fields;
    row.insert(QLatin1String(Col::Kode), kode);
    return insertRow(QLatin1String(Tbl::MASTERBARANG), row);
}

// One member row of a kind ("Siswa", "Umum"...), stamped in Jenis as its import does.
inline bool storeImportedMember(const QString &kode, const QString &kind,
                                const QVariantMap &fields = {})
{
    QVariantMap row = fields;
    row.insert(QLatin1String(Col::Kode), kode);
    row.insert(QLatin1String(Col::Jenis), kind);
    return insertRow(QLatin1String(Tbl::MASTERPELANGGAN), row);
}
