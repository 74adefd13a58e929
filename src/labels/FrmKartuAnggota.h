#pragma once

#include "frames/WorkingWindow.h"

#include <QColor>
#include <QRect>
#include <QWidget>

class BubbleButton;
class PictureSurface;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The card windows' borderless boxes, place and size in twips: a one-line editable box on
// white, and a multi-line one on a band's colour.
QLineEdit *cardLineBox(QWidget *parent, const QString &name, const QRect &placeTwips,
                       double points, bool bold);
QPlainTextEdit *cardHeaderBox(QWidget *parent, const QString &name, const QRect &placeTwips,
                              const QColor &band);

// The borderless form one member card is printed from; it exists only during a print and
// is never shown.
class frmPrint : public QWidget
{
    Q_OBJECT
public:
    explicit frmPrint(QWidget *parent = nullptr);

    QWidget *Frame1() const { return m_frame1; }
    QPlainTextEdit *LblHeader() const { return m_header; }
    QLabel *LblKode() const { return m_kode; }
    QLabel *LblNama() const { return m_nama; }
    QLabel *LblAlamat() const { return m_alamat; }
    PictureSurface *Picture1() const { return m_picture1; }

    // The widest barcode the card prints whole, in pixels.
    static int barcodeWidthPixels();

private:
    QWidget *m_frame1;
    QPlainTextEdit *m_header;
    QLabel *m_kode;
    QLabel *m_nama;
    QLabel *m_alamat;
    PictureSurface *m_picture1;
};

// One member card composed on screen: a typed member code with its barcode, the member's
// name and class, and the header shared with the four-card sheet.
class FrmKartuAnggota : public WorkingWindow
{
    Q_OBJECT
public:
    explicit FrmKartuAnggota(QWidget *parent = nullptr);

    QLineEdit *codeBox() const { return m_text1; }
    QLineEdit *cardCodeBox() const { return m_txtKode; }
    QPlainTextEdit *headerBox() const { return m_txtHeader; }
    QLineEdit *nameBox() const { return m_txtNama; }
    QLineEdit *classBox() const { return m_txtAlamat; }
    PictureSurface *barcode() const { return m_picture1; }

    // Shows the name and class of the member of the typed code.
    void MenampilkanDataPELANGGAN();
    // Shows the stored card header.
    void MenampilkanHeader();
    // Saves the card header as typed.
    void MenyimpanHeader();
    // CmdPrint: the card onto a fresh print form, whose image is printed.
    void Cetak();
    // CmdKeluar: the home screen to the front, then this window closes.
    void Keluar();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The code typed: the barcode drawn, the card's code and member kept with it.
    void Text1Change();
    // The card's code changed: the typed code and the member follow it.
    void TxtKodeChange();
    // The refusal, when the card cannot print its code whole and as typed; empty otherwise.
    QString printRefusal() const;

    QLineEdit *m_text1;
    QWidget *m_frame1;
    QWidget *m_kartu;
    QWidget *m_frame2;
    QPlainTextEdit *m_txtHeader;
    QLineEdit *m_txtKode;
    QLineEdit *m_txtNama;
    QLineEdit *m_txtAlamat;
    PictureSurface *m_picture1;
    BubbleButton *m_print;
    BubbleButton *m_keluar;
};
