#include "Windows.h"

#include <QHash>
#include <QPointer>

namespace {

QHash<QString, QPointer<QWidget>> &registry()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

} // namespace

namespace Windows {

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
