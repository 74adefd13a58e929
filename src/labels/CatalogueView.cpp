/*
 * Runs a book catalogue window: a search box, a list of rows and a popup with the details of one
 * row. The show-all and search routes each build a Statement and hand it to fill, which replaces
 * the model's rows after a successful read. A double click takes the code from the current row,
 * reads that entry afresh and opens the popup, with input blocked until the popup's callback lifts
 * it. The window's Kind decides who owns the popup and whether the main window is blocked with it.
 * A derived window supplies linkClicked and Keluar, and must call watchControls for the link to
 * react to the pointer.
 */
#include "labels/CatalogueView.h"

#include "frames/ConnectionLost.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/ListRead.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "labels/CatalogueStore.h"
#include "labels/FrmKatalogLihat.h"
#include "frames/ListRowReader.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTableView>

namespace {

// The stock shows as stored.
const ListColumns &catalogueColumns()
{
    // The same columns serve the list's headings and the reading of its rows, so cells and
    // headings stay in step. selectedCode reads cell 1, so the code has to remain the second
    // column.
    static const ListColumns columns = {listColumn("No", 700),
                                        listColumn("Kode ", 2200, Col::Kode),
                                        listColumn("Judul", 5000, BookColumn::Judul),
                                        listColumn("Stok", 800, BookColumn::Jumlah),
                                        listColumn("Rak", 4000, BookColumn::Rak)};
    return columns;
}

// The link starts in the dark blue that makeLabel gives every label; pointer movement then
// switches it between the other two.
const QColor kDarkBlue(0, 0, 192);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel *makeLabel(QWidget *host, const char *name, const QString &text, const QFont &font,
                  const QRect &place)
{
    auto *label = new QLabel(text, host);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setGeometry(place);
    setTextColour(label, kDarkBlue);
    return label;
}

} // namespace

CatalogueView::CatalogueView(Kind kind, QWidget *parent) : WorkingWindow(parent), m_kind(kind)
{
    // Qt holds the resize event of a hidden widget back until it is shown, so the controls that
    // applyLayout moves exist by then.
    resize(twips(15240), twips(8430));
    makeLabel(this, "Label7", QStringLiteral("KATALOG"),
              sizedFont(QStringLiteral("Arial Black"), 26.25, true), twips(120, 0, 4695, 735));
    m_link = makeLabel(this, "TxtFullScreen", QStringLiteral("FULL SCREEN"),
                       sizedFont(QStringLiteral("Verdana"), 9.75), twips(13680, 0, 1545, 240));
    // Without tracking, a label gets move events only while a button is held, and the link would
    // not turn red under a passing pointer.
    m_link->setMouseTracking(true);
    makeLabel(this, "Label1", QStringLiteral("Ketik Di Sini"),
              sizedFont(QStringLiteral("Verdana"), 21.75), twips(120, 1080, 2895, 615));

    m_cari = new QLineEdit(this);
    m_cari->setObjectName(QStringLiteral("TxtCari"));
    m_cari->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 13.5));
    m_cari->setGeometry(twips(3000, 1080, 5100, 540));
    QPalette white = m_cari->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_cari->setPalette(white);

    BubbleButton *cari = addButton("CmdCari", QStringLiteral("Search"),
                                   twips(8160, 1080, 855, 495));
    BubbleButton *semua = addButton("CmdSemua", QStringLiteral("Tampilkan Semua"),
                                    twips(9120, 1080, 1575, 495));

    m_model = new ListRowsModel(this);
    m_list = makeListView(this, m_model);
    m_list->setGeometry(twips(120, 1800, 14055, 4815));
    showColumns(catalogueColumns(), m_model, m_list);

    const QFont hint = sizedFont(QStringLiteral("Verdana"), 8.25);
    m_ket1 = makeLabel(this, "Ket1",
                       QStringLiteral("Ketikkan kata kunci data Buku yang Anda cari lalu tekan "
                                      "ENTER atau klik tombol Search"),
                       hint, twips(120, 7440, 9855, 255));
    m_ket2 = makeLabel(this, "Ket2",
                       QStringLiteral("Jika yang dicari sudah ada dalam daftar, dobel klik item "
                                      "tersebut untuk melihat secara detail"),
                       hint, twips(120, 7680, 10095, 255));
    // The hints are for the reader's desk; the window places them all the same.
    m_ket1->setVisible(kind == Kind::FullScreen);
    m_ket2->setVisible(kind == Kind::FullScreen);

    m_keluar = addButton("CmdKeluar", QStringLiteral("Keluar"), twips(9840, 7800, 1095, 375));

    // returnPressed comes for both Return and the keypad's Enter.
    connect(m_cari, &QLineEdit::returnPressed, this, &CatalogueView::LakukanPencarian);
    connect(cari, &BubbleButton::Click, this, &CatalogueView::searchClicked);
    connect(semua, &BubbleButton::Click, this, &CatalogueView::IsiLV1);
    // LihatDetail opens its popup even when it has no entry, so an empty list is stopped here.
    connect(m_list, &QTableView::doubleClicked, this, [this] {
        if (m_model->rowCount() > 0)
            LihatDetail();
    });
    connect(m_keluar, &BubbleButton::Click, this, [this] { Keluar(); });
}

BubbleButton *CatalogueView::addButton(const char *name, const QString &caption,
                                       const QRect &place)
{
    auto *button = new BubbleButton(this);
    button->setObjectName(QLatin1String(name));
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setGeometry(place);
    return button;
}

// The filter goes on the children that exist at this moment, nested ones included; a control made
// later would not be watched. The window needs mouse tracking itself to notice the pointer over
// its bare surface with no button held.
void CatalogueView::watchControls()
{
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

// The search text is neither used nor cleared, so it can be searched again afterwards.
void CatalogueView::IsiLV1()
{
    const Statement statement = catalogueAllStatement(dialectOf(mainConnection().get()));
    fill(statement.sql, statement.parameters);
}

// The Enter key comes straight here, so an empty or blank text is searched too; the Search button
// goes through searchClicked, which stops those.
void CatalogueView::LakukanPencarian()
{
    const Statement statement =
        catalogueSearchStatement(dialectOf(mainConnection().get()), m_cari->text());
    fill(statement.sql, statement.parameters);
}

void CatalogueView::fill(const QString &sql, const QVariantList &parameters)
{
    ListRead read = readList(mainConnection(), {sql, parameters}, [](RecordSet &result) {
        return readListRows(result, catalogueColumns()).rows;
    });
    // A statement that cannot run (no connection, a book column missing) leaves the rows;
    // an outage or a read that breaks off says why.
    if (read.failed()) {
        if (!read.refused())
            sayReadFailed(read.failure, read.connectionLost, this);
        return;
    }
    // A read that succeeds with no rows still empties the list; only a failed one keeps the old
    // rows.
    m_model->setRows(std::move(*read.rows));
    // The first row becomes current, so a detail request straight after a fill has a definite row.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
}

// Trimming serves the emptiness test alone: " abc" is searched with its leading blank, while a
// text of blanks just returns the focus to the box.
void CatalogueView::searchClicked()
{
    if (TrimBlanks(m_cari->text()).isEmpty()) {
        m_cari->setFocus();
        return;
    }
    LakukanPencarian();
}

std::optional<QString> CatalogueView::selectedCode() const
{
    if (m_model->rowCount() == 0)
        return std::nullopt;
    // With no current index the row is -1, and the first row is taken instead.
    const int row = m_list->currentIndex().row();
    return m_model->cell(row >= 0 ? row : 0, 1);
}

// Looks among the direct children of the owner that LihatDetail gives the popup. The two choices
// of owner have to agree, or an open popup would not be found.
FrmKatalogLihat *CatalogueView::openPopup() const
{
    QWidget *owner = m_kind == Kind::FullScreen ? const_cast<CatalogueView *>(this)
                                                : window();
    if (Shell *main = shell(); main && m_kind == Kind::InMainWindow)
        owner = main->shellWindow();
    // The full-screen popup is a FrmKatalogLihat too, so one search serves both kinds. Hidden
    // popups are passed over.
    for (FrmKatalogLihat *popup : owner->findChildren<FrmKatalogLihat *>(
             QString(), Qt::FindDirectChildrenOnly))
        if (popup->isVisible())
            return popup;
    return nullptr;
}

// The entry is read from the database by its code because the list holds just a few of its
// columns. If the entry has gone or there is no connection, the popup is still shown and showEntry
// receives none.
void CatalogueView::LihatDetail()
{
    const std::optional<QString> code = selectedCode();
    const auto connection = mainConnection();
    std::optional<RowValues> entry;
    if (code && connection)
        entry = catalogueEntry(*connection, *code);
    // This callback is the one place here that gives input back, so the popup must call it when it
    // is done. It holds a bare pointer to this window, which therefore has to outlive the call.
    const auto unblock = [this] { setBlocked(false); };
    FrmKatalogLihat *popup = nullptr;
    if (m_kind == Kind::FullScreen) {
        popup = new FrmKatalogLihatFS(this, unblock);
    } else {
        Shell *main = shell();
        popup = new FrmKatalogLihat(main ? main->shellWindow() : window(), unblock);
    }
    popup->showEntry(entry);
    popup->showCentred();
    setBlocked(true);
}

void CatalogueView::setBlocked(bool blocked)
{
    // For the full-screen kind this flag is all that changes.
    m_enabled = !blocked;
    // The full-screen window's popup leaves the main window free.
    if (Shell *main = shell(); main && m_kind == Kind::InMainWindow)
        main->setEnabledForInput(!blocked);
}

void CatalogueView::BiruSemuaTombol()
{
    setTextColour(m_link, kBlue);
}

void CatalogueView::Activate()
{
    m_cari->setFocus();
}

// Takes twips and converts when placing. For 15240 by 8430, Keluar goes to 13640, 7430, the list
// becomes 14740 by 5430, and the hints start at 7430 with the second 240 lower.
void CatalogueView::applyLayout(int w, int h)
{
    m_keluar->move(twips(w - 1600), twips(h - 1000));
    // Each size on its own; one below zero is refused and the list keeps its old one.
    m_list->move(twips(120), twips(1720));
    if (w - 500 >= 0)
        m_list->resize(twips(w - 500), m_list->height());
    if (h - 3000 >= 0)
        m_list->resize(m_list->width(), twips(h - 3000));
    m_ket1->move(m_ket1->x(), twips(h - 1000));
    m_ket2->move(m_ket2->x(), m_ket1->y() + twips(240));
    // The label's width is in pixels, so it is turned into twips before the subtraction; this
    // keeps the link's right edge on the window's.
    m_link->move(twips(w - m_link->width() * kTwipsPerPixel), 0);
}

void CatalogueView::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    // A top-level window is measured with its frame, a child window by its own size.
    const QSize outer = isWindow() ? frameGeometry().size() : size();
    applyLayout(outer.width() * kTwipsPerPixel, outer.height() * kTwipsPerPixel);
}

// Qt sends ActivationChange on losing activation as well; isActiveWindow lets through just the
// gain.
void CatalogueView::changeEvent(QEvent *event)
{
    WorkingWindow::changeEvent(event);
    // A child window hears of its activation from the main window's area; a top-level
    // one from the desktop.
    if (isWindow() && event->type() == QEvent::ActivationChange && isActiveWindow()
        && Windows::activationCounts(this))
        Activate();
}

// Watches without consuming: whatever is done here, the event goes on to the base class and the
// control.
bool CatalogueView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == m_link) {
            BiruSemuaTombol();
            // A QLabel passes the move on to its parent, so the window sees it next; the childAt
            // test below keeps that second pass from turning the link blue again. Moving from the
            // link onto another control leaves it red until the bare surface is reached.
            setTextColour(m_link, kRed);
        } else if (watched == this) {
            // Moves over the controls reach the window too; only its bare surface counts.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (!childAt(at))
                BiruSemuaTombol();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_link) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A press on the link that is dragged off before release does not count as a click.
            if (mouse->button() == Qt::LeftButton
                && m_link->rect().contains(mouse->position().toPoint()))
                linkClicked();
        }
        break;
    default:
        break;
    }
    return WorkingWindow::eventFilter(watched, event);
}

#include "moc_CatalogueView.cpp"
