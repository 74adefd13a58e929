/*
 * Keeps the link to the running main window and three tables through which windows are opened by
 * name, so that the opening code needs no knowledge of their classes. Registrations fill the
 * tables first; lookups then return a factory or run an opener.
 */
#include "frames/Shell.h"

#include "frames/Windows.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

Shell *g_shell = nullptr;
// Turns null by itself when the window is deleted; shell() tests it before handing out the plain
// pointer above.
QPointer<QWidget> g_shellWindow;

QHash<QString, WindowRegistration> &windowKeys()
{
    // Created at the first call, so even a registration made during static initialisation finds a
    // ready table.
    static QHash<QString, WindowRegistration> keys;
    return keys;
}

QHash<QString, WindowFactory> &reportWindows()
{
    static QHash<QString, WindowFactory> windows;
    return windows;
}

QHash<QString, WindowOpener> &windowOpeners()
{
    static QHash<QString, WindowOpener> openers;
    return openers;
}

} // namespace

Shell *shell()
{
    // The main window counts while it is the remembered single instance: one that is
    // being unloaded or deleted no longer does.
    QWidget *window = g_shellWindow.data();
    if (!window || Windows::find(QLatin1String(window->metaObject()->className())) != window)
        return nullptr;
    return g_shell;
}

void setShell(Shell *shell)
{
    g_shell = shell;
    g_shellWindow = shell ? shell->shellWindow() : nullptr;
}

void registerWorkingWindow(const QString &key, const QString &className,
                           WindowFactory factory)
{
    windowKeys().insert(key, {className, std::move(factory)});
}

const WindowRegistration *registeredWindow(const QString &key)
{
    const auto found = windowKeys().constFind(key);
    // Points into the table, so it should not be kept across a later registration, which can move
    // or replace the entry.
    return found == windowKeys().constEnd() ? nullptr : &found.value();
}

void registerReportWindow(const QString &className, WindowFactory factory)
{
    reportWindows().insert(className, std::move(factory));
}

WindowFactory reportWindowFactory(const QString &className)
{
    return reportWindows().value(className);
}

void registerWindowOpener(const QString &className, WindowOpener opener)
{
    windowOpeners().insert(className, std::move(opener));
}

bool openRegisteredWindow(const QString &className, const QVariant &argument)
{
    const WindowOpener opener = windowOpeners().value(className);
    // An opener registered empty counts as none.
    if (!opener)
        return false;
    opener(argument);
    return true;
}
