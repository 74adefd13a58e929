#include "CutProxy.h"
#include "KillableSaves.h"
#include "MariaDbServer.h"
#include "ShopInvariants.h"

#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/SqlDialect.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <algorithm>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
// The saves run on the work database; the seed database keeps its seeded rows to copy back.
const QString kWork = QStringLiteral("cut_work");
const QString kSeed = QStringLiteral("cut_seed");
const QString kProbe = QStringLiteral("cut_probe");
constexpr int kLockWaitMs = 5000;

// What an uncut save through the proxy did.
struct Calibration
{
    int statements = 0; // counted commands, save lock and its release included
    int commitAt = 0;   // the counted command that commits
    int beginAt = 0;    // the counted command that begins the transaction
    QStringList before;
    QStringList after;
    QStringList log;
};

// How the cuts of one kind of save came out, for the summary.
struct Tally
{
    int points = 0;
    int failedBefore = 0;
    QStringList afterCommit; // outcomes of cuts that came after the commit
    qint64 longestLockWaitMs = 0;
};

QtMessageHandler testHandler = nullptr;

// A cut connection cannot free its prepared statements, and Qt says so for each of them.
void quietAboutLostStatements(QtMsgType type, const QMessageLogContext &context,
                              const QString &message)
{
    if (message.startsWith(QLatin1String("QMYSQLResult::cleanup: unable to free")))
        return;
    testHandler(type, context, message);
}

QString differences(const QStringList &found, const QStringList &expected)
{
    QStringList lines;
    for (const QString &line : found)
        if (!expected.contains(line))
            lines << QStringLiteral("+ ") + line;
    for (const QString &line : expected)
        if (!found.contains(line))
            lines << QStringLiteral("- ") + line;
    if (lines.size() > 8)
        lines = lines.mid(0, 8) << QStringLiteral("...");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The server's side of the saves: the saving connection is cut at each statement it sends,
// and the server must then keep nothing of the save, or, cut after the commit, all of it.
class TestServerCutSaves : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    CutProxy m_proxy;
    std::shared_ptr<Connection> m_db; // the test's own, straight to the server
    QStringList m_tables;
    QHash<int, Calibration> m_calibrations;
    QHash<int, Tally> m_tallies;

    bool run(const QString &sql, QString *error = nullptr)
    {
        QSqlQuery query(driverDatabase(*m_db));
        if (query.exec(sql))
            return true;
        if (error)
            *error = sql + QStringLiteral(": ") + query.lastError().text();
        return false;
    }

    // Back to the seeded rows, without the slow remaking of the tables.
    void reseed()
    {
        QString error;
        QSqlDatabase db = driverDatabase(*m_db);
        QVERIFY(db.transaction());
        for (const QString &table : m_tables) {
            QVERIFY2(run(QStringLiteral("DELETE FROM `%1`").arg(table), &error),
                     qPrintable(error));
            QVERIFY2(run(QStringLiteral("INSERT INTO `%1` SELECT * FROM %2.`%1`")
                             .arg(table, kSeed),
                         &error),
                     qPrintable(error));
        }
        QVERIFY2(db.commit(), qPrintable(db.lastError().text()));
    }

    std::shared_ptr<Connection> openThroughProxy()
    {
        // The open's own statements are never cut, whatever the last point left armed.
        m_proxy.arm(0);
        QString error;
        std::shared_ptr<Connection> saving = Connection::openServer(
            {QStringLiteral("127.0.0.1"), QString::number(m_proxy.port()), kUser, kPassword},
            kWork, &error);
        if (!saving || !saving->isOpen()) {
            qWarning("through the proxy: %s", qPrintable(error));
            return nullptr;
        }
        return saving;
    }

    // The server frees a dead session's save lock once it sees the socket closed; milliseconds
    // it took, or -1 when it stayed held.
    qint64 waitForFreeLock()
    {
        QElapsedTimer timer;
        timer.start();
        do {
            QSqlQuery query(driverDatabase(*m_db));
            if (query.exec(QStringLiteral("SELECT IS_FREE_LOCK(%1)").arg(serverSaveLockName()))
                && query.next() && query.value(0).toInt() == 1)
                return timer.elapsed();
            QThread::msleep(10);
        } while (timer.elapsed() < kLockWaitMs);
        return -1;
    }

    // One uncut save through the proxy counts its statements and gives the rows after it,
    // which must be those of the same save made straight to the server.
    void calibrate(SaveKind kind)
    {
        if (m_calibrations.contains(int(kind)))
            return;
        Calibration c;
        reseed();
        c.before = tableDump(*m_db);
        const QString direct = runSave(*m_db, kind);
        QCOMPARE(direct, savedLine(kind, 0));
        const QStringList directAfter = tableDump(*m_db);
        QVERIFY(directAfter != c.before);

        reseed();
        QCOMPARE(tableDump(*m_db), c.before);
        std::shared_ptr<Connection> saving = openThroughProxy();
        QVERIFY(saving);
        m_proxy.arm(0);
        QCOMPARE(runSave(*saving, kind), savedLine(kind, 0));
        saving.reset();
        c.statements = m_proxy.counted();
        c.log = m_proxy.commandLog();
        c.after = tableDump(*m_db);
        QVERIFY2(c.after == directAfter, qPrintable(differences(c.after, directAfter)));
        for (const QString &line : c.log) {
            if (line.endsWith(QLatin1String(" 03 COMMIT")))
                c.commitAt = line.section(QLatin1Char(' '), 0, 0).toInt();
            if (line.endsWith(QLatin1String(" 03 BEGIN WORK")))
                c.beginAt = line.section(QLatin1Char(' '), 0, 0).toInt();
        }
        QVERIFY2(c.commitAt > 0, qPrintable(c.log.join(QLatin1Char('\n'))));
        QVERIFY2(c.beginAt > 0 && c.beginAt < c.commitAt,
                 qPrintable(c.log.join(QLatin1Char('\n'))));
        // The import numbers nothing and moves no stock: it alone takes no save lock. The
        // lock the cut checks wait on is the one the others take.
        const bool locked = kind != SaveKind::Import;
        const QString take = QStringLiteral("GET_LOCK(") + serverSaveLockName();
        QVERIFY2(std::any_of(c.log.cbegin(), c.log.cend(),
                             [&take](const QString &line) { return line.contains(take); })
                     == locked,
                 qPrintable(c.log.join(QLatin1Char('\n'))));
        // Every statement of the save, and the lock's take and release, went through the
        // count, and so are cut at.
        QVERIFY2(c.statements >= fewestStatements(kind) + (locked ? 2 : 0),
                 qPrintable(c.log.join(QLatin1Char('\n'))));
        if (qEnvironmentVariableIsSet("TIRVALO_CUT_LOG"))
            qInfo("%s:\n%s", qPrintable(saveKindName(kind)),
                  qPrintable(c.log.join(QLatin1Char('\n'))));
        m_calibrations.insert(int(kind), c);
    }

    QString commandAt(const Calibration &c, int k) const
    {
        for (const QString &line : c.log)
            if (line.section(QLatin1Char(' '), 0, 0).toInt() == k)
                return line;
        return QStringLiteral("no command: after the save");
    }

    // What holds after any cut: the lock is free, the shop's rules hold, and the next save
    // on a sound connection gets the number that follows what the database holds.
    void checkAfterCut(SaveKind kind, bool kept, const QString &where)
    {
        Tally &tally = m_tallies[int(kind)];
        const qint64 waited = waitForFreeLock();
        QVERIFY2(waited >= 0, qPrintable(where + QStringLiteral(": the save lock stays held")));
        tally.longestLockWaitMs = std::max(tally.longestLockWaitMs, waited);
        const QStringList faults = shopFaults(*m_db);
        QVERIFY2(faults.isEmpty(), qPrintable(where + QLatin1Char('\n')
                                              + faults.join(QLatin1Char('\n'))));
        QCOMPARE(runSave(*m_db, kind), savedLine(kind, kept ? 1 : 0));
    }

    // The current row's kind, and its uncut save; false when the calibration failed.
    bool fetchCalibrated(SaveKind *save, Calibration *c)
    {
        QFETCH(int, kind);
        *save = SaveKind(kind);
        calibrate(*save);
        if (QTest::currentTestFailed())
            return false;
        *c = m_calibrations[kind];
        return true;
    }

    static void kindRows()
    {
        QTest::addColumn<int>("kind");
        for (SaveKind kind : allSaveKinds())
            QTest::newRow(qPrintable(saveKindName(kind))) << int(kind);
    }

private slots:
    void initTestCase()
    {
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
        testHandler = qInstallMessageHandler(quietAboutLostStatements);
        QString error;
        QVERIFY2(m_proxy.start(m_server.port(), &error), qPrintable(error));
        m_db = m_server.openFreshDatabase(kWork, kUser, kPassword, &error);
        QVERIFY2(m_db, qPrintable(error));
        QVERIFY2(seedForSaves(*m_db, &error), qPrintable(error));
        QSqlQuery tables(driverDatabase(*m_db));
        QVERIFY(tables.exec(QStringLiteral(
            "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()")));
        while (tables.next())
            m_tables << tables.value(0).toString();
        QVERIFY(!m_tables.isEmpty());
        QStringList copy = {QStringLiteral("DROP DATABASE IF EXISTS ") + kSeed,
                            QStringLiteral("CREATE DATABASE ") + kSeed};
        for (const QString &table : m_tables)
            copy << QStringLiteral("CREATE TABLE %1.`%2` LIKE %3.`%2`").arg(kSeed, table, kWork)
                 << QStringLiteral("INSERT INTO %1.`%2` SELECT * FROM %3.`%2`")
                        .arg(kSeed, table, kWork);
        QVERIFY2(m_server.runAsRoot(copy, &error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        for (SaveKind kind : allSaveKinds()) {
            if (!m_calibrations.contains(int(kind)))
                continue;
            const Calibration &c = m_calibrations[int(kind)];
            const Tally &t = m_tallies[int(kind)];
            qInfo("%-8s statements %4d, commit at %4d, points %4d, failed before the commit "
                  "%4d, after it: %s; lock free within %lld ms",
                  qPrintable(saveKindName(kind)), c.statements, c.commitAt, t.points,
                  t.failedBefore, qPrintable(t.afterCommit.join(QStringLiteral(", "))),
                  t.longestLockWaitMs);
        }
        m_proxy.stop();
        m_db.reset();
        if (testHandler)
            qInstallMessageHandler(testHandler);
    }

    void proxyCutsAtTheCountedStatement_data()
    {
        QTest::addColumn<bool>("after");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("stored");
        // Four inserts that each commit alone, plain and prepared in turn.
        QTest::newRow("before the first") << false << 1 << "";
        QTest::newRow("before a prepared one") << false << 2 << "1";
        QTest::newRow("before a plain one") << false << 3 << "1 2";
        QTest::newRow("before the last") << false << 4 << "1 2 3";
        QTest::newRow("after the first") << true << 1 << "1";
        QTest::newRow("after a prepared one") << true << 2 << "1 2";
        QTest::newRow("after the last") << true << 4 << "1 2 3 4";
        QTest::newRow("past the end, before") << false << 5 << "1 2 3 4";
        QTest::newRow("past the end, after") << true << 5 << "1 2 3 4";
    }

    // The proxy's count is the client's statements, preparing left out: what the server
    // stored and where the client first failed tell where the cut fell.
    void proxyCutsAtTheCountedStatement()
    {
        QFETCH(bool, after);
        QFETCH(int, k);
        QFETCH(QString, stored);
        QString error;
        QVERIFY2(m_server.runAsRoot({QStringLiteral("DROP DATABASE IF EXISTS ") + kProbe,
                                     QStringLiteral("CREATE DATABASE ") + kProbe,
                                     QStringLiteral("CREATE TABLE %1.t (n INT)").arg(kProbe)},
                                    &error),
                 qPrintable(error));
        m_proxy.arm(0);
        std::shared_ptr<Connection> probe = Connection::openServer(
            {QStringLiteral("127.0.0.1"), QString::number(m_proxy.port()), kUser, kPassword},
            kProbe, &error);
        QVERIFY2(probe && probe->isOpen(), qPrintable(error));
        m_proxy.arm(k, after ? CutProxy::Cut::After : CutProxy::Cut::Before);
        // A plain query is sent as text, a bound one prepared first and then executed.
        const struct
        {
            const char *sql;
            int bound;
        } inserts[] = {{"INSERT INTO t VALUES (1)", 0},
                       {"INSERT INTO t VALUES (?)", 2},
                       {"INSERT INTO t VALUES (3)", 0},
                       {"INSERT INTO t VALUES (?)", 4}};
        int firstFailed = 0;
        for (int n = 0; n < 4; ++n) {
            QSqlQuery insert(driverDatabase(*probe));
            bool ok = false;
            if (inserts[n].bound == 0) {
                ok = insert.exec(QLatin1String(inserts[n].sql));
            } else {
                ok = insert.prepare(QLatin1String(inserts[n].sql));
                insert.addBindValue(inserts[n].bound);
                ok = ok && insert.exec();
            }
            if (!ok && firstFailed == 0)
                firstFailed = n + 1;
        }
        probe.reset();
        QCOMPARE(m_proxy.cutDone(), k <= 4);
        QCOMPARE(firstFailed, k <= 4 ? k : 0);
        QSqlQuery rows(driverDatabase(*m_db));
        QVERIFY(rows.exec(QStringLiteral("SELECT n FROM %1.t ORDER BY n").arg(kProbe)));
        QStringList found;
        while (rows.next())
            found << rows.value(0).toString();
        QCOMPARE(found.join(QLatin1Char(' ')), stored);
    }

    void uncutSaveThroughTheProxyIsTheDirectSave_data() { kindRows(); }

    void uncutSaveThroughTheProxyIsTheDirectSave()
    {
        QFETCH(int, kind);
        calibrate(SaveKind(kind));
    }

    void cutAtAnyStatementKeepsNothingOrAll_data() { kindRows(); }

    // Cut up to the begin, before the save wrote anything: the connection opens again and
    // the save runs on the new session, whole. Cut after it, up to the commit: the server
    // rolls the save back and says failed; cut later (the lock's release), the save is
    // there whole and says saved.
    void cutAtAnyStatementKeepsNothingOrAll()
    {
        SaveKind save;
        Calibration c;
        if (!fetchCalibrated(&save, &c))
            return;
        Tally &tally = m_tallies[int(save)];
        for (int k : cutPoints(save, c.statements)) {
            const QString where = QStringLiteral("cut at %1 (%2)").arg(k).arg(commandAt(c, k));
            reseed();
            if (QTest::currentTestFailed())
                return;
            std::shared_ptr<Connection> saving = openThroughProxy();
            QVERIFY2(saving, qPrintable(where));
            m_proxy.arm(k);
            const QString outcome = runSave(*saving, save);
            saving.reset();
            ++tally.points;
            QVERIFY2(m_proxy.cutDone() == (k <= c.statements), qPrintable(where));
            const QStringList dump = tableDump(*m_db);
            const bool again = k <= c.beginAt;
            const bool kept = again || k > c.commitAt;
            if (!kept) {
                QVERIFY2(outcome.startsWith(QLatin1String("FAILED")),
                         qPrintable(where + QStringLiteral(": ") + outcome));
                QVERIFY2(dump == c.before,
                         qPrintable(where + QLatin1Char('\n') + differences(dump, c.before)));
                ++tally.failedBefore;
            } else {
                QVERIFY2(dump == c.after,
                         qPrintable(where + QLatin1Char('\n') + differences(dump, c.after)));
                // Whole, the save is told saved, though the lock's release was cut.
                QVERIFY2(outcome == savedLine(save, 0),
                         qPrintable(where + QStringLiteral(": ") + outcome));
                if (!again && k <= c.statements)
                    tally.afterCommit << QStringLiteral("%1 %2").arg(k).arg(
                        outcome.section(QLatin1Char(' '), 0, 0));
            }
            checkAfterCut(save, kept, where);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void cutAfterTheCommitWentKeepsTheSaveWhole_data() { kindRows(); }

    // The server commits, the answer never comes back: whatever the save then says, the
    // server holds all of it.
    void cutAfterTheCommitWentKeepsTheSaveWhole()
    {
        SaveKind save;
        Calibration c;
        if (!fetchCalibrated(&save, &c))
            return;
        const QString where = QStringLiteral("cut after %1 (%2)")
                                  .arg(c.commitAt)
                                  .arg(commandAt(c, c.commitAt));
        reseed();
        std::shared_ptr<Connection> saving = openThroughProxy();
        QVERIFY(saving);
        m_proxy.arm(c.commitAt, CutProxy::Cut::After);
        const QString outcome = runSave(*saving, save);
        saving.reset();
        QVERIFY2(m_proxy.cutDone(), qPrintable(where));
        QVERIFY2(outcome.startsWith(QLatin1String("FAILED"))
                     || outcome == savedLine(save, 0),
                 qPrintable(where + QStringLiteral(": ") + outcome));
        m_tallies[int(save)].afterCommit << QStringLiteral("answer lost %1")
                                           .arg(outcome.section(QLatin1Char(' '), 0, 0));
        const QStringList dump = tableDump(*m_db);
        QVERIFY2(dump == c.after,
                 qPrintable(where + QLatin1Char('\n') + differences(dump, c.after)));
        checkAfterCut(save, true, where);
    }
};

QTEST_MAIN(TestServerCutSaves)
#include "tst_servercutsaves.moc"
