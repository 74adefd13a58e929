/*
 * Shows the open rentals in one list, with a search box and a button back to the home screen.
 * Construction builds the controls and opens the connection but reads no rows; these come when the
 * window is activated. Activation and search both go through fill, which picks the statement and
 * replaces the rows. The search box holds its hint as real text, so the event filter and Activate
 * together decide when that text is removed.
 */
#include "circulation/FrmDataSewa.h"

#include "frames/ConnectionLost.h"
#include "base/Seams.h"
#include "circulation/OpenRentals.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace {

// Used both to write the hint and to recognise it, so an untouched box is one whose text equals
// this constant.
const QString kSearchHint = QStringLiteral("Cari...");

} // namespace

FrmDataSewa::FrmDataSewa(QWidget *parent)
    : WorkingWindow(parent)
{
    setObjectName(QStringLiteral("FrmDataSewa"));

    m_label7 = new QLabel(QStringLiteral("DATA PINJAM"), this);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setFont(sizedFont(QStringLiteral("Arial Black"), 26.25, true));
    m_label7->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    m_label7->setGeometry(twips(120, 0, 8175, 735));

    m_model = new ListRowsModel(this);
    m_lv1 = makeListView(this, m_model);
    m_lv1->move(twips(120), twips(720));

    m_cari = new QLineEdit(kSearchHint, this);
    m_cari->setObjectName(QStringLiteral("TxtCari"));
    m_cari->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    m_cari->setStyleSheet(QStringLiteral("background: white;"));
    m_cari->setGeometry(twips(4440, 1920, 2415, 360));
    m_cari->setToolTip(
        QStringLiteral("Pencarian, ketikkan kata yang dicari lalu ENTER di kotak ini"));

    m_keluar = new BubbleButton(this);
    m_keluar->setObjectName(QStringLiteral("CmdKeluar"));
    m_keluar->setCaption(QStringLiteral("Keluar"));
    m_keluar->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    m_keluar->setGeometry(twips(5760, 1080, 1095, 375));

    connect(m_keluar, &BubbleButton::Click, this, &WorkingWindow::closeToHomeScreen);
    m_cari->installEventFilter(this);

    load();
}

void FrmDataSewa::load()
{
    Header();
    fillBackground(this, aaaaTheme().PictureTransaksi());
    applyBackground();
    OpenDatabaseConnection();
}

void FrmDataSewa::Header()
{
    const QStringList headings = {QStringLiteral("NO"),         QStringLiteral("FAKTUR"),
                                  QStringLiteral("PELANGGAN"),  QStringLiteral("BARANG"),
                                  QStringLiteral("HARGA SEWA"), QStringLiteral("TGL. SEWA"),
                                  QStringLiteral("DURASI")};
    // The widths run parallel to the headings and to the columns of the rows read. All three have
    // to change together with kOpenRentalColumns.
    const int widths[kOpenRentalColumns] = {800, 3000, 5000, 5000, 2000, 2000, 2000};
    m_model->setHeadings(headings);
    for (int i = 0; i < kOpenRentalColumns; ++i)
        m_lv1->setColumnWidth(i, twips(widths[i]));
}

void FrmDataSewa::Activate()
{
    IsiLV1();
    m_cari->setText(kSearchHint);
    // The list takes the focus, so that the placeholder stays until the operator goes
    // into the search box. The working area then hands the focus on by a Tab of its own,
    // which passes the box on the way: that is not the operator entering it.
    if (!m_lv1->hasFocus())
        m_lv1->setFocus();
    // Set for the current turn of the event loop and dropped by a zero timer. A Tab arriving in
    // between leaves the hint alone; a mouse click does not.
    m_handingOver = true;
    QTimer::singleShot(0, this, [this] { m_handingOver = false; });
}

void FrmDataSewa::IsiLV1()
{
    fill(false);
}

void FrmDataSewa::LakukanPencarian()
{
    fill(true);
}

// Without a connection the list is emptied. The rows on screen are otherwise replaced after the
// read has ended, not while it runs.
void FrmDataSewa::fill(bool search)
{
    const auto connection = mainConnection();
    if (!connection) {
        m_model->setRows(CompactRows(kOpenRentalColumns));
        return;
    }
    // Only the search needs the connection's dialect and the box's text; the plain list takes
    // neither.
    const Statement statement = search
                                    ? openRentalsSearchStatement(connection->dialect(),
                                                                 m_cari->text())
                                    : openRentalsStatement();
    ListRead read = openRentalRows(*connection, statement, Seams::clock().now().date());
    // An empty list would say that nothing is out, and the rows read before a break that
    // they are all: the rows shown stay. A statement that cannot run here lists nothing.
    if (read.failed() && !read.refused()) {
        sayReadFailed(read.failure, read.connectionLost, this);
        return;
    }
    m_model->setRows(read.rows ? std::move(*read.rows) : CompactRows(kOpenRentalColumns));
}

// Works in twips and converts back to pixels. At a width of 15000 the list gets 14500, the button
// starts at 13400, and the search box is 15000 / 3 - 1000 = 4000 wide, starting at (15000 - 4000)
// / 2 = 5500. At 2700 the box would come to -100, so it keeps its former width.
void FrmDataSewa::ukuranDanTataLetak()
{
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    // A rule that gives a negative size is skipped; the control keeps its size.
    if (h - 2000 >= 0)
        m_lv1->resize(m_lv1->width(), twips(h - 2000));
    if (w - 500 >= 0)
        m_lv1->resize(twips(w - 500), m_lv1->height());
    m_keluar->move(twips(w - 1600), twips(h - 1000));
    const int searchWidth = w / 3 - 1000;
    if (searchWidth >= 0)
        m_cari->resize(twips(searchWidth), m_cari->height());
    // Read back from the control, because the resize above may have been skipped; centring uses
    // the width it really has.
    const int shownWidth = m_cari->width() * kTwipsPerPixel;
    m_cari->move(twips((w - shownWidth) / 2), twips(h - 1000));
}

void FrmDataSewa::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    ukuranDanTataLetak();
}

bool FrmDataSewa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cari) {
        if (event->type() == QEvent::FocusIn && m_cari->text() == kSearchHint) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // The hint is cleared on any entry except a Tab during the hand-over. The focus event
            // is not consumed, so the box still receives it.
            if (!(m_handingOver && reason == Qt::TabFocusReason))
                m_cari->clear();
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                LakukanPencarian();
                // Enter is consumed here; other keys go on to the box as usual.
                return true;
            }
        }
    }
    return WorkingWindow::eventFilter(watched, event);
}

#include "moc_FrmDataSewa.cpp"
