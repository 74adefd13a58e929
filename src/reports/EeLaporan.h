#pragma once

#include "frames/WorkingWindow.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QVector>

class BubbleButton;
class QFrame;
class QLabel;

// The report hub: six panels of links, each opening the report window it names.
class EeLaporan : public WorkingWindow
{
    Q_OBJECT
public:
    explicit EeLaporan(QWidget *parent = nullptr);

    // Turns every link blue.
    void BiruSemuaTombol();

    // The strip picture of every panel, at its own 159 x 25 pixels.
    static QImage headerPicture();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Link
    {
        QLabel *label = nullptr;
        QString window; // the class name it opens; empty for none
    };

    void load();
    void openLink(const Link &link);

    QVector<QFrame *> m_panels;
    QVector<Link> m_links;
    QPointer<QLabel> m_pressed;
    BubbleButton *m_keluar = nullptr;
};
