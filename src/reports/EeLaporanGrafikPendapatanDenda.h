#pragma once

#include "frames/MonthChartWindow.h"

// The fine income of each day of a chosen month, drawn at load and at "Proses" only.
class EeLaporanGrafikPendapatanDenda : public MonthChartWindow
{
    Q_OBJECT
public:
    explicit EeLaporanGrafikPendapatanDenda(QWidget *parent = nullptr);

protected:
    QString chartTitle(const QString &monthText, const QString &yearText) const override;
    QVector<double> monthValues(int year, int month) override;
};
