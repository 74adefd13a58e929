/*
 * Drives the table-clearing dialog by clicking its link labels, then checks the boxes shown, the
 * rows left and the state of the main window. Before each test init() opens a database with three
 * rows in each of six tables, puts a fake shell in place and shows the dialog; cleanup() takes
 * these down again. Answers are queued before a click, because the click runs the whole exchange
 * of questions and messages before it returns. The last test leaves the dialog aside and calls
 * clearTable() on a MariaDB server started by this class.
 */
#include "DatabaseKinds.h"
#include "DialogDriving.h"
#include "Driving.h"
#include "Fixtures.h"
#include "MariaDbServer.h"
#include "TempDatabase.h"

#include "admin/FrmPengaturanDBHapus.h"
#include "admin/MaintenanceStore.h"
#include "frames/ProgramState.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/Statements.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QtTest>

namespace {

// Shown texts are compared exactly, so the blanks at the end count.
const QString kPartial = QStringLiteral("Proses hapus berhasil dikerjakan sebagian (belum "
                                        "selesai seluruhnya), silakan diulangi  ");

// Each clearable table and one more that no action may touch, with a column to fill.
const QList<QPair<QString, QString>> kTables = {
    {Tbl::MASTERBARANG, Col::Kode}, {Tbl::MASTERPELANGGAN, Col::Kode},
    {Tbl::DATASEWA, Col::Faktur},   {Tbl::Piutang, Col::Faktur},
    {Tbl::Kas, Col::Faktur},        {Tbl::BayarPiutang, Col::Faktur}};

// Gives -1 when the count cannot be read, which keeps a dropped table (-1) apart from an empty one
// (0). The default connection is looked up anew at each call, so a test that takes the main
// connection away must put it back before counting.
int rowsOf(const QString &table, std::shared_ptr<Connection> connection = mainConnection())
{
    RecordSet count(std::move(connection));
    if (!count.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !count.next())
        return -1;
    return count.value(0).toInt();
}

// Stores K1, K2, K3 and so on in the column. The refusing triggers below name K2 or K3, so they
// depend on this pattern.
bool fill(const QString &table, const QString &column, int rows)
{
    for (int i = 1; i <= rows; ++i) {
        if (!insertRow(table, {{column, QStringLiteral("K%1").arg(i)}}))
            return false;
    }
    return true;
}

// A name that matches no entry gives the first entry rather than an error. The comparison is
// case-sensitive.
const ClearableTable &entryOf(const char *table)
{
    for (const ClearableTable &entry : clearableTables()) {
        if (QLatin1String(entry.table) == QLatin1String(table))
            return entry;
    }
    return clearableTables().front();
}

// A trigger that refuses the deletion of the row of table whose column holds value, in
// the kind's own words.
QString refusingTrigger(DatabaseKind kind, const QString &table, const QString &column,
                        const QString &value)
{
    // A MariaDB trigger has no WHEN clause, so the condition sits inside the body, and SIGNAL with
    // state 45000 makes the DELETE fail.
    if (kind == DatabaseKind::Server)
        return QStringLiteral("CREATE TRIGGER tahan BEFORE DELETE ON %1 FOR EACH ROW BEGIN IF "
                              "OLD.%2 = '%3' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                              "'ditahan'; END IF; END")
            .arg(table, column, value);
    // In SQLite, RAISE(ABORT) undoes the current statement but leaves the transaction open. Rows
    // deleted by earlier statements come back only if the clearing itself rolls back.
    return QStringLiteral("CREATE TRIGGER tahan BEFORE DELETE ON %1 WHEN OLD.%2 = '%3' "
                          "BEGIN SELECT RAISE(ABORT, 'ditahan'); END")
        .arg(table, column, value);
}

// The link, table, column and question of each clearing that fails below: a table with
// a key, whose rows go one by one, and one without, whose rows go in one statement.
void addFailingTableRows(const char *name, DatabaseKind kind)
{
    // The name becomes part of the row's tag, and failureKeepsTheTableAndAsksAgain() searches the
    // tag for it to choose the fault. A name it does not know leads to the refusing trigger.
    QTest::addRow("%s: %s, items", kindWord(kind), name)
        << kind << "A1" << Tbl::MASTERBARANG << Col::Kode << "Hapus seluruh Data vidava ?   ";
    QTest::addRow("%s: %s, cash", kindWord(kind), name)
        << kind << "A5" << Tbl::Kas << Col::Faktur << "Hapus seluruh Data KAS ?   ";
}

} // namespace

// The table-clearing dialog driven by its links, and the clearing on a MariaDB server.
class TestClearTables : public QObject
{
    Q_OBJECT

private:
    // The database that init() opens for the kind of the current data row; m_server is separate
    // from it and serves clearsKasOnTheServer().
    KindDatabase m_kind{QStringLiteral("hapus_tabel"), MariaDbServer::Shared};
    TestSeams m_seams;
    // The fake shell writes here through a pointer. Members are destroyed in reverse order, so the
    // journal must be declared before m_shell to outlive it.
    QStringList m_journal;
    std::unique_ptr<FakeShell> m_shell;
    // Becomes null when the dialog deletes itself after closing, so the delete in cleanup() then
    // does nothing and closingEnablesTheMainWindow() can see that the dialog is gone.
    QPointer<FrmPengaturanDBHapus> m_dialog;
    MariaDbServer m_server{MariaDbServer::Shared};

    // The texts in the order the boxes appeared, so one comparison checks wording, number and
    // sequence together.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &box : m_seams.messages->shown)
            texts << box.text;
        return texts;
    }

    // A failed check returns from this helper alone; the calling test goes on to its own
    // comparisons.
    void clickLink(const char *name)
    {
        auto *link = m_dialog->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(link && link->isVisible(), name);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    }

    // A server of the test's own; the server cases skip without one.
    bool serverUp()
    {
        if (m_server.isRunning())
            return true;
        // Missing programs give false quietly, while a server that fails to start also leaves a
        // warning. The caller skips its test in both cases.
        if (!MariaDbServer::missingPrograms().isEmpty())
            return false;
        QString error;
        if (!m_server.startWithUser(QStringLiteral("kasir"), QStringLiteral("rahasia"), &error))
            qWarning("%s", qPrintable(error));
        return m_server.isRunning();
    }

    // Gives null when the database cannot be made, and may also give a connection that is not
    // open, so callers check both. The user and password must be the pair that serverUp() passed
    // to startWithUser().
    std::shared_ptr<Connection> serverDatabase()
    {
        QString error;
        if (!m_server.makeSchemaDatabase(QStringLiteral("hapus_kas"), &error))
            return nullptr;
        auto db = Connection::openServer({QStringLiteral("127.0.0.1"),
                                          QString::number(m_server.port()),
                                          QStringLiteral("kasir"), QStringLiteral("rahasia")},
                                         QStringLiteral("hapus_kas"), &error);
        if (db && db->isOpen()) {
            createSchemaTablesOn(*db);
            addSchemaColumnsOn(*db);
        }
        return db;
    }

private slots:
    void init()
    {
        m_seams = TestSeams::install();
        OPEN_KIND_OR_SKIP(m_kind);
        // Three rows in each table let a later count tell a cleared table (0) from an untouched
        // one (3).
        for (const auto &table : kTables)
            QVERIFY(fill(table.first, table.second, 3));
        m_journal.clear();
        m_shell = std::make_unique<FakeShell>(&m_journal);
        // The shell counts while its window is the remembered main window.
        Windows::remember(QStringLiteral("QWidget"), m_shell->shellWindow());
        setShell(m_shell.get());
        m_shell->setEnabledForInput(false); // as the settings window leaves it
        // Clears whatever the setup wrote, so that closingEnablesTheMainWindow() finds the single
        // entry "main on".
        m_journal.clear();
        // No parent is passed, yet the dialog must end up a child of the shell's window, as
        // opensWithFiveLinks() checks. The shell therefore has to be remembered and set before
        // this line.
        m_dialog = new FrmPengaturanDBHapus;
        m_dialog->show();
        // clickLink() demands a visible link, so the tests start only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    }

    void cleanup()
    {
        // The dialog goes first, while the shell window it belongs to still exists. The shell and
        // its window are then deregistered before m_shell is freed, because both were registered
        // as plain pointers.
        delete m_dialog;
        setShell(nullptr);
        Windows::remember(QStringLiteral("QWidget"), nullptr);
        m_shell.reset();
        m_kind.close();
    }

    // serverUp() reuses a running server, so it is stopped once, after the last test, and not in
    // cleanup().
    void cleanupTestCase() { m_server.stop(); }

    void opensWithFiveLinks()
    {
        QCOMPARE(m_dialog->parentWidget(), m_shell->shellWindow());
        QCOMPARE(m_dialog->windowTitle(), QString());
        QStringList captions;
        for (const char *link : {"A1", "A2", "A3", "A4", "A5"})
            captions << m_dialog->findChild<QLabel *>(QLatin1String(link))->text();
        QCOMPARE(captions, (QStringList{"Hapus Data Vidava", "Hapus Data Pelanggan",
                                        "Hapus Data Sewa", "Hapus Data Piutang",
                                        "Hapus Data KAS"}));
    }

    // One row for each pair of database kind and link. Question and success text are both spelled
    // out because they differ in more than the verb: A3 asks about "Penyewaan" but reports "Sewa".
    void clearsOnlyItsTable_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("success");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "A1") << "A1" << Tbl::MASTERBARANG
                                   << "Hapus seluruh Data vidava ?   "
                                   << "Proses hapus Data vidava berhasil dilaksanakan    ";
            newKindRow(kind, "A2") << "A2" << Tbl::MASTERPELANGGAN
                                   << "Hapus seluruh Data PELANGGAN ?   "
                                   << "Proses hapus Data PELANGGAN berhasil dilaksanakan    ";
            newKindRow(kind, "A3") << "A3" << Tbl::DATASEWA
                                   << "Hapus seluruh Data Penyewaan ?   "
                                   << "Proses hapus Data Sewa berhasil dilaksanakan    ";
            newKindRow(kind, "A4") << "A4" << Tbl::Piutang << "Hapus seluruh data piutang ?   "
                                   << "Proses hapus Data piutang berhasil dilaksanakan    ";
            newKindRow(kind, "A5") << "A5" << Tbl::Kas << "Hapus seluruh Data KAS ?   "
                                   << "Proses hapus Data KAS berhasil dilaksanakan    ";
        }
    }

    void clearsOnlyItsTable()
    {
        QFETCH(QString, link);
        QFETCH(QString, table);
        QFETCH(QString, question);
        QFETCH(QString, success);
        // Two boxes appear but one answer is queued: the success box offers nothing but Ok.
        answerNext(m_seams, {MsgAnswer::Yes});
        clickLink(qPrintable(link));
        QCOMPARE(shownTexts(), (QStringList{question, success}));
        const MessageRequest &asked = m_seams.messages->shown[0];
        QCOMPARE(asked.title, QStringLiteral("Peringatan"));
        QCOMPARE(asked.icon, MsgIcon::Warning);
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        // With No as the default, clearing a table takes a deliberate Yes.
        QCOMPARE(asked.defaultAnswer, MsgAnswer::No);
        const MessageRequest &told = m_seams.messages->shown[1];
        QCOMPARE(told.title, QStringLiteral("Berhasil"));
        QCOMPARE(told.icon, MsgIcon::Information);
        QCOMPARE(told.buttons, MsgButtons::Ok);
        // For A3 this expects 0 rows in DATASEWA and 3 in each of the other five, including
        // BayarPiutang, which has no link of its own.
        for (const auto &other : kTables)
            QCOMPARE(rowsOf(other.first), other.first == table ? 0 : 3);
        // A successful clearing does not close the dialog, and the main window stays disabled
        // until the dialog is closed.
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!m_shell->isEnabledForInput());
    }

    // Deleting no rows counts as success: the click brings the same two boxes as a clearing of a
    // filled table, with no partial message between them.
    void emptyTableSucceedsAtOnce()
    {
        QVERIFY(executeSql(QStringLiteral("DELETE FROM Kas")));
        answerNext(m_seams, {MsgAnswer::Yes});
        clickLink("A5");
        QCOMPARE(shownTexts(), (QStringList{"Hapus seluruh Data KAS ?   ",
                                            "Proses hapus Data KAS berhasil dilaksanakan    "}));
        QCOMPARE(rowsOf(Tbl::BayarPiutang), 3);
    }

    void anyAnswerButYesChangesNothing_data()
    {
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::newRow("No") << QList<MsgAnswer>{MsgAnswer::No};
        // With nothing queued the question gets its default answer, which is No, so both rows must
        // end alike.
        QTest::newRow("default answer") << QList<MsgAnswer>{};
    }

    void anyAnswerButYesChangesNothing()
    {
        QFETCH(QList<MsgAnswer>, answers);
        answerNext(m_seams, answers);
        clickLink("A5");
        // The question stands alone: after a No neither a success nor a partial message follows.
        QCOMPARE(shownTexts(), QStringList{"Hapus seluruh Data KAS ?   "});
        for (const auto &table : kTables)
            QCOMPARE(rowsOf(table.first), 3);
    }

    // A failed clearing keeps every row of its table, says so and asks again.
    void failureKeepsTheTableAndAsksAgain_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("setup");
        for (DatabaseKind kind : databaseKinds()) {
            addFailingTableRows("missing table", kind);
            addFailingTableRows("trigger aborts one delete", kind);
            addFailingTableRows("no connection", kind);
        }
        // The file's share went away: the connection cannot open again.
        addFailingTableRows("file away", DatabaseKind::File);
    }

    void failureKeepsTheTableAndAsksAgain()
    {
        QFETCH(QString, link);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, question);
        const QByteArray tag = QTest::currentDataTag();
        const bool dropped = tag.contains("missing table");
        // Holds the connection while the program's own pointer is reset, and lets the test put it
        // back before counting.
        std::shared_ptr<Connection> kept = mainConnection();
        const bool away = tag.contains("file away");
        // The path is read before the connection is closed and the file renamed, as it is needed
        // again to move the file back.
        const QString file = kept->sqliteFile();
        if (away) {
            // The driver's database is closed first, so that the clearing has to open the file
            // again and finds nothing under its name.
            driverDatabase(*kept).close();
            QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        } else if (tag.contains("no connection")) {
            programState().MainConnection.reset();
        } else if (dropped) {
            QVERIFY(executeSql(QStringLiteral("DROP TABLE %1").arg(table)));
        } else {
            // K3 is the last row filled in. Where the rows go one by one, K1 and K2 may already be
            // deleted when the refusal comes, and they must return too.
            QVERIFY(executeSql(refusingTrigger(m_kind.kind(), table, column, "K3")));
        }
        // Yes starts the clearing, Ok dismisses the partial message, and the question returns. A
        // second Yes and Ok repeat this, and the last No ends the loop, which makes five boxes in
        // all.
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Yes, MsgAnswer::Ok,
                             MsgAnswer::No});
        clickLink(qPrintable(link));
        QCOMPARE(shownTexts(), (QStringList{question, kPartial, question, kPartial, question}));
        const MessageRequest &partial = m_seams.messages->shown[1];
        QCOMPARE(partial.title, QStringLiteral("Ulangi"));
        QCOMPARE(partial.icon, MsgIcon::None);
        QCOMPARE(partial.buttons, MsgButtons::Ok);
        // rowsOf() counts through the main connection, so it must be back first, and the renamed
        // file after it. In the cases that never took the connection away this assigns the same
        // one again.
        programState().MainConnection = kept;
        if (away)
            QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        // A dropped table cannot be counted and gives -1; in the other cases its three rows must
        // still be there.
        QCOMPARE(rowsOf(table), dropped ? -1 : 3);
        for (const auto &other : kTables) {
            if (other.first != table)
                QCOMPARE(rowsOf(other.first), 3);
        }
    }

    void afterAFailureYesClearsTheRest_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("question");
        for (DatabaseKind kind : databaseKinds())
            addFailingTableRows("refused, then allowed", kind);
    }

    void afterAFailureYesClearsTheRest()
    {
        QFETCH(QString, link);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, question);
        // K2 is the middle row, so a clearing that goes row by row has K1 behind it when it is
        // refused.
        QVERIFY(executeSql(refusingTrigger(m_kind.kind(), table, column, "K2")));
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Yes});
        // Runs before each box is recorded: the second box is the partial clearing.
        m_seams.messages->beforeAnswer = [this, table, column] {
            // One recorded box means that the question has been answered and the partial message
            // is about to appear. The first run must be rolled back by now, and dropping the
            // trigger here lets the second Yes succeed. For the other boxes the size is 0, 2 or 3
            // and nothing happens.
            if (m_seams.messages->shown.size() == 1) {
                // What the first run deleted before K2 came back with the rollback.
                QCOMPARE(storedColumn(table, column), (QStringList{"K1", "K2", "K3"}));
                QVERIFY(executeSql(QStringLiteral("DROP TRIGGER tahan")));
            }
        };
        clickLink(qPrintable(link));
        QCOMPARE(shownTexts(), (QStringList{question, kPartial, question, entryOf(qPrintable(
                                                                              table)).success}));
        QCOMPARE(rowsOf(table), 0);
    }

    // Rows whose key is missing, or a key held twice in a table made without its key,
    // go with the others.
    void keyedRowsWithoutAOneKeyAreCleared_data() { kindRows(); }

    void keyedRowsWithoutAOneKeyAreCleared()
    {
        // SQLite cannot drop a primary key, so there the table is renamed and rebuilt with CREATE
        // TABLE AS, which copies columns and rows but no key.
        if (m_kind.kind() == DatabaseKind::Server) {
            // The key has to go before the column is made nullable, since a primary key column
            // cannot hold NULL.
            QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERBARANG DROP PRIMARY KEY")));
            QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERBARANG MODIFY Kode "
                                              "VARCHAR(50) NULL")));
        } else {
            QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERBARANG RENAME TO lama")));
            QVERIFY(executeSql(QStringLiteral("CREATE TABLE MASTERBARANG AS SELECT * FROM lama")));
        }
        // Adds a second K1, two rows without a key and a new K9 to the three rows from init(): 3 +
        // 4 = 7. A clearing that deletes by key value alone would miss the NULL rows, because in
        // SQL nothing equals NULL.
        for (const QVariant &code : {QVariant(QStringLiteral("K1")), QVariant(),
                                     QVariant(), QVariant(QStringLiteral("K9"))})
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, code}}));
        QCOMPARE(rowsOf(Tbl::MASTERBARANG), 7);
        answerNext(m_seams, {MsgAnswer::Yes});
        clickLink("A1");
        QCOMPARE(shownTexts(), (QStringList{"Hapus seluruh Data vidava ?   ",
                                            "Proses hapus Data vidava berhasil dilaksanakan    "}));
        QCOMPARE(rowsOf(Tbl::MASTERBARANG), 0);
        QCOMPARE(rowsOf(Tbl::MASTERPELANGGAN), 3);
    }

    void closingEnablesTheMainWindow_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Close") << true;
        QTest::newRow("close box") << false;
    }

    void closingEnablesTheMainWindow()
    {
        QFETCH(bool, byButton);
        if (byButton)
            clickAtCentre(m_dialog, "CmdClose");
        else
            m_dialog->close();
        // Exactly one entry: either way of closing must enable the main window once, not twice.
        QCOMPARE(m_journal, QStringList{"main on"});
        QVERIFY(m_shell->isEnabledForInput());
        // A deferred deletion waits for an event loop, which does not run here, so it is carried
        // out by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_dialog);
    }

    void clearsKasOnTheServer()
    {
        if (!serverUp())
            QSKIP("no MariaDB server programs");
        auto db = serverDatabase();
        QVERIFY(db && db->isOpen());
        // Faktur runs from "1" to "20", so the trigger below, which refuses '15', meets one row in
        // the middle.
        for (int i = 1; i <= 20; ++i)
            QVERIFY(runWrite(*db, insertStatement(Tbl::Kas, ColumnValues().set(
                                                                Col::Faktur, QString::number(i))))
                        .ok);
        // A row in another table, counted at the end to show that clearing Kas leaves it alone.
        QVERIFY(runWrite(*db, insertStatement(Tbl::Piutang,
                                              ColumnValues().set(Col::Faktur, "P1")))
                    .ok);
        // The connection is passed explicitly because these tables live on this test's own server,
        // not on the main connection.
        QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER tahan BEFORE DELETE ON Kas FOR EACH "
                                          "ROW BEGIN IF OLD.Faktur = '15' THEN SIGNAL SQLSTATE "
                                          "'45000' SET MESSAGE_TEXT = 'ditahan'; END IF; END"),
                           {}, db));
        const ClearableTable &kas = entryOf(Tbl::Kas);
        // One refused row makes the whole clearing fail, and the rows that could have gone stay as
        // well: the count is still 20.
        QVERIFY(!clearTable(db, kas).cleared);
        QCOMPARE(rowsOf(Tbl::Kas, db), 20);
        QVERIFY(executeSql(QStringLiteral("DROP TRIGGER tahan"), {}, db));
        const ClearResult result = clearTable(db, kas);
        QVERIFY2(result.cleared, qPrintable(result.error));
        // The failed first run does not add to this number; it covers the 20 rows deleted by the
        // second run.
        QCOMPARE(result.rowsDeleted, 20);
        QCOMPARE(rowsOf(Tbl::Kas, db), 0);
        QCOMPARE(rowsOf(Tbl::Piutang, db), 1);
    }
};

// Supplies a main() with the application object that the widgets need. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestClearTables)
#include "tst_cleartables.moc"
