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

const QString kPartial = QStringLiteral("Proses hapus berhasil dikerjakan sebagian (belum "
                                        "selesai seluruhnya), silakan diulangi  ");

// Each clearable table and one more that no action may touch, with a column to fill.
const QList<QPair<QString, QString>> kTables = {
    {Tbl::MASTERBARANG, Col::Kode}, {Tbl::MASTERPELANGGAN, Col::Kode},
    {Tbl::DATASEWA, Col::Faktur},   {Tbl::Piutang, Col::Faktur},
    {Tbl::Kas, Col::Faktur},        {Tbl::BayarPiutang, Col::Faktur}};

int rowsOf(const QString &table, std::shared_ptr<Connection> connection = mainConnection())
{
    RecordSet count(std::move(connection));
    if (!count.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !count.next())
        return -1;
    return count.value(0).toInt();
}

bool fill(const QString &table, const QString &column, int rows)
{
    for (int i = 1; i <= rows; ++i) {
        if (!insertRow(table, {{column, QStringLiteral("K%1").arg(i)}}))
            return false;
    }
    return true;
}

const ClearableTable &entryOf(const char *table)
{
    for (const ClearableTable &entry : clearableTables()) {
        if (QLatin1String(entry.table) == QLatin1String(table))
            return entry;
    }
    return clearableTables().front();
}

} // namespace

// The table-clearing dialog driven by its links, and the clearing on a MariaDB server.
class TestClearTables : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    QStringList m_journal;
    std::unique_ptr<FakeShell> m_shell;
    QPointer<FrmPengaturanDBHapus> m_dialog;
    MariaDbServer m_server{MariaDbServer::Shared};

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &box : m_seams.messages->shown)
            texts << box.text;
        return texts;
    }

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
        if (!MariaDbServer::missingPrograms().isEmpty())
            return false;
        QString error;
        if (!m_server.startWithUser(QStringLiteral("kasir"), QStringLiteral("rahasia"), &error))
            qWarning("%s", qPrintable(error));
        return m_server.isRunning();
    }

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
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        for (const auto &table : kTables)
            QVERIFY(fill(table.first, table.second, 3));
        m_journal.clear();
        m_shell = std::make_unique<FakeShell>(&m_journal);
        // The shell counts while its window is the remembered main window.
        Windows::remember(QStringLiteral("QWidget"), m_shell->shellWindow());
        setShell(m_shell.get());
        m_shell->setEnabledForInput(false); // as the settings window leaves it
        m_journal.clear();
        m_dialog = new FrmPengaturanDBHapus;
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    }

    void cleanup()
    {
        delete m_dialog;
        setShell(nullptr);
        Windows::remember(QStringLiteral("QWidget"), nullptr);
        m_shell.reset();
        m_temp.reset();
    }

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

    void clearsOnlyItsTable_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("success");
        QTest::newRow("A1") << "A1" << Tbl::MASTERBARANG << "Hapus seluruh Data vidava ?   "
                            << "Proses hapus Data vidava berhasil dilaksanakan    ";
        QTest::newRow("A2") << "A2" << Tbl::MASTERPELANGGAN
                            << "Hapus seluruh Data PELANGGAN ?   "
                            << "Proses hapus Data PELANGGAN berhasil dilaksanakan    ";
        QTest::newRow("A3") << "A3" << Tbl::DATASEWA << "Hapus seluruh Data Penyewaan ?   "
                            << "Proses hapus Data Sewa berhasil dilaksanakan    ";
        QTest::newRow("A4") << "A4" << Tbl::Piutang << "Hapus seluruh data piutang ?   "
                            << "Proses hapus Data piutang berhasil dilaksanakan    ";
        QTest::newRow("A5") << "A5" << Tbl::Kas << "Hapus seluruh Data KAS ?   "
                            << "Proses hapus Data KAS berhasil dilaksanakan    ";
    }

    void clearsOnlyItsTable()
    {
        QFETCH(QString, link);
        QFETCH(QString, table);
        QFETCH(QString, question);
        QFETCH(QString, success);
        answerNext(m_seams, {MsgAnswer::Yes});
        clickLink(qPrintable(link));
        QCOMPARE(shownTexts(), (QStringList{question, success}));
        const MessageRequest &asked = m_seams.messages->shown[0];
        QCOMPARE(asked.title, QStringLiteral("Peringatan"));
        QCOMPARE(asked.icon, MsgIcon::Warning);
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(asked.defaultAnswer, MsgAnswer::No);
        const MessageRequest &told = m_seams.messages->shown[1];
        QCOMPARE(told.title, QStringLiteral("Berhasil"));
        QCOMPARE(told.icon, MsgIcon::Information);
        QCOMPARE(told.buttons, MsgButtons::Ok);
        for (const auto &other : kTables)
            QCOMPARE(rowsOf(other.first), other.first == table ? 0 : 3);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!m_shell->isEnabledForInput());
    }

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
        QTest::newRow("default answer") << QList<MsgAnswer>{};
    }

    void anyAnswerButYesChangesNothing()
    {
        QFETCH(QList<MsgAnswer>, answers);
        answerNext(m_seams, answers);
        clickLink("A5");
        QCOMPARE(shownTexts(), QStringList{"Hapus seluruh Data KAS ?   "});
        for (const auto &table : kTables)
            QCOMPARE(rowsOf(table.first), 3);
    }

    // A failed clearing keeps every row of its table, says so and asks again.
    void failureKeepsTheTableAndAsksAgain_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("missing table") << "DROP TABLE Kas";
        QTest::newRow("trigger aborts one delete")
            << "CREATE TRIGGER tahan BEFORE DELETE ON Kas WHEN OLD.Faktur = 'K3' "
               "BEGIN SELECT RAISE(ABORT, 'ditahan'); END";
        QTest::newRow("no connection") << "";
        // The file's share went away: the connection cannot open again.
        QTest::newRow("file away") << "away";
    }

    void failureKeepsTheTableAndAsksAgain()
    {
        QFETCH(QString, setup);
        std::shared_ptr<Connection> kept = mainConnection();
        const QString file = kept->sqliteFile();
        if (setup.isEmpty()) {
            programState().MainConnection.reset();
        } else if (setup == QLatin1String("away")) {
            driverDatabase(*kept).close();
            QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        } else {
            QVERIFY(executeSql(setup));
        }
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Yes, MsgAnswer::Ok,
                             MsgAnswer::No});
        clickLink("A5");
        const QString question = QStringLiteral("Hapus seluruh Data KAS ?   ");
        QCOMPARE(shownTexts(), (QStringList{question, kPartial, question, kPartial, question}));
        const MessageRequest &partial = m_seams.messages->shown[1];
        QCOMPARE(partial.title, QStringLiteral("Ulangi"));
        QCOMPARE(partial.icon, MsgIcon::None);
        QCOMPARE(partial.buttons, MsgButtons::Ok);
        programState().MainConnection = kept;
        if (setup == QLatin1String("away"))
            QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        QCOMPARE(rowsOf(Tbl::Kas), setup.startsWith("DROP") ? -1 : 3);
        QCOMPARE(rowsOf(Tbl::Piutang), 3);
    }

    void afterAFailureYesClearsTheRest()
    {
        QVERIFY(executeSql(QStringLiteral(
            "CREATE TRIGGER tahan BEFORE DELETE ON Kas WHEN OLD.Faktur = 'K2' "
            "BEGIN SELECT RAISE(ABORT, 'ditahan'); END")));
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Yes});
        // Runs before each box is recorded: the second box is the partial clearing.
        m_seams.messages->beforeAnswer = [this] {
            if (m_seams.messages->shown.size() == 1) {
                // What the first run deleted before K2 came back with the rollback.
                QCOMPARE(storedColumn(Tbl::Kas, Col::Faktur), (QStringList{"K1", "K2", "K3"}));
                QVERIFY(executeSql(QStringLiteral("DROP TRIGGER tahan")));
            }
        };
        clickLink("A5");
        QCOMPARE(shownTexts(), (QStringList{"Hapus seluruh Data KAS ?   ", kPartial,
                                            "Hapus seluruh Data KAS ?   ",
                                            "Proses hapus Data KAS berhasil dilaksanakan    "}));
        QCOMPARE(rowsOf(Tbl::Kas), 0);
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
        QCOMPARE(m_journal, QStringList{"main on"});
        QVERIFY(m_shell->isEnabledForInput());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_dialog);
    }

    void clearsKasOnTheServer()
    {
        if (!serverUp())
            QSKIP("no MariaDB server programs");
        auto db = serverDatabase();
        QVERIFY(db && db->isOpen());
        for (int i = 1; i <= 20; ++i)
            QVERIFY(runWrite(*db, insertStatement(Tbl::Kas, ColumnValues().set(
                                                                Col::Faktur, QString::number(i))))
                        .ok);
        QVERIFY(runWrite(*db, insertStatement(Tbl::Piutang,
                                              ColumnValues().set(Col::Faktur, "P1")))
                    .ok);
        QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER tahan BEFORE DELETE ON Kas FOR EACH "
                                          "ROW BEGIN IF OLD.Faktur = '15' THEN SIGNAL SQLSTATE "
                                          "'45000' SET MESSAGE_TEXT = 'ditahan'; END IF; END"),
                           {}, db));
        const ClearableTable &kas = entryOf(Tbl::Kas);
        QVERIFY(!clearTable(db, kas).cleared);
        QCOMPARE(rowsOf(Tbl::Kas, db), 20);
        QVERIFY(executeSql(QStringLiteral("DROP TRIGGER tahan"), {}, db));
        const ClearResult result = clearTable(db, kas);
        QVERIFY2(result.cleared, qPrintable(result.error));
        QCOMPARE(result.rowsDeleted, 20);
        QCOMPARE(rowsOf(Tbl::Kas, db), 0);
        QCOMPARE(rowsOf(Tbl::Piutang, db), 1);
    }
};

QTEST_MAIN(TestClearTables)
#include "tst_cleartables.moc"
