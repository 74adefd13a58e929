/*
 * Runs the cash-flow and the daily cash statement over five fixed cash rows in a MariaDB database
 * and compares which receipt numbers come back. init rebuilds the rows before each data row, with
 * times on both sides of the edges of the days asked for. Both tests go through numbersOf, which
 * sorts the numbers, so they check which rows are chosen and not their order.
 */
#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"
#include "reports/ReportStore.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("laporan_kas");

// One text fills both the date and the time column, so the two always agree in these rows. The
// kind is stored on its own and need not fit the two amounts.
bool storeCash(Connection &connection, const QString &faktur, const QString &tanggal,
               const QString &kind, const QString &operatorName, const QString &income,
               const QString &expense)
{
    return runWrite(connection, insertStatement(QLatin1String(Tbl::Kas),
                                                ColumnValues()
                                                    .set(Col::Faktur, faktur)
                                                    .set(Col::Tanggal, tanggal)
                                                    .set(Col::Waktu, tanggal)
                                                    .set(Col::Kategori, QStringLiteral("Sewa"))
                                                    .set(Col::Pemasukan, income)
                                                    .set(Col::Pengeluaran, expense)
                                                    .set(Col::Keterangan, faktur)
                                                    .set(Col::Operator, operatorName)
                                                    .set(Col::PemasukanPengeluaran, kind)))
        .ok;
}

// The Faktur of each row a statement gives, sorted.
QStringList numbersOf(Connection &connection, const Statement &statement)
{
    QStringList numbers;
    RecordSet found(connection.shared_from_this());
    // Many data rows expect an empty list, so a failed statement must give something else than
    // one.
    if (!found.open(statement.sql, statement.parameters))
        return {QStringLiteral("(failed)")};
    const int at = found.record().indexOf(QLatin1String(Col::Faktur));
    while (found.next())
        numbers << found.value(at).toString();
    // The expected lists must be written in sorted order too, whatever order the statement gives.
    numbers.sort();
    return numbers;
}

} // namespace

// The cash-flow and daily cash statements against a MariaDB server of the test's own: whole
// days from 00:00:00 to the next day's, texts compared without regard to case.
class TestServerReports : public QObject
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
        m_db = m_server.openFreshDatabase(kDatabase, kUser, kPassword, &error);
        QVERIFY2(m_db, qPrintable(error));
        // The first second of the cash-flow period, which has to be included.
        QVERIFY(storeCash(db(), "K1", "2026-12-01 00:00:00", "Pemasukan", "admin", "100", "0"));
        // The last second of the period's last day. The kind is stored in small letters, so
        // finding it by a capitalised word needs a comparison that ignores case.
        QVERIFY(storeCash(db(), "K2", "2026-12-10 23:59:59", "pengeluaran", "Budi", "0", "40"));
        // Midnight after the period's last day: outside the cash flow, but the first second of its
        // own day for the daily cash.
        QVERIFY(storeCash(db(), "K3", "2026-12-11 00:00:00", "PEMASUKAN", "admin", "70", "0"));
        // An expense with no kind: it is listed when all directions are asked for, and under
        // neither single one.
        QVERIFY(storeCash(db(), "K4", "2026-12-05 09:00:00", "", "O'Brien", "0", "5"));
        // One second before the period starts.
        QVERIFY(storeCash(db(), "K5", "2026-11-30 23:59:59", "Pemasukan", "admin", "9", "0"));
    }

    void cleanup() { m_db.reset(); }
    void cleanupTestCase() { m_server.stop(); }

    void cashFlow_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("all, last day to its end")
            << "SEMUA" << "semua" << QStringList{"K1", "K2", "K4"};
        // The blank at the end does not stop the match. K3 and K5 are income as well, but lie
        // outside the period.
        QTest::newRow("income in other case") << "pemasukan " << "SEMUA" << QStringList{"K1"};
        // K4 has an amount in the expense column and is still left out, so the direction is
        // decided by the stored kind and not by the amounts.
        QTest::newRow("expense") << "PENGELUARAN" << "SEMUA" << QStringList{"K2"};
        QTest::newRow("operator in other case") << "SEMUA" << "budi" << QStringList{"K2"};
        QTest::newRow("quoted operator") << "SEMUA" << "o'brien" << QStringList{"K4"};
        // The quotes stay part of the name looked for. Pasted into the SQL unescaped, the OR would
        // change the condition.
        QTest::newRow("injection is a value") << "SEMUA" << "x' OR '1'='1" << QStringList{};
        QTest::newRow("wildcards are letters") << "SEMUA" << "%" << QStringList{};
    }

    void cashFlow()
    {
        QFETCH(QString, direction);
        QFETCH(QString, operatorName);
        QFETCH(QStringList, listed);
        // The period is the same for every data row, 1 to 10 December with both days included;
        // only direction and operator vary.
        const CashFilter filter{QDate(2026, 12, 1), QDate(2026, 12, 10), direction,
                                operatorName};
        QCOMPARE(numbersOf(db(), cashFlowStatement(dialectOf(m_db.get()), filter)), listed);
    }

    void dailyCash_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("its first second") << "admin" << QDate(2026, 12, 1) << QStringList{"K1"};
        // Blanks around the name and its case make no difference, and 23:59:59 still belongs to 10
        // December.
        QTest::newRow("its last second, other case, blanks")
            << "  BUDI " << QDate(2026, 12, 10) << QStringList{"K2"};
        // K3 is found under 11 December, while the cash flow up to 10 December leaves it out.
        QTest::newRow("the next day's midnight") << "admin" << QDate(2026, 12, 11)
                                                 << QStringList{"K3"};
        QTest::newRow("the day before's last second")
            << "ADMIN" << QDate(2026, 11, 30) << QStringList{"K5"};
        QTest::newRow("quoted operator") << "O'BRIEN" << QDate(2026, 12, 5)
                                         << QStringList{"K4"};
        // K1 of admin lies on this day, so the empty list comes from the name being compared whole
        // and not from a day without rows.
        QTest::newRow("a partial name") << "adm" << QDate(2026, 12, 1) << QStringList{};
        // Under LIKE this would match admin and list K1.
        QTest::newRow("a wildcard") << "%" << QDate(2026, 12, 1) << QStringList{};
    }

    void dailyCash()
    {
        QFETCH(QString, operatorName);
        QFETCH(QDate, day);
        QFETCH(QStringList, listed);
        QCOMPARE(numbersOf(db(), dailyCashStatement(dialectOf(m_db.get()), operatorName, day)),
                 listed);
    }
};

QTEST_GUILESS_MAIN(TestServerReports)
#include "tst_serverreports.moc"
