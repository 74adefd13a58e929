/*
 * Kills a child process in the middle of a save, then opens the SQLite file it left and checks
 * that the save is there whole or not at all. initTestCase seeds one database and runs each kind
 * of save unkilled on a copy, recording its statements, its log writes and the contents
 * afterwards. The data functions take their kill points from those counts, so they depend on that
 * calibration. Each killed run works on its own copy, which is compared with the dump before or
 * after the save, and then takes one more save.
 */
#include "ChildProcess.h"
#include "KillableSaves.h"
#include "ShopInvariants.h"
#include "SqliteStatementHook.h"

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <cstdio>
#include <unistd.h>

// QTest::addColumn and QFETCH need the enum as a metatype, and the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(SaveKind)

namespace {

constexpr int kChildWaitMs = 30000;

// The child's arguments: <file> <kind> <killAt> [importRows]. killAt 0 runs the save
// whole and prints every statement, the count and the save's line. atCommit counts the
// writes to the log from the COMMIT on in place of statements, and kills at the killAt-th.
int saveChild(const QStringList &arguments, bool atCommit)
{
    SaveKind kind;
    // Exit code 2 marks wrong arguments and 3 a set-up that failed, so the calibration's check for
    // exit code 0 can tell them from a finished save.
    if (arguments.size() < 3 || !saveKindByName(arguments.at(1), &kind))
        return 2;
    const int killAt = arguments.at(2).toInt();
    const int rows = arguments.size() > 3 ? arguments.at(3).toInt() : kSaveImportRows;
    // This has to come before the connection opens, because SQLite picks the default file layer
    // when it opens a file.
    if (atCommit && !WalWriteKiller::registerAsDefault()) {
        std::printf("FAILED no file layer to wrap\n");
        return 3;
    }
    QString error;
    const std::shared_ptr<Connection> connection =
        Connection::openSqliteFile(arguments.at(0), &error);
    SqliteStatementHook hook;
    // In commit mode the hook gets 0 and no printing, so only the log writer can kill. Statements
    // are printed only in a whole run in save mode, which the calibration reads.
    if (!connection->isOpen() || !hook.install(*connection, atCommit ? 0 : killAt,
                                               !atCommit && killAt == 0)) {
        std::printf("FAILED open %s\n", qPrintable(error));
        return 3;
    }
    // A killAt of 0 means counting only, and INT_MAX puts the kill out of reach.
    if (atCommit)
        hook.armWalKillerAtCommit(killAt == 0 ? INT_MAX : killAt);
    // When a kill strikes, control does not come back from here, so neither the count nor the
    // save's line is printed.
    const QString line = runSave(*connection, kind, rows);
    if (atCommit)
        std::printf("WALWRITES %d\n", WalWriteKiller::writesSinceArmed());
    std::printf("COUNT %d\n%s\n", hook.count(), qPrintable(line));
    // _exit does not flush the stdio buffers, so without this the parent could lose the output.
    std::fflush(stdout);
    // As a kill just after the save would: nothing closes, nothing checkpoints.
    _exit(0);
}

// The two names must match the modes the tests pass to runChild; both lead to saveChild and differ
// only in what is counted.
ChildModes childModes()
{
    return {{QStringLiteral("save"),
             [](const QStringList &arguments) { return saveChild(arguments, false); }},
            {QStringLiteral("commit"),
             [](const QStringList &arguments) { return saveChild(arguments, true); }}};
}

// What the parent knows of a child after waiting for it. The defaults describe a child that did
// not finish.
struct ChildRun
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QStringList lines;
    QString errors;
    qint64 ms = 0;

    // The value of the first line that starts with the word.
    QString valueOf(const QString &word) const
    {
        // The blank after the word is part of the match and is skipped with it: for "COUNT 12" and
        // the word COUNT, mid(6) gives "12".
        for (const QString &line : lines)
            if (line.startsWith(word + QLatin1Char(' ')))
                return line.mid(word.size() + 1);
        return {};
    }
    // A FAILED line is returned as well, so a comparison with the expected line shows the child's
    // own message. Empty means the child ended before it could report.
    QString saveLine() const
    {
        for (const QString &line : lines)
            if (line.startsWith(QLatin1String("SAVED"))
                || line.startsWith(QLatin1String("FAILED")))
                return line;
        return {};
    }
};

ChildRun runChild(const QString &mode, const QString &file, SaveKind kind, int killAt)
{
    ChildRun run;
    QElapsedTimer timer;
    timer.start();
    // The arguments stand in the order saveChild reads them. No row count is passed, so the child
    // falls back on kSaveImportRows.
    const auto child = startChild(mode, {file, saveKindName(kind), QString::number(killAt)});
    // False after the time limit as well, so callers check finished before they trust the status.
    // The measured time includes starting the process.
    run.finished = child->waitForFinished(kChildWaitMs);
    run.ms = timer.elapsed();
    run.status = child->exitStatus();
    run.exitCode = child->exitCode();
    run.lines = QString::fromUtf8(child->readAllStandardOutput()).split(QLatin1Char('\n'));
    run.errors = QString::fromUtf8(child->readAllStandardError());
    return run;
}

// SQLite answers a whole file with the single row "ok" and a damaged one with a row for each
// problem. A check that cannot run gives its error text, which fails the same comparison.
QString integrityOf(Connection &connection)
{
    RecordSet check(connection.shared_from_this());
    if (!check.open(QStringLiteral("PRAGMA integrity_check")))
        return check.errorText();
    QStringList lines;
    while (check.next())
        lines << check.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}

// What an unkilled save of one kind does: its number of statements and their texts, its log writes
// from the COMMIT on, and the table dump after it.
struct Calibration
{
    int statements = 0;
    int walWrites = 0;
    QStringList sql;
    QStringList after;
};

struct Timing
{
    int runs = 0;
    qint64 totalMs = 0;
    qint64 slowestMs = 0;
    QStringList outcomes;
};

} // namespace

// Each save, killed at every statement it runs, leaves the file whole with the save in it
// entirely or not at all, and the next save then gets its right number.
class TestKillSafeSaves : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_seeded;
    QStringList m_before;
    QMap<SaveKind, Calibration> m_calibrated;
    QMap<QString, Timing> m_timings;
    int m_copies = 0;

    // The counter gives each copy a new name, which matters because QFile::copy does not overwrite
    // a file. An empty string means the copy failed.
    QString freshCopy()
    {
        const QString copy = m_dir.filePath(QStringLiteral("copy%1.db").arg(++m_copies));
        return QFile::copy(m_seeded, copy) ? copy : QString();
    }

    void removeCopy(const QString &copy)
    {
        // A killed child never closes its connection, so the log and shared-memory files can be
        // left beside the copy. Removing one that does not exist does nothing.
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(copy + QLatin1String(suffix));
    }

    void note(const QString &what, const ChildRun &run, const QString &outcome)
    {
        // The map's [] adds a zeroed entry the first time a name is seen.
        Timing &timing = m_timings[what];
        ++timing.runs;
        timing.totalMs += run.ms;
        timing.slowestMs = std::max(timing.slowestMs, run.ms);
        if (!timing.outcomes.contains(outcome))
            timing.outcomes << outcome;
    }

    // Opens the file a child left, as the next start of the program would, and checks it
    // holds the save whole or not at all; then saves once more on it.
    void checkLeftFile(const QString &file, SaveKind kind, bool saved)
    {
        QString error;
        const std::shared_ptr<Connection> db = Connection::openSqliteFile(file, &error);
        // A check that fails here returns from this helper only: the test counts as failed, but
        // the caller still goes on to remove the copy.
        QVERIFY2(db->isOpen(), qPrintable(error));
        QCOMPARE(integrityOf(*db), QStringLiteral("ok"));
        // Taken before the further save below, which changes the tables.
        const QStringList dump = tableDump(*db);
        QCOMPARE(dump, saved ? m_calibrated.value(kind).after : m_before);
        QCOMPARE(shopFaults(*db), QStringList());
        // The second argument is how many saves of this kind the file already holds: 0 expects the
        // line a first save gives, 1 that of the one after it.
        QCOMPARE(runSave(*db, kind), savedLine(kind, saved ? 1 : 0));
        QCOMPARE(shopFaults(*db), QStringList());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_seeded = m_dir.filePath(QStringLiteral("seeded.db"));
        {
            // SQLite takes a file of zero bytes as an empty database, so the tables can be created
            // in it.
            QFile empty(m_seeded);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        {
            // The inner block ends the connection before the log file is looked for below.
            QString error;
            const std::shared_ptr<Connection> db = Connection::openSqliteFile(m_seeded, &error);
            QVERIFY2(db->isOpen(), qPrintable(error));
            createSchemaTablesOn(*db);
            addSchemaColumnsOn(*db);
            QVERIFY2(seedForSaves(*db, &error), qPrintable(error));
            QCOMPARE(shopFaults(*db), QStringList());
        }
        // The last connection's close moved the log into the file: a copy is complete.
        QVERIFY(!QFile::exists(m_seeded + QStringLiteral("-wal")));
        {
            QString error;
            const std::shared_ptr<Connection> db = Connection::openSqliteFile(m_seeded, &error);
            QVERIFY2(db->isOpen(), qPrintable(error));
            m_before = tableDump(*db);
        }
        // An empty dump would make the later comparisons with it prove nothing.
        QVERIFY(!m_before.isEmpty());

        for (SaveKind kind : allSaveKinds()) {
            const QString copy = freshCopy();
            // A killAt of 0 runs the save to its end and prints the statements that become the
            // calibration.
            const ChildRun run = runChild(QStringLiteral("save"), copy, kind, 0);
            QVERIFY2(run.finished && run.status == QProcess::NormalExit && run.exitCode == 0,
                     qPrintable(run.errors));
            QCOMPARE(run.saveLine(), savedLine(kind, 0));
            Calibration calibration;
            calibration.statements = run.valueOf(QStringLiteral("COUNT")).toInt();
            for (const QString &line : run.lines)
                if (line.startsWith(QLatin1String("SQL ")))
                    calibration.sql << line.section(QLatin1Char(' '), 2);
            // Every counted statement must also have been printed, or the kill points would not
            // line up with the texts.
            QCOMPARE(calibration.sql.size(), calibration.statements);
            {
                QString error;
                const std::shared_ptr<Connection> db = Connection::openSqliteFile(copy, &error);
                QVERIFY2(db->isOpen(), qPrintable(error));
                calibration.after = tableDump(*db);
                QCOMPARE(shopFaults(*db), QStringList());
            }
            // If the save left the dump unchanged, saved and not saved could not be told apart
            // later.
            QVERIFY(calibration.after != m_before);
            removeCopy(copy);

            // The log writes are counted in a second run on a new copy, since the first one
            // counted statements.
            const QString counting = freshCopy();
            const ChildRun counted = runChild(QStringLiteral("commit"), counting, kind, 0);
            removeCopy(counting);
            QVERIFY2(counted.finished && counted.status == QProcess::NormalExit,
                     qPrintable(counted.errors));
            // The exit code is not looked at here; a child that gave up early prints another line
            // or none, and fails this comparison.
            QCOMPARE(counted.saveLine(), savedLine(kind, 0));
            calibration.walWrites = counted.valueOf(QStringLiteral("WALWRITES")).toInt();
            m_calibrated.insert(kind, calibration);
            qInfo("%s: %d statements, %d log writes in its commit", qPrintable(saveKindName(kind)),
                  calibration.statements, calibration.walWrites);
        }
    }

    void cleanupTestCase()
    {
        for (auto it = m_timings.cbegin(); it != m_timings.cend(); ++it)
            qInfo("%s: %d runs, %lld ms each on average, slowest %lld ms; %s",
                  qPrintable(it.key()), it->runs, it->totalMs / std::max(1, it->runs),
                  it->slowestMs, qPrintable(it->outcomes.join(QStringLiteral(", "))));
    }

    // One transaction from BEGIN to its last statement, COMMIT: whatever comes before it
    // only reads, and nothing follows that could be lost.
    void eachSaveIsOneTransaction_data()
    {
        QTest::addColumn<SaveKind>("kind");
        QTest::addColumn<int>("fewest");
        for (SaveKind kind : allSaveKinds())
            QTest::newRow(qPrintable(saveKindName(kind))) << kind << fewestStatements(kind);
    }

    void eachSaveIsOneTransaction()
    {
        QFETCH(SaveKind, kind);
        QFETCH(int, fewest);
        const QStringList sql = m_calibrated.value(kind).sql;
        // A lower bound for each kind, so a hook that misses statements does not pass with a short
        // list.
        QVERIFY2(sql.size() >= fewest, qPrintable(sql.join(QLatin1Char('\n'))));
        QCOMPARE(sql.last().trimmed().toUpper(), QStringLiteral("COMMIT"));
        // Searching a string list by pattern needs the whole string to match, hence the .* that
        // lets words follow BEGIN.
        const int begin = int(sql.indexOf(QRegularExpression(QStringLiteral("^BEGIN.*"),
                                          QRegularExpression::CaseInsensitiveOption)));
        QVERIFY2(begin >= 0, qPrintable(sql.join(QLatin1Char('\n'))));
        for (int i = 0; i < sql.size(); ++i) {
            const QString statement = sql.at(i).trimmed().toUpper();
            if (i < begin)
                QVERIFY2(statement.startsWith(QLatin1String("SELECT"))
                             || statement.startsWith(QLatin1String("PRAGMA")),
                         qPrintable(sql.at(i)));
            if (i != begin)
                QVERIFY2(!statement.startsWith(QLatin1String("BEGIN")), qPrintable(sql.at(i)));
            // Only the last place may end the transaction; an earlier COMMIT would let a kill
            // leave half a save behind.
            if (i != sql.size() - 1)
                QVERIFY2(!statement.startsWith(QLatin1String("COMMIT"))
                             && !statement.startsWith(QLatin1String("ROLLBACK")),
                         qPrintable(sql.at(i)));
        }
    }

    // Killed before statement k: nothing of the save is left, and the next save takes the
    // number this one would have had. Past its last statement it is there whole.
    void killedAtAnyStatement_data()
    {
        QTest::addColumn<SaveKind>("kind");
        QTest::addColumn<int>("killAt");
        QTest::addColumn<bool>("saved");
        for (SaveKind kind : allSaveKinds()) {
            const int statements = m_calibrated.value(kind).statements;
            // With 12 statements, a kill at 12 strikes before the COMMIT and leaves nothing, while
            // 13 is never reached and the save completes.
            for (int k : cutPoints(kind, statements))
                QTest::addRow("%s at %d of %d", qPrintable(saveKindName(kind)), k, statements)
                    << kind << k << (k > statements);
        }
    }

    void killedAtAnyStatement()
    {
        QFETCH(SaveKind, kind);
        QFETCH(int, killAt);
        QFETCH(bool, saved);
        const QString copy = freshCopy();
        QVERIFY(!copy.isEmpty());
        const ChildRun run = runChild(QStringLiteral("save"), copy, kind, killAt);
        QVERIFY2(run.finished, "the save neither ended nor was killed");
        note(saveKindName(kind), run, saved ? QStringLiteral("saved") : QStringLiteral("killed"));
        if (saved) {
            QCOMPARE(run.status, QProcess::NormalExit);
            QCOMPARE(run.saveLine(), savedLine(kind, 0));
        } else {
            // A process ended by a signal counts as CrashExit, which tells the kill apart from a
            // save that failed and exited by itself.
            QCOMPARE(run.status, QProcess::CrashExit);
            QCOMPARE(run.saveLine(), QString());
        }
        checkLeftFile(copy, kind, saved);
        removeCopy(copy);
    }

    // Killed in the middle of writing the commit to the log: the file opens with the save
    // whole or not at all, and once a point leaves it whole every later point does.
    void killedWhileCommitting_data()
    {
        QTest::addColumn<SaveKind>("kind");
        for (SaveKind kind : allSaveKinds())
            QTest::newRow(qPrintable(saveKindName(kind))) << kind;
    }

    void killedWhileCommitting()
    {
        QFETCH(SaveKind, kind);
        const Calibration calibration = m_calibrated.value(kind);
        // Without log writes there would be no point inside the commit to kill at.
        QVERIFY(calibration.walWrites > 0);
        bool seenSaved = false;
        bool seenUnsaved = false;
        int firstSaved = 0;
        for (int j : cutPoints(kind, calibration.walWrites, 5, 10)) {
            const QString copy = freshCopy();
            const ChildRun run = runChild(QStringLiteral("commit"), copy, kind, j);
            QVERIFY2(run.finished, "the save neither ended nor was killed");
            // A point past the last counted write is never reached, so that child has to end
            // normally.
            const bool killed = j <= calibration.walWrites;
            QCOMPARE(run.status, killed ? QProcess::CrashExit : QProcess::NormalExit);
            QString error;
            std::shared_ptr<Connection> db = Connection::openSqliteFile(copy, &error);
            QVERIFY2(db->isOpen(), qPrintable(error));
            QCOMPARE(integrityOf(*db), QStringLiteral("ok"));
            const QStringList dump = tableDump(*db);
            // Unlike a kill between statements, the outcome is not known beforehand, so it is read
            // from the file.
            const bool saved = dump == calibration.after;
            // Any third state, such as half of the save's rows, fails here.
            QVERIFY2(saved || dump == m_before, qPrintable(QStringLiteral("write %1").arg(j)));
            // This relies on the points coming in rising order: once the save was found whole, a
            // later kill must not lose it.
            QVERIFY2(!seenSaved || saved, qPrintable(QStringLiteral("write %1").arg(j)));
            if (saved && !seenSaved)
                firstSaved = j;
            seenSaved = seenSaved || saved;
            seenUnsaved = seenUnsaved || !saved;
            note(saveKindName(kind) + QStringLiteral(" commit"), run,
                 saved ? QStringLiteral("saved") : QStringLiteral("not saved"));
            QCOMPARE(shopFaults(*db), QStringList());
            QCOMPARE(runSave(*db, kind), savedLine(kind, saved ? 1 : 0));
            // Closes the connection before its files are removed; the pointer is not const for
            // this reason.
            db.reset();
            removeCopy(copy);
        }
        // The kills landed inside the commit: before its last write, and at its end.
        QVERIFY(seenUnsaved);
        // Both outcomes have to occur, otherwise the points all fell on one side of the moment the
        // commit takes hold.
        QVERIFY(seenSaved);
        qInfo("%s: whole from the kill at log write %d of %d on", qPrintable(saveKindName(kind)),
              firstSaved, calibration.walWrites);
    }
};

// Hands childModes to the test's main, which connects the mode names given to runChild with
// saveChild.
QTEST_MAIN_WITH_CHILDREN(TestKillSafeSaves, childModes)

#include "tst_killsafesaves.moc"
