#pragma once

#include "frames/ReportWindow.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class QComboBox;
class QFrame;
class QLabel;

// The twelve English month names, January first.
const QStringList &monthNames();
// The month a text names, 1 to 12: one of the twelve names in any letter case, blanks
// around it aside; 0 for any other text.
int monthOfName(const QString &text);
// The year of a text of four digits, blanks around it aside; 0 for any other text.
int yearOfText(const QString &text);
// The chart's categories: "Tgl 1" to "Tgl 31".
QStringList monthDayLabels();

// How one chart of the days of a month differs from the others.
struct MonthChartConfig
{
    QString titleName = QStringLiteral("TxtHeader");
    QString titleText;
    QPoint titleTwips = QPoint(120, 0);
    double titlePoints = 15.75;

    QVector<ReportCombo> combos; // before the month and year, e.g. the chart's kind
    QPoint periodLabelTwips;     // Label1 "PERIODE"
    QRect monthTwips;            // TxtBulan
    QRect yearTwips;             // TxtTahun

    bool hasProses = false;      // CmdProses "Proses" redraws
    QRect prosesTwips;
    bool drawsAtLoad = false;
    bool redrawsAtActivation = false;
    bool redrawsOnCombos = false; // every change and every choice of every combo redraws

    QRect copyTwips;             // CmdKopi
    QString copyMessage;         // shown after a copy; empty: none
    QPoint chartTwips = QPoint(120, 1200);
    QRect exitTwips = QRect(9480, 5400, 1095, 375);
    QPoint line1From;            // the red rules; their right ends follow the window
    QPoint line2From;
    // The day axis's title and the chart title's font, where a chart sets them.
    QString dayAxisTitle;
    QFont dayAxisTitleFont;
    QFont chartTitleFont;
};

// The design of the charts titled "GRAFIK" that draw at load and redraw at "Proses".
MonthChartConfig prosesChartConfig();

// A chart of one value for each day of a chosen month: 31 bars "Tgl 1" to "Tgl 31", a
// day the month lacks at 0, the month and year picked in two combos, the chart copied to
// the clipboard as a picture. Each chart gives its title and the month's values.
class MonthChartWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit MonthChartWindow(MonthChartConfig config, QWidget *parent = nullptr);

    // Draws the chart from the combos as they stand.
    void GambarGrafik() { drawChart(); }
    // Both combos get their lists, then the present month's name and year.
    void ATurTanggal1();
    void copyChart();

    QComboBox *monthBox() const { return m_month; }
    QComboBox *yearBox() const { return m_year; }

protected:
    // The leaf's loading steps, run at the end of its constructor: the combos, the frame's
    // load, and the first drawing when the chart is drawn at load.
    void loadChart();
    void drawChart() override;
    void resizeEvent(QResizeEvent *event) override;

    virtual QString chartTitle(const QString &monthText, const QString &yearText) const = 0;
    // The values of the days of a month that reads, the first day first; missing days
    // are 0. Called at most once per drawing.
    virtual QVector<double> monthValues(int year, int month) = 0;

private:
    MonthChartConfig m_monthConfig;
    QLabel *m_picture = nullptr; // Picture1
    QFrame *m_line1 = nullptr;
    QFrame *m_line2 = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
};
