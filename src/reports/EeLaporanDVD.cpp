/*
 * Lists the titles with their catalogue columns and keeps a total of copies beside them. A fill
 * goes through three overrides in order: beforeFill clears the count, readRows adds each record's
 * Jumlah to it, and afterFill freezes the result in m_shownCopies and writes it to the label. The
 * printout and totalLine read the frozen value, so they agree with the label.
 */
#include "reports/EeLaporanDVD.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "reports/CirculationStore.h"
#include "reports/ItemReportPrintouts.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QtNumeric>

#include <cmath>
#include <optional>

namespace {

// Positions in titleListConfig's columns, in the same order; the tally reads the stock through
// CJumlah, so both lists must change together.
enum Cell { CNo, CKode, CJudul, CPengarang, CPenerbit, CDdc, CIsbn, CRak, CJumlah, CKeterangan };

ReportWindowConfig titleListConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("LAPORAN DATA BUKU");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    c.columns = {listColumn("NO", 800).printedAt("No.", 1),
                 listColumn("KODE", 2500, Col::Kode).printedAt("Kode", 11),
                 listColumn("JUDUL", 5000, "Judul").printedAt("Judul", 31),
                 listColumn("PENGARANG", 3000, "Pengarang").printedAt("Pengarang", 101),
                 listColumn("PENERBIT", 3000, "PENERBIT"),
                 listColumn("DDC", 3000, "ddc"),
                 listColumn("ISBN", 3000, "isbn"),
                 listColumn("RAK", 3000, "Rak"),
                 listColumn("JUMLAH (STOK)", 3000, "Jumlah").printedAt("Jumlah", 141),
                 listColumn("KETERANGAN", 4000, "keterangan")};
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    // Filled at load only: activation shows the list as it was loaded.
    c.refillAtActivation = false;
    c.printName = QStringLiteral("CmdLihat");
    c.printTwips = QRect(3360, 3000, 1695, 375);
    c.printPoints = 8.25;
    c.exitTwips = QRect(6000, 3240, 1095, 375);
    return c;
}

// The nearest whole number to total + value, halves to even, or nothing past 64 bits.
// Added in whole parts so that a large total keeps every digit.
std::optional<qint64> roundedSum(qint64 total, double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Cuts toward zero, so the fraction keeps the sign of the value: -2.5 gives -2 and -0.5.
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    // Near 2^63 no conversion to a whole type is safe; no total could take it anyway.
    if (std::fabs(whole) >= 9.2e18)
        return std::nullopt;
    qint64 sum = 0;
    if (qAddOverflow(total, qint64(whole), &sum))
        return std::nullopt;
    qint64 step = 0;
    // A half goes to the even neighbour of the sum, not of the value: a total of 3 plus 2.5 gives
    // 5 with 0.5 left over, and 5 is odd, so 6; a total of 4 gives 6 and stays 6. nearbyint alone
    // would turn every 0.5 into 0.
    if (std::fabs(fraction) == 0.5)
        step = sum % 2 == 0 ? 0 : (fraction > 0 ? 1 : -1);
    else
        step = qint64(std::nearbyint(fraction));
    qint64 result = 0;
    if (qAddOverflow(sum, step, &result))
        return std::nullopt;
    return result;
}

} // namespace

qint64 addCopies(qint64 total, const QVariant &jumlah)
{
    if (jumlah.isNull() || !jumlah.isValid())
        return total;
    // A sum that cannot be made leaves the total as it was, so one unusable record does not spoil
    // the count.
    return roundedSum(total, Val(jumlah.toString())).value_or(total);
}

EeLaporanDVD::EeLaporanDVD(QWidget *parent) : ReportWindow(titleListConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanDVD"));
    m_total = new QLabel(titleListTotalLine(std::nullopt), this);
    m_total->setObjectName(QStringLiteral("TxtTotalJumlah"));
    m_total->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    m_total->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    m_total->move(twips(8160), twips(240));
    m_total->adjustSize();
    // The label must exist by now, because afterFill writes to it.
    load();
    IsiLV1();
}

Statement EeLaporanDVD::listStatement(const SqlDialect &dialect) const
{
    return titleListStatement(dialect);
}

void EeLaporanDVD::beforeFill()
{
    m_copies = 0;
}

CompactRows EeLaporanDVD::readRows(RecordSet &result)
{
    RowRules rules;
    // Summed over the records read, a value kept whole after each of them.
    rules.tally = [this](const ListRow &row) {
        // Rounding at each record is not the same as rounding once: two records of 0.5 from 0
        // leave 0, where a single sum would give 1.
        m_copies = addCopies(m_copies, row.value(CJumlah));
    };
    return readListRows(result, config().columns, rules).rows;
}

void EeLaporanDVD::afterFill()
{
    m_shownCopies = m_copies;
    m_total->setText(titleListTotalLine(m_shownCopies));
    m_total->adjustSize();
}

QString EeLaporanDVD::totalLine() const
{
    return titleListTotalLine(m_shownCopies);
}

void EeLaporanDVD::CetakStrukNotaSewa()
{
    printTitleList(*rows(), printedColumns(config().columns), m_shownCopies);
}

void EeLaporanDVD::CetakLAPORAN()
{
    CetakStrukNotaSewa();
}

#include "moc_EeLaporanDVD.cpp"
