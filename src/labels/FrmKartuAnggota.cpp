/*
 * Composes one member card on screen and prints it. A code typed in either code box runs through
 * the change slots, which redraw the barcode, carry the code to the other box and look the member
 * up on the current database connection. The header is loaded while the window is built and
 * written back as it is edited. For printing, Cetak() asks printRefusal() first, then copies what
 * the screen shows into a short-lived frmPrint with its own layout. The box helpers outside the
 * anonymous namespace also serve the four-card window.
 */
#include "labels/FrmKartuAnggota.h"

#include "frames/Shell.h"
#include "base/Seams.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "labels/Code39.h"
#include "labels/PictureSurface.h"
#include "labels/MemberCardStore.h"
#include "print/FormImagePrint.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QResizeEvent>

namespace {

// Twips, shared by the print form's barcode box and the width check before printing, so the two
// cannot drift apart. At 15 twips a pixel it comes to 297 pixels.
constexpr int kPrintBarcodeWidth = 4455;
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

QWidget *band(QWidget *parent, const char *name, const QRect &placeTwips, const QColor &color)
{
    auto *frame = new QWidget(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(twips(placeTwips.x(), placeTwips.y(), placeTwips.width(),
                             placeTwips.height()));
    fillBackground(frame, color);
    return frame;
}

QLabel *printLabel(QWidget *parent, const char *name, int top, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75, bold));
    label->setGeometry(twips(120, top, 4455, 255));
    return label;
}

// The label is sized to its text only after the font is set, because pointedCaption() reads its
// geometry to place the pointer line. The translucent background lets the frame's colour show
// through.
QLabel *blueCaption(QWidget *parent, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kBlue);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    return label;
}

// A caption at the frame's left with its red pointer line to the card element's row.
void pointedCaption(QWidget *frame, const char *name, const QString &text, int top,
                    int toLeft)
{
    QLabel *caption = blueCaption(frame, text, sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    caption->setObjectName(QLatin1String(name));
    caption->move(twips(120), twips(top));
    auto *line = new QWidget(frame);
    // The line starts 4 pixels past the caption's text and ends at toLeft. With toLeft 3120, which
    // is pixel 208, a caption ending at pixel 100 gets a line from 104 that is 104 pixels long.
    const int from = caption->geometry().right() + 4;
    const int y = caption->geometry().center().y();
    // A caption that reaches past toLeft would give a negative width, so the line keeps at least 1
    // pixel.
    line->setGeometry(from, y, qMax(1, twips(toLeft) - from), 1);
    fillBackground(line, kRed);
}

BubbleButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                         const QRect &place)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setGeometry(place);
    return button;
}

// The shared connection, opened again as the card's load does; null when there is none.
Connection *openedConnection()
{
    // Opening comes before mainConnection() is asked, so the pointer taken is the one valid after
    // the opening.
    OpenDatabaseConnection();
    std::shared_ptr<Connection> connection = mainConnection();
    // A connection object that exists but is not open counts as none. The caller borrows the
    // pointer and must not delete it.
    return connection && connection->isOpen() ? connection.get() : nullptr;
}

} // namespace

QLineEdit *cardLineBox(QWidget *parent, const QString &name, const QRect &placeTwips,
                       double points, bool bold)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFrame(false);
    box->setFont(sizedFont(QStringLiteral("MS Sans Serif"), points, bold));
    box->setGeometry(twips(placeTwips.x(), placeTwips.y(), placeTwips.width(),
                           placeTwips.height()));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    return box;
}

// The scroll bars are off and the document margin is zero because the box is part of the card's
// picture: a bar would show in print, and the margin would push the text in from the box's edge.
// Text beyond the box's height is therefore cut from view.
QPlainTextEdit *cardHeaderBox(QWidget *parent, const QString &name, const QRect &placeTwips,
                              const QColor &band)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(0);
    box->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    box->setGeometry(twips(placeTwips.x(), placeTwips.y(), placeTwips.width(),
                           placeTwips.height()));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, band);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    return box;
}

// Heights fit exactly: the barcode starts at 1920 and is 975 high, which ends at the form's 2895.
// Moving a row down means enlarging the form too, or the barcode loses its lower edge.
frmPrint::frmPrint(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPrint"));
    resize(twips(4800), twips(2895));
    fillBackground(this, Qt::white);
    // Its load gives the band the theme's transaction colour.
    const QColor transaction = aaaaTheme().PictureTransaksi();
    m_frame1 = band(this, "Frame1", QRect(0, 0, 4815, 735), transaction);
    m_header = cardHeaderBox(this, QStringLiteral("LblHeader"), QRect(120, 120, 4575, 495),
                             transaction);
    m_kode = printLabel(this, "LblKode", 960, true);
    m_nama = printLabel(this, "LblNama", 1200, true);
    m_alamat = printLabel(this, "LblAlamat", 1440, false);
    m_picture1 = new PictureSurface(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setBackColor(Qt::white);
    m_picture1->setGeometryTwips(120, 1920, kPrintBarcodeWidth, 975);
}

int frmPrint::barcodeWidthPixels()
{
    return twips(kPrintBarcodeWidth);
}

// Widgets come first, then the first barcode and the stored header, and the change signals last.
// Keep that order: the slots use nearly all of the boxes, and filling the header with its signal
// connected would save it once more.
FrmKartuAnggota::FrmKartuAnggota(QWidget *parent) : WorkingWindow(parent)
{
    setObjectName(QStringLiteral("FrmKartuAnggota"));
    resize(twips(15675), twips(8625));
    keepNormalPlace(QRect(60, 60, 15675, 8625));

    QLabel *label = blueCaption(this, QStringLiteral("Kode anggota :"),
                                sizedFont(QStringLiteral("Arial Black"), 12, true));
    label->setObjectName(QStringLiteral("Label1"));
    label->move(twips(840), twips(360));

    m_text1 = cardLineBox(this, QStringLiteral("Text1"), QRect(3240, 360, 3735, 420), 12, true);
    m_text1->setFrame(true);
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setMaxLength(23);

    const AaaaTheme &theme = aaaaTheme();
    m_frame1 = band(this, "Frame1", QRect(120, 1080, 9855, 3495), theme.PictureTransaksi());
    m_kartu = band(m_frame1, "Kartu", QRect(3120, 0, 4815, 2895), Qt::white);
    m_frame2 = band(m_kartu, "Frame2", QRect(0, 0, 4815, 735), theme.PictureInput());
    // The box lies on the band without being its child, so its place is relative to the card. Its
    // bottom, 120 + 615, meets the band's height of 735.
    m_txtHeader = cardHeaderBox(m_kartu, QStringLiteral("TxtHeader"),
                                QRect(120, 120, 4575, 615), theme.PictureInput());
    m_txtKode = cardLineBox(m_kartu, QStringLiteral("TxtKode"), QRect(120, 1130, 2655, 315),
                            12, true);
    m_txtNama = cardLineBox(m_kartu, QStringLiteral("TxtNama"), QRect(120, 1440, 3375, 255),
                            9.75, true);
    m_txtAlamat = cardLineBox(m_kartu, QStringLiteral("TxtAlamat"),
                              QRect(120, 1680, 4575, 270), 9.75, false);
    m_picture1 = new PictureSurface(m_kartu);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setBackColor(Qt::white);
    m_picture1->setGeometryTwips(120, 2040, 255, 900);

    // The card's left edge within Frame1, where the pointer lines end. The card's top is 0 there,
    // so a caption's top can be compared directly with a card row: "Kelas" at 1680 points to
    // TxtAlamat at 1680.
    const int toCard = 3120;
    pointedCaption(m_frame1, "LblHeaderKartu", QStringLiteral("Header kartu"), 240, toCard);
    pointedCaption(m_frame1, "LblNis", QStringLiteral("NIS"), 1160, toCard);
    pointedCaption(m_frame1, "LblNama", QStringLiteral("Nama"), 1440, toCard);
    pointedCaption(m_frame1, "LblKelas", QStringLiteral("Kelas"), 1680, toCard);
    pointedCaption(m_frame1, "LblBarcode", QStringLiteral("Label barcode kode anggota"), 2280,
                   toCard);

    m_print = makeButton(m_frame1, "CmdPrint", QStringLiteral("Cetak"),
                         twips(3120, 3000, 1215, 375));
    m_keluar = makeButton(this, "CmdKeluar", QStringLiteral("Keluar"), twips(0, 0, 1095, 375));
    connect(m_print, &BubbleButton::Click, this, &FrmKartuAnggota::Cetak);
    connect(m_keluar, &BubbleButton::Click, this, &FrmKartuAnggota::Keluar);

    // Gives the surface an image for the still empty code, since no change signal is connected
    // yet.
    DrawCode39(m_text1->text(), m_picture1);
    applyBackground();
    MenampilkanHeader();

    connect(m_text1, &QLineEdit::textChanged, this, &FrmKartuAnggota::Text1Change);
    connect(m_txtKode, &QLineEdit::textChanged, this, &FrmKartuAnggota::TxtKodeChange);
    connect(m_txtHeader, &QPlainTextEdit::textChanged, this, &FrmKartuAnggota::MenyimpanHeader);
}

// Setting the other box runs TxtKodeChange() before the call returns. That slot finds both codes
// equal and sets nothing back, so the comparison is what ends the exchange between the two boxes.
void FrmKartuAnggota::Text1Change()
{
    const QString code = m_text1->text();
    DrawCode39(code, m_picture1);
    if (m_txtKode->text() != code)
        m_txtKode->setText(code);
    MenampilkanDataPELANGGAN();
}

// Draws no barcode itself: a code that differs goes into m_text1, whose change slot draws it.
void FrmKartuAnggota::TxtKodeChange()
{
    const QString code = m_txtKode->text();
    if (m_text1->text() != code)
        m_text1->setText(code);
    MenampilkanDataPELANGGAN();
}

// Both boxes are emptied before anything is read, so a code without a member, or a missing
// connection, leaves them blank instead of showing the previous member beside a new code.
void FrmKartuAnggota::MenampilkanDataPELANGGAN()
{
    m_txtNama->clear();
    m_txtAlamat->clear();
    std::shared_ptr<Connection> connection = mainConnection();
    if (!connection)
        return;
    // The code is taken from m_text1, so both change slots must have brought it up to date before
    // calling here.
    if (const std::optional<CardMember> member = cardMember(*connection, m_text1->text())) {
        m_txtNama->setText(member->nama);
        m_txtAlamat->setText(member->kelas);
    }
}

void FrmKartuAnggota::MenampilkanHeader()
{
    Connection *connection = openedConnection();
    if (!connection)
        return;
    // With no stored header to read, the box keeps its text and nothing is written.
    if (const std::optional<QString> header = memberCardHeader(*connection)) {
        m_txtHeader->setPlainText(*header);
        // The fill is a change of the box, which writes the same text back.
        MenyimpanHeader();
    }
}

void FrmKartuAnggota::MenyimpanHeader()
{
    // A write that fails is lost without notice; the next keystroke tries again.
    if (std::shared_ptr<Connection> connection = mainConnection())
        saveMemberCardHeader(*connection, m_txtHeader->toPlainText());
}

// Characters are checked before the width. An empty code passes both checks, so a card without a
// code can be printed. The width compared is that of the image already drawn on screen, the same
// one Cetak() hands to the print form: 297 pixels pass, 298 are refused.
QString FrmKartuAnggota::printRefusal() const
{
    const QString code = m_text1->text();
    const QString bad = code39UnencodableCharacter(code);
    if (!bad.isEmpty())
        return code39UnencodableMessage(bad);
    // The print form's barcode box cuts what passes its right edge, and a cut stop
    // character no longer scans.
    if (!code.isEmpty() && m_picture1->image().width() > frmPrint::barcodeWidthPixels())
        return QStringLiteral("Kode anggota ini terlalu panjang untuk barcode kartu, tidak ada "
                              "yang dicetak. Pakai kode anggota yang lebih pendek.");
    return {};
}

void FrmKartuAnggota::Cetak()
{
    const QString refusal = printRefusal();
    if (!refusal.isEmpty()) {
        showMessage(refusal, QStringLiteral("Cetak Kartu"), MsgIcon::Warning, this);
        return;
    }
    // A fresh form for every print, so nothing of an earlier card remains.
    frmPrint form;
    // The drawn image is handed over, not drawn again, so the width that printRefusal() measured
    // is the width that prints.
    form.Picture1()->setPicture(m_picture1->image());
    form.LblHeader()->setPlainText(m_txtHeader->toPlainText());
    form.LblKode()->setText(m_txtKode->text());
    // Name and class come from the boxes, not from the database, so a correction typed by hand on
    // the card is printed without being stored.
    form.LblNama()->setText(m_txtNama->text());
    form.LblAlamat()->setText(m_txtAlamat->text());
    // The form lives on the stack and ends with this method, so printing must be finished with it
    // when this call returns.
    printFormImage(&form, QStringLiteral("Kartu Anggota"));
}

void FrmKartuAnggota::Keluar()
{
    closeToHomeScreen();
}

// Keeps the button near the lower right corner. At the starting size of 15675 by 8625 twips it
// goes to 14075, 7625; being 1095 by 375, it leaves 505 twips free at its right and 625 below. In
// a window too small for these offsets the button stays where it was.
void FrmKartuAnggota::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    const int left = width() * kTwipsPerPixel - 1600;
    const int top = height() * kTwipsPerPixel - 1000;
    if (left >= 0 && top >= 0)
        m_keluar->move(twips(left), twips(top));
}

#include "moc_FrmKartuAnggota.cpp"
