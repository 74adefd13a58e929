#include "labels/FrmKatalogBarcode.h"

#include "frames/Shell.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "labels/CatalogueStore.h"
#include "labels/Code39.h"
#include "labels/PictureSurface.h"
#include "print/FormImagePrint.h"
#include "print/PrintedPage.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>


#include <algorithm>
#include <cmath>

namespace {

const QColor kSheetBlue(200, 226, 255);
const QString kTitle = QStringLiteral("Cetak Barcode");

// The picture goes on paper at 0.75 point a pixel, from the printable area's corner.
constexpr double kPointsPerPixel = 0.75;
const int kPrintableWidthPixels = int(PageLayout::kPrintableWidth / kPointsPerPixel);
const int kPrintableHeightPixels = int(PageLayout::kPrintableHeight / kPointsPerPixel);

// A whole sheet of paper is under a million pixels; a label may have twice that.
constexpr double kLargestLabelPixels = 2e6;

constexpr int kDesignLabelWidth = 3000;

// The print look takes 500 twips off the window's height.
constexpr int kPrintLookShrink = 500;

QPointer<FrmKatalogBarcode> &theSheet()
{
    static QPointer<FrmKatalogBarcode> sheet;
    return sheet;
}

QLabel *makeCaption(QWidget *parent, const char *name, const QString &text, int left)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(blue);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(twips(left), 0);
    label->adjustSize();
    return label;
}

QComboBox *makeCombo(QWidget *parent, const char *name, const QRect &place)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    // Typing never adds to the list; the list keeps the order it was filled in.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A typed prefix stays as typed: completing it would draw and print another code.
    combo->setCompleter(nullptr);
    combo->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 12));
    combo->setGeometry(place);
    QPalette white = combo->palette();
    white.setColor(QPalette::Base, Qt::white);
    combo->setPalette(white);
    return combo;
}

BubbleButton *makeButton(QWidget *parent, const char *name, const QString &caption, int top)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setGeometry(twips(9600, top, 855, 345));
    return button;
}

} // namespace

FrmKatalogBarcode::FrmKatalogBarcode(QWidget *parent)
    : QWidget(parent ? parent : (shell() ? shell()->shellWindow() : nullptr), Qt::Window)
{
    setObjectName(QStringLiteral("FrmKatalogBarcode"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Cetak Barcode"));
    resize(twips(11775), twips(8625));
    fillBackground(this, kSheetBlue);

    m_label1 = makeCaption(this, "Label1", QStringLiteral("Kode"), 120);
    m_text1 = makeCombo(this, "Text1", twips(120, 240, 3015, 420));
    m_label2 = makeCaption(this, "Label2", QStringLiteral("Ukuran"), 3240);
    m_ukuran = makeCombo(this, "TxtUkuran", twips(3240, 240, 1335, 420));
    for (int size = 700; size <= 2000; size += 100)
        m_ukuran->addItem(QString::number(size));
    m_ukuran->setCurrentIndex(-1);
    m_ukuran->setEditText(QStringLiteral("1200"));

    m_nama = new QLineEdit(this);
    m_nama->setObjectName(QStringLiteral("TxtNama"));
    m_nama->setGeometry(twips(4680, 240, 4695, 285));
    QPalette white = m_nama->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_nama->setPalette(white);

    m_cetak = makeButton(this, "CmdCetak", QStringLiteral("Cetak"), 120);
    m_copy = makeButton(this, "CmdCopy", QStringLiteral("Copy"), 600);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("FrameBarcode"));
    m_frame->setFrameShape(QFrame::NoFrame);
    fillBackground(m_frame, kSheetBlue);
    m_frame->setGeometry(0, twips(960), width(), height());
    // The entry boxes stay above the frame, also once it moves to the corner.
    m_frame->lower();

    for (int i = 0; i < kLabels; ++i) {
        auto *surface = new PictureSurface(m_frame);
        surface->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        surface->setBackColor(Qt::white);
        surface->setForeColor(palette().color(QPalette::WindowText));
        // Each label is framed by a thin line, on screen and on paper.
        surface->setBorder(true);
        // The design places only the first column and the first row; the layout the rest.
        const double left = 120;
        const double top = i < kColumns ? 120 : 0;
        surface->setGeometryTwips(int(left), int(top), kDesignLabelWidth, 1095);
        m_labels << surface;
        m_left << left;
        m_top << top;
    }

    connect(m_cetak, &BubbleButton::Click, this, &FrmKatalogBarcode::Cetak);
    connect(m_copy, &BubbleButton::Click, this, &FrmKatalogBarcode::Copy);

    // Without the main window's closing it would outlive a logout.
    if (Shell *main = shell())
        main->whenClosing(this, [this] { close(); });
    if (!theSheet())
        theSheet() = this;

    OpenDatabaseConnection();
    TampilkanBarang();
    connect(m_text1, &QComboBox::editTextChanged, this, &FrmKatalogBarcode::Text1Change);
    connect(m_text1, &QComboBox::activated, this, &FrmKatalogBarcode::Text1Change);
    connect(m_nama, &QLineEdit::textChanged, this, [this] {
        Gambar();
        Ukuran();
    });
    connect(m_ukuran, &QComboBox::activated, this, &FrmKatalogBarcode::TxtUkuranClick);
    connect(m_ukuran, &QComboBox::editTextChanged, this, [this] {
        Gambar();
        Ukuran();
    });
    Text1Change();
}

FrmKatalogBarcode *FrmKatalogBarcode::showFor(const std::optional<QString> &code)
{
    FrmKatalogBarcode *sheet = openSheet();
    const bool first = !sheet;
    if (first)
        sheet = new FrmKatalogBarcode;
    // Without an entry an open sheet keeps the code it shows.
    if (code)
        sheet->codeBox()->setEditText(*code);
    if (first) {
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect place = sheet->frameGeometry();
            place.moveCenter(screen->availableGeometry().center());
            sheet->move(place.topLeft());
        }
    }
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
    // The first showing is an activation, whether or not the desktop reports one.
    if (first)
        sheet->Activate();
    return sheet;
}

FrmKatalogBarcode *FrmKatalogBarcode::openSheet()
{
    FrmKatalogBarcode *sheet = theSheet().data();
    // A sheet that has closed only waits for its deletion.
    return sheet && sheet->isVisible() ? sheet : nullptr;
}

PictureSurface *FrmKatalogBarcode::label(int number) const
{
    return number >= 1 && number <= kLabels ? m_labels.at(number - 1) : nullptr;
}

void FrmKatalogBarcode::TampilkanBarang()
{
    m_text1->clear();
    const auto connection = mainConnection();
    const std::optional<QStringList> codes =
        connection ? itemCodeList(*connection) : std::nullopt;
    if (!codes)
        return;
    // Filling a list makes its first entry current; the code box stays empty.
    const QSignalBlocker quiet(m_text1);
    m_text1->addItems(*codes);
    m_text1->setCurrentIndex(-1);
    m_text1->setEditText(QString());
}

void FrmKatalogBarcode::TampilkanDataBarang()
{
    const QString code = TrimBlanks(m_text1->currentText());
    const auto connection = mainConnection();
    const std::optional<RowValues> entry =
        connection && !code.isEmpty() ? catalogueEntry(*connection, code) : std::nullopt;
    if (!entry) {
        m_nama->clear();
        return;
    }
    // Without a title column the name box keeps what it holds.
    if (entry->indexOf(QLatin1String(BookColumn::Judul)) < 0)
        return;
    m_nama->setText(TrimBlanks(
        entryText(*entry, QLatin1String(BookColumn::Judul)).value_or(QString())));
}

namespace {

// Whether drawing the code at the height would ask more memory of each label than any
// label that fits on paper needs; the drawing first widens its label to 1.1 x 15 modules
// a character, or to the bars and their quiet zones when they are wider.
bool tooBigToDraw(const QString &code, double heightTwips)
{
    const double height = std::max(0.0, heightTwips - 200) / kTwipsPerPixel;
    const int module = code39Module(height);
    const double widened = std::max(1.1 * (code.size() + 2) * 15 * module,
                                    double(code39WidthPixels(code, module)));
    return widened * height > kLargestLabelPixels;
}

} // namespace

void FrmKatalogBarcode::Gambar()
{
    const QString code = m_text1->currentText();
    if (TrimBlanks(code).isEmpty() || m_tooTall)
        return;
    m_tooBig = tooBigToDraw(code, m_labels.first()->outerHeightTwips());
    // A refused size shows no labels, as none would be printed.
    if (m_tooBig || m_tooShort) {
        for (PictureSurface *surface : m_labels) {
            surface->removePicture();
            surface->clear();
        }
        m_drawnCode = code;
        return;
    }
    for (PictureSurface *surface : m_labels)
        GambarBarcode(code, surface, m_nama->text());
    m_drawnCode = code;
}

void FrmKatalogBarcode::Ukuran()
{
    const double w = m_labels.first()->outerWidthTwips();
    const double h = m_labels.first()->outerHeightTwips();
    const double columnStep = w + 200;
    const double rowStep = h + 300;
    for (int i = 0; i < kLabels; ++i) {
        const int column = i % kColumns;
        if (column > 0)
            m_left[i] = m_left[i - 1] + columnStep;
        if (i >= kColumns)
            m_top[i] = m_top[i - kColumns - column] + rowStep;
        m_labels[i]->move(int(m_left[i] / kTwipsPerPixel), int(m_top[i] / kTwipsPerPixel));
    }
}

void FrmKatalogBarcode::Text1Change()
{
    TampilkanDataBarang();
    Gambar();
    Ukuran();
}

void FrmKatalogBarcode::TxtUkuranClick()
{
    const double size = Val(m_ukuran->currentText());
    m_tooTall = size > kTallestLabel;
    m_tooShort = size < kShortestLabel;
    if (m_tooTall) {
        // Such labels would take more memory than a sheet is worth, and fit no paper.
        for (PictureSurface *surface : m_labels) {
            surface->removePicture();
            surface->clear();
        }
    } else {
        // A negative height is refused by the label, which keeps its own. A wide label
        // made tall would hold a huge image before the drawing narrows it again.
        for (PictureSurface *surface : m_labels) {
            if (surface->innerWidthPixels() * size / kTwipsPerPixel > kLargestLabelPixels)
                surface->setOuterWidthTwips(kDesignLabelWidth);
            surface->setOuterHeightTwips(size);
        }
    }
    Gambar();
    Ukuran();
}

QString FrmKatalogBarcode::sizeRefusal(const QString &nothingDone) const
{
    return QStringLiteral("Ukuran label barcode tidak bisa dibuat, %1 Ketik angka antara %2 "
                          "dan %3, misalnya 1200.")
        .arg(nothingDone)
        .arg(kShortestLabel)
        .arg(kTallestLabel);
}

QString FrmKatalogBarcode::printRefusal() const
{
    const QString bad = code39UnencodableCharacter(m_drawnCode);
    if (!bad.isEmpty())
        return code39UnencodableMessage(bad);
    if (m_tooShort)
        return sizeRefusal(QStringLiteral("tidak ada yang dicetak."));
    if (m_tooTall || m_tooBig)
        return QStringLiteral("Label barcode terlalu besar untuk dicetak, tidak ada yang "
                              "dicetak. Pilih ukuran yang lebih kecil.");
    // The sheet is drawn for the paper's printable area, whatever the window's size.
    for (const PictureSurface *surface : m_labels) {
        const QRect place = surface->geometry();
        if (place.x() + place.width() > kPrintableWidthPixels)
            return QStringLiteral("Label barcode terlalu lebar untuk lembar cetak, tidak ada "
                                  "yang dicetak. Pilih ukuran yang lebih kecil atau kode yang "
                                  "lebih pendek.");
        if (place.y() + place.height() > kPrintableHeightPixels)
            return QStringLiteral("Label barcode tidak muat pada lembar cetak, tidak ada yang "
                                  "dicetak. Pilih ukuran yang lebih kecil.");
    }
    return {};
}

QString FrmKatalogBarcode::copyRefusal() const
{
    const QString bad = code39UnencodableCharacter(m_drawnCode);
    if (!bad.isEmpty())
        return code39UnencodableMessage(bad);
    if (m_tooShort)
        return sizeRefusal(QStringLiteral("tidak ada yang di copy."));
    if (m_tooTall || m_tooBig || m_labels.first()->image().isNull())
        return QStringLiteral("Label barcode terlalu besar untuk di copy, tidak ada yang "
                              "di copy. Pilih ukuran yang lebih kecil.");
    return {};
}

void FrmKatalogBarcode::refuse(const QString &message)
{
    showMessage(message, kTitle, MsgIcon::Warning, this);
}

void FrmKatalogBarcode::enterPrintLook()
{
    for (PictureSurface *surface : m_labels)
        surface->setPicture(surface->image());
    fillBackground(this, Qt::white);
    m_cetak->hide();
    m_copy->hide();
    fillBackground(m_frame, Qt::white);
    m_frame->move(0, 0);
    // At the corner the frame lies over the entry boxes; on paper the labels must show whole.
    m_frame->raise();
    const int shrink = int(std::lround(double(kPrintLookShrink) / kTwipsPerPixel));
    if (height() - shrink >= 0)
        resize(width(), height() - shrink);
    m_printLook = true;
}

void FrmKatalogBarcode::Cetak()
{
    // The size in the box is the one printed, or refused, also before an activation.
    TxtUkuranClick();
    const QString refusal = printRefusal();
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    enterPrintLook();
    // In the print look the frame covers the window from its corner: the window's image is
    // the frame's, here as large as the paper takes, so that no screen too small for the
    // window cuts the rows off.
    m_frame->resize(kPrintableWidthPixels, kPrintableHeightPixels);
    printFormImage(m_frame, QStringLiteral("Label Barcode"));
    m_frame->resize(size());
}

void FrmKatalogBarcode::Copy()
{
    TxtUkuranClick();
    const QString refusal = copyRefusal();
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    enterPrintLook();
    Seams::clipboard().setImage(m_labels.first()->picture());
    showMessage(QStringLiteral("Label barcode berhasil di copy di clipboard ! "), QString(),
                MsgIcon::Information, this);
}

void FrmKatalogBarcode::Activate()
{
    TxtUkuranClick();
    m_text1->setFocus();
}

bool FrmKatalogBarcode::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && Windows::activationCounts(this))
        Activate();
    return QWidget::event(event);
}

void FrmKatalogBarcode::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The labels stay where they are; only the frame follows the window.
    m_frame->resize(width(), height());
}

#include "moc_FrmKatalogBarcode.cpp"
