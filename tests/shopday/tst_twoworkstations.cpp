#include "TempDatabase.h"
#include "Workstation.h"

#include "data/Connection.h"
#include "data/RecordSet.h"

#include <QTimer>
#include <QtTest>

namespace {

const QStringList kDesks{QStringLiteral("A"), QStringLiteral("B")};

} // namespace

// Two workstations renting and returning on one database file at the same moment.
class TestTwoWorkstations : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;

    Connection &db() { return *mainConnection(); }

    void seed(int count)
    {
        QString error;
        QVERIFY2(seedWorkstations(db(), kDesks, count, &error), qPrintable(error));
    }

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
    }

    void cleanup() { m_temp.reset(); }

    void savingAtOnceDrawsEveryNumberOnce()
    {
        const int count = workstationSaves();
        seed(count);
        const WorkstationRun run =
            runWorkstations(sqliteWorkstation(m_temp->databaseFile()), kDesks, count);
        qInfo().noquote() << describeRun(QStringLiteral("sqlite"), run);
        const QStringList faults = workstationFaults(db(), run);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(deskTurns(run) > 2, "the workstations did not save at the same time");
        int saved = 0;
        for (const WorkstationReport &desk : run.desks)
            saved += desk.rentalsSaved.size();
        // A save may give up after the busy timeout, but most get through.
        QVERIFY2(saved > count, qPrintable(describeRun(QStringLiteral("sqlite"), run)));
    }

    // Held past the busy timeout, the lock makes saves fail; each failed one leaves
    // nothing behind and the numbers go on without a gap.
    void lockHeldTooLongFailsSavesWhole()
    {
        const int count = 6;
        seed(count);
        QString error;
        auto other = Connection::openSqliteFile(m_temp->databaseFile(), &error);
        QVERIFY2(other && other->isOpen(), qPrintable(error));
        // Taken once the workstations are connected: opening a file probes its lock.
        std::unique_ptr<Transaction> held;
        bool heldFirst = false;
        QObject timers; // a timer still pending goes with it
        const WorkstationRun run =
            runWorkstations(sqliteWorkstation(m_temp->databaseFile()), kDesks, count, [&] {
                held = std::make_unique<Transaction>(other, Transaction::Serialised);
                heldFirst = held->isActive();
                QTimer::singleShot(4500, &timers, [&] { held.reset(); });
            });
        QVERIFY(heldFirst);
        QVERIFY(!held);
        QVERIFY(other->isOpen());
        qInfo().noquote() << describeRun(QStringLiteral("sqlite, lock held"), run);
        const QStringList faults = workstationFaults(db(), run);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QStringList failures;
        int saved = 0;
        for (const WorkstationReport &desk : run.desks) {
            failures << desk.rentalFailures << desk.returnFailures;
            saved += desk.rentalsSaved.size();
        }
        QVERIFY2(!failures.isEmpty(), qPrintable(describeRun("sqlite", run)));
        for (const QString &why : failures)
            QCOMPARE(why, "database sedang dikunci oleh program lain.");
        QVERIFY(saved > 0);
    }

    void checksSeeWhatTheWorkstationsDidNotSave_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<QString>("fault");
        const QString second = "PJL20261213-0002-KAS-100000";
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
        QTest::newRow("counter behind")
            << "UPDATE TRS SET Nilai = '5'"
            << "the day counter holds 5 after 6 rentals saved";
        QTest::newRow("item left out")
            << "UPDATE MASTERBARANG SET Status = 'Out' WHERE Kode = 'B-T002'"
            << "items not ready B-T002, the workstations left out ";
        QTest::newRow("returned as two items")
            << "UPDATE LaporanSirkulasi SET JumlahItem = '2' WHERE KodeTransaksi = 'TRK3'"
            << "saves of one item logged with 2 items";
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
        QStringList faults = workstationFaults(db(), run);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (const WorkstationReport &desk : run.desks)
            QCOMPARE(desk.rentalsSaved.size() + desk.returnsSaved.size(), 2 * count);
        QVERIFY(executeSql(tamper));
        faults = workstationFaults(db(), run);
        QVERIFY2(faults.contains(fault), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN_WITH_CHILDREN(TestTwoWorkstations, workstationModes)
#include "tst_twoworkstations.moc"
