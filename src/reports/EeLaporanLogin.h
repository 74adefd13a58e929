#pragma once

#include "frames/ReportWindow.h"

// The login log: every row of LOGLOGIN, refilled at each activation, with a running clock.
class EeLaporanLogin : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanLogin(QWidget *parent = nullptr);

protected:
    void Activate() override;
    Statement listStatement(const SqlDialect &dialect) const override;
};
