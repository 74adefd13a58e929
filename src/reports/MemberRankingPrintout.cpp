#include "reports/MemberRankingPrintout.h"

#include "app/SharedText.h"

#include <QAbstractItemModel>

namespace {

using Report::Column;
using Report::Item;
using Report::cellColumn;

struct Layout
{
    QString name;
    QString title;
    int ruleCount = 119;
    QString codeHead = QStringLiteral("NIS");
    QList<Column> counts; // after the edition column
};

Layout layoutOf(MemberRanking ranking)
{
    const QString pinjam = QStringLiteral("RATING PINJAM");
    const QString item = QStringLiteral("RATING ITEM BUKU");
    switch (ranking) {
    case MemberRanking::Rating:
        return {QStringLiteral("Laporan Rating Pinjam"), QStringLiteral("LAPORAN RATING PINJAM"),
                116, QStringLiteral("Kode"),
                {cellColumn(QStringLiteral("Rating Pinjam"), 100, pinjam),
                 cellColumn(QStringLiteral("Rating N Item Buku"), 130, item)}};
    case MemberRanking::RatingItem:
        return {QStringLiteral("Peringkat Item Buku"),
                QStringLiteral("DAFTAR PERINGKAT N BUKU TELAH DIPINJAM"), 119,
                QStringLiteral("Kode"),
                {cellColumn(QStringLiteral("Rating N Item Buku"), 100, item)}};
    case MemberRanking::RatingPinjam:
        return {QStringLiteral("Peringkat Peminjaman"),
                QStringLiteral("DAFTAR PERINGKAT N KALI PEMINJAMAN"), 119, QStringLiteral("NIS"),
                {cellColumn(QStringLiteral("Rating Pinjam"), 100, pinjam)}};
    case MemberRanking::RatingTanggal:
        break;
    }
    return {QStringLiteral("Tanggal Transaksi Terakhir"),
            QStringLiteral("TANGGAL TRANSAKSI TERAKHIR SISWA"), 119, QStringLiteral("NIS"),
            {cellColumn(QStringLiteral("Terakhir Pinjam"), 100,
                        QStringLiteral("TGL. TERAKHIR PINJAM")),
             cellColumn(QStringLiteral("Terakhir Mengembalikan"), 130,
                        QStringLiteral("TGL. TERAKHIR MENGEMBALIKAN"))}};
}

} // namespace

Report::Printout memberRankingPrintout(MemberRanking ranking,
                                       const std::optional<MemberEdition> &edition)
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
    p.columns = {{QStringLiteral("No."), 5, Column::Source::Number, {}, Column::Shape::AsShown,
                  0},
                 cellColumn(layout.codeHead, 15, QStringLiteral("KODE")),
                 cellColumn(QStringLiteral("Nama"), 35, QStringLiteral("Nama"))};
    if (edition)
        p.columns << cellColumn(edition->printedHead, 70, edition->heading);
    p.columns << layout.counts;
    p.rowEnd = QStringLiteral(" ");
    p.rowCap = 70;
    p.threshold = 60;
    p.stamp = Report::Stamp::DayMonthYearJoin3;
    // The stamp's line ends, then one blank line.
    p.lineEndsAfterStamp = 2;
    return p;
}

void printMemberRanking(MemberRanking ranking, const std::optional<MemberEdition> &edition,
                        const QAbstractItemModel &rows)
{
    ColumnarReportPrintout(memberRankingPrintout(ranking, edition), rows, currentPrintContext());
}
