#pragma once

#include "frames/WorkingWindow.h"

class BubbleButton;
class CaptionFrame;
class QComboBox;
class QLineEdit;

// Changes an operator's password, once that operator's name and current password match
// the stored ones. Any operator whose current password is known can be changed here.
class FrmPassword : public WorkingWindow
{
    Q_OBJECT
public:
    explicit FrmPassword(QWidget *parent = nullptr);

    // Lists the operators and puts the logged-in one's name in the box.
    void TampilkanUserName();
    // Checks the name and the current password against the stored ones.
    void CekPasswordLamaApakahBenar();
    // Once the current password matched: stores the new one typed twice.
    void TernyataPasswordLamaBenar();

protected:
    void Activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void cannotRun();

    CaptionFrame *m_frame = nullptr;
    QComboBox *m_nama = nullptr;
    QLineEdit *m_lama = nullptr;
    QLineEdit *m_baru1 = nullptr;
    QLineEdit *m_baru2 = nullptr;
    BubbleButton *m_keluar = nullptr;
};
