#pragma once

#include "reports/OverduePrintout.h"
#include "frames/ReportWindow.h"

#include <QDate>
#include <QVariant>

#include <optional>

class QLabel;

// The days from a due date to today, a fraction when the due date carries a time of day;
// nothing when the due date cannot be read.
std::optional<double> daysLate(const QVariant &dueDate, const QDate &today);
// The same of a due date read already; false when it could not be read.
std::optional<double> daysLate(bool read, const QDate &day, const QTime &time,
                               const QDate &today);

// The open rentals whose due date has passed, with the days each is late and its fine,
// the total of the fines and a printout after a question.
class EeLaporanDendaCDBelum : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanDendaCDBelum(QWidget *parent = nullptr);

    // Prints the overdue rentals and their fines.
    void CetakLAPORAN() override;
    // Prints the overdue rentals, as CetakLAPORAN.
    void CetakStrukNota() { CetakLAPORAN(); }

    // What the printout reads of the window.
    OverdueView view() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    CompactRows readRows(RecordSet &result) override;
    void afterFill() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_saldo = nullptr;
    ExactSum m_sum; // what m_saldo shows, for the printout
};
