/*
 * Reads and writes the customer table, and answers whether a code is taken or still has business
 * open under it. Both writes take their common columns from one helper, so a field added there
 * reaches insert and update alike. The reads run in a RecordSet on the caller's connection. Those
 * that return a Lookup keep a failed read apart from a read that found nothing, and callers have
 * to keep that difference when they decide on a delete or a change.
 */
#include "master/CustomerStore.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"

namespace {

// The columns that insert and update have in common. The two rating columns are not among them,
// because an update built from this row would then overwrite the stored rating.
ColumnValues customerColumns(const CustomerFields &customer)
{
    ColumnValues row;
    row.set(Col::Kode, customer.kode)
        .set(Col::Nama, customer.nama)
        .set(Col::Alamat, customer.alamat)
        .set(Col::Telpon, customer.telpon)
        .set(Col::keterangan, customer.keterangan)
        .set(Col::Markup, customer.markup);
    return row;
}

} // namespace

WriteResult insertCustomer(Connection &connection, const CustomerFields &customer)
{
    ColumnValues row = customerColumns(customer);
    // Only a new row names the rating columns: the insert writes eight columns, the update the six
    // of customerColumns.
    row.set(Col::Rating, QStringLiteral("0")).set(Col::RatingItem, QStringLiteral("0"));
    return runWrite(connection, insertStatement(QLatin1String(Tbl::MASTERPELANGGAN), row));
}

WriteResult updateCustomer(Connection &connection, const QString &oldCode,
                           const CustomerFields &customer)
{
    // The row is found by oldCode while the new values include customer.kode, so a changed code is
    // saved too: for K1 renamed to K2, oldCode is K1 and the row then holds K2. The statement
    // names the customer table alone, not the rentals or receivables that refer to the code.
    return runWrite(connection, updateStatement(QLatin1String(Tbl::MASTERPELANGGAN),
                                                customerColumns(customer),
                                                QLatin1String(Col::Kode), oldCode));
}

bool customerCodeTaken(Connection &connection, const QString &code, const QString &exceptCode)
{
    return keyTaken(connection, QLatin1String(Tbl::MASTERPELANGGAN), QLatin1String(Col::Kode),
                    code, exceptCode);
}

Lookup<CustomerOpen> customerOpenUnderCode(Connection &connection, const QString &code)
{
    // The rentals and receivables name the customer as the return and the receivables
    // window look them up.
    const TextCondition theirs =
        connection.dialect().equalsText(QLatin1String(Col::PelangganKode), code);
    // shared_from_this needs a connection that a shared_ptr already owns; for any other it throws.
    RecordSet rentals(connection.shared_from_this());
    const bool counted = rentals.open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                          .arg(QLatin1String(Tbl::DATASEWA), theirs.sql),
                                      {theirs.value})
                         && rentals.next();
    // Asked before the count is used: a failed read also leaves counted false, which would
    // otherwise look like a customer without rentals.
    if (const ReadFailure read = readFailureOf(rentals); read.failed())
        return Lookup<CustomerOpen>::failedAs(read);
    // Rentals come first. A customer with two rentals and an unpaid debt is answered with Rentals,
    // and the receivables are not read.
    if (counted && rentals.value(0).toLongLong() > 0)
        return Lookup<CustomerOpen>::of(CustomerOpen::Rentals);
    RecordSet debts(connection.shared_from_this());
    if (debts.open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                       .arg(QLatin1String(Col::Status), QLatin1String(Col::Piutang),
                            QLatin1String(Tbl::Piutang), theirs.sql),
                   {theirs.value})) {
        while (debts.next()) {
            // The status is compared here and not in the SQL, so that " lunas " with blanks or in
            // small letters counts as paid too.
            const bool paid = TrimBlanks(debts.text(QLatin1String(Col::Status)))
                                  .compare(QLatin1String("Lunas"), Qt::CaseInsensitive)
                              == 0;
            // One unpaid row with an amount above zero settles the answer and ends the reading. An
            // unpaid row whose amount is 0 does not hold the customer.
            if (!paid && Val(debts.text(QLatin1String(Col::Piutang))) > 0)
                return Lookup<CustomerOpen>::of(CustomerOpen::Receivable);
        }
    }
    // The loop also ends when reading breaks off, so the failure is looked for after it; otherwise
    // rows that were not read would pass for nothing open.
    if (const ReadFailure read = readFailureOf(debts); read.failed())
        return Lookup<CustomerOpen>::failedAs(read);
    return Lookup<CustomerOpen>::of(CustomerOpen::Nothing);
}

QStringList choiceValues(Connection &connection, const QString &table, const QString &column)
{
    return columnTexts(connection, table, column);
}

Statement customerCodesStatement()
{
    return {QStringLiteral("SELECT %1 FROM %2")
                .arg(QLatin1String(Col::Kode), QLatin1String(Tbl::MASTERPELANGGAN)),
            {}};
}

std::optional<QStringList> customerCodes(Connection &connection)
{
    RecordSet rows(connection.shared_from_this());
    // Every customer's code: read from the database's own values, not each made a value
    // by the driver first.
    rows.readStoredValues();
    const Statement statement = customerCodesStatement();
    // A failed statement gives no list at all, while a table without customers gives an empty one.
    if (!rows.open(statement.sql, statement.parameters))
        return std::nullopt;
    // By position: a name looked up on each of many rows costs more than reading them.
    QStringList codes;
    // A view owns no bytes, so each code is turned into a QString before the next row is fetched.
    QByteArrayView stored;
    while (rows.next())
        codes << (rows.storedText(0, &stored) ? QString::fromUtf8(stored)
                                              : rows.value(0).toString());
    return codes;
}

Lookup<CustomerContact> customerContact(Connection &connection, const QString &code)
{
    const TextCondition same =
        connection.dialect().equalsText(QLatin1String(Col::Kode), code);
    RecordSet rows(connection.shared_from_this());
    // A failed statement and a missing row both end here; the record set is handed on so that the
    // result can tell them apart.
    if (!rows.open(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6")
                       .arg(QLatin1String(Col::Kode), QLatin1String(Col::Nama),
                            QLatin1String(Col::Alamat), QLatin1String(Col::Telpon),
                            QLatin1String(Tbl::MASTERPELANGGAN), same.sql),
                   {same.value})
        || !rows.next())
        return Lookup<CustomerContact>::without(rows);
    // Only the first row is taken. The statement has no ORDER BY, so among several matching codes
    // the database decides which one that is.
    return Lookup<CustomerContact>::of({rows.text(QLatin1String(Col::Kode)),
                                        rows.text(QLatin1String(Col::Nama)),
                                        rows.text(QLatin1String(Col::Alamat)),
                                        rows.text(QLatin1String(Col::Telpon))});
}
