/*
 * Runs the circulation log's statement over five fixed rows in a MariaDB database and compares the
 * transaction codes it gives, in their order, with those a data row lists. QtTest calls init
 * before each data row, so each one starts from a newly opened database holding the same five
 * rows. The filter values travel from the data table through CirculationFilter into
 * circulationLogStatement, and codesOf runs the result on the same connection. The stored times
 * sit on the edges of days, so a bound that is off by one second changes a list.
 */
#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"
#include "reports/CirculationStore.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("laporan_sirkulasi");

// The member text goes into both the code and the name column, so these rows cannot show which of
// the two the member filter compares. Only the write's ok flag comes back, which init checks for
// each row.
bool storeCirculation(Connection &connection, const QString &code, const QString &tanggal,
                      const QString &waktu, const QString &kind, const QString &member,
                      const QString &operatorName)
{
    return runWrite(connection, insertStatement(QLatin1String(Tbl::LaporanSirkulasi),
                                                ColumnValues()
                                                    .set(Col::TANGGAL, tanggal)
                                                    .set(Col::WAKTU, waktu)
                                                    .set(Col::KodeTransaksi, code)
                                                    .set(Col::KodePELANGGAN, member)
                                                    .set(Col::NamaPELANGGAN, member)
                                                    .set(Col::JenisSirkulasi, kind)
                                                    .set(Col::JumlahItem, QStringLiteral("1"))
                                                    .set(Col::Operator, operatorName)))
        .ok;
}

// The KodeTransaksi of each row a statement gives, in its order.
QStringList codesOf(Connection &connection, const Statement &statement)
{
    QStringList codes;
    RecordSet found(connection.shared_from_this());
    // A statement that fails gives a one-item marker instead of an empty list; otherwise broken
    // SQL would pass every data row that expects no rows.
    if (!found.open(statement.sql, statement.parameters))
        return {QStringLiteral("(failed)")};
    const int at = found.record().indexOf(QLatin1String(Col::KodeTransaksi));
    // The codes are not sorted here, so the comparison also checks the order the statement asks
    // for.
    while (found.next())
        codes << found.value(at).toString();
    return codes;
}

} // namespace

// The circulation log's statement against a MariaDB server of the test's own, on its
// DATETIME columns: whole days, kinds and members compared whole without regard to case.
class TestServerCirculation : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    Connection &db() { return *m_db; }

private slots:
    void initTestCase()
    {
        // A skip or failure in initTestCase keeps the test functions from running, so none of them
        // meets a server that did not start.
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
    }

    void init()
    {
        QString error;
        m_db = m_server.openFreshDatabase(kDatabase, kUser, kPassword, &error);
        // QVERIFY2 returns from init when there is no connection, so the db() calls below never
        // dereference an empty pointer.
        QVERIFY2(m_db, qPrintable(error));
        // Stored out of saving order; S2 has a time of day in its TANGGAL.
        QVERIFY(storeCirculation(db(), "S3", "2026-12-06 00:00:00", "2026-12-06 08:00:00",
                                 "Peminjaman", "P-01", "admin"));
        QVERIFY(storeCirculation(db(), "S1", "2026-12-01 00:00:00", "2026-12-01 09:00:00",
                                 "Peminjaman", "P-01", "admin"));
        // The last second of 5 December: an upper bound of that day's midnight would lose this
        // row.
        QVERIFY(storeCirculation(db(), "S2", "2026-12-05 23:59:59", "2026-12-05 23:59:59",
                                 "Pengembalian", "P-02", "Budi"));
        // The apostrophe in member and operator would end a text literal early if the values were
        // pasted into the SQL unescaped.
        QVERIFY(storeCirculation(db(), "S4", "2026-12-07 00:00:00", "2026-12-07 10:00:00",
                                 "Pengembalian", "O'Brien", "O'Brien"));
        // One second before the period that most data rows ask for, so it shows a lower bound that
        // is too wide.
        QVERIFY(storeCirculation(db(), "S0", "2026-11-30 23:59:59", "2026-11-30 23:59:59",
                                 "Peminjaman", "P-01", "admin"));
    }

    // Drops the test's hold on the connection after each data row, and so before cleanupTestCase
    // stops the server.
    void cleanup() { m_db.reset(); }
    void cleanupTestCase() { m_server.stop(); }

    void circulationLog_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("listed");
        const QDate first(2026, 12, 1), last(2026, 12, 7);
        const QString all = QStringLiteral("SEMUA");
        // The rows were stored as S3, S1, S2, S4, S0, so this list comes out only if the statement
        // sorts them; S0 lies before the first day.
        QTest::newRow("the period in saving order")
            << first << last << all << all << all << QStringList{"S1", "S2", "S3", "S4"};
        // A reversed period lists nothing; the two dates are not swapped.
        QTest::newRow("start after end") << last << first << all << all << all
                                         << QStringList{};
        // From and to are the same day, and S2 at 23:59:59 is in it while S3, one second later, is
        // not.
        QTest::newRow("a day to its last second") << QDate(2026, 12, 5) << QDate(2026, 12, 5)
                                                  << all << all << all << QStringList{"S2"};
        QTest::newRow("the next day's midnight") << QDate(2026, 12, 6) << QDate(2026, 12, 6)
                                                 << all << all << all << QStringList{"S3"};
        QTest::newRow("the day before's last second")
            << QDate(2026, 11, 30) << QDate(2026, 11, 30) << all << all << all
            << QStringList{"S0"};
        QTest::newRow("PEMINJAMAN") << first << last << "PEMINJAMAN" << all << all
                                    << QStringList{"S1", "S3"};
        // The word for everything is recognised in small letters and with blanks around it, as the
        // operator value shows.
        QTest::newRow("pengembalian") << first << last << "pengembalian" << " semua " << all
                                      << QStringList{"S2", "S4"};
        // The blank counts here, unlike the blanks around the word for everything. Under a PAD
        // SPACE collation a plain = would ignore it and find S1 and S3.
        QTest::newRow("a kind with a blank") << first << last << "peminjaman " << all << all
                                             << QStringList{};
        QTest::newRow("a member in other case") << first << last << all << all << "p-02"
                                                << QStringList{"S2"};
        QTest::newRow("a quoted member") << first << last << all << all << "o'brien"
                                         << QStringList{"S4"};
        QTest::newRow("an operator") << first << last << all << "BUDI" << all
                                     << QStringList{"S2"};
        QTest::newRow("part of an operator") << first << last << all << "adm" << all
                                             << QStringList{};
        // Under LIKE this would match every member; compared as plain text it matches none.
        QTest::newRow("a wildcard") << first << last << all << all << "%" << QStringList{};
        QTest::newRow("an injection") << first << last << "x' OR '1'='1" << all << all
                                      << QStringList{};
        // Far longer than the stored codes, yet the statement must still run: an error would give
        // the marker from codesOf, not an empty list.
        QTest::newRow("300 characters") << first << last << all << all
                                        << QString(300, QLatin1Char('p')) << QStringList{};
    }

    void circulationLog()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, kind);
        QFETCH(QString, operatorName);
        QFETCH(QString, member);
        QFETCH(QStringList, listed);
        // Three strings stand side by side in this initialiser, so swapping two of them would
        // still compile; the order is kind, operator, member.
        const CirculationFilter filter{from, to, kind, operatorName, member};
        QCOMPARE(codesOf(db(), circulationLogStatement(dialectOf(m_db.get()), filter)), listed);
    }
};

QTEST_GUILESS_MAIN(TestServerCirculation)
#include "tst_servercirculation.moc"
