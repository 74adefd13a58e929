/*
 * Checks adding and overwriting cash entries, and the upkeep of category names, on a MariaDB
 * server. Each test gets a database with empty tables from init() and fills it through the store
 * functions themselves, so what they write is also what the later steps read. An edit names its
 * target by the values read earlier, which makes an outdated copy detectable.
 */
#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlValues.h"
#include "data/Statements.h"
#include "money/CashEntryStore.h"
#include "money/CashRows.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("kas_masuk");

// Builds an income entry of 5000 in which only number and note vary, so two entries with the same
// number differ in their notes alone.
CashEntry entry(const QString &faktur, const QString &note)
{
    CashEntry e;
    e.faktur = faktur;
    e.tanggal = QDateTime(QDate(2026, 12, 13), QTime(0, 0));
    e.kind = QStringLiteral("PEMASUKAN");
    e.kategori = QStringLiteral("Sewa");
    e.pemasukan = QStringLiteral("5000");
    e.pengeluaran = QStringLiteral("0");
    e.keterangan = note;
    e.operatorName = QStringLiteral("Admin");
    return e;
}

} // namespace

// The cash entry saves against a MariaDB server the test starts itself.
class TestServerCashEntry : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    QList<StoredCashRow> rows()
    {
        QList<StoredCashRow> found;
        RecordSet result(m_db);
        // The select list is built from cashColumns(), so the value at position i belongs to
        // column i of that list. A failed query gives an empty list.
        if (!result.open(QStringLiteral("SELECT %1 FROM Kas").arg(cashColumns().join(", "))))
            return found;
        while (result.next()) {
            StoredCashRow row;
            for (int i = 0; i < cashColumns().size(); ++i)
                row.values << result.value(i);
            found << row;
        }
        return found;
    }

    QStringList notes()
    {
        QStringList texts;
        // Runs the query again on each call, so it shows the table as it is now and not an earlier
        // result of rows().
        for (const StoredCashRow &row : rows())
            texts << row.value(Col::Keterangan).toString();
        return texts;
    }

private slots:
    void initTestCase()
    {
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
    }

    void init()
    {
        // No rows are stored here: the tests count on an empty Kas table and no categories.
        QString error;
        QVERIFY2(m_server.makeSchemaDatabase(kDatabase, &error), qPrintable(error));
        m_db = Connection::openServer({QStringLiteral("127.0.0.1"),
                                       QString::number(m_server.port()), kUser, kPassword},
                                      kDatabase, &error);
        QVERIFY2(m_db && m_db->isOpen(), qPrintable(error));
        createSchemaTablesOn(*m_db);
        addSchemaColumnsOn(*m_db);
    }

    void cleanup() { m_db.reset(); }

    void cleanupTestCase() { m_server.stop(); }

    void editOfTheSecondOfTwoRowsSharingANumber()
    {
        // Both saves must succeed with the same number, as Faktur isn't a unique key for cash
        // rows.
        QVERIFY(addCashRow(*m_db, entry("KAS-1", "pertama")).saved);
        QVERIFY(addCashRow(*m_db, entry("KAS-1", "kedua")).saved);
        const QList<StoredCashRow> before = rows();
        QCOMPARE(before.size(), 2);
        // Takes the date from the database through readDateTime() and back to SQL text. Both rows
        // have the same date, so it doesn't matter which of them comes second.
        QCOMPARE(sqlDateTime(readDateTime(before.at(1).value(Col::Tanggal))),
                 QStringLiteral("2026-12-13 00:00:00"));
        // The position comes from a second read, so it fits the list in before only as long as
        // both reads give the rows in the same order.
        const int second = notes().indexOf(QStringLiteral("kedua"));
        const CashSave save = overwriteCashRow(*m_db, before.at(second), entry("KAS-2", "baru"));
        QVERIFY2(save.saved, qPrintable(save.error));
        QStringList after = notes();
        after.sort();
        QCOMPARE(after, (QStringList{"baru", "pertama"}));

        // The row as it was read is no longer there: nothing more is written.
        const CashSave again = overwriteCashRow(*m_db, before.at(second), entry("KAS-3", "x"));
        QVERIFY(!again.saved);
        QCOMPARE(again.error, cashRowChangedText());
        after = notes();
        after.sort();
        QCOMPARE(after, (QStringList{"baru", "pertama"}));
    }

    void categories()
    {
        QVERIFY(addCashCategory(*m_db, 1, QStringLiteral("Sewa")).saved);
        // "SEWA" counts as a duplicate of "Sewa" within the same number. This refusal has an empty
        // error text, unlike the one for a name that is too long, so saved is what tells success
        // from failure.
        const CashSave duplicate = addCashCategory(*m_db, 1, QStringLiteral("SEWA"));
        QVERIFY(!duplicate.saved);
        QCOMPARE(duplicate.error, QString());
        // The same name is accepted under 2, as each number keeps its own list.
        QVERIFY(addCashCategory(*m_db, 2, QStringLiteral("Sewa")).saved);
        // A name of 251 characters is refused with a message, and the lists read next show that no
        // shortened form was stored.
        const CashSave tooLong = addCashCategory(*m_db, 2, QString(251, QLatin1Char('k')));
        QVERIFY(!tooLong.saved);
        QVERIFY(!tooLong.error.isEmpty());
        QCOMPARE(cashCategories(*m_db, 1), QStringList{"Sewa"});
        QCOMPARE(cashCategories(*m_db, 2), QStringList{"Sewa"});
        QVERIFY(removeCashCategory(*m_db, 1, QStringLiteral("Sewa")).saved);
        // Removing a name that is already gone reports saved as false.
        QVERIFY(!removeCashCategory(*m_db, 1, QStringLiteral("Sewa")).saved);
        QCOMPARE(cashCategories(*m_db, 1), QStringList());
        // The removal under 1 must leave the equal name under 2 alone.
        QCOMPARE(cashCategories(*m_db, 2), QStringList{"Sewa"});
    }
};

QTEST_MAIN(TestServerCashEntry)
#include "tst_servercashentry.moc"
