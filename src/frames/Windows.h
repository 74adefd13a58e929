#pragma once

#include <QWidget>

// The single instances of the program's windows: created on first use, found
// afterwards, and forgotten when unloaded.
namespace Windows {

QWidget *find(const QString &className);
void remember(const QString &className, QWidget *window);
// Closes and deletes the window (later, so that a window may unload itself).
void unload(const QString &className);

// A closed window kept hidden, to be taken by the next instance() of its class in place
// of a new one: a dialog asked at every scan is not built anew each time.
void keepClosed(const QString &className, QWidget *window);
QWidget *takeClosed(const QString &className);

// Whether a window's becoming active is an activation of its own: not the desktop
// giving the program back its focus, and not a message box of it closing.
bool activationCounts(QWidget *window);

template<typename T>
T *find()
{
    return static_cast<T *>(find(QLatin1String(T::staticMetaObject.className())));
}

template<typename T>
T *instance()
{
    if (T *window = find<T>())
        return window;
    const QString className = QLatin1String(T::staticMetaObject.className());
    T *window = static_cast<T *>(takeClosed(className));
    if (!window)
        window = new T;
    remember(className, window);
    return window;
}

template<typename T>
void unload()
{
    unload(QLatin1String(T::staticMetaObject.className()));
}

} // namespace Windows
