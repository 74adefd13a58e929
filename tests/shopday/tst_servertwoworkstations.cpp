#include "MariaDbServer.h"
#include "Workstation.h"

#include "data/Connection.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("dua_meja");
const QStringList kDesks{QStringLiteral("A"), QStringLiteral("B")};

} // namespace

// Two workstations renting and returning on one MariaDB database at the same moment.
class TestServerTwoWorkstations : public FreshServerDatabaseTest
{
    Q_OBJECT

public:
    TestServerTwoWorkstations()
        : FreshServerDatabaseTest(kDatabase, kUser, kPassword, MariaDbServer::Shared)
    {
    }

private:
    QStringList target() const
    {
        return serverWorkstation(m_server.port(), kUser, kPassword, kDatabase);
    }

    void seed(int count)
    {
        QString error;
        QVERIFY2(seedWorkstations(*m_db, kDesks, count, &error), qPrintable(error));
    }

private slots:
    void savingAtOnceDrawsEveryNumberOnce()
    {
        const int count = workstationSaves();
        seed(count);
        const WorkstationRun run = runWorkstations(target(), kDesks, count);
        qInfo().noquote() << describeRun(QStringLiteral("server"), run);
        const QStringList faults = workstationFaults(*m_db, run);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(deskTurns(run) > 2, "the workstations did not save at the same time");
        // The save lock waits far longer than one save takes: none should fail.
        for (const WorkstationReport &desk : run.desks) {
            QCOMPARE(desk.rentalFailures, QStringList());
            QCOMPARE(desk.returnFailures, QStringList());
        }
        const QStringList failed = failedSaveFaults(run, count, 0);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
    }

    // Another workstation holding the save lock for a while only delays the saves.
    void saveLockHeldAWhileOnlyDelays()
    {
        const int count = 5;
        seed(count);
        QString error;
        auto other = Connection::openServer(
            {QStringLiteral("127.0.0.1"), QString::number(m_server.port()), kUser, kPassword},
            kDatabase, &error);
        QVERIFY2(other && other->isOpen(), qPrintable(error));
        // The lock taken once the workstations are connected, so that they all wait on it.
        bool heldFirst = false;
        bool released = false;
        const WorkstationRun run = runWithLockHeld(target(), kDesks, count, other, 2000,
                                                   &heldFirst, &released);
        QVERIFY(heldFirst);
        QVERIFY(released);
        QVERIFY(other->isOpen());
        qInfo().noquote() << describeRun(QStringLiteral("server, lock held"), run);
        // Unhindered, the ten saves take a small part of the time the lock was held.
        QVERIFY2(run.milliseconds >= 1500, qPrintable(QString::number(run.milliseconds)));
        const QStringList faults = workstationFaults(*m_db, run);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (const WorkstationReport &desk : run.desks) {
            QCOMPARE(desk.rentalsSaved.size(), count);
            QCOMPARE(desk.returnsSaved.size(), count);
        }
        const QStringList failed = failedSaveFaults(run, count, 0);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN_WITH_CHILDREN(TestServerTwoWorkstations, workstationModes)
#include "tst_servertwoworkstations.moc"
