#pragma once

#include "frames/WorkingWindow.h"

#include <QList>

class BubbleButton;
class PictureSurface;
class QLabel;
class QLineEdit;

// The barcode window: a typed code shown at once as a Code 39 barcode in six heights,
// each printed on its own by its "Cetak" button. It uses no database.
class FrmBarcode : public WorkingWindow
{
    Q_OBJECT
public:
    explicit FrmBarcode(QWidget *parent = nullptr);

    static constexpr int kSizes = 6;
    static constexpr int kMaxCodeLength = 23;

    // Size 1 to 6.
    PictureSurface *surface(int size) const;
    BubbleButton *printButton(int size) const;
    QLineEdit *codeBox() const { return m_text1; }

    // Text1's change: every size drawn again.
    void Text1Change();
    // A "Cetak" button's click for size 1 to 6.
    void Cetak(int size);
    // CmdKeluar: the home screen to the front, then this window closes.
    void Keluar();
    // Picture1's image on the clipboard; no control calls it.
    void SalinKeClipboard();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The refusal, when the surface's barcode cannot go on paper whole; empty otherwise.
    QString printRefusal(int size) const;

    QLabel *m_label2;
    QLabel *m_label1;
    QLineEdit *m_text1;
    BubbleButton *m_keluar;
    QList<PictureSurface *> m_surfaces;
    QList<BubbleButton *> m_buttons;
};
