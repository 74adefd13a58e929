/*
 * Drives the item and customer lists and their entry dialogs with simulated clicks and keys, then
 * reads the outcome from the list rows, the recorded messages and the tables on a MariaDB server.
 * One server process serves the whole run, while init() gives each case a new connection, emptied
 * tables, fresh test seams and a loaded main window. The cases share one database on that server,
 * so none may count on rows left by another. The last two cases take the server or a session away
 * and check the reason given and how work goes on afterwards.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "MariaDbServer.h"
#include "RecordingScreens.h"
#include "TempDatabase.h"
#include "TestSeams.h"
#include "TextCases.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "app/Startup.h"
#include "frames/Windows.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "master/AaBarang.h"
#include "master/AaBarangInput.h"
#include "master/BbPelanggan.h"
#include "master/BbPelangganInput.h"
#include "master/MasterWindows.h"
#include "ui/BubbleButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Gives one string per row with the cells joined by "|", such as "T-10|Tabung Oksigen|Ready". A
// query that cannot be opened gives a single "failed: ..." row instead of an empty list, so the
// comparison in the caller fails and shows the database's own error text.
QStringList tableRows(const QString &sql)
{
    QStringList rows;
    RecordSet set;
    if (!set.open(sql))
        return {QStringLiteral("failed: ") + set.errorText()};
    while (set.next()) {
        QStringList cells;
        for (int i = 0; i < set.columns().count(); ++i)
            cells << set.value(i).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// The lists and their entry dialogs on the server kind, against a MariaDB server
// that the test starts for itself.
class TestServerLists : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase() and shared by all cases; init() reads its port, so it must be
    // running before a case begins.
    MariaDbServer m_server;
    std::unique_ptr<TempDatabase> m_temp;
    RecordingScreens m_screens;
    TestSeams m_seams;
    // Not owned here. It is set at the end of init() and cleared in cleanup() once the window is
    // closed, so the helpers below work only inside a case.
    FrmUtama *m_main = nullptr;

    // Null both when no child window has that class name and when the window found is of another
    // type, so callers check the result with QVERIFY before using it.
    template <typename T>
    T *child(const char *className) const
    {
        return qobject_cast<T *>(m_main->findChildWindow(QLatin1String(className)));
    }

    void selectRow(ListWindow *list, int row)
    {
        auto *view = list->findChild<QTableView *>(QStringLiteral("LV1"));
        view->setCurrentIndex(list->rows()->index(row, 0));
    }

    // The typed text alone is not relied on to filter the list; the Return key in the box sets the
    // search off.
    void search(ListWindow *list, const QString &text)
    {
        typeInto(list, "TxtCari", text);
        QTest::keyClick(list->findChild<QLineEdit *>(QStringLiteral("TxtCari")), Qt::Key_Return);
    }

    // A reference to the live list, not a copy: after a clear() of the recorded messages the next
    // call sees only what came later.
    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }

private slots:
    void initTestCase()
    {
        const QString missing = MariaDbServer::missingPrograms();
        // A skip in initTestCase() keeps the cases from running at all, so a machine without the
        // server programs reports a skip and not a row of failures.
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("MariaDB server programs not installed: ") + missing));
        QString error;
        QVERIFY2(m_server.startWithUser(QStringLiteral("kasir"), QStringLiteral("rahasia"), &error),
                 qPrintable(error));
        setStartupScreens(&m_screens);
        registerMasterWindows();
    }

    // The order matters: the program state must name the server before the connection is made, the
    // tables must exist before columns are added to them, and the rights and operator name are in
    // place before the main window loads.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        ProgramState &s = programState();
        s.DatabaseKind = QStringLiteral("mysql");
        s.MySqlServer = QStringLiteral("127.0.0.1");
        // The port is known only once the server runs, so it is read here and not written as a
        // constant.
        s.MySqlPort = QString::number(m_server.port());
        s.MySqlUser = QStringLiteral("kasir");
        s.MySqlPassword = QStringLiteral("rahasia");
        s.MySqlDatabaseName = QStringLiteral("NamaDatabase");
        s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
        s.BrandWord = QStringLiteral("kelvamorisan");
        s.EditionWord = QStringLiteral("umum");
        ConnectMySqlAndPrepare();
        CreateSchemaTables();
        AddSchemaColumns();
        QVERIFY(programState().MainConnection && programState().MainConnection->isOpen());
        // The server outlives each case, and so do its tables. DATASEWA is emptied too, because a
        // rental left by the customer case would keep a later customer with the same code from
        // being deleted.
        for (const char *table : {"MASTERUSER", "MASTERBARANG", "MASTERPELANGGAN", "DATASEWA"})
            QVERIFY(executeSql(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        QVERIFY(grantRights(QStringLiteral("Admin"),
                            {Col::Barang, Col::BarangA, Col::BarangB, Col::BarangC,
                             Col::pelanggan, Col::pelangganA, Col::pelangganB,
                             Col::pelangganC}));
        s.CurrentOperatorName = QStringLiteral("Admin");
        m_main = Windows::instance<FrmUtama>();
        m_main->load();
        m_main->show();
    }

    void cleanup()
    {
        // A case that failed while the server was down leaves it running for the next.
        if (!m_server.isRunning())
            QVERIFY(m_server.restart());
        // The entry dialogs are named before the main window, and the windows go before the
        // temporary database that was set up ahead of them.
        closeWindows({QStringLiteral("AaBarangInput"), QStringLiteral("BbPelangganInput"),
                      QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void cleanupTestCase()
    {
        // The program was given a pointer to a member of this test object, so it is taken back
        // before the object goes away.
        setStartupScreens(nullptr);
        resetProgramState();
        m_server.stop();
    }

    void itemsAddSearchEditDelete()
    {
        m_main->dispatch(QStringLiteral("barang"));
        auto *list = child<AaBarang>("AaBarang");
        QVERIFY(list);
        list->AturKetersediaanTombol();

        // Each call opens the dialog with the add button, fills it and saves. A failed QVERIFY in
        // here leaves only the lambda, not the case, so the checks after the three calls still
        // run.
        const auto add = [&](const QString &code, const QString &name, const QString &price) {
            clickAtCentre(list, "CmdTambah");
            AaBarangInput *d = Windows::find<AaBarangInput>();
            QVERIFY(d);
            typeInto(d, "TxtKode", code);
            typeInto(d, "TxtNama", name);
            typeInto(d, "TxtHargaPokok", price);
            typeInto(d, "TxtHargaJual", price);
            clickAtCentre(d, "CmdSimpan");
        };
        // The blanks around the code are dropped on saving: " T-10 " is listed as "T-10". That
        // also makes the third entry, "t-10", a duplicate, as codes are compared without regard to
        // case.
        add(QStringLiteral(" T-10 "), QStringLiteral("Tabung Oksigen"), QStringLiteral("12.50"));
        add(QStringLiteral("T-9"), QStringLiteral("Nitrogen"), QStringLiteral("80000"));
        add(QStringLiteral("t-10"), QStringLiteral("Kembar"), QStringLiteral("1"));
        // One message for each save, so index 2 belongs to the refused third entry.
        QCOMPARE(shown().size(), 3);
        QCOMPARE(shown().at(2).title, QStringLiteral("Gagal"));
        // The refused entry leaves its dialog behind. It is unloaded and its deferred delete
        // carried out before the list is read again.
        Windows::unload(QStringLiteral("AaBarangInput"));
        flushDeletes();
        list->IsiLV1();
        QCOMPARE(listColumn(list, 1), (QStringList{"T-10", "T-9"}));
        // The price typed as 12.50 comes back as 12.5.
        QCOMPARE(listColumn(list, 4), (QStringList{"12.5", "80000"}));

        // The renter columns are NULL: the joined search text still matches.
        search(list, QStringLiteral("OKSI"));
        QCOMPARE(listColumn(list, 1), QStringList{"T-10"});
        // An apostrophe would end an SQL string early if it were pasted into the statement. The
        // list held one row before this search, so a count of 0 shows that the search ran and
        // matched nothing, and not that the old rows were kept.
        search(list, QStringLiteral("o'k"));
        QCOMPARE(list->rows()->rowCount(), 0);

        // The last search left the list empty, so without this reload there would be no row 1 to
        // select.
        list->IsiLV1();
        selectRow(list, 1);
        clickAtCentre(list, "CmdRubah");
        AaBarangInput *d = Windows::find<AaBarangInput>();
        QVERIFY(d);
        QCOMPARE(d->TxtNama()->text(), QStringLiteral("Nitrogen"));
        typeInto(d, "TxtNama", QStringLiteral("Nitrogen 6m3"));
        typeInto(d, "TxtStatus", QStringLiteral("Out"));
        clickAtCentre(d, "CmdSimpanEdit");
        // T-10 reads "Ready" although no status was typed when it was added; only T-9, edited to
        // "Out", differs.
        QCOMPARE(tableRows(QStringLiteral("SELECT Kode, Nama, Status FROM MASTERBARANG "
                                          "ORDER BY Kode")),
                 (QStringList{"T-10|Tabung Oksigen|Ready", "T-9|Nitrogen 6m3|Out"}));

        // The item out cannot be deleted; the other one can, after both questions.
        m_seams.messages->shown.clear();
        selectRow(list, 1);
        clickAtCentre(list, "CmdHapus");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).title, QStringLiteral("Hapus"));
        selectRow(list, 0);
        // The answers are queued before the click, because both questions are asked while the
        // click is being handled.
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Yes});
        clickAtCentre(list, "CmdHapus");
        QCOMPARE(tableRows(QStringLiteral("SELECT Kode FROM MASTERBARANG")),
                 QStringList{"T-9"});
        // T-9 was the second row and still reads 2: a delete takes the row out without numbering
        // the rest again.
        QCOMPARE(listColumn(list, 0), QStringList{"2"});

        // An edit that changes nothing still finds its row.
        m_seams.messages->shown.clear();
        // No row is selected first, so this relies on the delete having left T-9 as the current
        // row.
        clickAtCentre(list, "CmdRubah");
        QVERIFY(Windows::find<AaBarangInput>());
        clickAtCentre(Windows::find<AaBarangInput>(), "CmdSimpanEdit");
        // MariaDB by default counts only rows whose values really change, so an UPDATE with the
        // same values can report 0 rows. The single information message shows that this is not
        // taken for a missing row.
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).title, QString());
        QCOMPARE(shown().at(0).icon, MsgIcon::Information);
    }

    void customersAddSearchEditDelete()
    {
        m_main->dispatch(QStringLiteral("pelanggan"));
        auto *list = child<BbPelanggan>("BbPelanggan");
        QVERIFY(list);
        list->AturKetersediaanTombol();

        // Works like the item version, but the notes go in through setPlainText(). An empty note
        // is passed as a null string.
        const auto add = [&](const QString &code, const QString &name, const QString &notes) {
            clickAtCentre(list, "CmdTambah");
            BbPelangganInput *d = Windows::find<BbPelangganInput>();
            QVERIFY(d);
            typeInto(d, "TxtKode", code);
            typeInto(d, "TxtNama", name);
            typeInto(d, "TxtAlamat", QStringLiteral("Jl. Mawar 1"));
            d->TxtKeterangan()->setPlainText(notes);
            typeInto(d, "TxtMarkup", QStringLiteral("12,5"));
            clickAtCentre(d, "CmdSimpan");
        };
        add(QStringLiteral("10 "), QStringLiteral("Budi"), QStringLiteral("langganan"));
        add(QStringLiteral("9"), QStringLiteral("Ani"), QString());
        add(QStringLiteral("9"), QStringLiteral("Kembar"), QString());
        // Three saves, three messages; the last is the refusal of the second "9".
        QCOMPARE(shown().size(), 3);
        QCOMPARE(shown().at(2).text,
                 QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar !!"));
        Windows::unload(QStringLiteral("BbPelangganInput"));
        flushDeletes();
        QCOMPARE(listColumn(list, 1), (QStringList{"10", "9"}));
        // The markup typed as "12,5" is kept as the whole number 12, which is also what the edit
        // dialog and the table show further down.
        QCOMPARE(listColumn(list, 6), (QStringList{"12  %", "12  %"}));

        // Telephone and notes are NULL for one of them; the search still matches.
        search(list, QStringLiteral("LANGGAN"));
        QCOMPARE(listColumn(list, 1), QStringList{"10"});
        // Both customers have the address "Jl. Mawar 1", so the match on the address brings both
        // back.
        search(list, QStringLiteral("mawar"));
        QCOMPARE(listColumn(list, 1), (QStringList{"10", "9"}));

        list->IsiLV1();
        selectRow(list, 1);
        clickAtCentre(list, "CmdRubah");
        BbPelangganInput *d = Windows::find<BbPelangganInput>();
        QVERIFY(d);
        QCOMPARE(d->TxtMarkup()->text(), QStringLiteral("12"));
        // The code itself is changed. The dialog has to find the row by the code it was opened
        // with, so 9 turns into 11 and the table still holds two rows.
        typeInto(d, "TxtKode", QStringLiteral("11"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(tableRows(QStringLiteral("SELECT Kode, Nama, Markup, Rating FROM "
                                          "MASTERPELANGGAN ORDER BY Kode")),
                 (QStringList{"10|Budi|12|0", "11|Ani|12|0"}));

        // An open rental keeps a customer; the other goes after both questions.
        QVERIFY(insertRow(Tbl::DATASEWA, {{Col::Faktur, "F1"}, {Col::PelangganKode, "10"},
                                          {Col::BarangKode, "T-1"}}));
        m_seams.messages->shown.clear();
        selectRow(list, 0);
        clickAtCentre(list, "CmdHapus");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).title, QStringLiteral("Hapus"));
        selectRow(list, 1);
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Yes});
        clickAtCentre(list, "CmdHapus");
        QCOMPARE(tableRows(QStringLiteral("SELECT Kode FROM MASTERPELANGGAN")),
                 QStringList{"10"});
        auto *label = list->findChild<QLabel *>(QStringLiteral("TxtInformasi"));
        // isVisibleTo() asks whether the label itself is shown within the list, whatever stands in
        // front of the list on the screen.
        QVERIFY(label && label->isVisibleTo(list));
        QVERIFY(label->text().startsWith(QStringLiteral("Telah Dihapus: 11 Ani Jl. Mawar 1 ")));
    }

    // While the server is down a list says so and keeps its rows, an edit opens no
    // empty form; once it is back, Refresh and Edit work without reopening any window.
    void serverStoppedAndStartedAgain()
    {
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, "A-1"}, {Col::Nama, "Oksigen"}, {Col::Status, "Ready"}}));
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, "A-2"}, {Col::Nama, "Argon"}, {Col::Status, "Ready"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{Col::Kode, "P-1"}, {Col::Nama, "Budi"}}));
        // Both lists are opened while the server still answers, so each has rows to keep when it
        // stops.
        m_main->dispatch(QStringLiteral("pelanggan"));
        auto *customers = child<BbPelanggan>("BbPelanggan");
        QVERIFY(customers);
        m_main->dispatch(QStringLiteral("barang"));
        auto *items = child<AaBarang>("AaBarang");
        QVERIFY(items);
        items->IsiLV1();
        const QStringList codes{"A-1", "A-2"};
        QCOMPARE(listColumn(items, 1), codes);
        QVERIFY(shown().isEmpty());

        m_server.stop();
        // Checks the newest message and then clears them all, so the next step must bring its own.
        // The lead is the text before the shared reason: empty for a reload, "Data tidak bisa
        // dibuka untuk diedit, " for an edit. The clear comes last because "last" refers into that
        // list.
        const auto saysLost = [&](const QString &lead) {
            QVERIFY(!shown().isEmpty());
            const MessageRequest &last = shown().last();
            QVERIFY2(last.text.startsWith(lead + QStringLiteral("koneksi ke database terputus: "
                                                                "Server database tidak menjawab"
                                                                " di 127.0.0.1 port ")),
                     qPrintable(last.text));
            QCOMPARE(last.icon, MsgIcon::Warning);
            m_seams.messages->shown.clear();
        };
        clickAtCentre(items, "CmdRefresh");
        saysLost(QString());
        QCOMPARE(listColumn(items, 1), codes);
        // Only A-2 would match, so finding both codes still listed shows that the rows were left
        // alone.
        search(items, QStringLiteral("Argon"));
        saysLost(QString());
        QCOMPARE(listColumn(items, 1), codes);

        selectRow(items, 1);
        clickAtCentre(items, "CmdRubah");
        saysLost(QStringLiteral("Data tidak bisa dibuka untuk diedit, "));
        QVERIFY(!Windows::find<AaBarangInput>());
        selectRow(customers, 0);
        customers->Rubah();
        saysLost(QStringLiteral("Data tidak bisa dibuka untuk diedit, "));
        QVERIFY(!Windows::find<BbPelangganInput>());

        QString error;
        // The program state still holds the port read in init(), so the server has to come back on
        // that same port.
        QVERIFY2(m_server.restart(&error), qPrintable(error));
        clickAtCentre(items, "CmdRefresh");
        // value(0) and not at(0), since the list is empty when all is well and the message
        // argument may be evaluated even then.
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));
        QCOMPARE(listColumn(items, 1), codes);
        selectRow(items, 1);
        clickAtCentre(items, "CmdRubah");
        AaBarangInput *dialog = Windows::find<AaBarangInput>();
        QVERIFY(dialog);
        QCOMPARE(dialog->TxtNama()->text(), QStringLiteral("Argon"));
    }

    void failureReasons()
    {
        // A lock that another session holds longer than this one waits.
        QString error;
        auto other = Connection::openServer({QStringLiteral("127.0.0.1"),
                                             QString::number(m_server.port()),
                                             QStringLiteral("kasir"), QStringLiteral("rahasia")},
                                            QStringLiteral("NamaDatabase"), &error);
        QVERIFY2(other->isOpen(), qPrintable(error));
        QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, "A1"}}));
        // The open transaction keeps the row lock taken by the UPDATE below until the rollback.
        QVERIFY(driverDatabase(*other).transaction());
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERBARANG SET Nama = 'x' WHERE Kode = 'A1'"),
                           {}, other));
        // InnoDB waits 50 seconds for a row lock by default. One second, set for this session
        // alone, brings the failure quickly.
        QVERIFY(executeSql(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1")));
        RecordSet waiting;
        QVERIFY(!waiting.open(QStringLiteral("UPDATE MASTERBARANG SET Nama = ? WHERE Kode = ?"),
                              {QStringLiteral("y"), QStringLiteral("A1")}));
        QCOMPARE(plainFailureReason(waiting.lastError(), mariaDbDialect(), Did::Save),
                 QStringLiteral("database sedang dikunci oleh program lain."));
        // Frees the row, so that the next failed write can only come from the ended session and
        // not from the lock.
        driverDatabase(*other).rollback();

        // The server ends the session: the connection is lost. A write is not run again, as
        // it may have landed; the next statement runs on a new session in its place.
        RecordSet id;
        QVERIFY(id.open(QStringLiteral("SELECT CONNECTION_ID()")) && id.next());
        const QString session = id.value(0).toString();
        id.close();
        QVERIFY(m_server.runAsRoot({QStringLiteral("KILL ") + session}, &error));
        RecordSet lost;
        QVERIFY(!lost.open(QStringLiteral("UPDATE MASTERBARANG SET Nama = ? WHERE Kode = ?"),
                           {QStringLiteral("z"), QStringLiteral("A1")}));
        QCOMPARE(plainFailureReason(lost.lastError(), mariaDbDialect(), Did::Save),
                 QStringLiteral("koneksi ke database terputus."));
        RecordSet again;
        QVERIFY(again.open(QStringLiteral("SELECT CONNECTION_ID()")) && again.next());
        // A new session number on the same connection object: the session is replaced inside it,
        // so code that holds the connection goes on working.
        QVERIFY(again.value(0).toString() != session);
        QCOMPARE(again.connection(), lost.connection());
        programState().MainConnection.reset();
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(TestServerLists)
#include "tst_serverlists.moc"
