// Times the item list's export of 100,000 items to a workbook, from the click's call
// until the user is told, next to its bare counterpart in turns with it: the same rows
// read through Qt's driver and the same cells written by the same library, with nothing
// around them; beside them the bare read alone. And the memory the export adds, beside
// what the bare read adds.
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

// The export's bare counterpart: its statement stepped through Qt's driver and the same
// cells written by libxlsxwriter in its constant-memory mode into a workbook at path, the
// headings bold and blue over A1:Z1, texts as strings, prices as numbers, the rental date
// as a date-time, every column widened to its widest text. The rows written; -1 when the
// read or the workbook failed.
int bareExport(const QString &path)
{
    QVariantList parameters;
    const QString sql = itemExportStatement(QStringLiteral("SEMUA"), parameters);
    QSqlQuery items = runBound(sql, parameters);
    if (!items.isActive())
        return -1;
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options = {LXW_TRUE, folder.data(), LXW_FALSE};
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        return -1;
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format *heading = workbook_add_format(book);
    format_set_bold(heading);
    format_set_font_color(heading, LXW_COLOR_BLUE);
    lxw_format *dateTime = workbook_add_format(book);
    format_set_num_format_index(dateTime, 22);
    constexpr int kHeadingColumns = 26;
    const int fields = int(kItemExportFields.size());
    std::vector<int> widest(size_t(fields), 0);
    for (int c = 0; c < kHeadingColumns; ++c) {
        if (c < fields) {
            worksheet_write_string(sheet, 0, lxw_col_t(c), kItemExportFields[size_t(c)],
                                   heading);
            widest[size_t(c)] = int(qstrlen(kItemExportFields[size_t(c)]));
        } else {
            worksheet_write_blank(sheet, 0, lxw_col_t(c), heading);
        }
    }
    std::vector<int> columns;
    const QSqlRecord record = items.record();
    for (const char *field : kItemExportFields)
        columns.push_back(record.indexOf(QLatin1String(field)));
    lxw_row_t row = 1;
    lxw_error error = LXW_NO_ERROR;
    while (items.next() && error == LXW_NO_ERROR) {
        for (int c = 0; c < fields; ++c) {
            const QVariant value = columns[size_t(c)] < 0 ? QVariant()
                                                          : items.value(columns[size_t(c)]);
            if (value.isNull())
                continue;
            const char *field = kItemExportFields[size_t(c)];
            const lxw_col_t column = lxw_col_t(c);
            if (qstrcmp(field, Col::TanggalSewa) == 0) {
                const QDateTime moment =
                    value.typeId() == QMetaType::QDateTime
                        ? value.toDateTime()
                        : QDateTime::fromString(value.toString(),
                                                QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                lxw_datetime cell = {moment.date().year(), moment.date().month(),
                                     moment.date().day(), moment.time().hour(),
                                     moment.time().minute(), double(moment.time().second())};
                error = worksheet_write_datetime(sheet, row, column, &cell, dateTime);
                widest[size_t(c)] = std::max(widest[size_t(c)], 15);
                continue;
            }
            const QString text = value.toString();
            bool number = false;
            const double amount = qstrcmp(field, Col::HargaPokok) == 0
                                          || qstrcmp(field, Col::HargaJual) == 0
                                      ? text.toDouble(&number)
                                      : 0.0;
            if (number)
                error = worksheet_write_number(sheet, row, column, amount, nullptr);
            else if (!text.isEmpty())
                error = worksheet_write_string(sheet, row, column, text.toUtf8().constData(),
                                               nullptr);
            widest[size_t(c)] = std::max(widest[size_t(c)], int(text.size()));
        }
        ++row;
    }
    if (error != LXW_NO_ERROR || items.lastError().isValid()) {
        lxw_workbook_free(book);
        return -1;
    }
    for (int c = 0; c < fields; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             std::min(255.0, widest[size_t(c)] * 1.1 + 1.0), nullptr);
    return workbook_close(book) == LXW_NO_ERROR ? int(row) - 1 : -1;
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
        [&] { written = bareExport(barePath); }, [&] { removeExports(documents); });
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
