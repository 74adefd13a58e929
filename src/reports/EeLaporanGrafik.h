#pragma once

#include "frames/MonthChartWindow.h"
#include "reports/ReportStore.h"

// The kind a chart-kind text chooses: the first of turnover, profit and number of sales
// whose name it is, blanks around it and letter case aside; turnover for any other text.
SalesMeasure salesMeasureOf(const QString &text);
// "GRAFIK OMZET PENJUALAN" and the others: the chart's title and the window's heading.
QString salesTitleOf(SalesMeasure measure);
// What follows the month and year in the chart's title.
QString salesTitleTailOf(SalesMeasure measure);

// The sales of each day of a chosen month: turnover, profit (both in thousands) or the
// number of sales, redrawn at activation and at every change of its combos.
class EeLaporanGrafik : public MonthChartWindow
{
    Q_OBJECT
public:
    explicit EeLaporanGrafik(QWidget *parent = nullptr);

protected:
    void drawChart() override;
    QString chartTitle(const QString &monthText, const QString &yearText) const override;
    QVector<double> monthValues(int year, int month) override;

private:
    SalesMeasure m_measure = SalesMeasure::Turnover;
};
