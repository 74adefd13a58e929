/*
 * Draws a typed code as a Code 39 barcode in six sizes, each with its own print button. A change
 * of the text redraws all the surfaces, and printing or copying takes the image already drawn
 * there, so paper and clipboard get what the window shows. Sizes count from 1 for callers and from
 * 0 in the lists. Characters without bars are refused at printing and copying, not while typing;
 * printing also refuses a drawing too wide for the print form.
 */
#include "labels/FrmBarcode.h"

#include "base/Seams.h"
#include "labels/Code39.h"
#include "labels/PictureSurface.h"
#include "labels/FrmBarcodePrint.h"
#include "print/FormImagePrint.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QResizeEvent>

namespace {

// Positions and heights in twips. In each row the button starts 240 above its surface and is 255
// high, so it covers the surface's top 15, where the barcode leaves white.
struct SizeRow
{
    int surfaceTop;
    int surfaceHeight;
    int buttonTop;
};

// The height also sets the bar width, through code39Module. At 15 twips a pixel and without a
// border, 500 gives 33.3 / 40, rounded to 1 pixel, and 1000 gives 66.7 / 40, rounded to 2.
constexpr SizeRow kRows[FrmBarcode::kSizes] = {
    {1800, 500, 1560}, {2640, 600, 2400}, {3600, 700, 3360},
    {4680, 850, 4440}, {5880, 900, 5640}, {7200, 1000, 6960},
};

constexpr int kSurfaceLeft = 1800;
// A starting width: DrawCode39 refits the surface to its bars as soon as there is a code.
constexpr int kSurfaceWidth = 3000;

QLabel *makeCaption(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(twips(left), twips(top));
    // Measures with the font set above, so it has to come after setFont.
    label->adjustSize();
    return label;
}

BubbleButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                         const QRect &place)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setGeometry(place);
    return button;
}

} // namespace

FrmBarcode::FrmBarcode(QWidget *parent) : WorkingWindow(parent)
{
    setObjectName(QStringLiteral("FrmBarcode"));
    resize(twips(13605), twips(9300));
    keepNormalPlace(QRect(60, 60, 13605, 9300));

    m_label2 = makeCaption(this, "Label2",
                           QStringLiteral("Isikan kode yang akan dibuat label barcodenya, lalu "
                                          "klik Cetak pada ukuran Barcode yang dikehendaki"),
                           240, 120);
    QPalette blue = m_label2->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_label2->setPalette(blue);
    m_label1 = makeCaption(this, "Label1", QStringLiteral("Nomor Barcode"), 240, 840);

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(twips(1800, 840, 3735, 420));
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setMaxLength(kMaxCodeLength);
    m_text1->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 12));
    QPalette white = m_text1->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_text1->setPalette(white);

    for (int i = 0; i < kSizes; ++i) {
        const SizeRow &row = kRows[i];
        auto *surface = new PictureSurface(this);
        surface->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        surface->setBackColor(Qt::white);
        surface->setGeometryTwips(kSurfaceLeft, row.surfaceTop, kSurfaceWidth,
                                  row.surfaceHeight);
        m_surfaces << surface;
        const QString name = i == 0 ? QStringLiteral("CmdCetak")
                                    : QStringLiteral("CmdCetak%1").arg(i + 1);
        BubbleButton *button = makeButton(this, name, QStringLiteral("Cetak"),
                                          twips(kSurfaceLeft, row.buttonTop, 1095, 255));
        m_buttons << button;
        // The index is captured by value, since the loop variable is gone by the time of a click;
        // i + 1 is the size as surface and printButton count it.
        connect(button, &BubbleButton::Click, this, [this, i] { Cetak(i + 1); });
    }

    // The place is provisional; resizeEvent moves the button to the lower right corner.
    m_keluar = makeButton(this, QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"),
                          twips(0, 0, 1095, 375));
    connect(m_keluar, &BubbleButton::Click, this, &FrmBarcode::Keluar);
    connect(m_text1, &QLineEdit::textChanged, this, &FrmBarcode::Text1Change);

    applyBackground();
    DrawCode39(m_text1->text(), m_surfaces.first());
    // The box starts empty and sends no textChanged for that, so the surfaces are brought in line
    // here.
    Text1Change();
}

PictureSurface *FrmBarcode::surface(int size) const
{
    return size >= 1 && size <= kSizes ? m_surfaces.at(size - 1) : nullptr;
}

BubbleButton *FrmBarcode::printButton(int size) const
{
    return size >= 1 && size <= kSizes ? m_buttons.at(size - 1) : nullptr;
}

// A character without bars is left out of the bars but kept in the text line: "AB_1" shows the
// bars of "AB1". printRefusal and SalinKeClipboard stop such a code from leaving the window.
void FrmBarcode::Text1Change()
{
    const QString code = m_text1->text();
    for (PictureSurface *surface : m_surfaces)
        DrawCode39(code, surface);
}

// Returns the message to show, or an empty text when printing may go ahead. The size must be
// valid, as the surface is used unchecked; Cetak tests it first. Width depends on size: "12345"
// with start and stop takes 110 modules, 110 pixels at module 1 but 220 at module 2, so a code
// refused at a large size may pass at a smaller one.
QString FrmBarcode::printRefusal(int size) const
{
    const QString code = m_text1->text();
    const QString bad = code39UnencodableCharacter(code);
    if (!bad.isEmpty())
        return code39UnencodableMessage(bad);
    // The print form's surface cuts what passes its right edge: the stop character would
    // lose its end and the code would no longer scan.
    const int width = surface(size)->image().width();
    // An empty code leaves the surface at its previous width, which then says nothing about a
    // barcode, so the width test is skipped.
    if (!code.isEmpty() && width > FrmBarcodePrint::printableWidthPixels())
        return QStringLiteral("Barcode ini terlalu lebar untuk dicetak pada ukuran %1, tidak ada "
                              "yang dicetak. Pilih ukuran yang lebih kecil atau kode yang lebih "
                              "pendek.")
            .arg(size);
    return {};
}

void FrmBarcode::Cetak(int size)
{
    PictureSurface *source = surface(size);
    if (!source)
        return;
    const QString refusal = printRefusal(size);
    if (!refusal.isEmpty()) {
        showMessage(refusal, QStringLiteral("Cetak Barcode"), MsgIcon::Warning, this);
        return;
    }
    // A fresh form for every print, gone with this handler.
    FrmBarcodePrint form;
    // Hands over the very image whose width printRefusal measured; it has to be in place before
    // the form is printed.
    form.Picture1()->setPicture(source->image());
    printFormImage(&form, QStringLiteral("Barcode"));
}

void FrmBarcode::Keluar()
{
    closeToHomeScreen();
}

// Copies the smallest size. The width test is left out because the print form's edge plays no part
// here.
void FrmBarcode::SalinKeClipboard()
{
    const QString bad = code39UnencodableCharacter(m_text1->text());
    if (!bad.isEmpty()) {
        showMessage(code39UnencodableMessage(bad), QStringLiteral("Cetak Barcode"),
                    MsgIcon::Warning, this);
        return;
    }
    Seams::clipboard().setImage(m_surfaces.first()->image());
}

void FrmBarcode::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    const int left = width() * kTwipsPerPixel - 1600;
    const int top = height() * kTwipsPerPixel - 1000;
    // Both places must be zero or more, or the button stays where it was. At the starting 13605 by
    // 9300 it goes to 12005, 8300.
    if (left >= 0 && top >= 0)
        m_keluar->move(twips(left), twips(top));
}

#include "moc_FrmBarcode.cpp"
