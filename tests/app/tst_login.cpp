/*
 * Tests the way from the startup screens through the login to the main window, on a temporary
 * database whose schema init() builds anew. A test first adds its operators, since the rows in
 * MASTERUSER decide whether opening the login shows the login window or the form for the first
 * operator. It then types into the boxes, clicks a button, and checks the messages recorded in
 * m_seams, the windows that exist, the operator in programState() and the password stored in the
 * table. Later tests break the table, damage its index or lock the file, to show that a failed
 * read is not taken for a wrong password or an empty table.
 */
#include "DamagedFile.h"
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "admin/RegionalSettings.h"
#include "app/FrmOperatorPertama.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "app/StartupScreensImpl.h"
#include "frames/Windows.h"
#include "app/frmLogin.h"
#include "data/Names.h"
#include "data/Passwords.h"
#include "data/RecordSet.h"
#include "data/Rights.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "ui/BubbleButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <sqlite3.h>

namespace {

// The blanks on both sides of these two texts are part of what is compared.
const QString kWrong = QStringLiteral("         Kombinasi Nama dan Password Salah        ");
const QString kNoName = QStringLiteral("        Isikan Username Anda         ");

QString storedPassword(const QString &name)
{
    RecordSet rows;
    rows.open(QStringLiteral("SELECT Password FROM MASTERUSER WHERE Nama = ?"), {name});
    return rows.next() ? rows.text(QStringLiteral("Password")) : QStringLiteral("<none>");
}

void clickButton(QWidget *window, const QString &name)
{
    auto *button = window->findChild<BubbleButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

// The plain private functions are helpers; Qt Test runs only the private slots, with init() and
// cleanup() around each test and each data row.
class TestLogin : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;

    // The text goes into the table unchanged, so the caller picks the form: a hash, the old form
    // or nothing at all.
    void addOperator(const QString &name, const QString &stored)
    {
        QVERIFY(insertRow(Tbl::MASTERUSER, {{Col::Nama, name}, {Col::Password, stored}}));
    }

    // The window returned may be hidden: with no operators in the table the login exists but
    // FrmOperatorPertama is shown in its place.
    frmLogin *openLogin()
    {
        RealStartupScreens().showLogin();
        return Windows::find<frmLogin>();
    }

    // Both boxes are cleared first, because the name box opens with an operator preselected and a
    // refused login leaves the password in place. Keys are sent one by one, not set as text, so
    // the boxes react as they would to a user.
    void typeLogin(frmLogin *login, const QString &name, const QString &password)
    {
        auto *box = login->findChild<QComboBox *>(QStringLiteral("TxtNama"));
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), name);
        auto *pass = login->findChild<QLineEdit *>(QStringLiteral("TxtPassword"));
        pass->clear();
        QTest::keyClicks(pass, password);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The connection must be open before the tables are made, and the tables must exist before
    // columns are added. No operator is added here: each test chooses its own.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // A locale that causes no message at the login, so that tests expecting no message can
        // check for an empty list.
        RegionalSettings::setLocaleName(QStringLiteral("en_US"));
        QVERIFY(m_temp->open());
        CreateSchemaTables();
        AddSchemaColumns();
    }

    // Windows close first, the database they work on goes last.
    void cleanup()
    {
        closeWindows({QStringLiteral("frmLogin"), QStringLiteral("FrmUtama"),
                      QStringLiteral("FrmOperatorPertama")});
        m_temp.reset();
    }

    // Budi is inserted before Ani, so a list sorted by name would show them the other way round.
    // The last entry, Ani, is the one preselected.
    void operatorListKeepsDatabaseOrderAndPreselectsTheLast()
    {
        addOperator(QStringLiteral("Budi"), EncodePassword(QStringLiteral("x")).hash);
        addOperator(QStringLiteral("Ani"), EncodePassword(QStringLiteral("y")).hash);
        frmLogin *login = openLogin();
        QVERIFY(login && login->isVisible());
        auto *box = login->findChild<QComboBox *>(QStringLiteral("TxtNama"));
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("Budi"));
        QCOMPARE(box->itemText(1), QStringLiteral("Ani"));
        QCOMPARE(box->currentText(), QStringLiteral("Ani"));
    }

    // The name matches in either case, the password only as written. Blanks around a name are not
    // removed, so " Budi Santoso" is an unknown name.
    void login_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // empty: logged in
        QTest::newRow("as stored") << "Budi Santoso" << "Rahasia1" << "";
        QTest::newRow("name in capitals") << "BUDI SANTOSO" << "Rahasia1" << "";
        QTest::newRow("password in other case") << "Budi Santoso" << "rahasia1" << kWrong;
        QTest::newRow("unknown name") << "Joko" << "Rahasia1" << kWrong;
        QTest::newRow("leading blank") << " Budi Santoso" << "Rahasia1" << kWrong;
        QTest::newRow("trailing blank") << "Budi Santoso " << "Rahasia1" << kWrong;
        // A name made of blanks counts as no name: the user is asked for one and is not told that
        // the combination is wrong.
        QTest::newRow("blank name") << "   " << "Rahasia1" << kNoName;
        QTest::newRow("empty password") << "Budi Santoso" << "" << kWrong;
    }

    // One operator is stored and each row makes one attempt. Success opens the main window and
    // removes the login; a refusal gives one message and leaves the login as it was.
    void login()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        addOperator(QStringLiteral("Budi Santoso"),
                    EncodePassword(QStringLiteral("Rahasia1")).hash);
        frmLogin *login = openLogin();
        QVERIFY(login);
        typeLogin(login, name, password);
        clickButton(login, QStringLiteral("CmdLogin"));
        flushDeletes();
        if (message.isEmpty()) {
            QVERIFY(m_seams.messages->shown.isEmpty());
            // The operator's name comes from the table, not from the box: "BUDI SANTOSO" logs in
            // as "Budi Santoso".
            QCOMPARE(programState().CurrentOperatorName, QStringLiteral("Budi Santoso"));
            QVERIFY(Windows::find<FrmUtama>() && Windows::find<FrmUtama>()->isVisible());
            QVERIFY(!Windows::find<frmLogin>());
            return;
        }
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().text, message);
        QCOMPARE(m_seams.messages->shown.first().title, QString());
        QCOMPARE(m_seams.messages->shown.first().icon, MsgIcon::None);
        QVERIFY(!Windows::find<FrmUtama>());
        // The same window must still be there with the typed password in it, so a user can correct
        // a slip without starting again.
        QCOMPARE(Windows::find<frmLogin>(), login);
        QCOMPARE(login->findChild<QLineEdit *>(QStringLiteral("TxtPassword"))->text(), password);
    }

    // "Bu" is the start of both stored names, and "b" is the password of Budi. If the box
    // completed the name to "Budi", the login would succeed; the refusal shows that the name was
    // used as typed.
    void typedNameIsNotCompleted()
    {
        addOperator(QStringLiteral("Budi Santoso"), EncodePassword(QStringLiteral("a")).hash);
        addOperator(QStringLiteral("Budi"), EncodePassword(QStringLiteral("b")).hash);
        frmLogin *login = openLogin();
        login->activateWindow();
        // Focus changes and the Tab key work reliably only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(login));
        auto *box = login->findChild<QComboBox *>(QStringLiteral("TxtNama"));
        box->setFocus();
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("Bu"));
        // Leaving the box is a moment when a completion could still be put into it, so the text is
        // checked after Tab.
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QCOMPARE(box->currentText(), QStringLiteral("Bu"));
        auto *pass = login->findChild<QLineEdit *>(QStringLiteral("TxtPassword"));
        QTest::keyClicks(pass, QStringLiteral("b"));
        clickButton(login, QStringLiteral("CmdLogin"));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().text, kWrong);
    }

    void enterInPasswordBoxLogsIn()
    {
        addOperator(QStringLiteral("Ani"), EncodePassword(QStringLiteral("pw")).hash);
        frmLogin *login = openLogin();
        typeLogin(login, QStringLiteral("ani"), QStringLiteral("pw"));
        // Key_Enter is the key on the number pad; Qt reports the main one as Key_Return.
        QTest::keyClick(login->findChild<QLineEdit *>(QStringLiteral("TxtPassword")),
                        Qt::Key_Enter);
        flushDeletes();
        QCOMPARE(programState().CurrentOperatorName, QStringLiteral("Ani"));
        QVERIFY(Windows::find<FrmUtama>());
    }

    // Starts with a password in the old form. A refused attempt must leave it alone, a correct one
    // replaces it with a hash, and the hash must then serve for the next login.
    void oldFormPasswordBecomesAHashAtFirstLogin()
    {
        addOperator(QStringLiteral("Ani"), oldFormOf(QStringLiteral("lama")));
        frmLogin *login = openLogin();
        // The wrong case is refused for the old form too, and the check below shows that the
        // failed attempt did not convert the password.
        typeLogin(login, QStringLiteral("Ani"), QStringLiteral("LAMA"));
        clickButton(login, QStringLiteral("CmdLogin"));
        QCOMPARE(storedPassword(QStringLiteral("Ani")), oldFormOf(QStringLiteral("lama")));

        typeLogin(login, QStringLiteral("Ani"), QStringLiteral("lama"));
        clickButton(login, QStringLiteral("CmdLogin"));
        flushDeletes();
        const QString stored = storedPassword(QStringLiteral("Ani"));
        QVERIFY(isHashForm(stored));
        QVERIFY(VerifyPassword(QStringLiteral("lama"), stored).matches);

        // The main window from the first login is unloaded, so that the login can be opened a
        // second time as at a new start.
        Windows::unload<FrmUtama>();
        flushDeletes();
        login = openLogin();
        typeLogin(login, QStringLiteral("Ani"), QStringLiteral("lama"));
        clickButton(login, QStringLiteral("CmdLogin"));
        QCOMPARE(programState().CurrentOperatorName, QStringLiteral("Ani"));
    }

    // A null password in the table accepts an empty box. This login also stores a hash, so the
    // column is no longer empty afterwards.
    void emptyStoredPasswordLogsInWithEmptyPassword()
    {
        addOperator(QStringLiteral("Ani"), QString());
        frmLogin *login = openLogin();
        typeLogin(login, QStringLiteral("Ani"), QString());
        clickButton(login, QStringLiteral("CmdLogin"));
        QCOMPARE(programState().CurrentOperatorName, QStringLiteral("Ani"));
        QVERIFY(isHashForm(storedPassword(QStringLiteral("Ani"))));
    }

    void batalEndsTheProgram()
    {
        addOperator(QStringLiteral("Ani"), QString());
        frmLogin *login = openLogin();
        clickButton(login, QStringLiteral("CmdBatal"));
        QCOMPARE(m_seams.processes->endings, QList<int>{0});
    }

    // The table is empty here. A first try with two different passwords must store nothing; the
    // second creates the operator and goes straight on to the main window, without a separate
    // login.
    void newDatabaseAsksForTheFirstOperator()
    {
        frmLogin *login = openLogin();
        QVERIFY(login && !login->isVisible());
        auto *first = Windows::find<FrmOperatorPertama>();
        QVERIFY(first && first->isVisible());
        // The blanks around the name are removed on saving: the row is looked up below as "Admin".
        QTest::keyClicks(first->findChild<QLineEdit *>(QStringLiteral("TxtNama")), "  Admin  ");
        QTest::keyClicks(first->findChild<QLineEdit *>(QStringLiteral("TxtPassword")), "kunci");
        QTest::keyClicks(first->findChild<QLineEdit *>(QStringLiteral("TxtPassword2")), "kunc");
        clickButton(first, QStringLiteral("CmdSimpan"));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(storedPassword(QStringLiteral("Admin")), QStringLiteral("<none>"));

        // Typed without clearing the box. The save works only if the refused attempt left the box
        // empty or its text selected; otherwise it would hold "kunckunci" and differ again.
        QTest::keyClicks(first->findChild<QLineEdit *>(QStringLiteral("TxtPassword2")), "kunci");
        clickButton(first, QStringLiteral("CmdSimpan"));
        flushDeletes();
        QCOMPARE(programState().CurrentOperatorName, QStringLiteral("Admin"));
        QVERIFY(Windows::find<FrmUtama>() && Windows::find<FrmUtama>()->isVisible());
        QVERIFY(!Windows::find<frmLogin>());
        QVERIFY(!Windows::find<FrmOperatorPertama>());
        const QString stored = storedPassword(QStringLiteral("Admin"));
        QVERIFY(isHashForm(stored));
        QVERIFY(VerifyPassword(QStringLiteral("kunci"), stored).matches);
        RecordSet rights;
        QVERIFY(rights.open(QStringLiteral("SELECT * FROM MASTERUSER")));
        QVERIFY(rights.next());
        const RowValues row = rights.currentRow();
        // The first five columns, 0 to 4, are passed over; every column from 5 on must be granted,
        // so the first operator can reach all functions. A failure names the column.
        for (int i = 5; i < row.count(); ++i)
            QVERIFY2(isGranted(row.value(i).toString()), qPrintable(row.columns().name(i)));
    }

    // A table that cannot be read must not look like an empty one, since that would offer to
    // create a first operator and let anybody in past the login.
    void unreadableOperatorTableNeverSkipsTheLogin()
    {
        QVERIFY(executeSql(QStringLiteral("DROP TABLE MASTERUSER")));
        // SQLite accepts a view on a table that does not exist and reports the error only when the
        // view is read, so the name MASTERUSER is there but each read of it fails.
        QVERIFY(executeSql(QStringLiteral(
            "CREATE VIEW MASTERUSER AS SELECT Nama, Password FROM missing_table")));
        frmLogin *login = openLogin();
        QVERIFY(login && login->isVisible());
        QVERIFY(!Windows::find<FrmOperatorPertama>());
        QVERIFY(!Windows::find<FrmUtama>());
        QCOMPARE(login->findChild<QComboBox *>(QStringLiteral("TxtNama"))->count(), 0);
        typeLogin(login, QStringLiteral("Admin"), QStringLiteral("x"));
        clickButton(login, QStringLiteral("CmdLogin"));
        // The read failed: that is no wrong password, and SQLite's reason is given.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QVERIFY2(m_seams.messages->shown.last().text.contains(QStringLiteral("missing_table")),
                 qPrintable(m_seams.messages->shown.last().text));
        // The typed name and password stay in their boxes after the failed read.
        QCOMPARE(login->findChild<QComboBox *>(QStringLiteral("TxtNama"))->currentText(),
                 QStringLiteral("Admin"));
        QCOMPARE(login->findChild<QLineEdit *>(QStringLiteral("TxtPassword"))->text(),
                 QStringLiteral("x"));
    }

    // The list reads the table; the look-up of the typed name reads the damaged index.
    void damagedOperatorIndexSaysTheFileIsDamaged()
    {
        addOperator(QStringLiteral("Budi"), EncodePassword(QStringLiteral("Rahasia1")).hash);
        QString indexName;
        {
            // The index name is asked of SQLite, because an index made for a constraint gets its
            // name from SQLite itself. The inner block ends the query before the file is damaged.
            RecordSet index;
            QVERIFY(index.open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                              "'index' AND tbl_name = 'MASTERUSER'")));
            QVERIFY(index.next());
            indexName = index.text(QStringLiteral("name"));
        }
        // An empty result means that the page was damaged as wanted; otherwise the text says what
        // went wrong and is shown with the failure.
        const QString damaged = damagePage(m_temp->databaseFile(), indexName);
        QVERIFY2(damaged.isEmpty(), qPrintable(damaged));
        frmLogin *login = openLogin();
        QVERIFY(login && login->isVisible());
        // Twice: a read that failed is no attempt, and the next says the same.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            typeLogin(login, QStringLiteral("Budi"), QStringLiteral("Rahasia1"));
            clickButton(login, QStringLiteral("CmdLogin"));
            QCOMPARE(m_seams.messages->shown.size(), attempt);
            const MessageRequest said = m_seams.messages->shown.last();
            // The expected text is built from the path of the open file and the kind of access
            // that failed, here a read.
            QCOMPARE(said.text, damagedDatabaseText(mainConnection()->sqliteFile(), Did::Read));
            QCOMPARE(said.icon, MsgIcon::Warning);
            QVERIFY(!Windows::find<FrmUtama>());
            QCOMPARE(Windows::find<frmLogin>(), login);
            QCOMPARE(login->findChild<QComboBox *>(QStringLiteral("TxtNama"))->currentText(),
                     QStringLiteral("Budi"));
            QCOMPARE(login->findChild<QLineEdit *>(QStringLiteral("TxtPassword"))->text(),
                     QStringLiteral("Rahasia1"));
        }
    }

    // The start on a file that another program holds (a sqlite3 shell in BEGIN IMMEDIATE)
    // waits for its lock once, not once a schema step, and still lists the operators.
    void startUnderAnotherProgramsLockWaitsOnce()
    {
        addOperator(QStringLiteral("Budi"), EncodePassword(QStringLiteral("x")).hash);
        // Shortens the wait for a lock to one second, so the test does not have to sit through the
        // normal time.
        setLockWaitSecondsForTests(1);
        auto counted = std::make_unique<CountingWaits>();
        // Ownership passes to Seams on the next line; the reference stays usable until
        // setWaits(nullptr) below.
        CountingWaits &waits = *counted;
        Seams::setWaits(std::move(counted));
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open_v2(m_temp->databaseFile().toUtf8().constData(), &other,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, yet others may still read. The schema
        // steps of the start therefore have to wait, while the operator list can be filled.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        frmLogin *login = openLogin();
        // The lock is released and the connection closed before any check, because a failed check
        // leaves the function at once.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        setLockWaitSecondsForTests(kLockWaitSeconds);
        // The figures are copied before setWaits(nullptr) takes the counter away.
        const int ranOut = waits.ranOut;
        const bool balanced = waits.finished == waits.begun;
        Seams::setWaits(nullptr);
        QVERIFY(login && login->isVisible());
        // One wait ran to its end. A start that waited again for each schema step would count
        // more.
        QCOMPARE(ranOut, 1);
        QVERIFY(balanced);
        QCOMPARE(login->findChild<QComboBox *>(QStringLiteral("TxtNama"))->currentText(),
                 QStringLiteral("Budi"));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // The second column is the number of messages expected. Writing the day before the month, as
    // en_GB does, is not enough to cause one.
    void regionalSettings_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("messages");
        QTest::newRow("United States") << "en_US" << 0;
        QTest::newRow("day before month") << "en_GB" << 0;
        QTest::newRow("Indonesian") << "id_ID" << 1;
        QTest::newRow("German") << "de_DE" << 1;
    }

    // The locale replaces the one from init() and has to be set before the login opens, because
    // the message comes while it loads. The operator is there so that the login window itself is
    // shown.
    void regionalSettings()
    {
        QFETCH(QString, locale);
        QFETCH(int, messages);
        RegionalSettings::setLocaleName(locale);
        addOperator(QStringLiteral("Ani"), QString());
        frmLogin *login = openLogin();
        QCOMPARE(m_seams.messages->shown.size(), messages);
        // Rows that expect no message have no first entry to look at.
        if (messages) {
            const MessageRequest &box = m_seams.messages->shown.first();
            QCOMPARE(box.title, QStringLiteral("Pengaturan Regional Setting"));
            QCOMPARE(box.icon, MsgIcon::Information);
            QVERIFY(box.text.startsWith(QStringLiteral("Regional Setting Windows Anda")));
        }
        QVERIFY(login && login->isVisible()); // the load goes on
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
