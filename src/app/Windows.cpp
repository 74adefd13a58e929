#include "Windows.h"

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

// The program's window that had the focus before the current one; null when the
// focus came from outside the program.
QPointer<QWidget> g_previous;
QPointer<QWidget> g_current;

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
        g_current = widget;
    });
}

} // namespace

namespace Windows {

bool activationCounts(QWidget *window)
{
    trackFocus();
    static QList<QPointer<QWidget>> activatedBefore;
    const bool first = !activatedBefore.contains(QPointer<QWidget>(window));
    if (first) {
        activatedBefore.append(window);
        return true;
    }
    // Qt may report the new focus window before or after the activation itself.
    QWidget *previous = g_current == window ? g_previous.data() : g_current.data();
    if (!previous)
        return false; // the focus came back from another program
    if (qobject_cast<QMessageBox *>(previous) && previous->parentWidget()
        && previous->parentWidget()->window() == window)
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

void unload(const QString &className)
{
    QPointer<QWidget> window = registry().take(className);
    if (!window)
        return;
    window->hide();
    window->deleteLater();
}

} // namespace Windows
