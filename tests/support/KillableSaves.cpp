/*
 * Runs the program's own saves with fixed input, so that the line each one reports can be worked
 * out beforehand. seedForSaves comes first: it stores the customers, items and rentals that the
 * saves later look up by status, renter or invoice. runSave passes to one function per kind, which
 * answers with a SAVED or FAILED line, and savedLine builds the expected line from the number of
 * earlier saves alone. The two agree because both take their times from saveMoment() and
 * seedMoment() and their operator from the same constant. fewestStatements and cutPoints serve the
 * test that interrupts these runs.
 */
#include "KillableSaves.h"

#include "base/TextValues.h"
#include "circulation/RentalStore.h"
#include "circulation/ReturnStore.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"
#include "import/ImportColumnSet.h"
#include "import/ImportStore.h"
#include "master/CustomerStore.h"
#include "master/ItemStore.h"
#include "money/PaymentNumber.h"
#include "money/ReceivableStore.h"

namespace {

// The renter of the seeded rentals, whose items come back and whose receivable is paid,
// and the renter of every new rental.
const QString kReturner = QStringLiteral("P001");
const QString kRenter = QStringLiteral("P002");
const QString kOperator = QStringLiteral("Kasir");

constexpr int kRentalItems = 10;
constexpr int kReturnItems = 4;
// Two seeded rentals of four items each give two returns; the free items two rentals.
constexpr int kSeededRentals = 2;
constexpr int kFreeItems = 2 * kRentalItems;
// 20 free items and 2 * 4 rented ones make 28: T001 to T020 stay free, T021 to T028 go out with
// the seeded rentals.
constexpr int kSeededItems = kFreeItems + kSeededRentals * kReturnItems;

const QString kPrice = QStringLiteral("15000");
const QString kPaymentCash = QStringLiteral("10000");

// itemCode(7) is "T007". The padding makes text order equal number order up to 999, which the
// ORDER BY on the code in rentTenItems builds on.
QString itemCode(int i)
{
    return QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'));
}

// Rows count from 0, codes from 1: row 0 is "IMP00001". The prefix keeps imported codes apart from
// the seeded T codes.
QString importCode(int i)
{
    return QStringLiteral("IMP%1").arg(i + 1, 5, 10, QLatin1Char('0'));
}

// A day and an hour before saveMoment(): 2026-12-15 09:20:30. The seeded rentals therefore lie
// before all the saves under test.
QDateTime seedMoment()
{
    return saveMoment().addDays(-1).addSecs(-3600);
}

QString col(const char *name)
{
    return QLatin1String(name);
}

// The first receivable seeded, as the receivables list would have read it.
bool readSeededReceivable(Connection &connection, StoredReceivable *receivable)
{
    // shared_from_this() needs a Connection that a shared_ptr already owns; one made on the stack
    // would throw here.
    RecordSet found(connection.shared_from_this());
    const QString sql = selectColumnsStatement(connection.dialect(), col(Tbl::Piutang),
                                               receivableColumns())
                        + QStringLiteral(" WHERE %1 = ?").arg(col(Col::Faktur));
    // The invoice number is computed again from the arguments of the first seeded rental, so
    // seedMoment() and kOperator must stay the ones seededRental() uses.
    if (!found.open(sql, {invoiceNumber(1, seedMoment(), kOperator)}) || !found.next())
        return false;
    // The SELECT lists receivableColumns() in this same order, so position c is the same column in
    // both. Values are appended, so the receivable must come in empty.
    for (int c = 0; c < receivableColumns().size(); ++c)
        receivable->values << found.value(c);
    return true;
}

int countRows(Connection &connection, const char *table)
{
    RecordSet found(connection.shared_from_this());
    // -1 marks a failed read, which payPart has to tell from a table with no payments yet.
    if (!found.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(col(table))) || !found.next())
        return -1;
    return found.value(0).toInt();
}

QString rentTenItems(Connection &connection)
{
    // Sorting by code makes the choice repeatable: on a freshly seeded database the first rental
    // takes T001 to T010.
    RecordSet free(connection.shared_from_this());
    if (!free.open(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? ORDER BY %1")
                       .arg(col(Col::Kode), col(Col::Nama), col(Col::Isi),
                            col(Tbl::MASTERBARANG), col(Col::Status)),
                   {QStringLiteral("Ready")}))
        return QStringLiteral("FAILED ") + free.errorText();
    RentalInput input;
    input.customerCode = kRenter;
    input.customerName = QStringLiteral("Toko Sinar");
    input.customerAddress = QStringLiteral("Jl. Melati 2");
    input.customerPhone = QStringLiteral("0812");
    // The size is tested first, so no row is fetched beyond the tenth. With fewer free items the
    // rental is simply smaller.
    while (input.rows.size() < kRentalItems && free.next())
        input.rows << RentalRow{free.text(col(Col::Kode)), free.text(col(Col::Nama)),
                                free.text(col(Col::Isi)), Val(kPrice)};
    // The read ends before the save starts, so that no cursor of this function is open across the
    // save's transaction.
    free.close();
    input.mode = QStringLiteral("TUNAI+KREDIT");
    input.tunai = 50000;
    input.kembali = 0;
    // For ten rows 15000 * 10 - 50000 = 100000 stays owed. The price stands here as a number and
    // in kPrice as text; the two have to change together.
    input.piutang = 15000.0 * input.rows.size() - 50000;
    input.operatorName = kOperator;
    input.now = saveMoment();
    const RentalSaveResult result = saveRental(connection, input);
    if (result.outcome != RentalSaveResult::Saved)
        return QStringLiteral("FAILED %1 %2 %3").arg(result.outcome).arg(result.which,
                                                                        result.error);
    return QStringLiteral("SAVED ") + result.faktur;
}

QString returnFourItems(Connection &connection)
{
    RecordSet out(connection.shared_from_this());
    // Only the rows of kReturner count. New rentals go to kRenter, so a rental made by runSave
    // does not supply items to a return.
    if (!out.open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1")
                      .arg(col(Col::BarangKode), col(Col::KodeKhusus), col(Tbl::DATASEWA),
                           col(Col::PelangganKode)),
                  {kReturner}))
        return QStringLiteral("FAILED ") + out.errorText();
    ReturnInput input;
    input.customerCode = kReturner;
    input.customerName = QStringLiteral("Bengkel Maju");
    while (input.items.size() < kReturnItems && out.next())
        input.items << ReturnedItem{out.text(col(Col::BarangKode)),
                                    out.text(col(Col::KodeKhusus))};
    out.close();
    // Unlike the rental, a return short of items is refused, so a test that has used up the seeded
    // ones sees FAILED and not a smaller return.
    if (input.items.size() < kReturnItems)
        return QStringLiteral("FAILED fewer than four items out");
    input.operatorName = kOperator;
    input.now = saveMoment();
    const ReturnSaveResult result = saveReturn(connection, input);
    if (!result.saved)
        return QStringLiteral("FAILED ") + result.error;
    return QStringLiteral("SAVED ") + result.number;
}

QString payPart(Connection &connection)
{
    StoredReceivable receivable;
    if (!readSeededReceivable(connection, &receivable))
        return QStringLiteral("FAILED no receivable");
    // The dialog draws the number from the receivable it read and the clock when it opens;
    // the clock here moves on a second for every payment already stored. Checked against
    // expectedNumber(), the number then shows the receivable the save found is the seeded
    // one, and that the payments the database holds are those that were reported saved.
    const int earlier = countRows(connection, Tbl::BayarPiutang);
    // Without this check the -1 would set the clock back a second and give a number that belongs
    // to no expected payment.
    if (earlier < 0)
        return QStringLiteral("FAILED payments unreadable");
    PaymentInput input;
    // With two payments stored the clock reads 10:20:32, the same as in
    // expectedNumber(SaveKind::Payment, 2).
    input.paymentNumber = paymentNumber(receivable.text(Col::Faktur),
                                        saveMoment().addSecs(earlier));
    input.date = saveMoment().date();
    input.tunai = kPaymentCash;
    input.operatorName = kOperator;
    const PaymentSave result = savePayment(connection, receivable, input);
    if (result.outcome != PaymentSave::Saved)
        return QStringLiteral("FAILED %1 %2").arg(result.outcome).arg(result.error);
    return QStringLiteral("SAVED ") + input.paymentNumber;
}

// The import numbers nothing: its line tells how many rows it stored.
QString importItems(Connection &connection, int rows)
{
    const ImportColumnSet *set = importColumnSet(QStringLiteral("FfImport1"));
    if (!set)
        return QStringLiteral("FAILED no import set");
    const int columns = int(set->columns.size());
    // runImport asks for the cells of a row through this function. They depend on the row number
    // alone, so a second import offers exactly the same items again.
    const ImportResult result = runImport(connection, *set, rows, [columns](int row) {
        // One cell for each column of the set, empty unless filled below; the set must have at
        // least three columns.
        QStringList cells(columns);
        cells[0] = importCode(row);
        cells[1] = QStringLiteral("Tabung impor %1").arg(row + 1);
        // Contents repeat after 50 rows: rows 0 and 50 both give "Gas 0 kg".
        cells[2] = QStringLiteral("Gas %1 kg").arg(row % 50);
        return cells;
    });
    if (!result.done)
        return QStringLiteral("FAILED ") + result.failure;
    // The count is the one the import reports, not the number of rows offered, so savedLine can
    // expect 0 for a repeated import.
    return QStringLiteral("SAVED %1").arg(result.stored);
}

RentalInput seededRental(int n)
{
    RentalInput input;
    input.customerCode = kReturner;
    input.customerName = QStringLiteral("Bengkel Maju");
    input.customerAddress = QStringLiteral("Jl. Kenanga 5");
    input.customerPhone = QStringLiteral("0274");
    for (int i = 0; i < kReturnItems; ++i) {
        // n counts from 0. For n = 0 this runs from 20 + 0 + 0 + 1 = 21 to 24, for n = 1 from 25
        // to 28, so the two rentals share no item and leave the free ones alone.
        const QString code = itemCode(kFreeItems + n * kReturnItems + i + 1);
        input.rows << RentalRow{code, QStringLiteral("Tabung ") + code, QStringLiteral("12 kg"),
                                Val(kPrice)};
    }
    input.mode = QStringLiteral("KREDIT");
    input.tunai = 0;
    input.kembali = 0;
    // 15000 * 4 = 60000, all of it owed since no cash is paid; this is what leaves a receivable
    // for payPart.
    input.piutang = 15000.0 * kReturnItems;
    input.operatorName = kOperator;
    // The second rental is made a minute after the first, at 09:21:30, so the two have different
    // moments.
    input.now = seedMoment().addSecs(n * 60);
    return input;
}

} // namespace

const QList<SaveKind> &allSaveKinds()
{
    // saveKindByName searches this list, so a new kind must be added here before its name can be
    // found.
    static const QList<SaveKind> kinds{SaveKind::Rental, SaveKind::Return, SaveKind::Payment,
                                       SaveKind::Import};
    return kinds;
}

QString saveKindName(SaveKind kind)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // kind without a name.
    switch (kind) {
    case SaveKind::Rental:
        return QStringLiteral("rental");
    case SaveKind::Return:
        return QStringLiteral("return");
    case SaveKind::Payment:
        return QStringLiteral("payment");
    case SaveKind::Import:
        return QStringLiteral("import");
    }
    return {};
}

bool saveKindByName(const QString &name, SaveKind *kind)
{
    // Comparing with saveKindName keeps both directions in step. When no name matches, *kind is
    // left as it was.
    for (SaveKind k : allSaveKinds())
        if (saveKindName(k) == name) {
            *kind = k;
            return true;
        }
    return false;
}

QDateTime saveMoment()
{
    return QDateTime(QDate(2026, 12, 16), QTime(10, 20, 30));
}

bool seedForSaves(Connection &connection, QString *error)
{
    // Lets each failing step report and return in one statement; error may be null.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const WriteResult returner = insertCustomer(
        connection, {kReturner, QStringLiteral("Bengkel Maju"), QStringLiteral("Jl. Kenanga 5"),
                     QStringLiteral("0274"), QString(), QStringLiteral("0")});
    if (!returner.ok)
        return fail(QStringLiteral("customer: ") + returner.errorText);
    const WriteResult renter = insertCustomer(
        connection, {kRenter, QStringLiteral("Toko Sinar"), QStringLiteral("Jl. Melati 2"),
                     QStringLiteral("0812"), QString(), QStringLiteral("0")});
    if (!renter.ok)
        return fail(QStringLiteral("customer: ") + renter.errorText);
    // Counting starts at 1 to match the codes. All 28 items are stored as Ready, including the
    // eight that the seeded rentals take next, so this loop has to run before them.
    for (int i = 1; i <= kSeededItems; ++i) {
        const QString code = itemCode(i);
        const WriteResult item =
            insertItem(connection, {code, QStringLiteral("Tabung ") + code,
                                    QStringLiteral("12 kg"), QStringLiteral("100000"), kPrice,
                                    QStringLiteral("Ready")});
        if (!item.ok)
            return fail(QStringLiteral("item %1: %2").arg(code, item.errorText));
    }
    // Yesterday's rentals: the items to return and the receivable to pay.
    for (int n = 0; n < kSeededRentals; ++n) {
        // The program's own save stores these rentals, so their rows are tied together the way a
        // real rental's are. The one for n = 0 goes first and gets invoice count 1, which
        // readSeededReceivable looks for.
        const RentalSaveResult rental = saveRental(connection, seededRental(n));
        if (rental.outcome != RentalSaveResult::Saved)
            return fail(QStringLiteral("rental: %1 %2").arg(rental.which, rental.error));
    }
    // An empty text means success here; otherwise the text is the reason.
    const QString added = addMissingImportColumns(connection, col(Tbl::MASTERBARANG));
    if (!added.isEmpty())
        return fail(QStringLiteral("import columns: ") + added);
    return true;
}

QString runSave(Connection &connection, SaveKind kind, int importRows)
{
    switch (kind) {
    case SaveKind::Rental:
        return rentTenItems(connection);
    case SaveKind::Return:
        return returnFourItems(connection);
    case SaveKind::Payment:
        return payPart(connection);
    case SaveKind::Import:
        return importItems(connection, importRows);
    }
    return QStringLiteral("FAILED unknown save");
}

QString expectedNumber(SaveKind kind, int saved)
{
    switch (kind) {
    case SaveKind::Rental:
        // The two seeded rentals do not enter the count: the first new rental is expected with 1,
        // not 3.
        return invoiceNumber(saved + 1, saveMoment(), kOperator);
    case SaveKind::Return:
        // Seeding makes no return, so the first one is "TRK1".
        return QStringLiteral("TRK%1").arg(saved + 1);
    case SaveKind::Payment:
        // The invoice part stays that of the first seeded rental; only the seconds move with each
        // payment.
        return paymentNumber(invoiceNumber(1, seedMoment(), kOperator),
                             saveMoment().addSecs(saved));
    case SaveKind::Import:
        return {};
    }
    return {};
}

QString savedLine(SaveKind kind, int saved, int importRows)
{
    // The codes repeat from import to import: "SAVED 1000" the first time by default, "SAVED 0"
    // after that.
    if (kind == SaveKind::Import)
        return QStringLiteral("SAVED %1").arg(saved == 0 ? importRows : 0);
    return QStringLiteral("SAVED ") + expectedNumber(kind, saved);
}

int fewestStatements(SaveKind kind, int importRows)
{
    switch (kind) {
    case SaveKind::Rental:
        return 31;
    case SaveKind::Return:
        return 14;
    case SaveKind::Payment:
        return 6;
    case SaveKind::Import:
        // Grows with the rows: the default 1000 gives 1003.
        return importRows + 3;
    }
    return 0;
}

QList<int> cutPoints(SaveKind kind, int last, int first, int step)
{
    QList<int> points;
    const bool all = qEnvironmentVariable("TIRVALO_ALL_POINTS") == QLatin1String("1");
    // One pass with joined conditions gives rising points without duplicates. For an import with
    // last = 1003, first = 10 and step = 50 these are 1 to 10, then 50, 100 and so on up to 950,
    // then 998 to 1004. step must not be 0 for an import.
    for (int k = 1; k <= last + 1; ++k)
        if (all || kind != SaveKind::Import || k <= first || k % step == 0 || k >= last - 5)
            points << k;
    return points;
}
