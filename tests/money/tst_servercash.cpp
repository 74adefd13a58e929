/*
 * Checks listing, deleting and overwriting cash rows with real SQL on a MariaDB server. Before
 * each test init() makes the database, opens a connection and stores four rows; cleanup() drops
 * that connection afterwards. A test reads rows back as StoredCashRow values and hands one of them
 * to deleteCashRow() or overwriteCashRow() to say which row is meant, since two rows may share a
 * number. The outcome is then read afresh from the table and compared as short "number|note"
 * texts.
 */
#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"
#include "money/CashEntryStore.h"
#include "money/CashStore.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("buku_kas");

// Stores one row and tells whether the write succeeded. The amounts are fixed at 100 in and 0 out
// whatever the kind, so a row such as K2 can be listed as an expense only because of its kind, not
// because of its amounts.
bool storeCash(Connection &connection, const QString &faktur, const QString &tanggal,
               const QString &kind, const QString &operatorName, const QString &note)
{
    return runWrite(connection, insertStatement(QLatin1String(Tbl::Kas),
                                                ColumnValues()
                                                    .set(Col::Faktur, faktur)
                                                    .set(Col::Tanggal, tanggal)
                                                    .set(Col::Waktu, tanggal)
                                                    .set(Col::Kategori, QStringLiteral("Sewa"))
                                                    .set(Col::Pemasukan, QStringLiteral("100"))
                                                    .set(Col::Pengeluaran, QStringLiteral("0"))
                                                    .set(Col::Keterangan, note)
                                                    .set(Col::Operator, operatorName)
                                                    .set(Col::PemasukanPengeluaran, kind)))
        .ok;
}

// The stored rows a statement gives, each as the list keeps it.
QList<StoredCashRow> readRows(Connection &connection, const Statement &statement)
{
    // A statement that fails to open gives the same empty list as one that finds nothing, so
    // callers check the size or contents before they use a row.
    QList<StoredCashRow> rows;
    // shared_from_this() needs a Connection that a shared_ptr already owns, as the one in m_db is.
    RecordSet found(connection.shared_from_this());
    if (!found.open(statement.sql, statement.parameters))
        return rows;
    while (found.next()) {
        StoredCashRow row;
        // Values are taken by position, so the statement has to select its columns in the order of
        // cashColumns(); row.value() with a column name would otherwise give another column's
        // value.
        for (int c = 0; c < cashColumns().size(); ++c)
            row.values << found.value(c);
        rows << row;
    }
    return rows;
}

// Joins number and note because the number alone can't tell twins apart: "KX|satu" and "KX|dua"
// share KX.
QStringList notes(const QList<StoredCashRow> &rows)
{
    QStringList texts;
    for (const StoredCashRow &row : rows)
        texts << row.value(Col::Faktur).toString() + "|" + row.value(Col::Keterangan).toString();
    return texts;
}

} // namespace

// The cash book's list, delete and overwrite against a MariaDB server of the test's own.
class TestServerCash : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    // Valid only between a successful init() and cleanup(); outside that span m_db is null.
    Connection &db() { return *m_db; }
    QList<StoredCashRow> listed(const CashFilter &filter)
    {
        return readRows(db(), cashListStatement(dialectOf(m_db.get()), filter));
    }
    QList<StoredCashRow> everyRow()
    {
        return readRows(db(), cashSearchStatement(dialectOf(m_db.get()), QString()));
    }

private slots:
    void initTestCase()
    {
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
    }

    void init()
    {
        // Runs before each test function. The tests expect exactly the rows stored here plus their
        // own, so the database has to be made anew each time; a failed check here keeps the test
        // function from running.
        QString error;
        QVERIFY2(m_server.makeSchemaDatabase(kDatabase, &error), qPrintable(error));
        m_db = Connection::openServer({QStringLiteral("127.0.0.1"),
                                       QString::number(m_server.port()), kUser, kPassword},
                                      kDatabase, &error);
        QVERIFY2(m_db && m_db->isOpen(), qPrintable(error));
        // The tables must exist before columns are added to them, and both steps must be done
        // before the first row is stored.
        createSchemaTablesOn(db());
        addSchemaColumnsOn(db());
        // The rows sit around the edges of the filter range 1 to 10 December: K1 at the very
        // start, K2 in the afternoon of the last day, K3 at midnight just after it. The kinds
        // differ in letter case, and K4 has none.
        QVERIFY(storeCash(db(), "K1", "2026-12-01 00:00:00", "Pemasukan", "admin", "a"));
        QVERIFY(storeCash(db(), "K2", "2026-12-10 14:00:00", "pengeluaran", "Budi", "b"));
        QVERIFY(storeCash(db(), "K3", "2026-12-11 00:00:00", "PEMASUKAN", "admin", "c"));
        QVERIFY(storeCash(db(), "K4", "2026-12-05 00:00:00", "", "admin", "d"));
    }

    // Lets go of the connection before the next init() makes the database again.
    void cleanup() { m_db.reset(); }
    void cleanupTestCase() { m_server.stop(); }

    void filters_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QStringList>("listed");
        // K2 at 14:00 on 10 December must be in and K3 at 00:00 on 11 December out, so the end
        // date covers its whole day.
        QTest::newRow("all") << "SEMUA" << "semua" << QStringList{"K1|a", "K2|b", "K4|d"};
        // The trailing space and the small letters must not matter: K1 is stored as "Pemasukan".
        QTest::newRow("income") << "pemasukan " << "SEMUA" << QStringList{"K1|a"};
        // With all operators admitted, K4's empty kind is listed among the expenses.
        QTest::newRow("expense") << "PENGELUARAN" << "SEMUA" << QStringList{"K2|b", "K4|d"};
        QTest::newRow("operator") << "SEMUA" << "budi" << QStringList{"K2|b"};
        QTest::newRow("expense of admin") << "PENGELUARAN" << "ADMIN" << QStringList{};
    }

    void filters()
    {
        QFETCH(QString, direction);
        QFETCH(QString, operatorName);
        QFETCH(QStringList, listed);
        QStringList got =
            notes(this->listed({QDate(2026, 12, 1), QDate(2026, 12, 10), direction,
                                operatorName}));
        // Only the set of rows is checked, not the order the list gives them in; the expected
        // lists are written already sorted.
        got.sort();
        QCOMPARE(got, listed);
    }

    void deleteOneOfTwoRowsSharingANumber()
    {
        QVERIFY(storeCash(db(), "KX", "2026-12-02 00:00:00", "Pemasukan", "admin", "satu"));
        QVERIFY(storeCash(db(), "KX", "2026-12-02 00:00:00", "Pemasukan", "admin", "dua"));
        QList<StoredCashRow> rows = readRows(
            db(), cashSearchStatement(dialectOf(m_db.get()), QStringLiteral("KXdua")));
        // The search text runs number and note together to pick one twin. Without this check
        // rows.at(0) could be the wrong row, or fail on an empty list.
        QCOMPARE(rows.size(), 1);
        const WriteResult deleted = deleteCashRow(db(), rows.at(0));
        QVERIFY2(deleted.ok, qPrintable(deleted.errorText));
        QCOMPARE(deleted.rowsAffected, 1);
        QVERIFY(notes(everyRow()).contains("KX|satu"));
        QVERIFY(!notes(everyRow()).contains("KX|dua"));
        // The same values once more: nothing holds them now.
        QCOMPARE(deleteCashRow(db(), rows.at(0)).rowsAffected, 0);
    }

    void overwriteTheSecondOfTwoRowsSharingANumber()
    {
        QVERIFY(storeCash(db(), "KX", "2026-12-02 00:00:00", "Pemasukan", "admin", "satu"));
        QVERIFY(storeCash(db(), "KX", "2026-12-02 00:00:00", "Pemasukan", "admin", "dua"));
        const QList<StoredCashRow> rows = readRows(
            db(), cashSearchStatement(dialectOf(m_db.get()), QStringLiteral("KXdua")));
        QCOMPARE(rows.size(), 1);
        CashEntry entry;
        entry.faktur = QStringLiteral("KX");
        entry.tanggal = QDateTime(QDate(2026, 12, 2), QTime(0, 0));
        entry.kind = QStringLiteral("PEMASUKAN");
        entry.kategori = QStringLiteral("Sewa");
        entry.pemasukan = QStringLiteral("300");
        entry.pengeluaran = QStringLiteral("0");
        entry.keterangan = QStringLiteral("dua diubah");
        entry.operatorName = QStringLiteral("admin");
        // The row as read says what to replace, the entry what to put there. Only the row whose
        // note was "dua" may change, although its twin agrees with it in every other stored value.
        const CashSave saved = overwriteCashRow(db(), rows.at(0), entry);
        QVERIFY2(saved.saved, qPrintable(saved.error));
        QStringList all = notes(everyRow());
        QVERIFY(all.contains("KX|satu"));
        QVERIFY(all.contains("KX|dua diubah"));
        QVERIFY(!all.contains("KX|dua"));
    }
};

// Supplies main(). The moc file has to be included below because the Q_OBJECT class is declared in
// this source file, not in a header.
QTEST_MAIN(TestServerCash)
#include "tst_servercash.moc"
