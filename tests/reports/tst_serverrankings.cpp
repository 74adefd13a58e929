/*
 * Checks the member ranking from the stored text counters up to the cells a list would show, with
 * a MariaDB server in between. Each test starts from eight members in a new database, whose
 * counters cover a tie, NULL, an empty text, letters and inner blanks. The statement only fetches
 * the counters; memberRankingRows turns the open record set into rows, and column picks one column
 * of them to compare.
 */
#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"
#include "reports/CirculationStore.h"
#include "reports/MemberRankingWindow.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("peringkat");
// A null that still has the string type, stored as SQL NULL and so distinct from the empty text
// given to F6.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// The counter is a QVariant so that a caller can pass NULL as well as text. Without a fourth
// argument the member has no last time.
bool storeMember(Connection &connection, const QString &code, const QVariant &items,
                 const QVariant &rented = QVariant(QMetaType(QMetaType::QString)))
{
    return runWrite(connection, insertStatement(QLatin1String(Tbl::MASTERPELANGGAN),
                                                ColumnValues()
                                                    .set(Col::Kode, code)
                                                    .set(Col::Nama, "Nama " + code)
                                                    .set(Col::Alamat, "Jl. " + code)
                                                    .set(Col::Rating, QStringLiteral("1"))
                                                    .set(Col::RatingItem, items)
                                                    .set(Col::RatingTanggal1, rented)))
        .ok;
}

// The cells of one column of the ranking the window would list.
QStringList column(Connection &connection, MemberRanking ranking, int k)
{
    RecordSet members(connection.shared_from_this());
    const Statement statement = memberCountersStatement(dialectOf(&connection));
    // The single marker cell cannot equal the eight cells the tests expect, so a failed read shows
    // up as a mismatch.
    if (!members.open(statement.sql, statement.parameters))
        return {QStringLiteral("(failed)")};
    const CompactRows rows = memberRankingRows(members, ranking, memberEdition("umum"));
    QStringList cells;
    for (int row = 0; row < rows.rowCount(); ++row)
        cells << rows.cell(row, k);
    return cells;
}

} // namespace

// The ranking by items read from a MariaDB server of the test's own: the counters are text
// that the program reads as numbers, not the server.
class TestServerRankings : public QObject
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
        QVERIFY(storeMember(db(), "A1", "9"));
        QVERIFY(storeMember(db(), "B2", kNull));
        // Compared as text, "12" would sort below the "9" of A1; read as a number it ranks first.
        // This is also the only member with a last time.
        QVERIFY(storeMember(db(), "C3", "12", "2021-03-05 14:07:59"));
        QVERIFY(storeMember(db(), "D4", "abc"));
        // The blanks are dropped when the counter is read, so this becomes 12 and ties with C3.
        QVERIFY(storeMember(db(), "E5", " 1 2"));
        QVERIFY(storeMember(db(), "F6", ""));
        QVERIFY(storeMember(db(), "G7", "0"));
        // The same counter as A1, to show how a tie is listed.
        QVERIFY(storeMember(db(), "H8", "9"));
    }

    void cleanup() { m_db.reset(); }
    void cleanupTestCase() { m_server.stop(); }

    void byItems()
    {
        QCOMPARE(column(db(), MemberRanking::RatingItem, 0),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        // Highest counter first: 12 for C3 and E5, 9 for A1 and H8, 0 for D4, F6 and G7, then the
        // NULL of B2. Members with equal counters come out in code order.
        QCOMPARE(column(db(), MemberRanking::RatingItem, 1),
                 (QStringList{"C3", "E5", "A1", "H8", "D4", "F6", "G7", "B2"}));
        // Letters, an empty text and "0" all show as 0 items, while NULL leaves the cell empty.
        QCOMPARE(column(db(), MemberRanking::RatingItem, 4),
                 (QStringList{"12 item buku", "12 item buku", "9 item buku", "9 item buku",
                              "0 item buku", "0 item buku", "0 item buku", ""}));
    }

    void lastTimesFromDateTimeColumns()
    {
        const QStringList times = column(db(), MemberRanking::RatingTanggal, 4);
        QCOMPARE(times.size(), 8);
        // Index 2 is the third row, so the one member with a time is not moved to the front. The
        // seconds are cut off, not rounded: 14:07:59 shows as 14:07.
        QCOMPARE(times.at(2), QStringLiteral("05-Mar-2021  14:07"));
        // The blank at the end belongs to the cell's text; without it here the count would be 0.
        QCOMPARE(times.count(QStringLiteral("Never ")), 7);
    }
};

QTEST_MAIN(TestServerRankings)
#include "tst_serverrankings.moc"
