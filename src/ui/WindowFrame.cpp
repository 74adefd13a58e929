#include "ui/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The frame last seen around a window of each kind of flags.
QHash<int, QMargins> &knownFrames()
{
    static QHash<int, QMargins> frames;
    return frames;
}

int frameKind(const QWidget *window)
{
    return int(window->windowFlags());
}

// A title bar without any box is the one frame that Qt leaves wholly to an X11 window
// manager, which then draws every box; say so in the window manager's own hints.
void hintTitleBarOnly(QWidget *window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const Qt::WindowFlags boxes = Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
        | Qt::WindowSystemMenuHint;
    if (!x11 || !x11->connection() || (window->windowFlags() & boxes))
        return;
    xcb_connection_t *connection = x11->connection();
    static const QByteArray name = QByteArrayLiteral("_MOTIF_WM_HINTS");
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
    if (!atom)
        return;
    enum : quint32 { Functions = 1, Decorations = 2, Move = 4, Border = 2, Title = 8 };
    const quint32 hints[5] = {Functions | Decorations, Move, Border | Title, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        atom->atom, atom->atom, 32, 5, hints);
    xcb_flush(connection);
    free(atom);
}

} // namespace

Qt::WindowFlags fixedDialogFlags(TitleBoxes boxes, bool tool)
{
    Qt::WindowFlags flags = (tool ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint;
    if (boxes == TitleBoxes::Close)
        flags |= Qt::WindowCloseButtonHint;
    return flags;
}

FixedOuterSize::FixedOuterSize(QWidget *window, QSize outer, Placement placement)
    : QObject(window)
    , m_window(window)
    , m_outer(outer)
    , m_placement(placement)
{
    fit(knownFrames().value(frameKind(window)));
    window->installEventFilter(this);
}

QSize FixedOuterSize::innerSize(QSize outer, QMargins frame)
{
    return QSize(std::max(0, outer.width() - frame.left() - frame.right()),
                 std::max(0, outer.height() - frame.top() - frame.bottom()));
}

bool FixedOuterSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        hintTitleBarOnly(m_window);
        if (m_placement == Centred && !m_centredWithFrame)
            centre();
        checkFrame();
        // Some window managers frame the window a moment after it is mapped, without
        // moving it; look again shortly.
        for (int ms : {50, 250})
            QTimer::singleShot(ms, this, &FixedOuterSize::checkFrame);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        checkFrame();
        break;
    default:
        break;
    }
    return false;
}

void FixedOuterSize::checkFrame()
{
    if (!m_window->isVisible())
        return;
    const QWindow *handle = m_window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (frame != m_frame) {
        fit(frame);
        knownFrames().insert(frameKind(m_window), frame);
    }
    if (m_placement == Centred && !m_centredWithFrame && !frame.isNull()) {
        m_centredWithFrame = true;
        centre();
    }
}

void FixedOuterSize::setLeastInner(QSize inner)
{
    m_leastInner = inner;
    fit(m_frame);
}

void FixedOuterSize::fit(QMargins frame)
{
    m_frame = frame;
    m_window->setFixedSize(innerSize(m_outer, frame).expandedTo(m_leastInner));
}

void FixedOuterSize::centre()
{
    const QScreen *screen = m_window->screen();
    if (!screen)
        return;
    QRect outer(QPoint(), m_window->size().grownBy(m_frame));
    outer.moveCenter(screen->availableGeometry().center());
    // A window's position is that of its frame.
    m_window->move(outer.topLeft());
}

void setShownTitle(QWidget *window, const QString &title)
{
    QString doubled = title;
    doubled.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(doubled);
}

QString shownTitle(const QWidget *window)
{
    if (const QWindow *handle = window->windowHandle())
        return handle->title();
    // As Qt makes the shown title of an unmodified window: a lone mark goes, a doubled one
    // shows once.
    QStringList parts = window->windowTitle().split(QStringLiteral("[*][*]"));
    for (QString &part : parts)
        part.remove(QStringLiteral("[*]"));
    return parts.join(QStringLiteral("[*]"));
}

#include "moc_WindowFrame.cpp"
