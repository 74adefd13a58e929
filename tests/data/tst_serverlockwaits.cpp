#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "LockWaitTests.h"
#include "MariaDbServer.h"
#include "ShopDriving.h"
#include "ShopInvariants.h"
#include "RecordingScreens.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "app/Startup.h"
#include "circulation/CirculationWindows.h"
#include "circulation/RentalStore.h"
#include "circulation/ReturnStore.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "frames/ProgramState.h"
#include "master/MasterWindows.h"
#include "money/MoneyWindows.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Builds a credit rental with one row of 15000 for each item code. The time is fixed to kNow, so
// the invoice number that comes back can be compared as a literal text.
RentalInput rental(const QString &customer, const QStringList &items)
{
    RentalInput input;
    input.customerCode = customer;
    input.customerName = QStringLiteral("Bengkel Maju");
    for (const QString &item : items)
        input.rows << RentalRow{item, QStringLiteral("Tabung ") + item, QStringLiteral("-"),
                                15000};
    input.mode = QStringLiteral("KREDIT");
    // The debt equals the sum of the rows: for B1 and B2 it is 2 x 15000 = 30000.
    input.piutang = 15000.0 * items.size();
    input.operatorName = QStringLiteral("admin");
    input.now = kNow;
    return input;
}

// Reads one system variable as the given connection's session sees it. The name is joined into the
// statement because a variable's name cannot be bound as a value, so pass only fixed names. A
// failed read comes back as "failed: ..." and not as an empty text, so the comparison in the test
// fails and shows the reason.
QString sessionValue(const std::shared_ptr<Connection> &connection, const char *variable)
{
    RecordSet read(connection);
    if (!read.open(QStringLiteral("SELECT @@SESSION.") + QLatin1String(variable))
        || !read.next())
        return QStringLiteral("failed: ") + read.errorText();
    return read.value(0).toString();
}

} // namespace

// Another session of the server holding a lock, as the mariadb client's LOCK TABLES or a
// long transaction does: every wait for it ends after the program's lock wait with the file
// kind's words, a save having written nothing and the window keeping its work, and the
// next try after the lock is gone works.
class TestServerLockWaits : public QObject
{
    Q_OBJECT

private:
    // The database name is part of the messages that the start-up tests expect, so changing it
    // means changing those texts as well.
    KindDatabase m_kind{QStringLiteral("kunci_tunggu"), MariaDbServer::Shared};
    TestSeams m_seams;
    // Set by hold() and dropped by release(). cleanup() drops it as well, for a test that failed
    // in between.
    std::shared_ptr<Connection> m_holder;
    FrmUtama *m_main = nullptr;
    // A member and not a local of the test: setStartupScreens() is given its address, and a failed
    // check leaves the test before anything there could take it back. It has to live until
    // cleanup() passes nullptr.
    RecordingScreens m_screens;

    Connection &db() { return *m_kind.connection(); }
    const QList<MessageRequest> &messages() const { return m_seams.messages->shown; }

    // The other session, which takes the locks by the statements given, in turn.
    void hold(const QStringList &statements)
    {
        QString error;
        m_holder = Connection::openServer({QStringLiteral("127.0.0.1"),
                                           QString::number(m_kind.server().port()),
                                           KindDatabase::serverUser(),
                                           KindDatabase::serverPassword()},
                                          m_kind.serverDatabase(), &error);
        QVERIFY2(m_holder->isOpen(), qPrintable(error));
        QSqlQuery query(driverDatabase(*m_holder));
        // The server ends a session that stays idle longer than this, and its locks go with it.
        // The time must therefore outlast the waits of a test, or the lock would vanish while the
        // program is still waiting for it.
        QVERIFY2(query.exec(QStringLiteral("SET SESSION wait_timeout = %1")
                                .arg(kHolderIdleSeconds)),
                 qPrintable(query.lastError().text()));
        for (const QString &statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(statement + QStringLiteral(": ")
                                                        + query.lastError().text()));
    }

    // Undoes whichever kind of lock hold() took, so that a test need not say which: table locks,
    // row locks of an open transaction, or the named save lock. The statements for the kinds not
    // held do nothing and raise no error. A row inserted under LOCK TABLES stays, since it is
    // committed by the time ROLLBACK runs.
    void release()
    {
        QVERIFY(m_holder);
        QSqlQuery query(driverDatabase(*m_holder));
        // Still held: the other session did not outlive its idle time.
        QVERIFY2(query.exec(QStringLiteral("UNLOCK TABLES")),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(query.exec(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(serverSaveLockName())));
        // The SELECT above leaves a result open, which is let go before its connection is.
        query.finish();
        m_holder.reset();
    }

    // One customer and two items ready for rent, with the codes, names and price that rental()
    // uses.
    void seed()
    {
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{"Kode", "P001"},
                                                 {"Nama", "Bengkel Maju"},
                                                 {"Rating", "2"}}));
        for (const char *code : {"B1", "B2"})
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{"Kode", code},
                                                  {"Nama", QStringLiteral("Tabung ") + code},
                                                  {"HargaJual", "15000"},
                                                  {"Status", "Ready"}}));
    }

private slots:
    void initTestCase()
    {
        // Must come before init() opens the first session, because a session takes its lock wait
        // as it opens.
        setLockWaitSecondsForTests(kTestLockWaitSeconds);
        registerCirculationWindows();
        registerMasterWindows();
        registerMoneyWindows();
    }

    void init()
    {
        m_seams = TestSeams::install();
        // The clock stands still at kNow, so a rental saved from the window gets the same invoice
        // number as one saved through saveRental() with rental()'s input.
        m_seams.clock->moment = kNow;
        QString error;
        QString skip;
        // A text in skip means the test cannot run here and is skipped; otherwise the reason in
        // error fails it.
        if (!m_kind.open(DatabaseKind::Server, &error, &skip)) {
            if (!skip.isEmpty())
                QSKIP(qPrintable(skip));
            QFAIL(qPrintable(error));
        }
        seed();
    }

    void cleanup()
    {
        // The order counts: the seams let go of the test's own objects first, then the windows
        // close while their database is still open, and the other session ends before the database
        // is closed.
        setStartupScreens(nullptr);
        Seams::setWaits(nullptr);
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_holder.reset();
        m_kind.close();
    }

    void cleanupTestCase() { setLockWaitSecondsForTests(kLockWaitSeconds); }

    // Set as each session opens: the first, and one opened again after the server ended it.
    void everySessionWaitsTheProgramsWait()
    {
        const auto connection = m_kind.connection();
        for (const char *variable : {"lock_wait_timeout", "innodb_lock_wait_timeout"})
            QCOMPARE(sessionValue(connection, variable), QString::number(kTestLockWaitSeconds));
        // Noted before the kill. The first read after it finds the session gone and opens a new
        // one, so the second round of comparisons looks at the new session, and the raised number
        // proves that there was one.
        const int session = connection->session();
        QVERIFY(m_kind.server().runAsRoot(
            {QStringLiteral("KILL ") + sessionValue(connection, "pseudo_thread_id")}));
        for (const char *variable : {"lock_wait_timeout", "innodb_lock_wait_timeout"})
            QCOMPARE(sessionValue(connection, variable), QString::number(kTestLockWaitSeconds));
        QVERIFY(connection->session() > session);
    }

    void rentalSaveUnderAnotherSessionsLock_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::newRow("the cash book's table") << QStringList{"LOCK TABLES Kas WRITE"};
        QTest::newRow("the last table written")
            << QStringList{"LOCK TABLES LaporanSirkulasi WRITE"};
        // The items' rows are written before it, and InnoDB undoes only the statement
        // that waited.
        QTest::newRow("the customer's row, in a transaction")
            << QStringList{"START TRANSACTION",
                           "SELECT Kode FROM MASTERPELANGGAN WHERE Kode = 'P001' FOR UPDATE"};
        // The timeout 0 is the holder's own: it takes the free lock at once. The save that follows
        // is the one that waits.
        QTest::newRow("the save lock")
            << QStringList{QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(serverSaveLockName())};
    }

    void rentalSaveUnderAnotherSessionsLock()
    {
        QFETCH(QStringList, held);
        // Taken before hold(), as dumping the tables would itself run into the lock; the second
        // dump waits for release() for the same reason.
        const QStringList before = tableDump(db());
        hold(held);
        // Started after hold(), so opening the other session is not counted. With a wait of 1
        // second the check below asks for at least 950 ms.
        QElapsedTimer waited;
        waited.start();
        const RentalSaveResult result = saveRental(db(), rental("P001", {"B1", "B2"}));
        QCOMPARE(result.outcome, RentalSaveResult::Failed);
        QCOMPARE(result.error, kLocked);
        // The server's wait, not a refusal at once.
        QVERIFY2(waited.elapsed() >= kTestLockWaitSeconds * 1000 - 50,
                 qPrintable(QString::number(waited.elapsed())));
        release();
        QCOMPARE(tableDump(db()), before);
        const RentalSaveResult again = saveRental(db(), rental("P001", {"B1", "B2"}));
        QCOMPARE(again.outcome, RentalSaveResult::Saved);
        // Still 0001: the save that failed used up no number.
        QCOMPARE(again.faktur, QStringLiteral("PJL20261213-0001-ADM-100000"));
        QCOMPARE(storedColumn(Tbl::MASTERBARANG, Col::Status), (QStringList{"Out", "Out"}));
    }

    // The return's first read waits for the return numbers' table, once, and the save
    // stops there.
    void returnSaveUnderLockTablesWaitsOnce()
    {
        // The item has to be out before it can come back, so a rental is saved first and the dump
        // taken after it.
        QCOMPARE(saveRental(db(), rental("P001", {"B1"})).outcome, RentalSaveResult::Saved);
        const QStringList before = tableDump(db());
        ReturnInput input;
        input.customerCode = QStringLiteral("P001");
        input.customerName = QStringLiteral("Bengkel Maju");
        input.items << ReturnedItem{QStringLiteral("B1"), QStringLiteral("P001B1")};
        input.operatorName = QStringLiteral("admin");
        input.now = kNow.addSecs(3600);
        hold({QStringLiteral("LOCK TABLES TRK WRITE")});
        QElapsedTimer waited;
        waited.start();
        const ReturnSaveResult result = saveReturn(db(), input);
        const qint64 took = waited.elapsed();
        QVERIFY(!result.saved);
        QCOMPARE(result.error, kLocked);
        // Two waits in a row would take twice the time. With a wait of 1 second the limit is 1900
        // ms, which one wait stays under and two would pass.
        QVERIFY2(took < 2 * kTestLockWaitSeconds * 1000 - 100, qPrintable(QString::number(took)));
        release();
        QCOMPARE(tableDump(db()), before);
        const ReturnSaveResult again = saveReturn(db(), input);
        QVERIFY2(again.saved, qPrintable(again.error));
        QCOMPARE(again.number, QStringLiteral("TRK1"));
    }

    // At the counter: the message after the wait, the basket kept, and "Simpan" once the
    // lock is gone saves it.
    void rentalWindowKeepsTheWorkUnderLockTables()
    {
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("SEWA")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        QWidget *window = openByRibbon(m_main, QStringLiteral("sewa"), "CcSewa");
        QVERIFY(window);
        confirmRentalCustomer(window, QStringLiteral("P001"));
        // A check that fails inside a called function ends only that function, so the test asks
        // here before it goes on with a half-filled window.
        QVERIFY(!QTest::currentTestFailed());
        scanRentalItem(window, QStringLiteral("B1"));
        QVERIFY(!QTest::currentTestFailed());
        typeInto(window, "TxtTunai", QStringLiteral("15000"));
        hold({QStringLiteral("LOCK TABLES Kas WRITE")});
        clickAtCentre(window, "CmdSimpan");
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().text, QStringLiteral("Transaksi gagal disimpan: ") + kLocked);
        QCOMPARE(messages().first().icon, MsgIcon::Warning);
        // No invoice number is shown for a rental that was not saved.
        QCOMPARE(shown(window, "txtFaktur"), QString());
        QCOMPARE(viewColumn(window, 1), QStringList{"B1"});
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("TxtTunai"))->text(),
                 QStringLiteral("15000"));
        release();
        QCOMPARE(storedColumn(Tbl::MASTERBARANG, Col::Status), (QStringList{"Ready", "Ready"}));
        QCOMPARE(storedColumn(Tbl::TRS, Col::Nilai), QStringList());
        clickAtCentre(window, "CmdSimpan");
        QCOMPARE(messages().size(), 2);
        QCOMPARE(messages().last().text, kSaved);
        QCOMPARE(shown(window, "txtFaktur"), QStringLiteral("PJL20261213-0001-ADM-100000"));
    }

    // The start's check of the schema under LOCK TABLES says the database is locked, not
    // that the user may not make or change the table.
    void startUnderLockTablesSaysLocked()
    {
        hold({QStringLiteral("LOCK TABLES MASTERBARANG WRITE")});
        const QString problem = serverDatabaseProblem();
        QVERIFY2(problem.startsWith(QStringLiteral("Tabel MASTERBARANG di database kunci_tunggu "
                                                   "tidak bisa dibaca: ")
                                    + kLocked),
                 qPrintable(problem));
        release();
        // An empty text means that the start found nothing wrong.
        QCOMPARE(serverDatabaseProblem(), QString());
    }

    // The start with tables locked by another session stops at the first start-up
    // statement that a lock outwaits and names its table, after that one wait: each later
    // step would wait as long again.
    void startNamesTheFirstLockedTableAfterOneWait_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("named");
        // The cash book's index is made before the items' table is read.
        QTest::newRow("the cash book and the items")
            << "LOCK TABLES Kas WRITE, MASTERBARANG WRITE" << "Kas";
        QTest::newRow("the items alone") << "LOCK TABLES MASTERBARANG WRITE" << "MASTERBARANG";
        // Its index of return numbers, then its read.
        QTest::newRow("the return numbers") << "LOCK TABLES TRK WRITE" << "TRK";
    }

    void startNamesTheFirstLockedTableAfterOneWait()
    {
        QFETCH(QString, held);
        QFETCH(QString, named);
        // The same test object serves each data row, so the screens recorded for the row before
        // have to go.
        m_screens.shown.clear();
        RecordingScreens &screens = m_screens;
        setStartupScreens(&screens);
        // Seams takes ownership, and the reference stays good until cleanup() replaces the waits.
        // The counts run on over both starts below.
        auto counted = std::make_unique<CountingWaits>();
        CountingWaits &waits = *counted;
        Seams::setWaits(std::move(counted));
        hold({held});
        ConnectMySqlAndPrepare();
        // One wait ended by running out of time, and no wait that was begun is left open.
        QCOMPARE(waits.ranOut, 1);
        QCOMPARE(waits.finished, waits.begun);
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages().first().text.startsWith(
                     QStringLiteral("Tabel %1 di database kunci_tunggu tidak bisa dibaca: ")
                         .arg(named)
                     + kLocked),
                 qPrintable(messages().first().text));
        QCOMPARE(messages().first().title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(screens.shown, QStringList{"server"});
        release();
        ConnectMySqlAndPrepare();
        QCOMPARE(messages().size(), 1);
        // Still the one from the first start: the second start met no lock, closed the server
        // screen and went on to the login.
        QCOMPARE(waits.ranOut, 1);
        QCOMPARE(screens.shown, (QStringList{"server", "close server", "login"}));
    }

    // A list under LOCK TABLES says so after the wait and keeps the rows it showed; once
    // the lock is gone it reads what the other session wrote meanwhile.
    void listsUnderLockTablesKeepTheirRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("items") << "barang" << "AaBarang" << "MASTERBARANG" << 1
                               << QStringList{"B1", "B2"}
                               << "INSERT INTO MASTERBARANG (Kode) VALUES ('B3')"
                               << QStringList{"B1", "B2", "B3"};
        QTest::newRow("cash book")
            << "kas" << "FrmKas" << "Kas" << 1 << QStringList{"KAS-1"}
            << "INSERT INTO Kas (Faktur, Tanggal, Pemasukan) VALUES ('KAS-2', "
               "'2026-12-13 09:00:00', '500')"
            << QStringList{"KAS-1", "KAS-2"};
    }

    void listsUnderLockTablesKeepTheirRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, className);
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QStringList, rows);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        // Inserted for both data rows, though only the cash book shows it. It must be there before
        // the window opens.
        QVERIFY(insertRow(Tbl::Kas, {{"Faktur", "KAS-1"},
                                     {"Tanggal", "2026-12-13 08:00:00"},
                                     {"Pemasukan", "1000"}}));
        QVERIFY(grantRights(QStringLiteral("admin"),
                            {QStringLiteral("Barang"), QStringLiteral("kas")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        QWidget *window = openByRibbon(m_main, key, qPrintable(className));
        QVERIFY(window);
        // Polls, because the rows may arrive after the window has opened.
        QTRY_COMPARE(viewColumn(window, column), rows);
        // An empty search lists every row.
        const auto refresh = [&] {
            auto *search = window->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
            QVERIFY(search);
            search->clear();
            QTest::keyClick(search, Qt::Key_Return);
        };
        // Both statements run in the one session, which may write to the table it has locked
        // itself. The new row is thus already in the table when the list is refreshed, and the
        // window must go on showing the old rows until the lock is gone.
        hold({QStringLiteral("LOCK TABLES %1 WRITE").arg(table), added});
        refresh();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().text, kLocked);
        QCOMPARE(messages().first().icon, MsgIcon::Warning);
        QCOMPARE(viewColumn(window, column), rows);
        release();
        refresh();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(viewColumn(window, column), after);
    }
};

QTEST_MAIN(TestServerLockWaits)
#include "tst_serverlockwaits.moc"
