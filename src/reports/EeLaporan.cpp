/*
 * Builds a window of panels and links from two constant tables and opens the report window behind
 * a clicked link. The constructor creates the panels in table order, then places the links by
 * panel index and records each label with its window name in m_links. The labels' mouse events
 * arrive through eventFilter, which recolours the links and hands a completed left click to
 * openLink. No leave event is handled: a red link turns blue again when the pointer moves over
 * another link or the bare window surface.
 */
#include "reports/EeLaporan.h"

#include "frames/Shell.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>

namespace {

// Blue is a link at rest, red the link last moved over.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kHeading(0, 0, 192);

// One row of the panel table. The rectangle is x, y, width and height in twips, measured from the
// window's corner.
struct PanelPlan
{
    const char *name;
    QRect twips;
    const char *headingName;
    const char *heading;
    // Goes only into the object name, as in "Header(2)"; the picture itself is the same for every
    // panel.
    int header; // index of its strip picture
};

// LinkPlan::panel counts positions in this table, not the digits in the names: index 3 is Frame4.
// Moving or inserting a row sends links to other panels unless their indexes change with it.
const PanelPlan kPanels[] = {
    {"Frame1", {240, 840, 4215, 1695}, "Label1", "Laporan Data Master", 2},
    {"Frame2", {4680, 840, 4335, 1695}, "Label6", "Laporan Pendapatan", 0},
    {"Frame5", {240, 2640, 4215, 2535}, "Label3", "Laporan Peringkat Anggota", 4},
    {"Frame4", {4680, 2640, 4335, 2535}, "Label4", "Laporan Kas (Cash Flow)", 3},
    {"Frame6", {240, 5280, 4215, 1815}, "Label5", "Laporan Grafik ", 5},
    {"Frame3", {4680, 5280, 4335, 1815}, "Label9", "Laporan Lain-lain", 1},
};

// One row of the link table. Its point is measured from the panel's corner, so A1 at 240, 600 in
// Frame1 at 240, 840 lies at 480, 1440 twips in the window.
struct LinkPlan
{
    const char *name;
    int panel; // index into kPanels
    QPoint twips;
    const char *caption;
    const char *window; // empty: the link opens nothing
};

// In the order in which BiruSemuaTombol colours them.
const LinkPlan kLinks[] = {
    {"A1", 0, {240, 600}, "Laporan Data Buku", "EeLaporanDVD"},
    {"A2", 0, {240, 960}, "Laporan Data Anggota", "EeLaporanAnggota"},
    {"A3", 1, {240, 600}, "Laporan Kas Harian Tiap Operator", "EeLaporanKasHarian"},
    {"A5", 1, {240, 960}, "Laporan Pendapatan Denda", "EeLaporanPendapatanDenda"},
    {"A6", 3, {240, 720}, "Laporan  Aliran Kas (Cash Flow)", "EeLaporanKas"},
    {"A7", 5, {240, 1080}, "Laporan Peminjaman dan Pengembalian", "EeLaporanSirkulasi"},
    {"A9", 1, {240, 1320}, "Laporan Denda Buku belum kembali", "EeLaporanDendaCDBelum"},
    {"A10", 3, {240, 1080}, "Laporan Kas Masuk", "EeLaporanKasMasuk"},
    {"A11", 3, {240, 1440}, "Laporan Kas Keluar", "EeLaporanKasKeluar"},
    {"A12", 2, {240, 720}, "Daftar Peringkat N Kali Peminjaman",
     "EeLaporanAnggotaRatingPinjam"},
    {"A13", 2, {240, 1080}, "Daftar Peringkat N Buku Telah Dipinjam",
     "EeLaporanAnggotaRatingItem"},
    {"A14", 2, {240, 1440}, "Laporan Rating Transaksi Pinjam", "EeLaporanAnggotaRating"},
    {"A15", 2, {240, 1800}, "Tanggal Transaksi Terakhir",
     "EeLaporanAnggotaRatingTanggal"},
    {"A16", 4, {120, 720}, "Grafik Pendapatan Denda", "EeLaporanGrafikPendapatanDenda"},
    {"A17", 4, {120, 1080}, "Grafik Presensi", "EeLaporanGrafikAbsensi"},
    {"A18", 5, {240, 720}, "Laporan Presensi (kunjungan)", "EeLaporanAbsensi"},
    {"A19", 2, {240, 2160}, "Laporan Rating Buku Telah N kali Dipinjam",
     "EeLaporanBarangRatingPinjam"},
};

// Changes a copy of the label's palette and sets it back, so the other colour roles keep their
// values.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Creates a label at a twips point of its parent, which owns it. The font is set before
// adjustSize, because the size is taken from the text in that font.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                  const QColor &colour, const QPoint &twipsAt)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    setTextColour(label, colour);
    label->move(twips(twipsAt.x()), twips(twipsAt.y()));
    label->adjustSize();
    return label;
}

} // namespace

EeLaporan::EeLaporan(QWidget *parent) : WorkingWindow(parent)
{
    // The object name follows the class name through the meta-object, so renaming the class
    // renames both.
    setObjectName(QLatin1String(staticMetaObject.className()));
    setGeometry(twips(60, 60, 12420, 8250));
    // Moves over the bare surface turn the links blue; the panels, the title and the
    // button keep theirs to themselves.
    setMouseTracking(true);

    QLabel *title = makeLabel(this, QStringLiteral("Label7"), QStringLiteral("LAPORAN"),
                              sizedFont(QStringLiteral("Arial Black"), 26.25, true), kHeading,
                              {120, 0});
    // Replaces the size that makeLabel fitted to the text with a fixed one.
    title->resize(twips(3375), twips(735));
    title->setMouseTracking(true);
    title->setAttribute(Qt::WA_NoMousePropagation);

    // Drawn once before the loop; the panels' labels share this one pixmap.
    const QPixmap strip = QPixmap::fromImage(headerPicture());
    const QFont headingFont = sizedFont(QStringLiteral("Verdana"), 12, true);
    for (const PanelPlan &plan : kPanels) {
        auto *panel = new QFrame(this);
        panel->setObjectName(QLatin1String(plan.name));
        panel->setFrameShape(QFrame::NoFrame);
        panel->setGeometry(twips(plan.twips.x(), plan.twips.y(), plan.twips.width(),
                                 plan.twips.height()));
        // White is the starting colour; load() paints over it when the theme supplies a valid one.
        fillBackground(panel, Qt::white);
        panel->setMouseTracking(true);
        panel->setAttribute(Qt::WA_NoMousePropagation);

        auto *header = new QLabel(panel);
        header->setObjectName(QStringLiteral("Header(%1)").arg(plan.header));
        // The strip is 159 by 25 pixels, so it has to be stretched to the header's size.
        header->setScaledContents(true);
        header->setPixmap(strip);
        header->setGeometry(0, 0, panel->width() - 1, twips(555));

        // Created after the strip label, so it is stacked above it; in the other order the strip
        // would cover the heading.
        makeLabel(panel, QLatin1String(plan.headingName), QLatin1String(plan.heading),
                  headingFont, kHeading, {240, 120});
        // Appended in table order, which is what lets the link loop use plan.panel as an index.
        m_panels << panel;
    }

    const QFont linkFont = sizedFont(QStringLiteral("MS Sans Serif"), 9.75);
    for (const LinkPlan &plan : kLinks) {
        QLabel *label = makeLabel(m_panels[plan.panel], QLatin1String(plan.name),
                                  QLatin1String(plan.caption), linkFont, kBlue, plan.twips);
        // Keeps the width fitted to the caption but fixes the height. This rectangle is also the
        // area in which a release counts as a click.
        label->resize(label->width(), twips(240));
        label->setCursor(Qt::PointingHandCursor);
        // Without tracking, Qt reports moves only while a button is held, and a link would not
        // turn red under a free pointer.
        label->setMouseTracking(true);
        label->installEventFilter(this);
        m_links.append({label, QLatin1String(plan.window)});
    }

    m_keluar = new BubbleButton(this);
    m_keluar->setObjectName(QStringLiteral("CmdKeluar"));
    m_keluar->setCaption(QStringLiteral("Keluar"));
    m_keluar->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    m_keluar->setGeometry(twips(10320, 7560, 1095, 375));
    m_keluar->setAttribute(Qt::WA_NoMousePropagation);
    connect(m_keluar, &BubbleButton::Click, this, &EeLaporan::closeToHomeScreen);

    // Comes after the panels exist, since it recolours those in m_panels.
    load();
}

// Draws 83 white columns and then a left-to-right blend over the remaining 76 that ends in 208,
// 218, 247.
QImage EeLaporan::headerPicture()
{
    constexpr int kWidth = 159;
    constexpr int kHeight = 25;
    constexpr int kWhiteColumns = 83;
    const QColor end(208, 218, 247);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int steps = kWidth - kWhiteColumns;
    for (int x = kWhiteColumns; x < kWidth; ++x) {
        const int k = x - kWhiteColumns + 1; // the last column reaches the end colour
        // Multiplying before the integer division keeps the small steps. At x = 120, k is 38 and
        // the colour is 232, 237, 251; at x = 83, k is 1, the quotients are 0 and the column is
        // still white.
        const QColor c(255 + (end.red() - 255) * k / steps,
                       255 + (end.green() - 255) * k / steps,
                       255 + (end.blue() - 255) * k / steps);
        for (int y = 0; y < kHeight; ++y)
            image.setPixel(x, y, c.rgb());
    }
    return image;
}

// Applies the theme. An invalid panel colour leaves the panels as the constructor painted them.
void EeLaporan::load()
{
    applyBackground();
    const QColor panels = aaaaTheme().PictureLaporan();
    if (panels.isValid())
        for (QFrame *panel : m_panels)
            fillBackground(panel, panels);
}

// Recolours the whole set, so nobody has to remember which link was red.
void EeLaporan::BiruSemuaTombol()
{
    for (const Link &link : m_links)
        setTextColour(link.label, kBlue);
}

// Handles moves, presses and releases of the link labels. Returning true ends the event here, so
// the label does not process it; other events and other objects go to the base class.
bool EeLaporan::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    const auto found = std::find_if(m_links.cbegin(), m_links.cend(),
                                    [label](const Link &link) { return link.label == label; });
    if (!label || found == m_links.cend())
        return WorkingWindow::eventFilter(watched, event);
    switch (event->type()) {
    // Blue first, then red for this one, so at most one link is red.
    case QEvent::MouseMove:
        BiruSemuaTombol();
        setTextColour(label, kRed);
        return true;
    // A press only notes the label; opening waits for the release.
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressed = label;
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        // Qt sends the release to the label that took the press, even when the pointer has left
        // it. The position is in label coordinates, so dragging off the link before letting go
        // cancels the click.
        const bool clicked =
            m_pressed == label && label->rect().contains(mouse->position().toPoint());
        // Cleared before openLink runs, so no press is pending while another window opens.
        m_pressed = nullptr;
        if (clicked)
            openLink(*found);
        return true;
    }
    default:
        return WorkingWindow::eventFilter(watched, event);
    }
}

// Opens the link's window as a child of the shell. Without a window name, a factory for it or a
// shell, the click has no effect.
void EeLaporan::openLink(const Link &link)
{
    if (link.window.isEmpty())
        return;
    // A window that a later part of the program brings is not there yet: nothing opens.
    const WindowFactory factory = reportWindowFactory(link.window);
    Shell *main = shell();
    if (factory && main)
        main->openChild(link.window, factory);
}

// Receives moves over the bare surface only, because panels, title and button stop theirs from
// propagating.
void EeLaporan::mouseMoveEvent(QMouseEvent *event)
{
    WorkingWindow::mouseMoveEvent(event);
    BiruSemuaTombol();
}

// Keeps the button at a fixed distance from the bottom right corner. It needs m_keluar, which
// exists by the time Qt delivers the first resize event, on showing the window.
void EeLaporan::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    // The offsets are in twips, so the pixel size is converted first. The button is 1095 by 375,
    // so 1600 and 1000 leave 505 to its right and 625 below it.
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    m_keluar->move(twips(w - 1600), twips(h - 1000));
}

#include "moc_EeLaporan.cpp"
