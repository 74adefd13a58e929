// Times the attendance windows on a file holding 100,000 check-ins over two years by
// 10,000 members, each next to its bare statements run in the same run: a check-in typed
// into the check-in window (lookup, insert and today's list), the attendance report over
// 30 days and over a year, and the chart of one month.
#include "BenchSupport.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "attendance/AttendanceStore.h"
#include "attendance/AttendanceWindows.h"
#include "attendance/FrmAbsensi.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "ui/DateMirror.h"
#include "frames/MonthChartWindow.h"
#include "frames/ReportWindow.h"
#include "ui/ListRows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Fills a throwaway database, opens the real windows on it and times each action beside the same
// statements run without a window. The medians go to a Verdict, whose list of misses decides the
// exit code. The operator, the message and clock seams and the window registration have to be in
// place before the first window opens. The check-in section runs first and leaves new rows on
// kToday, which the later report counts include on the window's side and the bare side alike.
constexpr int kCheckIns = 100000;
constexpr int kMembers = 10000;
constexpr int kDays = 730;
constexpr int kRuns = 7;
constexpr double kCheckInTarget = 3.0;
constexpr double kReportTarget = 1.5;
constexpr double kChartTarget = 3.0;

const QDate kToday(2026, 12, 13);
// Both ends count, hence the minus one: 730 days ending on 2026-12-13 begin on 2024-12-14. kToday
// has to stay above this line, as constants of one source file are initialised in the order they
// are written.
const QDate kFirstDay = kToday.addDays(-(kDays - 1));

QString memberOf(int i)
{
    // Pads to five digits, so 7 gives M00007 and the last member is M09999.
    return QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'));
}

void fillTables()
{
    // One transaction spans both loops, so the 110,000 inserts share a single commit instead of
    // paying for one each.
    Transaction transaction;
    QSqlQuery member(driverDatabase(*mainConnection()));
    member.prepare(QStringLiteral(
        "INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat, Telpon) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < kMembers; ++i) {
        // Values bind by position, in the order of the column list. exec() starts the position
        // count over, which lets one prepared statement serve the whole loop.
        for (const QVariant &value :
             QVariantList{memberOf(i), QStringLiteral("Anggota %1").arg(i),
                          QStringLiteral("Jl. Melati %1").arg(i), QStringLiteral("0812")})
            member.addBindValue(value);
        member.exec();
    }
    QSqlQuery checkIn(driverDatabase(*mainConnection()));
    checkIn.prepare(QStringLiteral(
        "INSERT INTO PRESENSI (Kode, Nama, Alamat, Tanggal, Waktu, Status) "
        "VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kCheckIns; ++i) {
        // The days are dealt out in turn. 100,000 rows make 136 full rounds of 730 and 720 left
        // over, so the first 720 days get 137 check-ins and the last ten, kToday among them, get
        // 136.
        const QDate day = kFirstDay.addDays(i % kDays);
        // Hours run from 7 to 18, so the time is valid for any i. Row 729, the first one on
        // kToday, gets 16:09:12.
        const QDateTime moment(day, QTime(7 + i % 12, i % 60, (i / 60) % 60));
        for (const QVariant &value :
             QVariantList{memberOf(i % kMembers), QStringLiteral("Anggota %1").arg(i % kMembers),
                          QStringLiteral("Jl. Melati %1").arg(i % kMembers),
                          dayStart(day), sqlDateTime(moment), QStringLiteral("Masuk")})
            checkIn.addBindValue(value);
        checkIn.exec();
    }
    transaction.commit();
}

int bareExec(const QString &sql, const QVariantList &parameters)
{
    QSqlQuery query(driverDatabase(*mainConnection()));
    query.prepare(sql);
    for (const QVariant &value : parameters)
        query.addBindValue(value);
    // A failed statement gives -1, which keeps it apart from one that ran and changed no row.
    return query.exec() ? query.numRowsAffected() : -1;
}

int bareOf(const Statement &statement)
{
    // Reads the result to its end, so the bare time covers fetching the rows and not just starting
    // the query; the returned count is what the window's list is compared with.
    return stepThrough(statement.sql, statement.parameters);
}

// The bare check-in: the member read by code, one row appended, today's rows read, by the
// check-in's own statements.
int bareCheckIn(const QString &code, const QDateTime &now)
{
    const SqlDialect &dialect = mainConnection()->dialect();
    // The lookup's result is dropped: it runs for its cost, and the row below is built from fixed
    // texts.
    bareOf(checkInMemberStatement(dialect, code));
    // A null that still carries the string type, for the fields this row leaves without a value.
    const QVariant none(QMetaType(QMetaType::QString));
    const Statement append = checkInStatement(
        {code, QStringLiteral("Anggota"), none, none, none, none, QStringLiteral("Jl.")}, now);
    bareExec(append.sql, append.parameters);
    // Read after the insert, so the count includes the row just added, as the window's refilled
    // list does.
    return bareOf(checkInsOfDayStatement(dialect, now.date()));
}

int barePeriod(const QDate &from, const QDate &to)
{
    return bareOf(attendancePeriodStatement(mainConnection()->dialect(), from, to));
}

int bareMonth(const QDate &first)
{
    return bareOf(
        attendanceMonthStatement(mainConnection()->dialect(), first.year(), first.month()));
}

QWidget *openWindow(const QString &className, const WindowFactory &factory)
{
    // A missing factory gives nullptr, like a window that could not be found, so callers need a
    // single null check.
    if (!factory)
        return nullptr;
    QWidget *window = shell()->openChild(className, factory);
    // Lets the window finish the work queued by its opening, which would otherwise fall into the
    // first timed run.
    QApplication::processEvents();
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // Set before QApplication exists, so that no window code can look up a folder under another
    // home. QTemporaryDir deletes its folder when destroyed, so home has to live as long as main.
    useBenchHome(home);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    ProgramState &s = programState();
    s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
    s.EditionWord = QStringLiteral("umum");
    // The schema has to stand before the operator row and fillTables() insert into it.
    CreateSchemaTables();
    AddSchemaColumns();
    executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Laporan, Presensi) "
                              "VALUES ('Admin', 'True', 'True')"));
    QElapsedTimer filling;
    filling.start();
    fillTables();
    std::printf("filled %d check-ins over %s .. %s by %d members in %.1f s\n", kCheckIns,
                qPrintable(kFirstDay.toString(Qt::ISODate)),
                qPrintable(kToday.toString(Qt::ISODate)), kMembers,
                double(filling.elapsed()) / 1000.0);
    // Has to match the Nama of the MASTERUSER row inserted above.
    s.CurrentOperatorName = QStringLiteral("Admin");
    QString lastMessage;
    Seams::setMessages(std::make_unique<AnsweringMessages>(&lastMessage));
    const QDateTime now(kToday, QTime(16, 30));
    // The window and the bare check-in must agree on the day. With the real date the window would
    // list another day's rows and the counts could not match.
    Seams::setClock(std::make_unique<FixedBenchClock>(now));
    registerAttendanceWindows();
    Verdict verdict;

    showBenchMainWindow();

    // (1) A check-in typed into the check-in window, against its three bare statements.
    const WindowRegistration *checkInWindow = registeredWindow(QStringLiteral("presensi"));
    // An unregistered window, one that fails to open and a missing control all end up as null
    // pointers, caught by the one test below.
    QWidget *window = checkInWindow
                          ? openWindow(checkInWindow->className, checkInWindow->factory)
                          : nullptr;
    auto *code = window ? window->findChild<QLineEdit *>(QStringLiteral("TxtKode")) : nullptr;
    auto *list = window ? window->findChild<QAbstractItemView *>(QStringLiteral("LV1"))
                        : nullptr;
    if (!code || !list) {
        std::printf("the check-in window did not open\nnot within target: check-in\n");
        return 1;
    }
    std::vector<double> work, bare, limit;
    int listed = 0, bareListed = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Bare and window take turns, so both meet the table at nearly the same size while it
        // grows by two rows a run. Starting from 136 rows on kToday, the first run lists 137 bare
        // and 138 in the window, the seventh 149 and 150.
        bare.push_back(elapsedMs([&] { bareListed = bareCheckIn(memberOf(run), now); }));
        // Takes members from the far end, M09999 down to M09993, away from the M00000 to M00006 of
        // the bare runs. The text is set outside the timer, so the measured part starts at Enter.
        code->setText(memberOf(kMembers - 1 - run));
        work.push_back(elapsedMs([&] {
            pressEnter(code);
            listed = list->model()->rowCount();
        }));
    }
    verdict.ratio("a check-in, today's list refilled", median(work), median(bare),
                  kCheckInTarget,
                  QStringLiteral("%1 rows listed, bare %2").arg(listed).arg(bareListed));
    // Each run's bare check-in comes first, so the window lists one row more.
    if (listed != bareListed + 1 || !code->text().isEmpty())
        verdict.over << QStringLiteral("check-in (not stored)");

    // (2) The report on 30 days and on a year.
    auto *report = qobject_cast<ReportWindow *>(
        openWindow(QStringLiteral("EeLaporanAbsensi"),
                   reportWindowFactory(QStringLiteral("EeLaporanAbsensi"))));
    // qobject_cast passes a null on, so this covers a missing factory as well as a window of
    // another class. Unlike the check-in, a report that does not open is noted and the program
    // goes on.
    if (!report) {
        std::printf("the attendance report did not open\n");
        verdict.over << QStringLiteral("attendance report");
    } else {
        const struct
        {
            const char *what;
            int days;
        } periods[] = {{"attendance report, 30 days", 30}, {"attendance report, a year", 365}};
        for (const auto &period : periods) {
            // Both ends count: 30 days ending on 2026-12-13 begin on 2026-11-14, a span the fill
            // gave 4,100 rows.
            const QDate from = kToday.addDays(-(period.days - 1));
            report->picker(0)->picker()->setDate(from);
            report->picker(1)->picker()->setDate(kToday);
            // Handles whatever the two date changes queued before the timer starts, so that the
            // runs measure IsiLV1() alone.
            app.processEvents();
            work.clear();
            bare.clear();
            limit.clear();
            int rows = 0, bareRows = 0;
            for (int run = 0; run < kRuns; ++run) {
                bare.push_back(elapsedMs([&] { bareRows = barePeriod(from, kToday); }));
                // Has to follow its bare run directly, since it reports on the latest one.
                limit.push_back(limitOfLastBareMs());
                work.push_back(elapsedMs([&] {
                    report->IsiLV1();
                    rows = report->rows()->rowCount();
                }));
            }
            verdict.ratio(period.what, median(work), median(bare), kReportTarget,
                          QStringLiteral("%1 rows, bare %2").arg(rows).arg(bareRows),
                  median(limit));
            // A list that is quick because it lacks rows counts as a miss too. The counts are
            // those of the last run.
            if (rows != bareRows)
                verdict.over << QStringLiteral("%1 (rows missing)").arg(period.what);
        }
    }

    // (3) The chart of last month, against one grouped count of that month.
    auto *chart = qobject_cast<MonthChartWindow *>(
        openWindow(QStringLiteral("EeLaporanGrafikAbsensi"),
                   reportWindowFactory(QStringLiteral("EeLaporanGrafikAbsensi"))));
    if (!chart) {
        std::printf("the attendance chart did not open\n");
        verdict.over << QStringLiteral("attendance chart");
    } else {
        // Starts from day 1 and lets addMonths cross a year's end: here it gives 2026-11-01, and a
        // January would give December of the year before.
        const QDate first = QDate(kToday.year(), kToday.month(), 1).addMonths(-1);
        // Months count from 1 and the list of names from 0, so November is read at 10.
        chart->monthBox()->setEditText(monthNames().at(first.month() - 1));
        chart->yearBox()->setEditText(QString::number(first.year()));
        work.clear();
        bare.clear();
        limit.clear();
        int days = 0;
        for (int run = 0; run < kRuns; ++run) {
            bare.push_back(elapsedMs([&] { days = bareMonth(first); }));
            work.push_back(elapsedMs([&] { chart->GambarGrafik(); }));
        }
        verdict.ratio("attendance chart of a month", median(work), median(bare), kChartTarget,
                      QStringLiteral("%1 days with check-ins").arg(days));
    }

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n",
                    qPrintable(verdict.over.join(QStringLiteral(", "))));
    // A window that did not open or a wrong row count sits in the same list as a slow time, so
    // each of them makes the program return 1.
    return verdict.over.isEmpty() ? 0 : 1;
}
