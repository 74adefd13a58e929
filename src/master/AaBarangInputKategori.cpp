/*
 * Supplies the table, column, messages and layout of the category list to LookupListDialog, and
 * passes on the callback for its closing.
 */
#include "master/AaBarangInputKategori.h"

#include "data/Names.h"

namespace {

LookupListConfig categoriesConfig()
{
    LookupListConfig config;
    config.table = QLatin1String(Tbl::Kategori);
    config.column = QLatin1String(Col::Kategori);
    config.entryName = QStringLiteral("TxtKategori1");
    config.heading = QStringLiteral("KATEGORI");
    config.emptyMessage = QStringLiteral("Masukkan kategori");
    config.deletedMessage = QStringLiteral("Kategori berhasil dihapus ");
    config.size = QSize(4500, 7950);
    // The list ends at 240 + 7095 = 7335, and the entry row starts at 7440; a taller list must
    // move entry and both buttons too.
    config.list = QRect(240, 240, 4005, 7095);
    config.entry = QPoint(240, 7440);
    config.add = QPoint(3360, 7440);
    config.remove = QPoint(3840, 7440);
    return config;
}

} // namespace

AaBarangInputKategori::AaBarangInputKategori(QWidget *owner, std::function<void()> closed)
    : LookupListDialog(categoriesConfig(), owner, std::move(closed))
{
    setObjectName(QLatin1String(staticMetaObject.className()));
}

#include "moc_AaBarangInputKategori.cpp"
