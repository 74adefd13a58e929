/*
 * Checks that a SQLite file keeps its locks and its log while the program handles files in other
 * ways: listing the folder in a file dialog, or being handed the database as a workbook or
 * picture. For the dialog the program's part runs in a child process, told what to do over stdin
 * and answering with CLOSED and SAVED, so that it can be killed with the file open. Both tests
 * save a row, do the risky step, query through the sqlite3 shell, and only then look for the -wal
 * file and save again.
 */
#include "ChildProcess.h"

#include "app/FrmBackOffice.h"
#include "base/FileDialogs.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "import/SpreadsheetReader.h"
#include "money/CashEntryStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QIcon>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// The longest a single wait may last, in milliseconds, in parent and child alike. The child's
// reads of stdin have no such limit: they end with a line or with the end of input.
constexpr int kWaitMs = 20000;

// Two entries differ only in their Faktur, which is what kasFakturs lists to tell which saves
// reached the file.
CashEntry cashEntry(const QString &faktur)
{
    CashEntry entry;
    entry.faktur = faktur;
    entry.tanggal = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    entry.kind = QStringLiteral("Pemasukan");
    entry.pemasukan = QStringLiteral("5000");
    entry.pengeluaran = QStringLiteral("0");
    entry.keterangan = QStringLiteral("uji kunci");
    entry.operatorName = QStringLiteral("admin");
    return entry;
}

// The flush matters because stdout on a pipe is buffered in blocks: without it the line would stay
// in the child while the child waits on stdin and the parent waits for the line.
void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// A desk of the program on the file given: it saves, shows a file dialog on the database's
// folder until the folder's files are listed with their icons and types, closes it, and
// saves again when told.
int deskChild(const QStringList &arguments)
{
    // Takes the database path, then the mode. Each failing step has its own exit code, 2 to 7.
    if (arguments.size() < 2)
        return 2;
    QString error;
    // Held until the function ends, so the dialog below is created and destroyed while this
    // connection still has the file open.
    const std::shared_ptr<Connection> connection =
        Connection::openSqliteFile(arguments.at(0), &error);
    if (!connection->isOpen() || !addCashRow(*connection, cashEntry("SEBELUM")).saved)
        return 3;
    {
        FileDialogRequest request;
        request.folder = QFileInfo(arguments.at(0)).absolutePath();
        const auto mode = arguments.at(1) == QLatin1String("save") ? QFileDialog::AcceptSave
                                                                     : QFileDialog::AcceptOpen;
        const std::unique_ptr<QFileDialog> dialog = newFileDialog(nullptr, request, mode);
        // The model is a child of Qt's own widget dialog; a native dialog would have none to find,
        // and the test could not tell when the files had been probed.
        auto *model = dialog->findChild<QFileSystemModel *>();
        if (!model)
            return 4;
        // The folder is listed on a thread of the model's own, and the signal arrives once the
        // event loop runs, inside wait().
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        if (!loaded.wait(kWaitMs))
            return 5;
        // Every row's icon and type, as the view asks for them, until the model has
        // probed each file for them.
        const QModelIndex folder = model->index(request.folder);
        // Polled until it holds. An empty folder counts as not yet described, since the loop over
        // no rows would otherwise pass at once.
        const auto described = [&] {
            if (model->rowCount(folder) == 0)
                return false;
            for (int row = 0; row < model->rowCount(folder); ++row) {
                const QModelIndex name = model->index(row, 0, folder);
                const bool iconShown =
                    !model->data(name, Qt::DecorationRole).value<QIcon>().isNull();
                const QString type = model->data(model->index(row, 2, folder)).toString();
                if (!iconShown || type.isEmpty() || model->type(name).isEmpty())
                    return false;
            }
            return true;
        };
        if (!QTest::qWaitForWindowExposed(dialog.get(), kWaitMs)
            || !QTest::qWaitFor(described, kWaitMs))
            return 7;
        // Closes the dialog; the end of the block then destroys it with its model, before the
        // parent hears CLOSED.
        dialog->reject();
    }
    // Events left by the close run first, so that what they do to the files comes before the
    // parent's query.
    QCoreApplication::processEvents();
    say("CLOSED");
    QTextStream input(stdin);
    // Blocks while the parent queries the file. If the parent goes away, the end of input gives a
    // null string and the child leaves with 6.
    if (input.readLine() != QLatin1String("SAVE"))
        return 6;
    say(addCashRow(*connection, cashEntry("SESUDAH")).saved ? "SAVED" : "FAILED");
    // Waits to be killed, as the program is at work when the power goes.
    input.readLine();
    return 0;
}

ChildModes childModes()
{
    return {{QStringLiteral("desk"), deskChild}};
}

// What another SQLite client prints for the statement: it opens the file and closes it.
QString otherClient(const QString &file, const QString &sql)
{
    QProcess client;
    client.start(QStringLiteral("sqlite3"), {file, sql});
    // A shell that never started fails here too. The text returned matches no expected result, so
    // the caller's comparison fails and shows the reason.
    if (!client.waitForFinished(kWaitMs) || client.exitCode() != 0)
        return QStringLiteral("sqlite3 failed: ") + client.readAllStandardError();
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
}

// Judges the first complete line only: waiting for SAVED, a FAILED gives false at once, with no
// wait for the time limit.
bool waitForLine(QProcess &child, const QByteArray &line)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kWaitMs) {
        if (child.canReadLine())
            return child.readLine().trimmed() == line;
        // Output may arrive without a whole line, so the loop waits again for what is left: after
        // 5000 ms, another 15000.
        if (!child.waitForReadyRead(kWaitMs - int(timer.elapsed())))
            break;
    }
    return false;
}

// The inner query sorts before the names are joined, so both rows read "SEBELUM SESUDAH" whatever
// their order in the table. An empty table gives an empty string.
QString kasFakturs(const QString &file)
{
    return otherClient(file, QStringLiteral("SELECT group_concat(Faktur, ' ') FROM (SELECT "
                                            "Faktur FROM Kas ORDER BY Faktur)"));
}

} // namespace

// Nothing but SQLite opens the database file: a dialog, a picture or a workbook reader
// that opened and closed it would drop every lock the program holds on it, and the next
// other client would delete the log the program is still writing into.
class TestDatabaseLocks : public QObject
{
    Q_OBJECT

private slots:
    // A failure here keeps Qt Test from running the test functions, none of which would mean
    // anything without the other client.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QFAIL("the sqlite3 shell is needed as the other client");
    }

    void aClosedFileDialogLeavesTheLocks_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("open") << QStringLiteral("open");
        QTest::newRow("save") << QStringLiteral("save");
    }

    void aClosedFileDialogLeavesTheLocks()
    {
        QFETCH(QString, mode);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("tirvalo.db"));
        makeDatabase(file);

        const auto desk = startChild(QStringLiteral("desk"), {file, mode});
        QVERIFY2(waitForLine(*desk, "CLOSED"), qPrintable(desk->readAllStandardError()));
        // The shell's close is the test: the last client to close a database removes its log, and
        // only the desk's locks tell the shell it is not the last. The log is therefore looked for
        // after this query.
        QCOMPARE(kasFakturs(file), QStringLiteral("SEBELUM"));
        QVERIFY2(QFile::exists(file + QStringLiteral("-wal")),
                 "the other client removed the log the desk still writes into");

        desk->write("SAVE\n");
        QVERIFY(waitForLine(*desk, "SAVED"));
        QCOMPARE(kasFakturs(file), QStringLiteral("SEBELUM SESUDAH"));
        // Killed, the desk cannot close the database or move its log into the main file; the
        // queries below must find SESUDAH in what is already on disk.
        desk->kill();
        QVERIFY(desk->waitForFinished(kWaitMs));
        QCOMPARE(kasFakturs(file), QStringLiteral("SEBELUM SESUDAH"));
        QCOMPARE(otherClient(file, QStringLiteral("PRAGMA integrity_check")),
                 QStringLiteral("ok"));
    }

    // Chosen as a workbook or a picture, the database or any name of it is refused unread.
    void theDatabaseIsNeverReadAsAnotherFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the file") << QStringLiteral("tirvalo.db");
        QTest::newRow("its log") << QStringLiteral("tirvalo.db-wal");
        QTest::newRow("its shared memory") << QStringLiteral("tirvalo.db-shm");
        QTest::newRow("a link") << QStringLiteral("link.xlsx");
        QTest::newRow("a second name") << QStringLiteral("copy.xls");
        QTest::newRow("a winding path") << QStringLiteral("sub/../tirvalo.db");
    }

    void theDatabaseIsNeverReadAsAnotherFile()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("tirvalo.db"));
        makeDatabase(file);
        // Needed for the winding path: the system resolves "sub/.." through a folder that has to
        // exist.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(file, folder.filePath(QStringLiteral("link.xlsx"))));
        // A hard link is the same file under a second name, with no path leading back to the
        // first, so comparing resolved paths would not recognise it.
        QCOMPARE(::link(QFile::encodeName(file).constData(),
                        QFile::encodeName(folder.filePath(QStringLiteral("copy.xls"))).constData()),
                 0);
        QString error;
        const std::shared_ptr<Connection> connection = Connection::openSqliteFile(file, &error);
        QVERIFY2(connection->isOpen(), qPrintable(error));
        // Saved before the readers are tried, so that the log and the shared memory exist as files
        // to choose.
        QVERIFY(addCashRow(*connection, cashEntry("SEBELUM")).saved);
        const QString chosen = folder.filePath(name);

        // POSIX locks belong to the process: closing any descriptor of the file drops those SQLite
        // took through its own. That is why the connection lives in this process and the readers
        // are called beside it.
        QVERIFY(Connection::isOpenDatabaseFile(chosen));
        QVERIFY(!openSpreadsheet(chosen, error));
        QCOMPARE(error, QStringLiteral("file ini adalah database yang sedang dipakai"));
        QVERIFY(!isReadablePicture(chosen));
        QVERIFY(!installWallpaper(chosen, folder.path()).isEmpty());

        QCOMPARE(kasFakturs(file), QStringLiteral("SEBELUM"));
        QVERIFY2(QFile::exists(file + QStringLiteral("-wal")),
                 "a reader opened the database and dropped its locks");
        QVERIFY(addCashRow(*connection, cashEntry("SESUDAH")).saved);
        QCOMPARE(kasFakturs(file), QStringLiteral("SEBELUM SESUDAH"));
    }

    // Another database, or the same one once closed, is an ordinary file.
    void otherFilesAreNotTheDatabase()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("tirvalo.db"));
        const QString other = folder.filePath(QStringLiteral("lain.db"));
        makeDatabase(file);
        makeDatabase(other);
        // makeDatabase let go of its connection on return, so a file just written by the program
        // does not yet count as open.
        QVERIFY(!Connection::isOpenDatabaseFile(file));
        QString error;
        std::shared_ptr<Connection> connection = Connection::openSqliteFile(file, &error);
        QVERIFY(Connection::isOpenDatabaseFile(file));
        QVERIFY(!Connection::isOpenDatabaseFile(other));
        QVERIFY(!Connection::isOpenDatabaseFile(folder.filePath(QStringLiteral("none.db"))));
        // Refused for its content, not for being in use, as the different message shows.
        QVERIFY(!openSpreadsheet(other, error));
        QCOMPARE(error, QStringLiteral("file ini bukan workbook Excel"));
        connection.reset();
        QVERIFY(!Connection::isOpenDatabaseFile(file));
    }

private:
    // SQLite takes a file of no length as a new database. A QVERIFY failing in here returns only
    // from this helper; the test is marked failed but its caller goes on.
    void makeDatabase(const QString &file)
    {
        QFile empty(file);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QString error;
        const std::shared_ptr<Connection> connection = Connection::openSqliteFile(file, &error);
        QVERIFY2(connection->isOpen(), qPrintable(error));
        createSchemaTablesOn(*connection);
        addSchemaColumnsOn(*connection);
    }
};

QTEST_MAIN_WITH_WIDGET_CHILDREN(TestDatabaseLocks, childModes)
#include "tst_databaselocks.moc"
