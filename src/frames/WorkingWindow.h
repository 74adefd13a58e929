#pragma once

#include <QPixmap>
#include <QPointer>
#include <QRect>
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

    // The main window opens its children maximised; a child given a place here (in twips,
    // in the working area) keeps it in normal state instead.
    void keepNormalPlace(const QRect &placeTwips);

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyNormalPlace();

    QRect m_normalPlace;
    QPixmap m_background;
    QPointer<QMdiSubWindow> m_watchedSub;
};
