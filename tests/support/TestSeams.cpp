#include "TestSeams.h"

MsgAnswer ScriptedMessages::ask(QWidget *, const MessageRequest &request)
{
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
    ProcessSeam::start(run, std::move(done));
}

TestSeams TestSeams::install()
{
    TestSeams seams;
    auto messages = std::make_unique<ScriptedMessages>();
    auto clock = std::make_unique<FixedClock>();
    auto processes = std::make_unique<RecordingProcesses>();
    auto clipboard = std::make_unique<RecordingClipboard>();
    seams.messages = messages.get();
    seams.clock = clock.get();
    seams.processes = processes.get();
    seams.clipboard = clipboard.get();
    Seams::setMessages(std::move(messages));
    Seams::setClock(std::move(clock));
    Seams::setProcesses(std::move(processes));
    Seams::setClipboard(std::move(clipboard));
    return seams;
}
