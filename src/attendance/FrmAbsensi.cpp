/*
 * Hosts a check-in panel and forwards its own methods to it. The window adds what the panel leaves
 * to its host: closing to the home screen, opening the kiosk, and refilling the list on
 * activation.
 */
#include "attendance/FrmAbsensi.h"

#include "attendance/CheckInPanel.h"
#include "attendance/FrmAbsensiFullScreen.h"
#include "data/Database.h"
#include "ui/Twips.h"

#include <QResizeEvent>

FrmAbsensi::FrmAbsensi(QWidget *parent)
    : WorkingWindow(parent), m_panel(new CheckInPanel(this))
{
    // The panel is already made in the initialiser list, because resizeEvent uses it.
    resize(twips(10860), twips(4785));
    m_panel->watchHost();
    connect(m_panel, &CheckInPanel::exitClicked, this, &FrmAbsensi::Keluar);
    connect(m_panel, &CheckInPanel::linkClicked, this, &FrmAbsensi::TampilkanLayarPenuh);

    Header();
    JenisSoftware();
    // The palette's colour, then the ribbon's picture and the ribbon's colour, which stays.
    applyBackground();
    OpenDatabaseConnection();
}

void FrmAbsensi::JenisSoftware()
{
    m_panel->JenisSoftware();
}

void FrmAbsensi::IsiLV1()
{
    m_panel->IsiLV1();
}

void FrmAbsensi::TampilkanDataSiswa()
{
    m_panel->TampilkanDataSiswa();
}

void FrmAbsensi::SimpanAbsensi()
{
    m_panel->SimpanAbsensi();
}

void FrmAbsensi::BiruSemuaTombol()
{
    m_panel->BiruSemuaTombol();
}

void FrmAbsensi::Header()
{
    m_panel->Header();
}

void FrmAbsensi::Keluar()
{
    closeToHomeScreen();
}

void FrmAbsensi::TampilkanLayarPenuh()
{
    FrmAbsensiFullScreen::showKiosk();
}

// Refills on each activation, so check-ins stored elsewhere in the meantime appear, and the box is
// ready for typing.
void FrmAbsensi::Activate()
{
    IsiLV1();
    m_panel->focusCode();
}

void FrmAbsensi::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    m_panel->applyLayout(size());
}

#include "moc_FrmAbsensi.cpp"
