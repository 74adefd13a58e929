/*
 * Lists the loans and returns of a period, narrowed by kind, member and operator, with the number
 * of items they add up to. circulationConfig lays out the two dates, the three filter combos and
 * the columns; the constructor then loads the window and puts the member codes into their combo.
 * Each fill builds its query from the current filters, after which afterFill renews both the total
 * and the title, since the title depends on the kind chosen. view() collects what the window shows
 * for the printout.
 */
#include "reports/EeLaporanSirkulasi.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "master/CustomerStore.h"
#include "reports/CirculationStore.h"
#include "ui/DateMirror.h"
#include "ui/FilterCombo.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;

// In the order of circulationColumns. afterFill sums the column at CJumlah, so a column put in
// before it must be put in here too.
enum Cell { CNo, CKode, CTanggal, CJam, CKodePelanggan, CNama, CJenis, CJumlah, COperator };

const QString kKind = QStringLiteral("TxtJenisSirkulasi");
const QString kMember = QStringLiteral("TxtAnggotaKode");
const QString kOperator = QStringLiteral("TxtOperator");

// Gives the three filters one shape, the label at 1200 and its box at 1440, so that only the left
// edge differs. With lefts of 4800, 6840 and 8880 and a width of 1935, a gap of 105 twips stays
// between the boxes.
ReportCombo filterCombo(const QString &name, const char *label, const char *labelName,
                        int left)
{
    ReportCombo c;
    c.name = name;
    c.label = QString::fromLatin1(label);
    c.labelName = QString::fromLatin1(labelName);
    c.labelTwips = QPoint(left, 1200);
    c.twips = QRect(left, 1440, 1935, 360);
    return c;
}

ListColumns circulationColumns()
{
    using Kind = CellKind;
    // Where printedAt is given a text, the paper carries a shorter or different heading than the
    // screen, such as "Reff" for KodeTransaksi. The print positions rise with the column order,
    // from 1 to 140.
    return {
        listColumn("No", 600).printedAt("No.", 1),
        listColumn("KodeTransaksi", 1500, Col::KodeTransaksi).printedAt("Reff", 10),
        listColumn("Tanggal", 1500, Col::TANGGAL).shows(Kind::Day).printedAt(25),
        listColumn("Jam", 1500, Col::WAKTU).shows(Kind::Time).printedAt(40),
        listColumn("Kode PELANGGAN", 1500, Col::KodePELANGGAN).printedAt(55),
        listColumn("Nama PELANGGAN", 2500, Col::NamaPELANGGAN).printedAt(73),
        listColumn("Jenis Sirkulasi", 1500, Col::JenisSirkulasi).printedAt("Jenis", 110),
        listColumn("Jumlah Item", 1500, Col::JumlahItem).printedAt("Item", 129),
        listColumn("Operator", 1500, Col::Operator).printedAt(140)};
}

ReportWindowConfig circulationConfig()
{
    ReportWindowConfig c;
    c.titleText = QStringLiteral("LAPORAN PEMINJAMAN DAN PENGEMBALIAN");
    c.frame = ReportWindowConfig::Frame::WindowColour;
    c.frameTwips = QRect(120, 480, 4575, 1335);
    c.pickers = referencePeriod(0);
    c.mirrorIntervalMs = 100;
    c.mirrorAtActivation = true;
    ReportCombo kind = filterCombo(kKind, "JENIS SIRKULASI", "LblJenisSirkulasi", 4800);
    // titleOfKind compares against these same words. A kind added here needs a case there as well,
    // or the title goes blank when it is chosen.
    kind.entries = {QStringLiteral("PEMINJAMAN"), QStringLiteral("PENGEMBALIAN")};
    kind.choiceFocusesExit = false;
    // Filled by TampilkanKodePELANGGAN; a choice refills and leaves, as the operator's does.
    ReportCombo member = filterCombo(kMember, "KODE ANGGOTA", "LblAnggotaKode", 6840);
    ReportCombo operatorCombo = filterCombo(kOperator, "OPERATOR", "LblOperator", 8880);
    operatorCombo.fill = ReportCombo::Fill::Operators;
    c.combos = {kind, member, operatorCombo};
    c.columns = circulationColumns();
    c.listTwips = QPoint(120, 1920);
    c.listHeightMarginTwips = 3100;
    c.printTwips = QRect(4800, 1920, 1215, 375);
    c.exitTwips = QRect(6960, 1920, 1095, 375);
    return c;
}

// Ignores case and outer blanks, so " Peminjaman " finds its title. A text that is none of the
// three kinds gives an empty title.
QString titleOfKind(const QString &kind)
{
    const QString k = TrimBlanks(kind);
    if (k.compare(QLatin1String("semua"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LAPORAN SIRKULASI PEMINJAMAN DAN PENGEMBALIAN");
    if (k.compare(QLatin1String("peminjaman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LAPORAN SIRKULASI PEMINJAMAN");
    if (k.compare(QLatin1String("pengembalian"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LAPORAN SIRKULASI PENGEMBALIAN");
    return {};
}

} // namespace

EeLaporanSirkulasi::EeLaporanSirkulasi(QWidget *parent)
    : ReportWindow(circulationConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanSirkulasi"));
    // Kept as members because the query, the title and the printout read these combos again at
    // each use.
    m_kind = combo(kKind);
    m_member = combo(kMember);
    m_operator = combo(kOperator);
    for (QComboBox *box : {m_kind, m_member, m_operator})
        box->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    makeReportLabel(this, QStringLiteral("Label6"), QStringLiteral("TOTAL ITEM :"), 9.75,
                    false, QPoint(11280, 1560), kRightAligned);
    m_total = makeReportLabel(this, QStringLiteral("TxtTotalGrandTotal"), QStringLiteral("--"),
                              12, true, QPoint(12480, 1490), kRightAligned);
    // The boxes show a new date at once, not a tick later, so that a printout made right
    // after a change names the period of the rows it prints.
    for (int i = 0; i < 2; ++i) {
        DateMirror *mirror = picker(i);
        connect(mirror->picker(), &QDateEdit::dateChanged, mirror, &DateMirror::mirror);
    }
    // Runs once the combo pointers and m_total are set, since listStatement and afterFill use
    // them.
    load();
    TampilkanKodePELANGGAN();
}

// SEMUA always comes first and is the entry handed over as the default. Without a connection, or
// when the codes cannot be read, the combo is still rebuilt with SEMUA as its only entry.
void EeLaporanSirkulasi::TampilkanKodePELANGGAN()
{
    QStringList entries{QStringLiteral("SEMUA")};
    if (const auto connection = mainConnection())
        entries << customerCodes(*connection).value_or(QStringList());
    refillFilterCombo(m_member, entries, QStringLiteral("SEMUA"));
}

// The values go in as period start, period end, kind, operator, member. The last three are all
// plain texts, so swapping two of them would compile and filter by the wrong field.
Statement EeLaporanSirkulasi::listStatement(const SqlDialect &dialect) const
{
    return circulationLogStatement(dialect,
                                   {picker(0)->date(), picker(1)->date(), m_kind->currentText(),
                                    m_operator->currentText(), m_member->currentText()});
}

void EeLaporanSirkulasi::afterFill()
{
    m_sum = columnTotal(CJumlah);
    // With no rows the label is blank instead of showing a zero. Otherwise the sum is grouped with
    // commas, so 1234 items read 1,234.
    m_total->setText(rows()->rowCount() == 0 ? QString() : m_sum.grouped(QLatin1Char(',')));
    m_total->adjustSize();
    // Replaces the general title from circulationConfig with the one for the kind just listed.
    // adjustSize follows because the titles differ in length and the label would keep its old
    // width.
    m_title->setText(titleOfKind(m_kind->currentText()));
    m_title->adjustSize();
}

CirculationView EeLaporanSirkulasi::view() const
{
    CirculationView v;
    v.rows = rows();
    v.columns = printedColumns(config().columns);
    // The heading comes from the title label, which afterFill sets, so the paper carries the title
    // of the last fill.
    v.heading = m_title->text();
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    v.operatorFilter = m_operator->currentText();
    v.memberFilter = m_member->currentText();
    v.kindFilter = m_kind->currentText();
    // The number itself and not the label's text, which is blank for an empty list.
    v.total = m_sum;
    return v;
}

void EeLaporanSirkulasi::CetakLAPORAN()
{
    printCirculationLog(view());
}

#include "moc_EeLaporanSirkulasi.cpp"
