#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

// A working window inside the main window: it takes the ribbon's background picture and
// colour, and is told each time it becomes the main window's active child.
class WorkingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WorkingWindow(QWidget *parent = nullptr) : QWidget(parent) {}

    // Brings the home screen to the front and closes this window (its child frame too).
    void closeToHomeScreen();

protected:
    virtual void Activate() {}
    // The ribbon's background; without a main window, the theme's transaction colour.
    void applyBackground();

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
    QPointer<QMdiSubWindow> m_watchedSub;
};
