// Times the catalogue on a file holding 100,000 items with their book columns, each next
// to its bare query stepped through once in the same run: "Tampilkan Semua" until the list
// shows, a search over the book columns, and the label sheet's code list until the sheet
// shows; and the memory with the catalogue listing them all.
#include "BenchSupport.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "import/ImportStore.h"
#include "labels/CatalogueStore.h"
#include "labels/FrmKatalog.h"
#include "labels/FrmKatalogBarcode.h"
#include "labels/LabelWindows.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Also the number of rows the full list and the label sheet's code box must show. Codes are padded
// to six digits, so they run from B000000 to B099999.
constexpr int kItems = 100000;
constexpr int kRuns = 5;
// The most the catalogue's median may be of the bare query's median: a bare median of 200 ms
// allows 300 ms.
constexpr double kTarget = 1.5;
constexpr long kMemoryTargetKb = 100 * 1024;

// Fills MASTERBARANG through one prepared statement. Errors are only printed and the run goes on;
// rows that could not be stored then show up in the row counts that main compares with kItems.
void fillItems()
{
    // The book columns as the item import adds them, in each kind's own definition.
    const QString refused =
        addMissingImportColumns(*mainConnection(), QLatin1String(Tbl::MASTERBARANG));
    if (!refused.isEmpty())
        std::printf("cannot add the book columns: %s\n", qPrintable(refused));
    // One transaction spans all the inserts; without it every INSERT would be committed on its own
    // and the filling would take far longer.
    Transaction transaction;
    QSqlQuery item(driverDatabase(*mainConnection()));
    item.prepare(QStringLiteral(
        "INSERT INTO MASTERBARANG (Kode, Nama, Status, Judul, Pengarang, PENERBIT, ddc, "
        "isbn, Jumlah, Rak, keterangan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (item.lastError().isValid())
        std::printf("cannot prepare: %s\n", qPrintable(item.lastError().text()));
    for (int i = 0; i < kItems; ++i) {
        // The values are bound by position, so their order must follow the column list above. For
        // i = 1234 they include B001234, Pengarang 237 (1234 - 997), Penerbit 22, ddc 234.4, isbn
        // 9780000001234, "2 eks" and R34. After exec() the next addBindValue() starts again at the
        // first placeholder.
        for (const QVariant &value :
             QVariantList{QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')),
                          QStringLiteral("Tabung %1").arg(i), QStringLiteral("Ready"),
                          QStringLiteral("Judul Buku %1").arg(i),
                          QStringLiteral("Pengarang %1").arg(i % 997),
                          QStringLiteral("Penerbit %1").arg(i % 101),
                          QStringLiteral("%1.%2").arg(i % 1000).arg(i % 10),
                          QStringLiteral("978%1").arg(i, 10, 10, QLatin1Char('0')),
                          QStringLiteral("%1 eks").arg(1 + i % 9),
                          QStringLiteral("R%1").arg(i % 50), QStringLiteral("baik")})
            item.addBindValue(value);
        // A faulty statement would fail for every row, so only the first row's error is printed.
        if (!item.exec() && i == 0)
            std::printf("cannot store an item: %s\n", qPrintable(item.lastError().text()));
    }
    transaction.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared before the application object, so the folder is removed only after the application
    // is gone.
    QTemporaryDir home;
    useBenchHome(home);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    ProgramState &s = programState();
    s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
    s.EditionWord = QStringLiteral("umum");
    // The tables come first, then their further columns, then fillItems, which adds the book
    // columns to MASTERBARANG and needs that table to exist.
    CreateSchemaTables();
    AddSchemaColumns();
    // The name must stay the same as CurrentOperatorName below, which makes this row the operator
    // at work.
    executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Katalog) VALUES ('Admin', 'True')"));
    QElapsedTimer filling;
    filling.start();
    fillItems();
    std::printf("filled %d items with book columns in %.1f s\n", kItems,
                double(filling.elapsed()) / 1000.0);
    s.CurrentOperatorName = QStringLiteral("Admin");
    QString lastMessage;
    // The object keeps no text of its own but gets the address of lastMessage, which lives until
    // main returns.
    Seams::setMessages(std::make_unique<AnsweringMessages>(&lastMessage));
    registerLabelWindows();
    Verdict verdict;
    const SqlDialect &dialect = mainConnection()->dialect();

    showBenchMainWindow();

    auto *catalogue = qobject_cast<FrmKatalog *>(
        shell()->openChild(QStringLiteral("FrmKatalog"), [] { return new FrmKatalog; }));
    app.processEvents();
    // A window that did not open or is of another class makes catalogue null, and then all is null
    // too, so the one check below covers both the window and the button.
    auto *all = catalogue ? catalogue->findChild<BubbleButton *>(QStringLiteral("CmdSemua"))
                          : nullptr;
    if (!all) {
        std::printf("the catalogue did not open\nnot within target: catalogue\n");
        return 1;
    }

    // (1) "Tampilkan Semua" until the list shows.
    std::vector<double> work, bare, limit;
    int rows = 0, bareRows = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Bare query and window take turns within each run, so a change in the machine's load
        // falls on both. Building the statement is inside the timed part.
        bare.push_back(elapsedMs([&] {
            const Statement statement = catalogueAllStatement(dialect);
            bareRows = stepThrough(statement.sql, statement.parameters);
        }));
        // Belongs to the bare query just stepped through, so it has to be read before another one
        // runs.
        limit.push_back(limitOfLastBareMs());
        // The event loop is run inside the timing, so work that the click only posts, such as
        // painting, is counted as well.
        work.push_back(elapsedMs([&] {
            click(all);
            app.processEvents();
            rows = catalogue->rows()->rowCount();
        }));
    }
    verdict.ratio("\"Tampilkan Semua\"", median(work), median(bare), kTarget,
                  QStringLiteral("%1 rows, bare %2").arg(rows).arg(bareRows),
                  median(limit));
    // A list that stops early would look fast, so the count is checked apart from the time.
    if (rows != kItems)
        verdict.over << QStringLiteral("Tampilkan Semua (rows missing)");

    // The list is already full from the timed runs, so this measures replacing one full list with
    // another, not a first fill.
    const long peakKb = windowPeakKb([&] {
        click(all);
        app.processEvents();
        rows = catalogue->rows()->rowCount();
    });
    verdict.limit("memory (peak RSS) with the catalogue listed", double(peakKb) / 1024.0,
                  double(kMemoryTargetKb) / 1024.0, "MB",
                  QStringLiteral("%1 rows listed; the peak of a refill").arg(rows));

    // (2) A search over the book columns, Enter in the search box.
    const QString typed = QStringLiteral("Pengarang 99");
    // The three vectors are shared by all the measurements; samples left from the previous one
    // would shift the medians.
    work.clear();
    bare.clear();
    limit.clear();
    for (int run = 0; run < kRuns; ++run) {
        // Of the 997 author names, 99 and 990 to 996 begin with the typed text, which makes 801 of
        // the stored items.
        bare.push_back(elapsedMs([&] {
            const Statement statement = catalogueSearchStatement(dialect, typed);
            bareRows = stepThrough(statement.sql, statement.parameters);
        }));
        limit.push_back(limitOfLastBareMs());
        // Typing the text stays outside the timing; the measurement starts with Enter.
        catalogue->searchBox()->setText(typed);
        work.push_back(elapsedMs([&] {
            pressEnter(catalogue->searchBox());
            app.processEvents();
            rows = catalogue->rows()->rowCount();
        }));
    }
    verdict.ratio("a search over the book columns", median(work), median(bare), kTarget,
                  QStringLiteral("%1 rows, bare %2").arg(rows).arg(bareRows),
                  median(limit));
    // A search lists only a part of the items, so its count is held against the bare query's and
    // not against kItems.
    if (rows != bareRows)
        verdict.over << QStringLiteral("search (rows missing)");

    // (3) The label sheet with its list of every code, until it shows.
    work.clear();
    bare.clear();
    limit.clear();
    int codes = 0;
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(elapsedMs([&] {
            const Statement statement = itemCodesStatement(dialect);
            bareRows = stepThrough(statement.sql, statement.parameters);
        }));
        limit.push_back(limitOfLastBareMs());
        // A sheet left from the previous run would already have its codes, so it is closed and
        // destroyed first. processEvents() alone does not deliver a deferred deletion here,
        // because no event loop has been entered; it is sent explicitly.
        if (FrmKatalogBarcode *open = FrmKatalogBarcode::openSheet()) {
            open->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            app.processEvents();
        }
        // B000001 is the item stored for i = 1. A sheet that does not open counts as 0 codes and
        // so fails the check after the loop.
        work.push_back(elapsedMs([&] {
            FrmKatalogBarcode *sheet = FrmKatalogBarcode::showFor(QStringLiteral("B000001"));
            app.processEvents();
            codes = sheet ? sheet->codeBox()->count() : 0;
        }));
    }
    verdict.ratio("the label sheet's code list", median(work), median(bare), kTarget,
                  QStringLiteral("%1 codes, bare %2 rows").arg(codes).arg(bareRows),
                  median(limit));
    if (codes != kItems)
        verdict.over << QStringLiteral("label sheet (codes missing)");

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n",
                    qPrintable(verdict.over.join(QStringLiteral(", "))));
    // The exit code follows the same list as the printed line, so a script can rely on it alone.
    return verdict.over.isEmpty() ? 0 : 1;
}
