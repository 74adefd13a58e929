/*
 * Stands in for message boxes, file dialogs and started programs: calls are recorded and answered
 * from queues that the test fills beforehand. Runs are held as callbacks until the test ends them,
 * or fail by themselves from the event loop when starting is set to fail. Installing hands the
 * doubles to the seams and keeps plain pointers for the test to look through.
 */
#include "TestSeams.h"

#include "data/Passwords.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include <utility>

MsgAnswer ScriptedMessages::ask(QWidget *, const MessageRequest &request)
{
    // A program without windows has no pointer to show.
    const QCursor *pointer = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                 ? QGuiApplication::overrideCursor()
                                 : nullptr;
    pointers.append(pointer ? pointer->shape() : Qt::ArrowCursor);
    // Runs before the request is recorded and the queue is read, so it can still queue the answer
    // to this very box, but does not yet find it in shown.
    if (beforeAnswer)
        beforeAnswer();
    shown.append(request);
    if (!answers.isEmpty())
        return answers.dequeue();
    return request.defaultAnswer;
}

QString ScriptedMessages::openFileName(QWidget *, const FileDialogRequest &request)
{
    fileDialogs.append(request);
    return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
}

QString ScriptedMessages::saveFileName(QWidget *, const FileDialogRequest &request)
{
    fileDialogs.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
}

bool RecordingProcesses::startDetached(const QString &program, const QStringList &arguments)
{
    started.append({program, arguments});
    return startSucceeds;
}

void RecordingProcesses::start(const ProcessRun &run, std::function<void(int exitCode)> done)
{
    runs.append(run);
    started.append({run.program, run.arguments});
    if (runsReallyStart) {
        // A run really started is not held, so endRun's index counts only the held ones.
        ProcessSeam::start(run, std::move(done));
        return;
    }
    m_held->append(std::move(done));
    if (!startSucceeds) {
        const int index = int(m_held->size()) - 1;
        const std::weak_ptr<HeldRuns> held = m_held;
        // The zero timer lets start() return before done is called, as with a real failure. The
        // index stays right because held runs are emptied in place and not removed.
        QTimer::singleShot(0, [held, index] {
            if (const std::shared_ptr<HeldRuns> alive = held.lock())
                endHeld(*alive, index, -1);
        });
    }
}

void RecordingProcesses::endRun(int index, int exitCode)
{
    endHeld(*m_held, index, exitCode);
}

void RecordingProcesses::endHeld(HeldRuns &held, int index, int exitCode)
{
    if (index < 0 || index >= held.size() || !held.at(index))
        return;
    // Each run ends once; done may start the next run, which grows the list.
    const std::function<void(int)> done = std::exchange(held[index], nullptr);
    done(exitCode);
}

TestSeams TestSeams::install()
{
    TestSeams seams;
    auto messages = std::make_unique<ScriptedMessages>();
    auto clock = std::make_unique<FixedClock>();
    auto processes = std::make_unique<RecordingProcesses>();
    auto clipboard = std::make_unique<RecordingClipboard>();
    // Taken before the moves below, which give the doubles away. The pointers hold only as long as
    // the seams keep these doubles.
    seams.messages = messages.get();
    seams.clock = clock.get();
    seams.processes = processes.get();
    seams.clipboard = clipboard.get();
    Seams::setMessages(std::move(messages));
    Seams::setClock(std::move(clock));
    Seams::setProcesses(std::move(processes));
    Seams::setClipboard(std::move(clipboard));
    // The program hashes at the interactive cost; a test checks that, the rest go quickly.
    setPasswordCost(lowestPasswordCost());
    return seams;
}
