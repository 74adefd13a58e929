#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWidget>

// The title-bar boxes of a fixed-border dialog; it never has a minimise or maximise box.
enum class TitleBoxes { None, Close };

// A dialog window with a title bar and only the boxes given; tool: the small title bar.
Qt::WindowFlags fixedDialogFlags(TitleBoxes boxes, bool tool = false);

// Keeps a fixed-border window at its designed outer size, frame included. The frame is
// known only once a window manager has framed the shown window, so the inside is fixed
// again whenever the frame turns out different, and a centred window is centred again
// the first time. Until then it takes the frame that the last window of its kind had.
class FixedOuterSize : public QObject
{
    Q_OBJECT
public:
    enum Placement { KeepPlace, Centred };

    // Made a child of the window; outer is in pixels.
    FixedOuterSize(QWidget *window, QSize outer, Placement placement);

    QSize outer() const { return m_outer; }
    // The inside never gets smaller than this, so that a frame thicker than the design
    // allowed for never cuts a control off.
    void setLeastInner(QSize inner);
    // A window shown again is placed as at its first showing.
    void placeAgain() { m_centredWithFrame = false; }
    QMargins frame() const { return m_frame; }

    // The inside of a window of this outer size within this frame.
    static QSize innerSize(QSize outer, QMargins frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit(QMargins frame);
    void centre();
    void checkFrame();

    QWidget *m_window;
    QSize m_outer;
    Placement m_placement;
    QMargins m_frame;
    QSize m_leastInner;
    bool m_centredWithFrame = false;
};

// Shows a title exactly as given: Qt reads "[*]" as the place of the modified mark and
// shows a doubled one as the text itself.
void setShownTitle(QWidget *window, const QString &title);
// What a title bar shows for the window's title.
QString shownTitle(const QWidget *window);
