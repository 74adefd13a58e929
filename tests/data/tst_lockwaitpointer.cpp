/*
 * Checks which pointer the user sees while a statement waits for a lock held by another program,
 * on a SQLite file and on a MariaDB server. A window is made ready, a second connection takes the
 * lock, and a click or key starts the statement; a hook run as the wait begins may let the lock
 * go. The pointers recorded at each wait and each message are then compared, along with the texts
 * shown and the rows stored or listed. The recorder passes its calls on to the real wait handling,
 * so the pointer it reads is the real one.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "LockWaitTests.h"
#include "MariaDbServer.h"
#include "ShopDriving.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "base/Seams.h"
#include "circulation/CirculationWindows.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/SqlDialect.h"
#include "import/ImportWindowFixture.h"
#include "import/ImportWindows.h"
#include "master/MasterWindows.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <functional>

namespace {

// No override reads as the arrow, just as an arrow override does. Where the difference matters,
// the tests compare overrideCursor() with nullptr instead.
Qt::CursorShape pointerShown()
{
    const QCursor *pointer = QGuiApplication::overrideCursor();
    return pointer ? pointer->shape() : Qt::ArrowCursor;
}

// The real waits, watched: the pointer Qt shows once each wait has begun, and what the
// test does then, while the statement waits.
class WatchedWaits : public WaitSeam
{
public:
    // One entry for each wait begun, in order, so the value of begun before an action is the index
    // of the first wait that action causes.
    QList<Qt::CursorShape> pointersWhileWaiting;
    int begun = 0;
    int finished = 0;
    int ranOut = 0;
    // Serves one wait only: it is emptied before it is called, so neither a wait begun from inside
    // it nor a later one runs it again.
    std::function<void()> whileWaiting;

    // The real handling goes first, or the pointer from before the wait would be recorded. The
    // hook goes last, so the pointer is noted while the lock is still held.
    void began() override
    {
        ++begun;
        m_real->began();
        pointersWhileWaiting << pointerShown();
        if (whileWaiting)
            std::exchange(whileWaiting, nullptr)();
    }
    // Counts the waits that ended because the lock ran out apart from the rest, which tells a lock
    // let go from one kept to the end.
    void ended(bool lockRanOut) override
    {
        ++finished;
        ranOut += lockRanOut ? 1 : 0;
        m_real->ended(lockRanOut);
    }
    void showNormalPointer() override { m_real->showNormalPointer(); }

private:
    std::unique_ptr<WaitSeam> m_real = Seams::realWaits();
};

// Another program holding locks: a sqlite3 shell on the file, with a handle of its own,
// or another session of the server.
class OtherProgram
{
public:
    // Covers a test that stops early with the lock still held.
    ~OtherProgram() { release(); }

    // Goes through the SQLite library with its own handle. The statements leave a transaction
    // open, and that is the lock. After a failure the handle stays in m_file, for release() to
    // commit and close.
    bool holdFile(const QString &file, const QStringList &statements)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_file, SQLITE_OPEN_READWRITE,
                            nullptr)
            != SQLITE_OK)
            return false;
        for (const QString &statement : statements)
            if (sqlite3_exec(m_file, statement.toUtf8().constData(), nullptr, nullptr, nullptr)
                != SQLITE_OK)
                return false;
        return true;
    }

    // Table locks belong to a session, so the holder needs a connection apart from the program's;
    // the program's own session would not wait for itself.
    bool holdServer(KindDatabase &kind, const QStringList &statements)
    {
        QString error;
        m_server = Connection::openServer({QStringLiteral("127.0.0.1"),
                                           QString::number(kind.server().port()),
                                           KindDatabase::serverUser(),
                                           KindDatabase::serverPassword()},
                                          kind.serverDatabase(), &error);
        if (!m_server->isOpen())
            return false;
        QSqlQuery query(driverDatabase(*m_server));
        // The server ends a session idle for this many seconds and frees its locks, so a holder
        // left behind by a broken run does not block the shared server for good.
        if (!query.exec(QStringLiteral("SET SESSION wait_timeout = %1").arg(kHolderIdleSeconds)))
            return false;
        for (const QString &statement : statements)
            if (!query.exec(statement))
                return false;
        return true;
    }

    // What it wrote is kept; the locks go with it.
    void release()
    {
        // Both handles are cleared once closed, so a second call does nothing. That matters
        // because the hook, the end of a test, cleanup() and the destructor may each call this.
        if (m_file) {
            // Closing with the transaction open would roll it back. Where none is open, the COMMIT
            // only returns an error, which is ignored.
            sqlite3_exec(m_file, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(m_file);
            m_file = nullptr;
        }
        if (m_server) {
            QSqlQuery query(driverDatabase(*m_server));
            query.exec(QStringLiteral("UNLOCK TABLES"));
            // Ends the statement while its connection is still there, since the query object
            // itself outlives the reset below.
            query.finish();
            m_server.reset();
        }
    }

private:
    sqlite3 *m_file = nullptr;
    std::shared_ptr<Connection> m_server;
};

} // namespace

// The pointer while a save or a list waits for another program's lock: the busy one while
// it waits, the normal one on every message and once the wait is over, however it ended.
class TestLockWaitPointer : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("penunjuk_tunggu"), MariaDbServer::Shared};
    TestSeams m_seams;
    // Not owned: Seams holds the object from init() until cleanup(), which clears this pointer
    // before it drops the object.
    WatchedWaits *m_waits = nullptr;
    OtherProgram m_other;
    FrmUtama *m_main = nullptr;

    const QList<MessageRequest> &messages() const { return m_seams.messages->shown; }

    // Each kind has its own way of locking, so the caller gives both lists and only the one for
    // the kind under test is run. A test without rows for a file may leave the first empty.
    bool hold(const QStringList &fileStatements, const QStringList &serverStatements)
    {
        if (m_kind.kind() == DatabaseKind::File)
            return m_other.holdFile(m_kind.folder()->databaseFile(), fileStatements);
        return m_other.holdServer(m_kind, serverStatements);
    }

    // The rental window with a customer and an item in its basket, paid in cash.
    QWidget *rentalReadyToSave()
    {
        // The right is granted before the main window opens for the user. A null return means the
        // right or the window could not be had.
        if (!grantRights(QStringLiteral("admin"), {QStringLiteral("SEWA")}))
            return nullptr;
        m_main = openMainWindowAs(QStringLiteral("admin"));
        QWidget *window = openByRibbon(m_main, QStringLiteral("sewa"), "CcSewa");
        if (!window)
            return nullptr;
        confirmRentalCustomer(window, QStringLiteral("P001"));
        scanRentalItem(window, QStringLiteral("B1"));
        typeInto(window, "TxtTunai", QStringLiteral("15000"));
        return window;
    }

    // An override cursor left over would stay on the whole application, and a wait without its end
    // would upset the balance of those after it. A failure here does not return from the calling
    // test.
    void verifyNothingLeftOver()
    {
        QCOMPARE(m_waits->finished, m_waits->begun);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

private slots:
    // Sets the tests' own lock wait for the whole run, which decides how long each kept lock takes
    // to fail; cleanupTestCase() puts the program's value back.
    void initTestCase()
    {
        setLockWaitSecondsForTests(kTestLockWaitSeconds);
        registerCirculationWindows();
        registerMasterWindows();
        registerImportWindows();
    }

    void init()
    {
        m_seams = TestSeams::install();
        m_seams.clock->moment = kNow;
        auto waits = std::make_unique<WatchedWaits>();
        // The plain pointer is taken before the object is moved into Seams, as the unique_ptr is
        // empty afterwards.
        m_waits = waits.get();
        Seams::setWaits(std::move(waits));
        OPEN_KIND_OR_SKIP(m_kind);
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{"Kode", "P001"}, {"Nama", "Bengkel Maju"}}));
        // The rental takes B1 alone; B2 stays Ready throughout and shows that a save touches no
        // other item.
        for (const char *code : {"B1", "B2"})
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{"Kode", code},
                                                  {"Nama", QStringLiteral("Tabung ") + code},
                                                  {"HargaJual", "15000"},
                                                  {"Status", "Ready"}}));
    }

    // Windows close while their database is still open, and the other program lets go before the
    // database it holds is closed.
    void cleanup()
    {
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_other.release();
        m_kind.close();
        m_waits = nullptr;
        Seams::setWaits(nullptr);
    }

    void cleanupTestCase() { setLockWaitSecondsForTests(kLockWaitSeconds); }

    // Two waits one inside the other, and one after a message, leave no pointer behind.
    void nestedWaitsBalance()
    {
        // Drives the waits by hand, with no statement behind them, so the order of begins and ends
        // is exact.
        WaitSeam &waits = *m_waits;
        waits.began();
        waits.began();
        QCOMPARE(pointerShown(), Qt::WaitCursor);
        // Two begun and one ended leaves one wait open, so the pointer stays busy until the second
        // end.
        waits.ended(false);
        QCOMPARE(pointerShown(), Qt::WaitCursor);
        waits.ended(false);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        waits.began();
        showMessage(QStringLiteral("pesan"));
        QCOMPARE(m_seams.messages->pointers, QList<Qt::CursorShape>{Qt::ArrowCursor});
        // Nothing shows the busy pointer again by itself, nor is one left once it ends.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // The wait begun before the message is still open, so this is the second. One end leaves
        // the pointer busy, and only the next takes it away.
        waits.began();
        QCOMPARE(pointerShown(), Qt::WaitCursor);
        waits.ended(false);
        QCOMPARE(pointerShown(), Qt::WaitCursor);
        waits.ended(false);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // More ends than begins take nothing that is not theirs.
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        // No wait is open now. An end that restored regardless would take off the cross set just
        // above, which belongs to someone else.
        waits.ended(false);
        QCOMPARE(pointerShown(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
    }

    void rentalSaveWaitingForALock_data()
    {
        // Statuses are those of B1 and B2 in turn: a save that goes through sends B1 out, while a
        // failed one must leave both Ready.
        addKindColumn();
        QTest::addColumn<bool>("letGo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("statuses");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "the lock let go while it waits")
                << true << kSaved << QStringList{"Out", "Ready"};
            newKindRow(kind, "the lock kept")
                << false << QStringLiteral("Transaksi gagal disimpan: ") + kLocked
                << QStringList{"Ready", "Ready"};
        }
    }

    void rentalSaveWaitingForALock()
    {
        QFETCH(bool, letGo);
        QFETCH(QString, message);
        QFETCH(QStringList, statuses);
        QWidget *window = rentalReadyToSave();
        QVERIFY(window);
        // The driving helpers check with macros that return only from themselves, so a failure
        // inside them has to be asked for here.
        QVERIFY(!QTest::currentTestFailed());
        // Taken only once the basket is filled, so that the save is what meets the lock. BEGIN
        // IMMEDIATE takes the file's one write lock; on the server only Kas is locked, so the save
        // waits when it reaches that table.
        QVERIFY(hold({QStringLiteral("BEGIN IMMEDIATE")},
                     {QStringLiteral("LOCK TABLES Kas WRITE")}));
        // Runs inside began(), so the lock goes after the busy pointer is recorded and the save
        // can then go on.
        if (letGo)
            m_waits->whileWaiting = [this] { m_other.release(); };
        clickAtCentre(window, "CmdSimpan");
        QVERIFY(m_waits->begun >= 1);
        QCOMPARE(m_waits->pointersWhileWaiting.first(), Qt::WaitCursor);
        // Kept, the lock runs out once and the save gives up: a second would mean it had been
        // tried again.
        QCOMPARE(m_waits->ranOut, letGo ? 0 : 1);
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().text, message);
        QCOMPARE(m_seams.messages->pointers, QList<Qt::CursorShape>{Qt::ArrowCursor});
        verifyNothingLeftOver();
        // A lock that was kept is still held here; after the hook this has nothing left to do.
        m_other.release();
        QCOMPARE(storedColumn(Tbl::MASTERBARANG, Col::Status), statuses);
    }

    // The import's run keeps the normal pointer while it waits for a lock, as it does
    // while it works; its end is said as always.
    void importRunKeepsTheNormalPointer_data()
    {
        addKindColumn();
        QTest::addColumn<bool>("letGo");
        QTest::addColumn<QString>("said");
        // A server tells no wait as it happens, so nothing lets its lock go meanwhile.
        newKindRow(DatabaseKind::File, "the lock let go while it waits")
            << true << QStringLiteral("Imported\n1 baris disimpan.");
        for (DatabaseKind kind : databaseKinds())
            newKindRow(kind, "the lock kept") << false << QStringLiteral("Data tidak diimpor: ");
    }

    void importRunKeepsTheNormalPointer()
    {
        QFETCH(bool, letGo);
        QFETCH(QString, said);
        QTemporaryDir folder;
        const QString book = folder.filePath(QStringLiteral("buku.xlsx"));
        QVERIFY(writeTestWorkbook(book, {{QStringLiteral("Buku"), {{"Kode"}, {"B9"}}}}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        QVERIFY(window);
        // Answers are queued before the click that asks for them: the path for the file dialog
        // here, and Yes for the question the import asks later.
        m_seams.messages->openAnswers.enqueue(book);
        clickAtCentre(window, "CmdCari");
        chooseEntry(window->sheets(), QStringLiteral("Buku"));
        QCOMPARE(previewColumn(window, 1), QStringList{"B9"});
        // Held only after the preview is read, so that the run started by CmdProses is what meets
        // the lock.
        QVERIFY(hold({QStringLiteral("BEGIN IMMEDIATE")},
                     {QStringLiteral("LOCK TABLES MASTERBARANG WRITE")}));
        if (letGo)
            m_waits->whileWaiting = [this] { m_other.release(); };
        // Waits counted so far belong to opening and previewing; only those from this index on are
        // the import's.
        const int begunBefore = m_waits->begun;
        m_seams.messages->answers.enqueue(MsgAnswer::Yes);
        clickAtCentre(window, "CmdProses");
        // Only a file must have reported a wait. For a server the loop below may have nothing to
        // look at, and the message alone shows how the run ended.
        if (m_kind.kind() == DatabaseKind::File)
            QVERIFY(m_waits->begun > begunBefore);
        for (int i = begunBefore; i < m_waits->begun; ++i)
            QCOMPARE(m_waits->pointersWhileWaiting.at(i), Qt::ArrowCursor);
        // The question answered with Yes, then the result.
        QCOMPARE(messages().size(), 2);
        QVERIFY2(messages().last().text.startsWith(said), qPrintable(messages().last().text));
        for (Qt::CursorShape pointer : std::as_const(m_seams.messages->pointers))
            QCOMPARE(pointer, Qt::ArrowCursor);
        verifyNothingLeftOver();
        m_other.release();
        // B9, the workbook's one row, is stored only if the lock was let go; B1 and B2 come from
        // init().
        const QStringList stored = letGo ? QStringList{"B1", "B2", "B9"} : QStringList{"B1", "B2"};
        QCOMPARE(storedColumn(Tbl::MASTERBARANG, QStringLiteral("Kode")), stored);
    }

    // The item list's fill, waiting for another session's write to the server's table:
    // the rows it wrote come once it lets go; a lock kept is said. (A file's readers do not
    // wait for its writer, and one that holds the file from readers cannot take it while
    // the program has it open.)
    void listFillWaitingForALock_data()
    {
        addKindColumn();
        QTest::addColumn<bool>("letGo");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("said");
        // B3 is written by the holder itself, so it shows up only in a list read after the lock
        // has gone.
        newKindRow(DatabaseKind::Server, "the lock let go while it waits")
            << true << QStringList{"B1", "B2", "B3"} << QStringList();
        newKindRow(DatabaseKind::Server, "the lock kept")
            << false << QStringList{"B1", "B2"} << QStringList{kLocked};
    }

    void listFillWaitingForALock()
    {
        QFETCH(bool, letGo);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, said);
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Barang")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        QWidget *window = openByRibbon(m_main, QStringLiteral("barang"), "AaBarang");
        QVERIFY(window);
        // The first fill has to be on screen before waits are counted and the table is locked;
        // otherwise the wait seen could be that fill's.
        QTRY_COMPARE(viewColumn(window, 1), (QStringList{"B1", "B2"}));
        const int begunBefore = m_waits->begun;
        const QString added = QStringLiteral("INSERT INTO MASTERBARANG (Kode) VALUES ('B3')");
        // A WRITE lock shuts out other sessions' reads as well as their writes, so a plain list
        // has to wait, while the session holding it can still insert B3.
        QVERIFY(hold({}, {QStringLiteral("LOCK TABLES MASTERBARANG WRITE"), added}));
        if (letGo)
            m_waits->whileWaiting = [this] { m_other.release(); };
        auto *search = window->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        QVERIFY(search);
        // Return in the search box reads the list again, and that read meets the lock.
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(m_waits->begun > begunBefore);
        QCOMPARE(m_waits->pointersWhileWaiting.at(begunBefore), Qt::WaitCursor);
        QStringList shownTexts;
        for (const MessageRequest &request : messages())
            shownTexts << request.text;
        // A list that came through says nothing; one that gave up says so exactly once.
        QCOMPARE(shownTexts, said);
        for (Qt::CursorShape pointer : std::as_const(m_seams.messages->pointers))
            QCOMPARE(pointer, Qt::ArrowCursor);
        verifyNothingLeftOver();
        // With the lock kept, the holder still has B3 to itself and the list must go on showing
        // the rows it had. cleanup() then lets the lock go.
        QTRY_COMPARE(viewColumn(window, 1), codes);
    }
};

QTEST_MAIN(TestLockWaitPointer)
#include "tst_lockwaitpointer.moc"
