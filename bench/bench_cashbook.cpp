// Times the cash book on a file holding 100,000 cash rows spread over one year, next to
// the bare statement that reads the year's rows, stepped through once in the same run:
// the list of the year with its totals, a direction change and back, a search matching
// every row, the memory then, and the printout of all those rows into a recorder. Ends
// with a 10,000-row printout into a real PDF file, timed from the click on "Cetak" to the
// closed file, with the memory it took.
#include "BenchSupport.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "money/CashRows.h"
#include "money/CashStore.h"
#include "money/FrmKas.h"
#include "money/MoneyWindows.h"
#include "print/PrintBackend.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <memory>

namespace {

// Drives the real cash book window by its own controls and sets the median times beside those of
// the statements it runs, then checks row counts so that a fast but incomplete result fails as
// well. The sections share one window and one database, and each starts from the filters the one
// before left behind: the direction must be back at SEMUA before the search, and the search
// cleared before memory and printing. The operator filter comes last because it cuts the list to a
// tenth. Misses gather in a Verdict that sets the exit code.
constexpr int kRows = 100000;
constexpr int kOperators = 10; // each holds a tenth of the rows
constexpr int kRuns = 5;
constexpr int kPrintRuns = 3;
constexpr double kListTarget = 1.5;
constexpr double kPrintTarget = 5.0;
// Kept in kilobytes, the unit of the memory readings; both sides are divided by 1024 when
// reported, so this is 100 MB.
constexpr long kMemoryTargetKb = 100 * 1024;
// A fixed time in milliseconds, handed to the verdict together with the ratio below.
constexpr double kPdfTargetMs = 2000.0;
// The PDF printout beside the bare PDF of the same sheets.
constexpr double kPdfTarget = 2.0;
constexpr long kPdfGrowthTargetKb = 100 * 1024;

const QDate kYearStart(2026, 1, 1);
const QDate kYearEnd(2026, 12, 31);

QString operatorOf(int i)
{
    // With ten operators, the last digit of i picks the name. Since i % 2 picks the direction, an
    // operator's rows all go one way: Kasir 3 holds rows 3, 13, 23 and so on, all expenses.
    return QStringLiteral("Kasir %1").arg(i % kOperators);
}

// Half income, half expense, a third of the rows with a time of day, every day of the year.
void fillKas()
{
    // Gathers the 100,000 inserts into one commit.
    Transaction transaction;
    QSqlQuery insert(driverDatabase(*mainConnection()));
    insert.prepare(QStringLiteral(
        "INSERT INTO Kas (Faktur, Tanggal, Waktu, Kategori, Pemasukan, Pengeluaran, "
        "Keterangan, Operator, Status, PemasukanPengeluaran) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList categories{"Penyewaan", "Isi ulang", "Listrik", "Gaji", "Transport"};
    for (int i = 0; i < kRows; ++i) {
        // Even rows are income and odd ones expense, exactly 50,000 of each; the check on the
        // direction change relies on that half.
        const bool income = i % 2 == 0;
        // 2026 has 365 days, so the remainder runs from kYearStart to kYearEnd and no row falls
        // outside the year that is listed.
        const QDate day = kYearStart.addDays(i % 365);
        // The text begins with a space because it is joined straight onto the date. Row 3 becomes
        // "2026-01-04 14:03:00", while row 4 keeps midnight.
        const QString time = i % 3 == 0 ? QStringLiteral(" 14:%1:00").arg(i % 60, 2, 10,
                                                                          QLatin1Char('0'))
                                        : QStringLiteral(" 00:00:00");
        // The prefix is the same on every row, which is what lets the later search for "kas-"
        // match the whole table. Row 42 is KAS-000042.
        insert.addBindValue(QStringLiteral("KAS-%1").arg(i, 6, 10, QLatin1Char('0')));
        insert.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd")) + time);
        insert.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd")) + time);
        insert.addBindValue(categories.at(i % categories.size()));
        // Row 2 brings in 15002 and row 1 costs 5001, the other column holding 0. The income of
        // the whole fill adds up to 774,950,000, a figure to hold against the printed total.
        insert.addBindValue(income ? QString::number(15000 + i % 1000) : QStringLiteral("0"));
        insert.addBindValue(income ? QStringLiteral("0") : QString::number(5000 + i % 700));
        insert.addBindValue(QStringLiteral("Sewa tabung gas pelanggan nomor %1").arg(i % 5000));
        insert.addBindValue(operatorOf(i));
        insert.addBindValue(QStringLiteral("Tunai"));
        insert.addBindValue(income ? QStringLiteral("Pemasukan") : QStringLiteral("Pengeluaran"));
        insert.exec();
    }
    transaction.commit();
}

// The bare read: the year's rows of a direction by the statement the cash book runs, every
// value of every row touched.
int bareList(const QString &direction = QStringLiteral("SEMUA"))
{
    // The operator stays at SEMUA, so the direction is the one filter that changes the count:
    // 100,000 rows for SEMUA, 50,000 for PENGELUARAN.
    const Statement list = cashListStatement(mainConnection()->dialect(),
                                             {kYearStart, kYearEnd, direction,
                                              QStringLiteral("SEMUA")});
    return stepThrough(list.sql, list.parameters);
}

// The search's own statement.
int bareSearch(const QString &typed)
{
    const Statement search = cashSearchStatement(mainConnection()->dialect(), typed);
    return stepThrough(search.sql, search.parameters);
}

} // namespace

int main(int argc, char *argv[])
{
    // The PDF goes to the documents folder of a home of its own.
    QTemporaryDir home;
    // Comes before QApplication and the windows, so that a lookup of the documents folder already
    // finds the temporary home.
    useBenchHome(home);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    ProgramState &s = programState();
    s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
    s.EditionWord = QStringLiteral("umum");
    CreateSchemaTables();
    AddSchemaColumns();
    // Nama has to equal the CurrentOperatorName set further down.
    executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, kas, kasA, kasB, kasC) "
                              "VALUES ('Admin', 'True', 'True', 'True', 'True')"));
    executeSql(QStringLiteral("INSERT INTO Pengaturan (Jenis, Nilai01, Nilai02, Nilai03) "
                              "VALUES ('Header', 'TOKO GAS VEDARUZ', 'Jl. Melati 12', "
                              "'0812 555 0101')"));
    QElapsedTimer filling;
    filling.start();
    fillKas();
    std::printf("filled %d cash rows over %s .. %s in %.1f s\n", kRows,
                qPrintable(kYearStart.toString(Qt::ISODate)),
                qPrintable(kYearEnd.toString(Qt::ISODate)), double(filling.elapsed()) / 1000.0);
    s.CurrentOperatorName = QStringLiteral("Admin");
    QString lastMessage;
    // Is given the address of lastMessage. The PDF section reads the path of the written file out
    // of that string, so it has to stay in place to the end of main.
    Seams::setMessages(std::make_unique<AnsweringMessages>(&lastMessage));
    // Has to come before the dispatch of "kas", which opens the window.
    registerMoneyWindows();
    Verdict verdict;

    FrmUtama *main = showBenchMainWindow();
    main->dispatch(QStringLiteral("kas"));
    app.processEvents();
    // Null when no such window was opened or when it is of another class; nothing below can be
    // measured without it.
    auto *window = qobject_cast<FrmKas *>(main->findChildWindow(QStringLiteral("FrmKas")));
    if (!window) {
        std::printf("the cash book did not open\nnot within target: cash book\n");
        return 1;
    }
    auto *from = window->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"));
    auto *to = window->findChild<QDateEdit *>(QStringLiteral("TxtTanggal2"));
    auto *direction = window->findChild<QComboBox *>(QStringLiteral("TxtPemasukanPengeluaran"));
    auto *operatorBox = window->findChild<QComboBox *>(QStringLiteral("TxtOperator"));
    auto *search = window->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
    auto *income = window->findChild<QLabel *>(QStringLiteral("TxtPemasukan"));
    auto *balance = window->findChild<QLabel *>(QStringLiteral("TxtSaldo"));
    auto *print = window->findChild<BubbleButton *>(QStringLiteral("CmdCetak"));
    // The sections below use these pointers without further tests, so one missing control ends the
    // program here.
    if (!from || !to || !direction || !operatorBox || !search || !income || !balance || !print) {
        std::printf("a control of the cash book is missing\nnot within target: cash book\n");
        return 1;
    }
    // Fixed once for the whole program, so that moving the first day alone selects the span.
    to->setDate(kYearEnd);
    // Asks the window's row model at each call, so it gives the count after the latest refill.
    const auto shown = [window] { return window->rows()->rowCount(); };

    // (1) The year's list: the first day moved from December to January, until the rows
    // and the totals are on the screen.
    int bareRows = 0;
    int rows = 0;
    std::vector<double> work, bare, limit;
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(elapsedMs([&] { bareRows = bareList(); }));
        limit.push_back(limitOfLastBareMs());
        // Moves the date away outside the timer. QDateEdit does not signal a date it already
        // holds, so without this step the later runs would time no reload at all.
        from->setDate(QDate(2026, 12, 1));
        app.processEvents();
        work.push_back(elapsedMs([&] {
            from->setDate(kYearStart);
            // Inside the timer, so that work the date change leaves in the event queue is counted.
            app.processEvents();
            rows = shown();
        }));
    }
    const double bareMs = median(bare);
    verdict.ratio("list of the year", median(work), bareMs, kListTarget,
                  QStringLiteral("%1 rows, bare %2; income %3, balance %4")
                      .arg(rows)
                      .arg(bareRows)
                      .arg(income->text(), balance->text()),
                  median(limit));
    // Both counts must equal the fill. Checking the bare one too shows that the time compared
    // against covers the full year.
    if (rows != kRows || bareRows != kRows || income->text().isEmpty())
        verdict.over << QStringLiteral("list of the year (rows or totals missing)");

    // (2) A direction chosen, and all directions again; each next to its own statement,
    // timed in turn with it.
    std::vector<double> toExpense, toAll, bareExpense, limitExpense;
    // The vectors are shared between sections; old times left in them would shift the next median.
    bare.clear();
    limit.clear();
    int expenseRows = 0;
    int bareExpenseRows = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Expense is chosen first and SEMUA second within a run, so both steps are real changes of
        // the box, and the loop ends with the full list that the search section needs.
        bareExpense.push_back(elapsedMs([&] { bareExpenseRows = bareList(QStringLiteral(
                                                  "PENGELUARAN")); }));
        limitExpense.push_back(limitOfLastBareMs());
        toExpense.push_back(elapsedMs([&] {
            direction->setCurrentIndex(direction->findText(QStringLiteral("PENGELUARAN")));
            app.processEvents();
            expenseRows = shown();
        }));
        // The full list is timed again here instead of reusing section 1, so that both sides of
        // the ratio come from the same moment.
        bare.push_back(elapsedMs([&] { bareRows = bareList(); }));
        limit.push_back(limitOfLastBareMs());
        toAll.push_back(elapsedMs([&] {
            direction->setCurrentIndex(direction->findText(QStringLiteral("SEMUA")));
            app.processEvents();
            rows = shown();
        }));
    }
    verdict.ratio("direction PENGELUARAN", median(toExpense), median(bareExpense), kListTarget,
                  QStringLiteral("%1 rows, bare %2").arg(expenseRows).arg(bareExpenseRows),
                  median(limitExpense));
    verdict.ratio("direction back to SEMUA", median(toAll), median(bare), kListTarget,
                  QStringLiteral("%1 rows").arg(rows), median(limit));
    if (expenseRows != kRows / 2 || bareExpenseRows != kRows / 2 || rows != kRows)
        verdict.over << QStringLiteral("direction change (rows missing)");

    // (3) A search matching every row, typed and run by Enter, next to its own statement.
    const QString typed = QStringLiteral("kas-");
    int bareSearched = 0;
    std::vector<double> searching;
    bare.clear();
    limit.clear();
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(elapsedMs([&] { bareSearched = bareSearch(typed); }));
        limit.push_back(limitOfLastBareMs());
        // Set outside the timer: what is measured is the search that Enter starts.
        search->setText(typed);
        searching.push_back(elapsedMs([&] {
            pressEnter(search);
            app.processEvents();
            rows = shown();
        }));
    }
    verdict.ratio("search matching all", median(searching), median(bare), kListTarget,
                  QStringLiteral("%1 rows, bare %2").arg(rows).arg(bareSearched),
                  median(limit));
    // The typed text is in lower case and the stored numbers in capitals, so a full count also
    // shows that the search ignores case.
    if (rows != kRows || bareSearched != kRows)
        verdict.over << QStringLiteral("search (rows missing)");

    // (4) Memory with the year's list open.
    search->clear();
    // Brings the full year back after the search was cleared, so that the measured refill starts
    // from a settled list. The same list is what the next section prints.
    window->IsiLV1();
    app.processEvents();
    const long peakKb = windowPeakKb([&] {
        window->IsiLV1();
        app.processEvents();
    });
    verdict.limit("memory (peak RSS) with list open", double(peakKb) / 1024.0,
                  double(kMemoryTargetKb) / 1024.0, "MB",
                  QStringLiteral("%1 rows listed; the peak of a refill").arg(shown()));

    // (5) The printout of the whole year into a recorder, from the click.
    Recorded recorded;
    // The factory makes a new backend when asked, and each writes into the same recorded through
    // the captured reference.
    Printing::setBackendFactory(
        [&recorded] { return std::make_unique<CountingBackend>(&recorded); });
    std::vector<double> printing;
    bare.clear();
    for (int run = 0; run < kPrintRuns; ++run) {
        bare.push_back(elapsedMs([&] { bareRows = bareList(); }));
        // Emptied before each click, so that the check for exactly one job holds for the last run
        // and is not thrown off by the earlier ones.
        recorded = {};
        // No events are processed after the click, so the finished flag checked below also tells
        // that the printout was complete when the click returned.
        printing.push_back(elapsedMs([&] { click(print); }));
    }
    verdict.ratio("printout of the year, recorder", median(printing), median(bare),
                  kPrintTarget,
                  QStringLiteral("%1 rows, %2 sheets of up to %3 lines, %4 texts")
                      .arg(shown())
                      .arg(recorded.pages)
                      .arg(recorded.mostLines)
                      .arg(recorded.texts));
    // 100,000 / 50 gives 2,000 sheets as the least accepted; fewer would mean more than 50 rows to
    // a sheet.
    if (recorded.jobs != 1 || !recorded.finished || recorded.pages < kRows / 50)
        verdict.over << QStringLiteral("printout (pages missing)");

    // (6) A tenth of the rows, one operator's, printed into a real PDF file.
    Printing::setBackendFactory({});
    // The PDF is measured where there is no default queue. Otherwise the section is skipped and
    // noted as a miss, so the program returns 1 on such a machine.
    const bool printer = Printing::printSystem().defaultQueue().state != PrintQueue::State::None;
    if (printer) {
        std::printf("a default printer is installed: the PDF printout is not measured\n");
        verdict.over << QStringLiteral("PDF printout (not measured)");
    } else {
        operatorBox->setEditText(operatorOf(3));
        app.processEvents();
        // Taken once the events have applied the operator filter; the check at the end expects
        // 10,000.
        const int pdfRows = shown();
        std::vector<double> toPdf;
        long growthKb = 0;
        qint64 bytes = 0;
        int sheets = 0;
        QString file;
        // An extra click outside the measured runs collects the sheets. The bare PDF is drawn from
        // them, so both sides put the same pages into a file.
        const QList<PrintedPage> sheetsKept = sheetsPrintedBy([&] { click(print); });
        QTemporaryDir bareFolder;
        std::vector<double> barePdf;
        // Starts as false when no sheet was collected or the folder could not be made, and the
        // loop can never turn it back to true.
        bool bareWritten = !sheetsKept.isEmpty() && bareFolder.isValid();
        const bool peakReset = resetPeakMemory();
        for (int run = 0; run < kPrintRuns; ++run) {
            const QString barePath = bareFolder.filePath(QStringLiteral("bare.pdf"));
            barePdf.push_back(elapsedMs([&] {
                // The drawing stands to the left of && on purpose: the other way round, one
                // failure would skip it in the later runs and they would time nothing.
                bareWritten = drawBarePdf(sheetsKept, barePath) && bareWritten;
            }));
            // Freed memory handed back first, so that the growth is not hidden in it.
            malloc_trim(0);
            // The order matters: trim, reset the peak, then read the resident size. The peak then
            // starts from about the size that is subtracted from it.
            resetPeakMemory();
            const long beforeKb = memoryKb("VmRSS:");
            lastMessage.clear();
            toPdf.push_back(elapsedMs([&] { click(print); }));
            // The peak less the size before the click, in kilobytes: 150,000 before and 190,000 at
            // the peak give 40,000. The largest run counts, not the median. If the reset fails, an
            // earlier peak stays in the figure and it can come out too high.
            growthKb = std::max(growthKb, memoryKb("VmHWM:") - beforeKb);
            const QString mark = QStringLiteral(": ");
            // The path is what follows the last ": " of the message. As the message was cleared
            // before the click, a run without one leaves an empty path and a size of 0, which the
            // check on bytes below reports.
            file = lastMessage.mid(lastMessage.lastIndexOf(mark) + mark.size());
            bytes = QFileInfo(file).size();
            sheets = pdfSheets(file);
        }
        const QString pdfNote = QStringLiteral("%1 rows, %2 sheets, %3, %4 KB")
                                    .arg(pdfRows)
                                    .arg(sheets)
                                    .arg(QFileInfo(file).fileName())
                                    .arg(bytes / 1024);
        // Takes both limits: the fixed 2,000 ms and twice the median of the bare PDF.
        verdict.limitBeside("printout of 10,000 rows to PDF", median(toPdf), kPdfTargetMs,
                            median(barePdf), kPdfTarget, pdfNote);
        verdict.limit("memory growth of the PDF printout", double(growthKb) / 1024.0,
                      double(kPdfGrowthTargetKb) / 1024.0, "MB",
                      peakReset ? QStringLiteral("peak RSS over RSS before")
                                : QStringLiteral("peak could not be reset"));
        if (pdfRows != kRows / kOperators || bytes <= 0)
            verdict.over << QStringLiteral("PDF printout (rows or file missing)");
        // With another number of sheets the two PDFs would not be the same work, and the ratio
        // would say nothing.
        if (!bareWritten || sheetsKept.size() != sheets)
            verdict.over << QStringLiteral("bare PDF (not written or other sheets)");
    }

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n",
                    qPrintable(verdict.over.join(QStringLiteral(", "))));
    // Returns 0 when the list is empty, so wrong counts and skipped measurements fail the program
    // just as slow times do.
    return verdict.over.isEmpty() ? 0 : 1;
}
