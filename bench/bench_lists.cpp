// Times the item and customer lists on 100,000 rows each: opening until the rows
// are shown, a search and a filter change, each next to the bare statement that
// fills the list, iterated once over all its rows in turn with it. Ends with the
// program's memory while both lists are open.
#include "BenchSupport.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "master/AaBarang.h"
#include "frames/ListWindow.h"
#include "master/MasterWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 5;

// The bare statement, stepped through once with every column read.
int iterate(const QString &sql, const QVariantList &parameters)
{
    RecordSet rows;
    if (!rows.open(sql, parameters))
        return -1;
    const int columns = rows.record().count();
    int count = 0;
    while (rows.next()) {
        for (int c = 0; c < columns; ++c)
            rows.value(c);
        ++count;
    }
    return count;
}

void fillTables()
{
    Transaction transaction;
    storeBenchItems(kRows);
    RecordSet customers;
    for (int i = 0; i < kRows; ++i)
        customers.open(QStringLiteral("INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat, "
                                      "Telpon, keterangan, Markup, Rating, RatingItem) "
                                      "VALUES (?, ?, ?, ?, ?, ?, '0', '0')"),
                       {QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
                        QStringLiteral("Pelanggan nomor %1").arg(i),
                        QStringLiteral("Jl. Melati %1, Kota").arg(i % 500),
                        QStringLiteral("0812%1").arg(i, 7, 10, QLatin1Char('0')),
                        i % 4 == 0 ? QVariant(QStringLiteral("langganan tetap"))
                                   : QVariant(),
                        QString::number(i % 25)});
    transaction.commit();
}

constexpr double kTarget = 1.5;
constexpr long kMemoryLimitKb = 100 * 1024;

bool shows(double listMs, double bareMs)
{
    return listMs <= kTarget * bareMs;
}

void report(const char *what, double listMs, double bareMs, int rows)
{
    std::printf("%-34s %9.1f ms   bare %9.1f ms   ratio %4.2f  %s (%d rows)\n", what, listMs,
                bareMs, listMs / bareMs, shows(listMs, bareMs) ? "ok" : "OVER 1.5x", rows);
}

QString searchStatement(const char *table, const QStringList &fields)
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 LIKE ? ORDER BY Kode ASC")
        .arg(QLatin1String(table), mainConnection()->dialect().joinText(fields));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    ProgramState &s = programState();
    s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
    s.BrandWord = QStringLiteral("kelvamorisan");
    s.EditionWord = QStringLiteral("umum");
    CreateSchemaTables();
    AddSchemaColumns();
    executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Barang, BarangA, BarangB, BarangC, "
                              "Pelanggan, PelangganA, PelangganB, PelangganC) VALUES ('Admin', "
                              "'True', 'True', 'True', 'True', 'True', 'True', 'True', 'True')"));
    QElapsedTimer filling;
    filling.start();
    fillTables();
    std::printf("filled %d items and %d customers in %.1f s\n", kRows, kRows,
                double(filling.elapsed()) / 1000.0);
    s.CurrentOperatorName = QStringLiteral("Admin");
    registerMasterWindows();
    const long baseKb = memoryKb("VmRSS:");

    FrmUtama *main = showBenchMainWindow();
    const long mainKb = memoryKb("VmRSS:");

    const auto listOf = [main](const char *className) {
        return qobject_cast<ListWindow *>(main->findChildWindow(QLatin1String(className)));
    };
    const auto closeList = [main, &app](const char *className) {
        if (QWidget *w = main->findChildWindow(QLatin1String(className)))
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.processEvents();
    };

    bool allWithin = true;
    const auto check = [&allWithin](const char *what, double listMs, double bareMs, int rows) {
        report(what, listMs, bareMs, rows);
        allWithin = allWithin && shows(listMs, bareMs);
    };

    // Items.
    const QString itemSql = QStringLiteral("SELECT * FROM MASTERBARANG WHERE Kode <> ? "
                                           "ORDER BY Kode ASC");
    const auto bareItems = [&] { iterate(itemSql, {QString(QLatin1String(""))}); };
    int shown = 0;
    double open = 0;
    double bare = 0;
    std::tie(open, bare) = pairedMedians(
        kRuns,
        [&] {
            main->dispatch(QStringLiteral("barang"));
            shown = listOf("AaBarang")->rows()->rowCount();
        },
        bareItems, [&] { closeList("AaBarang"); });
    check("item list: open until shown", open, bare, shown);
    ListWindow *items = listOf("AaBarang");
    std::tie(open, bare) = pairedMedians(
        kRuns,
        [&] {
            items->IsiLV1();
            shown = items->rows()->rowCount();
        },
        bareItems);
    check("item list: refresh", open, bare, shown);

    const QStringList itemFields{"Kode", "Nama", "Status", "PelangganKode", "PelangganNama",
                                 "PelangganAlamat", "PelangganTelpon", "Status"};
    const QString itemSearch = searchStatement("MASTERBARANG", itemFields);
    auto *itemBox = items->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
    for (const char *typed : {"meter", "Pelanggan 9999"}) {
        std::tie(open, bare) = pairedMedians(
            kRuns,
            [&] {
                itemBox->setText(QLatin1String(typed));
                items->LakukanPencarian();
                shown = items->rows()->rowCount();
            },
            [&] {
                iterate(itemSearch,
                        {QLatin1Char('%') + QLatin1String(typed) + QLatin1Char('%')});
            });
        check(qPrintable(QStringLiteral("item list: search \"%1\"").arg(QLatin1String(typed))),
              open, bare, shown);
    }

    auto *status = items->findChild<QComboBox *>(QStringLiteral("TxtStatus"));
    const QString outSql = QStringLiteral("SELECT * FROM MASTERBARANG WHERE Kode <> ? AND "
                                          "Status = ? ORDER BY Kode ASC");
    std::tie(open, bare) = pairedMedians(
        kRuns,
        [&] {
            status->setEditText(QStringLiteral("Ready"));
            items->IsiLV1();
            shown = items->rows()->rowCount();
        },
        [&] { iterate(outSql, {QString(QLatin1String("")), QStringLiteral("Ready")}); });
    check("item list: filter status Ready", open, bare, shown);
    status->setEditText(QStringLiteral("SEMUA"));
    items->IsiLV1();

    // Customers.
    const QString customerSql = QStringLiteral("SELECT * FROM MASTERPELANGGAN ORDER BY Kode ASC");
    std::tie(open, bare) = pairedMedians(
        kRuns,
        [&] {
            main->dispatch(QStringLiteral("pelanggan"));
            shown = listOf("BbPelanggan") ? listOf("BbPelanggan")->rows()->rowCount() : -1;
        },
        [&] { iterate(customerSql, {}); }, [&] { closeList("BbPelanggan"); });
    check("customer list: open until shown", open, bare, shown);
    ListWindow *customers = listOf("BbPelanggan");
    if (customers) {
        const QStringList customerFields{"Kode", "Nama", "telpon", "Alamat", "Keterangan"};
        const QString customerSearch = searchStatement("MASTERPELANGGAN", customerFields);
        auto *box = customers->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        for (const char *typed : {"Melati 1", "tetap"}) {
            std::tie(open, bare) = pairedMedians(
                kRuns,
                [&] {
                    box->setText(QLatin1String(typed));
                    customers->LakukanPencarian();
                    shown = customers->rows()->rowCount();
                },
                [&] {
                    iterate(customerSearch, {QLatin1Char('%') + QLatin1String(typed)
                                             + QLatin1Char('%')});
                });
            check(qPrintable(QStringLiteral("customer list: search \"%1\"")
                                 .arg(QLatin1String(typed))),
                  open, bare, shown);
        }
        customers->IsiLV1();
    }

    // Both lists open with all their rows, the item list's delayed fill done.
    main->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow *>(items->parentWidget()));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 400)
        app.processEvents(QEventLoop::AllEvents, 50);
    const long bothKb = memoryKb("VmRSS:");
    const long peakKb = memoryKb("VmHWM:");
    std::printf("memory: before the main window %ld MB, main window %ld MB, both lists open "
                "%ld MB (peak %ld MB; limit %ld MB)\n",
                baseKb / 1024, mainKb / 1024, bothKb / 1024, peakKb / 1024,
                kMemoryLimitKb / 1024);
    const bool memoryOk = bothKb < kMemoryLimitKb;
    std::printf("%s\n", allWithin && memoryOk ? "all within target" : "OUTSIDE TARGET");
    Windows::unload(QStringLiteral("FrmUtama"));
    return allWithin && memoryOk ? 0 : 2;
}
