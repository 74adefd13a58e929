/*
 * Checks that lists, reports and daily or monthly statements still find their rows when the period
 * ends on 31-12-9999. A table of period statements drives one test: each entry names its table and
 * date column and builds its statement, the test stores three moments around the last midnight,
 * and rowsOf counts what comes back. A second test does the same for the statements of one day and
 * one month. Both run on each database kind.
 */
#include "DatabaseKinds.h"
#include "Fixtures.h"

#include "attendance/AttendanceStore.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "money/CashStore.h"
#include "money/InstalmentStore.h"
#include "money/ReceivableStore.h"
#include "reports/CirculationStore.h"
#include "reports/ReportStore.h"

#include <QtTest>

#include <functional>

namespace {

// The following day would fall in year 10000, past what a date-time column holds, so a period end
// expressed as the next day's midnight has no value here.
const QDate kLastDay(9999, 12, 31);
const QDate kDayBefore(9999, 12, 30);

// A period statement of the lists and reports, with the table it reads and the date-time
// column it reads the period from; other columns a row needs to be listed.
struct PeriodList
{
    const char *name;
    const char *table;
    const char *dateColumn;
    QVariantMap listed;
    // Takes the dialect because the same list is asked for on both database kinds; both days
    // belong to the period.
    std::function<Statement(const SqlDialect &, const QDate &from, const QDate &to)> statement;
};

// Built on the first call and kept, so the index a data row carries still points to the same entry
// when the test looks it up.
const QList<PeriodList> &periodLists()
{
    static const QList<PeriodList> lists = {
        {"cash book", Tbl::Kas, Col::Tanggal, {},
         [](const SqlDialect &d, const QDate &from, const QDate &to) {
             // The other filters are given SEMUA and the stored rows carry little beyond their
             // date, so the dates decide the count.
             return cashListStatement(d, {from, to, QStringLiteral("SEMUA"),
                                          QStringLiteral("SEMUA")});
         }},
        {"cash flow", Tbl::Kas, Col::Tanggal, {},
         [](const SqlDialect &d, const QDate &from, const QDate &to) {
             return cashFlowStatement(d, {from, to, QStringLiteral("SEMUA"),
                                          QStringLiteral("SEMUA")});
         }},
        {"cash of a period", Tbl::Kas, Col::Tanggal, {},
         [](const SqlDialect &d, const QDate &from, const QDate &to) {
             return cashPeriodStatement(d, from, to);
         }},
        {"circulation log", Tbl::LaporanSirkulasi, Col::TANGGAL, {},
         [](const SqlDialect &d, const QDate &from, const QDate &to) {
             return circulationLogStatement(d, {from, to, QStringLiteral("SEMUA"),
                                                QStringLiteral("SEMUA"),
                                                QStringLiteral("SEMUA")});
         }},
        {"receivables", Tbl::Piutang, Col::Tanggal, {{"Status", "Belum lunas"}},
         [](const SqlDialect &d, const QDate &from, const QDate &to) {
             return receivableListStatement(d, {from, to, QStringLiteral("SEMUA")});
         }},
        {"instalments", Tbl::BayarPiutang, Col::Tanggal, {},
         [](const SqlDialect &d, const QDate &from, const QDate &to) {
             return instalmentListStatement(d, {from, to, QStringLiteral("SEMUA")});
         }},
        {"attendance", Tbl::PRESENSI, Col::Tanggal, {},
         [](const SqlDialect &d, const QDate &from, const QDate &to) {
             return attendancePeriodStatement(d, from, to);
         }},
    };
    return lists;
}

// Returns -1 when the statement fails to open, so that a failure is not taken for an empty list.
int rowsOf(const Statement &statement)
{
    RecordSet rows;
    if (!rows.open(statement.sql, statement.parameters))
        return -1;
    int count = 0;
    while (rows.next())
        ++count;
    return count;
}

} // namespace

// The last day a date-time holds, 31-12-9999, ends a period as every other day does: its
// rows listed up to its last second, on both kinds.
class TestPeriodEnds : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("akhir_periode"), MariaDbServer::Shared};

    // Each row starts from a copy of the listed columns, so the rows differ in their moment alone;
    // a refused insert is reported with its moment.
    void storeRows(const char *table, const char *dateColumn, const QVariantMap &listed,
                   const QStringList &moments)
    {
        for (const QString &moment : moments) {
            QVariantMap row = listed;
            row.insert(QLatin1String(dateColumn), moment);
            QVERIFY2(insertRow(QLatin1String(table), row), qPrintable(moment));
        }
    }

private slots:
    // Runs for every data row. The exact counts expected below hold only if no rows of an earlier
    // run are left in the tables.
    void init() { OPEN_KIND_OR_SKIP(m_kind); }
    void cleanup() { m_kind.close(); }

    void periodEndingOnTheLastDay_data()
    {
        addKindColumn();
        QTest::addColumn<int>("list");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("listed");
        for (DatabaseKind kind : databaseKinds()) {
            for (int i = 0; i < periodLists().size(); ++i) {
                const QByteArray name = periodLists().at(i).name;
                // Of the three moments stored, the two on the 31st belong to this period; the one
                // at 23:59:59 on the 30th stays out.
                newKindRow(kind, name + ", the last day alone") << i << kLastDay << 2;
                // Starting a day earlier takes in that moment as well, which makes three.
                newKindRow(kind, name + ", the last two days") << i << kDayBefore << 3;
            }
        }
    }

    void periodEndingOnTheLastDay()
    {
        QFETCH(int, list);
        QFETCH(QDate, from);
        QFETCH(int, listed);
        const PeriodList &period = periodLists().at(list);
        storeRows(period.table, period.dateColumn, period.listed,
                  {"9999-12-30 23:59:59", "9999-12-31 00:00:00", "9999-12-31 23:59:59"});
        QCOMPARE(rowsOf(period.statement(m_kind.connection()->dialect(), from, kLastDay)),
                 listed);
    }

    // One day's statements and the month's, on the last day and in its month.
    void dayAndMonthOfTheLastDay_data() { kindRows(); }

    void dayAndMonthOfTheLastDay()
    {
        const SqlDialect &dialect = m_kind.connection()->dialect();
        // The daily statement is asked for one operator, so the rows carry that name.
        storeRows(Tbl::Kas, Col::Tanggal, {{"Operator", "admin"}},
                  {"9999-12-30 23:59:59", "9999-12-31 00:00:00", "9999-12-31 23:59:59"});
        QCOMPARE(rowsOf(dailyCashStatement(dialect, QStringLiteral("admin"), kLastDay)), 2);
        storeRows(Tbl::PRESENSI, Col::Tanggal, {},
                  {"9999-12-30 00:00:00", "9999-12-31 00:00:00", "9999-12-31 00:00:00"});
        QCOMPARE(rowsOf(checkInsOfDayStatement(dialect, kLastDay)), 2);
        RecordSet month;
        const Statement december = attendanceMonthStatement(dialect, 9999, 12);
        QVERIFY(month.open(december.sql, december.parameters));
        // Dropping the first 29 days leaves the 30th with one attendance and the 31st with two.
        // The comparison also fails if the month does not have 31 entries.
        QCOMPARE(attendanceOfDays(month, 9999, 12).mid(29), (QVector<int>{1, 2}));
    }
};

QTEST_MAIN(TestPeriodEnds)
#include "tst_periodends.moc"
