#pragma once

#include "frames/WorkingWindow.h"

#include <QStringList>

class CheckInPanel;
class QLabel;

// The check-in as a station that fills the screen, beside the main window rather than
// inside it, with the business's three header lines by its title. It leads back to the
// check-in window through its own link, or to the home screen through Keluar.
class FrmAbsensiFullScreen : public WorkingWindow
{
    Q_OBJECT
public:
    explicit FrmAbsensiFullScreen(QWidget *parent = nullptr);

    // Shows the one kiosk: made, loaded and shown filling the screen when none is open;
    // the open one is brought to the front and its list filled again.
    static FrmAbsensiFullScreen *showKiosk();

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

    // CmdKeluar, Ctrl+K, Alt+K: the main window with its home screen to the front, then
    // the kiosk closes.
    void Keluar();
    // TxtFullScreen: the check-in window to the front with its list filled again, then the
    // kiosk closes.
    void KembaliKeAbsensi();

    CheckInPanel *panel() const { return m_panel; }

protected:
    void Activate() override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The three header lines as stored; a line without a value keeps the design blanks.

    CheckInPanel *m_panel;
    QList<QLabel *> m_headers; // TxtHeader01 to TxtHeader03
};
