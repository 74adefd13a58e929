// Times the clearing of 100,000 items, whose rows go one by one by their keys, and of
// 100,000 cash-book rows, which have no key and go in one statement, by the table-clearing
// store next to the bare statements it runs in one transaction, timed in turns in the same
// run on the same database; each run starts from a freshly filled table. Each clearing is
// held to 3 times its bare statements and to 20 s.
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
#include <functional>

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 3;
constexpr double kTarget = 3.0;
constexpr double kLimitMs = 20000.0;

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

void fillItems()
{
    Transaction transaction;
    storeBenchItems(kRows);
    transaction.commit();
}

int rowsOf(const QString &table)
{
    QSqlQuery count(driverDatabase(*mainConnection()));
    if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !count.next())
        return -1;
    return count.value(0).toInt();
}

// The statements the store runs with nothing around them, in one transaction: the rows
// counted, each key read and its row deleted by one prepared statement, counted again.
bool bareKeyDeletes(const QString &table, const QString &key)
{
    const auto connection = mainConnection();
    Transaction transaction(connection);
    if (rowsOf(table) != kRows)
        return false;
    QSqlQuery read(driverDatabase(*connection));
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2").arg(key, table)))
        return false;
    QVariantList keys;
    while (read.next())
        keys << read.value(0);
    read.finish();
    QSqlQuery remove(driverDatabase(*connection));
    remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key));
    int deleted = 0;
    for (const QVariant &value : keys) {
        remove.bindValue(0, value);
        if (!remove.exec())
            return false;
        deleted += remove.numRowsAffected();
    }
    return deleted == kRows && rowsOf(table) == 0 && transaction.commit();
}

// The same for a table without a key: counted, one DELETE, counted again.
bool bareTableDelete(const QString &table)
{
    const auto connection = mainConnection();
    Transaction transaction(connection);
    if (rowsOf(table) != kRows)
        return false;
    QSqlQuery remove(driverDatabase(*connection));
    if (!remove.exec(QStringLiteral("DELETE FROM %1").arg(table))
        || remove.numRowsAffected() != kRows)
        return false;
    return rowsOf(table) == 0 && transaction.commit();
}

const ClearableTable &entryOf(const char *table)
{
    for (const ClearableTable &entry : clearableTables()) {
        if (QLatin1String(entry.table) == QLatin1String(table))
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

    Verdict verdict;
    const auto timeClearing = [&](const char *what, const char *table,
                                  const std::function<void()> &fill,
                                  const std::function<bool()> &bare) {
        const QString name = mainConnection()->dialect().quoteName(QLatin1String(table));
        bool allCleared = true;
        bool allEmptied = true;
        bool allBare = true;
        int deleted = 0;
        // The two in turns, so that neither gains from a warmer file or a quieter moment.
        const auto [ms, bareMs] = pairedMedians(
            kRuns,
            [&] {
                const ClearResult result = clearTable(mainConnection(), entryOf(table));
                allCleared = allCleared && result.cleared && result.rowsDeleted == kRows;
                deleted = result.rowsDeleted;
            },
            [&] { allBare = bare() && allBare; },
            [&] {
                allEmptied = allEmptied && rowsOf(name) == 0;
                fill();
            });
        allEmptied = allEmptied && rowsOf(name) == 0;
        verdict.limitBeside(what, ms, kLimitMs, bareMs, kTarget,
                            QStringLiteral("%1 rows deleted, median of %2").arg(deleted)
                                .arg(kRuns));
        if (!allCleared)
            verdict.over << QStringLiteral("%1 (store did not clear every row)").arg(what);
        if (!allBare)
            verdict.over << QStringLiteral("%1 (bare statements failed)").arg(what);
        if (!allEmptied)
            verdict.over << QStringLiteral("%1 (rows left in the table)").arg(what);
    };
    const SqlDialect &dialect = mainConnection()->dialect();
    const QString items = dialect.quoteName(QLatin1String(Tbl::MASTERBARANG));
    timeClearing("clear MASTERBARANG, by its keys", Tbl::MASTERBARANG, fillItems, [&] {
        return bareKeyDeletes(items, dialect.quoteName(QLatin1String(Col::Kode)));
    });
    const QString kas = dialect.quoteName(QLatin1String(Tbl::Kas));
    timeClearing("clear Kas, without a key", Tbl::Kas, fillKas,
                 [&] { return bareTableDelete(kas); });

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n", qPrintable(verdict.over.join(QStringLiteral(", "))));
    return verdict.over.isEmpty() ? 0 : 1;
}
