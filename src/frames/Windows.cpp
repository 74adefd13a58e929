#include "frames/Windows.h"

#include "base/Seams.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace {

QHash<QString, QPointer<QWidget>> &registry()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

QHash<QString, QPointer<QWidget>> &closedWindows()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

// What is known of a window that had the focus, kept also once the window is gone: a
// dialog that closes is often deleted before the focus moves on.
struct FocusHolder
{
    QPointer<QWidget> widget;
    bool ours = false; // a window of the program, not the focus leaving it
    QPointer<QWidget> messageBoxOwner; // the window a message box was shown over
};

// The program's window that had the focus before the current one, and the current one.
FocusHolder g_previous;
FocusHolder g_current;

void trackFocus()
{
    static bool connected = false;
    if (connected || !qApp)
        return;
    connected = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *window) {
        QWidget *widget = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == window)
                widget = top;
        }
        g_previous = g_current;
        g_current = FocusHolder();
        g_current.widget = widget;
        g_current.ours = widget != nullptr;
        if (qobject_cast<QMessageBox *>(widget) && widget->parentWidget())
            g_current.messageBoxOwner = widget->parentWidget()->window();
    });
}

} // namespace

namespace Windows {

bool activationCounts(QWidget *window)
{
    trackFocus();
    // Given back by a message box, perhaps after the window manager chose another window.
    if (activatedByMessageReturn(window))
        return false;
    static QList<QPointer<QWidget>> activatedBefore;
    const bool first = !activatedBefore.contains(QPointer<QWidget>(window));
    if (first) {
        activatedBefore.append(window);
        return true;
    }
    // Qt may report the new focus window before or after the activation itself.
    const FocusHolder &previous = g_current.widget == window ? g_previous : g_current;
    if (!previous.ours)
        return false; // the focus came back from another program
    if (previous.messageBoxOwner == window)
        return false;
    return true;
}

QWidget *find(const QString &className)
{
    return registry().value(className).data();
}

void remember(const QString &className, QWidget *window)
{
    registry().insert(className, window);
}

void keepClosed(const QString &className, QWidget *window)
{
    QPointer<QWidget> &kept = closedWindows()[className];
    // One is kept of a class; another closed meanwhile is deleted as usual.
    if (kept && kept != window)
        kept->deleteLater();
    kept = window;
}

QWidget *takeClosed(const QString &className)
{
    return closedWindows().take(className).data();
}

void unload(const QString &className)
{
    QPointer<QWidget> window = registry().take(className);
    if (!window)
        return;
    window->hide();
    window->deleteLater();
}

} // namespace Windows
