/*
 * Lists the fines whose date falls in a chosen period and shows their total in large type. The
 * query does not carry the period: readRows tests the date text of each record against the two
 * pickers. The total does not belong to the fill either, as a timer sums the list twice a second
 * and updates the label. view() passes the rows, the period and the total last shown to the
 * printout.
 */
#include "reports/EeLaporanPendapatanDenda.h"

#include "base/ExactSum.h"
#include "data/Names.h"
#include "reports/ReportStore.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Must keep the order of c.columns: readRows finds the date text by CTanggal, and showTotal sums
// the column at CTotal.
enum Cell { CNo, CTanggal, CKodeTransaksi, CKodeAnggota, CTotal, COperator };

// Builds one end of the period. The two ends differ only in names, caption and height; the label
// gets its own top so that it can sit a little lower than the box, 960 against 840 for the first.
ReportPicker periodPicker(const char *picker, const char *box, const char *label,
                          const char *labelName, int labelTop, int top)
{
    ReportPicker p;
    p.pickerName = QLatin1String(picker);
    p.boxName = QLatin1String(box);
    p.label = QLatin1String(label);
    p.labelName = QLatin1String(labelName);
    p.labelTwips = QPoint(240, labelTop);
    p.twips = QRect(1680, top, 2535, 375);
    p.boxWidthTwips = 2175;
    // The pickers refill nothing themselves: the mirror's new text does, at its next tick.
    p.refillOnChange = false;
    // A new date therefore reaches the list in two steps: the mirror writes it to the box, and the
    // changed text starts the refill.
    p.refillOnMirrorChange = true;
    return p;
}

ReportWindowConfig fineIncomeConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("Pendapatan Denda");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.pickers = {periodPicker("TxtTanggal1", "TxtTgl1", "MULAI TANGGAL", "Label1", 960, 840),
                 periodPicker("TxtTanggal2", "TxtTgl2", "S/D TANGGAL", "Label2", 1440, 1320)};
    // Sets how long a changed date may wait before the list follows it, as the refill hangs on the
    // mirror's tick.
    c.mirrorIntervalMs = 200;
    c.columns = {
        listColumn("No.", 800).printedAt("No.", 10),
        listColumn("Tanggal", 1440, Col::Tanggal).aligned(Qt::AlignHCenter).printedAt(20),
        listColumn("Kode Transaksi", 2000, Col::KodeTransaksi).printedAt("Faktur", 40),
        listColumn("Kode Anggota", 2000, Col::KodePELANGGAN).printedAt("Kode PELANGGAN", 60),
        listColumn("Total", 1440, Col::Total).aligned(Qt::AlignRight).printedAt(80),
        listColumn("Operator", 1600, Col::Operator).aligned(Qt::AlignHCenter).printedAt(120)};
    c.listTwips = QPoint(120, 2160);
    c.listHeightMarginTwips = 3400;
    c.refillButtons = {ReportButton{QStringLiteral("CmdProses"), QStringLiteral("Proses"),
                                    QRect(4440, 1320, 1005, 375), 9}};
    c.hasClock = true;
    c.printTwips = QRect(5640, 1320, 1005, 375);
    c.printPoints = 9;
    c.printMovesToBottom = false;
    c.exitTwips = QRect(4200, 2880, 1095, 375);
    return c;
}

} // namespace

EeLaporanPendapatanDenda::EeLaporanPendapatanDenda(QWidget *parent)
    : ReportWindow(fineIncomeConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanPendapatanDenda"));
    auto *caption = new QLabel(QStringLiteral("TOTAL"), this);
    caption->setObjectName(QStringLiteral("Label4"));
    caption->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    caption->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    caption->setGeometry(twips(7800, 1080, 1455, 255));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("TxtTotal"));
    m_total->setFont(sizedFont(QStringLiteral("Verdana"), 24, true));
    m_total->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    m_total->setGeometry(twips(7800, 1320, 5655, 735));

    // Runs apart from the fills, so the total follows the list within about half a second of a
    // change, however the change came about.
    m_totalTimer = new QTimer(this);
    m_totalTimer->setObjectName(QStringLiteral("Timer2"));
    m_totalTimer->setInterval(500);
    connect(m_totalTimer, &QTimer::timeout, this, &EeLaporanPendapatanDenda::showTotal);
    load();
    // Started after load(), so that the first tick finds a list already set up. Until that tick
    // the label is empty.
    m_totalTimer->start();
}

// Asks for the stored columns of the list and nothing about the period. Changing the dates thus
// changes what readRows keeps, not what is queried.
Statement EeLaporanPendapatanDenda::listStatement(const SqlDialect &dialect) const
{
    return fineIncomeStatement(dialect, storedColumns(config().columns));
}

CompactRows EeLaporanPendapatanDenda::readRows(RecordSet &result)
{
    // Both dates are read once, before the first record, so every row is held against the same
    // period. The filter refers to these local variables and must not be kept beyond this call.
    const QDate first = picker(0)->date();
    const QDate last = picker(1)->date();
    RowRules rules;
    // A text that reads as no day falls in no period.
    rules.listed = [&first, &last](const ListRow &row) {
        return fineDateInPeriod(cellText(row.value(CTanggal)), first, last);
    };
    return readListRows(result, config().columns, rules).rows;
}

// An empty list gives no total at all, which is distinct from a sum of zero: a list of fines that
// are all 0 still has a total. The text is made from m_shownTotal, so label and printout start
// from the same value.
void EeLaporanPendapatanDenda::showTotal()
{
    m_shownTotal = rows()->rowCount() == 0 ? std::nullopt
                                           : std::optional<ExactSum>(columnTotal(CTotal));
    m_total->setText(fineIncomeTotalText(m_shownTotal));
}

FineIncomeView EeLaporanPendapatanDenda::view() const
{
    FineIncomeView v;
    v.rows = rows();
    v.columns = printedColumns(config().columns);
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    // The figure of the last tick, as the label shows it; it is not summed again here.
    v.total = m_shownTotal;
    return v;
}

void EeLaporanPendapatanDenda::CetakStrukNotaSewa()
{
    printFineIncome(view());
}

#include "moc_EeLaporanPendapatanDenda.cpp"
