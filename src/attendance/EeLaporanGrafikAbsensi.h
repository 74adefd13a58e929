#pragma once

#include "frames/MonthChartWindow.h"

// The number of check-ins on each day of a chosen month, drawn at load and at "Proses"
// only.
class EeLaporanGrafikAbsensi : public MonthChartWindow
{
    Q_OBJECT
public:
    explicit EeLaporanGrafikAbsensi(QWidget *parent = nullptr);

protected:
    QString chartTitle(const QString &monthText, const QString &yearText) const override;
    QVector<double> monthValues(int year, int month) override;
};
