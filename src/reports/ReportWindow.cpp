// Placeholder so that the program links until the frame lands; replaced whole.
#include "reports/ReportWindow.h"

#include "data/RecordSet.h"

// The configuration is taken by value and moved into m_config, so the caller's object is copied
// once at most.
ReportWindow::ReportWindow(ReportWindowConfig config, QWidget *parent)
    : WorkingWindow(parent), m_config(std::move(config))
{
}
ReportWindow::~ReportWindow() = default;
void ReportWindow::Header() {}
void ReportWindow::TampilkanUserName() {}
void ReportWindow::IsiLV1() {}
void ReportWindow::Keluar() {}
// Null whatever the index, as combo() is for every key, so a caller has to test the result before
// using it.
DateMirror *ReportWindow::picker(int) const { return nullptr; }
QComboBox *ReportWindow::combo(const QString &) const { return nullptr; }
// False for every text, an empty one included.
bool ReportWindow::meansAll(const QString &) { return false; }
ExactSum ReportWindow::columnTotal(int) const { return {}; }
void ReportWindow::load() {}
void ReportWindow::Activate() {}
void ReportWindow::resizeEvent(QResizeEvent *) {}
Statement ReportWindow::listStatement(const SqlDialect &) const { return {}; }
// Reads nothing from the record set, so its position is left as it was.
CompactRows ReportWindow::readRows(RecordSet &) { return CompactRows(1); }
void ReportWindow::showChart(const QString &, const QStringList &, const QVector<double> &) {}
