/*
 * Checks the receivables list and the saving of payments on a MariaDB server. Before each test
 * init() stores two open receivables of 900 each; a test reads one through the list statement and
 * passes that copy to savePayment(). One payment touches three tables: the receivable's balance, a
 * cash row and a payment row, so the tests read all three back. The copy also shows whether the
 * receivable has changed since it was read, which a second connection puts to the test.
 */
#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"
#include "money/ReceivableStore.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("piutang_toko");
const QDate kToday(2026, 12, 13);

// Stores an unpaid receivable: the paid amount is NULL, not 0, and the rest equals the first
// amount. The time of 14:00 makes the list's end date cover the whole day, and the apostrophe in
// the name has to survive both the insert and the later cash note.
bool storeReceivable(Connection &connection, const QString &faktur, const QString &kode)
{
    return runWrite(connection,
                    insertStatement(QLatin1String(Tbl::Piutang),
                                    ColumnValues()
                                        .set(Col::Faktur, faktur)
                                        .set(Col::Tanggal, QStringLiteral("2026-12-13 14:00:00"))
                                        .set(Col::Tempo, QStringLiteral("Tempo"))
                                        .set(Col::JatuhTempo,
                                             QStringLiteral("2027-01-12 00:00:00"))
                                        .set(Col::PelangganKode, kode)
                                        .set(Col::PelangganNama, QStringLiteral("O'Neil"))
                                        .set(Col::PiutangAwal, QStringLiteral("900"))
                                        .set(Col::PiutangDibayar, QVariant())
                                        .set(Col::Piutang, QStringLiteral("900"))
                                        .set(Col::Keterangan, faktur)
                                        .set(Col::Operator, QStringLiteral("admin"))
                                        .set(Col::Status, QStringLiteral("Belum lunas"))))
        .ok;
}

QList<StoredReceivable> readRows(Connection &connection, const Statement &statement)
{
    // An empty list can mean a failed query as well as no match, so tests that need a row check
    // for it first.
    QList<StoredReceivable> rows;
    RecordSet found(connection.shared_from_this());
    if (!found.open(statement.sql, statement.parameters))
        return rows;
    while (found.next()) {
        StoredReceivable row;
        // The statement must select its columns in the order of receivableColumns(), since values
        // are stored by position.
        for (int c = 0; c < receivableColumns().size(); ++c)
            row.values << found.value(c);
        rows << row;
    }
    return rows;
}

// One column's texts of every row of a table, sorted.
QStringList texts(Connection &connection, const char *table, const QString &expression)
{
    QStringList found;
    RecordSet rows(connection.shared_from_this());
    // The expression goes into the SQL as it stands, not as a parameter, so it can be a whole
    // CONCAT_WS call; pass only fixed text written in the test.
    if (rows.open(QStringLiteral("SELECT %1 FROM %2").arg(expression, QLatin1String(table))))
        while (rows.next())
            found << rows.value(0).toString();
    // The query has no ORDER BY, so sorting makes the comparison independent of the order the
    // server returns.
    found.sort();
    return found;
}

// The cash text is passed on untouched, leading space included, so a test can see how each table
// treats it.
PaymentInput paying(const QString &tunai)
{
    return {QStringLiteral("BP-R1-1567"), kToday, tunai, QStringLiteral("admin")};
}

} // namespace

// The receivables list and the payment save against a MariaDB server of the test's own.
class TestServerReceivables : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    Connection &db() { return *m_db; }

    // Opens a further connection to the same database, independent of m_db. A failure is only
    // logged and the result returned as it is, so callers check for null and isOpen(). Inside this
    // class the name hides QObject::connect.
    std::shared_ptr<Connection> connect()
    {
        QString error;
        auto connection = Connection::openServer(
            {QStringLiteral("127.0.0.1"), QString::number(m_server.port()), kUser, kPassword},
            kDatabase, &error);
        if (!connection || !connection->isOpen())
            qWarning("%s", qPrintable(error));
        return connection;
    }

    // Takes the connection as an argument so that a second workstation reads through its own.
    // Start and end are the same day.
    QList<StoredReceivable> listed(Connection &connection, const QString &customer)
    {
        return readRows(connection, receivableListStatement(connection.dialect(),
                                                            {kToday, kToday, customer}));
    }

private slots:
    void initTestCase()
    {
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
    }

    void init()
    {
        QString error;
        QVERIFY2(m_server.makeSchemaDatabase(kDatabase, &error), qPrintable(error));
        m_db = connect();
        QVERIFY(m_db && m_db->isOpen());
        createSchemaTablesOn(db());
        addSchemaColumnsOn(db());
        QVERIFY(storeReceivable(db(), "R1", "P001"));
        QVERIFY(storeReceivable(db(), "R2", "P002"));
    }

    void cleanup() { m_db.reset(); }
    void cleanupTestCase() { m_server.stop(); }

    void listOfCustomer()
    {
        // Spaces and letter case don't matter: " semua " stands for all customers, and "p002"
        // below finds P002.
        QCOMPARE(listed(db(), " semua ").size(), 2);
        QCOMPARE(listed(db(), "p002").size(), 1);
        QCOMPARE(listed(db(), "P002").first().text(Col::Faktur), QStringLiteral("R2"));
        QVERIFY(listed(db(), "X9").isEmpty());
    }

    void payment()
    {
        // value(0) gives an empty row when the list is empty, where first() or at(0) would fail;
        // the next check then reports it.
        const StoredReceivable receivable = listed(db(), "P001").value(0);
        QVERIFY(!receivable.isEmpty());
        const PaymentSave result = savePayment(db(), receivable, paying(" 300"));
        QVERIFY2(result.outcome == PaymentSave::Saved, qPrintable(result.error));
        // R1 goes from nothing paid to 300, leaving 900 - 300 = 600, and keeps its open status.
        // IFNULL is needed to show R2's missing paid amount as an empty field between the bars.
        QCOMPARE(texts(db(), Tbl::Piutang, "CONCAT_WS('|', Faktur, IFNULL(PiutangDibayar, ''), "
                                           "Piutang, Status)"),
                 QStringList({"R1|300|600|Belum lunas", "R2||900|Belum lunas"}));
        QCOMPARE(texts(db(), Tbl::Kas, "CONCAT_WS('|', Faktur, Pemasukan, Keterangan)"),
                 QStringList{"BP-R1-1567|300|Bayar Piutang: BP-R1-1567 - P001-O'Neil"});
        // The payment row keeps the text as typed, " 300", while the cash row above has the plain
        // 300.
        QCOMPARE(texts(db(), Tbl::BayarPiutang, "CONCAT_WS('|', FakturPiutang, Tunai)"),
                 QStringList{"R1| 300"});
    }

    // Both workstations opened the receivable before either saved: the later is refused.
    void secondConnectionIsRefused()
    {
        const std::shared_ptr<Connection> other = connect();
        QVERIFY(other && other->isOpen());
        const StoredReceivable mine = listed(db(), "P001").value(0);
        // Both copies must be read before either payment is saved; reading mine after the first
        // save would give it the new balance and there would be no conflict.
        const StoredReceivable theirs = listed(*other, "P001").value(0);
        QVERIFY(!mine.isEmpty() && !theirs.isEmpty());
        // Pays the full 900, so the rest is 900 - 900 = 0 and the status becomes "Lunas".
        QCOMPARE(savePayment(*other, theirs, paying("900")).outcome, PaymentSave::Saved);
        const PaymentSave late = savePayment(db(), mine, paying("300"));
        QCOMPARE(late.outcome, PaymentSave::Changed);
        // CONCAT_WS leaves out NULL values, so without IFNULL R2 has three fields here:
        // "R2|900|Belum lunas".
        QCOMPARE(texts(db(), Tbl::Piutang, "CONCAT_WS('|', Faktur, PiutangDibayar, Piutang, "
                                           "Status)"),
                 QStringList({"R1|900|0|Lunas", "R2|900|Belum lunas"}));
        // The refused 300 must leave no trace: the cash and payment tables hold the first payment
        // alone.
        QCOMPARE(texts(db(), Tbl::Kas, "Pemasukan"), QStringList{"900"});
        QCOMPARE(texts(db(), Tbl::BayarPiutang, "Tunai"), QStringList{"900"});
    }
};

QTEST_MAIN(TestServerReceivables)
#include "tst_serverreceivables.moc"
