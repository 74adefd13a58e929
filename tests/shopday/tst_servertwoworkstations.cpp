#include "MariaDbServer.h"
#include "Workstation.h"

#include "data/Connection.h"
#include "data/RecordSet.h"

#include <QTimer>
#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("dua_meja");
const QStringList kDesks{QStringLiteral("A"), QStringLiteral("B")};

} // namespace

// Two workstations renting and returning on one MariaDB database at the same moment.
class TestServerTwoWorkstations : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server;
    std::shared_ptr<Connection> m_db;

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
    void initTestCase() { START_MARIADB_OR_SKIP(m_server, kUser, kPassword); }

    void init()
    {
        QString error;
        m_db = m_server.openFreshDatabase(kDatabase, kUser, kPassword, &error);
        QVERIFY2(m_db, qPrintable(error));
    }

    void cleanup() { m_db.reset(); }

    void cleanupTestCase() { m_server.stop(); }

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
        // Taken once the workstations are connected, so that they all wait on it.
        std::unique_ptr<Transaction> held;
        bool heldFirst = false;
        QObject timers; // a timer still pending goes with it
        const WorkstationRun run = runWorkstations(target(), kDesks, count, [&] {
            held = std::make_unique<Transaction>(other, Transaction::Serialised);
            heldFirst = held->isActive();
            QTimer::singleShot(2000, &timers, [&] { held.reset(); });
        });
        QVERIFY(heldFirst);
        QVERIFY(!held);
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
    }
};

QTEST_MAIN_WITH_CHILDREN(TestServerTwoWorkstations, workstationModes)
#include "tst_servertwoworkstations.moc"
