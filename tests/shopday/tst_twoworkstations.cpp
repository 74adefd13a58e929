/*
 * Runs two workstations against one SQLite file and checks that what they report saving matches
 * what the database holds. Each test starts on a fresh database, seeds it, lets the desks run,
 * then hands the returned run to functions that list faults as text. That list must be empty, or
 * must contain an expected fault in the tests that spoil a report or the database on purpose.
 * Seeding has to come before a run, and the checks read the file through this program's own
 * connection.
 */
#include "TempDatabase.h"
#include "Workstation.h"

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"

#include <QtTest>

namespace {

// The same list goes to the seeding and to each run, so a desk never starts without its seeded
// rows.
const QStringList kDesks{QStringLiteral("A"), QStringLiteral("B")};

} // namespace

// Two workstations renting and returning on one database file at the same moment.
class TestTwoWorkstations : public QObject
{
    Q_OBJECT

private:
    // Replaced before and dropped after each test, so no rows carry over from one to the next.
    std::unique_ptr<TempDatabase> m_temp;

    // Needs the main connection to be open, so call it only between init and cleanup.
    Connection &db() { return *mainConnection(); }

    // The count is per desk: 3 with two desks leads to 6 rentals in all.
    void seed(int count)
    {
        QString error;
        QVERIFY2(seedWorkstations(db(), kDesks, count, &error), qPrintable(error));
    }

private slots:
    void init()
    {
        // QtTest calls init before each data row too, so a row that tampers with the database
        // cannot spoil the next one.
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
    }

    // Runs after a failed test as well, so the database goes away either way.
    void cleanup() { m_temp.reset(); }

    void savingAtOnceDrawsEveryNumberOnce()
    {
        const int count = workstationSaves();
        seed(count);
        // The run is handed the file and not db(), so the desks' work is afterwards judged from a
        // separate connection.
        const WorkstationRun run =
            runWorkstations(sqliteWorkstation(m_temp->databaseFile()), kDesks, count);
        qInfo().noquote() << describeRun(QStringLiteral("sqlite"), run);
        const QStringList faults = workstationFaults(db(), run);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Two desks working one after the other take two turns; only a higher number shows that
        // their saves interleaved. Without this the test could pass with no contention at all.
        QVERIFY2(deskTurns(run) > 2, "the workstations did not save at the same time");
        // Saving back to back, each desk waits its turn: no save fails.
        const QStringList failed = failedSaveFaults(run, count, 0);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n')) + QLatin1Char('\n')
                                              + describeRun(QStringLiteral("sqlite"), run)));
    }

    // Held past the busy timeout, the lock makes saves fail; each failed one leaves
    // nothing behind and the numbers go on without a gap.
    void lockHeldTooLongFailsSavesWhole()
    {
        const int count = 6;
        seed(count);
        QString error;
        // A second connection to the same file, whose only task is to hold the lock against the
        // desks.
        auto other = Connection::openSqliteFile(m_temp->databaseFile(), &error);
        QVERIFY2(other && other->isOpen(), qPrintable(error));
        // The lock taken once the workstations are connected: opening a file probes it.
        bool heldFirst = false;
        bool released = false;
        // The lock is held two seconds longer than a save waits for it: a wait of 5 seconds would
        // give (5 + 2) * 1000 = 7000 milliseconds. A shorter hold would let each save wait it out,
        // and nothing would fail.
        const WorkstationRun run =
            runWithLockHeld(sqliteWorkstation(m_temp->databaseFile()), kDesks, count, other,
                            (lockWaitSeconds() + 2) * 1000, &heldFirst, &released);
        // Checked before the results, which say nothing about a held lock unless it was both taken
        // and let go.
        QVERIFY(heldFirst);
        QVERIFY(released);
        QVERIFY(other->isOpen());
        qInfo().noquote() << describeRun(QStringLiteral("sqlite, lock held"), run);
        // Failed saves must not show here: the stored rows still have to match the saves that were
        // reported as done.
        const QStringList faults = workstationFaults(db(), run);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QStringList failures;
        int saved = 0;
        // Failures of both kinds are gathered from both desks, while the saved count takes rentals
        // only.
        for (const WorkstationReport &desk : run.desks) {
            failures << desk.rentalFailures << desk.returnFailures;
            saved += desk.rentalsSaved.size();
        }
        // With no failure the lock was never felt, and the rest of the test would prove nothing.
        QVERIFY2(!failures.isEmpty(), qPrintable(describeRun("sqlite", run)));
        // Any other message means that a save failed for a reason besides the lock.
        for (const QString &why : failures)
            QCOMPARE(why, "database sedang dikunci oleh program lain.");
        // If no rental had been saved, the check for gaps in the numbers would hold trivially.
        QVERIFY(saved > 0);
        // The cap is the number of failures just collected, so it cannot be exceeded; the call is
        // there for the sums and the reasons.
        const QStringList failed = failedSaveFaults(run, count, int(failures.size()));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
    }

    // Each row describes one desk asked for 3 rentals. An empty fault means that the report must
    // pass.
    void savesThatDoNotAddUpAreCaught_data()
    {
        QTest::addColumn<int>("rentals");
        QTest::addColumn<QStringList>("rentalFailures");
        QTest::addColumn<int>("returnsTried");
        QTest::addColumn<int>("returns");
        QTest::addColumn<QStringList>("returnFailures");
        QTest::addColumn<int>("mostFailed");
        QTest::addColumn<QString>("fault");
        const QStringList locked{"database sedang dikunci oleh program lain."};
        const QStringList none;
        QTest::newRow("all saved") << 3 << none << 3 << 3 << none << 0 << "";
        // Adds up: 2 saved and 1 failed make 3 rentals, 1 saved and 1 failed make 2 returns, and
        // the 2 failures reach the cap without passing it.
        QTest::newRow("locked, within the cap") << 2 << locked << 2 << 1 << locked << 2 << "";
        QTest::newRow("rental neither saved nor failed")
            << 2 << none << 2 << 2 << none << 0
            << "workstation A: 3 rentals tried, 2 saved or failed, of 3";
        QTest::newRow("return neither saved nor failed")
            << 3 << none << 3 << 2 << none << 0
            << "workstation A: 3 returns tried, 2 saved or failed, after 3 rentals saved";
        // The returns add up by themselves, 3 tried and 3 saved, but only 2 rentals were there to
        // be returned.
        QTest::newRow("return of a rental that failed")
            << 2 << locked << 3 << 3 << none << 1
            << "workstation A: 3 returns tried, 3 saved or failed, after 2 rentals saved";
        // The cap of 1 lets the failure through by number, so only its reason is at fault.
        QTest::newRow("rental failed otherwise")
            << 2 << QStringList{"koneksi ke database terputus."} << 2 << 2 << none << 1
            << "workstation A: a save failed: koneksi ke database terputus.";
        QTest::newRow("return failed otherwise")
            << 3 << none << 3 << 2 << QStringList{"item not among the open rentals"} << 1
            << "workstation A: a save failed: item not among the open rentals";
        // One failed rental and one failed return make 2, one over the cap.
        QTest::newRow("more failures than allowed")
            << 2 << locked << 2 << 1 << locked << 1 << "2 saves failed, at most 1 may";
    }

    // What each workstation said it did must add up to what it was asked to do.
    void savesThatDoNotAddUpAreCaught()
    {
        QFETCH(int, rentals);
        QFETCH(QStringList, rentalFailures);
        QFETCH(int, returnsTried);
        QFETCH(int, returns);
        QFETCH(QStringList, returnFailures);
        QFETCH(int, mostFailed);
        QFETCH(QString, fault);
        const int count = 3;
        WorkstationReport desk;
        desk.prefix = QStringLiteral("A");
        // Fixed at 3, so a rental miscount can only come from the lists of saved and failed ones.
        desk.rentalsTried = count;
        for (int i = 1; i <= rentals; ++i)
            desk.rentalsSaved << QStringLiteral("PJL%1").arg(i);
        desk.rentalFailures = rentalFailures;
        desk.returnsTried = returnsTried;
        for (int i = 1; i <= returns; ++i)
            desk.returnsSaved << QStringLiteral("TRK%1").arg(i);
        desk.returnFailures = returnFailures;
        WorkstationRun run;
        // A single desk named A, which is why the expected texts speak of workstation A.
        run.desks << desk;
        const QStringList faults = failedSaveFaults(run, count, mostFailed);
        // A good report must give no fault at all; a bad one may give others beside the expected
        // one.
        if (fault.isEmpty())
            QCOMPARE(faults, QStringList());
        else
            QVERIFY2(faults.contains(fault), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void checksSeeWhatTheWorkstationsDidNotSave_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<QString>("fault");
        // The rows below change or delete this very invoice, so the run must have drawn it;
        // otherwise the statement matches nothing and no fault appears.
        const QString second = "PJL20261213-0002-KAS-100000";
        // Renaming the second invoice to the first leaves the first stored twice.
        QTest::newRow("invoice logged twice")
            << "UPDATE LaporanSirkulasi SET KodeTransaksi = 'PJL20261213-0001-KAS-100000' "
               "WHERE KodeTransaksi = '" + second + "'"
            << "invoice in the circulation log stored twice: PJL20261213-0001-KAS-100000";
        QTest::newRow("rental's cash row lost")
            << "DELETE FROM Kas WHERE Faktur = '" + second + "'"
            << "invoice in the cash book reported saved but not stored: " + second;
        QTest::newRow("return nobody reported")
            << "INSERT INTO TRK (Kode, Tanggal) VALUES ('TRK99', '2026-12-13 00:00:00')"
            << "return number stored but not reported saved: TRK99";
        QTest::newRow("return number drawn twice")
            << "UPDATE TRK SET Kode = 'TRK1' WHERE Kode = 'TRK2'"
            << "return number stored twice: TRK1";
        // Two desks with 3 rentals each make 6, so a counter of 5 is one behind.
        QTest::newRow("counter behind")
            << "UPDATE TRS SET Nilai = '5'"
            << "the day counter holds 5 after 6 rentals saved";
        // The expected text ends in a space because the list of items left out by the desks is
        // empty.
        QTest::newRow("item left out")
            << "UPDATE MASTERBARANG SET Status = 'Out' WHERE Kode = 'B-T002'"
            << "items not ready B-T002, the workstations left out ";
        QTest::newRow("returned as two items")
            << "UPDATE LaporanSirkulasi SET JumlahItem = '2' WHERE KodeTransaksi = 'TRK3'"
            << "saves of one item logged with 2 items";
        // Desk A saved 3 rentals for this customer, so a count of 2 is one short.
        QTest::newRow("rental not counted for its customer")
            << "UPDATE MASTERPELANGGAN SET Rating = '2' WHERE Kode = 'A-P1'"
            << "customer A-P1 counts 2 rentals of 3 items, 3 were saved";
    }

    // The checks have teeth: a database changed behind the workstations' backs is caught.
    void checksSeeWhatTheWorkstationsDidNotSave()
    {
        QFETCH(QString, tamper);
        QFETCH(QString, fault);
        const int count = 3;
        seed(count);
        const WorkstationRun run =
            runWorkstations(sqliteWorkstation(m_temp->databaseFile()), kDesks, count);
        // The database must pass before it is changed, or a fault found later could stem from the
        // run itself.
        QStringList faults = workstationFaults(db(), run);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Each desk must have saved 3 rentals and 3 returns, 6 in all, since the rows name numbers
        // that only a full run draws.
        for (const WorkstationReport &desk : run.desks)
            QCOMPARE(desk.rentalsSaved.size() + desk.returnsSaved.size(), 2 * count);
        QVERIFY(executeSql(tamper));
        // The run is the same as before, so a new fault can only come from the changed database.
        faults = workstationFaults(db(), run);
        QVERIFY2(faults.contains(fault), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// The desks are children of this same program. A plain QTEST_MAIN would hand their --child
// arguments to the test runner.
QTEST_MAIN_WITH_CHILDREN(TestTwoWorkstations, workstationModes)
#include "tst_twoworkstations.moc"
