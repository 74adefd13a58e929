#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <functional>

class QMdiArea;
class QObject;
class QWidget;

// Makes a working window; null makes none.
using WindowFactory = std::function<QWidget *()>;

// What working windows need of the main window, so that none of them knows it.
class Shell
{
public:
    virtual ~Shell() = default;

    // The main window itself, as the owner of dialogs that belong to it.
    virtual QWidget *shellWindow() = 0;

    // Dialogs "disable" the main window while they are open; kept as state so that
    // the dialog itself stays usable.
    virtual bool isEnabledForInput() const = 0;
    virtual void setEnabledForInput(bool enabled) = 0;

    virtual void FocusHomeScreen() = 0;
    // The area that holds the working windows as maximised children.
    virtual QMdiArea *workingArea() const = 0;
    // Shows a window as a maximised child, made by the factory when it does not exist.
    virtual QWidget *openChild(const QString &className, const WindowFactory &factory) = 0;
    virtual QWidget *findChildWindow(const QString &className) const = 0;
    // The background picture and colour that working windows take from the ribbon.
    virtual QPixmap workingBackground() const = 0;
    virtual QColor workingBackColor() const = 0;

    // Shows the title again, as the settings give it now.
    virtual void MenampilkanTitleBar() = 0;
    // Closes the main window without the exit question, so that the location dialogs
    // can change the database; the caller has lifted the close guard.
    virtual void closeForNewLocation() = 0;
    // Runs the handler, while the receiver lives, when the main window closes; for
    // windows without an owner, which would otherwise outlive it.
    virtual void whenClosing(QObject *receiver, std::function<void()> handler) = 0;
};

// The running main window; null when there is none (as in tests of a window alone),
// or once it has been unloaded.
Shell *shell();
// The main window announces itself on construction.
void setShell(Shell *shell);

// Working windows register the ribbon key that opens them, before the main window
// exists. The window is made on first use and brought to the front afterwards.
void registerWorkingWindow(const QString &key, const QString &className,
                           WindowFactory factory);
struct WindowRegistration
{
    QString className;
    WindowFactory factory;
};
// The registration of a key, exact in letter case; null for an unknown key.
const WindowRegistration *registeredWindow(const QString &key);

// Report windows register under their class name, so that the report hub can open the
// ones that exist without knowing them.
void registerReportWindow(const QString &className, WindowFactory factory);
// The factory of a registered report window; empty for a name nobody registered.
WindowFactory reportWindowFactory(const QString &className);

// A window that another subsystem opens without knowing it, by its class name, with what
// it is opened for (a code, or nothing).
using WindowOpener = std::function<void(const QVariant &argument)>;
void registerWindowOpener(const QString &className, WindowOpener opener);
// Opens the window registered under className; false when none is.
bool openRegisteredWindow(const QString &className, const QVariant &argument = QVariant());
