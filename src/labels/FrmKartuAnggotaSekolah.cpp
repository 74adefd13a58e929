/*
 * Fills a sheet of four member cards and prints the window itself. Each slot has its own code,
 * name, class, photo and barcode; a code typed or picked in the search dialog redraws the slot's
 * barcode and reads its member. The dialog carries the slot's number in a hidden box and returns
 * the chosen code through takeMember(). While it is open, setEnabledForInput() keeps the sheet's
 * controls disabled, and the dialog's accepted close enables them again. Slot numbers run from 1,
 * while the arrays indexed here start at 0.
 */
#include "labels/FrmKartuAnggotaSekolah.h"

#include "frames/ConnectionLost.h"
#include "frames/Shell.h"
#include "base/Seams.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "labels/Code39.h"
#include "labels/PictureSurface.h"
#include "labels/FrmKartuAnggota.h"
#include "labels/PhotoFile.h"
#include "labels/MemberCardStore.h"
#include "frames/ListColumns.h"
#include "print/FormImagePrint.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>

namespace {

// Built once and shared by the list's header and the query, so both agree on the order. choose()
// reads the code from column 1, so KODE must stay second.
const ListColumns &memberSearchColumns()
{
    static const ListColumns columns = {listColumn("NO", 0), listColumn("KODE", 2000, Col::Kode),
                                        listColumn("Nama", 3500, Col::Nama),
                                        listColumn("JENIS", 1500, Col::Jenis)};
    return columns;
}

constexpr int kSlotWidth = 5415;
constexpr int kSlotHeight = 3375;
constexpr int kBarcodeLeft = 120;
const QColor kSheetBack(200, 226, 255);
const QColor kSlotBack(255, 255, 206);
const QColor kBandBack(128, 128, 255);

// Qt reports the main Enter key and the keypad's as two different keys; both count.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

BubbleButton *slotButton(QWidget *parent, const QString &name, const QString &caption,
                         int left, int top)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setGeometry(twips(left, top, 615, 255));
    return button;
}

// The frame's rectangle is centred, title bar included, in the part of the screen that task bars
// leave free. QWidget::move() also places the frame, so its top left corner can be used as it is.
void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen()
                                             : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect place = window->frameGeometry();
    place.moveCenter(screen->availableGeometry().center());
    window->move(place.topLeft());
}

} // namespace

FrmKartuAnggotaSekolahKode::FrmKartuAnggotaSekolahKode(FrmKartuAnggotaSekolah *owner)
    : QWidget(owner, fixedDialogFlags(TitleBoxes::Close, true)), m_owner(owner)
{
    setObjectName(QStringLiteral("FrmKartuAnggotaSekolahKode"));
    setWindowTitle(QStringLiteral("Pencarian data anggota"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The card window takes no input until this closes; the opener goes on after show().
    setWindowModality(Qt::WindowModal);
    new FixedOuterSize(this, QSize(twips(7980), twips(5700)), FixedOuterSize::Centred);
    fillBackground(this, aaaaTheme().PictureInput());

    // Never seen by the user: openSearch() writes the slot number here after construction, and
    // choose() reads it back.
    m_txtIndex = new QLineEdit(this);
    m_txtIndex->setObjectName(QStringLiteral("TxtIndex"));
    m_txtIndex->hide();

    auto *caption = new QLabel(QStringLiteral("Pencarian"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    QPalette blue = caption->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    caption->setPalette(blue);
    caption->move(twips(240), twips(120));
    caption->adjustSize();

    m_txtCari = new QLineEdit(this);
    m_txtCari->setObjectName(QStringLiteral("TxtCari"));
    m_txtCari->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    m_txtCari->setGeometry(twips(240, 360, 7455, 300));
    // The filter sees Enter here and in the list before the widgets do; see eventFilter().
    m_txtCari->installEventFilter(this);

    m_rows = new ListRowsModel(this);
    m_lv1 = makeListView(this, m_rows);
    m_lv1->setObjectName(QStringLiteral("LV1"));
    m_lv1->setGeometry(twips(240, 720, 7455, 4695));
    m_lv1->installEventFilter(this);
    connect(m_lv1, &QTableView::doubleClicked, this, &FrmKartuAnggotaSekolahKode::choose);

    // The columns are set up before the rows are read, and the list opens on the unfiltered
    // search.
    Header();
    OpenDatabaseConnection();
    IsiLV1();
}

void FrmKartuAnggotaSekolahKode::Header()
{
    showColumns(memberSearchColumns(), m_rows, m_lv1);
    // The running number is kept but not shown.
    m_lv1->setColumnHidden(0, true);
}

void FrmKartuAnggotaSekolahKode::IsiLV1()
{
    fill(QString());
}

void FrmKartuAnggotaSekolahKode::LakukanPencarian()
{
    fill(m_txtCari->text());
}

// An empty text is the search that IsiLV1() uses to fill the list at opening. On a failure other
// than a refused statement, the user is told and the rows already listed stay.
void FrmKartuAnggotaSekolahKode::fill(const QString &typed)
{
    ListRead read = memberSearchRows(mainConnection(), typed, memberSearchColumns());
    // A statement that cannot run here lists nothing; a list emptied by an outage or cut
    // short by a break would say that no more members match.
    if (read.failed() && !read.refused()) {
        sayReadFailed(read.failure, read.connectionLost, this);
        return;
    }
    // The rows are moved out, so read.rows must not be used after this. Without rows the model
    // gets an empty set that still has the full number of columns.
    m_rows->setRows(read.rows ? std::move(*read.rows)
                              : CompactRows(int(memberSearchColumns().size())));
}

// Closes the dialog in every case, also when no row is selected or the slot number is unusable;
// then the card simply stays as it was.
void FrmKartuAnggotaSekolahKode::choose()
{
    const QModelIndexList selected =
        m_lv1->selectionModel() ? m_lv1->selectionModel()->selectedRows() : QModelIndexList();
    if (!selected.isEmpty() && m_owner) {
        const QString code = m_rows->cell(selected.first().row(), 1);
        bool isNumber = false;
        // An empty or non-numeric box clears isNumber, and the range check admits only existing
        // slots: "2" reaches slot 2, "0" and "5" reach none.
        const int number = m_txtIndex->text().trimmed().toInt(&isNumber);
        if (isNumber && number >= 1 && number <= FrmKartuAnggotaSekolah::kSlots)
            m_owner->takeMember(number, code);
    }
    close();
}

// Whenever the dialog becomes the active window, typing goes straight to the search box.
void FrmKartuAnggotaSekolahKode::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_txtCari->setFocus();
}

void FrmKartuAnggotaSekolahKode::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A close that was not accepted leaves the dialog open, so the sheet must stay disabled then.
    if (event->isAccepted() && m_owner)
        m_owner->setEnabledForInput(true);
}

// Enter in the search box searches and moves the focus to the list, where a second Enter takes the
// selected row. Returning true ends the key press here, so the box or the list does not act on it
// as well.
bool FrmKartuAnggotaSekolahKode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        if (watched == m_txtCari) {
            LakukanPencarian();
            m_lv1->setFocus();
            return true;
        }
        if (watched == m_lv1) {
            choose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The slots must exist before the header is filled into them, and the change signals are connected
// only after that, so the first fill does not also save through its signals.
FrmKartuAnggotaSekolah::FrmKartuAnggotaSekolah(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmKartuAnggotaSekolah"));
    setWindowTitle(QStringLiteral("Cetak Kartu Anggota"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(11355), twips(7965));
    fillBackground(this, kSheetBack);

    // buildSlot() appends to m_slots, so the calls must run in the order of the slot numbers.
    buildSlot(1, "Back1", 120, 120);
    buildSlot(2, "Picture1", 5760, 120);
    buildSlot(3, "Picture3", 120, 3720);
    buildSlot(4, "Picture5", 5760, 3720);

    m_cetak = new BubbleButton(this);
    m_cetak->setObjectName(QStringLiteral("CmdCetak"));
    m_cetak->setCaption(QStringLiteral("CETAK"));
    m_cetak->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    m_cetak->setGeometry(twips(5160, 7440, 1095, 375));
    connect(m_cetak, &BubbleButton::Click, this, &FrmKartuAnggotaSekolah::Cetak);

    centreOnScreen(this);
    // Without an owner it would outlive the main window.
    if (Shell *main = shell())
        main->whenClosing(this, [this] { close(); });

    MenampilkanHeader();
    for (int number = 1; number <= kSlots; ++number) {
        const Slot &s = slot(number);
        connect(s.code, &QLineEdit::textChanged, this, [this, number] { codeChanged(number); });
        connect(s.header, &QPlainTextEdit::textChanged, this,
                [this, number] { saveHeader(number); });
    }
}

// The search is deleted here, while this class's members still exist, and not left to the base
// destructor, which deletes remaining children only after they are gone.
FrmKartuAnggotaSekolah::~FrmKartuAnggotaSekolah()
{
    // The search goes with its owner; it must not reach back into a half-gone window.
    if (m_search)
        delete m_search.data();
}

// Places within the slot are relative to its panel. The number must be 1 to 4, as it picks the
// band's name from a table of four.
void FrmKartuAnggotaSekolah::buildSlot(int number, const char *panelName, int left, int top)
{
    const QString n = QString::number(number);
    Slot s;
    s.panel = new QWidget(this);
    s.panel->setObjectName(QLatin1String(panelName));
    s.panel->setGeometry(twips(left, top, kSlotWidth, kSlotHeight));
    fillBackground(s.panel, kSlotBack);

    static const char *const kBands[] = {"Frame2", "Frame1", "Frame3", "Frame4"};
    s.band = new QWidget(s.panel);
    s.band->setObjectName(QLatin1String(kBands[number - 1]));
    s.band->setGeometry(twips(0, 0, kSlotWidth, 855));
    fillBackground(s.band, kBandBack);
    // A child of the panel, not of the band, and made after it so that it lies on top. It ends at
    // 120 + 735 = 855, the band's lower edge.
    s.header = cardHeaderBox(s.panel, QStringLiteral("TxtHeader") + n,
                             QRect(120, 120, 5175, 735), kBandBack);
    s.code = cardLineBox(s.panel, QStringLiteral("TxtKode") + n, QRect(120, 960, 2895, 315),
                         12, true);
    s.name = cardLineBox(s.panel, QStringLiteral("TxtNama") + n, QRect(120, 1320, 3735, 255),
                         9.75, true);
    s.kelas = cardLineBox(s.panel, QStringLiteral("TxtAlamat") + n,
                          QRect(120, 1680, 3735, 615), 9.75, false);
    s.kelas->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    s.photo = new QLabel(s.panel);
    s.photo->setObjectName(QStringLiteral("Foto") + n);
    s.photo->setGeometry(twips(3960, 960, 1335, 1335));
    // The picture is stretched to fill the square label, so a photo that is not square changes its
    // proportions.
    s.photo->setScaledContents(true);

    s.barcode = new PictureSurface(s.panel);
    s.barcode->setObjectName(QStringLiteral("Barcode") + n);
    s.barcode->setBackColor(Qt::white);
    s.barcode->setGeometryTwips(kBarcodeLeft, 2400, 255, 900);

    // The first slot's search button is spelt so in the design.
    s.search = slotButton(s.panel, number == 1 ? QStringLiteral("CmdNis1")
                                               : QStringLiteral("CmdNIS") + n,
                          QStringLiteral("NIS.."), 3120, 960);
    s.photoButton = slotButton(s.panel, QStringLiteral("CmdFoto") + n,
                               QStringLiteral("Foto.."), 4320, 2040);
    // The number is captured by value because the handlers run long after this call has ended.
    connect(s.search, &BubbleButton::Click, this, [this, number] { openSearch(number); });
    connect(s.photoButton, &BubbleButton::Click, this, [this, number] { choosePhoto(number); });
    // The list gets a copy of the struct, but its pointers name the same widgets, which Qt's
    // parent chain owns.
    m_slots << s;
}

void FrmKartuAnggotaSekolah::codeChanged(int number)
{
    const Slot &s = slot(number);
    DrawCode39(s.code->text(), s.barcode);
    lookUp(number);
}

// Name and class are emptied first, so an unknown code or a missing connection never leaves the
// previous member's details beside the new code.
void FrmKartuAnggotaSekolah::lookUp(int number)
{
    if (number < 1 || number > kSlots)
        return;
    const Slot &s = slot(number);
    s.name->clear();
    s.kelas->clear();
    std::shared_ptr<Connection> connection = mainConnection();
    if (!connection)
        return;
    if (const std::optional<CardMember> member = cardMember(*connection, s.code->text())) {
        s.name->setText(member->nama);
        s.kelas->setText(member->kelas);
    }
}

void FrmKartuAnggotaSekolah::MenampilkanHeader()
{
    // On the connection of this moment, not opened anew.
    std::shared_ptr<Connection> connection = mainConnection();
    if (!connection)
        return;
    // When no header can be read, the boxes are left alone and nothing is saved, so a stored
    // header is not replaced by empty text.
    const std::optional<QString> header = memberCardHeader(*connection);
    if (!header)
        return;
    for (int number = 1; number <= kSlots; ++number) {
        slot(number).header->setPlainText(*header);
        // Each fill is a change of its box, which writes the same text back.
        saveHeader(number);
    }
}

// The four boxes write to one stored header, so the box edited last decides what is kept.
void FrmKartuAnggotaSekolah::saveHeader(int number)
{
    if (number < 1 || number > kSlots)
        return;
    // A write that fails is lost without notice; the next keystroke tries again.
    if (std::shared_ptr<Connection> connection = mainConnection())
        saveMemberCardHeader(*connection, slot(number).header->toPlainText());
}

// Only one search exists at a time: an earlier one is deleted first. The slot number must be set
// before the user can choose a row, and the sheet is disabled after the dialog is shown.
void FrmKartuAnggotaSekolah::openSearch(int number)
{
    if (m_search)
        delete m_search.data();
    auto *search = new FrmKartuAnggotaSekolahKode(this);
    m_search = search;
    search->TxtIndex()->setText(QString::number(number));
    search->show();
    setEnabledForInput(false);
}

// Only direct children are switched; Qt passes the disabled state on to the widgets inside them.
// Children that are windows, such as the search dialog, are passed over.
void FrmKartuAnggotaSekolah::setEnabledForInput(bool enabled)
{
    m_enabledForInput = enabled;
    // Disabling the window itself would disable the search too, which is its child.
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            widget->QWidget::setEnabled(enabled);
    }
}

void FrmKartuAnggotaSekolah::takeMember(int number, const QString &code)
{
    if (number < 1 || number > kSlots)
        return;
    // QLineEdit signals a change only when the text differs, so setting the same code again draws
    // and reads nothing by itself.
    slot(number).code->setText(code);
    // Read afresh even when the slot held the code already.
    lookUp(number);
}

void FrmKartuAnggotaSekolah::choosePhoto(int number)
{
    if (number < 1 || number > kSlots)
        return;
    FileDialogRequest request;
    const QString file = Seams::messages().openFileName(this, request);
    // Reading the database file would drop its locks, and it is no photo.
    if (file.isEmpty() || Connection::isOpenDatabaseFile(file))
        return;
    // A metafile is drawn by another program meanwhile; the last photo chosen wins.
    const int chosen = ++m_photoRequests[number - 1];
    readPhoto(file, this, [this, number, chosen](const QImage &picture) {
        // A picture that could not be read comes as a null image and leaves the photo already
        // shown in place.
        if (picture.isNull() || chosen != m_photoRequests.at(number - 1))
            return;
        slot(number).photo->setPixmap(QPixmap::fromImage(picture));
    });
}

// Slots are checked in order and the first problem is reported, so one bad code stops the whole
// sheet. Slots without a code pass, which allows a sheet that is only partly filled.
QString FrmKartuAnggotaSekolah::printRefusal() const
{
    // The slot cuts a barcode that passes its right edge, and a cut code no longer scans.
    const int room = twips(kSlotWidth) - twips(kBarcodeLeft);
    // The room is 361 pixels of slot less 8 pixels before the barcode, at 15 twips a pixel: an
    // image of 353 pixels still fits, one of 354 is refused.
    for (int number = 1; number <= kSlots; ++number) {
        const Slot &s = slot(number);
        const QString code = s.code->text();
        const QString bad = code39UnencodableCharacter(code);
        if (!bad.isEmpty())
            return code39UnencodableMessage(bad);
        if (!code.isEmpty() && s.barcode->image().width() > room)
            return QStringLiteral("Kode anggota pada kartu %1 terlalu panjang untuk barcode "
                                  "kartu, tidak ada yang dicetak. Pakai kode anggota yang lebih "
                                  "pendek.")
                .arg(number);
    }
    return {};
}

// The refusal comes before anything on the window is changed, so a refused print leaves the sheet
// as it was.
void FrmKartuAnggotaSekolah::Cetak()
{
    const QString refusal = printRefusal();
    if (!refusal.isEmpty()) {
        showMessage(refusal, QStringLiteral("Cetak Kartu Anggota"), MsgIcon::Warning, this);
        return;
    }
    // The window is its own print form, so the blue background is turned white and the buttons are
    // hidden before the image is taken; otherwise they would appear on paper.
    fillBackground(this, Qt::white);
    m_cetak->hide();
    for (const Slot &s : m_slots) {
        s.search->hide();
        s.photoButton->hide();
    }
    printFormImage(this, QStringLiteral("Kartu Anggota"));
    m_cetak->show();
}

#include "moc_FrmKartuAnggotaSekolah.cpp"
