/*
 * Saves a rental inside one serialised transaction and builds its invoice number. The save first
 * checks the basket, the stored items and the customer, and every refusal comes before the first
 * write. It then raises the day's counter, makes the invoice number from it, and writes that
 * number into the rental rows, the cash book, any receivable and the log. One SaveWriter carries
 * all reads and writes, so its state at the end decides whether the transaction is committed.
 */
#include "circulation/RentalStore.h"

#include "base/TextValues.h"
#include "circulation/CirculationLog.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SaveWriter.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "data/SqlValues.h"
#include "data/Statements.h"
#include "master/ItemStore.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Basket rows checked per statement; SQLite joins at most 500 selects in one.
constexpr int kRowsPerCheck = 100;

QString col(const char *name)
{
    return QLatin1String(name);
}

// Used only while nothing has been written yet; the code goes back as the window passed it, so
// that the operator recognises it.
RentalSaveResult refused(RentalSaveResult::Outcome outcome, const QString &which)
{
    RentalSaveResult result;
    result.outcome = outcome;
    result.which = which;
    return result;
}

RentalSaveResult failed(const QString &reason)
{
    RentalSaveResult result;
    result.outcome = RentalSaveResult::Failed;
    result.error = reason;
    return result;
}

// What the checks need to know of one item. A row that no stored item matches keeps these
// defaults, which look free and priced at 0, so found has to be tested before the other two.
struct ItemState
{
    bool found = false;
    bool free = true;
    double price = 0; // as stored
};

// The stored state of every basket row's item, read a block of rows per statement:
// each arm looks one item up by its key and counts its open rentals by their index.
bool readItemStates(Connection &connection, SaveWriter &writer, const QList<RentalRow> &rows,
                    QVector<ItemState> &states)
{
    const SqlDialect &dialect = connection.dialect();
    states = QVector<ItemState>(rows.size());
    // With 250 rows the blocks are 0 to 99, 100 to 199 and 200 to 249. An empty basket runs no
    // statement and counts as read.
    for (int from = 0; from < rows.size(); from += kRowsPerCheck) {
        const int to = std::min<int>(int(rows.size()), from + kRowsPerCheck);
        QStringList arms;
        QVariantList parameters;
        for (int i = from; i < to; ++i) {
            const QString code = TrimBlanks(rows.at(i).kode);
            const TextCondition rented =
                dialect.equalsText(QStringLiteral("d.") + col(Col::BarangKode), code);
            const TextCondition stored =
                dialect.equalsText(QStringLiteral("b.") + col(Col::Kode), code);
            // Each arm selects its basket index, because a union promises no order and an item
            // that is gone yields no row at all. The texts go in through one arg call, so a
            // percent sign inside a condition is not taken for a place marker.
            arms << QStringLiteral("SELECT ? AS i, b.%1 AS s, (SELECT COUNT(*) FROM %2 AS d "
                                   "WHERE %3) AS r, b.%6 AS h FROM %4 AS b WHERE %5")
                        .arg(col(Col::Status), col(Tbl::DATASEWA), rented.sql,
                             col(Tbl::MASTERBARANG), stored.sql, col(Col::HargaJual));
            // The order follows the question marks in the text: the index, then the code in the
            // counting subselect, then the code in the outer condition.
            parameters << i << rented.value << stored.value;
        }
        RecordSet found(connection.shared_from_this());
        if (!writer.select(found, arms.join(QStringLiteral(" UNION ALL ")), parameters))
            return false;
        while (found.next()) {
            const int i = found.value(0).toInt();
            // The index comes back from the database, so it is held to this block before it is
            // used to write into states.
            if (i < from || i >= to)
                continue;
            states[i].found = true;
            // Either sign is enough: the item's own status, or an open rental that still names it.
            // free is only ever lowered, so if several stored items match one code, a single taken
            // one blocks the row.
            if (isOutStatus(found.value(1).toString()) || found.value(2).toLongLong() > 0)
                states[i].free = false;
            states[i].price = Val(found.value(3).toString());
        }
    }
    return true;
}

// One more than the highest value stored: 12 gives 13, and 12.5 also gives 13 because the fraction
// is cut. An infinite value or one that is not a number counts as 0, so numbering starts at 1.
qint64 nextCounter(double highest)
{
    if (!std::isfinite(highest))
        highest = 0;
    // Far beyond any day's rentals; keeps the whole-number arithmetic defined.
    return qint64(std::clamp(highest, -9e15, 9e15)) + 1;
}

} // namespace

// Joins PJL, the day, the counter padded to four digits, the first three letters of the operator
// and the time, all in capitals. Counter 7 saved by budi at 14:30:09 ends in -0007-BUD-143009;
// counter 42 gives -0042. A shorter operator name is used as it is, without padding.
QString invoiceNumber(qint64 counter, const QDateTime &now, const QString &operatorName)
{
    QString piece;
    if (counter <= 9)
        piece = QStringLiteral("-000");
    else if (counter <= 99)
        piece = QStringLiteral("-00");
    else if (counter <= 999)
        piece = QStringLiteral("-0");
    else
        piece = QStringLiteral("-");
    // 9999 is the last counter shown in digits; from 10000 on this fixed text stands in its place,
    // while the day's row goes on counting.
    piece += counter > 9999 ? QStringLiteral("(^_^)") : QString::number(counter);
    const QString number = QStringLiteral("PJL") + now.toString(QStringLiteral("yyyyMMdd"))
                           + piece + QLatin1Char('-') + TrimBlanks(operatorName).left(3)
                           + QLatin1Char('-') + now.toString(QStringLiteral("hhmmss"));
    return number.toUpper();
}

RentalSaveResult saveRental(Connection &connection, const RentalInput &input)
{
    // Opened before the first read, so that the checks, the counter and the writes all fall under
    // one lock. A check made outside it could be out of date by the time the items are marked.
    Transaction transaction(connection.shared_from_this(), Transaction::Serialised);
    if (!transaction.isActive())
        return failed(plainFailureReason(transaction.error(), connection, Did::Save));
    const SqlDialect &dialect = connection.dialect();
    SaveWriter writer(connection);
    const QDate day = input.now.date();
    const QString today = dayStart(day);
    const QString now = sqlDateTime(input.now);

    // Checked again inside the lock: another workstation may have rented an item or
    // deleted the customer since the window showed them.
    QSet<QString> seen;
    // The stored state cannot show a repeated item: both rows would be read as free before either
    // is written, and the item would get two open rentals. The key is trimmed and folded, so ab1
    // and AB1 count as one.
    for (const RentalRow &row : input.rows) {
        const QString key = foldLetterCase(TrimBlanks(row.kode));
        if (seen.contains(key))
            return refused(RentalSaveResult::ItemTwice, row.kode);
        seen.insert(key);
    }
    QVector<ItemState> states;
    if (!readItemStates(connection, writer, input.rows, states))
        return failed(writer.error());
    // Stops at the first row refused, in basket order.
    for (int i = 0; i < input.rows.size(); ++i) {
        if (!states.at(i).found)
            return refused(RentalSaveResult::ItemGone, input.rows.at(i).kode);
        if (!states.at(i).free)
            return refused(RentalSaveResult::ItemNotFree, input.rows.at(i).kode);
        // The basket keeps the price it was added at; the stored one may have changed since.
        if (input.rows.at(i).hargaSewa < 0 || states.at(i).price < 0)
            return refused(RentalSaveResult::PriceBelowZero, input.rows.at(i).kode);
    }
    // Kept for the whole save: the same condition finds the customer here and updates the rating
    // further down.
    const TextCondition sameCustomer =
        dialect.equalsText(col(Col::Kode), TrimBlanks(input.customerCode));
    RecordSet counters(connection.shared_from_this());
    if (!writer.select(counters,
                       QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5")
                           .arg(col(Col::Kode), col(Col::Rating), col(Col::RatingItem),
                                col(Tbl::MASTERPELANGGAN), sameCustomer.sql),
                       {sameCustomer.value}))
        return failed(writer.error());
    if (!counters.next())
        return refused(RentalSaveResult::CustomerGone, input.customerCode);
    // Every row names the customer as stored, so that the return and the receivables
    // find the rental whatever letter case or blanks the code was typed with.
    const QString customer = counters.text(col(Col::Kode));
    // Read under the lock and written back raised below, so that no rental saved in between is
    // lost from the counts.
    const double rating = Val(counters.text(col(Col::Rating)));
    const double ratingItem = Val(counters.text(col(Col::RatingItem)));
    counters.close();

    // The day's counter: its row, or rows, found by the day's range.
    const DayCondition thisDay = dayCondition(col(Col::Tanggal), day);
    RecordSet dayRows(connection.shared_from_this());
    if (!writer.select(dayRows,
                       QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                           .arg(col(Col::Nilai), col(Tbl::TRS), thisDay.sql),
                       thisDay.values))
        return failed(writer.error());
    // Tells a day without a row from one whose row holds 0, since only the former needs an insert.
    // Rows holding 4 and 7 give 7, so this rental becomes number 8.
    bool haveDay = false;
    double highest = 0;
    while (dayRows.next()) {
        const double value = Val(dayRows.text(col(Col::Nilai)));
        highest = haveDay ? std::max(highest, value) : value;
        haveDay = true;
    }
    dayRows.close();
    const qint64 counter = nextCounter(haveDay ? highest : 0);
    // The new row carries only the date, which places it in the day's range; the update after it
    // then fills in the counter. The order matters, as an update run first would find no row.
    // Where the day has several rows, all get the same counter.
    if (!haveDay)
        writer.run(insertStatement(col(Tbl::TRS), ColumnValues().set(Col::Tanggal, today)));
    writer.run(updateWhereStatement(col(Tbl::TRS),
                           ColumnValues().set(Col::Nilai, QString::number(counter)),
                           thisDay.sql, thisDay.values));
    const QString faktur = invoiceNumber(counter, input.now, input.operatorName);

    // Marks each item as out and copies the customer's details onto it; saveReturn clears these
    // fields again and sets the status to Ready.
    for (const RentalRow &row : input.rows) {
        const TextCondition item = dialect.equalsText(col(Col::Kode), TrimBlanks(row.kode));
        writer.run(updateWhereStatement(col(Tbl::MASTERBARANG),
                               ColumnValues()
                                   .set(Col::Status, QStringLiteral("Out"))
                                   .set(Col::PelangganKode, customer)
                                   .set(Col::PelangganNama, input.customerName)
                                   .set(Col::PelangganAlamat, input.customerAddress)
                                   .set(Col::PelangganTelpon, input.customerPhone)
                                   .set(Col::TanggalSewa, today),
                               item.sql, {item.value}));
    }
    // One more rental, and as many more items as the basket has rows: 4 and 9 become 5 and 12
    // after a basket of three.
    writer.run(updateWhereStatement(col(Tbl::MASTERPELANGGAN),
                           ColumnValues()
                               .set(Col::Rating, PlainNumber(rating + 1))
                               .set(Col::RatingItem,
                                    PlainNumber(ratingItem + double(input.rows.size())))
                               .set(Col::RatingTanggal1, now),
                           sameCustomer.sql, {sameCustomer.value}));
    // One open rental per item, which lasts until saveReturn deletes it. KodeKhusus is the
    // customer's code followed by the item's, so P1 with 23 and P12 with 3 both give P123; it does
    // not identify a rental without the two codes beside it.
    for (const RentalRow &row : input.rows)
        writer.run(insertStatement(col(Tbl::DATASEWA),
                                   ColumnValues()
                                       .set(Col::Faktur, faktur)
                                       .set(Col::KodeKhusus, customer + row.kode)
                                       .set(Col::PelangganKode, customer)
                                       .set(Col::PelangganNama, input.customerName)
                                       .set(Col::PelangganAlamat, input.customerAddress)
                                       .set(Col::PelangganTelpon, input.customerPhone)
                                       .set(Col::BarangKode, row.kode)
                                       .set(Col::BarangNama, row.nama)
                                       .set(Col::BarangIsi, row.isi)
                                       .set(Col::HargaSewa, PlainNumber(row.hargaSewa))
                                       .set(Col::TanggalSewa, today)));
    // Written for every rental, even one that brings in no cash. The income is what stays in the
    // till: 50000 taken with 12000 given back is entered as 38000.
    writer.run(insertStatement(
        col(Tbl::Kas),
        ColumnValues()
            .set(Col::Faktur, faktur)
            .set(Col::Tanggal, today)
            .set(Col::Kategori, QStringLiteral("Penyewaan"))
            .set(Col::Pemasukan, PlainNumber(input.tunai - input.kembali))
            .set(Col::Pengeluaran, PlainNumber(0))
            .set(Col::Keterangan, QStringLiteral("(") + input.mode + QStringLiteral(")")
                                      + faktur + QStringLiteral(" - ") + customer
                                      + QStringLiteral(" - ") + input.customerName)
            .set(Col::Operator, input.operatorName)
            .set(Col::Status, QStringLiteral("Pemasukan"))
            .set(Col::PemasukanPengeluaran, QStringLiteral("Pemasukan"))));
    // Only a debt above zero opens a receivable. It falls due 30 days after the rental day, and
    // the opening and remaining amounts start out equal.
    const double credit = input.piutang;
    if (credit > 0)
        writer.run(insertStatement(col(Tbl::Piutang),
                                   ColumnValues()
                                       .set(Col::Faktur, faktur)
                                       .set(Col::Tanggal, today)
                                       .set(Col::Tempo, QStringLiteral("Tempo"))
                                       .set(Col::JatuhTempo, dayStart(day.addDays(30)))
                                       .set(Col::PelangganKode, customer)
                                       .set(Col::PelangganNama, TrimBlanks(input.customerName))
                                       .set(Col::PiutangAwal, PlainNumber(credit))
                                       .set(Col::Piutang, PlainNumber(credit))
                                       .set(Col::Keterangan, faktur)
                                       .set(Col::Operator, input.operatorName)
                                       .set(Col::Status, QStringLiteral("Belum lunas"))));
    writer.run(circulationLogStatement(today, now, faktur, customer, input.customerName,
                                       QStringLiteral("Peminjaman"), input.rows.size(),
                                       input.operatorName));
    // The results of the single runs above are not looked at; this one test stands for them all
    // and must come before the commit, so that a failed write ends the save uncommitted.
    if (!writer.ok())
        return failed(writer.error());
    if (!transaction.commit())
        return failed(plainFailureReason(transaction.error(), connection, Did::Save));
    // The invoice number is handed out only once the commit has succeeded.
    RentalSaveResult result;
    result.outcome = RentalSaveResult::Saved;
    result.faktur = faktur;
    return result;
}
