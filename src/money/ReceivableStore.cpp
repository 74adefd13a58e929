/*
 * Lists, searches and re-reads unpaid receivables, and records a payment against one. Rows have no
 * key, so a row read earlier is found again by matching the columns a payment leaves alone. Every
 * select takes its columns from one shared list, and rows are read back by position in that list.
 * Saving works out the new amounts from the row as opened, then, inside a transaction, checks that
 * the stored row still agrees before updating it and adding the cash-book and instalment rows.
 */
#include "money/ReceivableStore.h"

#include "base/ExactSum.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SaveWriter.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "data/SqlValues.h"

#include <cmath>

namespace {

// Both words are matched without regard to case where this code compares them itself; the second
// is also the status written once nothing is owed.
const QString kAll = QStringLiteral("SEMUA");
const QString kPaidUp = QStringLiteral("Lunas");

QString col(const char *name)
{
    return QLatin1String(name);
}

// Tells the dialect how to compare a stored value. The amount columns fall through to text, so
// they are compared as stored text and not as numbers; a further date or long text column in the
// shared list would need its case here.
ColumnType typeOf(const QString &column)
{
    if (column == col(Col::Tanggal) || column == col(Col::Waktu)
        || column == col(Col::JatuhTempo))
        return ColumnType::DateTime;
    if (column == col(Col::Keterangan))
        return ColumnType::LongText;
    return ColumnType::Text;
}


QString selectColumns(const SqlDialect &dialect)
{
    return selectColumnsStatement(dialect, col(Tbl::Piutang), receivableColumns());
}

// Unpaid receivables of the period; a NULL status fails the NOT as it fails the equality.
Where unpaidOfPeriod(const SqlDialect &dialect, const QDate &from, const QDate &to)
{
    // The upper bound is exclusive, so a period of 1 to 31 March takes everything before the start
    // of 1 April, including rows with a time on the last day.
    const QString tanggal = dialect.quoteName(col(Col::Tanggal));
    Where where;
    where.parts << tanggal + QStringLiteral(" >= ?") << tanggal + QStringLiteral(" < ?");
    where.values << dayStart(from) << nextDayStart(to);
    const TextCondition paidUp = dialect.equalsText(dialect.quoteName(col(Col::Status)), kPaidUp);
    where.add(TextCondition{QStringLiteral("NOT (%1)").arg(paidUp.sql), paidUp.value});
    return where;
}

Where sameReceivable(const SqlDialect &dialect, const StoredReceivable &row)
{
    Where where;
    const QStringList &columns = receivableColumns();
    // The exact comparisons below pass by the number's index; an equality the stored
    // number always meets lets the database find its few candidates first.
    const QVariant number = row.value(Col::Faktur);
    // An SQL equality with NULL matches no row, so a row without a number skips this shortcut and
    // relies on the comparisons below.
    if (!number.isNull())
        where.add(TextCondition{dialect.quoteName(col(Col::Faktur)) + QStringLiteral(" = ?"),
                                number});
    // Ten of the thirteen columns are compared. The paid total, the balance and the status are
    // left out, so the row is still found after someone else has paid on it.
    for (int i = 0; i < columns.size(); ++i) {
        if (!changesWithPayment(columns.at(i)))
            where.add(dialect.sameStoredValue(dialect.quoteName(columns.at(i)),
                                              typeOf(columns.at(i)), row.values.value(i)));
    }
    return where;
}

// Positions match only for a select built from receivableColumns(), as selectColumns() does.
StoredReceivable readRow(const RecordSet &rows)
{
    StoredReceivable row;
    for (int i = 0; i < receivableColumns().size(); ++i)
        row.values << rows.value(i);
    return row;
}

PaymentSave outcome(PaymentSave::Outcome kind, const QString &reason)
{
    PaymentSave result;
    result.outcome = kind;
    result.error = reason;
    return result;
}

} // namespace

// Decides both sides of a row's identity: a column named here is ignored when the row is looked up
// again, and savePayment() checks these columns separately.
bool changesWithPayment(const QString &column)
{
    return column == col(Col::PiutangDibayar) || column == col(Col::Piutang)
           || column == col(Col::Status);
}

const QStringList &receivableColumns()
{
    static const QStringList columns = {
        col(Col::Faktur),        col(Col::Tanggal),        col(Col::Waktu),
        col(Col::Tempo),         col(Col::JatuhTempo),     col(Col::PelangganKode),
        col(Col::PelangganNama), col(Col::PiutangAwal),    col(Col::PiutangDibayar),
        col(Col::Piutang),       col(Col::Keterangan),     col(Col::Operator),
        col(Col::Status)};
    return columns;
}

// An unknown column or an empty row gives an invalid variant instead of an error, so a wrong name
// shows up only as empty text.
QVariant StoredReceivable::value(const char *column) const
{
    const int at = int(receivableColumns().indexOf(QLatin1String(column)));
    return at < 0 ? QVariant() : values.value(at);
}

Statement receivableListStatement(const SqlDialect &dialect, const ReceivableFilter &filter)
{
    // An empty customer is not the word for every customer, so it still adds a condition on the
    // code.
    Where where = unpaidOfPeriod(dialect, filter.from, filter.to);
    // The code is compared as typed; only the word for every customer is read trimmed.
    if (TrimBlanks(filter.customer).compare(kAll, Qt::CaseInsensitive) != 0)
        where.add(dialect.equalsText(dialect.quoteName(col(Col::PelangganKode)),
                                     filter.customer));
    return {selectColumns(dialect) + QStringLiteral(" WHERE ") + where.sql()
                + QStringLiteral(" ORDER BY ") + dialect.quoteName(col(Col::Faktur)),
            where.values};
}

// Unlike the list, this has no ORDER BY, so the order of the rows is up to the database.
Statement receivableSearchStatement(const SqlDialect &dialect, const QDate &from,
                                    const QDate &to, const QString &typed)
{
    Where where = unpaidOfPeriod(dialect, from, to);
    // Joining the fields lets one condition with one bound value cover all four.
    const QStringList fields = {dialect.quoteName(col(Col::Faktur)),
                                dialect.quoteName(col(Col::PelangganKode)),
                                dialect.quoteName(col(Col::PelangganNama)),
                                dialect.quoteName(col(Col::Keterangan))};
    where.add(dialect.containsText(dialect.joinText(fields), typed));
    return {selectColumns(dialect) + QStringLiteral(" WHERE ") + where.sql(), where.values};
}

Lookup<StoredReceivable> readReceivable(Connection &connection,
                                        const StoredReceivable &listed)
{
    // A row that was never read has no values to match by, so no query is run for it.
    if (listed.isEmpty())
        return {};
    const SqlDialect &dialect = connection.dialect();
    const Where where = sameReceivable(dialect, listed);
    RecordSet rows(connection.shared_from_this());
    if (!rows.open(selectColumns(dialect) + QStringLiteral(" WHERE ") + where.sql(),
                   where.values)
        || !rows.next())
        return Lookup<StoredReceivable>::without(rows);
    return Lookup<StoredReceivable>::of(readRow(rows));
}

namespace {

// The cash and the amount, exact; false when either is no finite number.
bool exactAmounts(const QString &amount, const QString &tunai, ExactSum &sum, ExactSum &cash)
{
    // Both numbers are checked before either sum is touched, so a refusal leaves the sums as they
    // were.
    const double a = Val(amount);
    const double c = Val(tunai);
    if (!std::isfinite(a) || !std::isfinite(c))
        return false;
    sum.add(PlainNumber(a));
    cash.add(PlainNumber(c));
    return true;
}

} // namespace

// For example, "150000" and "50000" give "200000".
QString amountPlusCash(const QString &amount, const QString &tunai)
{
    ExactSum sum, cash;
    if (!exactAmounts(amount, tunai, sum, cash))
        return {};
    return (sum + cash).plain();
}

// The result may fall below zero: "100000" less "150000" gives "-50000", which savePayment()
// treats as paid up.
QString amountLessCash(const QString &amount, const QString &tunai)
{
    ExactSum sum, cash;
    if (!exactAmounts(amount, tunai, sum, cash))
        return {};
    return (sum - cash).plain();
}

// Refuses bad cash before touching the database, then re-reads, compares, updates and inserts in
// one transaction. Every return before the commit reports an outcome other than Saved.
PaymentSave savePayment(Connection &connection, const StoredReceivable &receivable,
                        const PaymentInput &input)
{
    // The test below is written as !(cash > 0) so that NaN is refused along with zero and negative
    // amounts.
    const double cash = Val(input.tunai);
    // Added exactly: a large cash amount must not lose the units of the balance.
    const QString paid = amountPlusCash(receivable.text(Col::PiutangDibayar), input.tunai);
    // Both new amounts come from the row as it was opened, before the transaction starts. They
    // stay right only because the save stops below when the stored balance or paid total has
    // changed since.
    const QString balance = amountLessCash(receivable.text(Col::Piutang), input.tunai);
    // Refused whole: a text column cannot hold what such an amount writes.
    if (!(cash > 0) || !FitsPlainNumber(cash) || paid.isEmpty() || balance.isEmpty()
        || paid.size() > kPlainNumberLength || balance.size() > kPlainNumberLength)
        return outcome(PaymentSave::CashRefused,
                       QStringLiteral("jumlah tunai tidak dapat dicatat"));
    // Begun before the second read, so that the check and the writes that depend on it belong to
    // the same transaction.
    Transaction transaction(connection.shared_from_this(), Transaction::Serialised);
    if (!transaction.isActive())
        return outcome(PaymentSave::Failed,
                       plainFailureReason(transaction.error(), connection, Did::Save));
    const SqlDialect &dialect = connection.dialect();
    SaveWriter writer(connection);

    // Read again inside the lock: another workstation may have paid it since it was opened.
    const Where same = sameReceivable(dialect, receivable);
    RecordSet found(connection.shared_from_this());
    if (!writer.select(found, selectColumns(dialect) + QStringLiteral(" WHERE ") + same.sql(),
                       same.values))
        return outcome(PaymentSave::Failed, writer.error());
    // No match means the row was deleted or one of its unchanging values was edited, which is
    // reported as a change and not as a failure.
    if (!found.next())
        return outcome(PaymentSave::Changed,
                       QStringLiteral("piutang ini tidak ada lagi. Buka lagi dari daftar "
                                      "piutang."));
    const StoredReceivable now = readRow(found);
    found.close();
    // Amounts are compared as numbers, so a different spelling of the same amount does not count
    // as a change. A status other than the paid-up word is not compared with the one opened.
    if (now.text(Col::Status).compare(kPaidUp, Qt::CaseInsensitive) == 0
        || Val(now.text(Col::Piutang)) != Val(receivable.text(Col::Piutang))
        || Val(now.text(Col::PiutangDibayar)) != Val(receivable.text(Col::PiutangDibayar)))
        return outcome(PaymentSave::Changed,
                       QStringLiteral("piutang ini sudah berubah sejak dibuka. Buka lagi dari "
                                      "daftar piutang."));

    // Exactly the row just read: its unchanging values and its payment columns as they are.
    Where row = same;
    // Uses the texts just read, not those opened earlier: the two can differ in spelling and still
    // have passed the numeric check, and this condition compares stored text.
    for (const char *column : {Col::PiutangDibayar, Col::Piutang, Col::Status})
        row.add(dialect.sameStoredValue(dialect.quoteName(col(column)), ColumnType::Text,
                                        now.value(column)));
    ColumnValues update;
    update.set(Col::PiutangDibayar, paid).set(Col::Piutang, balance);
    // With a balance of 50000, cash of 50000 leaves "0" and cash of 70000 leaves "-20000"; both
    // mark the row paid up, and the negative balance is stored as it is. With cash of 20000 the
    // balance is "30000" and the status column is not written.
    if (balance == QLatin1String("0") || balance.startsWith(QLatin1Char('-')))
        update.set(Col::Status, kPaidUp);
    // The results of the three writes are not looked at one by one; writer.ok() is asked once,
    // before the commit.
    writer.run(updateFirstRowStatement(dialect, col(Tbl::Piutang), update, row));

    // The customer keeps no receivable balance of its own: nothing to write for it.

    const QString day = dayStart(input.date);
    const QString kode = receivable.text(Col::PelangganKode);
    const QString nama = receivable.text(Col::PelangganNama);
    // The cash book gets the cash as a plain number in the income column and 0 as expense. Its
    // note joins the payment number, customer code and name, as in "Bayar Piutang: P7 - C01-Toko".
    writer.run(insertStatement(
        col(Tbl::Kas),
        ColumnValues()
            .set(Col::Faktur, input.paymentNumber)
            .set(Col::Tanggal, day)
            .set(Col::Kategori, QStringLiteral("Bayar Piutang"))
            .set(Col::Pemasukan, PlainNumber(cash))
            .set(Col::Pengeluaran, PlainNumber(0))
            .set(Col::Keterangan, QStringLiteral("Bayar Piutang: ") + input.paymentNumber
                                      + QStringLiteral(" - ") + kode + QLatin1Char('-') + nama)
            .set(Col::Operator, input.operatorName)
            .set(Col::Status, QStringLiteral("Pemasukan"))
            .set(Col::PemasukanPengeluaran, QStringLiteral("pemasukan"))));
    // Carries the same payment number and day as the cash-book row, and ties the payment to its
    // receivable through that receivable's number.
    writer.run(insertStatement(col(Tbl::BayarPiutang),
                               ColumnValues()
                                   .set(Col::Faktur, input.paymentNumber)
                                   .set(Col::Tanggal, day)
                                   .set(Col::FakturPiutang, receivable.text(Col::Faktur))
                                   .set(Col::PelangganKode, kode)
                                   .set(Col::PelangganNama, nama)
                                   .set(Col::Tunai, input.tunai)
                                   .set(Col::Operator, input.operatorName)));
    // Has to come before the commit, or a failed write could leave the payment recorded in part.
    if (!writer.ok())
        return outcome(PaymentSave::Failed, writer.error());
    if (!transaction.commit())
        return outcome(PaymentSave::Failed,
                       plainFailureReason(transaction.error(), connection, Did::Save));
    // Hands back the very texts written to the row, so the caller need not work them out again.
    PaymentSave result;
    result.outcome = PaymentSave::Saved;
    result.paid = paid;
    result.balance = balance;
    return result;
}
