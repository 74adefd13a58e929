#include "frames/PseudoModalDialog.h"

#include "frames/Shell.h"
#include "frames/Windows.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

namespace {

QWidget *mainWindow()
{
    Shell *main = shell();
    return main ? main->shellWindow() : nullptr;
}

} // namespace

PseudoModalDialog::PseudoModalDialog(const DialogFrameConfig &frame)
    : QWidget(mainWindow(), fixedDialogFlags(TitleBoxes::Close, frame.toolWindow)),
      m_frame(frame),
      m_keeper(new QTimer(this))
{
    setShownTitle(this, m_frame.title);
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window takes no input behind it; the opener's code goes on after show().
    setWindowModality(Qt::WindowModal);
    m_size = new FixedOuterSize(
        this, twips(0, 0, m_frame.outer.width(), m_frame.outer.height()).size(),
        FixedOuterSize::Centred);
    m_keeper->setObjectName(QStringLiteral("Timer1"));
    m_keeper->setInterval(m_frame.keeperInterval);
    connect(m_keeper, &QTimer::timeout, this, &PseudoModalDialog::keep);
    if (m_frame.keeper != Keeper::None)
        m_keeper->start();
}

void PseudoModalDialog::open()
{
    if (m_closing) {
        // A kept dialog opens again as a new one would: centred, its keeper running.
        m_closing = false;
        m_size->placeAgain();
        if (m_frame.keeper != Keeper::None)
            m_keeper->start();
    }
    show();
    raise();
    activateWindow();
    setMainEnabled(false);
}

void PseudoModalDialog::keepWhenClosed()
{
    m_keepWhenClosed = true;
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void PseudoModalDialog::setMainEnabled(bool enabled)
{
    if (Shell *main = shell())
        main->setEnabledForInput(enabled);
}

void PseudoModalDialog::mainStep(MainStep step, MainStep at)
{
    if (step == at)
        setMainEnabled(true);
}

void PseudoModalDialog::takeFocus()
{
    if (isActiveWindow())
        return;
    raise();
    activateWindow();
}

// The keeper restores what another dialog, closing after this one opened, undid.
void PseudoModalDialog::keep()
{
    if (m_closing)
        return;
    switch (m_frame.keeper) {
    case Keeper::None:
        break;
    case Keeper::FocusThenDisable:
        takeFocus();
        setMainEnabled(false);
        break;
    case Keeper::DisableThenFocus:
        setMainEnabled(false);
        takeFocus();
        break;
    case Keeper::FocusOnly:
        takeFocus();
        break;
    }
}

QLabel *PseudoModalDialog::placeText(const PlacedText &text)
{
    auto *label = new QLabel(text.text, this);
    label->setObjectName(text.name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(text.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text.color);
    label->setPalette(palette);
    label->setWordWrap(text.wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!text.visible)
        label->hide();
    label->move(twips(text.place.x()), twips(text.place.y()));
    if (text.place.width() > 0)
        label->resize(twips(text.place.width()), twips(text.place.height()));
    else
        label->adjustSize();
    return label;
}

void PseudoModalDialog::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        load();
        // A title bar taller than the design allowed for would cut the buttons off.
        const QRect controls = childrenRect();
        m_size->setLeastInner(QSize(controls.right() + 1 + kLeastMargin,
                                    controls.bottom() + 1 + kLeastMargin));
    }
    QWidget::showEvent(event);
}

void PseudoModalDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing
        && Windows::activationCounts(this))
        activated();
}

void PseudoModalDialog::closeEvent(QCloseEvent *event)
{
    // A kept dialog is hidden, not closed: closing drops its native window, which the
    // next opening would make again.
    if (m_keepWhenClosed)
        event->ignore();
    else
        event->accept();
    if (m_closing)
        return;
    m_closing = true;
    m_keeper->stop();
    if (m_keepWhenClosed) {
        const bool hadFocus = windowHandle() && QGuiApplication::focusWindow() == windowHandle();
        hide();
        // As when a closed window goes: its owner takes the focus back. A hidden window
        // could otherwise stay the focus window, and showing it again would not
        // activate it.
        if (hadFocus && parentWidget())
            parentWidget()->window()->activateWindow();
        // Put back as new before the callback, which may open it again: design texts,
        // and the first control to take the focus.
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
        putBack();
    }
    const QString name = QLatin1String(metaObject()->className());
    if (Windows::find(name) == this) {
        Windows::remember(name, nullptr);
        if (m_keepWhenClosed)
            Windows::keepClosed(name, this);
    } else if (m_keepWhenClosed) {
        deleteLater();
    }
    // Copied: the opener may hand a fresh callback to the next instance meanwhile.
    const std::function<void()> closed = m_closed;
    if (m_frame.closedBeforeEnabling && closed)
        closed();
    setMainEnabled(true);
    if (!m_frame.closedBeforeEnabling && closed)
        closed();
}

#include "moc_PseudoModalDialog.cpp"
