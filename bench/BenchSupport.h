#pragma once

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "base/FreedHeap.h"
#include "base/LocalTimeZone.h"
#include "base/Seams.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "print/PrintBackend.h"
#include "print/PrintSystem.h"
#include "base/WorkbookWriter.h"
#include "support/MariaDbServer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QTemporaryDir>
#include <QWidget>

#include <sqlite3.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// What every measuring program needs: timings, memory readings, an empty database file,
// clicks and keys, answered questions and the verdict line.

// The median time of work in milliseconds; prepare runs before each timing, outside it.
inline double medianMs(int runs, const std::function<void()> &work,
                       const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Medians of a work, its bare query and its limit, timed in turns as pairedMedians does;
// the limit's median is -1 where it cannot be read (on a server).
struct TurnMedians
{
    double work = 0;
    double bare = 0;
    double limit = -1;
};

inline TurnMedians turnMedians(int runs, const std::function<void()> &work,
                               const std::function<void()> &bare,
                               const std::function<int()> &limit,
                               const std::function<void()> &prepare = {})
{
    std::vector<double> workTimes, bareTimes, limitTimes;
    bool limited = true;
    for (int i = 0; i < runs; ++i) {
        // The limit needs nothing prepared; the work comes last, so that what it leaves
        // (an open window) is there after.
        if (limited) {
            int rows = 0;
            limitTimes.push_back(medianMs(1, [&] { rows = limit(); }));
            limited = rows >= 0;
        }
        bareTimes.push_back(medianMs(1, bare, prepare));
        workTimes.push_back(medianMs(1, work, prepare));
    }
    const auto middle = [](std::vector<double> &times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    return {middle(workTimes), middle(bareTimes), limited ? middle(limitTimes) : -1.0};
}

// Medians of two works timed in turns, one after the other in each run, so that a
// machine busy for a moment weighs on both alike. prepare runs before each, untimed.
inline std::pair<double, double> pairedMedians(int runs, const std::function<void()> &work,
                                        const std::function<void()> &bare,
                                        const std::function<void()> &prepare = {})
{
    std::vector<double> workTimes;
    std::vector<double> bareTimes;
    for (int i = 0; i < runs; ++i) {
        bareTimes.push_back(medianMs(1, bare, prepare));
        workTimes.push_back(medianMs(1, work, prepare));
    }
    std::sort(workTimes.begin(), workTimes.end());
    std::sort(bareTimes.begin(), bareTimes.end());
    return {workTimes[workTimes.size() / 2], bareTimes[bareTimes.size() / 2]};
}

// A print system without a default queue: every printout goes through the PDF backend.
class NoBenchPrinter : public PrintSystem
{
public:
    PrintQueue defaultQueue() override { return PrintQueue(); }
    std::unique_ptr<QPrinter> printerFor(const QString &) override { return nullptr; }
    QList<int> printQualities(const QString &) override { return {}; }
};

// Runs the measuring program in a home of its own, so that printouts and workbooks land
// in its documents folder, and without a screen unless one is asked for. Whatever the
// machine has installed, printouts go to PDF files and exports are saved by the writer in
// that folder, never handed to a print queue or a spreadsheet program.
inline void useBenchHome(const QTemporaryDir &home)
{
    readLocalTimeZoneOnce(); // as the program does
    Printing::setPrintSystem(std::make_unique<NoBenchPrinter>());
    setKnownSpreadsheetPrograms(QList<SpreadsheetProgram>());
    // An empty config folder makes the documents folder home/Documents.
    QDir().mkpath(home.path() + QStringLiteral("/.config"));
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline bool benchOnServer()
{
    return qEnvironmentVariable("BENCH_KIND") == QLatin1String("server");
}

// The private MariaDB server of a program run with BENCH_KIND=server, on loopback, in a
// temporary folder; stopped when the program ends.
inline MariaDbServer &benchServer()
{
    static std::unique_ptr<MariaDbServer> server;
    if (!server) {
        server = std::make_unique<MariaDbServer>();
        // Stopped while the application still runs its processes.
        qAddPostRoutine([] { benchServer().stop(); });
    }
    return *server;
}

// Makes an empty SQLite file in dir and opens the shared connection on it, as a shop's
// first start does; with BENCH_KIND=server, an empty database with the program's tables
// on a private MariaDB server instead. False, said on stderr, when it cannot.
inline bool openEmptyBenchDatabase(const QTemporaryDir &dir)
{
    keepFreedHeapForRefills(); // as the program does
    if (benchOnServer()) {
        const QString user = QStringLiteral("bench");
        const QString password = QStringLiteral("bench-pass");
        const QString database = QStringLiteral("benchdb");
        QString error;
        const QString missing = MariaDbServer::missingPrograms();
        if (!missing.isEmpty() || !benchServer().startWithUser(user, password, &error)
            || !benchServer().makeSchemaDatabase(database, &error)) {
            std::fprintf(stderr, "cannot start the MariaDB server: %s\n",
                         qPrintable(missing.isEmpty() ? error : missing));
            return false;
        }
        useServerKind(benchServer(), user, password, database);
        if (!OpenDatabaseConnection()) {
            std::fprintf(stderr, "cannot open the server's database\n");
            return false;
        }
        std::printf("on a MariaDB server (mariadbd on 127.0.0.1:%d)\n", benchServer().port());
        return true;
    }
    const QString path = dir.path() + QStringLiteral("/bench.db");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.close();
    ProgramState &s = programState();
    s.DatabaseKind = QStringLiteral("access");
    s.DatabasePath = path;
    if (!OpenDatabaseConnection()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// count items of a rental shop, one in ten rented out, written through the shared
// connection inside the caller's transaction.
inline void storeBenchItems(int count)
{
    const QStringList contents{"Vedaruz", "Nitrogen", "Acetylin"};
    RecordSet items;
    for (int i = 0; i < count; ++i) {
        const bool out = i % 10 == 0;
        items.open(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama, Isi, HargaPokok, "
                                  "HargaJual, Status, PelangganKode, PelangganNama, "
                                  "PelangganAlamat, PelangganTelpon, TanggalSewa) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')),
                    QStringLiteral("Tabung gas %1 meter kubik").arg(i % 7 + 1),
                    contents.at(i % 3), QString::number(50000 + i % 100 * 500),
                    QString::number(75000 + i % 100 * 500),
                    out ? QStringLiteral("Out") : QStringLiteral("Ready"),
                    out ? QVariant(QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')))
                        : QVariant(),
                    out ? QVariant(QStringLiteral("Pelanggan %1").arg(i)) : QVariant(),
                    out ? QVariant(QStringLiteral("Jl. Melati %1").arg(i % 500)) : QVariant(),
                    out ? QVariant(QStringLiteral("0812%1").arg(i, 7, 10, QLatin1Char('0')))
                        : QVariant(),
                    out ? QVariant(QStringLiteral("2026-12-01 10:00:00")) : QVariant()});
    }
}

// The memory figure of a /proc/self/status field ("VmRSS:"), in kB; -1 when unknown.
inline long memoryKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts the peak memory over from the present; false where the system cannot.
inline bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The peak memory while a window refills its list, in kB, beside the window's open rows.
// The heap that the bench's own bare reads freed is handed back first and the peak started
// over, so that the figure is the program's, not the bench's. -1 when unknown.
inline long windowPeakKb(const std::function<void()> &refill)
{
    malloc_trim(0);
    resetPeakMemory();
    refill();
    return std::max(memoryKb("VmHWM:"), memoryKb("VmRSS:"));
}

// Answers every question Yes and keeps the last text it was shown.
class AnsweringMessages : public MessageSeam
{
public:
    explicit AnsweringMessages(QString *last) : m_last(last) {}
    MsgAnswer ask(QWidget *, const MessageRequest &request) override
    {
        *m_last = request.text;
        switch (request.buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
        case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
        default: return MsgAnswer::Ok;
        }
    }
    QString openFileName(QWidget *, const FileDialogRequest &) override { return {}; }
    QString saveFileName(QWidget *, const FileDialogRequest &) override { return {}; }

private:
    QString *m_last;
};

// The clock at one moment, so that dates of the filled rows and of the window agree.
class FixedBenchClock : public ClockSeam
{
public:
    explicit FixedBenchClock(const QDateTime &moment) : m_moment(moment) {}
    QDateTime now() const override { return m_moment; }

private:
    QDateTime m_moment;
};

inline void clickAt(QWidget *widget, const QPointF &at);

inline void click(QWidget *button)
{
    clickAt(button, QRectF(button->rect()).center());
}

inline void pressEnter(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A statement prepared on the main connection, its values bound in order, and run,
// forward only; inactive when it failed.
inline QSqlQuery runBound(const QString &sql, const QVariantList &parameters = {})
{
    QSqlQuery query(driverDatabase(*mainConnection()));
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &value : parameters)
        query.addBindValue(value);
    query.exec();
    return query;
}

// A statement stepped through once on the main connection, every value of every row
// touched: the bare counterpart of a list's fill. The rows read, -1 when it failed.
// The statement stepThrough ran last, for its limit to be timed in turn with it.
struct BareStatement
{
    QString sql;
    QVariantList parameters;
};

inline BareStatement &lastBareStatement()
{
    static BareStatement statement;
    return statement;
}

inline int stepThrough(const QString &sql, const QVariantList &parameters = {})
{
    lastBareStatement() = {sql, parameters};
    QSqlQuery query = runBound(sql, parameters);
    if (!query.isActive())
        return -1;
    const int count = query.record().count();
    int rows = 0;
    while (query.next()) {
        for (int c = 0; c < count; ++c)
            query.value(c);
        ++rows;
    }
    return rows;
}

// The main connection's SQLite handle; none on a server.
inline sqlite3 *benchSqliteHandle()
{
    const auto connection = mainConnection();
    if (!connection)
        return nullptr;
    const QVariant handle = driverDatabase(*connection).driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

inline volatile size_t benchBytesRead = 0;

// The limit of a list's fill: the same statement stepped through SQLite's C interface on
// the main connection, every column of every row read as text, as nothing can read the
// rows for less. The rows read; -1 when it failed or the database is no SQLite file.
inline int stepThroughSqlite(const QString &sql, const QVariantList &parameters = {})
{
    sqlite3 *db = benchSqliteHandle();
    if (!db)
        return -1;
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr)
        != SQLITE_OK)
        return -1;
    int at = 0;
    for (const QVariant &value : parameters) {
        ++at;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(statement, at, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(statement, at, value.toDouble());
            break;
        default:
            if (value.isNull()) {
                sqlite3_bind_null(statement, at);
            } else {
                const QByteArray bound = value.toString().toUtf8();
                sqlite3_bind_text(statement, at, bound.constData(), int(bound.size()),
                                  SQLITE_TRANSIENT);
            }
        }
    }
    const int columns = sqlite3_column_count(statement);
    int rows = 0;
    int step = SQLITE_ROW;
    size_t bytes = 0;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            sqlite3_column_text(statement, c);
            bytes += size_t(sqlite3_column_bytes(statement, c));
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    benchBytesRead = bytes; // what was read is used, so that no read is left out
    return step == SQLITE_DONE ? rows : -1;
}

// The figure against the limit, by the same rule: lists within this many times it.
constexpr double kLimitTarget = 2.0;

// The sheets of a PDF file, counted by their page objects.
inline int pdfSheets(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    const QByteArray mark("/Type /Page");
    int sheets = 0;
    for (qsizetype at = bytes.indexOf(mark); at >= 0; at = bytes.indexOf(mark, at + 1)) {
        const qsizetype after = at + mark.size();
        const char next = after < bytes.size() ? bytes.at(after) : char(0);
        if (next != 's')
            ++sheets;
    }
    return sheets;
}

inline double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The limit of the statement stepThrough ran last (stepThroughSqlite), timed once in
// milliseconds; -1 where there is none (on a server) or it failed.
inline double limitOfLastBareMs()
{
    const BareStatement statement = lastBareStatement();
    int rows = -1;
    const double ms = elapsedMs([&] { rows = stepThroughSqlite(statement.sql,
                                                               statement.parameters); });
    return rows < 0 ? -1.0 : ms;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Verdict
{
    QStringList over;

    void ratio(const char *what, double ms, double bareMs, double target, const QString &note)
    {
        const double r = ms / bareMs;
        const bool ok = r <= target;
        std::printf("%-34s %9.2f ms   bare %9.2f ms   ratio %4.2f  %s (%s)\n", what, ms, bareMs,
                    r, ok ? "ok" : qPrintable(QStringLiteral("OVER %1x").arg(target)),
                    qPrintable(note));
        if (!ok)
            over << QLatin1String(what);
    }

    // The same, and beside it the figure against its limit (stepThroughSqlite), held to
    // limitTarget; a limit below 0 (on a server, where there is none) is left out.
    void ratio(const char *what, double ms, double bareMs, double target, const QString &note,
               double limitMs, double limitTarget = kLimitTarget)
    {
        if (limitMs < 0) {
            ratio(what, ms, bareMs, target, note);
            return;
        }
        const double r = ms / bareMs;
        const double l = ms / limitMs;
        const bool ok = r <= target;
        const bool okLimit = l <= limitTarget;
        std::printf("%-34s %9.2f ms   bare %9.2f ms   ratio %4.2f  %s   limit %9.2f ms   "
                    "ratio %4.2f  %s (%s)\n",
                    what, ms, bareMs, r,
                    ok ? "ok" : qPrintable(QStringLiteral("OVER %1x").arg(target)), limitMs, l,
                    okLimit ? "ok" : qPrintable(QStringLiteral("OVER %1x").arg(limitTarget)),
                    qPrintable(note));
        if (!ok || !okLimit)
            over << QLatin1String(what);
    }

    // A time against its limit in milliseconds, and beside it its bare counterpart and the
    // ratio, held to ratioTarget.
    void limitBeside(const char *what, double ms, double targetMs, double bareMs,
                     double ratioTarget, const QString &note)
    {
        const double r = ms / bareMs;
        const bool ok = ms >= 0 && ms < targetMs;
        const bool okRatio = bareMs > 0 && r <= ratioTarget;
        std::printf("%-34s %9.1f ms   target < %.0f ms  %s   bare %9.1f ms   ratio %4.2f  %s "
                    "(%s)\n",
                    what, ms, targetMs, ok ? "ok" : "OVER", bareMs, r,
                    okRatio ? "ok" : qPrintable(QStringLiteral("OVER %1x").arg(ratioTarget)),
                    qPrintable(note));
        if (!ok || !okRatio)
            over << QLatin1String(what);
    }

    void limit(const char *what, double value, double target, const char *unit,
               const QString &note)
    {
        const bool ok = value >= 0 && value < target;
        std::printf("%-34s %9.1f %s   target < %.0f %s  %s (%s)\n", what, value, unit, target,
                    unit, ok ? "ok" : "OVER", qPrintable(note));
        if (!ok)
            over << QLatin1String(what);
    }
};


// The clock at a moment the measuring program moves, as a shop's day moves on.
class MovableBenchClock : public ClockSeam
{
public:
    explicit MovableBenchClock(QDateTime *moment) : m_moment(moment) {}
    QDateTime now() const override { return *m_moment; }

private:
    QDateTime *m_moment;
};

// Starts no program: a workbook that an export opens stays closed.
class QuietProcesses : public ProcessSeam
{
public:
    bool startDetached(const QString &, const QStringList &) override { return true; }
    void endProgram(int) override {}
};

// Types text into a line edit, or an editable combo's, key by key, over what it held.
inline void typeKeys(QWidget *field, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        field = combo->lineEdit();
    if (!field)
        return;
    field->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->selectAll();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(edit, &del);
    }
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// Processes events until ready holds, for at most a second; whether it held.
inline bool waitFor(const std::function<bool()> &ready)
{
    QElapsedTimer waited;
    waited.start();
    while (!ready()) {
        if (waited.elapsed() > 1000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A click of the left button at a point of widget: press and release.
inline void clickAt(QWidget *widget, const QPointF &at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The main window loaded and shown at a common screen size, as the benches drive it.
inline FrmUtama *showBenchMainWindow()
{
    FrmUtama *main = Windows::instance<FrmUtama>();
    main->load();
    main->resize(1366, 768);
    main->show();
    QApplication::processEvents();
    return main;
}

// Chooses the entry of a combo's drop-down as the user does: the list opened, the entry
// scrolled to and clicked, the list closed again. False when the entry is not there.
inline bool chooseEntry(QComboBox *combo, const QString &text)
{
    const int index = combo ? combo->findText(text) : -1;
    if (index < 0)
        return false;
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    if (!waitFor([view] { return view->isVisible(); }))
        return false;
    const QModelIndex entry = view->model()->index(index, combo->modelColumn());
    view->scrollTo(entry);
    clickAt(view->viewport(), view->visualRect(entry).center());
    return waitFor([view] { return !view->isVisible(); }) && combo->currentIndex() == index;
}

// Picks a day of the month shown in a date picker's calendar as the user does: the
// drop-down button clicked, the day's cell clicked. The day's number must appear only
// once on the calendar's page (the 11th to the 28th always do).
inline bool pickDay(QDateEdit *picker, const QDate &day)
{
    if (!picker || !picker->calendarPopup())
        return false;
    if (picker->date() == day)
        return true;
    clickAt(picker, QPoint(picker->width() - 5, picker->height() / 2));
    QCalendarWidget *calendar = picker->calendarWidget();
    if (!calendar || !waitFor([calendar] { return calendar->isVisible(); }))
        return false;
    if (calendar->yearShown() != day.year() || calendar->monthShown() != day.month())
        return false;
    auto *days = calendar->findChild<QAbstractItemView *>(
        QStringLiteral("qt_calendar_calendarview"));
    if (!days)
        return false;
    const QAbstractItemModel *model = days->model();
    const int firstRow = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader
                             ? 0
                             : 1;
    const int firstColumn =
        calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    QModelIndex cell;
    int found = 0;
    for (int r = firstRow; r < model->rowCount(); ++r)
        for (int c = firstColumn; c < model->columnCount(); ++c) {
            const QModelIndex at = model->index(r, c);
            if (at.data().toString() == QString::number(day.day())) {
                cell = at;
                ++found;
            }
        }
    if (found != 1)
        return false;
    clickAt(days->viewport(), days->visualRect(cell).center());
    return waitFor([calendar] { return !calendar->isVisible(); }) && picker->date() == day;
}

// Counts the statements SQLite starts on the main connection, each run of a prepared one
// included, so that a timing can say how many it ran; with keep, their text too.
class StatementCount
{
public:
    StatementCount()
    {
        const QVariant handle = driverDatabase(*mainConnection()).driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3 *const *>(handle.constData());
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCount::traced, this);
    }
    ~StatementCount()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    StatementCount(const StatementCount &) = delete;
    StatementCount &operator=(const StatementCount &) = delete;

    int count = 0;
    bool keep = false;
    QStringList texts;

private:
    static int traced(unsigned, void *context, void *statement, void *)
    {
        auto *self = static_cast<StatementCount *>(context);
        ++self->count;
        if (self->keep)
            self->texts << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        return 0;
    }
    sqlite3 *m_db = nullptr;
};

// What a printout sends, counted, holding no sheet.
struct Recorded
{
    int jobs = 0;
    int pages = 0;
    long texts = 0;
    int mostLines = 0; // on one sheet
    bool finished = false;
};

// Keeps the sheets a printout sends, for the bare PDF to draw them again.
class KeepingBackend : public PrintBackend
{
public:
    explicit KeepingBackend(QList<PrintedPage> *pages) : m_pages(pages) {}
    QString begin(const PrintJob &) override
    {
        m_pages->clear();
        return {};
    }
    QString addPage(const PrintedPage &page) override
    {
        m_pages->append(page);
        return {};
    }
    QString finish() override { return {}; }
    void abort() override { m_pages->clear(); }

private:
    QList<PrintedPage> *m_pages;
};

// The sheets that one run of a printout sends, kept once for the bare PDF drawn in turn
// with the printout.
inline QList<PrintedPage> sheetsPrintedBy(const std::function<void()> &print)
{
    QList<PrintedPage> sheets;
    Printing::setBackendFactory([&sheets] { return std::make_unique<KeepingBackend>(&sheets); });
    print();
    Printing::setBackendFactory({});
    return sheets;
}

// The bare counterpart of a printout to PDF: the same texts at the same places of the same
// sheets, drawn by a plain QPdfWriter of the same resolution into a file, one
// QPainter::drawText each, the font set where it changes. The sheets are laid out before.
// False when the file could not be written.
inline bool drawBarePdf(const QList<PrintedPage> &pages, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    constexpr int dpi = 1200;
    constexpr double dotsPerPoint = dpi / 72.0;
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(dpi);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        painter.setPen(Qt::black);
        QString face;
        double size = 0;
        bool bold = false;
        bool italic = false;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            if (p > 0 && !pdf.newPage())
                return false;
            for (const PrintedText &text : pages.at(p).texts) {
                if (face != text.faceUsed || size != text.size || bold != text.bold
                    || italic != text.italic) {
                    face = text.faceUsed;
                    size = text.size;
                    bold = text.bold;
                    italic = text.italic;
                    QFont font(face);
                    font.setPointSizeF(size);
                    font.setBold(bold);
                    font.setItalic(italic);
                    font.setHintingPreference(QFont::PreferNoHinting);
                    font.setKerning(false);
                    painter.setFont(font);
                }
                painter.drawText(
                    QPointF((PageLayout::kMargin + text.position.x()) * dotsPerPoint,
                            (PageLayout::kMargin + text.baseline) * dotsPerPoint),
                    text.text);
            }
        }
        if (!painter.end())
            return false;
    }
    return file.flush() && file.error() == QFileDevice::NoError;
}

class CountingBackend : public PrintBackend
{
public:
    explicit CountingBackend(Recorded *recorded) : m_recorded(recorded) {}
    QString begin(const PrintJob &) override
    {
        ++m_recorded->jobs;
        return {};
    }
    QString addPage(const PrintedPage &page) override
    {
        ++m_recorded->pages;
        m_recorded->texts += page.texts.size();
        for (const PrintedText &text : page.texts)
            m_recorded->mostLines = std::max(m_recorded->mostLines, text.line + 1);
        return {};
    }
    QString finish() override
    {
        m_recorded->finished = true;
        return {};
    }
    void abort() override {}

private:
    Recorded *m_recorded;
};
