/*
 * Charts one value per day for a chosen month and year, on top of a report window that supplies
 * the combos, buttons and loading. frameConfig translates the chart's settings into that window's
 * configuration before the base constructor runs; the constructor here then adds the backdrop, two
 * red rules and the copy button. loadChart is a separate step after construction that fills the
 * month and year lists, loads and may draw at once. drawChart reads the texts of those two combos,
 * asks monthValues for the days and passes 31 values to showChart.
 */
#include "frames/MonthChartWindow.h"

#include "frames/ConnectionLost.h"
#include "frames/Shell.h"
#include "data/Connection.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "ui/BubbleButton.h"
#include "ui/FilterCombo.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QResizeEvent>

namespace {

// These names go into the combo settings in frameConfig and are looked up again by the
// constructor, so both places must use the same constants.
const QString kMonth = QStringLiteral("TxtBulan");
const QString kYear = QStringLiteral("TxtTahun");

// Lists 2010 to 2030, both included. yearOfText does not check against this list, so another
// four-digit year still counts as a year.
QStringList yearNames()
{
    QStringList years;
    for (int year = 2010; year <= 2030; ++year)
        years << QString::number(year);
    return years;
}

QString presentMonthName()
{
    // Months count from 1 and the list from 0: in August, 8 - 1 = 7 picks "August".
    return monthNames().at(Seams::clock().now().date().month() - 1);
}

QString presentYear()
{
    return QString::number(Seams::clock().now().date().year());
}

ReportCombo chartCombo(const QString &name, const QRect &place, const QStringList &entries,
                       const QString &startText)
{
    ReportCombo c;
    c.name = name;
    c.twips = place;
    c.entries = entries;
    c.hasAll = false;
    c.startText = startText;
    return c;
}

// Builds the base window's configuration from the chart's own. The caller's combos come first,
// then month and year; a single label, placed with the month, serves both.
ReportWindowConfig frameConfig(const MonthChartConfig &m)
{
    ReportWindowConfig c;
    c.titleName = m.titleName;
    c.titleText = m.titleText;
    c.titleTwips = m.titleTwips;
    c.titlePoints = m.titlePoints;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    c.combos = m.combos;
    ReportCombo month = chartCombo(kMonth, m.monthTwips, monthNames(), presentMonthName());
    month.label = QStringLiteral("PERIODE");
    month.labelName = QStringLiteral("Label1");
    month.labelTwips = m.periodLabelTwips;
    c.combos << month << chartCombo(kYear, m.yearTwips, yearNames(), presentYear());
    // Runs after month and year are appended, so the redraw settings cover them and the caller's
    // combos alike, replacing what those had set.
    for (ReportCombo &combo : c.combos) {
        combo.refillOnTyping = m.redrawsOnCombos;
        combo.refillOnChoice = m.redrawsOnCombos;
        combo.choiceFocusesExit = false;
    }
    c.content = ReportWindowConfig::Content::Chart;
    c.listTwips = m.chartTwips;
    c.listHeightMarginTwips = 2700;
    c.refillAtActivation = m.redrawsAtActivation;
    if (m.hasProses) {
        ReportButton proses;
        proses.twips = m.prosesTwips;
        c.refillButtons << proses;
    }
    c.hasPrint = false;
    c.exitTwips = m.exitTwips;
    return c;
}

QFrame *makeRule(QWidget *parent, const QString &name, const QPoint &from)
{
    auto *rule = new QFrame(parent);
    rule->setObjectName(name);
    rule->setFrameShape(QFrame::NoFrame);
    fillBackground(rule, QColor(255, 0, 0));
    // Only a stub one pixel wide; resizeEvent stretches it to the window's right edge.
    rule->setGeometry(twips(from.x()), twips(from.y()), 1, 2);
    return rule;
}

} // namespace

const QStringList &monthNames()
{
    // Built once, at the first call, and shared by reference. The order matters: monthOfName turns
    // a position into a month number, and presentMonthName does the reverse.
    static const QStringList names{
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return names;
}

// Gives 1 to 12, or 0 for a text that names no month; letter case does not count, so "march" is
// found at position 2 and gives 3.
int monthOfName(const QString &text)
{
    const QString name = TrimBlanks(text);
    for (int i = 0; i < monthNames().size(); ++i)
        if (name.compare(monthNames().at(i), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

int yearOfText(const QString &text)
{
    const QString year = TrimBlanks(text);
    if (year.size() != 4)
        return 0;
    // Checks each character because toInt alone would also take a sign: "+202" has four characters
    // but is no year.
    for (const QChar c : year)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return year.toInt(); // "0000" reads 0: no year
}

// Always 31 labels, whatever the month, to match the 31 values drawChart passes along with them.
QStringList monthDayLabels()
{
    QStringList labels;
    for (int day = 1; day <= 31; ++day)
        labels << QStringLiteral("Tgl %1").arg(day);
    return labels;
}

// Settings for a chart that has a refill button and is also drawn once at load. Fields not set
// here keep the defaults of MonthChartConfig.
MonthChartConfig prosesChartConfig()
{
    MonthChartConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("GRAFIK");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.periodLabelTwips = QPoint(3480, 570);
    c.monthTwips = QRect(4560, 480, 1455, 360);
    c.yearTwips = QRect(6000, 480, 855, 360);
    c.hasProses = true;
    c.prosesTwips = QRect(6960, 480, 855, 375);
    c.drawsAtLoad = true;
    c.copyTwips = QRect(9000, 480, 2415, 375);
    c.chartTwips = QPoint(120, 1200);
    c.exitTwips = QRect(9480, 5400, 1095, 375);
    c.line1From = QPoint(0, 960);
    c.line2From = QPoint(2880, 360);
    return c;
}

MonthChartWindow::MonthChartWindow(MonthChartConfig config, QWidget *parent)
    : ReportWindow(frameConfig(config), parent), m_monthConfig(std::move(config))
{
    m_chart->setObjectName(QStringLiteral("Grafik1"));
    m_month = combo(kMonth);
    m_year = combo(kYear);
    // Goes through the base window's list rather than just month and year, so the caller's extra
    // combos get the same font and white field.
    for (const ReportCombo &c : ReportWindow::config().combos) {
        QComboBox *box = combo(c.name);
        box->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
        QPalette white = box->palette();
        white.setColor(QPalette::Base, Qt::white);
        box->setPalette(white);
    }

    // The picture box behind every control, in the ribbon's picture and colour.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->setGeometry(rect());
    // A later sibling is stacked on top, so without this the picture would cover the controls the
    // base window made. The rules and the copy button come afterwards and lie above it.
    m_picture->lower();
    m_line1 = makeRule(this, QStringLiteral("Line1"), m_monthConfig.line1From);
    m_line2 = makeRule(this, QStringLiteral("Line2"), m_monthConfig.line2From);

    auto *copy = new BubbleButton(this);
    copy->setObjectName(QStringLiteral("CmdKopi"));
    copy->setCaption(QStringLiteral("Copy Grafik Ke Clipboard"));
    copy->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    const QRect &at = m_monthConfig.copyTwips;
    copy->setGeometry(twips(at.x(), at.y(), at.width(), at.height()));
    connect(copy, &BubbleButton::Click, this, &MonthChartWindow::copyChart);
}

void MonthChartWindow::loadChart()
{
    // Without a main window the picture box keeps its white of the design.
    QColor back = Qt::white;
    if (Shell *main = shell()) {
        m_picture->setPixmap(main->workingBackground());
        back = main->workingBackColor();
    }
    fillBackground(m_picture, back);
    // The combos need their month and year before a draw reads them, so this precedes load and
    // GambarGrafik.
    ATurTanggal1();
    load();
    if (m_monthConfig.drawsAtLoad)
        GambarGrafik();
}

void MonthChartWindow::ATurTanggal1()
{
    // An editable combo's first entry would replace a text set before it: lists first.
    refillFilterCombo(m_month, monthNames(), presentMonthName());
    refillFilterCombo(m_year, yearNames(), presentYear());
}

void MonthChartWindow::drawChart()
{
    const QString monthText = m_month->currentText();
    const QString yearText = m_year->currentText();
    const int month = monthOfName(monthText);
    const int year = yearOfText(yearText);
    // Starts as 31 zeros, so a text that gives no month or no year skips the read and shows an
    // empty chart under its title.
    QVector<double> values(31, 0.0);
    if (month > 0 && year > 0) {
        const QVector<double> days = monthValues(year, month);
        // A month of zeros would be a wrong result: the chart shown stays.
        m_fillFailed = saidConnectionLost(mainConnection().get(), this);
        if (m_fillFailed)
            return;
        // The shorter length bounds the copy: 28 values fill positions 0 to 27 and leave days 29
        // to 31 at zero, while anything past 31 is dropped.
        for (int i = 0; i < qMin(int(values.size()), int(days.size())); ++i)
            values[i] = days.at(i);
    }
    showChart(chartTitle(monthText, yearText), monthDayLabels(), values);
    QChart *chart = m_chart->chart();
    if (!m_monthConfig.dayAxisTitle.isEmpty())
        for (QAbstractAxis *axis : chart->axes(Qt::Horizontal)) {
            axis->setTitleText(m_monthConfig.dayAxisTitle);
            axis->setTitleFont(m_monthConfig.dayAxisTitleFont);
        }
    if (!m_monthConfig.chartTitleFont.family().isEmpty())
        chart->setTitleFont(m_monthConfig.chartTitleFont);
}

void MonthChartWindow::copyChart()
{
    // Grabs the chart view as a picture at its present size on screen, so a larger window gives a
    // larger image.
    Seams::clipboard().setImage(m_chart->grab().toImage());
    // The message says the copy worked whether the clipboard took it or not.
    if (!m_monthConfig.copyMessage.isEmpty())
        showMessage(m_monthConfig.copyMessage, QString(), MsgIcon::Information, this);
}

void MonthChartWindow::resizeEvent(QResizeEvent *event)
{
    ReportWindow::resizeEvent(event);
    m_picture->setGeometry(rect());
    for (QFrame *rule : {m_line1, m_line2}) {
        // A rule starting at pixel 192 in a window 1000 wide becomes 808 long. When the window is
        // narrower than the starting point the length is negative, and the rule keeps its last
        // size.
        const int length = width() - rule->x();
        if (length >= 0)
            rule->resize(length, rule->height());
    }
}

#include "moc_MonthChartWindow.cpp"
