#include "money/CashEntryStore.h"

// Placeholder until the entry saves land.
QString cashRowChangedText()
{
    return QStringLiteral("Data sudah berubah atau terhapus, silakan buka lagi");
}

CashSave addCashRow(Connection &, const CashEntry &)
{
    return {};
}

CashSave overwriteCashRow(Connection &, const StoredCashRow &, const CashEntry &)
{
    return {};
}

QStringList cashCategories(Connection &, int)
{
    return {};
}

CashSave addCashCategory(Connection &, int, const QString &)
{
    return {};
}

CashSave removeCashCategory(Connection &, int, const QString &)
{
    return {};
}
