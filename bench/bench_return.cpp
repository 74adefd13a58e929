// Times the open-rentals list and the return on a file holding 100,000 open rentals of
// 10,000 customers, ten items each, next to the bare statements that read or write the
// same rows, measured in the same run: the list opened and searched, the memory then,
// a customer with ten items out confirmed, and the return of those ten saved; then the
// same save on 100,000 stored returns next to it on 10, as the number drawn reads them.
#include "BareStatements.h"
#include "BenchSupport.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "circulation/CirculationWindows.h"
#include "circulation/FrmDataSewa.h"
#include "circulation/LookupStore.h"
#include "circulation/OpenRentals.h"
#include "circulation/ReturnStore.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "ui/ListRows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>
#include <utility>

namespace {

// Drives the list window and the return's store functions over a temporary database and hands each
// measure to one Verdict, whose list of misses decides the exit code. The steps share that
// database, so their order matters: the list is timed on the seeded rentals, the confirmation
// counts on exactly ten rentals per customer, and the saves that come after it add further rentals
// and replace the stored returns. The timed lambdas pass their results out through variables of
// main, and the counters customer and run move on with every use, so that one turn does not reuse
// another's rows.
constexpr int kRows = 100000;
constexpr int kCustomers = 10000;
// 100,000 / 10,000 = 10. The division has to come out even, because the confirmation step fails
// unless the store lists exactly this many items for a customer.
constexpr int kItemsEach = kRows / kCustomers;
constexpr int kRuns = 5;
constexpr double kListTarget = 1.5;
constexpr double kReturnTarget = 3.0;
constexpr int kStoredReturns = 100000;
constexpr int kFewReturns = 10;
constexpr double kManyReturnsTarget = 2.0;
// In kilobytes, as the reading it is compared with: 100 * 1024 = 102,400 KB, printed as 100 MB.
constexpr long kMemoryTargetKb = 100 * 1024;

// A fixed moment, later than the seeded rental dates of 1 to 12 December, so that a saved return
// does not depend on the day the bench is run.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 0));

// Pads the number to six digits: code('B', 42) gives B000042. The prefix keeps items (B, R) and
// customers (P) apart even where their numbers are equal.
QString code(char prefix, int i)
{
    return QLatin1Char(prefix) + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

const QString kInsertItem = QStringLiteral(
    "INSERT INTO MASTERBARANG (Kode, Nama, Isi, HargaJual, Status, PelangganKode, "
    "PelangganNama, PelangganAlamat, PelangganTelpon, TanggalSewa) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertRental = QStringLiteral(
    "INSERT INTO DATASEWA (Faktur, KodeKhusus, PelangganKode, PelangganNama, "
    "PelangganAlamat, PelangganTelpon, BarangKode, BarangNama, BarangIsi, HargaSewa, "
    "TanggalSewa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// One item out to a customer: its item row and its open rental.
void rentOut(RecordSet &items, RecordSet &rentals, const QString &item, int customer,
             const QString &date)
{
    // The name, address and phone are built by the same formulas as the customer rows in
    // fillTables, so the copies held in the item and the rental agree with MASTERPELANGGAN. A
    // change to one place needs the same change in the other.
    const QString kode = code('P', customer);
    const QString nama = QStringLiteral("Pelanggan %1").arg(customer);
    const QString alamat = QStringLiteral("Jl. Melati %1").arg(customer % 500);
    const QString telpon = QStringLiteral("0812%1").arg(customer, 7, 10, QLatin1Char('0'));
    items.open(kInsertItem, {item, QStringLiteral("Tabung gas"), QStringLiteral("Nitrogen"),
                             QStringLiteral("15000"), QStringLiteral("Out"), kode, nama, alamat,
                             telpon, date});
    // The invoice number depends on the customer alone, so the ten rentals of one customer share
    // it. The number runs from 1 to 9999: customer 9998 gets 9999, and customer 9999 wraps round
    // to 1, the number of customer 0.
    rentals.open(kInsertRental,
                 {QStringLiteral("PJL20261201-%1-ADM-100000").arg(customer % 9999 + 1),
                  kode + item, kode, nama, alamat, telpon, item, QStringLiteral("Tabung gas"),
                  QStringLiteral("Nitrogen"), QStringLiteral("15000"), date});
}

void fillTables()
{
    // One transaction spans the 110,000 or more inserts; in SQLite a statement outside a
    // transaction is committed on its own, which would make the filling far slower.
    Transaction transaction;
    RecordSet items;
    RecordSet rentals;
    // The remainder deals the items out in rounds: customer 37 gets items 37, 10037, 20037 and so
    // on to 90037, ten in all. The day follows i % 12 + 1, so item 37 is dated 2026-12-02.
    for (int i = 0; i < kRows; ++i)
        rentOut(items, rentals, code('B', i), i % kCustomers,
                QStringLiteral("2026-12-%1 00:00:00").arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
    RecordSet customers;
    for (int i = 0; i < kCustomers; ++i)
        customers.open(QStringLiteral("INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat, Telpon, "
                                      "Rating, RatingItem) VALUES (?, ?, ?, ?, ?, ?)"),
                       {code('P', i), QStringLiteral("Pelanggan %1").arg(i),
                        QStringLiteral("Jl. Melati %1").arg(i % 500),
                        QStringLiteral("0812%1").arg(i, 7, 10, QLatin1Char('0')),
                        QStringLiteral("1"), QString::number(kItemsEach)});
    transaction.commit();
}

// The list's own statements.
Statement bareList()
{
    return openRentalsStatement();
}

Statement bareSearch(const QString &typed)
{
    return openRentalsSearchStatement(mainConnection()->dialect(), typed);
}

// The customer's row, the work table emptied and filled from the open rentals, and
// the items still out read, by fixed statements.
int bareConfirm(const QString &customer)
{
    // Works on the driver's own database handle with QSqlQuery, leaving out RecordSet and the
    // store functions this is compared with.
    QSqlDatabase db = driverDatabase(*mainConnection());
    QSqlQuery find(db);
    find.prepare(QStringLiteral("SELECT Kode, Nama, Alamat, Telpon FROM MASTERPELANGGAN "
                                "WHERE Kode = ?"));
    find.addBindValue(customer);
    find.exec();
    QString kode;
    // An unknown customer leaves kode empty. The other columns are fetched and dropped, so that
    // reading them is part of the measured time.
    if (find.next()) {
        kode = find.value(0).toString();
        for (int c = 1; c < 4; ++c)
            find.value(c);
    }
    // The whole work table is emptied first, whichever customer it held; otherwise a second
    // confirmation of the same customer would count the rows twice.
    QSqlQuery empty(db);
    empty.exec(QStringLiteral("DELETE FROM TEMPORER_KEMBALI1"));
    QSqlQuery copy(db);
    copy.prepare(QStringLiteral("INSERT INTO TEMPORER_KEMBALI1 (PelangganKode, PelangganNama, "
                                "BarangKode, BarangNama, BarangIsi) SELECT PelangganKode, "
                                "PelangganNama, BarangKode, BarangNama, BarangIsi FROM DATASEWA "
                                "WHERE PelangganKode = ?"));
    copy.addBindValue(kode);
    copy.exec();
    QSqlQuery out(db);
    // Forward-only spares Qt from caching rows that are read once and in order.
    out.setForwardOnly(true);
    out.prepare(QStringLiteral("SELECT BarangKode, BarangNama FROM TEMPORER_KEMBALI1 "
                               "WHERE PelangganKode = ?"));
    out.addBindValue(kode);
    out.exec();
    int count = 0;
    while (out.next()) {
        out.value(0);
        out.value(1);
        ++count;
    }
    return count;
}

// Ten items of their own out to the customer, stored before a timing starts.
QList<ReturnedItem> storeItemsOut(int run, int customer)
{
    QList<ReturnedItem> items;
    Transaction transaction;
    RecordSet itemRows;
    RecordSet rentalRows;
    for (int i = 0; i < kItemsEach; ++i) {
        // The prefix R cannot collide with the B items of the filling, and run * 10 + i gives each
        // run its own block: run 0 takes R000000 to R000009, run 1 takes R000010 to R000019. The
        // caller must not repeat a run number.
        const QString item = code('R', run * kItemsEach + i);
        rentOut(itemRows, rentalRows, item, customer, QStringLiteral("2026-12-10 00:00:00"));
        // The second value is the customer code followed by the item code, as rentOut stores it in
        // KodeKhusus, for example P000101R000010.
        items << ReturnedItem{item, code('P', customer) + item};
    }
    transaction.commit();
    return items;
}

ReturnInput returnOf(const QList<ReturnedItem> &items, int customer)
{
    // Used for the store's save and for the bare one, so both sides get identical input.
    ReturnInput input;
    input.customerCode = code('P', customer);
    input.customerName = QStringLiteral("Pelanggan %1").arg(customer);
    input.items = items;
    input.operatorName = QStringLiteral("Admin");
    input.now = kNow;
    return input;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before QApplication, which picks its platform plugin when constructed. A value
    // already set is kept, so the windows can still be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    ProgramState &s = programState();
    s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
    s.EditionWord = QStringLiteral("umum");
    CreateSchemaTables();
    AddSchemaColumns();
    // The name must match CurrentOperatorName set below; the two rights belong to the list and to
    // the return.
    executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, DataSewa, Kembali) "
                              "VALUES ('Admin', 'True', 'True')"));
    QElapsedTimer filling;
    filling.start();
    fillTables();
    std::printf("filled %d open rentals of %d customers in %.1f s\n", kRows, kCustomers,
                double(filling.elapsed()) / 1000.0);
    s.CurrentOperatorName = QStringLiteral("Admin");
    registerCirculationWindows();
    Verdict verdict;

    FrmUtama *main = showBenchMainWindow();

    // Looked up afresh at each call, since closing and reopening the list replaces the window. The
    // result is null while the list is not open.
    const auto list = [main] {
        return qobject_cast<FrmDataSewa *>(main->findChildWindow(QStringLiteral("FrmDataSewa")));
    };
    const auto closeList = [&] {
        if (FrmDataSewa *w = list())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                sub->close();
        // Deferred deletes are delivered by hand because processEvents leaves them waiting when no
        // event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.processEvents();
    };

    // (1) Opening: the window made, its fill on activation, until the rows are there.
    int rows = 0;
    int shown = 0;
    double took = 0;
    double bare = 0;
    const Statement listStatement = bareList();
    const auto limit = [&] {
        return stepThroughSqlite(listStatement.sql, listStatement.parameters);
    };
    // A list that did not open shows as -1 rows in the note.
    TurnMedians m = turnMedians(
        kRuns,
        [&] {
            main->dispatch(QStringLiteral("datasewa"));
            shown = list() ? list()->rows()->rowCount() : -1;
        },
        [&] { rows = stepThrough(listStatement.sql, listStatement.parameters); }, limit,
        closeList);
    verdict.ratio("open-rentals list: open", m.work, m.bare, kListTarget,
                  QStringLiteral("%1 rows, bare %2").arg(shown).arg(rows), m.limit);
    // Uses list() without a null check, so the window from the opening step must still be there.
    // No closing is passed here: the same window is filled again and again.
    m = turnMedians(
        kRuns,
        [&] {
            list()->IsiLV1();
            shown = list()->rows()->rowCount();
        },
        [&] { rows = stepThrough(listStatement.sql, listStatement.parameters); }, limit);
    verdict.ratio("open-rentals list: refill", m.work, m.bare, kListTarget,
                  QStringLiteral("%1 rows, bare %2").arg(shown).arg(rows), m.limit);

    // (2) Searches: a narrow one and one that spans two fields on every row.
    FrmDataSewa *window = list();
    auto *box = window->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
    // Among the seeded names the first text occurs for customers 123 and 1230 to 1239, 11
    // customers with 110 rentals. The second lies across the end of "Tabung gas" and the start of
    // "Nitrogen".
    for (const QString &typed : {QStringLiteral("Pelanggan 123"), QStringLiteral("gasNitro")}) {
        m = turnMedians(
            kRuns,
            [&] {
                box->setText(typed);
                window->LakukanPencarian();
                shown = window->rows()->rowCount();
            },
            [&] {
                // The statement is built inside the step, as the window's search also has to start
                // from the typed text.
                const Statement searched = bareSearch(typed);
                rows = stepThrough(searched.sql, searched.parameters);
            },
            [&] {
                const Statement searched = bareSearch(typed);
                return stepThroughSqlite(searched.sql, searched.parameters);
            });
        verdict.ratio(qPrintable(QStringLiteral("search \"%1\"").arg(typed)), m.work, m.bare,
                      kListTarget, QStringLiteral("%1 rows, bare %2").arg(shown).arg(rows),
                      m.limit);
    }
    window->IsiLV1();

    // (3) Memory with the whole list shown.
    const long memoryKbNow = windowPeakKb([&] {
        window->IsiLV1();
        app.processEvents();
    });
    // A reading of zero or less counts as a miss, so a failed measurement cannot pass as a small
    // one.
    const bool memoryOk = memoryKbNow > 0 && memoryKbNow < kMemoryTargetKb;
    std::printf("%-34s %9.1f MB   target < %ld MB  %s\n", "memory (peak RSS) with list open",
                double(memoryKbNow) / 1024.0, kMemoryTargetKb / 1024, memoryOk ? "ok" : "OVER");
    if (!memoryOk)
        verdict.over << QStringLiteral("memory");
    closeList();

    // (4) Confirming a customer with ten items out.
    Connection &connection = *mainConnection();
    // Has to run before the timing, because both sides write to the work tables.
    const bool workTables = prepareReturnWorkTables(connection);
    int customer = 0;
    int listed = 0;
    int bareListed = 0;
    // The store's confirmation and its bare statements in turns, each on another customer.
    std::tie(took, bare) = pairedMedians(
        kRuns,
        [&] {
            // Both sides advance the same counter, so they take P000037, P000074, P000111 and so
            // on without meeting. The codes stay within the 10,000 customers up to the 270th use,
            // which gives 9990. A failure leaves -1, which the check on listed near the end turns
            // into a miss.
            const auto found = findRentalCustomer(connection, code('P', ++customer * 37)).found;
            if (found && copyOpenRentalsToWork(connection, found->kode))
                listed = int(itemsStillOut(connection, found->kode).size());
            else
                listed = -1;
        },
        [&] { bareListed = bareConfirm(code('P', ++customer * 37)); });
    verdict.ratio("confirm customer, ten items out", took, bare, kReturnTarget,
                  QStringLiteral("%1 listed, bare %2%3")
                      .arg(listed)
                      .arg(bareListed)
                      .arg(workTables ? QString() : QStringLiteral(", work tables NOT made")));

    // (5) Saving the return of ten items, in turns with its bare writes, each on ten items
    // of its own.
    int run = 0;
    int saving = 0;
    QList<ReturnedItem> items;
    const auto prepare = [&] {
        // The customer is worked out before run++ moves on: run 0 saves for customer 0, run 1 for
        // 101, run 2 for 202. Storing the items belongs to the preparation, so the timed part
        // holds the save alone.
        saving = (run * 101) % kCustomers;
        items = storeItemsOut(run++, saving);
    };
    bool allSaved = true;
    QString lastNumber;
    bool allBare = true;
    std::tie(took, bare) = pairedMedians(
        kRuns,
        [&] {
            const ReturnSaveResult result =
                saveReturn(connection, returnOf(items, saving));
            allSaved = allSaved && result.saved;
            lastNumber = result.number;
        },
        [&] { allBare = bareReturnSave(returnOf(items, saving)) && allBare; }, prepare);
    verdict.ratio("save a ten-item return", took, bare, kReturnTarget,
                  QStringLiteral("store %1%2, bare %3")
                      .arg(allSaved ? QStringLiteral("saved") : QStringLiteral("NOT SAVED"),
                           lastNumber.isEmpty() ? QString() : QStringLiteral(" ") + lastNumber,
                           allBare ? QStringLiteral("saved") : QStringLiteral("FAILED")));
    if (!allSaved)
        verdict.over << QStringLiteral("return save (store did not save)");
    if (!allBare)
        verdict.over << QStringLiteral("return save (bare writes failed)");

    // (6) The same save on 10 stored returns, then on 100,000.
    const auto storeReturns = [](int count) {
        Transaction transaction;
        // Starts from an empty table, so the count is exact whatever the earlier saves stored.
        executeSql(QStringLiteral("DELETE FROM TRK"));
        RecordSet rows;
        for (int i = 1; i <= count; ++i)
            rows.open(QStringLiteral("INSERT INTO TRK (Kode, Tanggal) VALUES (?, ?)"),
                      {QStringLiteral("TRK%1").arg(i), QStringLiteral("2026-12-01 00:00:00")});
        transaction.commit();
    };
    bool allNumbered = true;
    const auto timedSaves = [&](int stored) {
        storeReturns(stored);
        return medianMs(
            kRuns,
            [&] {
                const ReturnSaveResult result = saveReturn(connection, returnOf(items, saving));
                // The number after TRK must lie above the stored ones: with 10 stored, TRK11
                // passes and TRK10 does not. Text that is no number converts to 0 and fails too.
                allNumbered = allNumbered && result.saved
                              && result.number.startsWith(QStringLiteral("TRK"))
                              && result.number.mid(3).toInt() > stored;
                lastNumber = result.number;
            },
            prepare);
    };
    // Here the bare figure is the store's own save on 10 returns, so the ratio shows how far the
    // save slows down as the table grows. The run counter carries on from step 5, which keeps the
    // item codes new.
    bare = timedSaves(kFewReturns);
    took = timedSaves(kStoredReturns);
    verdict.ratio("save on 100,000 stored returns", took, bare, kManyReturnsTarget,
                  QStringLiteral("bare: the same save on %1; %2 %3")
                      .arg(kFewReturns)
                      .arg(allNumbered ? QStringLiteral("last") : QStringLiteral("NOT SAVED"),
                           lastNumber));
    if (!allNumbered)
        verdict.over << QStringLiteral("save on stored returns (not saved or misnumbered)");
    // Checks the last confirmation timed: a quick one that found the wrong number of items must
    // not pass.
    if (listed != kItemsEach)
        verdict.over << QStringLiteral("confirm customer (store listed %1 items)").arg(listed);

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n",
                    qPrintable(verdict.over.join(QStringLiteral(", "))));
    return verdict.over.isEmpty() ? 0 : 1;
}
