// Times the item list's export of 100,000 items to a workbook, from the click's call
// until the user is told, next to its bare counterpart in turns with it: the same rows
// read through Qt's driver and the same cells written by the same library, with nothing
// around them; beside them the bare read alone. And the memory the export adds, beside
// what the bare read adds.
#include "BareExport.h"
#include "BenchSupport.h"

#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "master/ItemExport.h"
#include "master/ItemStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 3;
constexpr double kGrowthTargetMb = 50.0;
constexpr double kExportTarget = 1.5;

void fillItems()
{
    Transaction transaction;
    storeBenchItems(kRows);
    transaction.commit();
}

// The export's own statement, every value of every row read by name as the export does.
int bareRead()
{
    QVariantList parameters;
    const QString sql = itemExportStatement(QStringLiteral("SEMUA"), parameters);
    RecordSet items;
    if (!items.open(sql, parameters))
        return -1;
    int rows = 0;
    while (items.next()) {
        for (const char *field : kItemExportFields)
            items.value(QLatin1String(field));
        ++rows;
    }
    return rows;
}

void removeExports(const QString &folder)
{
    const QDir documents(folder);
    for (const QString &name : documents.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(documents.filePath(name));
}

// The memory a piece of work adds at its peak over the memory before it, in MB. The
// kernel's peak figure lags behind freed pages, so a sampler watches the resident size too.
double growthMb(const std::function<void()> &work)
{
    // Heap kept from earlier work would hide what this work takes.
    malloc_trim(0);
    resetPeakMemory();
    const long beforeKb = memoryKb("VmRSS:");
    std::atomic<bool> done{false};
    std::atomic<long> sampledKb{beforeKb};
    std::thread sampler([&] {
        while (!done) {
            sampledKb = std::max(sampledKb.load(), memoryKb("VmRSS:"));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    work();
    done = true;
    sampler.join();
    const long peakKb = std::max({memoryKb("VmHWM:"), memoryKb("VmRSS:"), sampledKb.load()});
    if (beforeKb < 0 || peakKb < 0)
        return -1;
    return double(peakKb - beforeKb) / 1024.0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The workbooks go to the documents folder of a home of its own.
    QTemporaryDir home;
    useBenchHome(home);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    CreateSchemaTables();
    AddSchemaColumns();
    QElapsedTimer filling;
    filling.start();
    fillItems();
    std::printf("filled %d items in %.1f s\n", kRows, double(filling.elapsed()) / 1000.0);
    QString lastMessage;
    Seams::setMessages(std::make_unique<AnsweringMessages>(&lastMessage));
    Seams::setClock(std::make_unique<FixedBenchClock>(
        QDateTime(QDate(2026, 12, 13), QTime(7, 5))));
    const QString documents = QStandardPaths::writableLocation(
        QStandardPaths::DocumentsLocation);
    Verdict verdict;

    const double bareGrowth = growthMb([] { bareRead(); });
    removeExports(documents);
    const double exportGrowth = growthMb([] { exportItems(QStringLiteral("SEMUA"), nullptr,
                                                          {}); });
    verdict.limit("memory added by the export", exportGrowth, kGrowthTargetMb, "MB",
                  QStringLiteral("bare read adds %1 MB").arg(bareGrowth, 0, 'f', 1));

    int read = 0;
    const double bareMs = medianMs(kRuns, [&] { read = bareRead(); });
    int written = 0;
    const QString barePath = QDir(documents).filePath(QStringLiteral("bare.xlsx"));
    const auto [exportMs, bareExportMs] = pairedMedians(
        kRuns, [&] { exportItems(QStringLiteral("SEMUA"), nullptr, {}); },
        [&] { written = bareExport(QStringLiteral("SEMUA"), barePath); }, [&] { removeExports(documents); });
    const QString prefix = QStringLiteral("Data barang telah diekspor ke:\r\n");
    const QString saved = lastMessage.startsWith(prefix) ? lastMessage.mid(prefix.size())
                                                         : QString();
    const qint64 bytes = QFileInfo(saved).size();
    verdict.ratio("export of all items", exportMs, bareExportMs, kExportTarget,
                  QStringLiteral("%1 rows, %2 MB file; bare: the same cells by the same "
                                 "library, %3 rows; the bare read alone %4 ms")
                      .arg(read)
                      .arg(double(bytes) / 1048576.0, 0, 'f', 1)
                      .arg(written)
                      .arg(bareMs, 0, 'f', 2));
    if (read != kRows || saved.isEmpty() || bytes <= 0)
        verdict.over << QStringLiteral("export (rows or file missing: %1)").arg(lastMessage);
    if (written != kRows)
        verdict.over << QStringLiteral("bare export (rows or file missing)");

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n", qPrintable(verdict.over.join(QStringLiteral(", "))));
    return verdict.over.isEmpty() ? 0 : 1;
}
