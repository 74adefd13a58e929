#include "reports/EeLaporanSirkulasi.h"

#include "base/ExactSum.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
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
#include <QSqlRecord>

namespace {

constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;

enum Cell { CNo, CKode, CTanggal, CJam, CKodePelanggan, CNama, CJenis, CJumlah, COperator };

const QString kKind = QStringLiteral("TxtJenisSirkulasi");
const QString kMember = QStringLiteral("TxtAnggotaKode");
const QString kOperator = QStringLiteral("TxtOperator");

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
    kind.entries = {QStringLiteral("PEMINJAMAN"), QStringLiteral("PENGEMBALIAN")};
    kind.choiceFocusesExit = false;
    // Filled by TampilkanKodePELANGGAN; a choice refills and leaves, as the operator's does.
    ReportCombo member = filterCombo(kMember, "KODE ANGGOTA", "LblAnggotaKode", 6840);
    ReportCombo operatorCombo = filterCombo(kOperator, "OPERATOR", "LblOperator", 8880);
    operatorCombo.fill = ReportCombo::Fill::Operators;
    c.combos = {kind, member, operatorCombo};
    const auto column = [](const char *caption, int width) {
        return ReportColumn{QString::fromLatin1(caption), width, QString()};
    };
    c.columns = {column("No", 600),
                 column("KodeTransaksi", 1500),
                 column("Tanggal", 1500),
                 column("Jam", 1500),
                 column("Kode PELANGGAN", 1500),
                 column("Nama PELANGGAN", 2500),
                 column("Jenis Sirkulasi", 1500),
                 column("Jumlah Item", 1500),
                 column("Operator", 1500)};
    c.listTwips = QPoint(120, 1920);
    c.listHeightMarginTwips = 3100;
    c.printTwips = QRect(4800, 1920, 1215, 375);
    c.exitTwips = QRect(6960, 1920, 1095, 375);
    return c;
}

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
    load();
    TampilkanKodePELANGGAN();
}

void EeLaporanSirkulasi::TampilkanKodePELANGGAN()
{
    QStringList entries{QStringLiteral("SEMUA")};
    if (const auto connection = mainConnection())
        entries << customerCodes(*connection).value_or(QStringList());
    refillFilterCombo(m_member, entries, QStringLiteral("SEMUA"));
}

Statement EeLaporanSirkulasi::listStatement(const SqlDialect &dialect) const
{
    return circulationLogStatement(dialect,
                                   {picker(0)->date(), picker(1)->date(), m_kind->currentText(),
                                    m_operator->currentText(), m_member->currentText()});
}

CompactRows EeLaporanSirkulasi::readRows(RecordSet &result)
{
    CompactRows rows(COperator + 1);
    const QSqlRecord record = result.record();
    const auto at = [&record](const char *column) {
        return record.indexOf(QLatin1String(column));
    };
    const int kode = at(Col::KodeTransaksi), tanggal = at(Col::TANGGAL), waktu = at(Col::WAKTU),
              pelanggan = at(Col::KodePELANGGAN), nama = at(Col::NamaPELANGGAN),
              jenis = at(Col::JenisSirkulasi), jumlah = at(Col::JumlahItem),
              operatorName = at(Col::Operator);
    const auto value = [&result](int column) {
        return column < 0 ? QVariant() : result.value(column);
    };
    int number = 0;
    while (result.next()) {
        const QVariant day = value(tanggal);
        QDate waktuDay;
        QTime waktuTime;
        const bool hasTime = readDayAndTime(value(waktu), waktuDay, waktuTime);
        rows.addCell(QString::number(++number));
        rows.addCell(cellText(value(kode)));
        rows.addCell(dayCell(day));
        rows.addCell(hasTime ? formatHhMmSs(waktuTime.isValid() ? waktuTime : QTime(0, 0))
                             : QString());
        rows.addCell(cellText(value(pelanggan)));
        rows.addCell(cellText(value(nama)));
        rows.addCell(cellText(value(jenis)));
        rows.addCell(cellText(value(jumlah)));
        rows.addCell(cellText(value(operatorName)));
    }
    return rows;
}

void EeLaporanSirkulasi::afterFill()
{
    m_total->setText(rows()->rowCount() == 0 ? QString()
                                             : columnTotal(CJumlah).grouped(QLatin1Char(',')));
    m_total->adjustSize();
    m_title->setText(titleOfKind(m_kind->currentText()));
    m_title->adjustSize();
}

CirculationView EeLaporanSirkulasi::view() const
{
    CirculationView v;
    v.rows = rows();
    v.heading = m_title->text();
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    v.operatorFilter = m_operator->currentText();
    v.memberFilter = m_member->currentText();
    v.kindFilter = m_kind->currentText();
    v.total = m_total->text();
    return v;
}

void EeLaporanSirkulasi::CetakLAPORAN()
{
    printCirculationLog(view());
}
