/*
 * Reads and writes the item table, and decides whether an item is free to be deleted or rented.
 * The in-use check looks at the item's own status first and then at the rentals that name it. The
 * statement builders for the list and the export return the SQL and fill a parameter list in the
 * order of its question marks, so a caller has to pass the two on together.
 */
#include "master/ItemStore.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"

namespace {

// Just the fields of the entry dialog. The renter's columns and the rental date, which the export
// reads, are not named here, so an update does not touch them.
ColumnValues itemColumns(const ItemFields &item)
{
    ColumnValues row;
    row.set(Col::Kode, item.kode)
        .set(Col::Nama, item.nama)
        .set(Col::Isi, item.isi)
        .set(Col::HargaPokok, item.hargaPokok)
        .set(Col::HargaJual, item.hargaJual)
        .set(Col::Status, item.status);
    return row;
}

// "semua" in any letter case, with or without blanks around it, means no filter. An empty text is
// not that word, so it is applied as a filter like any other value.
bool appliesFilter(const QString &text)
{
    return TrimBlanks(text).compare(QLatin1String("semua"), Qt::CaseInsensitive) != 0;
}

} // namespace

WriteResult insertItem(Connection &connection, const ItemFields &item)
{
    return runWrite(connection,
                    insertStatement(QLatin1String(Tbl::MASTERBARANG), itemColumns(item)));
}

WriteResult updateItem(Connection &connection, const QString &oldCode, const ItemFields &item)
{
    return runWrite(connection, updateStatement(QLatin1String(Tbl::MASTERBARANG),
                                                itemColumns(item), QLatin1String(Col::Kode),
                                                oldCode));
}

bool isOutStatus(const QString &status)
{
    return TrimBlanks(status).compare(QLatin1String("Out"), Qt::CaseInsensitive) == 0;
}

Lookup<bool> itemIsOut(Connection &connection, const QString &code)
{
    // The stored code of the row: the key's own comparison finds exactly that row.
    RecordSet item(connection.shared_from_this());
    if (!item.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                       .arg(QLatin1String(Col::Status), QLatin1String(Tbl::MASTERBARANG),
                            QLatin1String(Col::Kode)),
                   {code})
        || !item.next()) {
        // A failed statement and a missing item come to the same branch. Only the first is a
        // failure; an item that does not exist is answered with false.
        const ReadFailure read = readFailureOf(item);
        return read.failed() ? Lookup<bool>::failedAs(read) : Lookup<bool>::of(false);
    }
    return Lookup<bool>::of(isOutStatus(item.text(QLatin1String(Col::Status))));
}

Lookup<ItemInUse> itemInUse(Connection &connection, const QString &code)
{
    const Lookup<bool> out = itemIsOut(connection, code);
    // Tested before the answer is taken out below, since a failed lookup carries none.
    if (out.failed())
        return Lookup<ItemInUse>::failedAs(out);
    // An item with status "Out" is answered without a look at the rentals; the count below matters
    // for an item whose status does not say so.
    if (*out.found)
        return Lookup<ItemInUse>::of(ItemInUse::Out);
    // The rentals name the item as the return looks them up.
    const TextCondition rented =
        connection.dialect().equalsText(QLatin1String(Col::BarangKode), code);
    RecordSet rentals(connection.shared_from_this());
    const bool counted = rentals.open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                          .arg(QLatin1String(Tbl::DATASEWA), rented.sql),
                                      {rented.value})
                         && rentals.next();
    // Without this check a failed count would leave counted false and report the item as free.
    const ReadFailure read = readFailureOf(rentals);
    if (read.failed())
        return Lookup<ItemInUse>::failedAs(read);
    // The count is read only when a row was fetched; 0 gives Nothing, 1 or more gives Rented.
    return Lookup<ItemInUse>::of(counted && rentals.value(0).toLongLong() > 0
                                     ? ItemInUse::Rented
                                     : ItemInUse::Nothing);
}

QString itemListStatement(const QString &isiFilter, const QString &statusFilter,
                          QVariantList &parameters)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 <> ?")
                      .arg(QLatin1String(Tbl::MASTERBARANG), QLatin1String(Col::Kode));
    // Assigned and not appended, so a list that the caller has used before starts afresh.
    parameters = {QString(QLatin1String(""))};
    // Status is added before contents, in the SQL and in the parameters alike. With status "In"
    // and contents "Semua" there are two question marks: the first for the code condition, the
    // second for "In".
    if (appliesFilter(statusFilter)) {
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(Col::Status));
        // Bound as given: blanks are cut only for the test against "semua", not for the comparison
        // with the column.
        parameters << statusFilter;
    }
    if (appliesFilter(isiFilter)) {
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(Col::Isi));
        parameters << isiFilter;
    }
    return sql + QStringLiteral(" ORDER BY %1 ASC").arg(QLatin1String(Col::Kode));
}

// A column name cannot be bound as a value, so it becomes part of the statement and has to be a
// real column of the table. A failed read gives an empty list, the same as a column without
// values.
QStringList itemColumnValues(Connection &connection, const QString &column)
{
    QStringList values;
    RecordSet result(connection.shared_from_this());
    if (result.open(QStringLiteral("SELECT DISTINCT %1 FROM %2")
                        .arg(column, QLatin1String(Tbl::MASTERBARANG)))) {
        while (result.next())
            if (!result.value(0).isNull())
                values << result.value(0).toString();
    }
    return values;
}

QString itemExportStatement(const QString &statusFilter, QVariantList &parameters)
{
    // The export's headings come from the same array, so a field added there reaches the statement
    // and the sheet together.
    QStringList columns;
    for (const char *field : kItemExportFields)
        columns << QLatin1String(field);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 <> ?")
                      .arg(columns.join(QStringLiteral(", ")),
                           QLatin1String(Tbl::MASTERBARANG), QLatin1String(Col::Kode));
    parameters = {QString(QLatin1String(""))};
    if (appliesFilter(statusFilter)) {
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(Col::Status));
        parameters << statusFilter;
    }
    return sql + QStringLiteral(" ORDER BY %1").arg(QLatin1String(Col::Kode));
}

bool openExportedItems(RecordSet &items, const QString &statusFilter)
{
    QVariantList parameters;
    // Built in a statement of its own because it fills parameters; inside one argument list the
    // order of evaluation is not fixed.
    const QString sql = itemExportStatement(statusFilter, parameters);
    return items.open(sql, parameters);
}

