/*
 * Checks the back-office database backup from its button down to copyDatabase(). init() gives each
 * test a temporary SQLite database holding item A01, an empty "copies" folder beside it and a
 * shown window. copyTo() then queues the save dialog's answer and clicks, and the tests compare
 * the recorded messages and the files on disk. readAlone() opens a copy on a connection of its
 * own, so the result comes from that file. A copy killed midway is made by a child process running
 * copyChild(), and the last test tries a MariaDB connection, which has no file to copy.
 */
#include "DamagedFile.h"
#include "ChildProcess.h"
#include "Fixtures.h"
#include "MariaDbServer.h"
#include "RecordingScreens.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/BackOfficeStore.h"
#include "app/FrmBackOffice.h"
#include "frames/ProgramState.h"
#include "app/Startup.h"
#include "data/Database.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlFailure.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSettings>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

#include <sys/resource.h>

namespace {

const QString kDone = QStringLiteral("Database berhasil dibackup");
// Only the first line of a failure message; the tests expect a line break and the reason after it.
const QString kFailed = QStringLiteral("Backup belum berhasil dikerjakan");

// What a database file holds when opened alone: its check and its item codes.
struct FileContent
{
    // "ok" when SQLite finds the file sound; empty when the file could not be opened or checked.
    QString check;
    QStringList codes;
    // SQLite's name for the journal mode: "delete" means a rollback journal, "wal" a separate
    // write-ahead log.
    QString journal;
};

// A file that does not open gives empty fields instead of a failure, so callers have to compare
// with what they expect. The inner block ends the life of the database handle and its query before
// removeDatabase(), which Qt requires to drop a connection that is no longer in use.
FileContent readAlone(const QString &path)
{
    FileContent content;
    const QString name = QStringLiteral("read-") + QFileInfo(path).fileName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Read-only, so a missing file is not created by looking at it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                content.check = query.value(0).toString();
            if (query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next())
                content.journal = query.value(0).toString();
            if (query.exec(QStringLiteral("SELECT Kode FROM MASTERBARANG ORDER BY Kode")))
                while (query.next())
                    content.codes << query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return content;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies database (argument 0) to target (1) with the user settings in folder (2), and
// dies by SIGXFSZ once it has written more than limit (3) bytes to one file: a copy
// killed midway.
int copyChild(const QStringList &arguments)
{
    // Set before the program's state and connection are used, so that the child's user settings go
    // to the given folder and not to those of the person running the tests.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, arguments.at(2));
    resetProgramState();
    programState().DatabaseKind = QStringLiteral("access");
    programState().DatabasePath = arguments.at(0);
    if (!OpenDatabaseConnection())
        return 2;
    // Applied only after the database is open, so the limit bears on the copy and not on the
    // opening. Exit codes tell the steps apart: 2 for no connection, 3 for no limit, 4 for a copy
    // refused with a reason, 0 for a finished copy.
    const rlim_t limit = rlim_t(arguments.at(3).toLongLong());
    const rlimit fileSize{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
        return 3;
    return copyDatabase(*mainConnection(), arguments.at(1)).isEmpty() ? 0 : 4;
}

// The key has to match the mode name passed to startChild() in killedCopyLeavesNothingForLong().
ChildModes childModes()
{
    return {{QStringLiteral("copy"), copyChild}};
}

} // namespace

class TestDatabaseCopy : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    std::unique_ptr<FrmBackOffice> m_window;

    // Only builds the path. The folder exists because init() makes it; the file does not until a
    // test or a copy writes it.
    QString target(const QString &name = QStringLiteral("salinan.db")) const
    {
        return m_temp->folder() + QStringLiteral("/copies/") + name;
    }

    // Chooses the target in the save dialog (empty: cancels) and clicks the button.
    void copyTo(const QString &chosen)
    {
        // Queued before the click, because the click is what opens the dialog that takes the
        // answer.
        m_seams.messages->saveAnswers.enqueue(chosen);
        auto *button = m_window->findChild<BubbleButton *>(QStringLiteral("CmdBackUpDatabase"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &shown : m_seams.messages->shown)
            texts << shown.text;
        return texts;
    }

    // The program still reads the database on the connection it had.
    void stillReads(const std::shared_ptr<Connection> &before)
    {
        // Compares the shared pointers, so a connection that was closed and replaced by an equal
        // one would fail here too.
        QCOMPARE(mainConnection(), before);
        QVERIFY(mainConnection()->isOpen());
        QVERIFY(storedColumn(Tbl::MASTERBARANG, Col::Kode).contains(QStringLiteral("A01")));
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(QDir().mkpath(m_temp->folder() + QStringLiteral("/copies")));
        QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, "A01"}, {Col::Nama, "Tabung"}}));
        m_window = std::make_unique<FrmBackOffice>();
        m_window->resize(1000, 600);
        m_window->show();
    }

    void cleanup()
    {
        // The window goes first, while the database it was opened on still exists.
        m_window.reset();
        m_temp.reset();
    }

    void rowsStillInTheLogReachTheCopy()
    {
        const auto before = mainConnection();
        {
            // Another workstation's write, left in the log: no checkpoint runs.
            QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                            QStringLiteral("writer"));
            writer.setDatabaseName(m_temp->databaseFile());
            QVERIFY(writer.open());
            QSqlQuery query(writer);
            // The setting belongs to this connection alone, and with it the writer's commits stay
            // in the log. The size check on the -wal file below confirms that before the copy is
            // tried.
            QVERIFY(query.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
            QVERIFY(query.prepare(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) "
                                                 "VALUES (?, ?)")));
            // Without an open transaction each exec() commits by itself, so three separate commits
            // are in the log.
            for (const char *code : {"W01", "W02", "W03"}) {
                query.addBindValue(QLatin1String(code));
                query.addBindValue(QStringLiteral("Di log"));
                QVERIFY(query.exec());
            }
            QVERIFY(QFileInfo(m_temp->databaseFile() + QStringLiteral("-wal")).size() > 0);
            // A byte copy of the file alone would miss them.
            const QString bytes = target(QStringLiteral("bytes.db"));
            QVERIFY(QFile::copy(m_temp->databaseFile(), bytes));
            QVERIFY(!readAlone(bytes).codes.contains(QStringLiteral("W01")));

            copyTo(target());
            writer.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));

        QCOMPARE(m_seams.messages->fileDialogs.size(), 1);
        // The folder field carries the suggested file name here, a date followed by
        // "-Database.db".
        QCOMPARE(m_seams.messages->fileDialogs.first().folder,
                 QStringLiteral("2026-12-13-Database.db"));
        QCOMPARE(m_seams.messages->fileDialogs.first().filter,
                 QStringLiteral("Backup Database (*.db)"));
        // A copy shows three messages in order: the source path, the target path and the outcome.
        // The first two carry a title and no icon, the outcome an icon and no title.
        QCOMPARE(shownTexts(), (QStringList{programState().DatabasePath, target(), kDone}));
        const auto &shown = m_seams.messages->shown;
        for (int i : {0, 1}) {
            QCOMPARE(shown.at(i).title, QStringLiteral("Tirvalo"));
            QCOMPARE(shown.at(i).icon, MsgIcon::None);
            QCOMPARE(shown.at(i).buttons, MsgButtons::Ok);
        }
        QCOMPARE(shown.at(2).icon, MsgIcon::Information);
        QVERIFY(shown.at(2).title.isEmpty());

        const FileContent copy = readAlone(target());
        QCOMPARE(copy.check, QStringLiteral("ok"));
        // A01 comes from init() and was stored through the program's connection; the W codes came
        // through the writer's.
        QCOMPARE(copy.codes, (QStringList{"A01", "W01", "W02", "W03"}));
        // The copy stands alone: no log file goes with it.
        QCOMPARE(copy.journal, QStringLiteral("delete"));
        QVERIFY(!QFileInfo::exists(target() + QStringLiteral("-wal")));
        // The name filter leaves out bytes.db, which this test put in the same folder, but takes
        // in hidden files, where an unfinished copy would lie.
        QCOMPARE(QDir(m_temp->folder() + QStringLiteral("/copies"))
                     .entryList({QStringLiteral("salinan*"), QStringLiteral(".*")},
                                QDir::Files | QDir::Hidden),
                 QStringList{"salinan.db"});
        stillReads(before);
    }

    void cancelCopiesNothing()
    {
        const auto before = mainConnection();
        copyTo(QString());
        QCOMPARE(m_seams.messages->fileDialogs.size(), 1);
        // Not even the two path messages appear, so the program stops at the empty answer.
        QVERIFY(m_seams.messages->shown.isEmpty());
        QVERIFY(QDir(m_temp->folder() + QStringLiteral("/copies"))
                    .entryList(QDir::Files | QDir::Hidden)
                    .isEmpty());
        stillReads(before);
    }

    void refusedTargets_data()
    {
        QTest::addColumn<QString>("chosen"); // relative to the temporary folder (%1)
        QTest::addColumn<QString>("reason");
        const QString inUse = QStringLiteral("File tujuan adalah database yang sedang dipakai.");
        QTest::newRow("missing folder") << "nowhere/deeper/salinan.db"
                                        << "Folder %1/nowhere/deeper tidak ada.";
        // Here the parent exists but is a file, which a plain test for existence would let
        // through.
        QTest::newRow("folder is a file") << "tirvalo.db/salinan.db"
                                          << "Folder %1/tirvalo.db tidak ada.";
        // Not even root makes a file there.
        QTest::newRow("a folder that takes no file")
            << "/proc/salinan.db" << "File salinan tidak dapat dibuat di folder /proc.";
        QTest::newRow("the database itself") << "tirvalo.db" << inUse;
        // Names the database by a path whose text differs, so comparing the strings as typed would
        // miss it. It resolves because init() has made "copies".
        QTest::newRow("the database by another path") << "copies/../tirvalo.db" << inUse;
        QTest::newRow("the database's log") << "tirvalo.db-wal" << inUse;
        QTest::newRow("a folder") << "copies" << "Tujuan adalah sebuah folder.";
    }

    void refusedTargets()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, reason);
        const auto before = mainConnection();
        // Taken before the attempt, since several rows aim at the database itself and a refusal
        // must leave each byte of it alone.
        const QByteArray database = fileBytes(m_temp->databaseFile());
        const QString path =
            chosen.startsWith(QLatin1Char('/')) ? chosen : m_temp->folder() + '/' + chosen;
        copyTo(path);
        // Both path messages come before the refusal as well, so the reason is the third text.
        QCOMPARE(shownTexts().size(), 3);
        QCOMPARE(shownTexts().at(1), path);
        // The refusal says why, after the words of every failed copy, naming no hidden file.
        QCOMPARE(shownTexts().at(2), kFailed + QStringLiteral("\r\n")
                                         + QString(reason).replace(QStringLiteral("%1"),
                                                                   m_temp->folder()));
        QCOMPARE(m_seams.messages->shown.at(2).icon, MsgIcon::Warning);
        QVERIFY(m_seams.messages->shown.at(2).title.isEmpty());
        QCOMPARE(fileBytes(m_temp->databaseFile()), database);
        stillReads(before);
        // Read after the byte comparison, so that opening the file cannot influence it.
        QCOMPARE(readAlone(m_temp->databaseFile()).check, QStringLiteral("ok"));
        // No half copy is left anywhere.
        for (const QString &folder : {m_temp->folder(), m_temp->folder() + "/copies"})
            QVERIFY(QDir(folder).entryList({QStringLiteral(".*.part")},
                                          QDir::Files | QDir::Hidden)
                        .isEmpty());
    }

    // A damaged source is refused as damaged, with what to do about it.
    void damagedDatabaseIsNotCopied()
    {
        // An empty text means the page was damaged; otherwise it says why that failed, and the
        // test ends here.
        const QString damaged = damagePage(m_temp->databaseFile(), Tbl::MASTERBARANG);
        QVERIFY2(damaged.isEmpty(), qPrintable(damaged));
        const QString file = mainConnection()->sqliteFile();
        // Asked directly first, copyDatabase() returns the bare reason. Through the window the
        // same text follows the failure line and a line break.
        QCOMPARE(copyDatabase(*mainConnection(), target()),
                 damagedDatabaseText(file, Did::Read));
        QVERIFY(!QFileInfo::exists(target()));
        copyTo(target());
        QCOMPARE(shownTexts().size(), 3);
        QCOMPARE(shownTexts().at(2),
                 kFailed + QStringLiteral("\r\n") + damagedDatabaseText(file, Did::Read));
        QCOMPARE(m_seams.messages->shown.at(2).icon, MsgIcon::Warning);
        QVERIFY(!QFileInfo::exists(target()));
        // Hidden entries are counted as well, since an unfinished copy has a name that starts with
        // a dot.
        QVERIFY(QDir(m_temp->folder() + "/copies")
                    .isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
    }

    // A copy killed midway leaves a full hidden copy beside its target; the next copy, or
    // the next start, takes it away, and leaves the user's own files alone.
    void killedCopyLeavesNothingForLong_data()
    {
        QTest::addColumn<bool>("byStart");
        QTest::newRow("the next copy") << false;
        QTest::newRow("the next start") << true;
    }

    void killedCopyLeavesNothingForLong()
    {
        QFETCH(bool, byStart);
        const QString pad = QStringLiteral("CREATE TABLE pad (x BLOB)");
        RecordSet made(mainConnection());
        QVERIFY2(made.open(pad), qPrintable(made.errorText()));
        // Four rows of 500000 random bytes make the database at least 2000000 bytes, ten times the
        // child's limit of 200000, so the child cannot finish its copy.
        for (int i = 0; i < 4; ++i) {
            RecordSet filled(mainConnection());
            QVERIFY2(filled.open(QStringLiteral("INSERT INTO pad VALUES (randomblob(?))"),
                                 {500000}),
                     qPrintable(filled.errorText()));
        }
        const QString copies = m_temp->folder() + QStringLiteral("/copies");
        // The first two begin with ".salinan.db." and end in ".part", so a clean-up that went by
        // those two marks alone would delete them. The third is the copy's target, which must keep
        // its old content when the copy is killed.
        const QStringList own = {QStringLiteral(".salinan.db.lama.part"),
                                 QStringLiteral(".salinan.db.salinan-catatan.part"),
                                 QStringLiteral("salinan.db")};
        for (const QString &name : own) {
            QFile file(copies + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's own");
        }

        // The arguments follow the order copyChild() reads them in: database, target, settings
        // folder, limit.
        const std::unique_ptr<QProcess> child = startChild(
            QStringLiteral("copy"),
            {m_temp->databaseFile(), target(), m_temp->configFolder(), QStringLiteral("200000")});
        QVERIFY(child->waitForFinished(30000));
        // Tells death by a signal from the child's own exit codes, which would count as a normal
        // exit.
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        QStringList left = QDir(copies).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : own)
            left.removeOne(name);
        // Without a leftover that holds data, the clean-up checked below would have nothing to
        // remove and would prove nothing.
        QVERIFY2(!left.isEmpty() && QFileInfo(copies + QLatin1Char('/') + left.at(0)).size() > 0,
                 qPrintable(left.join(QLatin1Char(' '))));

        if (byStart) {
            RecordingScreens screens;
            setStartupScreens(&screens);
            QFile ini(databaseIniPath());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // The start reads the database path from this file, so StartAccess() opens the same
            // database the child was copying.
            ini.write(m_temp->databaseFile().toUtf8() + "\r\n");
            ini.close();
            StartAccess();
            // The screens object is local to this block, so the pointer to it is withdrawn before
            // it is destroyed.
            setStartupScreens(nullptr);
            QCOMPARE(screens.shown, QStringList{"login"});
        } else {
            // The new target lies in another folder than the leftover, so clearing only the folder
            // being copied to would not be enough.
            copyTo(m_temp->folder() + QStringLiteral("/elsewhere.db"));
            QCOMPARE(shownTexts().last(), kDone);
        }
        QStringList expected = own;
        // Both lists are sorted the same way, because the order QDir returns need not match that
        // of a string sort.
        expected.sort();
        QStringList found = QDir(copies).entryList(QDir::Files | QDir::Hidden);
        found.sort();
        QCOMPARE(found, expected);
        for (const QString &name : own)
            QCOMPARE(fileBytes(copies + QLatin1Char('/') + name), QByteArray("the user's own"));
    }

    void existingTargetIsReplaced()
    {
        QFile old(target());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older copy, now worthless");
        old.close();
        // SQLite looks for a log by the database's name, so a stale one left here would be paired
        // with the new copy.
        QFile oldLog(target() + QStringLiteral("-wal"));
        QVERIFY(oldLog.open(QIODevice::WriteOnly));
        oldLog.write("the older copy's log");
        oldLog.close();
        copyTo(target());
        // Checked before readAlone() opens the copy, so the answer is about what the copying left
        // behind.
        QVERIFY(!QFileInfo::exists(target() + QStringLiteral("-wal")));
        QCOMPARE(shownTexts().last(), kDone);
        QCOMPARE(readAlone(target()).codes, QStringList{"A01"});
        QCOMPARE(readAlone(target()).check, QStringLiteral("ok"));
        // A second copy over the first works alike.
        QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, "A02"}, {Col::Nama, "Regulator"}}));
        copyTo(target());
        QCOMPARE(shownTexts().last(), kDone);
        QCOMPARE(readAlone(target()).codes, (QStringList{"A01", "A02"}));
    }

    void serverHasNoFileToCopy()
    {
        const QString missing = MariaDbServer::missingPrograms();
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("MariaDB server programs not installed: ") + missing));
        MariaDbServer server(MariaDbServer::Shared);
        QString error;
        QVERIFY2(server.startWithUser(QStringLiteral("kasir"), QStringLiteral("rahasia"), &error),
                 qPrintable(error));
        const auto db = server.openFreshDatabase(QStringLiteral("tirvalo_copy"),
                                                 QStringLiteral("kasir"),
                                                 QStringLiteral("rahasia"), &error);
        QVERIFY2(db, qPrintable(error));
        // A non-empty text is the refusal. Its wording is left open here, unlike that for the
        // refused targets.
        QVERIFY(!copyDatabase(*db, target()).isEmpty());
        QVERIFY(!QFileInfo::exists(target()));
        QVERIFY(db->isOpen());
        RecordSet read(db);
        QVERIFY(read.open(QStringLiteral("SELECT COUNT(*) FROM MASTERBARANG")));
        // COUNT(*) returns one row even for an empty table, so this asks only whether the
        // connection still answers after the refusal.
        QVERIFY(read.next());
    }
};

QTEST_MAIN_WITH_WIDGET_CHILDREN(TestDatabaseCopy, childModes)
#include "tst_databasecopy.moc"
