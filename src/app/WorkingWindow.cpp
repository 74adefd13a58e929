/*
 * Gives a child window the shell's background and tells it when it becomes active. applyBackground
 * stores the picture that paintEvent draws, and showEvent ties the window to its child frame,
 * which it looks up as the parent at the time of showing.
 */
#include "app/WorkingWindow.h"

#include "app/Shell.h"
#include "ui/AaaaTheme.h"
#include "ui/Twips.h"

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

void WorkingWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Every show passes here; connecting again to the same frame would call Activate() twice for
    // one activation.
    if (!sub || sub == m_watchedSub || !sub->mdiArea())
        return;
    m_watchedSub = sub;
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *active) {
        if (active && active == m_watchedSub)
            Activate();
    });
    // The frame may have become active before the connection existed, so that activation is caught
    // up here.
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
