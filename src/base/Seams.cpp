/*
 * Supplies the working message boxes, file dialogs, clock, processes, clipboard and busy pointer,
 * each kept in a slot that builds the real one on first use unless a setter has put another there.
 * Messages pass through one helper that notes the focused widget, asks the current seam, then
 * hands the focus back. The busy pointer depends on two counts, the open waits and the quiet runs,
 * and every box or file dialog clears it first. Tasks for the program's end gather in one list,
 * emptied by whichever end comes first.
 */
#include "Seams.h"

#include "base/FileDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include <cstdlib>
#include <vector>

namespace {

// The normal pointer for a box the user must read and answer: no wait's busy pointer, nor
// any other the program has put over its windows.
void showNormalPointer()
{
    // Through the seam first, so that RealWaits clears m_shown as well: were its cursor only
    // popped below, the flag would stay true and later waits would show no busy pointer.
    Seams::waits().showNormalPointer();
    // Override cursors form a stack, so one restore may only uncover another; the loop empties it.
    // Without a GUI application there is no stack to touch.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

class RealMessages : public MessageSeam
{
public:
    MsgAnswer ask(QWidget *parent, const MessageRequest &request) override
    {
        showNormalPointer();
        QMessageBox box(parent);
        box.setText(request.text);
        box.setWindowTitle(request.title);
        switch (request.icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        QList<QPair<QPushButton *, MsgAnswer>> buttons;
        auto add = [&](const QString &text, QMessageBox::ButtonRole role, MsgAnswer answer) {
            QPushButton *button = box.addButton(text, role);
            buttons.append({button, answer});
            // A default answer that has no button in the chosen set, such as Ok with YesNo,
            // matches nothing here and leaves the choice of default button to Qt.
            if (answer == request.defaultAnswer)
                box.setDefaultButton(button);
        };
        switch (request.buttons) {
        case MsgButtons::Ok:
            add(QStringLiteral("OK"), QMessageBox::AcceptRole, MsgAnswer::Ok);
            break;
        case MsgButtons::OkCancel:
            add(QStringLiteral("OK"), QMessageBox::AcceptRole, MsgAnswer::Ok);
            add(QStringLiteral("Cancel"), QMessageBox::RejectRole, MsgAnswer::Cancel);
            break;
        case MsgButtons::YesNo:
            add(QStringLiteral("Yes"), QMessageBox::YesRole, MsgAnswer::Yes);
            add(QStringLiteral("No"), QMessageBox::NoRole, MsgAnswer::No);
            break;
        case MsgButtons::YesNoCancel:
            add(QStringLiteral("Yes"), QMessageBox::YesRole, MsgAnswer::Yes);
            add(QStringLiteral("No"), QMessageBox::NoRole, MsgAnswer::No);
            add(QStringLiteral("Cancel"), QMessageBox::RejectRole, MsgAnswer::Cancel);
            break;
        case MsgButtons::RetryCancel:
            add(QStringLiteral("Retry"), QMessageBox::AcceptRole, MsgAnswer::Retry);
            add(QStringLiteral("Cancel"), QMessageBox::RejectRole, MsgAnswer::Cancel);
            break;
        }
        box.exec();
        for (const auto &entry : buttons) {
            if (box.clickedButton() == entry.first)
                return entry.second;
        }
        // Closed from the title bar: the answer of the escape button.
        switch (request.buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::YesNo: return MsgAnswer::No;
        // OkCancel, YesNoCancel and RetryCancel all end here, so closing the box never counts as
        // agreement.
        default: return MsgAnswer::Cancel;
        }
    }

    QString openFileName(QWidget *parent, const FileDialogRequest &request) override
    {
        // File dialogs do not pass through askGivingFocusBack, so the pointer is reset here.
        showNormalPointer();
        return chooseFile(parent, request, QFileDialog::AcceptOpen);
    }

    QString saveFileName(QWidget *parent, const FileDialogRequest &request) override
    {
        showNormalPointer();
        return chooseFile(parent, request, QFileDialog::AcceptSave);
    }
};

class RealClock : public ClockSeam
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class RealProcesses : public ProcessSeam
{
public:
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }

    void endProgram(int exitCode) override
    {
        // Must come before _Exit, which runs no destructors or exit handlers: the routine
        // registered with Qt would never get its turn.
        Seams::runProgramEndTasks();
        std::_Exit(exitCode);
    }
};

class RealClipboard : public ClipboardSeam
{
public:
    void setImage(const QImage &image) override
    {
        if (QClipboard *board = QGuiApplication::clipboard())
            board->setImage(image);
    }
    void setText(const QString &text) override
    {
        if (QClipboard *board = QGuiApplication::clipboard())
            board->setText(text);
    }
};

// How many runs that keep the normal pointer are under way.
int g_quietWaits = 0;

// The busy pointer over every window of the program while any wait is open; the waits are
// counted, so that nested and repeated ones leave no pointer behind.
class RealWaits : public WaitSeam
{
public:
    ~RealWaits() override { hide(); }

    void began() override
    {
        // Counted before the early return, so that the matching ended() balances even when no
        // pointer is shown. Two nested waits take m_open through 1, 2, 1, 0: the cursor is set at
        // the first step and removed at the last.
        ++m_open;
        if (m_shown || g_quietWaits > 0
            || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_shown = true;
    }

    void ended(bool) override
    {
        // An ended() without its began() must not push the count below zero, or the next wait
        // would bring it to 0 instead of 1 and the count would stay wrong.
        if (m_open > 0)
            --m_open;
        if (m_open == 0)
            hide();
    }

    void showNormalPointer() override { hide(); }

private:
    void hide()
    {
        if (!m_shown)
            return;
        m_shown = false;
        // Gone with the application as the program ends.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }

    int m_open = 0;
    bool m_shown = false;
};

// Setting seam to null makes the next get() build a fresh Real with fresh state. Replacing it
// destroys the old object, so a reference from get() must not be kept across a setter call.
template<typename Seam, typename Real>
struct Slot
{
    std::unique_ptr<Seam> seam;
    Seam &get()
    {
        if (!seam)
            seam = std::make_unique<Real>();
        return *seam;
    }
};

Slot<MessageSeam, RealMessages> g_messages;
Slot<ClockSeam, RealClock> g_clock;
Slot<ProcessSeam, RealProcesses> g_processes;
Slot<ClipboardSeam, RealClipboard> g_clipboard;
Slot<WaitSeam, RealWaits> g_waits;

// The window a box has handed the keys back to, until its activation is seen.
QPointer<QWidget> g_returnedTo;

// Asks the seam, then gives the keys back to the window that had them.
MsgAnswer askGivingFocusBack(QWidget *parent, const MessageRequest &request)
{
    // Guarded pointers, as the box runs an event loop in which the window or its focused widget
    // may be deleted.
    QPointer<QWidget> active = QApplication::activeWindow();
    if (!active && parent)
        active = parent->window();
    QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
    // Repeated here although RealMessages does it too, because a replacement seam need not.
    showNormalPointer();
    const MsgAnswer answer = Seams::messages().ask(parent, request);
    if (!active || !active->isVisible())
        return answer;
    // While the box was open the widget may have moved to another window, been hidden or been
    // disabled; it gets the focus only if it can still use it.
    if (focus && focus->window() == active && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    if (QApplication::activeWindow() != active) {
        // Noted only when another window is active, as only then is an activation due, and before
        // activateWindow() so that the event finds it set.
        g_returnedTo = active;
        active->raise();
        active->activateWindow();
    }
    return answer;
}

std::vector<std::function<void()>> &programEndTasks()
{
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

} // namespace

bool activatedByMessageReturn(QWidget *window)
{
    // The null test matters: g_returnedTo is itself null when nothing is pending, and would equal
    // a null window.
    if (!window || g_returnedTo != window)
        return false;
    g_returnedTo.clear();
    return true;
}

void ProcessSeam::start(const ProcessRun &run, std::function<void(int exitCode)> done)
{
    // Has no parent: it lives until finish schedules its deletion, which is deferred because
    // finish runs inside one of its own signals.
    auto *process = new QProcess;
    process->setProgram(run.program);
    process->setArguments(run.arguments);
    process->setProcessEnvironment(run.environment);
    // A program that reads its input meets the end of file at once instead of waiting.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(run.outputFile, QIODevice::Truncate);
    // Its complaints go to our own error output, never into the output file.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Exactly one of the two signals ends a run.
    auto finish = [process, done = std::move(done)](int exitCode) {
        const std::function<void(int)> call = done; // outlives the connections it ends
        process->disconnect();
        process->deleteLater();
        if (call)
            call(exitCode);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [finish](int exitCode, QProcess::ExitStatus status) {
                         finish(status == QProcess::NormalExit ? exitCode : -1);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                         // Other errors are passed over: a crash, for one, is also followed by
                         // finished, which reports -1 itself.
                         if (error == QProcess::FailedToStart)
                             finish(-1);
                     });
    process->start();
}

namespace Seams {

MessageSeam &messages() { return g_messages.get(); }
ClockSeam &clock() { return g_clock.get(); }
ProcessSeam &processes() { return g_processes.get(); }
ClipboardSeam &clipboard() { return g_clipboard.get(); }
WaitSeam &waits() { return g_waits.get(); }

void setMessages(std::unique_ptr<MessageSeam> seam) { g_messages.seam = std::move(seam); }
void setClock(std::unique_ptr<ClockSeam> seam) { g_clock.seam = std::move(seam); }
void setProcesses(std::unique_ptr<ProcessSeam> seam) { g_processes.seam = std::move(seam); }

void atProgramEnd(std::function<void()> task)
{
    // The static's initialiser runs once, so Qt gets a single post routine however many tasks are
    // added. It runs as the application object is destroyed.
    static const bool registered = [] {
        qAddPostRoutine(runProgramEndTasks);
        return true;
    }();
    Q_UNUSED(registered);
    programEndTasks().push_back(std::move(task));
}

void runProgramEndTasks()
{
    std::vector<std::function<void()>> tasks;
    // Swapped out before running, so a task may add another without disturbing the loop, and a
    // second call does not repeat these. A task added meanwhile waits for the next call.
    tasks.swap(programEndTasks());
    for (const std::function<void()> &task : tasks)
        task();
}
void setClipboard(std::unique_ptr<ClipboardSeam> seam) { g_clipboard.seam = std::move(seam); }
void setWaits(std::unique_ptr<WaitSeam> seam) { g_waits.seam = std::move(seam); }
std::unique_ptr<WaitSeam> realWaits() { return std::make_unique<RealWaits>(); }

} // namespace Seams

QuietWaits::QuietWaits()
{
    ++g_quietWaits;
    // Removes a pointer that an earlier wait has already put up; the raised count only holds back
    // new ones.
    Seams::waits().showNormalPointer();
}

QuietWaits::~QuietWaits()
{
    // Waits still open now stay without a busy pointer; the next began() outside any quiet run
    // shows it.
    --g_quietWaits;
}

MsgAnswer showMessage(const QString &text, const QString &title, MsgIcon icon, QWidget *parent)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    // The buttons and default answer keep the request's initial values, a lone OK.
    return askGivingFocusBack(parent, request);
}

MsgAnswer askQuestion(const QString &text, const QString &title, MsgButtons buttons,
                      MsgAnswer defaultAnswer, MsgIcon icon, QWidget *parent)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultAnswer = defaultAnswer;
    return askGivingFocusBack(parent, request);
}
