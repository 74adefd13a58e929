#pragma once

#include <QWidget>

class PictureSurface;

// The form a barcode is printed on: white, borderless, never shown, holding one picture
// surface that takes the barcode's image.
class FrmBarcodePrint : public QWidget
{
    Q_OBJECT
public:
    explicit FrmBarcodePrint(QWidget *parent = nullptr);

    PictureSurface *Picture1() const { return m_picture1; }
    // The widest image the form prints whole, in pixels.
    static int printableWidthPixels();

private:
    PictureSurface *m_picture1;
};
