/*
 * Defines the column order of a cash row and builds the condition that finds a stored row again.
 * cashColumns() is the one shared order: values are stored by it, looked up by it and compared by
 * it, so a column added or moved there shifts all three together.
 */
#include "money/CashRows.h"

#include "data/Names.h"
#include "data/SqlDialect.h"

namespace {

// The type goes to the dialect with each comparison. The amount columns count as Text here, like
// the number and the operator.
ColumnType typeOf(const QString &column)
{
    if (column == QLatin1String(Col::Tanggal) || column == QLatin1String(Col::Waktu))
        return ColumnType::DateTime;
    if (column == QLatin1String(Col::Keterangan))
        return ColumnType::LongText;
    return ColumnType::Text;
}

} // namespace

const QStringList &cashColumns()
{
    static const QStringList columns = {
        QLatin1String(Col::Faktur),    QLatin1String(Col::Tanggal),
        QLatin1String(Col::Waktu),     QLatin1String(Col::Kategori),
        QLatin1String(Col::Pemasukan), QLatin1String(Col::Pengeluaran),
        QLatin1String(Col::Keterangan), QLatin1String(Col::Operator),
        QLatin1String(Col::Status),    QLatin1String(Col::PemasukanPengeluaran)};
    return columns;
}

QVariant StoredCashRow::value(const char *column) const
{
    // An unknown column gives a null value, and so does a row with too few values, so null alone
    // does not tell which it was.
    const int at = int(cashColumns().indexOf(QLatin1String(column)));
    return at < 0 ? QVariant() : values.value(at);
}

Where sameStoredRow(const SqlDialect &dialect, const StoredCashRow &row)
{
    Where where;
    const QStringList &columns = cashColumns();
    // Every column takes part: two rows with the same number still differ if, say, only their note
    // does.
    for (int i = 0; i < columns.size(); ++i)
        where.add(dialect.sameStoredValue(dialect.quoteName(columns.at(i)),
                                          typeOf(columns.at(i)), row.values.value(i)));
    return where;
}
