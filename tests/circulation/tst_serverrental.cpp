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
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <algorithm>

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

// The rental save against a MariaDB server that the test starts for itself.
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

    void saveWritesEveryTable()
    {
        // Another day's counter, stored late in that day, is no row of this day.
        QVERIFY(store(db(), Tbl::TRS,
                      ColumnValues()
                          .set(Col::Tanggal, QStringLiteral("2026-12-12 23:59:59"))
                          .set(Col::Nilai, QStringLiteral("40"))));
        const RentalSaveResult first = saveRental(db(), rental(" p001", {"B1", "B2"}));
        QCOMPARE(first.outcome, RentalSaveResult::Saved);
        const QString f = "PJL20261213-0001-ADM-100000";
        QCOMPARE(first.faktur, f);
        const QString day = "2026-12-13 00:00:00";
        QCOMPARE(rows(db(), Tbl::TRS, {"Tanggal", "Nilai"}),
                 (QStringList{"2026-12-12 23:59:59|40", day + "|1"}));
        QCOMPARE(rows(db(), Tbl::MASTERBARANG, {"Kode", "Status", "PelangganKode", "TanggalSewa"}),
                 (QStringList{"B1|Out|P001|" + day, "B2|Out|P001|" + day, "B3|Ready||",
                              "B4|Ready||", "B5|Ready||", "B6|Ready||", "B7|Ready||",
                              "B8|Ready||"}));
        QCOMPARE(rows(db(), Tbl::MASTERPELANGGAN, {"Kode", "Rating", "RatingItem",
                                                   "RatingTanggal1"}),
                 QStringList{"P001|3|2|2026-12-13 10:00:00"});
        QCOMPARE(rows(db(), Tbl::DATASEWA, {"KodeKhusus", "Faktur", "PelangganKode",
                                            "TanggalSewa"}),
                 (QStringList{"P001B1|" + f + "|P001|" + day, "P001B2|" + f + "|P001|" + day}));
        QCOMPARE(rows(db(), Tbl::Kas, {"Faktur", "Tanggal", "Pemasukan", "Keterangan"}),
                 QStringList{f + "|" + day + "|0|(KREDIT)" + f + " - P001 - Bengkel Maju"});
        QCOMPARE(rows(db(), Tbl::Piutang, {"Faktur", "JatuhTempo", "PelangganKode", "Piutang"}),
                 QStringList{f + "|2027-01-12 00:00:00|P001|30000"});
        QCOMPARE(rows(db(), Tbl::LaporanSirkulasi, {"KodeTransaksi", "WAKTU", "KodePELANGGAN",
                                                    "JumlahItem"}),
                 QStringList{f + "|2026-12-13 10:00:00|P001|2"});

        const RentalSaveResult second = saveRental(db(), rental("P001", {"B3"}));
        QCOMPARE(second.faktur, "PJL20261213-0002-ADM-100000");
        QCOMPARE(rows(db(), Tbl::TRS, {"Tanggal", "Nilai"}),
                 (QStringList{"2026-12-12 23:59:59|40", day + "|2"}));
        // Refused inside the lock: the item went out with the first rental.
        const RentalSaveResult again = saveRental(db(), rental("P001", {"B4", "B2"}));
        QCOMPARE(again.outcome, RentalSaveResult::ItemNotFree);
        QCOMPARE(again.which, "B2");
        QCOMPARE(rows(db(), Tbl::DATASEWA, {"KodeKhusus"}).size(), 3);
    }

    void failedWriteRollsBackOnTheServer()
    {
        const QString customer = QString(200, 'P');
        QVERIFY(store(db(), Tbl::MASTERPELANGGAN, ColumnValues().set(Col::Kode, customer)));
        QVERIFY(storeItem(db(), QString(60, 'B')));
        const RentalSaveResult result =
            saveRental(db(), rental(customer, {"B1", QString(60, 'B')}));
        QCOMPARE(result.outcome, RentalSaveResult::Failed);
        QCOMPARE(result.error, "isian KodeKhusus lebih dari 250 karakter.");
        QCOMPARE(rows(db(), Tbl::TRS, {"Nilai"}), QStringList());
        QCOMPARE(rows(db(), Tbl::DATASEWA, {"KodeKhusus"}), QStringList());
        QCOMPARE(rows(db(), Tbl::MASTERBARANG, {"Status"}).count("Out"), 0);
        QCOMPARE(saveRental(db(), rental("P001", {"B1"})).faktur, "PJL20261213-0001-ADM-100000");
    }

    // Two workstations saving at the same moment never draw one number.
    void twoWorkstationsSavingAtOnce()
    {
        QSemaphore ready;
        QSemaphore go;
        QMutex guard;
        QStringList fakturs;
        const int port = m_server.port();
        const auto saver = [&](int first) {
            return QThread::create([&, first] {
                auto own = workstation(port);
                ready.release();
                go.acquire();
                for (int i = first; i < first + 4; ++i) {
                    const RentalSaveResult result =
                        saveRental(*own, rental("P001", {QStringLiteral("B%1").arg(i)}));
                    QMutexLocker locker(&guard);
                    fakturs << (result.outcome == RentalSaveResult::Saved ? result.faktur
                                                                          : result.error);
                }
            });
        };
        std::unique_ptr<QThread> one(saver(1));
        std::unique_ptr<QThread> two(saver(5));
        one->start();
        two->start();
        ready.acquire(2);
        go.release(2);
        QVERIFY(one->wait(60000));
        QVERIFY(two->wait(60000));
        fakturs.sort();
        QStringList expected;
        for (int n = 1; n <= 8; ++n)
            expected << QStringLiteral("PJL20261213-000%1-ADM-100000").arg(n);
        QCOMPARE(fakturs, expected);
        QCOMPARE(rows(db(), Tbl::TRS, {"Tanggal", "Nilai"}),
                 QStringList{"2026-12-13 00:00:00|8"});
        QCOMPARE(rows(db(), Tbl::MASTERPELANGGAN, {"Rating", "RatingItem"}),
                 QStringList{"10|8"});
    }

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

    void lookupIndexesOnTheServer()
    {
        const auto indexed = [this] {
            QStringList found;
            RecordSet indexes(m_db);
            indexes.open("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.STATISTICS "
                         "WHERE TABLE_SCHEMA = DATABASE()");
            while (indexes.next())
                found << indexes.value(0).toString() + "." + indexes.value(1).toString();
            return found;
        };
        for (const char *column : {"DATASEWA.BarangKode", "DATASEWA.PelangganKode",
                                   "TRS.Tanggal"})
            QVERIFY2(indexed().contains(QLatin1String(column)), column);
        QVERIFY(executeSql("DROP INDEX DATASEWA_BarangKode ON DATASEWA", {}, m_db));
        QVERIFY(!indexed().contains("DATASEWA.BarangKode"));
        addSchemaColumnsOn(db());
        addSchemaColumnsOn(db());
        QVERIFY(indexed().contains("DATASEWA.BarangKode"));
        QCOMPARE(indexed().count("TRS.Tanggal"), 1);
    }
};

QTEST_GUILESS_MAIN(TestServerRental)
#include "tst_serverrental.moc"
