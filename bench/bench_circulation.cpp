// Times the circulation, member and item reports on a file holding 100,000 circulation-log
// rows over a year, 100,000 members whose counters those rentals made and 100,000 items,
// each next to its bare query stepped through once in the same run: the circulation log
// opened on the whole year with its combos, a change of its kind, each member ranking, the
// member list and the title list; the memory with the year's log open; and the year's log
// printed to the PDF backend next to the bare PDF of the same texts.
#include "BenchSupport.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "master/CustomerStore.h"
#include "reports/CirculationStore.h"
#include "frames/ReportWindow.h"
#include "reports/ReportWindows.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

// Used for the log, the members and the items alike, so every report is expected to show this
// number of rows, apart from the log narrowed to one kind.
constexpr int kRows = 100000;
// fillTables spreads the log over the names Kasir 0 to Kasir 9, and main adds the same names to
// MASTERUSER; both take the count from here.
constexpr int kOperators = 10;
constexpr int kRuns = 5;
constexpr double kFillTarget = 1.5;
// The log's day and time cells are each written by one definition, from the moment's parts:
// held to 1.75 times its statement stepped through SQLite, not 1.5.
constexpr double kLogLimitTarget = 1.75;
// The member list's cells of counts and last times are each written by one definition too,
// 23 cells on every row: held to 1.75 times as well.
constexpr double kMemberListLimitTarget = 1.75;
// In KB, as the memory readings are; it is divided by 1024 for the report and gives 100 MB.
constexpr long kMemoryTargetKb = 100 * 1024;
constexpr int kPrintRuns = 3;
// The PDF printout beside the bare PDF of the same sheets.
constexpr double kPdfTarget = 2.0;

// A fixed day instead of the real one, so the stored dates, the filter and the clock set in main
// agree whenever the program is run.
const QDate kToday(2026, 12, 13);
// 364 days back makes 365 days with both ends counted: 2025-12-14 to 2026-12-13.
const QDate kYearStart = kToday.addDays(-364);

// The log and the member table both take their codes from here, so every log row has its member:
// 42 gives A000042 in both.
QString memberOf(int i)
{
    return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Stores one log row, one member and one item per pass, all inside one transaction so that the
// 300,000 inserts are not committed one by one. Results of the single inserts are not looked at; a
// row that is absent shows in the counts main checks.
void fillTables()
{
    Transaction transaction;
    QSqlQuery log(driverDatabase(*mainConnection()));
    log.prepare(QStringLiteral(
        "INSERT INTO LaporanSirkulasi (TANGGAL, WAKTU, KodeTransaksi, KodePELANGGAN, "
        "NamaPELANGGAN, JenisSirkulasi, JumlahItem, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery member(driverDatabase(*mainConnection()));
    member.prepare(QStringLiteral(
        "INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat, Telpon, Rating, RatingItem, "
        "RatingTanggal1, RatingTanggal2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery item(driverDatabase(*mainConnection()));
    item.prepare(QStringLiteral(
        "INSERT INTO MASTERBARANG (Kode, Nama, Isi, HargaPokok, HargaJual, Status) "
        "VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        // The day moves on with i and wraps after 365, the hour runs from 08 to 17. For i = 400
        // the day is 35 after the start and the hour 8 + 0, giving "2026-01-18 08:15:00". The last
        // possible day is kToday, so every row lies within the year's filter.
        const QString moment = kYearStart.addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd"))
                               + QStringLiteral(" %1:15:00").arg(8 + i % 10, 2, 10,
                                                                 QLatin1Char('0'));
        // The whole moment goes into both TANGGAL and WAKTU. Even rows are Peminjaman and odd ones
        // Pengembalian, exactly 50,000 each, which the check after choosing a kind depends on.
        for (const QVariant &value :
             QVariantList{moment, moment, QStringLiteral("PJL-%1").arg(i), memberOf(i),
                          QStringLiteral("Anggota %1").arg(i),
                          i % 2 ? QStringLiteral("Pengembalian") : QStringLiteral("Peminjaman"),
                          QString::number(1 + i % 4),
                          QStringLiteral("Kasir %1").arg(i % kOperators)})
            log.addBindValue(value);
        log.exec();
        // Code and name repeat those of log row i. The two counters run from 1 to 37 and from 1 to
        // 91, so they are never zero and many members share a value.
        for (const QVariant &value :
             QVariantList{memberOf(i), QStringLiteral("Anggota %1").arg(i),
                          QStringLiteral("Jl. Melati %1").arg(i), QStringLiteral("0812"),
                          QString::number(1 + i % 37), QString::number(1 + i % 91), moment,
                          moment})
            member.addBindValue(value);
        member.exec();
        for (const QVariant &value :
             QVariantList{QStringLiteral("TB-%1").arg(i, 6, 10, QLatin1Char('0')),
                          QStringLiteral("Tabung %1 kg").arg(3 + i % 50), QStringLiteral("1"),
                          QStringLiteral("150000"), QStringLiteral("25000"),
                          QStringLiteral("Ready")})
            item.addBindValue(value);
        item.exec();
    }
    transaction.commit();
}

// Opens a report by its class name and hands back its window. The result is null when there is no
// factory for the name or when the window found under it is not a ReportWindow; callers have to
// check. Pending events run before the lookup, so they are part of the time when a caller measures
// the opening.
ReportWindow *openReport(FrmUtama *main, const QString &className)
{
    const WindowFactory factory = reportWindowFactory(className);
    if (!factory)
        return nullptr;
    shell()->openChild(className, factory);
    QApplication::processEvents();
    return qobject_cast<ReportWindow *>(main->findChildWindow(className));
}

// Steps through every row of the statement and returns how many there were, for comparison with
// the rows the window lists.
int bareOf(const Statement &statement)
{
    return stepThrough(statement.sql, statement.parameters);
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
    executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Laporan) VALUES ('Admin', 'True')"));
    // The log's Operator column holds these same names; Admin, who runs the reports, is added
    // separately.
    for (int k = 0; k < kOperators; ++k)
        executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama) VALUES (?)"),
                   {QStringLiteral("Kasir %1").arg(k)});
    QElapsedTimer filling;
    filling.start();
    fillTables();
    std::printf("filled %d circulation rows over %s .. %s, %d members and %d items in %.1f s\n",
                kRows, qPrintable(kYearStart.toString(Qt::ISODate)),
                qPrintable(kToday.toString(Qt::ISODate)), kRows, kRows,
                double(filling.elapsed()) / 1000.0);
    s.CurrentOperatorName = QStringLiteral("Admin");
    QString lastMessage;
    Seams::setMessages(std::make_unique<AnsweringMessages>(&lastMessage));
    // Set before any report is opened, so a window that asks for the time gets 17:00 on the last
    // day of the filled year.
    Seams::setClock(std::make_unique<FixedBenchClock>(QDateTime(kToday, QTime(17, 0))));
    registerReportWindows();
    Verdict verdict;
    const SqlDialect &dialect = mainConnection()->dialect();

    FrmUtama *main = showBenchMainWindow();

    // (1) The circulation log opened on the whole year, its combos filled; then a kind.
    const CirculationFilter year{kYearStart, kToday, QStringLiteral("SEMUA"),
                                 QStringLiteral("SEMUA"), QStringLiteral("SEMUA")};
    // Differs from the year's filter in the kind alone. The rows are stored as "Pengembalian", so
    // half the log comes out only if the kind is matched without regard to case.
    CirculationFilter returns = year;
    returns.kind = QStringLiteral("PENGEMBALIAN");
    std::vector<double> work, bare, limit;
    int rows = 0, bareRows = 0;
    // Declared outside the loop because the window of the last run stays open for the change of
    // kind, the memory and the printing.
    ReportWindow *log = nullptr;
    for (int run = 0; run < kRuns; ++run) {
        // Opening the window also fills its combos, so the member codes are read here too. Only
        // the log's row count is kept.
        bare.push_back(elapsedMs([&] {
            bareRows = bareOf(circulationLogStatement(dialect, year));
            bareOf(customerCodesStatement());
        }));
        {
            // Its limit: the same two statements through SQLite's C interface.
            const Statement logStatement = circulationLogStatement(dialect, year);
            const Statement codes = customerCodesStatement();
            int logRows = -1, codeRows = -1;
            // Timed by hand because limitOfLastBareMs() speaks of the last bare query only, while
            // this limit has to cover both.
            const double ms = elapsedMs([&] {
                logRows = stepThroughSqlite(logStatement.sql, logStatement.parameters);
                codeRows = stepThroughSqlite(codes.sql, codes.parameters);
            });
            // If either statement could not be stepped through, the time would cover only part of
            // the work, so -1 is stored in its place.
            limit.push_back(logRows < 0 || codeRows < 0 ? -1.0 : ms);
        }
        if (log) {
            // Gone for good, so that the next opening loads a new window.
            log->close();
            // close() may only post the deletion, and processEvents() does not deliver it while no
            // event loop has been entered, so it is sent here explicitly.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            app.processEvents();
        }
        work.push_back(elapsedMs([&] {
            log = openReport(main, QStringLiteral("EeLaporanSirkulasi"));
            if (!log)
                return;
            // No fill is called: the window has to list the year by itself when its first date
            // changes. The last date is left as the window opened with it.
            log->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"))->setDate(kYearStart);
            app.processEvents();
            rows = log->rows()->rowCount();
        }));
        // The return inside the lambda leaves only the lambda, so the window is checked again
        // here. The later parts up to the printing use it, so the program ends instead of going
        // on.
        if (!log) {
            std::printf("the circulation log did not open\nnot within target: circulation\n");
            return 1;
        }
    }
    verdict.ratio("circulation log of the year, opened", median(work), median(bare),
                  kFillTarget,
                  QStringLiteral("%1 rows, bare %2 and the member codes").arg(rows)
                      .arg(bareRows),
                  median(limit), kLogLimitTarget);
    // Both counts are compared with the number stored, since a filter that loses the same rows in
    // the window and in the bare query would leave the two equal.
    if (rows != kRows || bareRows != kRows)
        verdict.over << QStringLiteral("circulation log (rows missing)");

    auto *kind = log->findChild<QComboBox *>(QStringLiteral("TxtJenisSirkulasi"));
    work.clear();
    bare.clear();
    limit.clear();
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(elapsedMs([&] { bareRows = bareOf(circulationLogStatement(dialect,
                                                                                 returns)); }));
        limit.push_back(limitOfLastBareMs());
        // Goes back to the full list outside the timing. Without this the second run would set a
        // text the box already holds, which signals no change, and nothing would be measured.
        kind->setEditText(QStringLiteral("SEMUA"));
        app.processEvents();
        work.push_back(elapsedMs([&] {
            kind->setEditText(QStringLiteral("PENGEMBALIAN"));
            app.processEvents();
            rows = log->rows()->rowCount();
        }));
    }
    verdict.ratio("circulation log, a kind chosen", median(work), median(bare), kFillTarget,
                  QStringLiteral("%1 rows, bare %2").arg(rows).arg(bareRows),
                  median(limit));
    if (rows != kRows / 2)
        verdict.over << QStringLiteral("circulation kind (rows missing)");
    // The memory and printing parts below need the whole year in the list again.
    kind->setEditText(QStringLiteral("SEMUA"));
    app.processEvents();

    // (2) Memory with the year's log open.
    const long peakKb = windowPeakKb([&] {
        // Refills a list that is already full, so the peak includes whatever old and new rows
        // exist at the same time.
        log->IsiLV1();
        app.processEvents();
    });
    verdict.limit("memory (peak RSS) with the year's log open", double(peakKb) / 1024.0,
                  double(kMemoryTargetKb) / 1024.0, "MB",
                  QStringLiteral("%1 rows listed; the peak of a refill")
                      .arg(log->rows()->rowCount()));

    // (3) The year's log printed to the PDF backend, next to the bare PDF of the same
    // sheets in turns with it; its memory for the note.
    if (Printing::printSystem().defaultQueue().state == PrintQueue::State::None) {
        auto *print = log->findChild<BubbleButton *>(QStringLiteral("CmdCetak"));
        // One printing that is not timed, to collect the sheets; the bare PDF is then drawn from
        // exactly these.
        const QList<PrintedPage> sheetsKept = sheetsPrintedBy([&] { click(print); });
        QTemporaryDir bareFolder;
        // Starts as false when there are no sheets or no folder, and one failed drawing keeps it
        // false for good.
        bool bareWritten = !sheetsKept.isEmpty() && bareFolder.isValid();
        std::vector<double> toPdf, barePdf;
        long growthKb = 0;
        bool peakReset = true;
        QString file;
        for (int run = 0; run < kPrintRuns; ++run) {
            const QString barePath = bareFolder.filePath(QStringLiteral("bare.pdf"));
            barePdf.push_back(elapsedMs([&] {
                // The drawing stands on the left of && so that it is carried out in every run,
                // even after an earlier one failed.
                bareWritten = drawBarePdf(sheetsKept, barePath) && bareWritten;
            }));
            // Hands freed heap memory back to the system first. Otherwise the printout could reuse
            // what the bare PDF left behind and its growth would look too small.
            malloc_trim(0);
            peakReset = resetPeakMemory() && peakReset;
            // VmRSS is the memory resident now, VmHWM the highest since the reset. With 180,000 KB
            // before and a peak of 200,480 KB the growth is 20,480 KB, or 20 MB; the largest
            // growth of the runs is reported.
            const long beforeKb = memoryKb("VmRSS:");
            // Emptied before each click, so a printout that reports nothing cannot pass with the
            // file of the run before.
            lastMessage.clear();
            toPdf.push_back(elapsedMs([&] { click(print); }));
            growthKb = std::max(growthKb, memoryKb("VmHWM:") - beforeKb);
            const QString mark = QStringLiteral(": ");
            // The path is what follows the last ": " of the message: a text ending in "...:
            // year.pdf" gives "year.pdf". An empty message gives an empty path, whose size of 0 is
            // noticed below.
            file = lastMessage.mid(lastMessage.lastIndexOf(mark) + mark.size());
        }
        const int sheets = pdfSheets(file);
        verdict.ratio("year's log to PDF", median(toPdf), median(barePdf), kPdfTarget,
                      QStringLiteral("%1 sheets, %2 KB, memory growth %3 MB%4; bare: the "
                                     "same texts by a plain QPdfWriter")
                          .arg(sheets)
                          .arg(QFileInfo(file).size() / 1024)
                          .arg(double(growthKb) / 1024.0, 0, 'f', 1)
                          .arg(peakReset ? QString() : QStringLiteral(" (peak not reset)")));
        if (sheets <= 0 || QFileInfo(file).size() <= 0)
            verdict.over << QStringLiteral("year's log to PDF (file missing)");
        // With a different number of sheets the two times would stand for different work, so the
        // ratio alone is not accepted.
        if (!bareWritten || sheetsKept.size() != sheets)
            verdict.over << QStringLiteral("bare PDF (not written or other sheets)");
    } else {
        std::printf("a default printer is installed: the PDF printout is not measured\n");
        // A part left out counts as not within target, so the program returns 1 on a machine with
        // a default printer.
        verdict.over << QStringLiteral("year's log to PDF (not measured)");
    }
    // Closed and trimmed so that the lists below are not measured with the year's log still open.
    log->close();
    app.processEvents();
    malloc_trim(0);

    // (4) Each member ranking, the member list and the title list, against their queries.
    const struct
    {
        // Serves as the class name to open, as the label in the report and as the name in the list
        // of misses.
        const char *window;
        Statement statement;
    } lists[] = {
        {"EeLaporanAnggotaRating", memberListStatement(dialect)},
        {"EeLaporanAnggotaRatingItem", memberCountersStatement(dialect)},
        {"EeLaporanAnggotaRatingPinjam", memberCountersStatement(dialect)},
        {"EeLaporanAnggotaRatingTanggal", memberListStatement(dialect)},
        {"EeLaporanAnggota", memberListStatement(dialect)},
        {"EeLaporanDVD", titleListStatement(dialect)},
    };
    for (const auto &list : lists) {
        ReportWindow *window = openReport(main, QLatin1String(list.window));
        if (!window) {
            std::printf("%s did not open\n", list.window);
            verdict.over << QLatin1String(list.window);
            // One report that does not open is noted and the others are still measured.
            continue;
        }
        work.clear();
        bare.clear();
        limit.clear();
        for (int run = 0; run < kRuns; ++run) {
            bare.push_back(elapsedMs([&] { bareRows = bareOf(list.statement); }));
            limit.push_back(limitOfLastBareMs());
            // The window is already open, so only the refill is timed: reading the rows and
            // building the list, without its opening or later painting.
            work.push_back(elapsedMs([&] {
                window->IsiLV1();
                rows = window->rows()->rowCount();
            }));
        }
        // The whole name is compared, so only the plain member list gets the wider limit; the
        // rankings, whose names begin the same way, keep kLimitTarget.
        verdict.ratio(list.window, median(work), median(bare), kFillTarget,
                      QStringLiteral("%1 rows, bare %2").arg(rows).arg(bareRows),
                      median(limit),
                      qstrcmp(list.window, "EeLaporanAnggota") == 0 ? kMemberListLimitTarget
                                                                    : kLimitTarget);
        if (rows != kRows)
            verdict.over << QStringLiteral("%1 (rows missing)").arg(QLatin1String(list.window));
        // Each window is closed before the next one opens, so that only one of these lists is open
        // at a time.
        window->close();
        app.processEvents();
    }

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n",
                    qPrintable(verdict.over.join(QStringLiteral(", "))));
    // 0 only when nothing was noted, whether a time, the memory, a row count or a part not
    // measured.
    return verdict.over.isEmpty() ? 0 : 1;
}
