/*
 * Checks the backup of a database through an external dump program: the command line shown to the
 * user, the arguments really passed, the search for the program, and the run with its messages and
 * target file. Most runs use a shell script that notes its arguments and password in its own
 * folder and is steered by the files "exitcode" and "hold" there. BackupMySql() returns while the
 * dump is still running, so tests wait for serverDumpRunning() to turn false before they judge the
 * result. The last test dumps from a real server and is skipped where its programs are missing.
 */
#include "MariaDbServer.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "admin/ServerDump.h"
#include "frames/ProgramState.h"
#include "data/Database.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the dump program: notes its arguments and whether it was handed a
// password, writes a dump, waits while a "hold" file exists, and exits with the code
// in its "exitcode" file.
const char kFakeDump[] = R"(#!/bin/sh
here=$(dirname "$0")
for a in "$@"; do printf '%s\n' "$a"; done > "$here/args.txt"
rm -f "$here/pwd.txt"
if [ "${MYSQL_PWD+set}" = set ]; then printf '%s' "$MYSQL_PWD" > "$here/pwd.txt"; fi
echo "CREATE TABLE MASTERUSER (Nama text);"
while [ -e "$here/hold" ]; do sleep 0.05; done
exit $(cat "$here/exitcode")
)";

// A file that cannot be opened gives "<missing>", so it does not pass for an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A short write counts as a failure too, so a test never goes on with half a script.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestServerDump : public QObject
{
    Q_OBJECT

private:
    TestSeams m_seams;
    std::unique_ptr<QTemporaryDir> m_dir;

    // Blanks in both folders, as in a Windows-style "Program Files".
    QString programDir() const { return m_dir->path() + QStringLiteral("/program folder"); }
    // Apart from the program folder, so that targetFolderFiles() sees only what a dump leaves
    // behind and not the script's notes.
    QString targetDir() const { return m_dir->path() + QStringLiteral("/dump folder"); }

    // Sets "exitcode" back to 0 at each call, so a test that wants another code must write it
    // afterwards. The owner's execute bit is added because a newly written file does not have it.
    void installFake(const QByteArray &script = kFakeDump, const char *name = "mariadb-dump")
    {
        const QString path = programDir() + QLatin1Char('/') + QLatin1String(name);
        QVERIFY(writeFile(path, script));
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner));
        QVERIFY(writeFile(programDir() + QStringLiteral("/exitcode"), "0"));
    }

    // Fills the program state from which BackupMySql() takes its connection values, so it comes
    // before that call. A test may still replace a single value afterwards, as
    // refusedValuesStartNothing() does with the database name.
    void useServer(const QString &user, const QString &password)
    {
        ProgramState &s = programState();
        s.MySqlServer = QStringLiteral("db.example");
        s.MySqlPort = QStringLiteral("3307");
        s.MySqlUser = user;
        s.MySqlPassword = password;
        s.MySqlDatabaseName = QStringLiteral("NamaDatabase");
    }

    // A box with another title, icon or button set adds a marker to the list, so comparing the
    // texts checks the look of the boxes as well.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &request : m_seams.messages->shown) {
            texts << request.text;
            if (request.title != QLatin1String("Tirvalo") || request.icon != MsgIcon::None
                || request.buttons != MsgButtons::Ok)
                texts << QStringLiteral("<box not plain>");
        }
        return texts;
    }

    // Waits for the message that ends a started dump.
    bool waitForEnd(int messages = 2)
    {
        // qWaitFor() keeps the event loop running, which the end of the process needs to be
        // noticed. The count is read once, right after the dump has ended, so the closing message
        // must be there by then. Two is the usual number: the command line, then the result.
        return QTest::qWaitFor([] { return !serverDumpRunning(); }, 10000)
               && m_seams.messages->shown.size() == messages;
    }

    QStringList targetFolderFiles() const
    {
        // Hidden files count as well, so a temporary part left under a dotted name would be
        // noticed.
        return QDir(targetDir()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

private slots:
    void init()
    {
        m_seams = TestSeams::install();
        // The dump program of these tests is a script of their own, really run.
        m_seams.processes->runsReallyStart = true;
        // The program state is shared by the whole process, so values from an earlier test would
        // otherwise carry over.
        resetProgramState();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(programDir()));
        QVERIFY(QDir().mkpath(targetDir()));
        // A password variable from the shell that started the tests must not influence them.
        qunsetenv("MYSQL_PWD");
    }

    void cleanup()
    {
        // A dump still running after a failed test would go on using the folders deleted below, so
        // its end is awaited first.
        QTRY_VERIFY_WITH_TIMEOUT(!serverDumpRunning(), 10000);
        qunsetenv("MYSQL_PWD");
        m_dir.reset();
    }

    // Each value is put in double quotes and each "%" is doubled. An empty expected line means
    // that the values are refused.
    void commandLine_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "root" << "NamaDatabase" << "/data/a.sql"
                               << R"(mysqldump -u "root" "NamaDatabase" >"/data/a.sql")";
        QTest::newRow("blanks")
            << "kasir toko" << "Nama Database" << "/my dumps/a b.sql"
            << R"(mysqldump -u "kasir toko" "Nama Database" >"/my dumps/a b.sql")";
        QTest::newRow("percent doubled everywhere")
            << "a%b" << "%db%" << "/d/100%.sql"
            << R"(mysqldump -u "a%%b" "%%db%%" >"/d/100%%.sql")";
        // Empty values keep their pairs of quotes, so the parts of the line stay in their places.
        QTest::newRow("empty values") << "" << "" << ""
                                      << R"(mysqldump -u "" "" >"")";
        // Dollar signs and backticks stay as they are. This line is only shown; dumpRuns() checks
        // that such values are not evaluated when the dump runs.
        QTest::newRow("shell characters kept")
            << "$(id)" << "`id`" << "/d/$HOME;&|.sql"
            << R"x(mysqldump -u "$(id)" "`id`" >"/d/$HOME;&|.sql")x";
        // A double quote inside a value would end its quoted part early, and a line break would
        // split the line. Both give an empty line, from which BackupMySql() refuses to start.
        QTest::newRow("quote in user") << "a\"b" << "db" << "/d/a.sql" << QString();
        QTest::newRow("quote in database") << "root" << "d\"b" << "/d/a.sql" << QString();
        QTest::newRow("quote in target") << "root" << "db" << "/d/\"a\".sql" << QString();
        QTest::newRow("line feed in user") << "a\nb" << "db" << "/d/a.sql" << QString();
        QTest::newRow("return in database") << "root" << "d\rb" << "/d/a.sql" << QString();
        QTest::newRow("line feed in target") << "root" << "db" << "/d/a\n.sql" << QString();
    }

    void commandLine()
    {
        QFETCH(QString, user);
        QFETCH(QString, database);
        QFETCH(QString, target);
        QFETCH(QString, line);
        QCOMPARE(dumpCommandLine(user, database, target), line);
    }

    void arguments_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("server and port") << "db.example" << "3307" << "NamaDatabase"
                                         << QStringList{"--user=u", "--host=db.example",
                                                        "--port=3307", "--", "NamaDatabase"};
        // The client would take the local socket and ignore the port.
        QTest::newRow("localhost, other port") << "localhost" << "3310" << "d"
                                               << QStringList{"--user=u", "--host=127.0.0.1",
                                                              "--port=3310", "--", "d"};
        QTest::newRow("localhost, default port") << "localhost" << "3306" << "d"
                                                 << QStringList{"--user=u", "--host=localhost",
                                                                "--port=3306", "--", "d"};
        // An empty server or port drops its option, but the database name stays as the last
        // argument even when it is empty.
        QTest::newRow("nothing stored") << "" << "" << ""
                                        << QStringList{"--user=u", "--", ""};
        // The "--" ends the options, so this name is taken as a database and does not ask for a
        // dump of all of them.
        QTest::newRow("database like an option") << "h" << "" << "--all-databases"
                                                 << QStringList{"--user=u", "--host=h", "--",
                                                                "--all-databases"};
    }

    void arguments()
    {
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QString, database);
        QFETCH(QStringList, expected);
        QCOMPARE(dumpArguments(QStringLiteral("u"), server, port, database), expected);
    }

    void programLookup()
    {
        const QString system = m_dir->path() + QStringLiteral("/system bin");
        QVERIFY(QDir().mkpath(system));
        const QStringList folders{programDir(), system};
        QCOMPARE(findDumpProgram(folders), QString());

        installFake(kFakeDump, "mysqldump");
        // The copy keeps the permissions of its source, so it can be run as well.
        QFile::copy(programDir() + "/mysqldump", system + "/mariadb-dump");
        // The order of the folders comes before the order of the names: mysqldump in the first
        // folder wins over mariadb-dump in the second.
        QCOMPARE(findDumpProgram(folders), programDir() + QStringLiteral("/mysqldump"));
        installFake(kFakeDump, "mariadb-dump");
        // Within one folder mariadb-dump is preferred to mysqldump.
        QCOMPARE(findDumpProgram(folders), programDir() + QStringLiteral("/mariadb-dump"));

        // A file that cannot be run is passed over; a relative folder is never searched.
        for (const char *name : {"mariadb-dump", "mysqldump"})
            QFile::setPermissions(programDir() + '/' + name, QFile::ReadOwner);
        QCOMPARE(findDumpProgram(folders), system + QStringLiteral("/mariadb-dump"));
        QCOMPARE(findDumpProgram({QStringLiteral("."), QString()}), QString());
        const QStringList defaults = dumpProgramFolders();
        // The first default folder is left out of the comparison; the three after it are fixed.
        QCOMPARE(defaults.mid(1), (QStringList{"/usr/bin", "/usr/local/bin", "/bin"}));
    }

    void dumpRuns_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("earlierFile");
        QTest::newRow("exit 0, blanks in path") << "kasir" << "rahasia" << "dump hari ini.sql"
                                                << 0 << false;
        QTest::newRow("exit 0 replaces an earlier file") << "kasir" << "rahasia" << "a.sql"
                                                         << 0 << true;
        QTest::newRow("user with percent") << "ka%sir%" << "p%w" << "a.sql" << 0 << false;
        // The test puts a password into its own environment, so with an empty one the variable
        // must be removed for the dump, not merely left alone.
        QTest::newRow("empty password, one inherited") << "root" << "" << "a.sql" << 0 << false;
        QTest::newRow("password of any script") << "root" << "pässwörd ✓ -- $(x)" << "a.sql"
                                                << 0 << false;
        // The script prints its table before it exits with 1, so there is output that must be
        // thrown away and not put over the earlier file.
        QTest::newRow("exit 1 keeps the earlier file") << "kasir" << "rahasia" << "a.sql"
                                                       << 1 << true;
        QTest::newRow("exit 1 leaves no file") << "kasir" << "rahasia" << "a.sql" << 1 << false;
        // If a shell evaluated this name, it would create a file "pwned"; the test looks for one
        // at its end.
        QTest::newRow("command substitution in path") << "kasir" << "rahasia"
                                                      << "$(touch pwned).sql" << 0 << false;
        QTest::newRow("backticks in path") << "kasir" << "rahasia" << "`touch pwned`.sql"
                                           << 0 << false;
        QTest::newRow("command substitution in user") << "$(touch pwned)" << "rahasia"
                                                      << "a.sql" << 0 << false;
    }

    void dumpRuns()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, targetName);
        QFETCH(int, exitCode);
        QFETCH(bool, earlierFile);
        installFake();
        // After installFake(), which has just set the code to 0.
        QVERIFY(writeFile(programDir() + "/exitcode", QByteArray::number(exitCode)));
        useServer(user, password);
        // A value from our own environment must never reach the dump.
        qputenv("MYSQL_PWD", "inherited");
        const QString target = targetDir() + QLatin1Char('/') + targetName;
        if (earlierFile)
            QVERIFY(writeFile(target, "earlier dump"));

        // The folder list limits the search to the script, so a dump program installed on the
        // machine is not run.
        BackupMySql(target, {programDir()});
        QVERIFY(waitForEnd());

        const QString line = dumpCommandLine(user, QStringLiteral("NamaDatabase"), target);
        QVERIFY(!line.isEmpty());
        // The command line is shown first, the outcome after the run: "berhasil" for exit code 0,
        // otherwise "gagal".
        QCOMPARE(shownTexts(), (QStringList{line, exitCode == 0 ? "berhasil" : "gagal"}));
        const QStringList expectedArguments = dumpArguments(user, "db.example", "3307",
                                                            "NamaDatabase");
        // The script writes one argument to a line, so a value with blanks that had been split
        // would show up as extra lines.
        QCOMPARE(QString::fromUtf8(readAll(programDir() + "/args.txt")),
                 expectedArguments.join('\n') + '\n');
        QCOMPARE(m_seams.processes->runs.size(), 1);
        const ProcessRun &run = m_seams.processes->runs.first();
        QCOMPARE(run.program, programDir() + QStringLiteral("/mariadb-dump"));
        QCOMPARE(run.arguments, expectedArguments);
        // The script writes pwd.txt only if MYSQL_PWD is set at all, so a missing file proves that
        // the variable was not passed on, not even empty.
        if (password.isEmpty()) {
            QVERIFY(!QFile::exists(programDir() + "/pwd.txt"));
        } else {
            // The password travels in the environment alone: it may appear neither among the
            // arguments, which other users can see in a process list, nor in a message.
            QCOMPARE(QString::fromUtf8(readAll(programDir() + "/pwd.txt")), password);
            for (const QString &argument : run.arguments)
                QVERIFY2(!argument.contains(password), qPrintable(argument));
            for (const QString &text : shownTexts())
                QVERIFY2(!text.contains(password), qPrintable(text));
        }

        // Only the target itself, never a half-written part beside it.
        const QString content = exitCode == 0 ? QStringLiteral("CREATE TABLE MASTERUSER")
                                              : QStringLiteral("earlier dump");
        // Exit 0 leaves the new dump, exit 1 leaves the earlier file untouched, and exit 1 without
        // an earlier file leaves the folder empty.
        if (exitCode == 0 || earlierFile) {
            QCOMPARE(targetFolderFiles(), QStringList{targetName});
            QVERIFY2(readAll(target).startsWith(content.toUtf8()), readAll(target).constData());
        } else {
            QCOMPARE(targetFolderFiles(), QStringList());
        }
        // Both folders are checked because a shell could have run in either one.
        QVERIFY(!QFile::exists(QDir::current().filePath("pwned")));
        QVERIFY(!QFile::exists(programDir() + "/pwned"));
    }

    // Values that a command line cannot carry start nothing and leave no file.
    void refusedValuesStartNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("targetName");
        QTest::newRow("quote in path") << "kasir" << "NamaDatabase" << "a\"b.sql";
        QTest::newRow("quote in user") << "ka\"sir" << "NamaDatabase" << "a.sql";
        QTest::newRow("line break in database") << "kasir" << "Nama\nDatabase" << "a.sql";
    }

    void refusedValuesStartNothing()
    {
        QFETCH(QString, user);
        QFETCH(QString, database);
        QFETCH(QString, targetName);
        installFake();
        useServer(user, QStringLiteral("rahasia"));
        // Put in after useServer(), which has just set the usual name.
        programState().MySqlDatabaseName = database;
        BackupMySql(targetDir() + QLatin1Char('/') + targetName, {programDir()});
        // Only the result is shown: no command line can be built from these values, so none
        // precedes it. The refusal is immediate, and there is no end to wait for.
        QCOMPARE(shownTexts(), QStringList{"gagal"});
        QVERIFY(m_seams.processes->runs.isEmpty());
        QVERIFY(!serverDumpRunning());
        QCOMPARE(targetFolderFiles(), QStringList());
    }

    // What fails before or at the start: the line was shown, then "gagal", and the earlier
    // file stays as it was.
    void failuresAroundTheStart_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("no dump program") << "missing";
        QTest::newRow("program that cannot run") << "broken";
        QTest::newRow("target folder missing") << "folder";
        QTest::newRow("program crashes") << "crash";
    }

    void failuresAroundTheStart()
    {
        QFETCH(QString, failure);
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        QString target = targetDir() + QStringLiteral("/a.sql");
        QVERIFY(writeFile(target, "earlier dump"));
        // An ELF signature followed by plain text: the file may be executed, but the system cannot
        // load it, so the start itself fails. The literal is in two parts because the E would
        // otherwise be read as another hex digit of the escape.
        if (failure == "broken")
            installFake(QByteArray("\x7f" "ELF not really", 14));
        else if (failure == "crash")
            installFake("#!/bin/sh\necho partial\nkill -9 $$\n");
        else
            installFake();
        if (failure == "missing")
            QFile::remove(programDir() + "/mariadb-dump");
        // The missing folder is only in the new target, so the earlier file one level up can still
        // be checked below.
        if (failure == "folder")
            target = targetDir() + QStringLiteral("/no such folder/a.sql");

        BackupMySql(target, {programDir()});
        QVERIFY(waitForEnd());
        QCOMPARE(shownTexts().last(), QStringLiteral("gagal"));
        QCOMPARE(targetFolderFiles(), QStringList{"a.sql"});
        QCOMPARE(readAll(targetDir() + "/a.sql"), QByteArray("earlier dump"));
    }

    // The dump runs while the program goes on; a second one waits for none and is refused.
    void oneDumpAtATimeWithoutWaiting()
    {
        installFake();
        // While this file exists the script stays in its loop, which keeps the dump running for as
        // long as the test needs.
        QVERIFY(writeFile(programDir() + "/hold", ""));
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        const QString target = targetDir() + QStringLiteral("/a.sql");

        BackupMySql(target, {programDir()});
        QVERIFY(serverDumpRunning());
        // Just the command line so far: BackupMySql() has returned without waiting for the result.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        // The script writes its arguments before it waits, so this file shows that the process is
        // under way and not merely started.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programDir() + "/args.txt"), 10000);
        QVERIFY(serverDumpRunning());
        BackupMySql(targetDir() + QStringLiteral("/b.sql"), {programDir()});
        // The second call adds "gagal" alone, without a command line, and the running dump is not
        // disturbed.
        QCOMPARE(shownTexts().mid(1), QStringList{"gagal"});
        QCOMPARE(m_seams.processes->runs.size(), 1);
        // The output has not reached the target name yet; it appears there only once the dump has
        // succeeded.
        QVERIFY(!QFile::exists(target));

        QFile::remove(programDir() + "/hold");
        // Three messages: the first dump's command line, the refusal of the second, and the first
        // dump's result.
        QVERIFY(waitForEnd(3));
        QCOMPARE(shownTexts().last(), QStringLiteral("berhasil"));
        QCOMPARE(targetFolderFiles(), QStringList{"a.sql"});
    }

    // A real dump by a user with a password, on a server of the test's own.
    void realDumpHoldsTheOperatorTable()
    {
        const QString missing = MariaDbServer::missingPrograms();
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("MariaDB server programs not installed: ") + missing));
        // The first default folder is left out, so only a dump program in the system folders
        // counts here.
        if (findDumpProgram(dumpProgramFolders().mid(1)).isEmpty())
            QSKIP("No dump program installed");
        MariaDbServer server;
        QString error;
        // A percent sign and a blank in the password show that it reaches the real program
        // unchanged.
        QVERIFY2(server.startWithUser(QStringLiteral("kasir"), QStringLiteral("ra%ha sia"),
                                      &error),
                 qPrintable(error));
        TempDatabase temp;
        ProgramState &s = programState();
        s.DatabaseKind = QStringLiteral("mysql");
        // The numeric address makes the client connect over TCP, where the port of this server
        // applies; "localhost" could lead to the socket of another one.
        s.MySqlServer = QStringLiteral("127.0.0.1");
        s.MySqlPort = QString::number(server.port());
        s.MySqlUser = QStringLiteral("kasir");
        s.MySqlPassword = QStringLiteral("ra%ha sia");
        s.MySqlDatabaseName = QStringLiteral("NamaDatabase");
        // The order matters: the server connection comes first, the database is created through
        // it, and only then can a connection to that database be opened and the tables made.
        QVERIFY(OpenMySqlServerConnection());
        CreateMySqlDatabase();
        QVERIFY(OpenDatabaseConnection());
        CreateSchemaTables();
        const QString insert = QStringLiteral(
            "INSERT INTO NamaDatabase.MASTERUSER (Nama, Kode) VALUES ('Operator Dump', 'K1')");
        QVERIFY2(server.runAsRoot({insert}, &error), qPrintable(error));
        // If this value reached the dump program, the login would fail and the result would be
        // "gagal".
        qputenv("MYSQL_PWD", "wrong");

        const QString target = targetDir() + QStringLiteral("/dump server.sql");
        BackupMySql(target);
        // A real dump gets more time than the script, a minute instead of ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!serverDumpRunning(), 60000);
        QCOMPARE(shownTexts().last(), QStringLiteral("berhasil"));
        const QByteArray dump = readAll(target);
        // Compared in upper case because a server may store table names in lower case, depending
        // on its settings.
        QVERIFY2(dump.toUpper().contains("CREATE TABLE `MASTERUSER`"),
                 dump.left(400).constData());
        QVERIFY(dump.contains("Operator Dump"));
        // The password must not end up in the file either.
        QVERIFY(!dump.contains("ra%ha sia"));
        QCOMPARE(targetFolderFiles(), QStringList{"dump server.sql"});
        // Both connections are closed while the server object still exists; it is destroyed only
        // when this method returns.
        programState().MainConnection.reset();
        programState().ServerConnection.reset();
        resetProgramState();
    }
};

QTEST_MAIN(TestServerDump)
#include "tst_serverdump.moc"
