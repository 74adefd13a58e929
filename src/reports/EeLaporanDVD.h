#pragma once

#include "frames/ReportWindow.h"

#include <QVariant>
#include <QtGlobal>

#include <optional>

class QLabel;

// The collection total after one more item: its Jumlah read by its leading number, the sum
// made whole again, halves to even. No value adds nothing, nor does one that would take the
// total past a 64-bit whole number.
qint64 addCopies(qint64 total, const QVariant &jumlah);

// The title list: every item with its catalogue columns in code order, the total number of
// copies and a printout. It fills once, when it loads; bringing it back shows the same list.
class EeLaporanDVD : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanDVD(QWidget *parent = nullptr);

    // Prints the title list.
    void CetakLAPORAN() override;
    // Prints the title list shown with its total of copies.
    void CetakStrukNotaSewa();

    // "Total Jumlah Koleksi = " and the total.
    QString totalLine() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    CompactRows readRows(RecordSet &result) override;
    void beforeFill() override;
    void afterFill() override;

private:
    QLabel *m_total = nullptr; // TxtTotalJumlah
    qint64 m_copies = 0; // counted by the fill reading its rows
    std::optional<qint64> m_shownCopies; // what m_total shows, for the printout
};
