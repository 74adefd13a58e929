#pragma once

#include "base/Seams.h"

#include <QImage>
#include <QList>
#include <QQueue>

#include <functional>
#include <memory>

// Test doubles of the seams. Install them with TestSeams::install(); each test
// case then reads what was shown and started.

class ScriptedMessages : public MessageSeam
{
public:
    // Answers in order; when none is queued, the box's default answer.
    QQueue<MsgAnswer> answers;
    QQueue<QString> openAnswers;
    QQueue<QString> saveAnswers;
    QList<MessageRequest> shown;
    // The pointer over the program's windows as each box shows: the shape put over them,
    // Qt::ArrowCursor where none is.
    QList<Qt::CursorShape> pointers;
    QList<FileDialogRequest> fileDialogs;
    // Runs as each box shows, before it is answered, so a test sees the screen then.
    std::function<void()> beforeAnswer;

    MsgAnswer ask(QWidget *parent, const MessageRequest &request) override;
    QString openFileName(QWidget *parent, const FileDialogRequest &request) override;
    QString saveFileName(QWidget *parent, const FileDialogRequest &request) override;
};

class FixedClock : public ClockSeam
{
public:
    QDateTime moment = QDateTime(QDate(2026, 12, 13), QTime(7, 5, 0));
    QDateTime now() const override { return moment; }
};

class RecordingProcesses : public ProcessSeam
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
    };
    // Every program started, detached or run, in order.
    QList<Start> started;
    QList<int> endings;
    // False: no program starts; a run then ends with -1 from the event loop.
    bool startSucceeds = true;
    // Runs whose end the caller waits for. They are recorded and held, never started,
    // until the test ends one with endRun; with runsReallyStart they are really started.
    QList<ProcessRun> runs;
    bool runsReallyStart = false;

    bool startDetached(const QString &program, const QStringList &arguments) override;
    void start(const ProcessRun &run, std::function<void(int exitCode)> done) override;
    void endProgram(int exitCode) override { endings.append(exitCode); }
    // Ends held run index (0 for the first run) with exitCode, as the event loop would.
    void endRun(int index, int exitCode);

private:
    using HeldRuns = QList<std::function<void(int exitCode)>>;
    static void endHeld(HeldRuns &held, int index, int exitCode);
    // Shared with the ends still posted, which a double gone since must not reach.
    std::shared_ptr<HeldRuns> m_held = std::make_shared<HeldRuns>();
};

// Keeps what was copied, in order, and leaves the desktop's clipboard alone.
class RecordingClipboard : public ClipboardSeam
{
public:
    QList<QImage> images;
    QStringList texts;

    void setImage(const QImage &image) override { images.append(image); }
    void setText(const QString &text) override { texts.append(text); }
};

// Counts the waits for another program's lock that the program shows, and those that the
// lock outlasted; shows no pointer.
class CountingWaits : public WaitSeam
{
public:
    int begun = 0;
    int finished = 0;
    int ranOut = 0;

    void began() override { ++begun; }
    void ended(bool lockRanOut) override
    {
        ++finished;
        ranOut += lockRanOut ? 1 : 0;
    }
    void showNormalPointer() override {}
};

struct TestSeams
{
    ScriptedMessages *messages = nullptr;
    FixedClock *clock = nullptr;
    RecordingProcesses *processes = nullptr;
    RecordingClipboard *clipboard = nullptr;

    // Replaces all seams with fresh doubles and returns them.
    static TestSeams install();
};
