#pragma once

#include "app/ProgramState.h"
#include "base/Seams.h"
#include "data/Database.h"
#include "data/RecordSet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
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

// Runs the measuring program in a home of its own, so that printouts and workbooks land
// in its documents folder, and without a screen unless one is asked for.
inline void useBenchHome(const QTemporaryDir &home)
{
    // An empty config folder makes the documents folder home/Documents.
    QDir().mkpath(home.path() + QStringLiteral("/.config"));
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Makes an empty SQLite file in dir and opens the shared connection on it, as a shop's
// first start does; false, said on stderr, when it cannot.
inline bool openEmptyBenchDatabase(const QTemporaryDir &dir)
{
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

inline void click(QWidget *button)
{
    const QPointF centre = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

inline void pressEnter(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A statement stepped through once on the main connection, every value of every row
// touched: the bare counterpart of a list's fill. The rows read, -1 when it failed.
inline int stepThrough(const QString &sql, const QVariantList &parameters = {})
{
    QSqlQuery query(mainConnection()->database());
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &value : parameters)
        query.addBindValue(value);
    if (!query.exec())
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
