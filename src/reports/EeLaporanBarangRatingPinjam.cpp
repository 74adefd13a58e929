#include "reports/EeLaporanBarangRatingPinjam.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/CirculationStore.h"
#include "reports/ItemReportPrintouts.h"

#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

ReportWindowConfig rankingConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("PERINGKAT BUKU TERBANYAK DIPINJAM");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    const auto column = [](const char *caption, int width) {
        return ReportColumn{QString::fromLatin1(caption), width, QString()};
    };
    c.columns = {column("PERINGKAT", 1500), column("KODE", 2000), column("JUDUL", 3500),
                 column("PENGARANG", 3000), column("RATING PINJAM", 2500)};
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    c.storesLastSql = true;
    c.printName = QStringLiteral("CmdLihat");
    c.printTwips = QRect(3360, 2040, 1695, 375);
    c.printPoints = 8.25;
    c.exitTwips = QRect(5400, 720, 1095, 375);
    return c;
}

struct RankedItem
{
    std::optional<double> count; // none for a NULL or absent Rating
    QString cells[4];
};

} // namespace

QString ratingCountText(const QVariant &rating)
{
    return countCell(rating, QStringLiteral(" kali dipinjam"));
}

EeLaporanBarangRatingPinjam::EeLaporanBarangRatingPinjam(QWidget *parent)
    : ReportWindow(rankingConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanBarangRatingPinjam"));
    load();
}

Statement EeLaporanBarangRatingPinjam::listStatement(const SqlDialect &dialect) const
{
    return itemRankingStatement(dialect);
}

CompactRows EeLaporanBarangRatingPinjam::readRows(RecordSet &result)
{
    const QSqlRecord record = result.record();
    const auto at = [&record](const char *column) {
        return record.indexOf(QLatin1String(column));
    };
    const int kode = at(Col::Kode), judul = at("Judul"), pengarang = at("Pengarang"),
              rating = at(Col::Rating);
    const auto value = [&result](int column) {
        return column < 0 ? QVariant() : result.value(column);
    };
    std::vector<RankedItem> items;
    while (result.next()) {
        const QVariant count = value(rating);
        RankedItem item;
        item.count = storedCount(count);
        item.cells[0] = TrimBlanks(cellText(value(kode)));
        item.cells[1] = cellText(value(judul));
        item.cells[2] = cellText(value(pengarang));
        item.cells[3] = ratingCountText(count);
        items.push_back(std::move(item));
    }
    // The database orders a text column as text; the rank follows the number each cell
    // shows, largest first, no value last, ties in the database's order.
    std::stable_sort(items.begin(), items.end(), [](const RankedItem &a, const RankedItem &b) {
        if (!a.count || !b.count)
            return a.count.has_value() && !b.count.has_value();
        return *a.count > *b.count;
    });
    CompactRows rows(5);
    int number = 0;
    for (const RankedItem &item : items) {
        rows.addCell(QString::number(++number));
        for (const QString &cell : item.cells)
            rows.addCell(cell);
    }
    return rows;
}

void EeLaporanBarangRatingPinjam::CetakStrukNotaSewa()
{
    printItemRanking(*rows());
}

void EeLaporanBarangRatingPinjam::CetakLAPORAN()
{
    CetakStrukNotaSewa();
}
