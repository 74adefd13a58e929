#include "FrmMuka.h"

#include "data/SettingsStore.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "frames/SharedText.h"
#include "frames/Shell.h"
#include "base/TextValues.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "ui/AaaaTheme.h"
#include "ui/RibbonBar.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int kTickMs = 500;
constexpr int kClockTop = 240;

int toPixels(double twips)
{
    return qRound(twips / 15.0);
}

// The main window's ribbon: the one of the window that holds the home screen.
RibbonBar *mainRibbon(QWidget *home)
{
    const QString name = QStringLiteral("RibbonBar1");
    if (home->window() != home) {
        if (auto *ribbon = home->window()->findChild<RibbonBar *>(name))
            return ribbon;
    }
    if (QWidget *main = Windows::find(QStringLiteral("FrmUtama")))
        return main->findChild<RibbonBar *>(name);
    return nullptr;
}

} // namespace

FrmMukaLayout layoutFrmMuka(int widthTwips, int heightTwips, int titleWidthTwips,
                            int titleHeightTwips)
{
    const double w = widthTwips;
    const double h = heightTwips;
    FrmMukaLayout layout;
    layout.clockLeft = w - kFrmMukaClockWidth;
    layout.clockTop = kClockTop;
    layout.wallpaperWidth = widthTwips;
    layout.wallpaperHeight = heightTwips;
    layout.titleLeft = (w - (w / 6 + titleWidthTwips)) / 2;
    layout.titleTop = (h - titleHeightTwips) / 2;
    layout.boxTop = (h - kFrmMukaBoxHeight) / 2;
    layout.boxLeft = layout.titleLeft - kFrmMukaBoxWidth / 2.0;
    return layout;
}

QPixmap kotakPicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = qMin(size.width(), size.height()) * 0.62;
    const QRectF back(size.width() - side, size.height() - side, side, side);
    const QRectF front(0, 0, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 140, 0));
    painter.drawRect(back);
    painter.setBrush(QColor(255, 215, 0, 225)); // a little see-through where they overlap
    painter.drawRect(front);
    return picture;
}

FrmMuka::FrmMuka(QWidget *parent)
    : QWidget(parent)
    , m_box(new QLabel(this))
    , m_title(new QLabel(this))
    , m_wallpaper(new QLabel(this))
    , m_clock(new QLabel(this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmMuka"));
    setWindowTitle(QString());
    resize(toPixels(13275), toPixels(8715));

    // Created bottom first, so that each element is drawn over the ones before it.
    m_box->setObjectName(QStringLiteral("imgKotak"));
    m_box->setScaledContents(true);
    m_box->resize(toPixels(kFrmMukaBoxWidth), toPixels(kFrmMukaBoxHeight));
    m_box->setPixmap(kotakPicture(m_box->size()));
    m_box->hide();

    m_title->setObjectName(QStringLiteral("TxtJudul"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_title->hide();

    // Stretched to its element; empty until a wallpaper loads, so nothing shows.
    m_wallpaper->setObjectName(QStringLiteral("Image1"));
    m_wallpaper->setScaledContents(true);

    m_clock->setObjectName(QStringLiteral("LblLihatSekarang"));
    QFont clockFont(QStringLiteral("MS Sans Serif"));
    clockFont.setPointSizeF(13.5);
    m_clock->setFont(clockFont);
    m_clock->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_clock->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_clock->setFixedSize(toPixels(kFrmMukaClockWidth), toPixels(kFrmMukaClockHeight));
    m_clock->hide();

    m_timer->setObjectName(QStringLiteral("TimerJam"));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &FrmMuka::AturPenampilanJam);
    m_timer->start();
}

void FrmMuka::load()
{
    // Each step stands alone: one that cannot be done leaves the others running.
    m_backColor = aaaaTheme().PictureTransaksi();
    if (RibbonBar *ribbon = mainRibbon(this)) {
        // In the main window, the one picture it decoded for every window it holds.
        Shell *main = shell();
        m_backPicture = main && main->shellWindow() == window() ? main->workingBackground()
                                                                : ribbon->LoadBackground();
        m_backColor = ribbon->BackColor();
    }
    update();
    MenampilkanTitleBar();
    AturBackground();
}

void FrmMuka::AturBackground()
{
    // Read afresh every time: a new file of the same name must show at once.
    const QString file = programFolder() + QStringLiteral("/wallpaper.jpg");
    QImage picture;
    // A database kept under that name must not be opened by anything but SQLite.
    if (Connection::isOpenDatabaseFile(file) || !picture.load(file))
        return; // the picture shown so far stays
    m_wallpaper->setPixmap(QPixmap::fromImage(picture));
}

void FrmMuka::AturPenampilanJam()
{
    m_clock->setText(FormatDayDateText(Seams::clock().now()));
    m_clock->show();
}

void FrmMuka::MenampilkanTitleBar()
{
    QString title = programState().BuiltInTitle;
    const auto connection = mainConnection();
    if (const auto stored =
            connection ? settingText(*connection, QStringLiteral("TitleBar")) : std::nullopt)
        if (TrimBlanks(*stored).size() >= 5)
            title = *stored;
    m_title->setText(title);
    m_title->adjustSize();
    applyLayout();
}

void FrmMuka::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backColor.isValid())
        painter.fillRect(rect(), m_backColor);
    if (!m_backPicture.isNull())
        painter.drawPixmap(0, 0, m_backPicture); // at its own size, not tiled
}

void FrmMuka::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
    m_box->show();
    m_title->show();
}

bool FrmMuka::event(QEvent *event)
{
    // Brought to the front inside the main window: the clock goes to its place again.
    if (event->type() == QEvent::ParentChange) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            connect(sub, &QMdiSubWindow::aboutToActivate, this, &FrmMuka::placeClock,
                    Qt::UniqueConnection);
    }
    return QWidget::event(event);
}

void FrmMuka::placeClock()
{
    const FrmMukaLayout layout = layoutFrmMuka(width() * 15, height() * 15, 0, 0);
    m_clock->move(toPixels(layout.clockLeft), toPixels(layout.clockTop));
}

void FrmMuka::applyLayout()
{
    const QSize title = m_title->size();
    const FrmMukaLayout layout =
        layoutFrmMuka(width() * 15, height() * 15, title.width() * 15, title.height() * 15);
    placeClock();
    m_wallpaper->setGeometry(0, 0, toPixels(layout.wallpaperWidth),
                             toPixels(layout.wallpaperHeight));
    m_title->move(toPixels(layout.titleLeft), toPixels(layout.titleTop));
    m_box->move(toPixels(layout.boxLeft), toPixels(layout.boxTop));
}

#include "moc_FrmMuka.cpp"
