#include "ui/EscapeKey.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace {

const char kKeepOpen[] = "tirvaloKeepOpenOnEscape";

bool closesOnEscape(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Dialog || type == Qt::Tool)
           && !window->windowFlags().testFlag(Qt::FramelessWindowHint)
           && !qobject_cast<const QDialog *>(window) && !window->property(kKeepOpen).toBool();
}

class EscapeCloses : public QObject
{
public:
    using QObject::QObject;

protected:
    // A key a control does not use travels up to its window, which sees it last: only
    // there does Escape close, so an open editor or list keeps its own use of the key.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape
            || (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || !closesOnEscape(window))
            return false;
        window->close();
        return true;
    }
};

} // namespace

void installEscapeCloses()
{
    static EscapeCloses *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new EscapeCloses(qApp);
    qApp->installEventFilter(installed);
}

void keepOpenOnEscape(QWidget *window)
{
    window->setProperty(kKeepOpen, true);
}
