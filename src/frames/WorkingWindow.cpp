/*
 * Fills a child of the main window with the shell's picture and colour, holds it at a chosen place
 * instead of maximised, and reports its activations. The background step stores the picture that
 * painting draws later. The stored place is applied when it is set, at a showing and when the
 * frame changes state, and Activate() is reached through the MDI area's signal, connected once the
 * window is shown in a frame.
 */
#include "frames/WorkingWindow.h"

#include "frames/Shell.h"
#include "ui/AaaaTheme.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

void WorkingWindow::applyBackground()
{
    QColor back = aaaaTheme().PictureTransaksi();
    if (Shell *main = shell()) {
        m_background = main->workingBackground();
        back = main->workingBackColor();
    }
    fillBackground(this, back);
}

void WorkingWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_background.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_background);
    }
}

void WorkingWindow::keepNormalPlace(const QRect &placeTwips)
{
    m_normalPlace = placeTwips;
    applyNormalPlace();
}

void WorkingWindow::applyNormalPlace()
{
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Leaving the maximised state raises another state change, which comes back here through the
    // filter; the frame is then no longer maximised, so that call ends here.
    if (m_normalPlace.isNull() || !frame || !frame->isMaximized())
        return;
    frame->showNormal();
    frame->setGeometry(twips(m_normalPlace.x(), m_normalPlace.y(), m_normalPlace.width(),
                             m_normalPlace.height()));
}

bool WorkingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange)
        applyNormalPlace();
    return QWidget::eventFilter(watched, event);
}

void WorkingWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (sub && !m_normalPlace.isNull()) {
        // Installed again at each showing: Qt keeps one filter per object.
        sub->installEventFilter(this);
        applyNormalPlace();
    }
    // A later showing in the same frame stops here, as a second connection would run Activate()
    // twice for one activation.
    if (!sub || sub == m_watchedSub || !sub->mdiArea())
        return;
    m_watchedSub = sub;
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *active) {
        if (active && active == m_watchedSub)
            Activate();
    });
    // The frame may have become active before the connection existed, so its state is asked once.
    if (sub->mdiArea()->activeSubWindow() == sub)
        Activate();
}

void WorkingWindow::closeToHomeScreen()
{
    if (Shell *main = shell())
        main->FocusHomeScreen();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

#include "moc_WorkingWindow.cpp"
