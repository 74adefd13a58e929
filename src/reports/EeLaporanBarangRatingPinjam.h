#pragma once

#include "frames/ReportWindow.h"

#include <QVariant>

// The count cell of a stored Rating: its leading number written plainly and
// " kali dipinjam" ("2.50" gives "2.5 kali dipinjam"); no value gives the empty text.
QString ratingCountText(const QVariant &rating);

// The item ranking: every item, the most rented first, with its rank, code, title, author
// and count, refilled at each activation, and a printout.
class EeLaporanBarangRatingPinjam : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanBarangRatingPinjam(QWidget *parent = nullptr);

    // Prints the item ranking.
    void CetakLAPORAN() override;
    // Prints the item ranking shown.
    void CetakStrukNotaSewa();

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    CompactRows readRows(RecordSet &result) override;
};
