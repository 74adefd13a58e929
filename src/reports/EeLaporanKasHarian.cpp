/*
 * Lists the cash rows of one operator on one day and sums their income and expense in a panel at
 * the foot of the window. dailyCashConfig describes the controls and columns to ReportWindow, and
 * the constructor adds the background, the captions and the summary labels before it calls load().
 * In a fill, listStatement turns the two choices into a query, readRows makes the list rows and
 * keeps both sums, and afterFill puts them on the labels. view() gathers the same rows and totals
 * for the printout, so paper and screen share their figures.
 */
#include "reports/EeLaporanKasHarian.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "reports/ReportStore.h"
#include "ui/AaaaTheme.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

namespace {

// Positions in c.columns, in the same order. readRows uses CPemasukan (2) and CPengeluaran (3) to
// pick its sums, so a column added or moved there must be added or moved here too.
enum Cell { CNo, CTanggal, CPemasukan, CPengeluaran, CKeterangan, COperator };

const QString kOperator = QStringLiteral("TxtNama");
const QString kBlue = QStringLiteral("color: rgb(0,0,192); background: transparent;");

// Picture1 holds the choice row and the list; its controls lie on the window over it.
constexpr int kContainerLeft = 120;
constexpr int kContainerTop = 720;
// In twips. The constructor and resizeEvent both place the summary this height plus 600 above the
// window's bottom edge, which is 2775 in all.
constexpr int kSummaryHeight = 2175;

// Turns a place within the container into one on the window, since the controls are children of
// the window. The size passes through unchanged: inContainer(6120, 240, 3135, 495) starts at 6240,
// 960 and is still 3135 by 495.
QRect inContainer(int left, int top, int width, int height)
{
    return QRect(kContainerLeft + left, kContainerTop + top, width, height);
}

// Declared ahead because the column table in dailyCashConfig refers to it before its definition.
QString amountCell(const QVariant &value);

ReportWindowConfig dailyCashConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("Kas Harian Tiap Operator");
    c.titlePoints = 26.25;
    c.titleTwips = QPoint(120, 0);
    // Frame1 here is the summary, made by the window; the picker lies in the container.
    c.frame = ReportWindowConfig::Frame::None;

    ReportPicker day;
    day.twips = inContainer(6120, 240, 3135, 495);
    day.boxWidthTwips = 2775;
    day.boxLocked = true;
    c.pickers = {day};
    c.mirrorIntervalMs = 300;

    ReportCombo operatorCombo;
    operatorCombo.name = kOperator;
    operatorCombo.twips = inContainer(1920, 240, 2535, 480);
    operatorCombo.fill = ReportCombo::Fill::Operators;
    operatorCombo.startsAtOperator = true;
    operatorCombo.hasAll = false;
    // Only an edit of the text refills; a choice from the list waits for the next refill.
    operatorCombo.refillOnTyping = false;
    operatorCombo.refillOnChoice = false;
    operatorCombo.choiceFocusesExit = false;
    c.combos = {operatorCombo};

    // The summary counts every record by its leading number, shown in its cell or not.
    const auto amount = [](const char *heading, const char *field, int printedTab) {
        // The cell text and the sum are set separately: amountCell decides only what is shown,
        // while the sum is taken from the stored value. A stored "12abc" thus leaves a blank cell.
        return listColumn(heading, 1700, field)
            .showsOwn(amountCell)
            .aligned(Qt::AlignRight)
            .adds(ColumnSum::Stored)
            .printedAt(printedTab);
    };
    c.columns = {listColumn("No.", 700).printedAt("No.", 10),
                 listColumn("Tanggal", 1440, Col::Tanggal)
                     .shows(CellKind::Day)
                     .aligned(Qt::AlignHCenter)
                     .printedAt(20),
                 amount("Pemasukan", Col::Pemasukan, 40),
                 amount("Pengeluaran", Col::Pengeluaran, 60),
                 listColumn("Keterangan", 4500, Col::Keterangan).printedAt(80),
                 listColumn("Operator", 1700, Col::Operator).printedAt(150)};
    // The list starts 960 below the container's top, at 1680 on the window, which leaves the
    // choice row free above it.
    c.listTwips = QPoint(kContainerLeft, kContainerTop + 960);
    // The container's height (H - 3520) less the choice row above the list.
    c.listHeightMarginTwips = 3520 + 960;

    c.refillAtActivation = true;
    c.mirrorAtActivation = true;
    c.combosAtActivation = true;

    ReportButton proses;
    proses.twips = inContainer(9480, 240, 1455, 495);
    c.refillButtons = {proses};
    c.printTwips = inContainer(11160, 240, 1455, 495);
    c.printMovesToBottom = false;
    c.exitTwips = QRect(15240 - 1600, 8850 - 1000, 1095, 375);
    return c;
}

// Font and text are set before adjustSize, which measures with them. A width of 0 keeps the
// measured size; a positive one replaces only the width, so that a label created empty has room
// for the text afterFill gives it.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, double points,
                  bool bold, const QPoint &at, int width = 0)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), points, bold));
    label->setStyleSheet(kBlue);
    label->move(twips(at.x()), twips(at.y()));
    label->adjustSize();
    if (width > 0)
        label->resize(twips(width), label->height());
    return label;
}

// A stored amount that is a number as a whole: blanks around it, a sign, digits with one
// ".", an exponent. "12abc" and "1,500" are not.
bool isNumberText(const QString &text)
{
    // The point may stand at either end, so "12." and ".5" pass while "." alone does not. The
    // exponent letter may be E or D. The pattern limits the form but not the size, so isfinite
    // also turns down a text whose value is too large for a double.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch() && std::isfinite(Val(text));
}

// Gives an empty cell for whatever isNumberText refuses, rather than showing part of it. Blanks
// are trimmed before grouping, because the pattern lets them through at both ends.
QString amountCell(const QVariant &value)
{
    const QString text = cellText(value);
    return isNumberText(text) ? groupedAmountText(TrimBlanks(text), QLatin1Char(','))
                              : QString();
}

} // namespace

EeLaporanKasHarian::EeLaporanKasHarian(QWidget *parent)
    : ReportWindow(dailyCashConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanKasHarian"));
    m_operator = combo(kOperator);
    m_operator->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 13.5));
    m_operator->setStyleSheet(QStringLiteral("QComboBox { background: white; }"));
    picker(0)->box()->setFont(sizedFont(QStringLiteral("Verdana"), 12));

    m_container = new QFrame(this);
    m_container->setObjectName(QStringLiteral("Picture1"));
    m_container->setFrameShape(QFrame::NoFrame);
    m_container->move(twips(kContainerLeft), twips(kContainerTop));
    fillBackground(m_container, QColor(0xE0, 0xE0, 0xE0));
    // Behind the choice row and the list that lie over it.
    m_container->lower();
    makeLabel(this, "Label1", QStringLiteral("Pilih Operator : "), 12, true,
              inContainer(120, 240, 0, 0).topLeft());
    makeLabel(this, "Label2", QStringLiteral("Tanggal"), 12, true,
              inContainer(4920, 240, 0, 0).topLeft());

    m_summary = new QFrame(this);
    m_summary->setObjectName(QStringLiteral("Frame1"));
    m_summary->setFrameShape(QFrame::NoFrame);
    // The top is worked out for a window 8850 high: 8850 - 2775 = 6075. resizeEvent repeats the
    // sum with the real height.
    m_summary->setGeometry(twips(120, 8850 - (kSummaryHeight + 600), 6615, kSummaryHeight));
    fillBackground(m_summary, aaaaTheme().PictureTransaksi());
    makeLabel(m_summary, "Label3", QStringLiteral("Operator "), 12, false, {120, 120});
    makeLabel(m_summary, "Label4", QStringLiteral("Tanggal "), 12, false, {120, 480});
    makeLabel(m_summary, "Label5", QStringLiteral("Pemasukan"), 12, false, {120, 840});
    makeLabel(m_summary, "Label6", QStringLiteral("Pengeluaran"), 12, false, {120, 1200});
    makeLabel(m_summary, "Label9", QStringLiteral("Total        :"), 13.5, true, {120, 1680});
    // One label serves four rows: it is made narrow and wraps at the blanks, so that its colons
    // stand under one another beside the captions. The resize must follow makeLabel, which has
    // sized the label for a single line.
    QLabel *colons = makeLabel(m_summary, "Label8", QStringLiteral(":   :   :   :"), 13.5,
                               true, {1560, 120});
    colons->setWordWrap(true);
    colons->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colons->resize(twips(375), twips(1575));
    m_name = makeLabel(m_summary, "LblNama", QString(), 13.5, false, {2040, 120}, 4455);
    m_day = makeLabel(m_summary, "LblTanggal", QString(), 13.5, false, {2040, 480}, 4455);
    m_income = makeLabel(m_summary, "LblPemasukan", QString(), 13.5, false, {2040, 840}, 4455);
    m_expense =
        makeLabel(m_summary, "LblPengeluaran", QString(), 13.5, false, {2040, 1200}, 4455);
    m_total = makeLabel(m_summary, "LblTotal", QString(), 18, true, {2040, 1680}, 4455);

    // Comes after the labels are made, because afterFill writes to them. It is called here and not
    // in the base constructor, where virtual calls would not yet reach the overrides of this
    // class.
    load();
    // Connected after the load, as the frame connects its filters: only an edit of the
    // text refills; the combo's own text changes of a list choice do not.
    connect(m_operator->lineEdit(), &QLineEdit::textEdited, this, &ReportWindow::IsiLV1);
}

// Reads the controls as they stand at the time of the fill, so a list choice made earlier without
// a refill takes effect here.
Statement EeLaporanKasHarian::listStatement(const SqlDialect &dialect) const
{
    return dailyCashStatement(dialect, m_operator->currentText(), picker(0)->date());
}

// Clears the working sums, so that a fill which does not get as far as readRows cannot carry over
// those of the fill before.
void EeLaporanKasHarian::beforeFill()
{
    m_incomeSum = ExactSum();
    m_expenseSum = ExactSum();
}

// Both sums come from the same pass that builds the rows. They stay in the working fields until
// afterFill, so the labels and m_totals do not change while records are still being read.
CompactRows EeLaporanKasHarian::readRows(RecordSet &result)
{
    ReadRows read = readListRows(result, config().columns);
    m_incomeSum = read.sums.at(CPemasukan);
    m_expenseSum = read.sums.at(CPengeluaran);
    // The move is written out because a member of a local variable is not moved by itself on
    // return.
    return std::move(read.rows);
}

void EeLaporanKasHarian::afterFill()
{
    m_name->setText(m_operator->currentText());
    m_day->setText(mirroredDate(picker(0)->date()));
    // m_totals is set first and the label texts are made from it, so the printout gets the very
    // totals that are on screen.
    m_totals = CashTotals{m_incomeSum, m_expenseSum};
    const CashTotalTexts texts = cashTotalTexts(m_totals);
    m_income->setText(texts.income);
    m_expense->setText(texts.expense);
    m_total->setText(texts.balance);
}

// Keeps the summary at the bottom edge and lets the container fill the space above. At a height of
// 8850 the container is 5330 high and ends at 720 + 5330 = 6050, just above the summary's top at
// 6075.
void EeLaporanKasHarian::resizeEvent(QResizeEvent *event)
{
    ReportWindow::resizeEvent(event);
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    const int containerWidth = w - 500;
    const int containerHeight = h - 3520;
    // A negative size is refused; the container keeps its previous one.
    m_container->resize(containerWidth >= 0 ? twips(containerWidth) : m_container->width(),
                        containerHeight >= 0 ? twips(containerHeight)
                                             : m_container->height());
    m_summary->move(twips(120), twips(h - (kSummaryHeight + 600)));
}

DailyCashView EeLaporanKasHarian::view() const
{
    DailyCashView v;
    v.rows = rows();
    v.columns = printedColumns(config().columns);
    // Taken from the label and not from the combo: a list choice changes the combo without a
    // refill, while the label still names the operator of the listed rows.
    v.operatorName = m_name->text();
    v.day = picker(0)->box()->text();
    v.totals = m_totals;
    return v;
}

void EeLaporanKasHarian::CetakStrukNotaSewa()
{
    printDailyCash(view());
}

#include "moc_EeLaporanKasHarian.cpp"
