/*
 * Drives the program start through a set of screens that records instead of showing. Most start-up
 * cases fill database.ini or the shared program state, run one entry point, and then compare the
 * list of recorded names ("login", "location", "server") with the route expected. Warnings,
 * process starts and process endings go to test seams, so a restart can be checked without ending
 * the test. Fresh seams and screens are installed before each case, but the program state is
 * shared, so a case sets the fields it depends on. The remaining cases check plain functions: kind
 * and edition matching, build constants and date texts.
 */
#include "BuildConfig.h"
#include "RecordingScreens.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/BuildConstants.h"
#include "frames/ProgramState.h"
#include "app/Startup.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/SqlValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Start-up holds a pointer to this member from init() to cleanup(), so it has to live as long
    // as the test object.
    RecordingScreens m_screens;
    TestSeams m_seams;

    // A failed QVERIFY in here returns from this helper alone: the case is marked as failed, but
    // its caller goes on. Opening for writing empties an older file first, so the content is
    // exactly the bytes given.
    static void writeIni(const QByteArray &content)
    {
        QFile file(databaseIniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void init()
    {
        // Assigning a new value clears the names recorded by the case before and undoes a
        // loginWorks set to false, while the address handed over on the next line stays the same.
        m_screens = RecordingScreens();
        setStartupScreens(&m_screens);
        m_seams = TestSeams::install();
    }

    // The one warning that came before the server dialog.
    QString serverWarning() const
    {
        const QList<MessageRequest> &shown = m_seams.messages->shown;
        // With no box, several boxes, or one with another title or icon, the caller gets a fixed
        // text instead. It matches none of the expected beginnings, so the check fails and prints
        // that text as the reason.
        if (shown.size() != 1 || shown.first().title != QLatin1String("Koneksi Gagal")
            || shown.first().icon != MsgIcon::Warning)
            return QStringLiteral("no single warning");
        return shown.first().text;
    }

    // Qt Test runs this after each case, so start-up keeps no pointer to m_screens once the test
    // object is gone.
    void cleanup() { setStartupScreens(nullptr); }

    // Letter case does not matter, but the rest must match exactly: "MYSQL" is the server kind,
    // while "mysql " with its blank is not. A word that is not known counts as no server.
    void databaseKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("server");
        QTest::newRow("mysql") << "mysql" << true;
        QTest::newRow("MySQL") << "MySQL" << true;
        QTest::newRow("MYSQL") << "MYSQL" << true;
        QTest::newRow("access") << "access" << false;
        QTest::newRow("Access") << "Access" << false;
        QTest::newRow("other") << "sqlite" << false;
        QTest::newRow("mysql with blank") << "mysql " << false;
    }

    void databaseKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, server);
        QCOMPARE(isMySqlKind(kind), server);
    }

    // Unlike the database kind, the edition is matched in its letter case: "umum" has a title,
    // "Umum" gets an empty one, just as an unknown or empty edition does.
    void builtInTitle_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("title");
        const QString title = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
        QTest::newRow("umum") << "umum" << title;
        QTest::newRow("sekolah") << "sekolah" << title;
        QTest::newRow("universitas") << "universitas" << title;
        QTest::newRow("Umum") << "Umum" << QString();
        QTest::newRow("other") << "kantor" << QString();
        QTest::newRow("empty") << "" << QString();
    }

    void builtInTitle()
    {
        QFETCH(QString, edition);
        QFETCH(QString, title);
        QCOMPARE(builtInTitleFor(edition), title);
    }

    void buildConstantsHaveTheirDefaults()
    {
        // Reset first, so that the values compared below come from SetBuildConstants() and not
        // from an earlier case.
        resetProgramState();
        SetBuildConstants();
        const ProgramState &s = programState();
        QCOMPARE(s.ThemeNumber, qint16(1));
        QCOMPARE(s.ProductCode, QStringLiteral("ZELP"));
        // "access" unless the build asks for the server kind.
        QCOMPARE(s.DatabaseKind, QStringLiteral(TIRVALO_DATABASE_KIND));
        QCOMPARE(s.BrandWord, QStringLiteral("kelvamorisan"));
        QCOMPARE(s.VersionText, QStringLiteral("  Versi 10 April 2014"));
        QCOMPARE(s.EditionWord, QStringLiteral("umum"));
        QCOMPARE(s.BuiltInTitle, QStringLiteral("TIRVALO VIDAVA [VEDARUZ]"));
    }

    void goodDatabaseLeadsToLogin()
    {
        TempDatabase temp;
        writeIni(temp.databaseFile().toUtf8() + "\r\n");
        // Emptied so that the path compared below can only have come from database.ini. The line
        // end written after it must not become part of the path.
        programState().DatabasePath.clear();
        StartAccess();
        QCOMPARE(m_screens.shown, QStringList{"login"});
        QCOMPARE(programState().DatabasePath, temp.databaseFile());
        QVERIFY(programState().MainConnection->isOpen());
    }

    void unreachableDatabaseShowsTheLocationDialog_data()
    {
        // An empty value stands for no file at all. "@TEXT@" is a placeholder, because the folder
        // of the text file is not known until the case runs.
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("no database.ini") << QByteArray();
        QTest::newRow("missing file") << QByteArray("/no/such/toko.db\r\n");
        QTest::newRow("blank lines") << QByteArray("\r\n  \r\n");
        QTest::newRow("text file") << QByteArray("@TEXT@\r\n");
    }

    void unreachableDatabaseShowsTheLocationDialog()
    {
        QFETCH(QByteArray, ini);
        TempDatabase temp;
        // The placeholder is replaced in the local copy, which is both written to database.ini and
        // compared with it at the end. The text file closes at the end of this block, so its
        // content is on disk before start-up tries it as a database.
        if (ini.contains("@TEXT@")) {
            QFile text(temp.folder() + QStringLiteral("/catatan.txt"));
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("catatan toko\n");
            ini.replace("@TEXT@", text.fileName().toUtf8());
        }
        if (!ini.isEmpty())
            writeIni(ini);
        programState().DatabasePath.clear();
        StartAccess();
        QCOMPARE(m_screens.shown, QStringList{"location"});
        // A path that leads nowhere is still remembered after the failure.
        if (ini.startsWith("/no/such"))
            QCOMPARE(programState().DatabasePath, QStringLiteral("/no/such/toko.db"));
        // The start-up never writes database.ini.
        QFile file(databaseIniPath());
        if (ini.isEmpty())
            QVERIFY(!file.exists());
        else {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), ini);
        }
    }

    void loginThatCannotShowFallsBackToLocation()
    {
        TempDatabase temp;
        writeIni(temp.databaseFile().toUtf8() + "\r\n");
        // The database opens here, so login is tried first; its refusal alone brings the location
        // dialog second.
        m_screens.loginWorks = false;
        StartAccess();
        QCOMPARE(m_screens.shown, (QStringList{"login", "location"}));
    }

    void stoppedServerShowsTheServerDialog()
    {
        TempDatabase temp;
        programState().DatabaseKind = QStringLiteral("mysql");
        ProgramState &s = programState();
        s.MySqlServer = QStringLiteral("127.0.0.1");
        s.MySqlPort = QStringLiteral("1"); // nothing listens there
        s.MySqlUser = QStringLiteral("root");
        ConnectMySqlAndPrepare();
        QCOMPARE(m_screens.shown, QStringList{"server"});
        // Just the beginning is compared, since the text after the port is not fixed by this case.
        QVERIFY2(serverWarning().startsWith(QStringLiteral(
                     "Server database tidak menjawab di 127.0.0.1 port 1. ")),
                 qPrintable(serverWarning()));
    }

    // "localhost" goes to the local socket only for the default port; nothing listens on
    // this one, so the attempt must fail there instead of reaching the default server.
    void localhostWithAnotherPortIsThatPort()
    {
        TempDatabase temp;
        ProgramState &s = programState();
        s.DatabaseKind = QStringLiteral("mysql");
        s.MySqlServer = QStringLiteral("localhost");
        s.MySqlPort = QStringLiteral("1");
        s.MySqlUser = QStringLiteral("root");
        ConnectMySqlAndPrepare();
        QCOMPARE(m_screens.shown, QStringList{"server"});
        // The warning names the numeric address although "localhost" was set, which shows that the
        // host was changed before the attempt.
        QVERIFY2(serverWarning().contains(QStringLiteral("127.0.0.1")),
                 qPrintable(serverWarning()));
    }

    void serverStartUsesTheStoredSettings()
    {
        TempDatabase temp;
        ProgramState &s = programState();
        s.DatabaseKind = QStringLiteral("mysql");
        s.MySqlServer = QStringLiteral("127.0.0.1");
        s.MySqlPort = QStringLiteral("1");
        s.MySqlUser = QStringLiteral("kasir");
        s.MySqlPassword = QStringLiteral("pw");
        WriteMySqlSettings();
        // Without this clearing, the comparisons below would pass even if StartMySql() read
        // nothing back. Port 1 then makes the connection fail, and the loaded values must survive
        // that failure.
        s.MySqlServer = s.MySqlPort = s.MySqlUser = s.MySqlPassword = QString();
        StartMySql();
        QCOMPARE(m_screens.shown, QStringList{"server"});
        QCOMPARE(s.MySqlServer, QStringLiteral("127.0.0.1"));
        QCOMPARE(s.MySqlPort, QStringLiteral("1"));
        QCOMPARE(s.MySqlUser, QStringLiteral("kasir"));
        QCOMPARE(s.MySqlPassword, QStringLiteral("pw"));
    }

    void portThatIsNotANumberFails()
    {
        TempDatabase temp;
        ProgramState &s = programState();
        s.DatabaseKind = QStringLiteral("mysql");
        s.MySqlServer = QStringLiteral("127.0.0.1");
        // The third character is the letter o. The text must be refused as a port with its own
        // warning, not cut down to 33 and tried.
        s.MySqlPort = QStringLiteral("33o6");
        ConnectMySqlAndPrepare();
        QCOMPARE(m_screens.shown, QStringList{"server"});
        QVERIFY2(serverWarning().startsWith(QStringLiteral("Port \"33o6\" bukan nomor port.")),
                 qPrintable(serverWarning()));
    }

    void connectionFailedRestartWarnsRestartsAndEnds()
    {
        // Installed over the seams of init(), so this case reads its records from the local object
        // and not from m_seams.
        TestSeams seams = TestSeams::install();
        ConnectionFailedRestart();
        QCOMPARE(seams.messages->shown.size(), 1);
        const MessageRequest &box = seams.messages->shown.first();
        QCOMPARE(box.text, QStringLiteral("Lokasi database yang anda pilih tidak bisa diakses, "
                                          "koneksi gagal !         "));
        QCOMPARE(box.title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(box.icon, MsgIcon::Warning);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QCOMPARE(seams.processes->started.size(), 1);
        QCOMPARE(seams.processes->started.first().program,
                 QCoreApplication::applicationFilePath());
        // One ending with exit code 0 is expected, recorded after the program's own file was
        // started again.
        QCOMPARE(seams.processes->endings, QList<int>{0});
    }

    void restartEndsEvenWhenTheNewProcessFails()
    {
        TestSeams seams = TestSeams::install();
        // The new process is refused, yet the old one must still end, with the same code 0.
        seams.processes->startSucceeds = false;
        ConnectionFailedRestart();
        QCOMPARE(seams.processes->endings, QList<int>{0});
    }

    void datesAreBoundAsText()
    {
        const QDate day(2026, 12, 13);
        // Single digits are padded, so 7:05:09 becomes "07:05:09" and the texts sort in the order
        // of time.
        QCOMPARE(sqlDateTime(QDateTime(day, QTime(7, 5, 9))), QStringLiteral("2026-12-13 07:05:09"));
        QCOMPARE(dayStart(day), QStringLiteral("2026-12-13 00:00:00"));
        // The last day of a year checks that the step to the next day carries into month and year.
        QCOMPARE(nextDayStart(QDate(2026, 12, 31)), QStringLiteral("2027-01-01 00:00:00"));
        QCOMPARE(readDateTime(QStringLiteral("2026-12-13 07:05:09")),
                 QDateTime(day, QTime(7, 5, 9)));
        // A value may arrive as text or already as a date and time; both give the same kind of
        // result, and an empty variant gives an invalid one.
        QCOMPARE(readDateTime(QDateTime(day, QTime(1, 2))), QDateTime(day, QTime(1, 2)));
        QVERIFY(!readDateTime(QVariant()).isValid());
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included below
// it.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
