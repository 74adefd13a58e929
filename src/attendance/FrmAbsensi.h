#pragma once

#include "frames/WorkingWindow.h"

class CheckInPanel;

// The attendance check-in window: a member types or scans the member code and presses
// Enter; each check-in appends one row and the list of today's check-ins is filled again.
// Its "FULL SCREEN" link shows the kiosk.
class FrmAbsensi : public WorkingWindow
{
    Q_OBJECT
public:
    explicit FrmAbsensi(QWidget *parent = nullptr);

    // Captions the code box by the edition.
    void JenisSoftware();
    // Fills the list with today's check-ins.
    void IsiLV1();
    // Shows the member of the typed code and checks the member in.
    void TampilkanDataSiswa();
    // Stores the found member's check-in.
    void SimpanAbsensi();
    // Turns the link blue again.
    void BiruSemuaTombol();
    // Sets the list's column headings.
    void Header();

    // CmdKeluar: the home screen to the front, then this window closes.
    void Keluar();
    // TxtFullScreen: shows the kiosk, or brings the open one to the front.
    void TampilkanLayarPenuh();

    CheckInPanel *panel() const { return m_panel; }

protected:
    void Activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CheckInPanel *m_panel;
};
