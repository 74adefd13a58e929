#include "attendance/FrmAbsensiFullScreen.h"

#include "admin/SettingsStore.h"
#include "app/Shell.h"
#include "app/Windows.h"
#include "attendance/CheckInPanel.h"
#include "attendance/FrmAbsensi.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>

namespace {

const QString kDesignCaption = QStringLiteral("     ");

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

} // namespace

FrmAbsensiFullScreen::FrmAbsensiFullScreen(QWidget *parent)
    : WorkingWindow(parent), m_panel(new CheckInPanel(this))
{
    // A tool window keeps the kiosk out of the taskbar; without a frame it has no title
    // bar and no window buttons.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    resize(twips(14985), twips(4785));

    const QFont font = sizedFont(QStringLiteral("Arial"), 14.25, true);
    const int tops[] = {600, 960, 1320};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(kDesignCaption, this);
        label->setObjectName(QStringLiteral("TxtHeader0%1").arg(i + 1));
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(palette);
        label->move(twips(7800), twips(tops[i]));
        label->adjustSize();
        m_headers << label;
    }

    m_panel->watchHost();
    connect(m_panel, &CheckInPanel::exitClicked, this, &FrmAbsensiFullScreen::Keluar);
    connect(m_panel, &CheckInPanel::linkClicked, this,
            &FrmAbsensiFullScreen::KembaliKeAbsensi);
    // Without an owner it would outlive the main window.
    if (Shell *main = shell())
        main->whenClosing(this, [this] { close(); });

    // The header lines are read on the connection of this moment, before the kiosk's own.
    showHeaderLines();
    Header();
    JenisSoftware();
    applyBackground();
    OpenDatabaseConnection();
}

FrmAbsensiFullScreen *FrmAbsensiFullScreen::showKiosk()
{
    auto *kiosk = Windows::find<FrmAbsensiFullScreen>();
    // A kiosk that has closed waits only for its deletion.
    if (kiosk && kiosk->isVisible()) {
        bringToFront(kiosk);
        kiosk->Activate();
        return kiosk;
    }
    kiosk = new FrmAbsensiFullScreen;
    Windows::remember(QLatin1String(staticMetaObject.className()), kiosk);
    if (QScreen *screen = kiosk->screen())
        kiosk->setGeometry(screen->geometry());
    kiosk->showMaximized();
    bringToFront(kiosk);
    return kiosk;
}

void FrmAbsensiFullScreen::showHeaderLines()
{
    const auto connection = mainConnection();
    if (!connection)
        return;
    const std::optional<QVariantList> values = settingValues(
        *connection, QStringLiteral("Header"),
        {QLatin1String(Col::Nilai01), QLatin1String(Col::Nilai02), QLatin1String(Col::Nilai03)});
    if (!values)
        return;
    for (int i = 0; i < m_headers.size() && i < values->size(); ++i) {
        const QVariant &value = values->at(i);
        if (value.isNull())
            continue;
        m_headers.at(i)->setText(value.toString());
        m_headers.at(i)->adjustSize();
    }
}

void FrmAbsensiFullScreen::JenisSoftware()
{
    m_panel->JenisSoftware();
}

void FrmAbsensiFullScreen::IsiLV1()
{
    m_panel->IsiLV1();
}

void FrmAbsensiFullScreen::TampilkanDataSiswa()
{
    m_panel->TampilkanDataSiswa();
}

void FrmAbsensiFullScreen::SimpanAbsensi()
{
    m_panel->SimpanAbsensi();
}

void FrmAbsensiFullScreen::BiruSemuaTombol()
{
    m_panel->BiruSemuaTombol();
}

void FrmAbsensiFullScreen::Header()
{
    m_panel->Header();
}

void FrmAbsensiFullScreen::Keluar()
{
    if (Shell *main = shell()) {
        main->FocusHomeScreen();
        bringToFront(main->shellWindow());
    }
    close();
}

void FrmAbsensiFullScreen::KembaliKeAbsensi()
{
    if (Shell *main = shell()) {
        QWidget *window = main->openChild(
            QLatin1String(FrmAbsensi::staticMetaObject.className()),
            [] { return new FrmAbsensi; });
        bringToFront(main->shellWindow());
        if (auto *absensi = qobject_cast<FrmAbsensi *>(window))
            absensi->IsiLV1();
    }
    close();
}

void FrmAbsensiFullScreen::Activate()
{
    IsiLV1();
    m_panel->focusCode();
}

void FrmAbsensiFullScreen::changeEvent(QEvent *event)
{
    WorkingWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && Windows::activationCounts(this))
        Activate();
}

void FrmAbsensiFullScreen::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    m_panel->applyLayout(frameGeometry().size());
}
