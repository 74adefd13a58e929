/*
 * Drives the server dialog with real key presses and clicks against a MariaDB server that is
 * started once for the whole class. init gives each case its own temporary database, message and
 * process recorders, and default connection settings. A typical case opens the dialog, types other
 * settings, presses Ok, and then checks which window is open, which messages were recorded and
 * what was stored. Passwords are checked twice: the stored form must not show the plain text, and
 * reading the settings back must give it again.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "MariaDbServer.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "admin/RegionalSettings.h"
#include "app/FrmLokasiServer.h"
#include "app/FrmOperatorPertama.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "app/StartupScreensImpl.h"
#include "frames/Windows.h"
#include "app/frmLogin.h"
#include "data/Database.h"
#include "data/SecretBox.h"
#include "data/UserSettings.h"
#include "ui/BubbleButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QtTest>

namespace {

} // namespace

// The server dialog against a MariaDB server of the test's own.
class TestServerDialog : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server;
    // Made in init and dropped in cleanup, so no case sees the files of the one before.
    std::unique_ptr<TempDatabase> m_temp;
    // Installed anew for each case, so the recorded messages and process endings start empty.
    // Checks such as "exactly one message" depend on that.
    TestSeams m_seams;

    // Goes through the program's own start-up screens and then looks the window up, so the cases
    // test the dialog as the program opens it.
    FrmLokasiServer *openDialog()
    {
        RealStartupScreens().showServerLocation();
        return Windows::find<FrmLokasiServer>();
    }

    QLineEdit *box(QWidget *dialog, const char *name)
    {
        return dialog->findChild<QLineEdit *>(QLatin1String(name));
    }

    void type(QWidget *dialog, const char *name, const QString &text)
    {
        QLineEdit *edit = box(dialog, name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Pending deletions are carried out before this returns, because the callers then ask which
    // windows still exist.
    void clickOk(QWidget *dialog)
    {
        auto *button = dialog->findChild<BubbleButton *>(QStringLiteral("CmdOk"));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        flushDeletes();
    }

    // Reads the settings store itself and not the program state, so it shows what was really
    // written. The password comes back in its stored form.
    QString stored(const char *key)
    {
        return UserSettings(QStringLiteral("ZELP")).value(QStringLiteral("SERVER"),
                                                          QLatin1String(key));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString missing = MariaDbServer::missingPrograms();
        // A skip in initTestCase skips every case of the class, so a machine without the server
        // programs reports no failure.
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("MariaDB server programs not installed: ") + missing));
        QString error;
        QVERIFY2(m_server.startWithUser(QStringLiteral("kasir"), QStringLiteral("rahasia"), &error),
                 qPrintable(error));
        // This account can log in but is granted nothing, which the "no rights" row needs: the
        // login succeeds and the use of the database is refused.
        QVERIFY(m_server.runAsRoot({"CREATE USER 'tamu'@'127.0.0.1' IDENTIFIED BY 'tamu'"}));
    }

    // Puts back the settings the dialog should show when it opens.
    // showsTheSettingsButNeverThePassword compares its boxes with these very values, and other
    // cases type over them.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        RegionalSettings::setLocaleName(QStringLiteral("en_US"));
        ProgramState &s = programState();
        s.DatabaseKind = QStringLiteral("mysql");
        s.MySqlServer = QStringLiteral("localhost");
        s.MySqlPort = QStringLiteral("3306");
        s.MySqlUser = QStringLiteral("root");
        s.MySqlDatabaseName = QStringLiteral("NamaDatabase");
    }

    void cleanup()
    {
        // The windows close first, while the program state and the temporary database they were
        // opened with still exist.
        closeWindows({QStringLiteral("frmLogin"), QStringLiteral("FrmUtama"),
                      QStringLiteral("FrmOperatorPertama"), QStringLiteral("FrmLokasiServer")});
        resetProgramState();
        m_temp.reset();
    }

    void cleanupTestCase() { m_server.stop(); }

    void showsTheSettingsButNeverThePassword()
    {
        programState().MySqlPassword = QStringLiteral("tersimpan");
        FrmLokasiServer *dialog = openDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(box(dialog, "TxtDatabaseServer")->text(), QStringLiteral("localhost"));
        QCOMPARE(box(dialog, "TxtDatabasePort")->text(), QStringLiteral("3306"));
        QCOMPARE(box(dialog, "TxtDatabaseUser")->text(), QStringLiteral("root"));
        QCOMPARE(box(dialog, "TxtDatabasePassword")->text(), QString());
    }

    // Nothing answers on port 1, so Ok fails. The typed values carry spaces on purpose: server and
    // port come back trimmed, " 1 " as "1", while " kasir " keeps its spaces, as they may belong
    // to a user name.
    void stoppedServerBringsTheDialogBackWithTheTypedSettings()
    {
        FrmLokasiServer *dialog = openDialog();
        type(dialog, "TxtDatabaseServer", QStringLiteral(" 127.0.0.1 "));
        type(dialog, "TxtDatabasePort", QStringLiteral(" 1 "));
        type(dialog, "TxtDatabaseUser", QStringLiteral(" kasir "));
        type(dialog, "TxtDatabasePassword", QStringLiteral("rahasia"));
        clickOk(dialog);
        // The same object must come back, not a new dialog that looks like it.
        QCOMPARE(Windows::find<FrmLokasiServer>(), dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(box(dialog, "TxtDatabaseServer")->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(box(dialog, "TxtDatabasePort")->text(), QStringLiteral("1"));
        QCOMPARE(box(dialog, "TxtDatabaseUser")->text(), QStringLiteral(" kasir "));
        QCOMPARE(box(dialog, "TxtDatabasePassword")->text(), QString());
        QVERIFY(!Windows::find<frmLogin>());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QVERIFY(m_seams.messages->shown.first().text.startsWith(
            QStringLiteral("Server database tidak menjawab di 127.0.0.1 port 1. ")));
        // Stored all the same, the password protected.
        QCOMPARE(stored("MySQLSERVER"), QStringLiteral("127.0.0.1"));
        QCOMPARE(stored("MySQLPORT"), QStringLiteral("1"));
        QCOMPARE(stored("MySQLUSER"), QStringLiteral(" kasir "));
        // Both checks are needed: an empty value would also contain no plain password, so the
        // first one shows that something was stored.
        QVERIFY(!stored("MySQLPASSWORD").isEmpty());
        QVERIFY(!stored("MySQLPASSWORD").contains(QStringLiteral("rahasia")));
        ReadMySqlSettings();
        QCOMPARE(programState().MySqlPassword, QStringLiteral("rahasia"));
    }

    // Each refusal says why before the dialog comes back; no login window opens.
    void refusedConnectionSaysWhy_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reason");
        // The port is known only once the server runs. Qt calls initTestCase before the data
        // functions, so it can be read here.
        const QString port = QString::number(m_server.port());
        QTest::newRow("wrong password") << port << "kasir" << "salah"
                                        << "Server database menolak user \"kasir\" dengan "
                                           "password itu.";
        QTest::newRow("wrong port") << "1" << "kasir" << "rahasia"
                                    << "Server database tidak menjawab di 127.0.0.1 port 1.";
        // Name and password are right here; only the rights on the database are lacking, so the
        // reason names the database and not the login.
        QTest::newRow("no rights") << port << "tamu" << "tamu"
                                   << "User \"tamu\" tidak boleh memakai atau membuat "
                                      "database NamaDatabase di server ini.";
    }

    void refusedConnectionSaysWhy()
    {
        QFETCH(QString, port);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, reason);
        FrmLokasiServer *dialog = openDialog();
        type(dialog, "TxtDatabaseServer", QStringLiteral("127.0.0.1"));
        type(dialog, "TxtDatabasePort", port);
        type(dialog, "TxtDatabaseUser", user);
        type(dialog, "TxtDatabasePassword", password);
        clickOk(dialog);
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest &warning = m_seams.messages->shown.first();
        QVERIFY2(warning.text.startsWith(reason), qPrintable(warning.text));
        QCOMPARE(warning.title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(warning.icon, MsgIcon::Warning);
        QCOMPARE(Windows::find<FrmLokasiServer>(), dialog);
        QVERIFY(dialog->isVisible());
        // The typed user stays, so that the operator corrects only what was wrong.
        QCOMPARE(box(dialog, "TxtDatabaseUser")->text(), user);
        QVERIFY(!Windows::find<frmLogin>());
        QVERIFY(!Windows::find<FrmOperatorPertama>());
    }

    // "localhost" with the test server's port reaches that server, not the socket's.
    void localhostReachesTheGivenPort()
    {
        FrmLokasiServer *dialog = openDialog();
        type(dialog, "TxtDatabaseServer", QStringLiteral("localhost"));
        type(dialog, "TxtDatabasePort", QString::number(m_server.port()));
        type(dialog, "TxtDatabaseUser", QStringLiteral("kasir"));
        type(dialog, "TxtDatabasePassword", QStringLiteral("rahasia"));
        clickOk(dialog);
        // value(0) gives an empty request when the list is empty, where first() would not be
        // allowed, as the failure text may be built even when the check passes.
        QVERIFY2(m_seams.messages->shown.isEmpty(),
                 qPrintable(m_seams.messages->shown.value(0).text));
        QVERIFY(!Windows::find<FrmLokasiServer>());
        // Which of the two windows opens depends on whether the database already has an operator.
        // This case only asks that the server was reached.
        QVERIFY(Windows::find<FrmOperatorPertama>() || Windows::find<frmLogin>());
        QCOMPARE(stored("MySQLSERVER"), QStringLiteral("localhost"));
    }

    void runningServerLeadsToTheLogin()
    {
        FrmLokasiServer *dialog = openDialog();
        type(dialog, "TxtDatabaseServer", QStringLiteral("127.0.0.1"));
        type(dialog, "TxtDatabasePort", QString::number(m_server.port()));
        type(dialog, "TxtDatabaseUser", QStringLiteral("kasir"));
        type(dialog, "TxtDatabasePassword", QStringLiteral("rahasia"));
        clickOk(dialog);
        QVERIFY(!Windows::find<FrmLokasiServer>());
        // A new server database has no operator yet.
        QVERIFY(Windows::find<FrmOperatorPertama>());
        QCOMPARE(stored("MySQLSERVER"), QStringLiteral("127.0.0.1"));
        QCOMPARE(stored("MySQLPORT"), QString::number(m_server.port()));
        QCOMPARE(stored("MySQLUSER"), QStringLiteral("kasir"));
        QVERIFY(!stored("MySQLPASSWORD").contains(QStringLiteral("rahasia")));
        ReadMySqlSettings();
        QCOMPARE(programState().MySqlPassword, QStringLiteral("rahasia"));
    }

    // The settings are written first and Ok is pressed with nothing typed. The dialog closing
    // shows that the stored password was used to connect, and reading back shows that the empty
    // box did not overwrite it.
    void untouchedPasswordBoxKeepsTheStoredPassword()
    {
        ProgramState &s = programState();
        s.MySqlServer = QStringLiteral("127.0.0.1");
        s.MySqlPort = QString::number(m_server.port());
        s.MySqlUser = QStringLiteral("kasir");
        s.MySqlPassword = QStringLiteral("rahasia");
        WriteMySqlSettings();
        FrmLokasiServer *dialog = openDialog();
        clickOk(dialog);
        QVERIFY(!Windows::find<FrmLokasiServer>());
        ReadMySqlSettings();
        QCOMPARE(programState().MySqlPassword, QStringLiteral("rahasia"));
    }

    // A key file of the wrong size: the server answers, but the password is not kept, and
    // the user is told so; the key file, which may open other values, stays as it was.
    void unusableKeyFileIsSaidAndKept()
    {
        const QString key = SecretBox::keyFilePath();
        // The folder is made first, because opening a file for writing does not create missing
        // folders.
        QVERIFY(QDir().mkpath(QFileInfo(key).absolutePath()));
        // The 32 hex digits make 16 bytes. They are compared byte for byte at the end, so a newly
        // made key would be noticed.
        const QByteArray random = QByteArray::fromHex("8f1e2d3c4b5a69788796a5b4c3d2e1f0");
        QFile file(key);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(random);
        file.close();
        FrmLokasiServer *dialog = openDialog();
        type(dialog, "TxtDatabaseServer", QStringLiteral("127.0.0.1"));
        type(dialog, "TxtDatabasePort", QString::number(m_server.port()));
        type(dialog, "TxtDatabaseUser", QStringLiteral("kasir"));
        type(dialog, "TxtDatabasePassword", QStringLiteral("rahasia"));
        clickOk(dialog);
        // An unusable key file must not stop the work: the connection succeeds and the program
        // goes on, with a warning.
        QVERIFY(Windows::find<FrmOperatorPertama>() || Windows::find<frmLogin>());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest said = m_seams.messages->shown.first();
        QVERIFY2(said.text.contains(QStringLiteral("Password server tidak disimpan: File kunci ")
                                    + key + QStringLiteral(" tidak bisa dipakai")),
                 qPrintable(said.text));
        QVERIFY(!said.text.contains(QStringLiteral("rahasia")));
        QCOMPARE(said.icon, MsgIcon::Warning);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), random);
        // Just the password is held back; the user name is stored as usual.
        QCOMPARE(stored("MySQLPASSWORD"), QString());
        QCOMPARE(stored("MySQLUSER"), QStringLiteral("kasir"));
    }

    // The recorder notes the request to end the program instead of ending it, so the dialog is
    // still there for the second try. Closing the window adds the first 0 and CmdCancel the
    // second.
    void closeButtonIsCancel()
    {
        FrmLokasiServer *dialog = openDialog();
        dialog->close();
        QCOMPARE(m_seams.processes->endings, QList<int>{0});
        auto *cancel = dialog->findChild<BubbleButton *>(QStringLiteral("CmdCancel"));
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        QCOMPARE(m_seams.processes->endings, (QList<int>{0, 0}));
    }
};

QTEST_MAIN(TestServerDialog)
#include "tst_serverdialog.moc"
