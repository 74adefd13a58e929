// Times the item and customer lists on 100,000 rows each: opening until the rows
// are shown, a search and a filter change, each next to the bare statement that
// fills the list, iterated once over all its rows in turn with it, and to its limit,
// the same statement stepped through SQLite's C interface. Ends with the program's
// memory while both lists are open. BENCH_KIND=server runs it on a MariaDB server.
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
#include "master/ItemStore.h"
#include "frames/ListStore.h"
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
    const int columns = rows.columns().count();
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

// The list's search as the window builds it, over the fields its list searches.
Statement listSearch(const char *table, const QStringList &fields, const char *typed)
{
    return searchStatement(mainConnection()->dialect(), QLatin1String(table), fields,
                           QLatin1String(typed), QLatin1String(Col::Kode));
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

    Verdict verdict;
    const auto check = [&verdict](const char *what, const TurnMedians &m, int rows) {
        verdict.ratio(what, m.work, m.bare, kTarget, QStringLiteral("%1 rows").arg(rows),
                      m.limit);
    };

    // Items.
    QVariantList itemParameters;
    const QString itemSql = itemListStatement(QStringLiteral("SEMUA"), QStringLiteral("SEMUA"),
                                              itemParameters);
    const auto bareItems = [&] { iterate(itemSql, itemParameters); };
    const auto limitItems = [&] { return stepThroughSqlite(itemSql, itemParameters); };
    // Opening also reads the values of its two filters, each once.
    const QStringList filterSql{QStringLiteral("SELECT DISTINCT Status FROM MASTERBARANG"),
                                QStringLiteral("SELECT DISTINCT Isi FROM MASTERBARANG")};
    int shown = 0;
    TurnMedians m;
    m = turnMedians(
        kRuns,
        [&] {
            main->dispatch(QStringLiteral("barang"));
            shown = listOf("AaBarang")->rows()->rowCount();
        },
        [&] {
            for (const QString &sql : filterSql)
                iterate(sql, {});
            bareItems();
        },
        [&] {
            int rows = 0;
            for (const QString &sql : filterSql)
                rows = std::min(rows, stepThroughSqlite(sql));
            return std::min(rows, limitItems());
        },
        [&] { closeList("AaBarang"); });
    check("item list: open until shown", m, shown);
    std::printf("%-34s (bare and limit: the list and its two filters' values)\n", "");
    ListWindow *items = listOf("AaBarang");
    m = turnMedians(
        kRuns,
        [&] {
            items->IsiLV1();
            shown = items->rows()->rowCount();
        },
        bareItems, limitItems);
    check("item list: refresh", m, shown);

    // The fields the item list searches, in its order.
    const QStringList itemFields{Col::Kode,          Col::Nama,          Col::Status,
                                 Col::PelangganKode, Col::PelangganNama, Col::PelangganAlamat,
                                 Col::PelangganTelpon, Col::Status};
    auto *itemBox = items->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
    for (const char *typed : {"meter", "Pelanggan 9999"}) {
        m = turnMedians(
            kRuns,
            [&] {
                itemBox->setText(QLatin1String(typed));
                items->LakukanPencarian();
                shown = items->rows()->rowCount();
            },
            [&] {
                const Statement search = listSearch(Tbl::MASTERBARANG, itemFields, typed);
                iterate(search.sql, search.parameters);
            },
            [&] {
                const Statement search = listSearch(Tbl::MASTERBARANG, itemFields, typed);
                return stepThroughSqlite(search.sql, search.parameters);
            });
        check(qPrintable(QStringLiteral("item list: search \"%1\"").arg(QLatin1String(typed))),
              m, shown);
    }

    auto *status = items->findChild<QComboBox *>(QStringLiteral("TxtStatus"));
    QVariantList outParameters;
    const QString outSql = itemListStatement(QStringLiteral("SEMUA"), QStringLiteral("Ready"),
                                             outParameters);
    m = turnMedians(
        kRuns,
        [&] {
            status->setEditText(QStringLiteral("Ready"));
            items->IsiLV1();
            shown = items->rows()->rowCount();
        },
        [&] { iterate(outSql, outParameters); },
        [&] { return stepThroughSqlite(outSql, outParameters); });
    check("item list: filter status Ready", m, shown);
    status->setEditText(QStringLiteral("SEMUA"));
    items->IsiLV1();

    // Customers.
    const QString customerSql = allRowsStatement(QLatin1String(Tbl::MASTERPELANGGAN),
                                                 QLatin1String(Col::Kode));
    m = turnMedians(
        kRuns,
        [&] {
            main->dispatch(QStringLiteral("pelanggan"));
            shown = listOf("BbPelanggan") ? listOf("BbPelanggan")->rows()->rowCount() : -1;
        },
        [&] { iterate(customerSql, {}); }, [&] { return stepThroughSqlite(customerSql); },
        [&] { closeList("BbPelanggan"); });
    check("customer list: open until shown", m, shown);
    ListWindow *customers = listOf("BbPelanggan");
    if (customers) {
        const QStringList customerFields{Col::Kode, Col::Nama, Col::Telpon, Col::Alamat,
                                         Col::keterangan};
        auto *box = customers->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        for (const char *typed : {"Melati 1", "tetap"}) {
            m = turnMedians(
                kRuns,
                [&] {
                    box->setText(QLatin1String(typed));
                    customers->LakukanPencarian();
                    shown = customers->rows()->rowCount();
                },
                [&] {
                    const Statement search =
                        listSearch(Tbl::MASTERPELANGGAN, customerFields, typed);
                    iterate(search.sql, search.parameters);
                },
                [&] {
                    const Statement search =
                        listSearch(Tbl::MASTERPELANGGAN, customerFields, typed);
                    return stepThroughSqlite(search.sql, search.parameters);
                });
            check(qPrintable(QStringLiteral("customer list: search \"%1\"")
                                 .arg(QLatin1String(typed))),
                  m, shown);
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
    verdict.limit("memory with both lists open", double(bothKb) / 1024.0,
                  double(kMemoryLimitKb) / 1024.0, "MB",
                  QStringLiteral("peak %1 MB; of it %2 MB the process's own, %3 MB mapped "
                                 "files such as the libraries")
                      .arg(peakKb / 1024)
                      .arg(memoryKb("RssAnon:") / 1024)
                      .arg(memoryKb("RssFile:") / 1024));
    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n", qPrintable(verdict.over.join(QStringLiteral(", "))));
    Windows::unload(QStringLiteral("FrmUtama"));
    return verdict.over.isEmpty() ? 0 : 2;
}
