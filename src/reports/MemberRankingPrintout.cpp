/*
 * Builds and prints the layout of the four member rankings. layoutOf gives the name, the title and
 * the length of the rule, the only parts that depend on the ranking itself; the columns come from
 * the caller, and the rest is the same for all four. printMemberRanking passes the result with the
 * rows to ColumnarReportPrintout.
 */
#include "reports/MemberRankingPrintout.h"

#include "frames/SharedText.h"

#include <QAbstractItemModel>

namespace {

using Report::Item;

// What sets one ranking's page apart from another's.
struct Layout
{
    QString name;
    QString title;
    int ruleCount = 119;
};

Layout layoutOf(MemberRanking ranking)
{
    // RatingTanggal leaves the switch for the return below it, which also serves a value outside
    // the enumeration, so a layout is returned in every case.
    switch (ranking) {
    case MemberRanking::Rating:
        return {QStringLiteral("Laporan Rating Pinjam"), QStringLiteral("LAPORAN RATING PINJAM"),
                116};
    case MemberRanking::RatingItem:
        return {QStringLiteral("Peringkat Item Buku"),
                QStringLiteral("DAFTAR PERINGKAT N BUKU TELAH DIPINJAM"), 119};
    case MemberRanking::RatingPinjam:
        return {QStringLiteral("Peringkat Peminjaman"),
                QStringLiteral("DAFTAR PERINGKAT N KALI PEMINJAMAN"), 119};
    case MemberRanking::RatingTanggal:
        break;
    }
    return {QStringLiteral("Tanggal Transaksi Terakhir"),
            QStringLiteral("TANGGAL TRANSAKSI TERAKHIR SISWA"), 119};
}

} // namespace

Report::Printout memberRankingPrintout(MemberRanking ranking,
                                       const QList<Report::Column> &columns)
{
    const Layout layout = layoutOf(ranking);
    Report::Printout p;
    p.name = layout.name;
    p.font = QStringLiteral("Verdana");
    p.fontSize = 7;
    p.left = 5;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = layout.ruleCount;
    // The first two header values end no line: an empty one leaves the next on its line.
    p.opening = {Item::line(1, " "),
                 Item::bold(true),
                 Item::at(5, Report::header(1, false)),
                 Item::at(5, Report::header(2, false)),
                 Item::line(5, Report::header(3, false)),
                 Item::line(1, " "),
                 Item::at(5, layout.title),
                 Item::bold(false)};
    // Taken as the caller placed them; they have to match the headings of the rows printed, since
    // the cells are found by heading.
    p.columns = columns;
    p.rowEnd = QStringLiteral(" ");
    p.rowCap = 70;
    p.threshold = 60;
    p.stamp = Report::Stamp::DayMonthYearJoin3;
    // The stamp's line ends, then one blank line.
    p.lineEndsAfterStamp = 2;
    return p;
}

void printMemberRanking(MemberRanking ranking, const QList<Report::Column> &columns,
                        const QAbstractItemModel &rows)
{
    ColumnarReportPrintout(memberRankingPrintout(ranking, columns), rows, currentPrintContext());
}
