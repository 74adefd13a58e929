/*
 * Lists the instalments paid in a period, filtered by customer, beside a panel with that
 * customer's details and the total cash. ReportWindow is set up from instalmentConfig() and works
 * through the overrides here: beforeFill() reads the customer, listStatement() builds the query
 * from the filters, and afterFill() sets the total. A failed customer read waits in
 * m_contactUnread between the first and the last of these. Printing takes what the window shows,
 * through view().
 */
#include "money/EeLaporanBayarPiutang.h"

#include "frames/ConnectionLost.h"
#include "frames/Shell.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "master/CustomerStore.h"
#include "money/InstalmentStore.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace {

// Positions in the column list of instalmentConfig(), in the same order: "No" is 0 and "Tunai" is
// 6. A column inserted there needs its entry here, or columnTotal(CTunai) adds up another column.
enum Cell { CNo, CFaktur, CTanggal, CFakturPiutang, CKode, CNama, CTunai, COperator };

// Names the customer combo in the configuration and finds it again in the constructor. The panel's
// label for the code has a name of its own, ending in 2.
const QString kCustomer = QStringLiteral("TxtPelangganKode");

ReportWindowConfig instalmentConfig()
{
    ReportWindowConfig c;
    c.titleText = QStringLiteral("HISTORY ANGSURAN PIUTANG");
    c.frame = ReportWindowConfig::Frame::WindowColour;
    c.frameTwips = QRect(120, 480, 4575, 1335);
    c.pickers = referencePeriod(365);
    c.mirrorIntervalMs = 100;
    ReportCombo customer;
    customer.name = kCustomer;
    customer.label = QStringLiteral("KODE PELANGGAN");
    customer.labelName = QStringLiteral("LblOperator");
    customer.labelTwips = QPoint(5160, 1200);
    customer.twips = QRect(5160, 1440, 3255, 360);
    customer.fill = ReportCombo::Fill::Rows;
    customer.readRows = customerCodes;
    customer.startText = QString();
    c.combos = {customer};
    // The cash shows as a whole amount in plain digits, halves to even.
    c.columns = {
        listColumn("No", 600).printedAt("No.", 5),
        listColumn("Faktur", 3000, Col::Faktur).printedAt(12),
        listColumn("Tanggal", 1500, Col::Tanggal).shows(CellKind::Day).printedAt(52),
        listColumn("Faktur Piutang", 2000, Col::FakturPiutang).printedAt("FakturPiutang", 70),
        listColumn("Kode Pelanggan", 1500, Col::PelangganKode).printedAt("KodePelanggan", 95),
        listColumn("Nama Pelanggan", 1500, Col::PelangganNama)
            .printedAt("NamaPelanggan", 115, Report::Column::Shape::Trimmed, 15),
        listColumn("Tunai", 1500, Col::Tunai).shows(CellKind::Whole).printedAt(135),
        listColumn("Operator", 1500, Col::Operator).printedAt(147)};
    c.listTwips = QPoint(120, 1920);
    c.listHeightMarginTwips = 3100;
    c.printTwips = QRect(5160, 1920, 1215, 375);
    c.printPoints = 9;
    c.exitTwips = QRect(6960, 1920, 1095, 375);
    return c;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75, bold));
    label->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    return label;
}

// A panel line: its caption ending right-aligned at about 10620, its value from 10800.
QLabel *makePanelLine(QWidget *parent, const QString &captionName, const QString &caption,
                      const QString &valueName, int top)
{
    QLabel *label = makeLabel(parent, captionName, caption, false);
    // As wide as its text, so that it lies over none of the filters to its left.
    label->adjustSize();
    // Placed from its right edge: with the edge at pixel 708, a caption 100 pixels wide starts at
    // 608. The value begins 180 twips beyond that edge, whatever the caption's length.
    label->setGeometry(twips(10620) - label->width(), twips(top), label->width(), twips(285));
    QLabel *value = makeLabel(parent, valueName, QStringLiteral("--"), true);
    value->setGeometry(twips(10800), twips(top), twips(6000), twips(285));
    return value;
}

} // namespace

// The base class builds the filters and the list from the configuration, so the combo can be
// looked up at once. The panel lines come next, as the fill writes to them.
EeLaporanBayarPiutang::EeLaporanBayarPiutang(QWidget *parent)
    : ReportWindow(instalmentConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanBayarPiutang"));
    m_customer = combo(kCustomer);
    m_kode = makePanelLine(this, QStringLiteral("Label4"), QStringLiteral("Kode Pelanggan"),
                           QStringLiteral("TxtPelangganKode2"), 120);
    m_nama = makePanelLine(this, QStringLiteral("Label6"), QStringLiteral("Nama Pelanggan"),
                           QStringLiteral("TxtPelangganNama"), 480);
    m_alamat = makePanelLine(this, QStringLiteral("Label3"), QStringLiteral("Alamat Pelanggan"),
                             QStringLiteral("TxtPelangganAlamat"), 840);
    m_telpon = makePanelLine(this, QStringLiteral("Label5"), QStringLiteral("Telpon Pelanggan"),
                             QStringLiteral("TxtPelangganTelpon"), 1200);
    m_total = makePanelLine(this, QStringLiteral("Label7"),
                            QStringLiteral("Total Tunai Angsuran "),
                            QStringLiteral("TxtTotalTunai"), 1560);
    // Has to stay last: the overrides used by a fill need m_customer and all five value labels. It
    // also belongs in this constructor, since virtual calls made while the base class is being
    // constructed do not reach this class.
    load();
}

// Ends in one of three ways: a failed read leaves the panel alone, a code without a customer shows
// just that code, and a customer found fills all four labels. Blanks around the filter's text are
// cut off for the lookup.
void EeLaporanBayarPiutang::TampilkanDataPelangganTerpilih()
{
    const auto connection = mainConnection();
    const Lookup<CustomerContact> read =
        connection ? customerContact(*connection, TrimBlanks(m_customer->currentText()))
                   : Lookup<CustomerContact>();
    // The details shown stay while they cannot be read; the fill that follows says why, or
    // after its rows, if it could read them, says why these could not be.
    m_contactUnread = read;
    if (read.failed())
        return;
    const std::optional<CustomerContact> &found = read.found;
    if (!found) {
        m_kode->setText(m_customer->currentText());
        // Emptied so that the previous customer's details do not stand beside the new code.
        for (QLabel *label : {m_nama, m_alamat, m_telpon})
            label->clear();
        return;
    }
    m_kode->setText(TrimBlanks(found->kode));
    m_nama->setText(TrimBlanks(found->nama));
    m_alamat->setText(TrimBlanks(found->alamat));
    m_telpon->setText(TrimBlanks(found->telpon));
}

void EeLaporanBayarPiutang::beforeFill()
{
    TampilkanDataPelangganTerpilih();
}

Statement EeLaporanBayarPiutang::listStatement(const SqlDialect &dialect) const
{
    // The period goes in as dates, start before end, and not as the texts the pickers display.
    return instalmentListStatement(
        dialect, {picker(0)->date(), picker(1)->date(), m_customer->currentText()});
}

void EeLaporanBayarPiutang::afterFill()
{
    // Taking the failure out also resets it, so it is reported once and not again after a later
    // fill.
    const ReadFailure unread = std::exchange(m_contactUnread, {});
    if (unread.failed())
        sayReadFailed(unread.failure, unread.connectionLost, this);
    // Without rows the total is left blank and not shown as a zero.
    if (rows()->rowCount() == 0)
        m_total->clear();
    else
        m_total->setText(columnTotal(CTunai).grouped(QLatin1Char(',')));
}

// Gathers what the printout needs from the window itself. The columns come from the same
// configuration as the list, so a change there reaches both, and the period is passed as the
// pickers' text, so it prints as it is displayed.
InstalmentHistoryView EeLaporanBayarPiutang::view() const
{
    InstalmentHistoryView v;
    v.rows = rows();
    v.columns = printedColumns(config().columns);
    v.heading = m_title->text();
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    v.customer = m_customer->currentText();
    v.name = m_nama->text();
    v.address = m_alamat->text();
    v.telephone = m_telpon->text();
    return v;
}

void EeLaporanBayarPiutang::CetakLAPORAN()
{
    printInstalmentHistory(view());
}

void focusInstalmentHistory()
{
    // Does nothing without a main window. The name passed is the same string the constructor sets
    // as object name, and the lambda creates the window only if openChild() calls it.
    if (Shell *main = shell())
        main->openChild(QLatin1String(EeLaporanBayarPiutang::staticMetaObject.className()),
                        [] { return new EeLaporanBayarPiutang; });
}

#include "moc_EeLaporanBayarPiutang.cpp"
