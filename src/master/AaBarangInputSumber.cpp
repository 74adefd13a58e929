/*
 * Configures a lookup list over the sources table and leaves its working to LookupListDialog,
 * which also receives the closing callback.
 */
#include "master/AaBarangInputSumber.h"

#include "data/Names.h"

namespace {

LookupListConfig sourcesConfig()
{
    LookupListConfig config;
    config.table = QLatin1String(Tbl::SUMBER);
    config.column = QLatin1String(Col::SUMBER);
    config.entryName = QStringLiteral("TxtSumber1");
    config.heading = QStringLiteral("SUMBER");
    config.emptyMessage = QStringLiteral("Masukkan SUMBER");
    config.deletedMessage = QStringLiteral("SUMBER berhasil dihapus ");
    config.size = QSize(4335, 8565);
    // Reaches down to 120 + 7815 = 7935; the entry field and the buttons share the row at 8040 and
    // must stay below that.
    config.list = QRect(120, 120, 4005, 7815);
    config.entry = QPoint(120, 8040);
    config.add = QPoint(3240, 8040);
    config.remove = QPoint(3720, 8040);
    return config;
}

} // namespace

AaBarangInputSumber::AaBarangInputSumber(QWidget *owner, std::function<void()> closed)
    : LookupListDialog(sourcesConfig(), owner, std::move(closed))
{
    setObjectName(QLatin1String(staticMetaObject.className()));
}

#include "moc_AaBarangInputSumber.cpp"
