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
#include <QTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// Runs one chain of measurements on a single filled database and one main window. Each measurement
// hands turnMedians callbacks for the window's work, the bare statement and the SQLite limit, and
// where the window must be opened anew also one that closes it. The medians go through check into
// the one Verdict, whose list of misses decides the exit code. Order matters: the tables are
// filled before a window opens, the item window stays open after its opening runs, and both lists
// are refilled completely before the memory is read.
constexpr int kRows = 100000;
constexpr int kRuns = 5;

// The bare statement, stepped through once with every column read.
int iterate(const QString &sql, const QVariantList &parameters)
{
    // Gives the number of rows read, or -1 when the statement does not open. The values are read
    // and dropped on purpose: without reading them the bare would leave out the cost of fetching
    // columns, which a list that shows them has to pay.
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
    // One transaction spans the items and the customers, so the rows become lasting at the single
    // commit below. Committed one by one, 200,000 inserts would take far longer.
    Transaction transaction;
    storeBenchItems(kRows);
    RecordSet customers;
    // The remainders decide how many rows a search finds. Addresses repeat after 500 numbers, so
    // each is shared by 200 customers, and the remark "langganan tetap" stands on every fourth
    // row, 25,000 in all. The codes run from P000000 to P099999.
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

// Notes the moment the delayed fill's timer goes off, before the window's own handler runs.
class TimerWatch : public QObject
{
public:
    // Started by the first timer event that the filter sees; meaningful only once fired is true.
    QElapsedTimer since;
    // Keeps a second timer event from starting the clock again and shortening the measured time.
    bool fired = false;

protected:
    // A filter sees an event before the object it is installed on, so the clock starts before the
    // timer emits timeout. The event must be passed on: returning true here would swallow it, and
    // the fill being measured would not run.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && !fired) {
            fired = true;
            since.start();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Processes events until the list's delayed fill has run; the time from its timer going
// off until its handler and whatever else that event brought have ended, in ms. -1 when
// the list has no such fill.
double delayedFillMs(ListWindow *list)
{
    // The timer is found by its object name, so renaming it in the window makes this return -1. A
    // null list, a missing timer and a timer that is not running all end here, which also keeps
    // the loop below from being entered for nothing.
    auto *timer = list ? list->findChild<QTimer *>(QStringLiteral("TimerIsiLV1Load")) : nullptr;
    if (!timer || !timer->isActive())
        return -1;
    TimerWatch watch;
    timer->installEventFilter(&watch);
    double spent = -1;
    // Connected after the window's own handler, so it runs once the fill is done.
    const QMetaObject::Connection done = QObject::connect(timer, &QTimer::timeout, [&] {
        // Nanoseconds are turned into milliseconds, so 2,500,000 gives 2.5. Without a timer event
        // seen by the watch the clock has no start, and -1 is kept as the mark for that.
        spent = watch.fired ? double(watch.since.nsecsElapsed()) / 1e6 : -1;
    });
    // Ends only when the timer stops, so it relies on a timer that fires once or is stopped by its
    // handler. The handler runs inside processEvents, so by the time the condition is tested again
    // the fill has ended and spent is set.
    while (timer->isActive())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // The connected function refers to local variables, and the timer lives on with its window.
    // Left connected, a later timeout would write into a stack frame that is gone.
    QObject::disconnect(done);
    timer->removeEventFilter(&watch);
    return spent;
}

std::vector<double> sumOf(const std::vector<double> &a, const std::vector<double> &b)
{
    // Adds the two times of the same run, pair by pair, up to the shorter list. The median of
    // these sums is not the sum of the medians: 10, 20, 90 and 30, 5, 1 give the sums 40, 25, 91
    // with median 40, while the separate medians 20 and 5 add up to 25.
    std::vector<double> sums;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        sums.push_back(a[i] + b[i]);
    return sums;
}

constexpr double kTarget = 1.5;
// In kilobytes, as memoryKb reports them: 102,400, which is 100 MB once divided by 1024 for the
// verdict.
constexpr long kMemoryLimitKb = 100 * 1024;

// The list's search as the window builds it, over the fields its list searches.
Statement listSearch(const char *table, const QStringList &fields, const char *typed)
{
    // The statement is built for the dialect of the open connection, so the bare search fits the
    // database in use, be it a file or a server.
    return searchStatement(mainConnection()->dialect(), QLatin1String(table), fields,
                           QLatin1String(typed), QLatin1String(Col::Kode));
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before the QApplication, which picks its platform when it is constructed. A
    // platform set from outside is kept, so the windows can be watched on a real screen.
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
    // The row gives the operator the rights to the item and customer windows. Its name must match
    // the CurrentOperatorName set further down, and the insert needs the tables and columns made
    // just before.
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
    // Taken after the filling, so what the filling left resident is part of this figure and not of
    // the windows' share.
    const long baseKb = memoryKb("VmRSS:");

    FrmUtama *main = showBenchMainWindow();
    const long mainKb = memoryKb("VmRSS:");

    // Looks the window up anew at each call, because the runs close and reopen it and a kept
    // pointer would go stale. Gives null when no such window is open or it is not a ListWindow.
    const auto listOf = [main](const char *className) {
        return qobject_cast<ListWindow *>(main->findChildWindow(QLatin1String(className)));
    };
    // Closes the MDI frame around the window, then delivers the pending deletions by hand:
    // processEvents alone does not deliver deferred deletes when called outside a running event
    // loop. Otherwise an old window could still be found by the next run.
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
    // The statement comes back as the result and its bound values through itemParameters, so the
    // two belong together wherever the statement is run.
    const QString itemSql = itemListStatement(QStringLiteral("SEMUA"), QStringLiteral("SEMUA"),
                                              itemParameters);
    const auto bareItems = [&] { iterate(itemSql, itemParameters); };
    const auto limitItems = [&] { return stepThroughSqlite(itemSql, itemParameters); };
    // Opening reads the values of its two filters and fills the list; 200 ms after its
    // loading the list is filled again and the status values read again. The user waits
    // for both: the time is the opening's and the delayed fill's, the idle wait between
    // them left out.
    const QString statusSql = QStringLiteral("SELECT DISTINCT Status FROM MASTERBARANG");
    // Order and repetition count: the check below compares this list entry by entry with what the
    // window ran, and the bare and limit callbacks run the same five statements. A change to what
    // the window reads on opening has to be made here too.
    const QStringList openSql{statusSql, QStringLiteral("SELECT DISTINCT Isi FROM MASTERBARANG"),
                              itemSql, itemSql, statusSql};
    // An untimed opening that proves the comparison fair before anything is measured. The counter
    // lives to the end of this block, so it covers both the opening and the delayed fill. Without
    // a SQLite handle the step is passed over.
    if (StatementCount counted; benchSqliteHandle()) {
        counted.keep = true;
        main->dispatch(QStringLiteral("barang"));
        delayedFillMs(listOf("AaBarang"));
        QStringList expected;
        for (const QString &sql : openSql)
            expected << sql.simplified();
        QStringList ran;
        // SQLite gives the bound places as it numbered them.
        static const QRegularExpression place(QStringLiteral(":\\d+"));
        for (const QString &sql : counted.texts)
            ran << QString(sql).replace(place, QStringLiteral("?")).simplified();
        // Any other statement (the operator's rights) is read once a window and left out.
        QStringList listed;
        // Keeps order and repeats, so a statement run too often or too seldom still shows: had the
        // list been filled once only, four entries would stand against the five expected.
        for (const QString &sql : ran)
            if (expected.contains(sql))
                listed << sql;
        std::printf("item list: opening ran %lld statements, %lld of them the list's and its "
                    "filters'%s\n",
                    static_cast<long long>(ran.size()), static_cast<long long>(listed.size()),
                    listed == expected ? "" : " (NOT the ones the bare runs)");
        // With other statements the ratio would compare different work, so this alone makes the
        // program end with 2.
        if (listed != expected)
            verdict.over << QStringLiteral("item list: open (other statements than the bare)");
        closeList("AaBarang");
    }
    int shown = 0;
    std::vector<double> opened, delayed;
    TurnMedians m;
    // The work callback also sits through the idle wait before the delayed fill, so the work
    // median returned here is too long. It is replaced below by one made from opened and delayed,
    // which get one entry for each run.
    m = turnMedians(
        kRuns,
        [&] {
            QElapsedTimer timer;
            timer.start();
            main->dispatch(QStringLiteral("barang"));
            opened.push_back(double(timer.nsecsElapsed()) / 1e6);
            delayed.push_back(delayedFillMs(listOf("AaBarang")));
            shown = listOf("AaBarang")->rows()->rowCount();
        },
        [&] {
            for (const QString &sql : openSql)
                iterate(sql, itemSql == sql ? itemParameters : QVariantList());
        },
        [&] {
            // Starting from 0, the minimum lets only a negative result through: 5, -1 and 7 give
            // -1, while counts that are all positive give 0. The rows themselves are not added up.
            int rows = 0;
            for (const QString &sql : openSql)
                rows = std::min(rows, stepThroughSqlite(sql, itemSql == sql ? itemParameters
                                                                            : QVariantList()));
            return rows;
        },
        [&] { closeList("AaBarang"); });
    // The work's median is of the sums; the parts' medians are for the note.
    if (std::count(delayed.begin(), delayed.end(), -1.0) > 0)
        verdict.over << QStringLiteral("item list: open (the delayed fill did not run)");
    else
        m.work = median(sumOf(opened, delayed));
    check("item list: open, delayed fill run", m, shown);
    std::printf("%-34s (opening %.2f ms and delayed fill %.2f ms, medians; bare and limit: "
                "the filters' values, the list twice, the status values again)\n",
                "", median(opened), median(delayed));
    // Fetched only after the runs that close and reopen the window. From here on it is not closed
    // again before the memory is read, so the pointer serves all the item measurements below.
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
                // Built within the turn, so that putting the statement together counts for the
                // bare as it does for the window's search.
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
    // A list of its own, since itemParameters still belongs to the unfiltered statement.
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
    // Takes the filter back and fills the list again, so that the memory is later read with all
    // the items listed.
    status->setEditText(QStringLiteral("SEMUA"));
    items->IsiLV1();

    // Customers.
    const QString customerSql = allRowsStatement(QLatin1String(Tbl::MASTERPELANGGAN),
                                                 QLatin1String(Col::Kode));
    m = turnMedians(
        kRuns,
        [&] {
            main->dispatch(QStringLiteral("pelanggan"));
            // A row count of -1 in the printed line means that no customer window was found.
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
        // Both texts find many rows of the filled data. "Melati 1" stands in the addresses
        // numbered 1, 10 to 19 and 100 to 199, which is 111 of 500 and so 22,200 customers;
        // "tetap" stands in the remark of 25,000.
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
        // The last search left only its matches listed; all rows are needed for the memory figure.
        customers->IsiLV1();
    }

    // Both lists open with all their rows, the item list's delayed fill done.
    main->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow *>(items->parentWidget()));
    // A wait by the clock, because a pending timer does not show as an event to process. 400 ms is
    // twice the item list's delay of 200 ms.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 400)
        app.processEvents(QEventLoop::AllEvents, 50);
    const long bothKb = memoryKb("VmRSS:");
    // The peak covers the program's whole life, including the filling of the tables, so it is only
    // told; the verdict rests on the current figure.
    const long peakKb = memoryKb("VmHWM:");
    std::printf("memory: before the main window %ld MB, main window %ld MB, both lists open "
                "%ld MB (peak %ld MB; limit %ld MB)\n",
                baseKb / 1024, mainKb / 1024, bothKb / 1024, peakKb / 1024,
                kMemoryLimitKb / 1024);
    // Divided as floating point, unlike the printed line, so a fraction counts: 102,900 kB prints
    // as 100 MB but is held against the limit as about 100.5.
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
    // Done after the last use of the window pointers and while the QApplication still exists,
    // which Qt needs for as long as there are widgets. The exit code then tells a missed target,
    // 2, from a database that did not open, 1.
    Windows::unload(QStringLiteral("FrmUtama"));
    return verdict.over.isEmpty() ? 0 : 2;
}
