#include "MariaDbServer.h"

#include "circulation/RentalStore.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlValues.h"
#include "data/Statements.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QtTest>


namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("sewa_tabung");
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 0));

// One connection of a workstation of its own; opened and used in one thread.
std::shared_ptr<Connection> workstation(int port)
{
    static QMutex opening; // connection names are drawn from one counter
    QMutexLocker locker(&opening);
    QString error;
    return Connection::openServer(
        {QStringLiteral("127.0.0.1"), QString::number(port), kUser, kPassword}, kDatabase,
        &error);
}

bool store(Connection &connection, const char *table, const ColumnValues &row)
{
    return runWrite(connection, insertStatement(QLatin1String(table), row)).ok;
}

bool storeItem(Connection &connection, const QString &code)
{
    return store(connection, Tbl::MASTERBARANG,
                 ColumnValues()
                     .set(Col::Kode, code)
                     .set(Col::Nama, QStringLiteral("Tabung ") + code)
                     .set(Col::Status, QStringLiteral("Ready")));
}

// The named columns of every row, joined by "|", dates in the stored text form.
QStringList rows(Connection &connection, const char *table, const QStringList &columns)
{
    QStringList lines;
    RecordSet found(connection.shared_from_this());
    found.open(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(", "), QLatin1String(table)));
    while (found.next()) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = found.value(c);
            values << (value.metaType().id() == QMetaType::QDateTime
                           ? sqlDateTime(readDateTime(value))
                           : value.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    lines.sort();
    return lines;
}

RentalInput rental(const QString &customer, const QStringList &items)
{
    RentalInput input;
    input.customerCode = customer;
    input.customerName = QStringLiteral("Bengkel Maju");
    for (const QString &item : items)
        input.rows << RentalRow{item, QStringLiteral("Tabung ") + item, QStringLiteral("-"), 15000};
    input.mode = QStringLiteral("KREDIT");
    input.piutang = 15000.0 * items.size();
    input.operatorName = QStringLiteral("admin");
    input.now = kNow;
    return input;
}

} // namespace

// The rental save on a MariaDB server where only a server shows it: another workstation's
// serialised transaction holds the save back. The cases both kinds share run in the
// rental store's test on each kind.
class TestServerRental : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    Connection &db() { return *m_db; }

private slots:
    void initTestCase()
    {
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
    }

    void init()
    {
        QString error;
        QVERIFY2(m_server.makeSchemaDatabase(kDatabase, &error), qPrintable(error));
        m_db = workstation(m_server.port());
        QVERIFY(m_db->isOpen());
        createSchemaTablesOn(db());
        addSchemaColumnsOn(db());
        QVERIFY(store(db(), Tbl::MASTERPELANGGAN,
                      ColumnValues()
                          .set(Col::Kode, QStringLiteral("P001"))
                          .set(Col::Nama, QStringLiteral("Bengkel Maju"))
                          .set(Col::Rating, QStringLiteral("2"))));
        for (int i = 1; i <= 8; ++i)
            QVERIFY(storeItem(db(), QStringLiteral("B%1").arg(i)));
    }

    void cleanup() { m_db.reset(); }

    void cleanupTestCase() { m_server.stop(); }

    // The save waits for a serialised transaction of another workstation, and a save
    // that ends without commit gives the lock back at once.
    void saveWaitsForTheLockHolder()
    {
        auto other = workstation(m_server.port());
        auto held = std::make_unique<Transaction>(other, Transaction::Serialised);
        QVERIFY(held->isActive());
        RentalSaveResult result;
        const int port = m_server.port();
        std::unique_ptr<QThread> saver(QThread::create([&] {
            auto own = workstation(port);
            result = saveRental(*own, rental("P001", {"B1"}));
        }));
        saver->start();
        QVERIFY(!saver->wait(1500));
        QCOMPARE(rows(db(), Tbl::TRS, {"Nilai"}), QStringList());
        QVERIFY(held->commit());
        QVERIFY(saver->wait(20000));
        QCOMPARE(result.faktur, "PJL20261213-0001-ADM-100000");
        held.reset();

        QCOMPARE(saveRental(db(), rental("P001", {"B1"})).outcome,
                 RentalSaveResult::ItemNotFree);
        QElapsedTimer timer;
        timer.start();
        Transaction next(other, Transaction::Serialised);
        QVERIFY(next.isActive());
        QVERIFY(timer.elapsed() < 5000);
    }
};

QTEST_GUILESS_MAIN(TestServerRental)
#include "tst_serverrental.moc"
