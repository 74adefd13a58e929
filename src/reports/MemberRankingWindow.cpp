#include "reports/MemberRankingWindow.h"

#include "app/ProgramState.h"
#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "reports/CirculationStore.h"

#include <QSqlRecord>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

struct After
{
    enum class Kind { Count, LastTime };
    Kind kind;
    const char *field;
    QString suffix; // Count: after the number
};

struct Design
{
    QString title;
    QString firstCaption;
    int firstWidthTwips;
    const char *rankedBy; // the counter ranked by; nullptr: by code
    QVector<ReportColumn> afterColumns;
    QVector<After> after;
    int printTopTwips;
};

Design designOf(MemberRanking ranking)
{
    const ReportColumn pinjam{QStringLiteral("RATING PINJAM"), 2500, QString()};
    const ReportColumn item{QStringLiteral("RATING ITEM BUKU"), 2500, QString()};
    const After rentals{After::Kind::Count, Col::Rating, QStringLiteral(" kali pinjam")};
    const After items{After::Kind::Count, Col::RatingItem, QStringLiteral(" item buku")};
    switch (ranking) {
    case MemberRanking::Rating:
        return {QStringLiteral("LAPORAN RATING PINJAM"), QStringLiteral("NO"), 800, nullptr,
                {pinjam, item}, {rentals, items}, 2160};
    case MemberRanking::RatingItem:
        return {QStringLiteral("DAFTAR PERINGKAT N BUKU TELAH DIPINJAM"),
                QStringLiteral("PERINGKAT"), 1500, Col::RatingItem, {item}, {items}, 2160};
    case MemberRanking::RatingPinjam:
        return {QStringLiteral("DAFTAR PERINGKAT N KALI PEMINJAMAN"),
                QStringLiteral("PERINGKAT"), 1500, Col::Rating, {pinjam}, {rentals}, 2040};
    case MemberRanking::RatingTanggal:
        break;
    }
    return {QStringLiteral("TANGGAL TRANSAKSI TERAKHIR"), QStringLiteral("NO"), 800, nullptr,
            {{QStringLiteral("TGL. TERAKHIR PINJAM"), 4000, QString()},
             {QStringLiteral("TGL. TERAKHIR MENGEMBALIKAN"), 4000, QString()}},
            {{After::Kind::LastTime, Col::RatingTanggal1, QString()},
             {After::Kind::LastTime, Col::RatingTanggal2, QString()}},
            2040};
}

ReportWindowConfig configOf(MemberRanking ranking, const std::optional<MemberEdition> &edition)
{
    const Design d = designOf(ranking);
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = d.title;
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    c.columns = {{d.firstCaption, d.firstWidthTwips, QString()},
                 {QStringLiteral("KODE"), 2000, QString()},
                 {QStringLiteral("Nama"), 3000, QString()}};
    // An edition the program does not know shows no column for it.
    if (edition)
        c.columns << ReportColumn{edition->heading, 3000, QString()};
    c.columns << d.afterColumns;
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    c.storesLastSql = true;
    c.printName = QStringLiteral("CmdLihat");
    c.printTwips = QRect(3360, d.printTopTwips, 1695, 375);
    c.printPoints = 8.25;
    c.exitTwips = QRect(5400, 720, 1095, 375);
    return c;
}


} // namespace

CompactRows memberRankingRows(RecordSet &members, MemberRanking ranking,
                              const std::optional<MemberEdition> &edition)
{
    const Design d = designOf(ranking);
    const QSqlRecord record = members.record();
    const auto at = [&record](const QString &field) { return record.indexOf(field); };
    const int kode = at(QLatin1String(Col::Kode));
    const int nama = at(QLatin1String(Col::Nama));
    const int editionAt = edition ? at(edition->field) : -1;
    const int rankedAt = d.rankedBy ? at(QLatin1String(d.rankedBy)) : -1;
    QVector<int> afterAt;
    for (const After &a : d.after)
        afterAt << at(QLatin1String(a.field));
    const auto value = [&members](int column) {
        return column < 0 ? QVariant() : members.value(column);
    };

    // Read once in the database's order, without the position, then put in rank order.
    const int readColumns = 2 + (edition ? 1 : 0) + int(d.after.size());
    CompactRows read(readColumns);
    std::vector<std::optional<double>> keys;
    while (members.next()) {
        read.addCell(TrimBlanks(cellText(value(kode))));
        read.addCell(cellText(value(nama)));
        if (edition)
            read.addCell(cellText(value(editionAt)));
        for (int k = 0; k < d.after.size(); ++k) {
            const QVariant v = value(afterAt.at(k));
            if (d.after.at(k).kind == After::Kind::LastTime) {
                read.addCell(lastTimeCell(v));
            } else {
                read.addCell(countCell(v, d.after.at(k).suffix));
            }
        }
        if (d.rankedBy)
            keys.push_back(storedCount(value(rankedAt)));
    }

    std::vector<int> order(size_t(read.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    if (d.rankedBy)
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            const std::optional<double> &x = keys[size_t(a)];
            const std::optional<double> &y = keys[size_t(b)];
            return x && (!y || *x > *y);
        });

    CompactRows rows(readColumns + 1);
    int number = 0;
    for (const int i : order) {
        rows.addCell(QString::number(++number));
        for (int k = 0; k < readColumns; ++k)
            rows.addCell(read.cell(i, k));
    }
    return rows;
}

MemberRankingWindow::MemberRankingWindow(MemberRanking ranking, QWidget *parent)
    : MemberRankingWindow(ranking, memberEdition(programState().EditionWord), parent)
{}

MemberRankingWindow::MemberRankingWindow(MemberRanking ranking,
                                         const std::optional<MemberEdition> &edition,
                                         QWidget *parent)
    : ReportWindow(configOf(ranking, edition), parent), m_ranking(ranking), m_edition(edition)
{
    load();
}

Statement MemberRankingWindow::listStatement(const SqlDialect &dialect) const
{
    if (designOf(m_ranking).rankedBy)
        return memberCountersStatement(dialect);
    return memberListStatement(dialect);
}

CompactRows MemberRankingWindow::readRows(RecordSet &result)
{
    return memberRankingRows(result, m_ranking, m_edition);
}

void MemberRankingWindow::CetakStrukNotaSewa()
{
    printMemberRanking(m_ranking, m_edition, *rows());
}

void MemberRankingWindow::CetakLAPORAN()
{
    CetakStrukNotaSewa();
}
