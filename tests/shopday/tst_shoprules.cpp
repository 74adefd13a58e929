/*
 * Tests the checker that other shop tests lean on, by feeding shopFaults() one sound database and
 * many broken ones. Before each test, and again before each data row, init() builds a new database
 * and runs a rental, a return and a payment on it, so one row's damage never reaches the next.
 * savedDayIsSound() expects no faults from that state and checks that tableDump() is repeatable
 * and notices a change. brokenDayIsTold() applies one SQL change per row and looks for the
 * matching fault text.
 */
#include "KillableSaves.h"
#include "ShopInvariants.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "data/Connection.h"
#include "data/RecordSet.h"

#include <QtTest>

#include <memory>

// The rules every later check rests on: a database the saves leave is sound, and each way
// a half-written save could leave it is told.
class TestShopRules : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;

    // Valid only after init() has opened the database, since the pointer is dereferenced
    // unchecked.
    Connection &connection() { return *mainConnection(); }

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        QString error;
        QVERIFY2(seedForSaves(connection(), &error), qPrintable(error));
        // These saves leave the rows that the changes in brokenDayIsTold_data() edit or delete;
        // without them a change could match nothing and break no rule.
        for (SaveKind kind : {SaveKind::Rental, SaveKind::Return, SaveKind::Payment})
            QVERIFY2(runSave(connection(), kind).startsWith(QLatin1String("SAVED ")),
                     qPrintable(saveKindName(kind)));
    }

    void cleanup() { m_temp.reset(); }

    void savedDayIsSound()
    {
        QCOMPARE(shopFaults(connection()), QStringList());
        const QStringList dump = tableDump(connection());
        // Guards against an empty or nearly empty dump, which would pass the repeat comparison
        // below without proving anything.
        QVERIFY(dump.size() > 20);
        QCOMPARE(tableDump(connection()), dump);
        // Edits text and leaves the row count alone, so the dump must include column values to
        // differ.
        QVERIFY(executeSql(QStringLiteral("UPDATE Kas SET Keterangan = 'x' WHERE Faktur = "
                                          "(SELECT MIN(Faktur) FROM Kas)")));
        QVERIFY(tableDump(connection()) != dump);
    }

    void brokenDayIsTold_data()
    {
        QTest::addColumn<QString>("change");
        // Only a fragment of the fault text, so the codes and amounts around it need not be
        // spelled out.
        QTest::addColumn<QString>("told");
        QTest::newRow("item back without its return")
            << "UPDATE MASTERBARANG SET Status = 'Ready', PelangganKode = '' WHERE Kode = "
               "(SELECT MIN(BarangKode) FROM DATASEWA)"
            << "but an open rental names it";
        QTest::newRow("open rental lost")
            << "DELETE FROM DATASEWA WHERE BarangKode = (SELECT MIN(BarangKode) FROM DATASEWA)"
            << "but no open rental names it";
        // Selecting the table into itself doubles every row, so one item ends up in two open
        // rentals.
        QTest::newRow("rental twice") << "INSERT INTO DATASEWA SELECT * FROM DATASEWA"
                                      << "is in two open rentals";
        QTest::newRow("other renter")
            << "UPDATE MASTERBARANG SET PelangganKode = 'ZZZ' WHERE Status = 'Out'"
            << "its open rental";
        QTest::newRow("ready item keeps its renter")
            << "UPDATE MASTERBARANG SET PelangganKode = 'P001' WHERE Status = 'Ready'"
            << "but names renter";
        QTest::newRow("balance not lowered") << "UPDATE Piutang SET Piutang = PiutangAwal"
                                             << "less payments";
        QTest::newRow("paid total wrong") << "UPDATE Piutang SET PiutangDibayar = '1'"
                                          << "paid, its payments make";
        QTest::newRow("paid up too early") << "UPDATE Piutang SET Status = 'Lunas'"
                                           << "left and is Lunas";
        QTest::newRow("payment without cash")
            << "DELETE FROM Kas WHERE Kategori = 'Bayar Piutang'" << "has cash-book rows of";
        // The reverse of the row above: here the cash-book rows stay and the payments they belong
        // to are gone.
        QTest::newRow("payment lost") << "DELETE FROM BayarPiutang"
                                      << "has no payment";
        QTest::newRow("rental without cash") << "DELETE FROM Kas WHERE Kategori = 'Penyewaan'"
                                             << "has 0 cash-book rows";
        QTest::newRow("rental not logged")
            << "DELETE FROM LaporanSirkulasi WHERE JenisSirkulasi = 'Peminjaman'"
            << "is not in the circulation log";
        QTest::newRow("counter not raised") << "UPDATE TRS SET Nilai = '0'" << "rentals, the log";
        QTest::newRow("second counter") << "INSERT INTO TRS SELECT * FROM TRS"
                                        << "has two counters";
        QTest::newRow("return number twice") << "INSERT INTO TRK SELECT * FROM TRK"
                                             << "is stored twice";
        QTest::newRow("return not logged")
            << "DELETE FROM LaporanSirkulasi WHERE JenisSirkulasi = 'Pengembalian'"
            << "return numbers stored";
        QTest::newRow("number logged twice")
            << "INSERT INTO LaporanSirkulasi SELECT * FROM LaporanSirkulasi"
            << "is logged twice";
    }

    void brokenDayIsTold()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        // An UPDATE or DELETE that matches no row still succeeds in SQL, so only the fault check
        // below shows that the change took effect.
        QVERIFY2(executeSql(change), qPrintable(change));
        const QStringList faults = shopFaults(connection());
        // One change may break several rules at once, so the expected text only has to appear
        // somewhere among the faults.
        QVERIFY2(faults.join(QLatin1Char('\n')).contains(told),
                 qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestShopRules)
#include "tst_shoprules.moc"
