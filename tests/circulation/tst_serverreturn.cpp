/*
 * Tests saving the return of rented items on a MariaDB server, where each connection plays one
 * workstation. Before each test, init fills the shared tables with two customers who have two open
 * rentals each. The usual path is prepareReturnWorkTables once per connection, then copying a
 * customer's open rentals into the work tables, moving items to the return list and saving that
 * list. The work tables belong to one connection, while TRK, DATASEWA and MASTERBARANG are shared,
 * so the tests read those back through rows() to see what the workstations did to each other.
 */
#include "MariaDbServer.h"

#include "frames/ProgramState.h"
#include "circulation/OpenRentals.h"
#include "circulation/RentalStore.h"
#include "circulation/ReturnStore.h"
#include "data/Database.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlValues.h"
#include "data/Statements.h"

#include <functional>

#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("sewa_kembali");
// Fixed, so that day counts and saved times don't depend on the day the test runs.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 0));
const QString kRented = QStringLiteral("2026-12-01 00:00:00");

// One connection of a workstation of its own; opened and used in one thread.
std::shared_ptr<Connection> workstation(int port)
{
    static QMutex opening; // connection names are drawn from one counter
    // Held until openServer has returned, because the tests that save at the same moment call this
    // from two threads.
    QMutexLocker locker(&opening);
    QString error;
    return Connection::openServer(
        {QStringLiteral("127.0.0.1"), QString::number(port), kUser, kPassword}, kDatabase,
        &error);
}

bool store(Connection &connection, const char *table, const ColumnValues &row)
{
    return runWrite(connection, insertStatement(QLatin1String(table), row)).ok;
}

bool storeRental(Connection &connection, const QString &customer, const QString &item)
{
    // An open rental is two rows that must agree: the item marked Out with its customer, and the
    // DATASEWA row. KodeKhusus is customer plus item, so P001 and B1 give "P001B1", the form the
    // tests look for. If the first insert fails, the second isn't tried.
    return store(connection, Tbl::MASTERBARANG,
                 ColumnValues()
                     .set(Col::Kode, item)
                     .set(Col::Status, QStringLiteral("Out"))
                     .set(Col::PelangganKode, customer)
                     .set(Col::PelangganNama, QStringLiteral("Nama ") + customer)
                     .set(Col::TanggalSewa, kRented))
           && store(connection, Tbl::DATASEWA,
                    ColumnValues()
                        .set(Col::PelangganKode, customer)
                        .set(Col::PelangganNama, QStringLiteral("Nama ") + customer)
                        .set(Col::BarangKode, item)
                        .set(Col::BarangNama, QStringLiteral("Tabung ") + item)
                        .set(Col::HargaSewa, QStringLiteral("15000"))
                        .set(Col::TanggalSewa, kRented)
                        .set(Col::KodeKhusus, customer + item));
}

// The named columns of every row, joined by "|", dates in the stored text form.
QStringList rows(Connection &connection, const QString &table, const QStringList &columns)
{
    QStringList lines;
    RecordSet found(connection.shared_from_this());
    // A failed read gives a line with the error text. An empty list would pass for an empty table,
    // which some tests expect.
    if (!found.open(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(", "), table)))
        return {QStringLiteral("unreadable: ") + found.errorText()};
    while (found.next()) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = found.value(c);
            values << (value.metaType().id() == QMetaType::QDateTime
                           ? sqlDateTime(readDateTime(value))
                           : value.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    // The SELECT has no ORDER BY, so the server may give the rows in any order. Sorting lets the
    // tests compare with a fixed list.
    lines.sort();
    return lines;
}

// Takes the customer's open rentals into the work tables and chooses every one of them.
void chooseAll(Connection &connection, const QString &customer)
{
    // Needs prepareReturnWorkTables to have run on this same connection. Results aren't checked
    // here; a step that fails shows later, as items lacking from the saved return.
    copyOpenRentalsToWork(connection, customer);
    // Read whole before the first move, as each move changes what is still out.
    const QList<ItemStillOut> out = itemsStillOut(connection, customer);
    // The code is passed in small letters, "b1" for B1, so the tests that use this helper also
    // need the move to find an item whatever its case.
    for (const ItemStillOut &item : out)
        moveItemToReturn(connection, customer, item.kode.toLower());
}

// Saves the customer's return list as it stands.
ReturnSaveResult saveListed(Connection &connection, const QString &customer,
                            QStringList *listed = nullptr)
{
    ReturnInput input;
    input.customerCode = customer;
    input.customerName = QStringLiteral("Nama ") + customer;
    // Reads only the work tables of this connection, so the list may be out of date: another
    // workstation can have returned an item since it was copied. saveReturn has to find that out,
    // and two tests below depend on it.
    for (const ReturnListRow &row : returnListRows(connection, customer)) {
        input.items << ReturnedItem{row.kode, row.kodeKhusus};
        if (listed)
            *listed << row.kode + "|" + sqlDateTime(readDateTime(row.tanggalSewa));
    }
    input.operatorName = QStringLiteral("admin");
    input.now = kNow;
    return saveReturn(connection, input);
}

ReturnSaveResult returnAll(Connection &connection, const QString &customer,
                           QStringList *listed = nullptr)
{
    // The connection's work tables must have been prepared; init does it for db(), a test does it
    // for other connections.
    chooseAll(connection, customer);
    return saveListed(connection, customer, listed);
}

bool storeItemReady(Connection &connection, const QString &item)
{
    // An item free to rent, in contrast to storeRental, whose items begin as Out.
    return store(connection, Tbl::MASTERBARANG,
                 ColumnValues()
                     .set(Col::Kode, item)
                     .set(Col::Nama, QStringLiteral("Tabung ") + item)
                     .set(Col::Status, QStringLiteral("Ready"))
                     .set(Col::HargaJual, QStringLiteral("15000")));
}

} // namespace

// The return where several workstations share a MariaDB server, and the rights the README
// gives its user. The cases both kinds share run in the return store's test on each kind.
class TestServerReturn : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    Connection &db() { return *m_db; }

private slots:
    void initTestCase()
    {
        // A skip raised in initTestCase makes Qt Test pass over the test functions as well, so
        // none of them runs without a server.
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
    }

    void init()
    {
        // Runs before each test, and before each data row of a test. The tests expect numbering to
        // begin at TRK1 and exactly the four rentals below, so nothing may carry over from the one
        // before.
        QString error;
        QVERIFY2(m_server.makeSchemaDatabase(kDatabase, &error), qPrintable(error));
        m_db = workstation(m_server.port());
        QVERIFY(m_db->isOpen());
        createSchemaTablesOn(db());
        addSchemaColumnsOn(db());
        for (const char *customer : {"P001", "P002"})
            QVERIFY(store(db(), Tbl::MASTERPELANGGAN,
                          ColumnValues()
                              .set(Col::Kode, QLatin1String(customer))
                              .set(Col::Rating, QStringLiteral("2"))));
        // P001 has B1 and B2, P002 has B3 and B4. They are stored in turns, so neither customer's
        // rentals lie together in stored order.
        QVERIFY(storeRental(db(), "P001", "B1"));
        QVERIFY(storeRental(db(), "P002", "B3"));
        QVERIFY(storeRental(db(), "P001", "B2"));
        QVERIFY(storeRental(db(), "P002", "B4"));
        QVERIFY(prepareReturnWorkTables(db()));
    }

    // Qt Test calls this after a failed test too, so init always starts without an old connection.
    void cleanup() { m_db.reset(); }

    void cleanupTestCase() { m_server.stop(); }

    // The next number is read from the index of the codes' numbers, not from every code;
    // a database whose index could not be made is read whole, to the same number.
    void numberComesFromTheIndexOnTheServer()
    {
        // With 200 codes, number order and text order differ: as text, TRK99 comes after TRK200.
        // Only a comparison by number leads to TRK201.
        for (int i = 1; i <= 200; ++i)
            QVERIFY(store(db(), Tbl::TRK,
                          ColumnValues().set(Col::Kode, QStringLiteral("TRK%1").arg(i))));
        // Rows the session has read in stored order, a table's scan.
        const auto scanned = [this] {
            RecordSet status(m_db);
            if (!status.open(QStringLiteral("SHOW SESSION STATUS LIKE 'Handler_read_rnd_next'"))
                || !status.next())
                return qlonglong(-1);
            // The status row is a name and a value, so column 1 holds the count. The counter
            // belongs to the session, so other connections don't disturb it.
            return status.value(1).toLongLong();
        };
        const auto scannedBy = [&](const std::function<void()> &work) {
            const qlonglong before = scanned();
            work();
            return scanned() - before;
        };
        // The status query may itself raise the counter. Measuring empty work gives that share,
        // and the later counts are compared with it instead of with zero.
        const qlonglong nothing = scannedBy([] {});
        QVERIFY(nothing >= 0);
        // The same count as for empty work means that finding the number scanned no table rows.
        QCOMPARE(scannedBy([&] { QCOMPARE(nextReturnNumber(db()), "TRK201"); }), nothing);

        // Puts the table in the state of a database without the number column, and so without its
        // index. The number must still be TRK201, but now at least the 200 stored rows are
        // scanned.
        QVERIFY(executeSql(QStringLiteral("ALTER TABLE TRK DROP COLUMN TRK_KodeNomor"), {}, m_db));
        QVERIFY(scannedBy([&] { QCOMPARE(nextReturnNumber(db()), "TRK201"); }) >= 200);
        // A whole return also has to save without the column. It uses up TRK201, which is why the
        // next expected number is TRK202.
        QCOMPARE(returnAll(db(), "P001").number, "TRK201");

        // Adding the schema columns again brings the column back for rows already stored, and the
        // count falls back to that of empty work.
        addSchemaColumnsOn(db());
        QCOMPARE(scannedBy([&] { QCOMPARE(nextReturnNumber(db()), "TRK202"); }), nothing);
    }

    // The open-rentals list reads the server's date-times: each row its own date and days
    // out, rows of one moment alike, a row without one empty.
    void openRentalDatesOnTheServer()
    {
        // Clears the rentals from init, so that the list holds just the dates below.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM DATASEWA"), {}, m_db));
        // Equal dates are kept apart by other rows, and one date is null. Counted to 13 December
        // 2026, 12 December gives 1 day, 13 November 30 days and the same day 0.
        const QVariantList dates{QStringLiteral("2026-12-12 00:00:00"),
                                 QStringLiteral("2026-11-13 00:00:00"),
                                 QStringLiteral("2026-12-12 00:00:00"), QVariant(),
                                 QStringLiteral("2026-12-13 00:00:00"),
                                 QStringLiteral("2026-11-13 00:00:00")};
        for (const QVariant &date : dates)
            QVERIFY(store(db(), Tbl::DATASEWA,
                          ColumnValues().set(Col::BarangKode, "B").set(Col::TanggalSewa, date)));
        const ListRead read = openRentalRows(db(), openRentalsStatement(), kNow.date());
        QVERIFY2(!read.failed(), qPrintable(read.failure));
        QStringList cells;
        // Cells 5 and 6 are the rental date and the days out. A rental without a date leaves both
        // empty, which gives the bare "|" in the expected list.
        for (int row = 0; row < read.rows->rowCount(); ++row)
            cells << read.rows->cell(row, 5) + QLatin1Char('|') + read.rows->cell(row, 6);
        QCOMPARE(cells, (QStringList{"12-12-2026|1 hari", "13-11-2026|30 hari",
                                     "12-12-2026|1 hari", "|", "13-12-2026|0 hari",
                                     "13-11-2026|30 hari"}));
    }

    void twoWorkstationsInTurn()
    {
        auto other = workstation(m_server.port());
        // Work tables made on db() don't exist for this connection, so it needs its own.
        QVERIFY(prepareReturnWorkTables(*other));
        // Each workstation has its own list, but both draw the number from the shared TRK table,
        // so the second return must see the first one's code.
        QCOMPARE(returnAll(db(), "P001").number, "TRK1");
        QCOMPARE(returnAll(*other, "P002").number, "TRK2");
    }

    // Both take their customer's items first, then both save at the same moment.
    void twoWorkstationsReturningAtOnce()
    {
        // Each thread releases copied once its list is ready, then waits on go. The test takes
        // both releases before it opens go, so neither can save before the other has chosen its
        // items.
        QSemaphore copied;
        QSemaphore go;
        QMutex guard;
        QStringList results;
        const int port = m_server.port();
        const auto returner = [&](const QString &customer, const QString &otherCustomer) {
            // The customer codes are captured by value because the parameters refer to temporaries
            // that are gone before the threads start. The semaphores, mutex and results are shared
            // by reference.
            return QThread::create([&, customer, otherCustomer] {
                auto own = workstation(port);
                prepareReturnWorkTables(*own);
                chooseAll(*own, customer);
                copied.release();
                go.acquire();
                // Counts the other customer's items as seen from this connection. The other thread
                // has filled its lists by now, so a count of 0 shows that the work tables aren't
                // shared.
                const int seen = int(itemsStillOut(*own, otherCustomer).size()
                                     + returnListRows(*own, otherCustomer).size());
                const ReturnSaveResult result = saveListed(*own, customer);
                // Both threads append to the one result list, so the lock is held to the end of
                // the thread's function.
                QMutexLocker locker(&guard);
                // Gives for example "TRK1 P002 0": number or error, customer, and foreign items
                // seen.
                results << (result.saved ? result.number : result.error) + " "
                               + customer + " " + QString::number(seen);
            });
        };
        std::unique_ptr<QThread> one(returner("P001", "P002"));
        std::unique_ptr<QThread> two(returner("P002", "P001"));
        one->start();
        two->start();
        copied.acquire(2);
        go.release(2);
        QVERIFY(one->wait(30000));
        QVERIFY(two->wait(30000));
        // Either thread may save first, so the checks fix the two numbers but not which customer
        // got which.
        results.sort();
        QCOMPARE(results.size(), 2);
        QVERIFY2(results.at(0).startsWith("TRK1 ") && results.at(1).startsWith("TRK2 "),
                 qPrintable(results.join(", ")));
        QVERIFY2(results.at(0).endsWith(" 0") && results.at(1).endsWith(" 0"),
                 qPrintable(results.join(", ")));
        QCOMPARE(rows(db(), Tbl::TRK, {"Kode"}), (QStringList{"TRK1", "TRK2"}));
        QCOMPARE(rows(db(), Tbl::DATASEWA, {"KodeKhusus"}), QStringList{});
        QCOMPARE(rows(db(), Tbl::MASTERBARANG, {"Status"}),
                 (QStringList{"Ready", "Ready", "Ready", "Ready"}));
    }

    // Both take the same customer's items, then both save at the same moment: one returns
    // them, the other names them and saves nothing.
    void twoWorkstationsReturningOneItemAtOnce()
    {
        QSemaphore copied;
        QSemaphore go;
        QMutex guard;
        QList<ReturnSaveResult> results;
        const int port = m_server.port();
        const auto returner = [&] {
            return QThread::create([&] {
                auto own = workstation(port);
                prepareReturnWorkTables(*own);
                copyOpenRentalsToWork(*own, "P001");
                // Both lists hold only B1; B2 stays rented and must still be open at the end.
                moveItemToReturn(*own, "P001", "B1");
                copied.release();
                go.acquire();
                const ReturnSaveResult result = saveListed(*own, "P001");
                QMutexLocker locker(&guard);
                results << result;
            });
        };
        std::unique_ptr<QThread> one(returner());
        std::unique_ptr<QThread> two(returner());
        one->start();
        two->start();
        copied.acquire(2);
        go.release(2);
        QVERIFY(one->wait(30000));
        QVERIFY(two->wait(30000));
        QCOMPARE(results.size(), 2);
        // Picks the winner whichever thread it was. If both saved or neither did, the next check
        // fails and shows both errors.
        const ReturnSaveResult &saved = results.at(0).saved ? results.at(0) : results.at(1);
        const ReturnSaveResult &named = results.at(0).saved ? results.at(1) : results.at(0);
        QVERIFY2(saved.saved && !named.saved, qPrintable(saved.error + " / " + named.error));
        QCOMPARE(saved.number, "TRK1");
        QCOMPARE(saved.alreadyReturned, QStringList{});
        // B1 was the loser's only item, so nothing was left to save and the result is an error.
        // With other items left, the save goes through and lists the lost ones in alreadyReturned,
        // as the next test shows.
        QCOMPARE(named.error, "barang B1 sudah dikembalikan di komputer lain.");
        QCOMPARE(rows(db(), Tbl::TRK, {"Kode"}), QStringList{"TRK1"});
        QCOMPARE(rows(db(), Tbl::LaporanSirkulasi, {"KodeTransaksi", "JumlahItem"}),
                 QStringList{"TRK1|1"});
        QCOMPARE(rows(db(), Tbl::DATASEWA, {"KodeKhusus"}),
                 (QStringList{"P001B2", "P002B3", "P002B4"}));
    }

    // An item another workstation returned meanwhile is not returned twice: the save names
    // it and counts only the rest.
    void itemReturnedElsewhereIsNamedAndLeftOut()
    {
        // db() takes B1 and B2 into its list before the other workstation returns B2, so its list
        // is out of date when it saves.
        chooseAll(db(), "P001");
        QCOMPARE(returnListRows(db(), "P001").size(), 2);
        auto other = workstation(m_server.port());
        QVERIFY(prepareReturnWorkTables(*other));
        QVERIFY(copyOpenRentalsToWork(*other, "P001"));
        QVERIFY(moveItemToReturn(*other, "P001", "B2"));
        QCOMPARE(saveListed(*other, "P001").number, "TRK1");
        const ReturnSaveResult mine = saveListed(db(), "P001");
        QVERIFY2(mine.saved, qPrintable(mine.error));
        // The late save still gets a number of its own, for B1 alone. B2 is named and not counted,
        // so both reports show one item.
        QCOMPARE(mine.number, "TRK2");
        QCOMPARE(mine.alreadyReturned, QStringList{"B2"});
        QCOMPARE(rows(db(), Tbl::LaporanSirkulasi, {"KodeTransaksi", "JumlahItem"}),
                 (QStringList{"TRK1|1", "TRK2|1"}));
        QCOMPARE(rows(db(), Tbl::DATASEWA, {"KodeKhusus"}), (QStringList{"P002B3", "P002B4"}));
        QCOMPARE(rows(db(), Tbl::MASTERBARANG, {"Kode", "Status"}),
                 (QStringList{"B1|Ready", "B2|Ready", "B3|Out", "B4|Out"}));
    }

    // A user given exactly the README's rights on the existing database rents and returns;
    // without the right to temporary tables, the start-up check tells the missing right.
    void theReadmeRightsRentAndReturn_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("enough");
        QTest::newRow("as the README lists them")
            << "SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES" << true;
        QTest::newRow("without temporary tables") << "SELECT, INSERT, UPDATE, DELETE" << false;
    }

    void theReadmeRightsRentAndReturn()
    {
        QFETCH(QString, rights);
        QFETCH(bool, enough);
        const QString user = QStringLiteral("readme");
        QString error;
        const QString account = QStringLiteral("'readme'@'127.0.0.1'");
        // Accounts belong to the server, not to the test database, so the user from the first data
        // row is still there in the second and must be dropped before it is created anew.
        QVERIFY2(m_server.runAsRoot({"DROP USER IF EXISTS " + account,
                                     "CREATE USER " + account + " IDENTIFIED BY 'sandi'",
                                     "GRANT " + rights + " ON " + kDatabase + ".* TO " + account},
                                    &error),
                 qPrintable(error));
        // From here the test uses the program's main connection, opened as the new user. The
        // tables were already made by init under the other account, as these rights allow no
        // creating or altering of ordinary tables.
        useServerKind(m_server, user, QStringLiteral("sandi"), kDatabase);
        programState().MainConnection.reset();
        OpenDatabaseConnection();
        const QString problem = serverDatabaseProblem();
        if (!enough) {
            QVERIFY2(problem.startsWith("User \"readme\" tidak boleh membuat tabel sementara "
                                        "di database " + kDatabase + ": ia tidak punya hak "
                                        "CREATE TEMPORARY TABLES"),
                     qPrintable(problem));
            // The message must match what happens: without the right, the work tables can't be
            // made.
            QVERIFY(!prepareReturnWorkTables(*mainConnection()));
            // The main connection is kept in global program state, so it is released here and not
            // left open for the next test.
            programState().MainConnection.reset();
            return;
        }
        QCOMPARE(problem, QString());
        Connection &readme = *mainConnection();
        // Stored through db(), so the limited user only has to rent and return the item.
        QVERIFY(storeItemReady(db(), "B9"));
        RentalInput input;
        input.customerCode = QStringLiteral("P001");
        input.customerName = QStringLiteral("Nama P001");
        input.rows << RentalRow{QStringLiteral("B9"), QStringLiteral("Tabung B9"),
                                QStringLiteral("-"), 15000};
        input.mode = QStringLiteral("TUNAI");
        // Cash for the full price of the one row, so nothing is left owing.
        input.tunai = 15000;
        input.operatorName = QStringLiteral("admin");
        input.now = kNow;
        const RentalSaveResult rented = saveRental(readme, input);
        QVERIFY2(rented.outcome == RentalSaveResult::Saved, qPrintable(rented.error));
        QVERIFY(prepareReturnWorkTables(readme));
        // Copies the open rentals after B9 was rented, so the return covers B1, B2 and B9.
        const ReturnSaveResult returned = returnAll(readme, "P001");
        QVERIFY2(returned.saved, qPrintable(returned.error));
        // Read through db(), a different connection from the one that saved, so the changes must
        // have been committed to show up.
        QCOMPARE(rows(db(), Tbl::DATASEWA, {"KodeKhusus"}), (QStringList{"P002B3", "P002B4"}));
        QCOMPARE(rows(db(), Tbl::MASTERBARANG, {"Kode", "Status"}),
                 (QStringList{"B1|Ready", "B2|Ready", "B3|Out", "B4|Out", "B9|Ready"}));
        programState().MainConnection.reset();
    }
};

// Where the build uses Qt Gui or Widgets, this makes a GUI application object, so the test needs a
// Qt platform plugin to start.
QTEST_MAIN(TestServerReturn)
#include "tst_serverreturn.moc"
