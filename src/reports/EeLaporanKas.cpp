#include "reports/EeLaporanKas.h"

#include "base/ExactSum.h"
#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "money/CashStore.h"
#include "reports/ReportStore.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>

#include <cmath>

namespace {

constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;

enum Cell { CNo, CFaktur, CTanggal, CArah, CPemasukan, CPengeluaran, COperator, CKeterangan };

const QString kDirection = QStringLiteral("TxtPemasukanPengeluaran");
const QString kOperator = QStringLiteral("TxtOperator");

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
    const auto column = [](const char *caption, int width) {
        return ReportColumn{QString::fromLatin1(caption), width, QString()};
    };
    c.columns = {column("No", 600),          column("Faktur", 1500),
                 column("Tanggal", 1500),    column("Arah", 1500),
                 column("Pemasukan", 1500),  column("Pengeluaran", 1500),
                 column("Operator", 1500),   column("Keterangan", 6500)};
    c.listTwips = QPoint(120, 1920);
    c.listHeightMarginTwips = 3100;
    c.printTwips = QRect(4800, 1920, 1215, 375);
    c.printPoints = 9;
    c.exitTwips = QRect(6960, 1920, 1095, 375);
    return c;
}

// An amount as a whole number in plain digits, halves to even; read as amounts are read.
// One too large to write plainly shows empty.
QString amountCell(const QVariant &value)
{
    if (value.isNull())
        return {};
    return PlainNumber(std::nearbyint(Val(value.toString())));
}

} // namespace

EeLaporanKas::EeLaporanKas(QWidget *parent) : ReportWindow(cashFlowConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanKas"));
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
    m_income = label("TxtPemasukan", QString(), 13.5, true, QPoint(13155, 120));
    m_expense = label("TxtPengeluaran", QString(), 13.5, true, QPoint(12945, 480));
    m_balance = label("TxtSaldo", QString(), 13.5, true, QPoint(13845, 840));
    load();
}

Statement EeLaporanKas::listStatement(const SqlDialect &dialect) const
{
    return cashFlowStatement(dialect, {picker(0)->date(), picker(1)->date(),
                                       m_direction->currentText(), m_operator->currentText()});
}

CompactRows EeLaporanKas::readRows(RecordSet &result)
{
    CompactRows rows(CKeterangan + 1);
    const QSqlRecord record = result.record();
    const auto at = [&record](const char *column) {
        return record.indexOf(QLatin1String(column));
    };
    const int faktur = at(Col::Faktur), tanggal = at(Col::Tanggal),
              arah = at(Col::PemasukanPengeluaran), pemasukan = at(Col::Pemasukan),
              pengeluaran = at(Col::Pengeluaran), operatorName = at(Col::Operator),
              keterangan = at(Col::Keterangan);
    const auto value = [&result](int column) {
        return column < 0 ? QVariant() : result.value(column);
    };
    int number = 0;
    while (result.next()) {
        const QVariant day = value(tanggal);
        rows.addCell(QString::number(++number));
        rows.addCell(cellText(value(faktur)));
        rows.addCell(dayCell(day));
        rows.addCell(cellText(value(arah)));
        rows.addCell(amountCell(value(pemasukan)));
        rows.addCell(amountCell(value(pengeluaran)));
        rows.addCell(cellText(value(operatorName)));
        rows.addCell(cellText(value(keterangan)));
    }
    return rows;
}

void EeLaporanKas::showAmount(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

void EeLaporanKas::afterFill()
{
    if (rows()->rowCount() == 0) {
        for (QLabel *label : {m_income, m_expense, m_balance})
            showAmount(label, QString());
    } else {
        const ExactSum income = columnTotal(CPemasukan);
        const ExactSum expense = columnTotal(CPengeluaran);
        showAmount(m_income, income.grouped(QLatin1Char(',')));
        showAmount(m_expense, expense.grouped(QLatin1Char(',')));
        showAmount(m_balance, (income - expense).grouped(QLatin1Char(',')));
    }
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
    case CashDirection::Other:
        break;
    }
    m_title->setText(heading);
    m_title->adjustSize();
}

CashFlowView EeLaporanKas::view() const
{
    CashFlowView v;
    v.rows = rows();
    v.heading = m_title->text();
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    v.operatorFilter = m_operator->currentText();
    v.income = m_income->text();
    v.expense = m_expense->text();
    v.balance = m_balance->text();
    return v;
}

void EeLaporanKas::CetakLAPORAN()
{
    printCashFlow(view());
}
