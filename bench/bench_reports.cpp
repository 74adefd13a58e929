// Times the financial reports on a file holding 100,000 cash rows in one period and
// 100,000 open rentals, each next to its bare counterpart measured in the same run: the
// cash-flow, cash-in and overdue-fine fills against their statements stepped through once,
// the program's memory with that cash flow open, and a cash-flow printout of 10,000 rows
// into a real PDF file, from the click to the closed file.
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
#include "data/SqlDialect.h"
#include "reports/ReportStore.h"
#include "frames/ReportWindow.h"
#include "reports/ReportWindows.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

// Opens three report windows in the real main window and times how long each takes to list its
// rows, then has one of them printed. The fill functions create data whose row counts are known in
// advance, and main checks every listing against those counts, so a fast but incomplete result
// fails. Bare and report runs alternate in each loop, and their medians go to a shared Verdict.
// Its list named over gathers the misses and decides the exit code. Schema, data, session state,
// message and clock replacements and window registration all come before the first report is
// opened.
constexpr int kRows = 100000;
constexpr int kOperators = 10;
constexpr int kRuns = 7;
// Fewer runs than for the fills; the median of three still ignores one slow printout.
constexpr int kPrintRuns = 3;
constexpr double kFillTarget = 1.5;
// Kept in KB like the measured peak; both are divided by 1024 for the verdict, which makes this
// 100 MB.
constexpr long kMemoryTargetKb = 100 * 1024;
constexpr double kPdfTargetMs = 2000.0;
// The PDF printout beside the bare PDF of the same sheets.
constexpr double kPdfTarget = 2.0;

const QDate kToday(2026, 12, 13);
// Thirty days back is 2026-11-13, so the period has 31 days with both ends counted.
const QDate kStart = kToday.addDays(-30);

// Operators repeat every ten rows, which gives each exactly 10,000 of the 100,000 cash rows. The
// printout check relies on that share.
QString operatorOf(int i)
{
    return QStringLiteral("Kasir %1").arg(i % kOperators);
}

// Spreads rows over the 31 days of the period and the hours 08 to 17. For i = 42 the day is 42 %
// 31 = 11 after kStart and the hour is 8 + 2, giving 2026-11-24 10:00:00. No row falls outside the
// period, so a full fill must list them all.
QString dayOf(int i)
{
    return kStart.addDays(i % 31).toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(" %1:00:00").arg(8 + i % 10, 2, 10, QLatin1Char('0'));
}

void fillKas()
{
    Transaction transaction;
    // Prepared once and executed for each row, which spares parsing the statement 100,000 times.
    QSqlQuery insert(driverDatabase(*mainConnection()));
    insert.prepare(QStringLiteral(
        "INSERT INTO Kas (Faktur, Tanggal, Waktu, Kategori, Pemasukan, Pengeluaran, "
        "Keterangan, Operator, Status, PemasukanPengeluaran) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        // Even rows are income and odd rows are expenses, 50,000 of each. The cash-in check in
        // main expects exactly that half.
        const bool income = i % 2 == 0;
        const QString day = dayOf(i);
        // Values are bound by position, so this list must keep the order of the column names in
        // the INSERT. The empty QVariant stores NULL in Status.
        for (const QVariant &value :
             QVariantList{QStringLiteral("KAS-%1").arg(i, 6, 10, QLatin1Char('0')), day, day,
                          income ? QStringLiteral("Sewa") : QStringLiteral("Bensin"),
                          income ? QString::number(25000 + i % 1000) : QStringLiteral("0"),
                          income ? QStringLiteral("0") : QString::number(5000 + i % 700),
                          QStringLiteral("Catatan kas nomor %1").arg(i), operatorOf(i),
                          QVariant(),
                          income ? QStringLiteral("Pemasukan") : QStringLiteral("PENGELUARAN")})
            insert.addBindValue(value);
        insert.exec();
    }
    transaction.commit();
}

// Open rentals given the five columns that the overdue report reads, every one overdue.
void fillRentals()
{
    // The columns have to exist before the INSERT below is prepared, because it names them.
    for (const char *column : {"Tgl1", "Tgl2", "KodePELANGGAN", "KodeBarang", "Denda"})
        executeSql(QStringLiteral("ALTER TABLE DATASEWA ADD COLUMN %1 TEXT")
                       .arg(QLatin1String(column)));
    Transaction transaction;
    QSqlQuery insert(driverDatabase(*mainConnection()));
    insert.prepare(QStringLiteral(
        "INSERT INTO DATASEWA (Faktur, PelangganKode, PelangganNama, BarangKode, BarangNama, "
        "HargaSewa, TanggalSewa, KodeKhusus, Tgl1, Tgl2, KodePELANGGAN, KodeBarang, Denda) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        // Rental days run from kStart back to 59 days earlier, 2026-09-15.
        const QString rented = kStart.addDays(-(i % 60)).toString(QStringLiteral("yyyy-MM-dd"))
                               + QStringLiteral(" 00:00:00");
        // Due seven days after the rental. The latest due day, for i % 60 = 0, is 2026-11-20,
        // still 23 days before kToday, so no row drops out of the overdue report.
        const QString due = kStart.addDays(-(i % 60) + 7).toString(QStringLiteral("yyyy-MM-dd"))
                            + QStringLiteral(" 00:00:00");
        const QString customer = QStringLiteral("P%1").arg(i % 1000, 4, 10, QLatin1Char('0'));
        const QString item = QStringLiteral("TB-%1").arg(i, 6, 10, QLatin1Char('0'));
        // Four consecutive rows share an invoice, since i / 4 is a whole-number division: rows 4
        // to 7 are SW-1. The fine goes from 500 to 900 in steps of 100; i = 7 gives 500 + 2 * 100
        // = 700.
        for (const QVariant &value :
             QVariantList{QStringLiteral("SW-%1").arg(i / 4), customer,
                          QStringLiteral("Bengkel %1").arg(i % 1000), item,
                          QStringLiteral("Tabung 12 kg"), QStringLiteral("15000"), rented,
                          QStringLiteral("K%1").arg(i), rented, due, customer, item,
                          QString::number(500 + i % 5 * 100)})
            insert.addBindValue(value);
        insert.exec();
    }
    transaction.commit();
}

// Runs the statement from cashFlowStatement without any window and returns the number of rows
// stepped through. SEMUA in both filters leaves direction and operator open, so the count should
// be kRows.
int bareCashFlow()
{
    const Statement flow = cashFlowStatement(mainConnection()->dialect(),
                                             {kStart, kToday, QStringLiteral("SEMUA"),
                                              QStringLiteral("SEMUA")});
    return stepThrough(flow.sql, flow.parameters);
}

// This statement takes only the two dates and returns income and expenses alike. Its count should
// therefore be all 100,000 rows, although the cash-in report lists half of them.
int bareCashIn()
{
    const Statement cashIn = cashPeriodStatement(mainConnection()->dialect(), kStart, kToday);
    return stepThrough(cashIn.sql, cashIn.parameters);
}

// Looks up the factory by class name, has the shell open the window and then finds it among the
// children of main. The result is null when no factory is registered, when the window is not found
// or when it is not a ReportWindow, so callers test it before use. registerReportWindows has to
// run first.
ReportWindow *openReport(FrmUtama *main, const QString &className)
{
    const WindowFactory factory = reportWindowFactory(className);
    if (!factory)
        return nullptr;
    shell()->openChild(className, factory);
    QApplication::processEvents();
    return qobject_cast<ReportWindow *>(main->findChildWindow(className));
}

// A period report filled by moving its first day from today back to the period's start.
double periodFill(QApplication &app, ReportWindow *report, int *rows)
{
    auto *from = report->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"));
    // Done before the clock starts. QDateEdit signals only a real change, so without this step a
    // second run would set kStart over kStart and time nothing.
    from->setDate(kToday);
    app.processEvents();
    // Events are processed inside the timing so that work queued by the date change counts as part
    // of the fill.
    return elapsedMs([&] {
        from->setDate(kStart);
        app.processEvents();
        *rows = report->rows()->rowCount();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // The PDF goes to the documents folder of a home of its own.
    QTemporaryDir home;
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
    // Admin, who becomes the current operator below, is the only user stored with Laporan set; the
    // ten cashiers get a name and nothing else.
    executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Laporan) VALUES ('Admin', 'True')"));
    for (int k = 0; k < kOperators; ++k)
        executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama) VALUES ('%1')")
                       .arg(operatorOf(k)));
    executeSql(QStringLiteral("INSERT INTO Pengaturan (Jenis, Nilai01, Nilai02, Nilai03) "
                              "VALUES ('Header', 'TOKO GAS VEDARUZ', 'Jl. Melati 12', "
                              "'0812 555 0101')"));
    QElapsedTimer filling;
    filling.start();
    fillKas();
    fillRentals();
    std::printf("filled %d cash rows over %s .. %s and %d open rentals in %.1f s\n", kRows,
                qPrintable(kStart.toString(Qt::ISODate)),
                qPrintable(kToday.toString(Qt::ISODate)), kRows,
                double(filling.elapsed()) / 1000.0);
    s.CurrentOperatorName = QStringLiteral("Admin");
    QString lastMessage;
    // Messages go into lastMessage instead of waiting for a user. The printout section later reads
    // the path of the PDF from that text.
    Seams::setMessages(std::make_unique<AnsweringMessages>(&lastMessage));
    // The clock stands at 17:00 on kToday, the last day and latest hour found in the cash rows, so
    // results do not depend on the day of the run.
    Seams::setClock(std::make_unique<FixedBenchClock>(QDateTime(kToday, QTime(17, 0))));
    registerReportWindows();
    Verdict verdict;

    FrmUtama *main = showBenchMainWindow();

    // (1) The cash flow of the period, every direction and operator.
    ReportWindow *flow = openReport(main, QStringLiteral("EeLaporanKas"));
    if (!flow) {
        std::printf("the cash-flow report did not open\nnot within target: cash flow\n");
        return 1;
    }
    // These vectors and the two counters serve all three fill measurements; the vectors are
    // cleared before each later one.
    std::vector<double> work, bare, limit;
    int rows = 0, bareRows = 0;
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(elapsedMs([&] { bareRows = bareCashFlow(); }));
        // Taken directly after the bare timing, because it refers to the last bare run.
        limit.push_back(limitOfLastBareMs());
        work.push_back(periodFill(app, flow, &rows));
    }
    verdict.ratio("cash-flow fill", median(work), median(bare), kFillTarget,
                  QStringLiteral("%1 rows, bare %2; income %3")
                      .arg(rows)
                      .arg(bareRows)
                      .arg(flow->findChild<QLabel *>(QStringLiteral("TxtPemasukan"))->text()),
                  median(limit));
    // Checks both sides, since a ratio means little unless the window and the bare statement
    // handled all 100,000 rows.
    if (rows != kRows || bareRows != kRows)
        verdict.over << QStringLiteral("cash-flow fill (rows missing)");

    // (2) Memory with that cash flow open.
    const long peakKb = windowPeakKb([&] { periodFill(app, flow, &rows); });
    verdict.limit("memory (peak RSS) with the cash flow open", double(peakKb) / 1024.0,
                  double(kMemoryTargetKb) / 1024.0, "MB",
                  QStringLiteral("%1 rows listed; the peak of a refill")
                      .arg(flow->rows()->rowCount()));

    // (3) The cash flow of one operator, 10,000 rows, printed into a real PDF file.
    if (Printing::printSystem().defaultQueue().state != PrintQueue::State::None) {
        std::printf("a default printer is installed: the PDF printout is not measured\n");
        // A skipped measurement counts as a miss, so the run ends with exit code 1 instead of
        // reporting a target nobody tested.
        verdict.over << QStringLiteral("PDF printout (not measured)");
    } else {
        // Leaves the 10,000 rows of one cashier. Their numbers 3, 13, 23 and so on are all odd, so
        // the printout holds expenses only.
        flow->findChild<QComboBox *>(QStringLiteral("TxtOperator"))->setEditText(operatorOf(3));
        app.processEvents();
        const int pdfRows = flow->rows()->rowCount();
        auto *print = flow->findChild<BubbleButton *>(QStringLiteral("CmdCetak"));
        // An untimed first click collects the printed sheets, which the bare side then draws
        // again. Both sides thus put the same pages into a PDF.
        const QList<PrintedPage> sheetsKept = sheetsPrintedBy([&] { click(print); });
        QTemporaryDir bareFolder;
        std::vector<double> barePdf;
        // Starts as false when there are no sheets or no folder. The loop only combines it with
        // &&, so one failed drawing keeps it false to the end.
        bool bareWritten = !sheetsKept.isEmpty() && bareFolder.isValid();
        std::vector<double> toPdf;
        QString file;
        for (int run = 0; run < kPrintRuns; ++run) {
            const QString barePath = bareFolder.filePath(QStringLiteral("bare.pdf"));
            barePdf.push_back(elapsedMs([&] {
                bareWritten = drawBarePdf(sheetsKept, barePath) && bareWritten;
            }));
            // Emptied before each click, so that a path left by an earlier run cannot pass for the
            // result of this one.
            lastMessage.clear();
            toPdf.push_back(elapsedMs([&] { click(print); }));
            const QString mark = QStringLiteral(": ");
            // Takes what follows the last colon and space. With a text such as "Saved: /tmp/a.pdf"
            // the mark is at 5, and 5 + 2 = 7 is where the path starts. After the loop, file names
            // the last printout only.
            file = lastMessage.mid(lastMessage.lastIndexOf(mark) + mark.size());
        }
        // QFileInfo gives size 0 for a file that does not exist, and the check on bytes below
        // turns that into a miss.
        const qint64 bytes = QFileInfo(file).size();
        const int sheets = pdfSheets(file);
        // The printout gets two limits: 2000 ms outright and twice the median of the bare drawing.
        verdict.limitBeside("cash-flow printout of 10,000 rows to PDF", median(toPdf),
                            kPdfTargetMs, median(barePdf), kPdfTarget,
                            QStringLiteral("%1 rows, %2 sheets, %3 KB")
                                .arg(pdfRows)
                                .arg(sheets)
                                .arg(bytes / 1024));
        if (pdfRows != kRows / kOperators || bytes <= 0)
            verdict.over << QStringLiteral("PDF printout (rows or file missing)");
        // Differing sheet counts would mean that the two timings cover different work.
        if (!bareWritten || sheetsKept.size() != sheets)
            verdict.over << QStringLiteral("bare PDF (not written or other sheets)");
    }
    flow->close();
    app.processEvents();
    // Hands free heap memory back to the system after the large cash-flow window, before the next
    // reports are measured.
    malloc_trim(0);

    // (4) The cash-in report of the period.
    ReportWindow *cashIn = openReport(main, QStringLiteral("EeLaporanKasMasuk"));
    if (!cashIn) {
        // Prints the miss in the same words as the final summary, so the output names the failed
        // report even though the run stops here.
        std::printf("the cash-in report did not open\nnot within target: cash in\n");
        return 1;
    }
    // Without clearing, the medians would mix in the cash-flow timings.
    work.clear();
    bare.clear();
    limit.clear();
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(elapsedMs([&] { bareRows = bareCashIn(); }));
        limit.push_back(limitOfLastBareMs());
        work.push_back(periodFill(app, cashIn, &rows));
    }
    verdict.ratio("cash-in fill", median(work), median(bare), kFillTarget,
                  QStringLiteral("%1 rows listed of %2; %3")
                      .arg(rows)
                      .arg(bareRows)
                      .arg(cashIn->findChild<QLabel *>(QStringLiteral("TxtTotal"))->text()),
                  median(limit));
    // The window lists the 50,000 income rows, while the bare statement steps through all 100,000.
    if (rows != kRows / 2 || bareRows != kRows)
        verdict.over << QStringLiteral("cash-in fill (rows missing)");
    cashIn->close();
    app.processEvents();

    // (5) The overdue fines over every open rental.
    ReportWindow *overdue = openReport(main, QStringLiteral("EeLaporanDendaCDBelum"));
    if (!overdue) {
        std::printf("the overdue report did not open\nnot within target: overdue\n");
        return 1;
    }
    work.clear();
    bare.clear();
    limit.clear();
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(elapsedMs([&] {
            // Built inside the timing, as in the other bare functions, so the cost of composing
            // the SQL counts on the bare side.
            const Statement rentals = overdueRentalsStatement(mainConnection()->dialect());
            bareRows = stepThrough(rentals.sql, rentals.parameters);
        }));
        limit.push_back(limitOfLastBareMs());
        // This report is refilled by calling IsiLV1 directly; no date has to be moved to set it
        // off.
        work.push_back(elapsedMs([&] {
            overdue->IsiLV1();
            rows = overdue->rows()->rowCount();
        }));
    }
    verdict.ratio("overdue fill", median(work), median(bare), kFillTarget,
                  QStringLiteral("%1 rows, bare %2; %3")
                      .arg(rows)
                      .arg(bareRows)
                      .arg(overdue->findChild<QLabel *>(QStringLiteral("LblSaldo"))->text()),
                  median(limit));
    // fillRentals made every rental overdue, so both counts must equal kRows.
    if (rows != kRows || bareRows != kRows)
        verdict.over << QStringLiteral("overdue fill (rows missing)");

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n",
                    qPrintable(verdict.over.join(QStringLiteral(", "))));
    // Only an empty list gives 0, so a missed target, a wrong row count and a skipped printout all
    // fail the run.
    return verdict.over.isEmpty() ? 0 : 1;
}
