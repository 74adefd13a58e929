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

    void TampilkanUserName();
    void CekPasswordLamaApakahBenar();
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
