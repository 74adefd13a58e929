/*
 * Cross-checks the shop's tables against each other and reports contradictions as sentences; an
 * empty list means that none was found. The checks read whole tables through readRows, which turns
 * cells into text, index one side by code or number and walk both sides, so that a row missing on
 * either is noticed. A query that fails becomes a marker row, which unreadable() turns into a
 * fault that ends that check but not the others. tableDump uses the same reading to put the whole
 * database into sorted lines.
 */
#include "ShopInvariants.h"

#include "base/ExactSum.h"
#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace {

// A stored value as text, dates in the one stored form whatever the kind returns.
QString cellText(const QVariant &value)
{
    // Null gets a text of its own, distinct from an empty string; checks that accept both have to
    // test for both.
    if (value.isNull())
        return QStringLiteral("<null>");
    // Dates are later compared as text and cut to their day, so they need one form. A date the
    // driver already returns as text passes through unchanged below.
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate)
        return sqlDateTime(readDateTime(value));
    return value.toString();
}

// The first columns of every row, as texts; every column when columns is 0.
QList<QStringList> readRows(Connection &connection, const QString &sql, int columns)
{
    QList<QStringList> rows;
    // shared_from_this() requires that the connection is already owned by a shared_ptr; one on the
    // stack would throw here.
    RecordSet found(connection.shared_from_this());
    if (!found.open(sql)) {
        // A marker row instead of an empty list, since an empty list would look like an empty
        // table and let the checks pass.
        rows.append({QStringLiteral("<unreadable> ") + sql});
        return rows;
    }
    // The number of columns is known only once the query is open.
    if (columns == 0)
        columns = found.columns().count();
    while (found.next()) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << cellText(found.value(c));
        rows.append(row);
    }
    return rows;
}

bool unreadable(const QList<QStringList> &rows, QStringList &faults)
{
    // Only a first row of a single cell with the marker counts, so rows of queries with several
    // columns cannot be mistaken for it. Callers join the calls with ||, so just the first failed
    // query of a check is reported.
    if (!rows.isEmpty() && rows.first().size() == 1
        && rows.first().first().startsWith(QLatin1String("<unreadable>"))) {
        faults << rows.first().first();
        return true;
    }
    return false;
}

// Brings an amount into the form ExactSum writes, so that both sides of a comparison are texts
// made the same way. A blank amount counts as 0.
QString plainOf(const QString &text)
{
    ExactSum sum;
    sum.add(text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed());
    return sum.plain();
}

// An item has the status "Out" exactly when an open rental names it; then both must agree on
// renter and date. An item not out must name no renter.
void checkItems(Connection &connection, QStringList &faults)
{
    const auto items = readRows(connection,
        QStringLiteral("SELECT Kode, Status, PelangganKode, TanggalSewa FROM MASTERBARANG"), 4);
    const auto open = readRows(connection,
        QStringLiteral("SELECT BarangKode, PelangganKode, TanggalSewa FROM DATASEWA"), 3);
    if (unreadable(items, faults) || unreadable(open, faults))
        return;
    QHash<QString, QStringList> rentals;
    for (const QStringList &row : open) {
        // Codes are matched without regard to case or outer spaces: " a01" and "A01" are the same
        // item.
        const QString key = row.at(0).trimmed().toUpper();
        if (rentals.contains(key))
            faults << QStringLiteral("item %1 is in two open rentals").arg(row.at(0));
        // After a duplicate the later row replaces the earlier, so the comparisons below use the
        // last one read.
        rentals.insert(key, row);
    }
    QSet<QString> stored;
    for (const QStringList &item : items) {
        const QString key = item.at(0).trimmed().toUpper();
        stored.insert(key);
        const bool out = item.at(1) == QLatin1String("Out");
        const auto rental = rentals.constFind(key);
        // Fails in both directions: out without a rental, or a rental for an item not out. The
        // continue also protects the next test, which may follow the iterator only because out now
        // implies a rental.
        if (out != (rental != rentals.constEnd())) {
            faults << QStringLiteral("item %1 is %2 but %3 open rental names it")
                          .arg(item.at(0), item.at(1),
                               rental == rentals.constEnd() ? QStringLiteral("no")
                                                            : QStringLiteral("an"));
            continue;
        }
        if (out && (rental->at(1) != item.at(2) || rental->at(2) != item.at(3)))
            faults << QStringLiteral("item %1 names %2 of %3, its open rental %4 of %5")
                          .arg(item.at(0), item.at(2), item.at(3), rental->at(1), rental->at(2));
        if (!out && item.at(2) != QLatin1String("<null>") && !item.at(2).isEmpty())
            faults << QStringLiteral("item %1 is %2 but names renter %3")
                          .arg(item.at(0), item.at(1), item.at(2));
    }
    // The loop above starts from the items, so a rental whose code matches no item shows up only
    // here.
    for (auto it = rentals.constBegin(); it != rentals.constEnd(); ++it)
        if (!stored.contains(it.key()))
            faults << QStringLiteral("open rental of unknown item %1").arg(it->at(0));
}

// Recomputes each receivable from its payments. With a total of 50000 and payments of 20000 and
// 10000, the paid amount must be 30000, the balance 20000, and the status anything but "Lunas".
void checkReceivables(Connection &connection, QStringList &faults)
{
    const auto receivables = readRows(connection,
        QStringLiteral("SELECT Faktur, PiutangAwal, PiutangDibayar, Piutang, Status "
                       "FROM Piutang"), 5);
    const auto payments = readRows(connection,
        QStringLiteral("SELECT Faktur, FakturPiutang, Tunai FROM BayarPiutang"), 3);
    if (unreadable(receivables, faults) || unreadable(payments, faults))
        return;
    QHash<QString, ExactSum> paid;
    QHash<QString, int> count;
    for (const QStringList &payment : payments) {
        // Payments are grouped by FakturPiutang, the receivable they pay, not by their own Faktur.
        // The count is kept beside the sum to tell no payments from payments that add up to 0.
        paid[payment.at(1)].add(payment.at(2));
        ++count[payment.at(1)];
    }
    QSet<QString> invoices;
    for (const QStringList &r : receivables) {
        const QString &faktur = r.at(0);
        if (invoices.contains(faktur))
            faults << QStringLiteral("receivable %1 is stored twice").arg(faktur);
        invoices.insert(faktur);
        // Without payments value() gives an empty sum, so the balance expected is the full total.
        const ExactSum payed = paid.value(faktur);
        ExactSum total;
        total.add(plainOf(r.at(1)));
        const QString balance = (total - payed).plain();
        if (plainOf(r.at(3)) != balance)
            faults << QStringLiteral("receivable %1: total %2 less payments %3 is %4, "
                                     "its balance says %5")
                          .arg(faktur, r.at(1), payed.plain(), balance, r.at(3));
        const bool none = count.value(faktur) == 0;
        const bool paidEmpty = r.at(2) == QLatin1String("<null>") || r.at(2).isEmpty();
        // With no payments the paid amount may be null, empty or 0; with at least one it must
        // equal their sum.
        if (none ? !paidEmpty && plainOf(r.at(2)) != QLatin1String("0")
                 : plainOf(r.at(2)) != payed.plain())
            faults << QStringLiteral("receivable %1 says %2 paid, its payments make %3")
                          .arg(faktur, r.at(2), payed.plain());
        ExactSum left;
        left.add(plainOf(r.at(3)));
        // An overpaid receivable counts as settled too: -10000 left requires "Lunas" just as 0
        // does. The stored balance is used, so a wrong one can raise a second fault here.
        const bool settled = left.isZero() || left.isNegative();
        if (settled != (r.at(4) == QLatin1String("Lunas")))
            faults << QStringLiteral("receivable %1 has %2 left and is %3")
                          .arg(faktur, r.at(3), r.at(4));
    }
    for (auto it = count.constBegin(); it != count.constEnd(); ++it)
        if (!invoices.contains(it.key()))
            faults << QStringLiteral("payment of unknown receivable %1").arg(it.key());
}

// Compares the cash book with its two sources: payments by number and amounts, rentals in the
// circulation log by number alone.
void checkCashBook(Connection &connection, QStringList &faults)
{
    const auto cash = readRows(connection,
        QStringLiteral("SELECT Faktur, Kategori, Pemasukan FROM Kas"), 3);
    const auto payments = readRows(connection,
        QStringLiteral("SELECT Faktur, Tunai FROM BayarPiutang"), 2);
    const auto log = readRows(connection,
        QStringLiteral("SELECT KodeTransaksi, JenisSirkulasi FROM LaporanSirkulasi"), 2);
    if (unreadable(cash, faults) || unreadable(payments, faults) || unreadable(log, faults))
        return;
    // A payment number can repeat within a month: compare the amounts per number.
    QMap<QString, QStringList> paymentRows, rentalRows;
    // Rows of other categories are left out, so they can raise no fault here.
    for (const QStringList &row : cash) {
        if (row.at(1) == QLatin1String("Bayar Piutang"))
            paymentRows[row.at(0)] << plainOf(row.at(2));
        else if (row.at(1) == QLatin1String("Penyewaan"))
            rentalRows[row.at(0)] << plainOf(row.at(2));
    }
    QMap<QString, QStringList> paid;
    for (const QStringList &row : payments)
        paid[row.at(0)] << plainOf(row.at(1));
    for (auto it = paid.begin(); it != paid.end(); ++it) {
        // Sorting makes the order of rows irrelevant while repeated amounts still count. If a
        // number has payments of 5000 and 10000 but a single cash row of 10000, "10000+5000"
        // stands against "10000" and is a fault. A number without cash rows gives an empty list,
        // which differs as well.
        QStringList want = it.value(), got = paymentRows.value(it.key());
        want.sort();
        got.sort();
        if (want != got)
            faults << QStringLiteral("payment %1 of %2 has cash-book rows of %3")
                          .arg(it.key(), want.join(QLatin1Char('+')), got.join(QLatin1Char('+')));
    }
    // The reverse direction: cash rows whose number no payment has.
    for (auto it = paymentRows.constBegin(); it != paymentRows.constEnd(); ++it)
        if (!paid.contains(it.key()))
            faults << QStringLiteral("cash-book payment %1 has no payment").arg(it.key());
    QSet<QString> rentals;
    for (const QStringList &row : log)
        if (row.at(1) == QLatin1String("Peminjaman"))
            rentals.insert(row.at(0));
    // Exactly one row is required, so both a missing and a doubled entry are faults. The amount is
    // not compared, as the log query reads none.
    for (const QString &faktur : rentals)
        if (rentalRows.value(faktur).size() != 1)
            faults << QStringLiteral("rental %1 has %2 cash-book rows")
                          .arg(faktur).arg(rentalRows.value(faktur).size());
    for (auto it = rentalRows.constBegin(); it != rentalRows.constEnd(); ++it)
        if (!rentals.contains(it.key()))
            faults << QStringLiteral("cash-book rental %1 is not in the circulation log")
                          .arg(it.key());
}

// Checks the numbering: a transaction number is logged once, a day's counter equals its logged
// rentals, and the return numbers in TRK are those in the log.
void checkNumbers(Connection &connection, QStringList &faults)
{
    const auto counters =
        readRows(connection, QStringLiteral("SELECT Tanggal, Nilai FROM TRS"), 2);
    const auto log = readRows(connection,
        QStringLiteral("SELECT TANGGAL, KodeTransaksi, JenisSirkulasi FROM LaporanSirkulasi"), 3);
    const auto returns = readRows(connection, QStringLiteral("SELECT Kode FROM TRK"), 1);
    if (unreadable(counters, faults) || unreadable(log, faults) || unreadable(returns, faults))
        return;
    QHash<QString, int> rentalsOfDay;
    QSet<QString> numbers, returnLog;
    for (const QStringList &row : log) {
        // Rentals and returns share this set, so a number used once by each is a fault too.
        if (numbers.contains(row.at(1)))
            faults << QStringLiteral("number %1 is logged twice").arg(row.at(1));
        numbers.insert(row.at(1));
        // Log and counters are both cut to their first ten characters, the day without the time,
        // so that rentals at different hours fall under one counter.
        if (row.at(2) == QLatin1String("Peminjaman"))
            ++rentalsOfDay[row.at(0).left(10)];
        else if (row.at(2) == QLatin1String("Pengembalian"))
            returnLog.insert(row.at(1));
    }
    QSet<QString> days;
    for (const QStringList &row : counters) {
        const QString day = row.at(0).left(10);
        if (days.contains(day))
            faults << QStringLiteral("day %1 has two counters").arg(day);
        days.insert(day);
        // value() gives 0 for a day without rentals, so a counter of 0 is fine there; three logged
        // rentals need a counter of 3.
        if (plainOf(row.at(1)) != QString::number(rentalsOfDay.value(day)))
            faults << QStringLiteral("day %1 counts %2 rentals, the log holds %3")
                          .arg(day, row.at(1)).arg(rentalsOfDay.value(day));
    }
    // A day with rentals but no counter row is not reached by the loop above.
    for (auto it = rentalsOfDay.constBegin(); it != rentalsOfDay.constEnd(); ++it)
        if (!days.contains(it.key()))
            faults << QStringLiteral("day %1 has rentals but no counter").arg(it.key());
    QSet<QString> stored;
    for (const QStringList &row : returns) {
        if (stored.contains(row.at(0)))
            faults << QStringLiteral("return number %1 is stored twice").arg(row.at(0));
        stored.insert(row.at(0));
    }
    // Sets ignore repeats, which is why duplicates are reported separately above. This one
    // comparison catches numbers missing on either side, and the message lists both sets in no
    // fixed order.
    if (stored != returnLog)
        faults << QStringLiteral("return numbers stored %1, logged %2")
                      .arg(QStringList(stored.values()).join(QLatin1Char(',')),
                           QStringList(returnLog.values()).join(QLatin1Char(',')));
}

} // namespace

// The checks run one after the other whatever the earlier ones found, so one call can report
// faults from several areas.
QStringList shopFaults(Connection &connection)
{
    QStringList faults;
    checkItems(connection, faults);
    checkReceivables(connection, faults);
    checkCashBook(connection, faults);
    checkNumbers(connection, faults);
    return faults;
}

// Writes one line per row, the table name first and the cells after it, joined by "|": a TRK row
// with the single cell R1 becomes "TRK|R1". A table that cannot be read leaves a line with the
// marker and its query.
QStringList tableDump(Connection &connection)
{
    QStringList lines;
    // The names as stored: the server's table names are case-sensitive.
    const bool sqlite = connection.dialect().name() == QLatin1String("sqlite");
    const auto names = readRows(connection,
        sqlite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
               : QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                "WHERE TABLE_SCHEMA = DATABASE()"), 1);
    for (const QStringList &name : names) {
        const QString &table = name.first();
        // 0 asks for all columns, as the tables differ in width.
        const auto rows = readRows(connection, QStringLiteral("SELECT * FROM ") + table, 0);
        for (const QStringList &row : rows)
            lines << table + QLatin1Char('|') + row.join(QLatin1Char('|'));
    }
    // Neither the table list nor the rows are queried in a set order; sorting lets two dumps of
    // equal contents compare equal.
    lines.sort();
    return lines;
}
