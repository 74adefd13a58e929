#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

// Where the home screen's elements go, in twips, for a window of outer size W x H.
struct FrmMukaLayout
{
    double clockLeft = 0;
    double clockTop = 0;
    double titleLeft = 0;
    double titleTop = 0;
    double boxLeft = 0;
    double boxTop = 0;
    int wallpaperWidth = 0;
    int wallpaperHeight = 0;
};

// The clock is right-aligned by its fixed width; the title sits left of the centre by
// a sixth of the width, and the decoration is centred on the title's left edge.
FrmMukaLayout layoutFrmMuka(int widthTwips, int heightTwips, int titleWidthTwips,
                            int titleHeightTwips);

// Fixed sizes of the home screen's elements, in twips.
constexpr int kFrmMukaClockWidth = 3615;
constexpr int kFrmMukaClockHeight = 375;
constexpr int kFrmMukaBoxWidth = 2535;
constexpr int kFrmMukaBoxHeight = 2415;

// The home screen: wallpaper, title and clock behind the working windows.
class FrmMuka : public QWidget
{
    Q_OBJECT
public:
    explicit FrmMuka(QWidget *parent = nullptr);

    // What the window does when it is loaded; called once it stands in the main window.
    void load();
    // Shows wallpaper.jpg from beside the program, read afresh.
    void AturBackground();
    // Shows the clock: the day, date and time now.
    void AturPenampilanJam();
    // Shows the stored title, or the built-in one when it is shorter than 5.
    void MenampilkanTitleBar();

    QColor backgroundColor() const { return m_backColor; }
    QPixmap backgroundPicture() const { return m_backPicture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void placeClock();
    void applyLayout();

    QLabel *m_box;
    QLabel *m_title;
    QLabel *m_wallpaper;
    QLabel *m_clock;
    QTimer *m_timer;
    QColor m_backColor;
    QPixmap m_backPicture;
};

// The decoration: two overlapping squares, yellow and orange, on a transparent ground.
QPixmap kotakPicture(const QSize &size);
