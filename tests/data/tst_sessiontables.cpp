#include "MariaDbServer.h"
#include "TempDatabase.h"

#include "frames/ProgramState.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SessionTables.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");

bool addCode(const std::shared_ptr<Connection> &connection, const QString &code)
{
    return executeSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                          .arg(QLatin1String(Tbl::TEMPORER_KEMBALI1),
                               QLatin1String(Col::BarangKode)),
                      {code}, connection);
}

// The codes of the work table, in stored order; why not when it cannot be read.
QStringList codes(const std::shared_ptr<Connection> &connection)
{
    RecordSet rows(connection);
    if (!rows.open(QStringLiteral("SELECT %1 FROM %2")
                       .arg(QLatin1String(Col::BarangKode),
                            QLatin1String(Tbl::TEMPORER_KEMBALI1))))
        return {QStringLiteral("unreadable: ") + rows.errorText()};
    QStringList found;
    while (rows.next())
        found << rows.value(0).toString();
    return found;
}

// A work table whose refill puts back one row named after the number of refills.
std::shared_ptr<SessionTables> keepCounted(const std::shared_ptr<Connection> &connection,
                                           int *refills)
{
    return SessionTables::keep(connection, {QLatin1String(Tbl::TEMPORER_KEMBALI1)},
                               [refills](Connection &session) {
                                   ++*refills;
                                   return addCode(session.shared_from_this(),
                                                  QStringLiteral("R%1").arg(*refills));
                               });
}

} // namespace

// The temporary tables kept on a connection are there, refilled, on each new session.
class TestSessionTables : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server; // its own: the test restarts it
    QString m_missingServer;
    std::unique_ptr<TempDatabase> m_temp;
    std::shared_ptr<Connection> m_db;

    // Ends the connection's session under it, as a restarted server or a dropped share does.
    void loseSession(bool server)
    {
        if (!server) {
            driverDatabase(*m_db).close();
            return;
        }
        QString error;
        QVERIFY2(m_server.restart(&error), qPrintable(error));
    }

private slots:
    void initTestCase()
    {
        m_missingServer = MariaDbServer::missingPrograms();
        if (!m_missingServer.isEmpty())
            return;
        QString error;
        QVERIFY2(m_server.startWithUser(kUser, kPassword, &error), qPrintable(error));
    }

    void init()
    {
        const bool server = QTest::currentDataTag() == QByteArrayLiteral("server");
        if (server && !m_missingServer.isEmpty())
            QSKIP(qPrintable(QStringLiteral("MariaDB server programs not installed: ")
                             + m_missingServer));
        QString error;
        if (server) {
            m_db = m_server.openFreshDatabase(QStringLiteral("sesi"), kUser, kPassword, &error);
            QVERIFY2(m_db, qPrintable(error));
            return;
        }
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
        m_db = mainConnection();
    }

    void cleanup()
    {
        m_db.reset();
        resetProgramState();
        m_temp.reset();
    }

    void cleanupTestCase() { m_server.stop(); }

    void newSessionRebuildsBeforeTheNextStatement_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }

    void newSessionRebuildsBeforeTheNextStatement()
    {
        QFETCH(bool, server);
        int refills = 0;
        auto kept = keepCounted(m_db, &refills);
        QCOMPARE(kept->connection(), m_db);
        // Made on the session of this moment, which lost nothing to refill.
        QCOMPARE(refills, 0);
        QVERIFY(addCode(m_db, QStringLiteral("A")));
        QCOMPARE(codes(m_db), QStringList{"A"});
        const int session = m_db->session();

        // A read: the table is made and refilled before it runs on the new session.
        loseSession(server);
        QCOMPARE(codes(m_db), QStringList{"R1"});
        QCOMPARE(refills, 1);
        QCOMPARE(m_db->session(), session + 1);

        // A save begins on a new session that has them already.
        loseSession(server);
        {
            Transaction transaction(m_db);
            QVERIFY2(transaction.isActive(), qPrintable(transaction.error().text()));
            QVERIFY(addCode(m_db, QStringLiteral("B")));
            QVERIFY(transaction.commit());
        }
        QCOMPARE(codes(m_db), (QStringList{"R2", "B"}));
        QCOMPARE(refills, 2);

        // Let go of, they are kept no more.
        kept.reset();
        loseSession(server);
        QVERIFY(!codes(m_db).contains(QStringLiteral("R3")));
        QCOMPARE(refills, 2);
    }

    // A refill that finds the session gone again neither loops nor runs on a dead session:
    // the statement that asked fails, and the next one refills on a new session.
    void sessionLostWhileRefillingIsRefilledNext()
    {
        const auto held = m_db;
        int refills = 0;
        bool loseOnce = true;
        const auto kept = SessionTables::keep(
            held, {QLatin1String(Tbl::TEMPORER_KEMBALI1)}, [&](Connection &session) {
                ++refills;
                if (std::exchange(loseOnce, false)) {
                    driverDatabase(session).close();
                    return addCode(session.shared_from_this(), QStringLiteral("lost"));
                }
                return addCode(session.shared_from_this(), QStringLiteral("R"));
            });
        driverDatabase(*held).close();
        QCOMPARE(codes(held).value(0).left(11), QStringLiteral("unreadable:"));
        QCOMPARE(refills, 1);
        QCOMPARE(codes(held), QStringList{"R"});
        QCOMPARE(refills, 2);
    }
};

QTEST_MAIN(TestSessionTables)
#include "tst_sessiontables.moc"
