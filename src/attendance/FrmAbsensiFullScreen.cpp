/*
 * Hosts a check-in panel in a separate window that fills the screen. showKiosk reuses a visible
 * kiosk or makes a new one; when the window becomes active and that activation counts, its list is
 * refilled and the code box focused. Both ways out bring the main window forward, if there is one,
 * and then close the kiosk.
 */
#include "attendance/FrmAbsensiFullScreen.h"

#include "frames/FullScreenWindow.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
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

FrmAbsensiFullScreen::FrmAbsensiFullScreen(QWidget *parent)
    : WorkingWindow(parent), m_panel(new CheckInPanel(this))
{
    makeFullScreenWindow(this);
    resize(twips(14985), twips(4785));
    m_headers = makeHeaderLabels(this, 7800);

    // Comes after the header labels are made, so that they are filtered too.
    m_panel->watchHost();
    connect(m_panel, &CheckInPanel::exitClicked, this, &FrmAbsensiFullScreen::Keluar);
    connect(m_panel, &CheckInPanel::linkClicked, this,
            &FrmAbsensiFullScreen::KembaliKeAbsensi);

    // The header lines are read on the connection of this moment, before the kiosk's own.
    showHeaderLines(m_headers);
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
        // Called directly, because a kiosk that is already active gets no activation change from
        // being brought forward.
        kiosk->Activate();
        return kiosk;
    }
    // Made without a parent, so it is a top-level window of its own.
    kiosk = new FrmAbsensiFullScreen;
    Windows::remember(QLatin1String(staticMetaObject.className()), kiosk);
    showOverTheScreen(kiosk);
    return kiosk;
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

// With no shell there is no check-in window to go to, and the kiosk just closes.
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
    // The event comes both when the window gains and when it loses activation; only a gain that
    // Windows counts refills the list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && Windows::activationCounts(this))
        Activate();
}

void FrmAbsensiFullScreen::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    // The frame is included, as applyLayout reckons from the outer size.
    m_panel->applyLayout(frameGeometry().size());
}

#include "moc_FrmAbsensiFullScreen.cpp"
