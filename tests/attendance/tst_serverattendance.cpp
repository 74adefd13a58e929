/*
 * Runs the attendance statements against a real MariaDB server, from finding a member by the typed
 * code to listing and counting the stored check-ins. Each test begins on a fresh database with two
 * members, stores check-ins at chosen moments through the same lookup and append steps, and reads
 * them back. The moments sit on the edges of days and months, where a wrong bound would move a row
 * into the neighbouring range.
 */
#include "MariaDbServer.h"

#include "attendance/AttendanceStore.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"

#include <QtTest>

namespace {

// The user and password given at the server's start are used again to open each database, so both
// places must share these values.
const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("presensi");

// Alamat is passed as an empty QString. theStoredRow() later expects the check-in's address to be
// empty but not NULL.
bool storeMember(Connection &connection, const QString &kode, const QString &nama)
{
    return runWrite(connection, insertStatement(QLatin1String(Tbl::MASTERPELANGGAN),
                                                ColumnValues()
                                                    .set(Col::Kode, kode)
                                                    .set(Col::Nama, nama)
                                                    .set(Col::Alamat, QString())))
        .ok;
}

// The Kode and Waktu of each row a statement gives, in its order.
QStringList checkInsOf(Connection &connection, const Statement &statement)
{
    QStringList rows;
    // shared_from_this() needs a connection that is already owned by a shared_ptr, as m_db is.
    RecordSet found(connection.shared_from_this());
    // A failed query gives a marker row, so it cannot pass for the empty list that a reversed
    // period is expected to give.
    if (!found.open(statement.sql, statement.parameters))
        return {QStringLiteral("(failed)")};
    // Columns are found by name, so the statements may select them in any order.
    const int kode = found.record().indexOf(QLatin1String(Col::Kode));
    const int waktu = found.record().indexOf(QLatin1String(Col::Waktu));
    while (found.next())
        rows << found.value(kode).toString() + QLatin1Char(' ')
                    + found.value(waktu).toDateTime().toString(QStringLiteral("MM-dd HH:mm:ss"));
    return rows;
}

} // namespace

// The check-in and its day, period and month statements against a MariaDB server of the
// test's own: codes compared without regard to case, whole days from 00:00:00.
class TestServerAttendance : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    // Opened in init() and released in cleanup(), so no row passes from one test to the next.
    std::shared_ptr<Connection> m_db;

    Connection &db() { return *m_db; }
    const SqlDialect &dialect() { return dialectOf(m_db.get()); }

    // False when no member matches or the write fails. The row is made from the member found, not
    // from the typed text, which is why "c1" is stored as C1.
    bool checkIn(const QString &typed, const QDateTime &moment)
    {
        const std::optional<CheckInMember> member = checkInMember(db(), typed);
        return member && appendCheckIn(db(), *member, moment).ok;
    }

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
        // The blanks around Ani let theStoredRow() check the trimming, and the quote in O'B checks
        // that codes reach the SQL as values.
        QVERIFY(storeMember(db(), "C1", " Ani "));
        QVERIFY(storeMember(db(), "O'B", "Obi"));
    }

    void cleanup() { m_db.reset(); }
    void cleanupTestCase() { m_server.stop(); }

    void theMemberIsFoundByItsCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kode"); // empty: no member
        QTest::newRow("as stored") << "C1" << "C1";
        QTest::newRow("other case, blanks around") << "  c1 " << "C1";
        QTest::newRow("a quote") << "o'b" << "O'B";
        QTest::newRow("injection is a value") << "x' OR '1'='1" << "";
        QTest::newRow("a wildcard is a letter") << "%" << "";
        QTest::newRow("a thousand characters") << QString(1000, QLatin1Char('C')) << "";
    }

    void theMemberIsFoundByItsCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kode);
        const std::optional<CheckInMember> member = checkInMember(db(), typed);
        // A null QString equals an empty one, so a missing member matches the empty kode of the
        // data rows.
        QCOMPARE(member ? member->kode : QString(), kode);
        if (member) {
            QVERIFY(!member->nama.isEmpty());
            QVERIFY(member->kelas.isNull());
        }
    }

    // A check-in at the last second of a day stays on that day, in the day's list, the
    // period that ends there and the month's count.
    void aCheckInStaysOnItsDay()
    {
        // The later time is stored first, so the expected lists also prove the sorting by time.
        QVERIFY(checkIn("c1", QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59))));
        QVERIFY(checkIn("C1", QDateTime(QDate(2026, 12, 13), QTime(7, 5, 0))));
        QVERIFY(checkIn("o'b", QDateTime(QDate(2026, 12, 14), QTime(0, 0, 0))));
        QVERIFY(checkIn("C1", QDateTime(QDate(2026, 11, 30), QTime(12, 0, 0))));
        QCOMPARE(checkInsOf(db(), checkInsOfDayStatement(dialect(), QDate(2026, 12, 13))),
                 (QStringList{"C1 12-13 07:05:00", "C1 12-13 23:59:59"}));
        QCOMPARE(checkInsOf(db(), checkInsOfDayStatement(dialect(), QDate(2026, 12, 14))),
                 QStringList{"O'B 12-14 00:00:00"});
        // The end date counts as a whole day: 23:59:59 on the 13th is in, 00:00:00 on the 14th is
        // out.
        QCOMPARE(checkInsOf(db(), attendancePeriodStatement(dialect(), QDate(2026, 12, 1),
                                                            QDate(2026, 12, 13))),
                 (QStringList{"C1 12-13 07:05:00", "C1 12-13 23:59:59"}));
        // A period whose start lies after its end gives no rows and no error.
        QCOMPARE(checkInsOf(db(), attendancePeriodStatement(dialect(), QDate(2026, 12, 14),
                                                            QDate(2026, 12, 1))),
                 QStringList{});
        const std::optional<QVector<int>> counts = attendanceMonthCounts(db(), 2026, 12);
        QVERIFY(counts);
        QCOMPARE(counts->size(), 31);
        // The index is the day less one: 12 is the 13th with two check-ins, 13 is the 14th with
        // one. The sum of 3 shows that the row of 30 November is not counted.
        QCOMPARE(counts->at(12), 2);
        QCOMPARE(counts->at(13), 1);
        QCOMPARE(std::accumulate(counts->begin(), counts->end(), 0), 3);
    }

    // The stored row holds the member as stored, trimmed, and the day at midnight.
    void theStoredRow()
    {
        // Typed in another case and with blanks, so the stored code can be C1 only if it comes
        // from the member's record.
        QVERIFY(checkIn(" c1 ", QDateTime(QDate(2026, 12, 13), QTime(7, 5, 0))));
        RecordSet row(m_db);
        QVERIFY(row.open(QStringLiteral("SELECT * FROM PRESENSI")));
        QVERIFY(row.next());
        const QSqlRecord record = row.record();
        const auto value = [&](const char *column) {
            return row.value(record.indexOf(QLatin1String(column)));
        };
        QCOMPARE(value(Col::Kode).toString(), QStringLiteral("C1"));
        QCOMPARE(value(Col::Nama).toString(), QStringLiteral("Ani"));
        QCOMPARE(value(Col::Alamat).toString(), QString());
        QVERIFY(!value(Col::Alamat).isNull());
        QCOMPARE(value(Col::Tanggal).toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
        QCOMPARE(value(Col::Waktu).toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(7, 5)));
        QCOMPARE(value(Col::Status).toString(), QStringLiteral("Masuk"));
        // Keterangan and Kelas get no value from this check-in, so they stay NULL, unlike the
        // empty Alamat.
        QVERIFY(value("Keterangan").isNull());
        QVERIFY(value("Kelas").isNull());
        // One check-in must leave exactly one row.
        QVERIFY(!row.next());
    }
};

QTEST_MAIN(TestServerAttendance)
#include "tst_serverattendance.moc"
