#include "reports/EeLaporanAnggota.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "reports/CirculationStore.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/PixelCanvas.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QSqlRecord>
#include <QTableView>

namespace {

// How a cell shows its member column.
enum class Shape { Plain, Count, Moment };

struct MemberColumn
{
    const char *head;
    int widthTwips;
    const char *field;  // nullptr: the running number
    Shape shape;
    const char *suffix; // Count: after the number
};

// The attributes of every member kind are read by name; the schema creates only some.
const MemberColumn kColumns[] = {
    {"NO", 800, nullptr, Shape::Plain, nullptr},
    {"KODE", 2000, Col::Kode, Shape::Plain, nullptr},
    {"Nama", 2500, Col::Nama, Shape::Plain, nullptr},
    {"KELAS", 2500, "Kelas", Shape::Plain, nullptr},
    {"FAKULTAS", 2500, "Fakultas", Shape::Plain, nullptr},
    {"JURUSAN", 2500, "Jurusan", Shape::Plain, nullptr},
    {"PRODI", 2500, "Prodi", Shape::Plain, nullptr},
    {"DIVISI", 2500, "Divisi", Shape::Plain, nullptr},
    {"SUB DIVISI", 2500, "SubDivisi", Shape::Plain, nullptr},
    {"PEKERJAAN", 2500, "Pekerjaan", Shape::Plain, nullptr},
    {"PERUSAHAAN", 2500, "Perusahaan", Shape::Plain, nullptr},
    {"IDENTITAS", 1500, "Identitas", Shape::Plain, nullptr},
    {"NO. IDENTITAS", 2500, "NoIdentitas", Shape::Plain, nullptr},
    {"TAHUN ANGKATAN", 2500, "TahunAngkatan", Shape::Plain, nullptr},
    {"J. KELAMIN", 2000, "Kelamin", Shape::Plain, nullptr},
    {"ALAMAT", 2500, Col::Alamat, Shape::Plain, nullptr},
    {"TELPON/HP", 2000, Col::Telpon, Shape::Plain, nullptr},
    {"MAKS. PINJAM", 2000, "Maksimum", Shape::Count, " buku"},
    {"KETERANGAN", 2500, Col::keterangan, Shape::Plain, nullptr},
    {"JENIS", 2000, Col::Jenis, Shape::Plain, nullptr},
    {"RATING PINJAM", 2500, Col::Rating, Shape::Count, " kali pinjam"},
    {"RATING ITEM BUKU", 2500, Col::RatingItem, Shape::Count, " item buku"},
    {"TGL. TERAKHIR PINJAM", 3000, Col::RatingTanggal1, Shape::Moment, nullptr},
    {"TGL. TERAKHIR MENGEMBALIKAN", 3500, Col::RatingTanggal2, Shape::Moment, nullptr},
};

ReportWindowConfig memberListConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("ANGGOTA");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    for (const MemberColumn &column : kColumns)
        c.columns << ReportColumn{QString::fromLatin1(column.head), column.widthTwips,
                                  QString()};
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    // Filled at load and by Refresh only, not when the window comes back to the front.
    c.refillAtActivation = false;
    c.storesLastSql = true;
    c.refillButtons = {ReportButton{QStringLiteral("CmdRefresh"), QStringLiteral("Refresh"),
                                    QRect(2400, 240, 735, 375), 8.25}};
    c.printTwips = QRect(3360, 240, 1695, 375);
    c.printPoints = 8.25;
    c.printMovesToBottom = true;
    c.exitTwips = QRect(6960, 240, 1095, 375);
    return c;
}

QString cellOf(const MemberColumn &column, const QVariant &value)
{
    switch (column.shape) {
    case Shape::Plain:
        return cellText(value);
    case Shape::Count:
        return countCell(value, QLatin1String(column.suffix));
    case Shape::Moment:
        return lastTimeCell(value);
    }
    return {};
}

} // namespace

EeLaporanAnggota::EeLaporanAnggota(QWidget *parent) : ReportWindow(memberListConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanAnggota"));
    m_refresh = findChild<BubbleButton *>(QStringLiteral("CmdRefresh"));
    m_refresh->setFont(sizedFont(QStringLiteral("Microsoft Sans Serif"), 8.25));
    m_refresh->setStyle(1);
    m_refresh->setForeColor(rgbColor(0, 0, 255));

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("TxtStruk"));
    m_kind->setEditable(true);
    m_kind->setInsertPolicy(QComboBox::NoInsert);
    m_kind->setCompleter(nullptr);
    m_kind->addItems({QStringLiteral("ANGGOTA"), QStringLiteral("SISWA"),
                      QStringLiteral("GURU"), QStringLiteral("MAHASISWA"),
                      QStringLiteral("DOSEN"), QStringLiteral("STAFF")});
    m_kind->setEditText(QString());
    m_kind->setGeometry(twips(5160, 240, 1335, 315));
    // The theme's colour, taken before the ribbon's replaces the window's.
    m_kind->setStyleSheet(QStringLiteral("QComboBox { color: rgb(0,0,255); background: %1; }")
                              .arg(aaaaTheme().PictureTransaksi().name()));
    m_kind->hide();
    m_cetak->hide();

    load();
    IsiLV1();
}

Statement EeLaporanAnggota::listStatement(const SqlDialect &dialect) const
{
    return memberListStatement(dialect);
}

CompactRows EeLaporanAnggota::readRows(RecordSet &result)
{
    const int count = int(std::size(kColumns));
    CompactRows rows(count);
    const QSqlRecord record = result.record();
    QVector<int> indexes;
    for (const MemberColumn &column : kColumns)
        indexes << (column.field ? record.indexOf(QLatin1String(column.field)) : -1);
    int number = 0;
    while (result.next()) {
        rows.addCell(QString::number(++number));
        for (int k = 1; k < count; ++k) {
            const int at = indexes.at(k);
            // An absent column's cells stay empty, but a member's last times were never.
            if (at < 0)
                rows.addCell(kColumns[k].shape == Shape::Moment ? lastTimeCell(QVariant())
                                                                 : QString());
            else
                rows.addCell(cellOf(kColumns[k], result.value(at)));
        }
    }
    return rows;
}

void EeLaporanAnggota::resizeEvent(QResizeEvent *event)
{
    ReportWindow::resizeEvent(event);
    m_kind->move(m_kind->x(), twips(height() * kTwipsPerPixel - 1000));
    m_refresh->move(m_list->x() + m_list->width() - m_refresh->width(), m_refresh->y());
}

void EeLaporanAnggota::CetakLaporanSISWA()
{
    printMemberList(MemberKind::Siswa, *rows());
}

void EeLaporanAnggota::CetakLaporanGURU()
{
    printMemberList(MemberKind::Guru, *rows());
}

void EeLaporanAnggota::CetakLaporanMAHASISWA()
{
    printMemberList(MemberKind::Mahasiswa, *rows());
}

void EeLaporanAnggota::CetakLaporanDOSEN()
{
    printMemberList(MemberKind::Dosen, *rows());
}

void EeLaporanAnggota::CetakLaporanSTAFF()
{
    printMemberList(MemberKind::Staff, *rows());
}

void EeLaporanAnggota::CetakLAPORAN()
{
    switch (memberPrintChoice(m_kind->currentText())) {
    case MemberPrintChoice::Siswa:
        CetakLaporanSISWA();
        break;
    case MemberPrintChoice::Guru:
        CetakLaporanGURU();
        break;
    case MemberPrintChoice::Mahasiswa:
        CetakLaporanMAHASISWA();
        break;
    case MemberPrintChoice::Dosen:
        CetakLaporanDOSEN();
        break;
    case MemberPrintChoice::Staff:
        CetakLaporanSTAFF();
        break;
    case MemberPrintChoice::Umum:
        CetakLaporanUMUM();
        break;
    case MemberPrintChoice::Nothing:
        break;
    }
}
