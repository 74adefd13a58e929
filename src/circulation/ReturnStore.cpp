#include "circulation/ReturnStore.h"

#include "base/TextValues.h"
#include "circulation/CirculationLog.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SaveWriter.h"
#include "data/Schema.h"
#include "data/SessionTables.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "data/SqlValues.h"

#include <QStringList>

namespace {

QString col(const char *name)
{
    return QLatin1String(name);
}

// The columns the items-out table takes from an open rental.
const QStringList &itemsOutColumns()
{
    static const QStringList columns{col(Col::PelangganKode), col(Col::PelangganNama),
                                     col(Col::BarangKode), col(Col::BarangNama)};
    return columns;
}

// The columns the return table takes from an open rental.
const QStringList &returnColumns()
{
    static const QStringList columns{col(Col::PelangganKode), col(Col::PelangganNama),
                                     col(Col::BarangKode),    col(Col::BarangNama),
                                     col(Col::BarangIsi),     col(Col::HargaSewa),
                                     col(Col::TanggalSewa),   col(Col::KodeKhusus)};
    return columns;
}

QString joined(const QStringList &columns)
{
    return columns.join(QLatin1String(", "));
}

// The rentals of one customer and one item, as stored (both codes compared untrimmed).
Where rentalOf(const SqlDialect &dialect, const QString &customerKode, const QString &item)
{
    Where where;
    where.add(dialect.equalsText(col(Col::PelangganKode), customerKode))
        .add(dialect.equalsText(col(Col::BarangKode), item));
    return where;
}

// The work tables, by their schema names.
QStringList workTables()
{
    return {col(Tbl::TEMPORER_KEMBALI1), col(Tbl::TEMPORER_KEMBALI2)};
}

// The highest number that the TRK codes carry, as its digits without leading zeros;
// empty when none carries one or the highest is 0. Compared as texts of digits, longest
// first, so no number is too long to read and none is cut and drawn again. Read from the
// schema's index of the codes' numbers; where it could not be made, from every code.
bool highestReturnNumber(Connection &connection, SaveWriter &writer, QString *highest)
{
    const SqlDialect &dialect = connection.dialect();
    const CarriedNumber number = carriedNumber(dialect, col(Col::Kode), 3);
    RecordSet found(connection.shared_from_this());
    if (!writer.selectOr(found,
                         dialect.highestCarriedNumber(QLatin1String(returnNumberIndex),
                                                      col(Tbl::TRK), number),
                         number.highest(col(Tbl::TRK))))
        return false;
    *highest = found.next() ? found.value(0).toString() : QString();
    return true;
}

// "TRK" and one more than a number given by its digits.
QString returnNumber(const QString &highest)
{
    QString digits = highest.isEmpty() ? QStringLiteral("0") : highest;
    int at = int(digits.size()) - 1;
    while (at >= 0 && digits.at(at) == QLatin1Char('9'))
        digits[at--] = QLatin1Char('0');
    if (at < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[at] = QChar(digits.at(at).unicode() + 1);
    return QStringLiteral("TRK") + digits;
}

Statement updateWhere(const QString &table, const ColumnValues &row, const Where &where)
{
    return updateWhereStatement(table, row, where.sql(), where.values);
}

ReturnSaveResult failed(const QString &reason)
{
    ReturnSaveResult result;
    result.error = reason;
    return result;
}

} // namespace

bool prepareReturnWorkTables(Connection &connection)
{
    return makeTemporaryTables(connection, workTables());
}

bool emptyReturnWorkTable(Connection &connection, const QString &table)
{
    // Made first, so that the shared tables of the schema are never the ones emptied.
    if (!prepareReturnWorkTables(connection))
        return false;
    return runWrite(connection, {QStringLiteral("DELETE FROM %1").arg(table), {}}).ok;
}

bool copyOpenRentalsToWork(Connection &connection, const QString &customerKode,
                           ReadFailure *failure)
{
    const TextCondition customer =
        connection.dialect().equalsText(col(Col::PelangganKode), customerKode);
    WriteResult step;
    step.error = connection.openError();
    // Made first, so that the shared tables of the schema are never the ones emptied.
    if (prepareReturnWorkTables(connection)) {
        step = runWrite(connection,
                        {QStringLiteral("DELETE FROM %1").arg(col(Tbl::TEMPORER_KEMBALI1)), {}});
        if (step.ok)
            step = runWrite(connection,
                            {QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4")
                                 .arg(col(Tbl::TEMPORER_KEMBALI1), joined(itemsOutColumns()),
                                      col(Tbl::DATASEWA), customer.sql),
                             {customer.value}});
    }
    // What failed is the read of the rentals: the work table is the program's own.
    if (!step.ok && failure)
        *failure = readFailureOf(step.error, connection);
    return step.ok;
}

Statement itemsStillOutStatement(const SqlDialect &dialect, const QString &customerKode)
{
    const TextCondition customer = dialect.equalsText(col(Col::PelangganKode), customerKode);
    return {QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                .arg(col(Col::BarangKode), col(Col::BarangNama), col(Tbl::TEMPORER_KEMBALI1),
                     customer.sql),
            {customer.value}};
}

QList<ItemStillOut> itemsStillOut(Connection &connection, const QString &customerKode,
                                  ReadFailure *failure)
{
    QList<ItemStillOut> items;
    const Statement statement = itemsStillOutStatement(connection.dialect(), customerKode);
    RecordSet rows(connection.shared_from_this());
    if (rows.open(statement.sql, statement.parameters))
        while (rows.next())
            items << ItemStillOut{rows.value(0).toString(), rows.value(1).toString()};
    // A read that broke off part way has not all there is.
    const ReadFailure read = readFailureOf(rows);
    if (!read.failed())
        return items;
    if (failure)
        *failure = read;
    return {};
}

Lookup<ItemStillOut> findItemStillOut(Connection &connection, const QString &customerKode,
                                      const QString &typed)
{
    const Where where = rentalOf(connection.dialect(), customerKode, typed);
    RecordSet rows(connection.shared_from_this());
    if (!rows.open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 LIMIT 1")
                       .arg(col(Col::BarangKode), col(Col::BarangNama),
                            col(Tbl::TEMPORER_KEMBALI1), where.sql()),
                   where.values)
        || !rows.next())
        return Lookup<ItemStillOut>::without(rows);
    return Lookup<ItemStillOut>::of({rows.value(0).toString(), rows.value(1).toString()});
}

bool moveItemToReturn(Connection &connection, const QString &customerKode,
                      const QString &itemCode, ReadFailure *failure)
{
    const auto failedAs = [&connection, failure](const SqlError &error) {
        if (failure)
            *failure = readFailureOf(error, connection);
        return false;
    };
    // Both tables change together or not at all.
    Transaction transaction(connection.shared_from_this());
    if (!transaction.isActive())
        return failedAs(transaction.error());
    // Asked once the session is open: the server's dialect is known then.
    const SqlDialect &dialect = connection.dialect();
    const Where rental = rentalOf(dialect, customerKode, itemCode);
    RecordSet first(connection.shared_from_this());
    if (!first.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                        .arg(col(Col::BarangKode), col(Tbl::DATASEWA), rental.sql()),
                    rental.values)
        || !first.next()) {
        const ReadFailure read = readFailureOf(first);
        if (read.failed() && failure)
            *failure = read;
        return false;
    }
    // The work row goes by the rental's own code, whatever case the operator typed.
    const QString rentedCode = first.value(0).toString();
    first.close();
    const WriteResult copied =
        runWrite(connection, {QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 "
                                             "LIMIT 1")
                                  .arg(col(Tbl::TEMPORER_KEMBALI2), joined(returnColumns()),
                                       col(Tbl::DATASEWA), rental.sql()),
                              rental.values});
    if (!copied.ok)
        return failedAs(copied.error);
    if (copied.rowsAffected != 1)
        return false;
    const Where workRow = rentalOf(dialect, customerKode, rentedCode);
    // Without a work row left the item is in the return list as often as it is out.
    const WriteResult taken = runWrite(
        connection,
        {dialect.deleteFirstRow(col(Tbl::TEMPORER_KEMBALI1), workRow.sql()), workRow.values});
    if (!taken.ok)
        return failedAs(taken.error);
    if (taken.rowsAffected != 1)
        return false;
    return transaction.commit() || failedAs(transaction.error());
}

QList<ReturnListRow> returnListRows(Connection &connection, const QString &customerKode,
                                    ReadFailure *failure)
{
    QList<ReturnListRow> list;
    const TextCondition customer =
        connection.dialect().equalsText(col(Col::PelangganKode), customerKode);
    RecordSet rows(connection.shared_from_this());
    if (rows.open(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8")
                      .arg(col(Col::BarangKode), col(Col::BarangNama), col(Col::BarangIsi),
                           col(Col::HargaSewa), col(Col::TanggalSewa), col(Col::KodeKhusus),
                           col(Tbl::TEMPORER_KEMBALI2), customer.sql),
                  {customer.value}))
        while (rows.next()) {
            ReturnListRow row;
            row.kode = rows.value(0).toString();
            row.nama = rows.value(1).toString();
            row.isi = rows.value(2).toString();
            row.hargaSewa = rows.value(3).toString();
            row.tanggalSewa = rows.value(4);
            row.kodeKhusus = rows.value(5).toString();
            list << row;
        }
    const ReadFailure read = readFailureOf(rows);
    if (!read.failed())
        return list;
    if (failure)
        *failure = read;
    return {};
}

QString nextReturnNumber(Connection &connection)
{
    SaveWriter reader(connection);
    QString highest;
    if (!highestReturnNumber(connection, reader, &highest))
        highest.clear();
    return returnNumber(highest);
}

ReturnSaveResult saveReturn(Connection &connection, const ReturnInput &input)
{
    Transaction transaction(connection.shared_from_this(), Transaction::Serialised);
    if (!transaction.isActive())
        return failed(plainFailureReason(transaction.error(), connection, Did::Save));
    const SqlDialect &dialect = connection.dialect();
    SaveWriter writer(connection);
    const QString today = dayStart(input.now.date());
    const QString now = sqlDateTime(input.now);
    const QString customer = input.customerCode;

    // Drawn under the save lock, so that two workstations never save one number.
    QString highest;
    if (!highestReturnNumber(connection, writer, &highest))
        return failed(writer.error());
    const QString number = returnNumber(highest);

    // Read again under the lock: another desk may have returned an item since this list
    // was made, and it is not returned twice.
    QList<ReturnedItem> items;
    QStringList gone;
    for (const ReturnedItem &item : input.items) {
        Where rental = rentalOf(dialect, customer, item.kode);
        rental.add(dialect.equalsText(col(Col::KodeKhusus), item.kodeKhusus));
        RecordSet open(connection.shared_from_this());
        if (!writer.select(open,
                           QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                               .arg(col(Tbl::DATASEWA), rental.sql()),
                           rental.values))
            return failed(writer.error());
        if (open.next())
            items << item;
        else
            gone << TrimBlanks(item.kode);
    }
    if (items.isEmpty() && !gone.isEmpty()) {
        ReturnSaveResult lost = failed(alreadyReturnedText(gone));
        lost.alreadyReturned = gone;
        return lost;
    }

    for (const ReturnedItem &item : items) {
        const QString code = TrimBlanks(item.kode);
        // An item rented out again to someone else since this list was made stays theirs.
        const TextCondition rented =
            dialect.equalsText(QStringLiteral("d.") + col(Col::BarangKode), code);
        const TextCondition theirs =
            dialect.equalsText(QStringLiteral("d.") + col(Col::PelangganKode), customer);
        Where where;
        where.add(dialect.equalsText(col(Col::Kode), code));
        where.parts << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 AS d WHERE %2 AND "
                                      "(d.%3 IS NULL OR NOT (%4)))")
                           .arg(col(Tbl::DATASEWA), rented.sql, col(Col::PelangganKode),
                                theirs.sql);
        where.values << rented.value << theirs.value;
        writer.run(updateWhere(col(Tbl::MASTERBARANG),
                               ColumnValues()
                                   .set(Col::Status, QStringLiteral("Ready"))
                                   .set(Col::PelangganKode, QStringLiteral(""))
                                   .set(Col::PelangganNama, QStringLiteral(""))
                                   .set(Col::PelangganAlamat, QStringLiteral(""))
                                   .set(Col::PelangganTelpon, QStringLiteral("")),
                               where));
    }
    Where stored;
    stored.add(dialect.equalsText(col(Col::Kode), customer));
    writer.run(updateWhere(col(Tbl::MASTERPELANGGAN),
                           ColumnValues().set(Col::RatingTanggal2, now), stored));
    for (const ReturnedItem &item : items) {
        // Two customers can share a match code (P1 with 23, P12 with 3): the customer and
        // the item say whose rental it is.
        Where rental = rentalOf(dialect, customer, item.kode);
        rental.add(dialect.equalsText(col(Col::KodeKhusus), item.kodeKhusus));
        writer.run({dialect.deleteFirstRow(col(Tbl::DATASEWA), rental.sql()), rental.values});
    }
    writer.run(insertStatement(col(Tbl::TRK),
                               ColumnValues().set(Col::Kode, number).set(Col::Tanggal, today)));
    writer.run(circulationLogStatement(today, now, number, customer, input.customerName,
                                       QStringLiteral("Pengembalian"), items.size(),
                                       input.operatorName));
    if (!writer.ok())
        return failed(writer.error());
    if (!transaction.commit())
        return failed(plainFailureReason(transaction.error(), connection, Did::Save));
    ReturnSaveResult result;
    result.saved = true;
    result.number = number;
    result.alreadyReturned = gone;
    return result;
}

QString alreadyReturnedText(const QStringList &codes)
{
    return QStringLiteral("barang %1 sudah dikembalikan di komputer lain.")
        .arg(codes.join(QLatin1String(", ")));
}

ReturnWork::ReturnWork(const std::shared_ptr<Connection> &connection)
    : m_taken(std::make_shared<Taken>())
{
    // What the refill reads lives as long as the connection may call it.
    const std::shared_ptr<Taken> taken = m_taken;
    m_tables = SessionTables::keep(connection, workTables(), [taken](Connection &session) {
        const bool filled = refillTaken(session, *taken);
        if (filled && !taken->customer.isEmpty() && taken->refilled)
            taken->refilled();
        return filled;
    });
}

ReturnWork::~ReturnWork() = default;

std::shared_ptr<Connection> ReturnWork::connection() const
{
    return m_tables->connection();
}

bool ReturnWork::takeItemsOut(Connection &connection, const QString &customerKode,
                              ReadFailure *failure)
{
    m_taken->customer = customerKode;
    m_taken->chosen.clear();
    return copyOpenRentalsToWork(connection, customerKode, failure);
}

bool ReturnWork::emptyChosen(Connection &connection)
{
    m_taken->chosen.clear();
    return emptyReturnWorkTable(connection, col(Tbl::TEMPORER_KEMBALI2));
}

bool ReturnWork::choose(Connection &connection, const QString &itemCode, ReadFailure *failure)
{
    if (!moveItemToReturn(connection, m_taken->customer, itemCode, failure))
        return false;
    m_taken->chosen << itemCode;
    return true;
}

void ReturnWork::end()
{
    m_taken->customer.clear();
    m_taken->chosen.clear();
}

bool ReturnWork::refill(Connection &connection)
{
    return refillTaken(connection, *m_taken);
}

void ReturnWork::whenRefilled(std::function<void()> refilled)
{
    m_taken->refilled = std::move(refilled);
}

bool ReturnWork::refillTaken(Connection &connection, Taken &taken)
{
    if (taken.customer.isEmpty())
        return true;
    // From nothing: the return table may still hold what the list showed.
    if (!emptyReturnWorkTable(connection, col(Tbl::TEMPORER_KEMBALI2))
        || !copyOpenRentalsToWork(connection, taken.customer))
        return false;
    QStringList chosen;
    for (const QString &code : std::as_const(taken.chosen)) {
        ReadFailure failure;
        if (moveItemToReturn(connection, taken.customer, code, &failure))
            chosen << code;
        // Gone again, or unreadable: the next refill takes all that was chosen.
        else if (failure.failed())
            return false;
    }
    // What did not move is out no more.
    taken.chosen = chosen;
    return true;
}
