/*
 * Ranks the items by how often they were rented and prints that ranking. rankingConfig lays out
 * the window and its columns, listStatement supplies the query, and readRows orders what comes
 * back by the count column. Both print methods end in one call that takes the rows the window
 * already holds, so the paper follows the list on screen.
 */
#include "reports/EeLaporanBarangRatingPinjam.h"

#include "data/Names.h"
#include "reports/CirculationStore.h"
#include "reports/ItemReportPrintouts.h"

namespace {

const QString kTimesRented = QStringLiteral(" kali dipinjam");
// A position in rankingConfig's columns, counted from 0: PERINGKAT is 0 and RATING PINJAM is 4.
// Moving or inserting a column there means changing this number too.
constexpr int kRating = 4; // the column ranked by

ReportWindowConfig rankingConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("PERINGKAT BUKU TERBANYAK DIPINJAM");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    // The database orders a text column as text; the rank follows the number each count
    // cell shows, largest first, no value last, ties in the database's order.
    c.columns = {listColumn("PERINGKAT", 1500).printedAt("No.", 3),
                 listColumn("KODE", 2000, Col::Kode).shows(CellKind::Trimmed).printedAt(10),
                 listColumn("JUDUL", 3500, "Judul").printedAt(30),
                 listColumn("PENGARANG", 3000, "Pengarang").printedAt(110),
                 listColumn("RATING PINJAM", 2500, Col::Rating)
                     .counts(kTimesRented)
                     .printedAt("RATING DIPINJAM", 145)};
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    c.printName = QStringLiteral("CmdLihat");
    c.printTwips = QRect(3360, 2040, 1695, 375);
    c.printPoints = 8.25;
    c.exitTwips = QRect(5400, 720, 1095, 375);
    return c;
}

} // namespace

QString ratingCountText(const QVariant &rating)
{
    return countCell(rating, kTimesRented);
}

EeLaporanBarangRatingPinjam::EeLaporanBarangRatingPinjam(QWidget *parent)
    : ReportWindow(rankingConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanBarangRatingPinjam"));
    // A virtual call from the base constructor would not reach this class's listStatement and
    // readRows, so the load waits for this body.
    load();
}

Statement EeLaporanBarangRatingPinjam::listStatement(const SqlDialect &dialect) const
{
    return itemRankingStatement(dialect);
}

CompactRows EeLaporanBarangRatingPinjam::readRows(RecordSet &result)
{
    RowRules rules;
    rules.rankedBy = kRating;
    return readListRows(result, config().columns, rules).rows;
}

void EeLaporanBarangRatingPinjam::CetakStrukNotaSewa()
{
    printItemRanking(*rows(), printedColumns(config().columns));
}

void EeLaporanBarangRatingPinjam::CetakLAPORAN()
{
    CetakStrukNotaSewa();
}

#include "moc_EeLaporanBarangRatingPinjam.cpp"
