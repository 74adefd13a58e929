// Times the clearing of 100,000 cash-book rows by the table-clearing store next to the
// bare row-by-row deletes of the same rows in one transaction, measured in the same run
// on the same file; each run starts from the same freshly filled table.
#include "BenchSupport.h"

#include "admin/MaintenanceStore.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 3;
constexpr double kTarget = 2.0;

void fillKas()
{
    Transaction transaction;
    QSqlQuery insert(driverDatabase(*mainConnection()));
    insert.prepare(QStringLiteral(
        "INSERT INTO Kas (Faktur, Tanggal, Waktu, Kategori, Pemasukan, Pengeluaran, "
        "Keterangan, Operator, Status, PemasukanPengeluaran) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        insert.addBindValue(QStringLiteral("KAS%1").arg(i, 6, 10, QLatin1Char('0')));
        insert.addBindValue(QStringLiteral("2026-12-13 00:00:00"));
        insert.addBindValue(QStringLiteral("2026-12-13 10:00:00"));
        insert.addBindValue(QStringLiteral("Penyewaan"));
        insert.addBindValue(QString::number(15000 + i % 1000));
        insert.addBindValue(QStringLiteral("0"));
        insert.addBindValue(QStringLiteral("Sewa tabung gas pelanggan %1").arg(i % 5000));
        insert.addBindValue(QStringLiteral("Admin"));
        insert.addBindValue(QStringLiteral("Tunai"));
        insert.addBindValue(QStringLiteral("Pemasukan"));
        insert.exec();
    }
    transaction.commit();
}

int kasRows()
{
    RecordSet count;
    if (!count.open(QStringLiteral("SELECT COUNT(*) FROM Kas")) || !count.next())
        return -1;
    return count.value(0).toInt();
}

// The same deletes with nothing around them: one prepared statement, one transaction.
bool bareDeletes()
{
    const auto connection = mainConnection();
    Transaction transaction(connection);
    QSqlQuery remove(driverDatabase(*connection));
    remove.prepare(connection->dialect().deleteFirstRow(
        connection->dialect().quoteName(QLatin1String(Tbl::Kas)), QStringLiteral("1 = 1")));
    for (int i = 0; i < kRows; ++i)
        remove.exec();
    return transaction.commit();
}

const ClearableTable &kasEntry()
{
    for (const ClearableTable &entry : clearableTables()) {
        if (QLatin1String(entry.table) == QLatin1String(Tbl::Kas))
            return entry;
    }
    return clearableTables().back();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    CreateSchemaTables();
    AddSchemaColumns();

    QStringList over;
    bool allCleared = true;
    bool allEmptied = true;
    // The two alternate, so that neither gains from a warmer file.
    std::vector<double> work;
    std::vector<double> bare;
    for (int run = 0; run < kRuns; ++run) {
        fillKas();
        QElapsedTimer timer;
        timer.start();
        const ClearResult result = clearTable(mainConnection(), kasEntry());
        work.push_back(double(timer.nsecsElapsed()) / 1e6);
        allCleared = allCleared && result.cleared && result.rowsDeleted == kRows;
        allEmptied = allEmptied && kasRows() == 0;

        fillKas();
        timer.restart();
        bareDeletes();
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);
        allEmptied = allEmptied && kasRows() == 0;
    }
    std::sort(work.begin(), work.end());
    std::sort(bare.begin(), bare.end());
    const double ms = work[work.size() / 2];
    const double bareMs = bare[bare.size() / 2];
    const double ratio = ms / bareMs;
    std::printf("%-34s %9.2f ms   bare %9.2f ms   ratio %4.2f  %s (%d rows, median of %d)\n",
                "clear Kas", ms, bareMs, ratio, ratio <= kTarget ? "ok" : "OVER 2x", kRows,
                kRuns);
    if (ratio > kTarget)
        over << QStringLiteral("clear Kas");
    if (!allCleared)
        over << QStringLiteral("clear Kas (store did not clear every row)");
    if (!allEmptied)
        over << QStringLiteral("clear Kas (rows left in the table)");

    if (over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n", qPrintable(over.join(QStringLiteral(", "))));
    return over.isEmpty() ? 0 : 1;
}
