#pragma once

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QImage;
class QWidget;

// Every effect of the program on the world goes through one of these small
// interfaces, so that tests can answer, fix or record it.

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest
{
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
};

struct FileDialogRequest
{
    QString caption;
    QString folder;
    QString filter;
};

class MessageSeam
{
public:
    virtual ~MessageSeam() = default;
    virtual MsgAnswer ask(QWidget *parent, const MessageRequest &request) = 0;
    // The empty text means the dialog was cancelled.
    virtual QString openFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual QString saveFileName(QWidget *parent, const FileDialogRequest &request) = 0;
};

class ClockSeam
{
public:
    virtual ~ClockSeam() = default;
    virtual QDateTime now() const = 0;
};

// A program whose end the caller hears about: its whole environment, and the file that
// its standard output replaces.
struct ProcessRun
{
    QString program; // an absolute path: nothing is looked up on the search path
    QStringList arguments;
    QProcessEnvironment environment;
    QString outputFile;
};

class ProcessSeam
{
public:
    virtual ~ProcessSeam() = default;
    // Starts a program without waiting for it; false when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    // Starts run and returns at once; done runs later from the event loop with the exit
    // code, or -1 when the program did not start or did not end by itself. This one
    // really starts it, so that a test double can watch a run and pass it on.
    virtual void start(const ProcessRun &run, std::function<void(int exitCode)> done);
    // Ends the process at once: no window's close handling runs. The test double
    // only records the call and returns, so callers return right after it.
    virtual void endProgram(int exitCode) = 0;
};

// The system clipboard: what the user pastes elsewhere next.
class ClipboardSeam
{
public:
    virtual ~ClipboardSeam() = default;
    virtual void setImage(const QImage &image) = 0;
    virtual void setText(const QString &text) = 0;
};

// What the user sees while a statement waits for a lock that another program holds: the
// busy pointer, from the first wait that begins to the last that ends. Waits come in
// pairs and may nest; ranOut says the lock outlasted the wait, so that the statement
// failed as locked.
class WaitSeam
{
public:
    virtual ~WaitSeam() = default;
    virtual void began() = 0;
    virtual void ended(bool ranOut) = 0;
    // A box is about to appear: the normal pointer, whatever waits are still open; those
    // that end later show nothing again, a wait that begins later shows the busy pointer.
    virtual void showNormalPointer() = 0;
};

// While one lives, lock waits keep the normal pointer: for a run whose window shows no
// busy pointer while it works. The waits are still counted, so none is left open.
class QuietWaits
{
public:
    QuietWaits();
    ~QuietWaits();
    QuietWaits(const QuietWaits &) = delete;
    QuietWaits &operator=(const QuietWaits &) = delete;
};

namespace Seams {

MessageSeam &messages();
ClockSeam &clock();
ProcessSeam &processes();
ClipboardSeam &clipboard();
WaitSeam &waits();

// Each setter takes ownership; nullptr puts the real implementation back.
void setMessages(std::unique_ptr<MessageSeam> seam);
void setClock(std::unique_ptr<ClockSeam> seam);
void setProcesses(std::unique_ptr<ProcessSeam> seam);
void setClipboard(std::unique_ptr<ClipboardSeam> seam);
void setWaits(std::unique_ptr<WaitSeam> seam);
// A new real implementation, for a test double that watches the waits and passes them on.
std::unique_ptr<WaitSeam> realWaits();

// Runs task once as the program ends, by endProgram or by leaving its event loop: what a
// run leaves behind for a program it started goes then.
void atProgramEnd(std::function<void()> task);
// Runs and forgets the tasks given so far; the real endProgram calls it, tests may too.
void runProgramEndTasks();

} // namespace Seams

// A message box gives the keys back to the window that was active when it appeared, also
// where the window manager, as the box closes, activates another one (it never falls back
// to a window without a taskbar entry, such as a kiosk): what is typed or scanned next
// lands in the window the operator looks at. That window's activation which follows is
// the box's doing, not the user's: this says so, once, for it.
bool activatedByMessageReturn(QWidget *window);

// Shorthands for the common message boxes; every message of the program goes through them.
MsgAnswer showMessage(const QString &text, const QString &title = {},
                      MsgIcon icon = MsgIcon::None, QWidget *parent = nullptr);
MsgAnswer askQuestion(const QString &text, const QString &title, MsgButtons buttons,
                      MsgAnswer defaultAnswer, MsgIcon icon = MsgIcon::Question,
                      QWidget *parent = nullptr);
