#pragma once

#include "frames/WorkingWindow.h"

struct SettingSave;
class BubbleButton;
class CaptionFrame;
class OperatorList;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The settings window: the operators, the receipt header lines, the title text, the
// code-detection mode, the database location and its management, and the version.
class FrmPengaturan : public WorkingWindow
{
    Q_OBJECT
public:
    explicit FrmPengaturan(QWidget *parent = nullptr);

    // Refills the operator list.
    void IsiLV1();
    // Shows the stored receipt header and footer lines.
    void MenampilkanHeader();
    // Shows the stored receipt font size.
    void MenampilkanFontSize();
    // Shows the stored code-detection mode, AUTO or MANUAL.
    void MenampilkanAutomasi();
    // Shows the stored title bar text.
    void MenampilkanTitleBar();
    // Saves the title bar text.
    void MenyimpanTitleBar();

    // Saves the title bar text and shows it on the main window.
    void CmdTitleBar();
    // Saves the three receipt header and footer lines.
    void CmdHeader();
    // Saves the receipt font size.
    void CmdFontSize();
    // Saves the code-detection mode chosen and applies it.
    void CmdSimpanAutomasi();
    // After two questions, opens the database management dialog.
    void CmdDatabaseHapus();
    // After a question, opens the dialog that chooses the database location.
    void CmdLokasiDatabase();
    // Shows the about box beside the main window, which stays enabled; no control runs it.
    void TampilkanAbout();

    OperatorList *operators() const { return m_operators; }

protected:
    void Activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    // Tells once that the operators and settings could not be read, the connection being
    // gone; they are read again at the next activation.
    void checkSettingsRead();
    QGroupBox *frame(const char *name, const QString &caption, const QRect &place);
    QLineEdit *textBox(QWidget *parent, const char *name, const QRect &place);
    BubbleButton *button(QWidget *parent, const char *name, const QString &caption,
                         const QRect &place, const QString &font, double points);
    QLabel *label(QWidget *parent, const char *name, const QString &text, const QPoint &at,
                  const QFont &font, const QColor &color);
    // The save's failure, when it failed; true when it was saved.
    bool saved(const SettingSave &save, const QString &what);
    // Sizes the operators' frame and list and places the exit button.
    void ukuranDanTataLetak();

    bool m_settingsUnread = false;
    QGroupBox *m_frame2 = nullptr;
    OperatorList *m_operators = nullptr;
    QLineEdit *m_header[3] = {};
    QLineEdit *m_titleBar = nullptr;
    QLineEdit *m_fontSize = nullptr;
    QRadioButton *m_auto1 = nullptr;
    QRadioButton *m_auto2 = nullptr;
    CaptionFrame *m_version = nullptr;
    QLabel *m_judul = nullptr;
    QLabel *m_kode = nullptr;
    QLabel *m_versi = nullptr;
    QLabel *m_lokasi = nullptr;
    BubbleButton *m_keluar = nullptr;
};
