/*
 * Sets up the publisher list by handing LookupListDialog a filled configuration, together with the
 * owner and the closing callback.
 */
#include "master/AaBarangInputPenerbit.h"

#include "data/Names.h"

namespace {

LookupListConfig publishersConfig()
{
    LookupListConfig config;
    config.table = QLatin1String(Tbl::PENERBIT);
    config.column = QLatin1String(Col::PENERBIT);
    config.entryName = QStringLiteral("TxtPenerbit1");
    config.heading = QStringLiteral("PENERBIT");
    config.emptyMessage = QStringLiteral("Masukkan PENERBIT");
    config.deletedMessage = QStringLiteral("PENERBIT berhasil dihapus ");
    config.size = QSize(4350, 8490);
    // Its bottom is 120 + 7695 = 7815, 105 above the entry row at 7920, so its height and the
    // three positions below change together.
    config.list = QRect(120, 120, 4005, 7695);
    config.entry = QPoint(120, 7920);
    config.add = QPoint(3240, 7920);
    config.remove = QPoint(3720, 7920);
    return config;
}

} // namespace

AaBarangInputPenerbit::AaBarangInputPenerbit(QWidget *owner, std::function<void()> closed)
    : LookupListDialog(publishersConfig(), owner, std::move(closed))
{
    setObjectName(QLatin1String(staticMetaObject.className()));
}

#include "moc_AaBarangInputPenerbit.cpp"
