#include "circulation/ReturnStore.h"

// Placeholder until the store is written; every call does nothing.
bool prepareReturnWorkTables(Connection &) { return false; }
bool emptyReturnWorkTable(Connection &, const QString &) { return false; }
bool copyOpenRentalsToWork(Connection &, const QString &) { return false; }
Statement itemsStillOutStatement(const SqlDialect &, const QString &) { return {}; }
QList<ItemStillOut> itemsStillOut(Connection &, const QString &) { return {}; }
std::optional<ItemStillOut> findItemStillOut(Connection &, const QString &, const QString &)
{
    return std::nullopt;
}
bool moveItemToReturn(Connection &, const QString &, const QString &) { return false; }
QList<ReturnListRow> returnListRows(Connection &, const QString &) { return {}; }
QString nextReturnNumber(Connection &) { return QStringLiteral("TRK1"); }
ReturnSaveResult saveReturn(Connection &, const ReturnInput &) { return {}; }
