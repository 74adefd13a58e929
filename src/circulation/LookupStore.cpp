/*
 * Builds the SQL behind the customer and item lookup lists and reads single records or code
 * prefixes by a typed code. The statement functions run nothing: they return SQL text with its
 * values for a caller to execute, while the find functions and longerCodesStartingWith open a
 * record set on the given connection themselves. How text is compared is left to the connection's
 * dialect, which supplies each condition together with the value it needs. The codes
 * longerCodesStartingWith returns have the form lookUpAtKeystroke takes as candidates, so the
 * database read stays apart from the decision.
 */
#include "circulation/LookupStore.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "ui/ListRows.h"


namespace {

const QString kKode = QLatin1String(Col::Kode);
const QString kNama = QLatin1String(Col::Nama);
const QString kAlamat = QLatin1String(Col::Alamat);
const QString kIsi = QLatin1String(Col::Isi);
const QString kStatus = QLatin1String(Col::Status);

QString customerColumns()
{
    return QStringLiteral("SELECT %1, %2, %3 FROM %4")
        .arg(kKode, kNama, kAlamat, QLatin1String(Tbl::MASTERPELANGGAN));
}

QString itemColumns()
{
    return QStringLiteral("SELECT %1, %2, %3, %4 FROM %5")
        .arg(kKode, kNama, kIsi, kStatus, QLatin1String(Tbl::MASTERBARANG));
}

// The select must not have a WHERE of its own yet, and the condition must need exactly one value,
// since only condition.value is passed along.
Statement where(const QString &select, const TextCondition &condition)
{
    return {select + QStringLiteral(" WHERE ") + condition.sql, {condition.value}};
}

// The row of table whose Kode is the typed code without its surrounding blanks.
Lookup<QStringList> findByCode(Connection &connection, const char *table, const QString &typed,
                               const QStringList &columns)
{
    const TextCondition where =
        connection.dialect().equalsText(QLatin1String(Col::Kode), TrimBlanks(typed));
    // shared_from_this needs a connection that a shared pointer already owns; on any other it
    // throws.
    RecordSet rows(connection.shared_from_this());
    // A failed open and an empty result leave by the same exit; the record set goes along so that
    // the caller can tell an error from a code that is not stored. Only the first matching row is
    // read.
    if (!rows.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                       .arg(columns.join(QStringLiteral(", ")), QLatin1String(table), where.sql),
                   {where.value})
        || !rows.next())
        return Lookup<QStringList>::without(rows);
    // The texts keep the order of columns, and the callers pick them out by that position.
    QStringList texts;
    for (int i = 0; i < columns.size(); ++i)
        texts << rows.value(i).toString();
    return Lookup<QStringList>::of(texts);
}

} // namespace

Statement allCustomersStatement()
{
    return {customerColumns(), {}};
}

Statement customerSearchStatement(const SqlDialect &dialect, const QString &typed)
{
    return where(customerColumns(), dialect.containsText(dialect.joinText({kKode, kNama}), typed));
}

Statement readyItemsStatement(const SqlDialect &dialect)
{
    return where(itemColumns(), dialect.equalsText(kStatus, QStringLiteral("ready")));
}

Statement itemSearchStatement(const SqlDialect &dialect, const QString &typed)
{
    return where(itemColumns(),
                 dialect.containsText(dialect.joinText({kKode, kNama, kIsi}), typed));
}

// With "12" typed and "123" among the candidates the answer is false; with "123" typed the same
// candidate is no longer than the text, so it is true. No candidates at all gives true, and a
// blank text gives false as soon as one candidate is not empty.
bool lookUpAtKeystroke(const QString &typed, const QStringList &candidates)
{
    const QString text = TrimBlanks(typed);
    const QString folded = foldLetterCase(text);
    for (const QString &code : candidates)
        if (code.size() > text.size() && foldLetterCase(code).startsWith(folded))
            return false;
    return true;
}

QStringList longerCodesStartingWith(Connection &connection, const QString &table,
                                    const QString &typed, int limit)
{
    const TextCondition condition =
        connection.dialect().startsWithText(kKode, TrimBlanks(typed), true);
    RecordSet result(connection.shared_from_this());
    QStringList codes;
    // The limit is filled in by a second arg call, which scans the text already put together, so
    // the condition's SQL must not hold a percent sign followed by a digit. A limit of zero or
    // less asks for one row. A failed read returns the same empty list as no match, and
    // lookUpAtKeystroke answers true to that.
    if (!result.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT %4")
                         .arg(kKode, table, condition.sql)
                         .arg(qMax(1, limit)),
                     {condition.value}))
        return codes;
    while (result.next())
        codes << result.text(kKode);
    return codes;
}

Lookup<RentalCustomer> findRentalCustomer(Connection &connection, const QString &typed)
{
    const auto row = findByCode(connection, Tbl::MASTERPELANGGAN, typed,
                                {QLatin1String(Col::Kode), QLatin1String(Col::Nama),
                                 QLatin1String(Col::Alamat), QLatin1String(Col::Telpon)});
    if (!row.found)
        return Lookup<RentalCustomer>::failedAs(row);
    const QStringList &cells = *row.found;
    // The positions follow the column list given to findByCode above; change the two together, and
    // the order of the struct's fields with them.
    return Lookup<RentalCustomer>::of({cells.at(0), cells.at(1), cells.at(2), cells.at(3)});
}

Lookup<RentalItem> findRentalItem(Connection &connection, const QString &typed)
{
    const auto row = findByCode(connection, Tbl::MASTERBARANG, typed,
                                {QLatin1String(Col::Kode), QLatin1String(Col::Nama),
                                 QLatin1String(Col::Isi), QLatin1String(Col::HargaJual)});
    if (!row.found)
        return Lookup<RentalItem>::failedAs(row);
    const QStringList &cells = *row.found;
    return Lookup<RentalItem>::of({cells.at(0), cells.at(1), cells.at(2), cells.at(3)});
}
