/*
 * Checks how the program finds, opens, loses and reopens its database, and what its reads and
 * writes report when something goes wrong. Most tests run on a real SQLite file set up by a
 * TempDatabase, reach it through the shared program state and main connection, and then read back
 * through a RecordSet. Slots ending in _data supply rows for the slot of the same name, which
 * fetches them column by column. Because the state and the connection are shared across the
 * process, a test puts its location in place before it opens anything. Several tests act behind
 * the program's back, closing the driver, renaming the file or locking it from a second
 * connection, to see how the next statement copes.
 */
#include "DamagedFile.h"
#include "TempDatabase.h"

#include "frames/ProgramState.h"
#include "data/Connection.h"
#include "data/ConnectionStore.h"
#include "data/Database.h"
#include "data/DatabaseLocation.h"
#include "data/DriverTypes.h"
#include "data/Lookup.h"
#include "data/RecordSet.h"
#include "data/RowSource.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "data/Statements.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QtTest>

#include <sqlite3.h>

#include <dlfcn.h>

// There is no init or cleanup slot, so a test that needs a database makes its own TempDatabase as
// a local, and one test's files do not carry over into the next.
class TestConnection : public QObject
{
    Q_OBJECT

private:
    // Writes the bytes as they are, without text mode, so that CR LF in a test stays CR LF on
    // disk. QVERIFY returns from this helper alone when the file cannot be opened: the failure is
    // recorded, but the calling test runs on.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A file that cannot be opened reads as empty, so a comparison with expected content fails
    // rather than passing by accident.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

private slots:
    void readDatabaseIni_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("path");
        QTest::newRow("one line") << QByteArray("/data/toko.db\r\n") << "/data/toko.db";
        QTest::newRow("no line end") << QByteArray("/data/toko.db") << "/data/toko.db";
        // With several lines the path comes from the last one: "/a.db" is passed over and "/b.db"
        // is kept.
        QTest::newRow("last line wins") << QByteArray("/a.db\r\n/b.db\r\n") << "/b.db";
        // Only the blanks at both ends go; the one inside "/c d.db" belongs to the path.
        QTest::newRow("blanks trimmed") << QByteArray("   /c d.db  \r\n") << "/c d.db";
        QTest::newRow("comma kept") << QByteArray("/x,y.db\r\n") << "/x,y.db";
        // The line end that closes the last line starts no new one, but a second line end makes a
        // blank line, and that blank line wins over "/a.db".
        QTest::newRow("blank last line") << QByteArray("/a.db\r\n\r\n") << "";
        QTest::newRow("plain LF") << QByteArray("/a.db\n/b.db\n") << "/b.db";
    }

    void readDatabaseIni()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, path);
        TempDatabase temp;
        // A value that no row expects, so a read that leaves the path untouched fails in every
        // row, the one expecting an empty path included.
        programState().DatabasePath = QStringLiteral("before");
        writeFile(databaseIniPath(), content);
        ReadDatabaseIni();
        QCOMPARE(programState().DatabasePath, path);
    }

    // A save and a read on a page that SQLite finds damaged say so, not the engine's text:
    // the save that nothing was saved, the read that the file could not be read.
    void damagedPageSaysTheFileIsDamaged()
    {
        TempDatabase temp;
        QVERIFY(temp.openWithSchema());
        // The names alone take 200 * 40 = 8000 bytes, more than one page of SQLite's default 4096
        // bytes.
        for (int i = 0; i < 200; ++i)
            QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) "
                                              "VALUES (?, ?)"),
                               {QStringLiteral("B%1").arg(i), QString(40, QLatin1Char('x'))}));
        // damagePage answers with an empty text when it succeeded; otherwise the text is the
        // reason shown with the failed check.
        const QString damaged = damagePage(temp.databaseFile(), QStringLiteral("MASTERBARANG"));
        QVERIFY2(damaged.isEmpty(), qPrintable(damaged));
        const QString file = mainConnection()->sqliteFile();
        const QString expected = damagedDatabaseText(file, Did::Save);
        QVERIFY(expected.contains(temp.databaseFile().section(QLatin1Char('/'), -1)));
        QCOMPARE(expected, QStringLiteral("file database %1 rusak: tidak ada yang tersimpan. "
                                          "Pulihkanlah database dari salinannya yang terakhir.")
                               .arg(file));
        const QString expectedRead = damagedDatabaseText(file, Did::Read);
        QCOMPARE(expectedRead, QStringLiteral("file database %1 rusak dan tidak bisa dibaca. "
                                              "Pulihkanlah database dari salinannya yang "
                                              "terakhir.")
                                   .arg(file));
        // The values bind in the order of the question marks: "y" to Nama, "B7" to Kode.
        const WriteResult save = runWrite(
            *mainConnection(),
            {QStringLiteral("UPDATE MASTERBARANG SET Nama = ? WHERE Kode = ?"), {"y", "B7"}});
        QVERIFY(!save.ok);
        QCOMPARE(save.errorText, expected);
        RecordSet read;
        // The engine may meet the damaged page while opening the statement or only at the first
        // step, so either failure counts. When open fails, next is not called.
        QVERIFY(!read.open(QStringLiteral("SELECT * FROM MASTERBARANG")) || !read.next());
        // One and the same error gives two texts: the last argument says what the user was doing,
        // and that decides the wording, not the statement that failed.
        QCOMPARE(plainFailureReason(read.lastError(), *mainConnection(), Did::Save), expected);
        QCOMPARE(plainFailureReason(read.lastError(), *mainConnection(), Did::Read),
                 expectedRead);
        QCOMPARE(readFailureOf(read).failure, expectedRead);
        QVERIFY(!readFailureOf(read).connectionLost);
        // Damage is no lost connection: nothing opens it again.
        QVERIFY(!isConnectionFailure(read.lastError(), *mainConnection()));
        // A dialect without a connection has no file to name, so the expected text is built
        // without a path.
        QCOMPARE(plainFailureReason(read.lastError(), sqliteDialect(), Did::Save),
                 damagedDatabaseText(QString(), Did::Save));
        QCOMPARE(plainFailureReason(read.lastError(), sqliteDialect(), Did::Read),
                 damagedDatabaseText(QString(), Did::Read));
    }

    // The program state and the storage layer must show the same values: a change made on either
    // side is read back on the other.
    void programStateNamesTheStorageLayersLocation()
    {
        TempDatabase temp;
        QVERIFY(OpenDatabaseConnection());
        ProgramState &s = programState();
        QCOMPARE(s.MainConnection, mainConnection());
        QCOMPARE(s.DatabasePath, databaseLocation().filePath);
        s.MySqlServer = QStringLiteral("db.toko");
        s.MySqlDatabaseName = QStringLiteral("Toko");
        // Set through the storage layer this time, to be read through the program state below; the
        // two names before it go the other way.
        databaseLocation().kind = QStringLiteral("mysql");
        QCOMPARE(databaseLocation().login.server, QStringLiteral("db.toko"));
        QCOMPARE(databaseLocation().databaseName, QStringLiteral("Toko"));
        QCOMPARE(s.DatabaseKind, QStringLiteral("mysql"));

        // A reset starts the storage layer afresh too, its connections closed.
        const std::weak_ptr<Connection> opened = mainConnection();
        // The weak pointer taken just before does not keep the connection alive, so it expires
        // only if the reset lets go of the last shared owner.
        resetProgramState();
        QVERIFY(!mainConnection());
        QVERIFY(!connectionStore().server);
        QVERIFY(opened.expired());
        QVERIFY(databaseLocation().filePath.isEmpty());
        QVERIFY(databaseLocation().login.server.isEmpty());
        QVERIFY(databaseLocation().kind.isEmpty());
        // The reference s was taken before the reset and is read after it, so the reset has to
        // clear the state in place.
        QVERIFY(s.MySqlDatabaseName.isEmpty());
    }

    // No ini file is written here, so the read finds none and must leave the path it was given
    // alone.
    void missingDatabaseIniKeepsThePath()
    {
        TempDatabase temp;
        programState().DatabasePath = QStringLiteral("kept");
        ReadDatabaseIni();
        QCOMPARE(programState().DatabasePath, QStringLiteral("kept"));
    }

    void writeDatabaseIniEndsWithCrLf()
    {
        TempDatabase temp;
        // Two older lines go in first, so the comparison below shows that a write replaces the
        // whole content and does not append to it.
        writeFile(databaseIniPath(), "/old.db\r\n/older.db\r\n");
        programState().DatabasePath = QStringLiteral("/data/toko baru.db");
        WriteDatabaseIni();
        QCOMPARE(readFile(databaseIniPath()), QByteArray("/data/toko baru.db\r\n"));
        // Emptied so that the path compared next can only have come from the file. Its blank in
        // the middle must survive the round trip.
        programState().DatabasePath.clear();
        ReadDatabaseIni();
        QCOMPARE(programState().DatabasePath, QStringLiteral("/data/toko baru.db"));
    }

    void writeDatabaseIniIntoMissingFolderFailsQuietly()
    {
        TempDatabase temp;
        programState().ProgramFolder = temp.folder() + QStringLiteral("/no/such/folder");
        programState().DatabasePath = QStringLiteral("/x.db");
        WriteDatabaseIni();
        // The call has to return normally, and neither the ini file nor a folder for it may have
        // appeared.
        QVERIFY(!QFile::exists(databaseIniPath()));
    }

    void emptyFileOpensAndIsNotCreatedWhenMissing()
    {
        TempDatabase temp;
        QVERIFY(OpenDatabaseConnection());
        QVERIFY(programState().MainConnection->isOpen());

        const QString missing = temp.folder() + QStringLiteral("/gone.db");
        programState().DatabasePath = missing;
        QVERIFY(!OpenDatabaseConnection());
        // SQLite by default creates a database file that is missing. A mistyped path would then
        // open as a new, empty database, so a failed open must leave nothing behind.
        QVERIFY(!QFile::exists(missing));
    }

    void badLocationsFail_data()
    {
        // The column holds a keyword, not a path, because the paths depend on the temporary
        // folder, which exists only once the test runs.
        QTest::addColumn<QString>("kind");
        QTest::newRow("blank path") << "blank";
        QTest::newRow("text file") << "text";
        QTest::newRow("folder") << "folder";
        QTest::newRow("read-only file") << "readonly";
    }

    void badLocationsFail()
    {
        QFETCH(QString, kind);
        TempDatabase temp;
        QString path = temp.folder() + QStringLiteral("/other.db");
        const QByteArray text = "Ini bukan database.\r\nBaris kedua.\r\n";
        if (kind == QLatin1String("blank"))
            path = QStringLiteral("   ");
        else if (kind == QLatin1String("text"))
            writeFile(path, text);
        else if (kind == QLatin1String("folder"))
            path = temp.folder();
        else if (kind == QLatin1String("readonly")) {
            // The tables are made while the file can still be written, so the file is a proper
            // database and its permissions are the one thing wrong with it.
            QVERIFY(temp.open());
            CreateSchemaTables();
            // Drops the open connection, so that the next open starts afresh on the read-only file
            // instead of keeping a handle that was opened for writing.
            programState().MainConnection.reset();
            path = temp.databaseFile();
            // Permission bits do not hold back root on Unix, so this row counts on the tests
            // running as an ordinary user.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        }
        programState().DatabasePath = path;
        QVERIFY(!OpenDatabaseConnection());
        // A failed open still leaves a connection object in place, closed but not null; callers
        // may ask it whether it is open.
        QVERIFY(!programState().MainConnection->isOpen());
        if (kind == QLatin1String("text"))
            QCOMPARE(readFile(path), text); // nothing in it was changed
        if (kind == QLatin1String("readonly")) {
            // With the write permission back the same file opens and its table answers, which
            // shows that the permission alone had stopped it. It also lets the temporary file be
            // written again.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QVERIFY(OpenDatabaseConnection());
            QVERIFY(executeSql(QStringLiteral("SELECT count(*) FROM MASTERUSER")));
        }
    }

    void lockedFileFails()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        CreateSchemaTables();
        // The program's own connection has to go first, or the second connection could not get the
        // file for itself.
        programState().MainConnection.reset();
        // Another program holds the file in an exclusive write.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "locker");
        other.setDatabaseName(temp.databaseFile());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode is
        // what shuts them out, and it has to be set before the transaction takes its locks.
        QVERIFY(lock.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(lock.exec(QStringLiteral("INSERT INTO TRK (Kode) VALUES ('T1')")));
        QVERIFY(!OpenDatabaseConnection());
        lock.exec(QStringLiteral("ROLLBACK"));
        // The query is finished before its connection closes, since SQLite does not close a handle
        // that still has statements in use.
        lock.finish();
        other.close();
        // Emptied before the name is removed: Qt warns about a connection still in use while a
        // QSqlDatabase copy refers to it.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("locker");
        QVERIFY(OpenDatabaseConnection());
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT count(*) FROM TRK")));
        QVERIFY(rows.next());
        // The insert of T1 was rolled back, so the table is there but holds no row.
        QCOMPARE(rows.value(0).toInt(), 0);
    }

    void fileIsOpenedInWalModeWithFullSync()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        RecordSet mode;
        QVERIFY(mode.open(QStringLiteral("PRAGMA journal_mode")));
        QVERIFY(mode.next());
        QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
        RecordSet sync;
        QVERIFY(sync.open(QStringLiteral("PRAGMA synchronous")));
        QVERIFY(sync.next());
        QCOMPARE(sync.value(0).toInt(), 2);
    }

    // A connection closed under the program opens again in place at the next statement:
    // whoever holds it goes on, on a new session.
    void closedConnectionOpensAgainInPlace()
    {
        TempDatabase temp;
        QVERIFY(temp.openWithSchema());
        const auto held = mainConnection();
        const int session = held->session();
        // Closes Qt's handle directly, without telling the Connection, as if the connection had
        // dropped by itself.
        driverDatabase(*held).close();
        QVERIFY(!held->isOpen());
        RecordSet rows(held);
        QVERIFY2(rows.open(QStringLiteral("SELECT count(*) FROM MASTERUSER")),
                 qPrintable(rows.errorText()));
        QVERIFY(held->isOpen());
        // Exactly one higher: the statement reopened the connection once. Whoever noted the old
        // number can tell that the session is another one.
        QCOMPARE(held->session(), session + 1);
        QVERIFY(OpenDatabaseConnection());
        // Opening the same location again keeps the connection object, so the pointers held
        // elsewhere stay the current ones.
        QCOMPARE(mainConnection(), held);
    }

    // The file's share went away under an open connection and came back: while it is away
    // a statement fails and says why, once it is back the next one works in place.
    void fileThatCameBackIsOpenedAgain()
    {
        TempDatabase temp;
        QVERIFY(temp.openWithSchema());
        QVERIFY(executeSql(QStringLiteral("INSERT INTO TRK (Kode) VALUES ('T1')")));
        const QString file = temp.databaseFile();
        const auto held = mainConnection();
        // Closed before the file is renamed, because an open handle on Unix would go on reading
        // the renamed file and nothing would fail.
        driverDatabase(*held).close();
        QVERIFY(QFile::rename(file, file + ".away"));
        RecordSet away;
        QVERIFY(!away.open(QStringLiteral("SELECT Kode FROM TRK")));
        QCOMPARE(statementFailureReason(away),
                 QStringLiteral("file database %1 tidak bisa dipakai: file database tidak ada")
                     .arg(file));
        // The text for a lost connection wraps the very reason the failed statement gave, so both
        // places tell the user the same thing.
        QCOMPARE(lostConnectionText(held.get()),
                 connectionLostText(statementFailureReason(away)));
        QVERIFY(QFile::rename(file + ".away", file));
        QVERIFY(executeSql(QStringLiteral("INSERT INTO TRK (Kode) VALUES ('T2')")));
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT Kode FROM TRK ORDER BY Kode")));
        QStringList codes;
        while (rows.next())
            codes << rows.value(0).toString();
        // T1 was stored before the file went away and T2 after it came back, so both show that the
        // same file is in use again, not a new one.
        QCOMPARE(codes, (QStringList{"T1", "T2"}));
        QCOMPARE(mainConnection(), held);
    }

    // The errors that say the connection went away, of either kind.
    void lostConnectionErrors_data()
    {
        // server picks the dialect, code is the engine's own error number, lost the expected
        // verdict, and said the error text that goes with the code.
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<QString>("said");
        QTest::newRow("file: I/O error") << false << "10" << true << "engine";
        // SQLite's extended codes carry the primary code in the low byte: 266 = 1 * 256 + 10, an
        // I/O error like the row above.
        QTest::newRow("file: read error") << false << "266" << true << "engine";
        QTest::newRow("file: cannot open") << false << "14" << true << "engine";
        // The same code 14 as the row above with the opposite verdict: here the text names another
        // file that could not be opened, so the connection itself is still there. The code alone
        // cannot decide.
        QTest::newRow("file: a copy's target cannot open")
            << false << "14" << false << "unable to open database: /tidak-ada/salinan.db";
        // 1032 = 4 * 256 + 8 falls under SQLite's read-only code, not under the I/O errors, so
        // looking for 10 in the low byte would miss it.
        QTest::newRow("file: moved") << false << "1032" << true << "engine";
        // Busy and constraint errors come from a connection that works; opening it again would not
        // help.
        QTest::newRow("file: busy") << false << "5" << false << "engine";
        QTest::newRow("file: constraint") << false << "19" << false << "engine";
        QTest::newRow("server: gone away") << true << "2006" << true << "engine";
        QTest::newRow("server: lost") << true << "2013" << true << "engine";
        QTest::newRow("server: cannot connect") << true << "2003" << true << "engine";
        QTest::newRow("server: killed") << true << "1927" << true << "engine";
        QTest::newRow("server: lock wait") << true << "1205" << false << "engine";
        QTest::newRow("server: syntax") << true << "1064" << false << "engine";
    }

    void lostConnectionErrors()
    {
        QFETCH(bool, server);
        QFETCH(QString, code);
        QFETCH(bool, lost);
        QFETCH(QString, said);
        // The error type is StatementError in every row, so the verdict has to come from the code
        // and the text.
        const SqlError error(QStringLiteral("driver"), said, SqlError::StatementError, code);
        const SqlDialect &dialect = server ? mariaDbDialect() : sqliteDialect();
        QCOMPARE(dialect.failureOf(error).cause == Failure::ConnectionLost, lost);
    }

    void recordSetOutlivesReopenedConnection()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        CreateSchemaTables();
        AddSchemaColumns();
        for (int i = 0; i < 3; ++i)
            QVERIFY(executeSql(QStringLiteral("INSERT INTO TRK (Kode) VALUES (?)"),
                               {QStringLiteral("T%1").arg(i)}));
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT Kode FROM TRK ORDER BY Kode")));
        QVERIFY(rows.next());
        // Holds a share of the first connection, so the object lives on and its address can be
        // compared after the shared one is replaced.
        const auto first = programState().MainConnection;
        QVERIFY(OpenDatabaseConnection());
        QVERIFY(OpenDatabaseConnection());
        QCOMPARE(programState().MainConnection, first); // same location: same connection

        // Another location replaces the shared connection; the open set reads on.
        TempDatabase second;
        QVERIFY(second.open());
        QVERIFY(programState().MainConnection != first);
        // The set still stands on T0, the row it was on before the two repeated opens and the
        // change of location.
        QCOMPARE(rows.text(QStringLiteral("Kode")), QStringLiteral("T0"));
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Kode")), QStringLiteral("T1"));
        QVERIFY(rows.next());
        QVERIFY(!rows.next());
    }


    // A statement that fails at its third row stops there with its error, read either way.
    void storedValuesStopAtAFailingRow()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        // Runs the same statement twice, first through the driver and then from SQLite's stored
        // values, and expects the same end from both.
        for (const bool stored : {false, true}) {
            RecordSet set;
            if (stored)
                set.readStoredValues();
            // -9223372036854775807 - 1 is the smallest 64-bit integer. Its absolute value does not
            // fit, so abs() raises an overflow, but only in the row where column1 is 3. Opening
            // still succeeds, since rows are computed as they are stepped to.
            QVERIFY(set.open(QStringLiteral(
                "SELECT CASE WHEN column1 = 3 THEN abs(-9223372036854775807 - 1) "
                "ELSE column1 END FROM (VALUES (1), (2), (3), (4))")));
            int rows = 0;
            while (set.next())
                ++rows;
            // Rows 1 and 2 arrive, row 3 fails. A loop on next() ends just as it does after the
            // last row, so only lastError tells the two apart.
            QCOMPARE(rows, 2);
            QVERIFY(set.lastError().isValid());
            QVERIFY(set.lastError().databaseText().contains(QLatin1String("overflow")));
            // The set stays ended after the failure and does not go on to row 4.
            QVERIFY(!set.next());
        }
    }

    // Qt's driver here runs on the SQLite we link; a library that is not the driver's, or
    // that is not loaded, resolves to something else.
    void driverRunsTheSqliteWeLink()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        QVERIFY(driverRunsOurSqlite(driverDatabase(*programState().MainConnection).driver()));
        Dl_info qtCore{};
        // Finds the library that holds qVersion, which is QtCore: loaded for certain, yet not the
        // one that sqlite3_step comes from.
        QVERIFY(dladdr(reinterpret_cast<const void *>(&qVersion), &qtCore) != 0);
        const auto step = reinterpret_cast<const void *>(&sqlite3_step);
        QVERIFY(!objectResolvesTo(QString::fromLocal8Bit(qtCore.dli_fname), "sqlite3_step",
                                  step));
        QVERIFY(!objectResolvesTo(QStringLiteral("/nonexistent/libqsqlite.so"), "sqlite3_step",
                                  step));
        Dl_info ours{};
        // The counterpart of the two refusals above: the library that really holds sqlite3_step
        // must be accepted, or a check that always says no would pass too.
        QVERIFY(dladdr(step, &ours) != 0);
        QVERIFY(objectResolvesTo(QString::fromLocal8Bit(ours.dli_fname), "sqlite3_step", step));
    }

    // Where the driver's SQLite is another library, a list's rows come through the driver,
    // with the same values, and nothing is read from SQLite's own.
    void storedValuesFallBackToTheDriversLibrary()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        setDriverRunsOurSqliteForTests(false);
        // The setting outlives this test, and a failing check returns early. The guard puts it
        // back on every way out, so later tests read stored values again.
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        RecordSet set;
        set.readStoredValues();
        QVERIFY(set.open(QStringLiteral("SELECT 'José', NULL, 5 UNION ALL SELECT 'b', 'x', 6")));
        QVERIFY(set.next());
        QByteArrayView text;
        // Column 0 does hold text, but on this way there is no view into SQLite's own memory to
        // give out; value() has to be used instead.
        QVERIFY(!set.storedText(0, &text));
        QCOMPARE(set.value(0), QVariant(QStringLiteral("José")));
        QVERIFY(set.value(1).isNull());
        QCOMPARE(set.value(2), QVariant(qlonglong(5)));
        QVERIFY(set.next());
        QCOMPARE(set.value(1), QVariant(QStringLiteral("x")));
        QVERIFY(!set.next());
        QVERIFY(!set.lastError().isValid());
    }

    // A select read from SQLite's own values runs once, as a statement of its own: not
    // through the driver's run and then again. A function with a count of its calls sees
    // one call a row, and the rows are all there.
    void storedValuesRunTheSelectOnce()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        // The driver's handle is a QVariant that holds a sqlite3 pointer, so constData() points to
        // that pointer and one more dereference gives the handle itself. It is good only while
        // this connection stays open.
        sqlite3 *handle = *static_cast<sqlite3 *const *>(
            driverDatabase(*mainConnection()).driver()->handle().constData());
        int calls = 0;
        // SQLite passes the address of calls back as user data, so the function, which can capture
        // nothing, can still count. It returns its argument unchanged.
        QCOMPARE(sqlite3_create_function_v2(
                     handle, "counted", 1, SQLITE_UTF8, &calls,
                     [](sqlite3_context *context, int, sqlite3_value **values) {
                         ++*static_cast<int *>(sqlite3_user_data(context));
                         sqlite3_result_value(context, values[0]);
                     },
                     nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // No rows, one row and several: a select without rows must not call the function at all,
        // and a first row fetched ahead of time would show as an extra call.
        for (const int count : {0, 1, 3}) {
            calls = 0;
            RecordSet set;
            set.readStoredValues();
            // The inner select makes 1, 2 and 3, as the first parameter is 3, and the outer
            // condition keeps those up to count. With count 1 only i = 1 passes, so counted runs
            // once.
            QVERIFY(set.open(QStringLiteral("SELECT counted(i) FROM (WITH RECURSIVE n(i) AS ("
                                            "SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                            "SELECT i FROM n) WHERE i <= ?"),
                             {3, count}));
            // Makes sure the stored values are really in use; through the driver the count below
            // would prove nothing about them.
            QVERIFY(set.readsStoredValues());
            int rows = 0;
            while (set.next()) {
                QByteArrayView text;
                // Counts up before comparing, so the first row must be 1, the second 2, which
                // checks the order as well as the number of rows.
                QCOMPARE(set.value(0), QVariant(qlonglong(++rows)));
                QVERIFY(!set.storedText(0, &text));
            }
            QCOMPARE(rows, count);
            QCOMPARE(calls, count);
            QVERIFY(!set.lastError().isValid());
        }
    }

    // A connection opened again while rows are read from SQLite's own values ends them
    // first, so that the old handle closes; the rows then say that they broke off.
    void storedValuesEndBeforeTheConnectionCloses()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        RecordSet set;
        set.readStoredValues();
        QVERIFY(set.open(QStringLiteral("SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3")));
        // Stops on the first of three rows, so the statement is still under way when the
        // connection is opened again.
        QVERIFY(set.next());
        QVERIFY(mainConnection()->reopen());
        // SQLite refuses to close a handle that has an unfinished statement, and the driver keeps
        // that refusal as its last error. No error here means that the old handle did close.
        QVERIFY2(!driverDatabase(*mainConnection()).lastError().isValid(),
                 qPrintable(driverDatabase(*mainConnection()).lastError().text()));
        // Rows 2 and 3 are not delivered, and the error set with it keeps a reader from taking the
        // first row for the whole list.
        QVERIFY(!set.next());
        QVERIFY(set.lastError().isValid());
        // The connection reads again.
        RecordSet after;
        after.readStoredValues();
        QVERIFY(after.open(QStringLiteral("SELECT 7")));
        QVERIFY(after.next());
        QCOMPARE(after.value(0), QVariant(qlonglong(7)));
    }

    void storedTextIsTheStoredUtf8()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        RecordSet set;
        set.readStoredValues();
        QVERIFY(set.open(QStringLiteral("SELECT 'José', '', NULL, 5, 'x' AS Kode")));
        QByteArrayView text;
        QVERIFY(!set.storedText(0, &text)); // not before the first row
        QVERIFY(set.next());
        QVERIFY(set.storedText(0, &text));
        QCOMPARE(text.toByteArray(), QStringLiteral("José").toUtf8());
        // An empty text is a text: the call succeeds with an empty view, while NULL below makes it
        // fail. Callers can tell the two apart by the result, not by the view.
        QVERIFY(set.storedText(1, &text));
        QVERIFY(text.isEmpty());
        QVERIFY(!set.storedText(2, &text)); // NULL
        QVERIFY(!set.storedText(3, &text)); // a number
        // The columns run from 0 to 4, so 5 is one past the end and is refused.
        QVERIFY(!set.storedText(5, &text));
        // The column is named Kode in the select; names are matched without regard to case.
        QCOMPARE(set.text(QStringLiteral("kode")), QStringLiteral("x"));
        QVERIFY(!set.next());
        // Past the last row there is no current value left to point to.
        QVERIFY(!set.storedText(0, &text));
    }
    void failureWithoutConnectionSaysSo()
    {
        // A set made on a null connection must fail with a message of its own instead of reaching
        // for a connection.
        RecordSet nowhere{std::shared_ptr<Connection>()};
        QVERIFY(!nowhere.open(QStringLiteral("SELECT 1")));
        QCOMPARE(nowhere.errorText(), QStringLiteral("koneksi ke database tidak terbuka."));

        TempDatabase temp;
        QVERIFY(temp.open());
        RecordSet bad;
        QVERIFY(!bad.open(QStringLiteral("SELECT * FROM TidakAda")));
        QVERIFY2(bad.errorText().contains(QLatin1String("TidakAda")), qPrintable(bad.errorText()));
    }

    void failureReasons_data()
    {
        // The cause is a keyword that failureReasons turns into one change of an otherwise good
        // insert or of its surroundings. A %1 in the reason is filled in there with the file's
        // path.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text too long") << "long" << "isian Nama lebih dari 250 karakter.";
        QTest::newRow("code too long") << "long code" << "isian Kode lebih dari 250 karakter.";
        QTest::newRow("locked by another program")
            << "locked" << "database sedang dikunci oleh program lain.";
        QTest::newRow("other: the engine's words alone")
            << "duplicate" << "UNIQUE constraint failed: MASTERBARANG.Kode";
        QTest::newRow("file gone, the connection cannot open again")
            << "gone" << "koneksi ke database terputus: file database %1 tidak bisa dipakai: "
                         "file database tidak ada";
    }

    void failureReasons()
    {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        TempDatabase temp;
        QVERIFY(temp.openWithSchema());
        QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERBARANG (Kode) VALUES ('A1')")));
        // B1 and Tabung would be stored without trouble; each cause below spoils a single thing,
        // so the reason reported can only stem from that.
        QString code = QStringLiteral("B1");
        QString name = QStringLiteral("Tabung");
        // 251 characters, one more than the 250 that the expected message names as the limit.
        if (cause == QLatin1String("long"))
            name = QString(251, QLatin1Char('n'));
        if (cause == QLatin1String("long code"))
            code = QString(251, QLatin1Char('k'));
        if (cause == QLatin1String("duplicate"))
            code = QStringLiteral("A1");
        // A file whose share went away: closed, and not there to open again.
        if (cause == QLatin1String("gone")) {
            driverDatabase(*mainConnection()).close();
            QVERIFY(QFile::rename(temp.databaseFile(), temp.databaseFile() + ".away"));
            reason = reason.arg(temp.databaseFile());
        }
        // Another program holding the write lock for longer than we wait.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QStringLiteral("other-program"));
        // Not on a file that is gone, which opening would make anew.
        other.setDatabaseName(cause == QLatin1String("gone") ? temp.folder() + "/other.db"
                                                             : temp.databaseFile());
        QVERIFY(other.open());
        {
            QSqlQuery hold(other);
            // Takes the write lock without writing anything, so the insert below waits for it in
            // vain. The other causes leave this connection idle.
            if (cause == QLatin1String("locked"))
                QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
            RecordSet insert;
            QVERIFY(!insert.open(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) "
                                                "VALUES (?, ?)"),
                                 {code, name}));
            QCOMPARE(plainFailureReason(insert.lastError(), *mainConnection(), Did::Save), reason);
            // Run for every cause with its result ignored, since only the locked case has a
            // transaction to end. The block then destroys the query before its connection is
            // closed and removed.
            hold.exec(QStringLiteral("ROLLBACK"));
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
    }

    void transactionRollsBackUnlessCommitted()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        CreateSchemaTables();
        AddSchemaColumns();
        {
            // Goes out of scope without a commit, and its destructor must undo the insert of
            // 'lost'.
            Transaction transaction;
            QVERIFY(transaction.isActive());
            QVERIFY(executeSql(QStringLiteral("INSERT INTO TRK (Kode) VALUES ('lost')")));
        }
        {
            Transaction transaction;
            QVERIFY(executeSql(QStringLiteral("INSERT INTO TRK (Kode) VALUES ('kept')")));
            QVERIFY(transaction.commit());
        }
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT Kode FROM TRK")));
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Kode")), QStringLiteral("kept"));
        // Just one row is there: the second transaction saved its own insert and did not bring
        // back the first one's.
        QVERIFY(!rows.next());
    }

    void joinTextCountsNullAsEmpty()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        CreateSchemaTables();
        AddSchemaColumns();
        QVERIFY(executeSql(QStringLiteral("INSERT INTO TRK (Kode) VALUES ('A')")));
        const auto &dialect = programState().MainConnection->dialect();
        RecordSet rows;
        // The parts are SQL expressions, two column names and a quoted literal, so '-' carries its
        // own quotes.
        QVERIFY(rows.open(QStringLiteral("SELECT %1 FROM TRK")
                              .arg(dialect.joinText({"Kode", "Tanggal", "'-'"}))));
        QVERIFY(rows.next());
        // Tanggal is left out of the insert and reads as NULL, and joining with NULL in plain SQL
        // makes the whole result NULL. Counted as empty it gives 'A' + '' + '-' = "A-".
        QCOMPARE(rows.value(0).toString(), QStringLiteral("A-"));
    }
};

// Supplies main() with a Qt application object, then runs the private slots as tests. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
