/*
 * Lists the cash movements of a period, filtered by direction and operator, with the totals of
 * income and expense and their balance. listStatement builds the query from the two pickers and
 * two combos; afterFill then sums the amount columns, writes the three totals and picks the
 * heading from the direction. view gathers the rows, heading, period texts, operator and totals
 * from the window's present state, and the printout is made from that alone.
 */
#include "reports/EeLaporanKas.h"

#include "base/ExactSum.h"
#include "data/Names.h"
#include "money/CashStore.h"
#include "reports/ReportStore.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;

// Positions in cashFlowColumns, in the same order; afterFill sums CPemasukan and CPengeluaran by
// them, so a column moved there must move here too.
enum Cell { CNo, CFaktur, CTanggal, CArah, CPemasukan, CPengeluaran, COperator, CKeterangan };

const QString kDirection = QStringLiteral("TxtPemasukanPengeluaran");
const QString kOperator = QStringLiteral("TxtOperator");

ListColumns cashFlowColumns()
{
    // The amounts show as whole numbers in plain digits, halves to even.
    return {
        listColumn("No", 600).printedAt("No.", 5),
        listColumn("Faktur", 1500, Col::Faktur).printedAt(15),
        listColumn("Tanggal", 1500, Col::Tanggal).shows(CellKind::Day).printedAt(55),
        listColumn("Arah", 1500, Col::PemasukanPengeluaran).printedAt(75),
        listColumn("Pemasukan", 1500, Col::Pemasukan).shows(CellKind::Whole).printedAt(95),
        listColumn("Pengeluaran", 1500, Col::Pengeluaran).shows(CellKind::Whole).printedAt(115),
        listColumn("Operator", 1500, Col::Operator).printedAt(130),
        listColumn("Keterangan", 6500, Col::Keterangan).printedAt(150)};
}

ReportWindowConfig cashFlowConfig()
{
    ReportWindowConfig c;
    c.titleText = QStringLiteral("LAPORAN KAS");
    c.frame = ReportWindowConfig::Frame::WindowColour;
    c.frameTwips = QRect(120, 480, 4575, 1335);
    c.pickers = referencePeriod(0);
    c.mirrorIntervalMs = 100;
    ReportCombo direction;
    direction.name = kDirection;
    direction.label = QStringLiteral("ARAH");
    direction.labelName = QStringLiteral("LblTunaiKredit");
    direction.labelTwips = QPoint(4800, 1200);
    direction.twips = QRect(4800, 1440, 2055, 360);
    direction.entries = {QStringLiteral("PEMASUKAN"), QStringLiteral("PENGELUARAN")};
    ReportCombo operatorCombo;
    operatorCombo.name = kOperator;
    operatorCombo.label = QStringLiteral("OPERATOR");
    operatorCombo.labelName = QStringLiteral("LblOperator");
    operatorCombo.labelTwips = QPoint(6960, 1200);
    operatorCombo.twips = QRect(6960, 1440, 2055, 360);
    operatorCombo.fill = ReportCombo::Fill::Operators;
    c.combos = {direction, operatorCombo};
    c.columns = cashFlowColumns();
    c.listTwips = QPoint(120, 1920);
    c.listHeightMarginTwips = 3100;
    c.printTwips = QRect(4800, 1920, 1215, 375);
    c.printPoints = 9;
    c.exitTwips = QRect(6960, 1920, 1095, 375);
    return c;
}

} // namespace

EeLaporanKas::EeLaporanKas(QWidget *parent) : ReportWindow(cashFlowConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanKas"));
    // Looked up before load, because listStatement and afterFill read the two combos through these
    // pointers.
    m_direction = combo(kDirection);
    m_operator = combo(kOperator);
    const auto label = [this](const char *name, const QString &text, double points, bool bold,
                              const QPoint &at) {
        return makeReportLabel(this, QLatin1String(name), text, points, bold, at, kRightAligned);
    };
    label("Label4", QStringLiteral("TOTAL PEMASUKAN"), 9.75, false, QPoint(10920, 120));
    label("Label5", QStringLiteral("TOTAL PENGELUARAN"), 9.75, false, QPoint(10680, 480));
    label("Label6", QStringLiteral("SALDO (PEMASUKAN-PENGELUARAN)"), 9.75, false,
          QPoint(9240, 840));
    // Created without text: afterFill gives these three labels their amounts.
    m_income = label("TxtPemasukan", QString(), 13.5, true, QPoint(13155, 120));
    m_expense = label("TxtPengeluaran", QString(), 13.5, true, QPoint(12945, 480));
    m_balance = label("TxtSaldo", QString(), 13.5, true, QPoint(13845, 840));
    // Comes last, since the fill writes to the labels made above.
    load();
}

Statement EeLaporanKas::listStatement(const SqlDialect &dialect) const
{
    // Picker 0 is the start of the period and picker 1 its end, the same order in which view reads
    // them.
    return cashFlowStatement(dialect, {picker(0)->date(), picker(1)->date(),
                                       m_direction->currentText(), m_operator->currentText()});
}

void EeLaporanKas::showAmount(QLabel *label, const QString &text)
{
    label->setText(text);
    // Without this the label would keep the width of its former text and cut a longer amount off.
    label->adjustSize();
}

void EeLaporanKas::afterFill()
{
    // Cleared first, so a list without rows keeps no totals from the fill before; cashTotalTexts
    // is then given nothing instead of two zeros.
    m_totals.reset();
    if (rows()->rowCount() > 0)
        m_totals = CashTotals{columnTotal(CPemasukan), columnTotal(CPengeluaran)};
    const CashTotalTexts texts = cashTotalTexts(m_totals);
    showAmount(m_income, texts.income);
    showAmount(m_expense, texts.expense);
    showAmount(m_balance, texts.balance);
    QString heading;
    switch (cashDirectionOf(m_direction->currentText())) {
    case CashDirection::All:
        heading = QStringLiteral("LAPORAN KAS (Cash Flow)");
        break;
    case CashDirection::Income:
        heading = QStringLiteral("LAPORAN KAS MASUK");
        break;
    case CashDirection::Expense:
        heading = QStringLiteral("LAPORAN KAS KELUAR");
        break;
    // A direction text that is none of the known ones leaves the heading empty.
    case CashDirection::Other:
        break;
    }
    // view takes the heading from this label, so the printout gets the same words.
    m_title->setText(heading);
    m_title->adjustSize();
}

CashFlowView EeLaporanKas::view() const
{
    CashFlowView v;
    v.rows = rows();
    v.columns = printedColumns(config().columns);
    v.heading = m_title->text();
    // Taken as the boxes show them, not formatted again from the dates, so the printout's period
    // reads as on screen.
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    v.operatorFilter = m_operator->currentText();
    v.totals = m_totals;
    return v;
}

void EeLaporanKas::CetakLAPORAN()
{
    printCashFlow(view());
}

#include "moc_EeLaporanKas.cpp"
