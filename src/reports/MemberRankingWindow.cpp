/*
 * One window class shows all four member rankings; designOf holds what differs between them. The
 * public constructor looks up the edition and passes it to the private one, which configures the
 * base window and then loads the list. For the base window, listStatement chooses the query and
 * readRows turns its result into rows. The list, the row reader and the printout all take their
 * columns from memberRankingColumns, so headings, cells and printed places agree.
 */
#include "reports/MemberRankingWindow.h"

#include "frames/ProgramState.h"
#include "data/Names.h"
#include "reports/CirculationStore.h"

namespace {

// Filled by position in designOf, so a field added or moved here changes every initializer there.
struct Design
{
    QString title;
    QString firstHeading;
    int firstWidthTwips;
    const char *rankedBy; // the counter ranked by; nullptr: by code
    QString codeHead;     // printed over the codes
    ListColumns after;    // after the edition column
    int printTopTwips;
};

Design designOf(MemberRanking ranking)
{
    // The two counters are defined once and get their printed place per ranking: Rating prints the
    // items at 130, beside the rentals at 100, while RatingItem prints them alone at 100.
    const ListColumn pinjam =
        listColumn("RATING PINJAM", 2500, Col::Rating).counts(QStringLiteral(" kali pinjam"));
    const ListColumn item = listColumn("RATING ITEM BUKU", 2500, Col::RatingItem)
                                .counts(QStringLiteral(" item buku"));
    const QString pinjamHead = QStringLiteral("Rating Pinjam");
    const QString itemHead = QStringLiteral("Rating N Item Buku");
    const QString kode = QStringLiteral("Kode");
    const QString nis = QStringLiteral("NIS");
    switch (ranking) {
    case MemberRanking::Rating:
        return {QStringLiteral("LAPORAN RATING PINJAM"), QStringLiteral("NO"), 800, nullptr, kode,
                {pinjam.printedAt(pinjamHead, 100), item.printedAt(itemHead, 130)}, 2160};
    case MemberRanking::RatingItem:
        return {QStringLiteral("DAFTAR PERINGKAT N BUKU TELAH DIPINJAM"),
                QStringLiteral("PERINGKAT"), 1500, Col::RatingItem, kode,
                {item.printedAt(itemHead, 100)}, 2160};
    case MemberRanking::RatingPinjam:
        return {QStringLiteral("DAFTAR PERINGKAT N KALI PEMINJAMAN"),
                QStringLiteral("PERINGKAT"), 1500, Col::Rating, nis,
                {pinjam.printedAt(pinjamHead, 100)}, 2040};
    // Falls out of the switch to the return below, which also covers a value outside the
    // enumeration.
    case MemberRanking::RatingTanggal:
        break;
    }
    return {QStringLiteral("TANGGAL TRANSAKSI TERAKHIR"), QStringLiteral("NO"), 800, nullptr, nis,
            {listColumn("TGL. TERAKHIR PINJAM", 4000, Col::RatingTanggal1)
                 .shows(CellKind::LastTime)
                 .printedAt("Terakhir Pinjam", 100),
             listColumn("TGL. TERAKHIR MENGEMBALIKAN", 4000, Col::RatingTanggal2)
                 .shows(CellKind::LastTime)
                 .printedAt("Terakhir Mengembalikan", 130)},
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
    // The same call with the same arguments gives memberRankingRows its columns; if the two
    // differed, cells would land under the wrong headings.
    c.columns = memberRankingColumns(ranking, edition);
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    c.printName = QStringLiteral("CmdLihat");
    c.printTwips = QRect(3360, d.printTopTwips, 1695, 375);
    c.printPoints = 8.25;
    c.exitTwips = QRect(5400, 720, 1095, 375);
    return c;
}

} // namespace

ListColumns memberRankingColumns(MemberRanking ranking,
                                 const std::optional<MemberEdition> &edition)
{
    const Design d = designOf(ranking);
    // The first column names no field, as it shows the position and nothing read from the members.
    ListColumns columns = {
        listColumn(d.firstHeading, d.firstWidthTwips).printedAt("No.", 5),
        listColumn("KODE", 2000, Col::Kode).shows(CellKind::Trimmed).printedAt(d.codeHead, 15),
        listColumn("Nama", 3000, Col::Nama).printedAt(35)};
    // An edition the program does not know shows no column for it.
    if (edition)
        columns << listColumn(edition->heading, 3000, edition->field)
                       .printedAt(edition->printedHead, 70);
    // Coming last, the counters move with the edition: their first column is index 4 with an
    // edition column and 3 without.
    return columns << d.after;
}

CompactRows memberRankingRows(RecordSet &members, MemberRanking ranking,
                              const std::optional<MemberEdition> &edition)
{
    const ListColumns columns = memberRankingColumns(ranking, edition);
    RowRules rules;
    // The ranked column is searched by field because its index depends on the edition. The search
    // begins at 1, past the position column, which has no field. For the two lists by code
    // rankedBy is null and the rule keeps its default.
    if (const char *rankedBy = designOf(ranking).rankedBy)
        for (int k = 1; k < columns.size(); ++k)
            if (columns.at(k).field == QLatin1String(rankedBy))
                rules.rankedBy = k;
    return readListRows(members, columns, rules).rows;
}

// The edition is looked up once here, so the configuration and m_edition are sure to hold the same
// one.
MemberRankingWindow::MemberRankingWindow(MemberRanking ranking, QWidget *parent)
    : MemberRankingWindow(ranking, memberEdition(programState().EditionWord), parent)
{}

MemberRankingWindow::MemberRankingWindow(MemberRanking ranking,
                                         const std::optional<MemberEdition> &edition,
                                         QWidget *parent)
    : ReportWindow(configOf(ranking, edition), parent), m_ranking(ranking), m_edition(edition)
{
    // Loading has to wait for this constructor's body: while the base is being built, virtual
    // calls do not reach the overrides here, and m_ranking and m_edition, which they read, are not
    // yet set.
    load();
}

Statement MemberRankingWindow::listStatement(const SqlDialect &dialect) const
{
    // Only the ranked lists get a ranking rule in memberRankingRows; the order of the two lists by
    // code rests on their statement.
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
    // The columns come from the configuration the list was built with, so the page follows what
    // the window shows.
    printMemberRanking(m_ranking, printedColumns(config().columns), *rows());
}

// The base window's print call leads to the same printout as CetakStrukNotaSewa.
void MemberRankingWindow::CetakLAPORAN()
{
    CetakStrukNotaSewa();
}

#include "moc_MemberRankingWindow.cpp"
