/*
 * Lists the members in a ReportWindow and prints that list in a layout chosen by text. The column
 * table and the configuration go to the base class, which asks listStatement for the query. The
 * constructor then adds the kind box, hides it together with the print button, and fills the list.
 * For printing, CetakLAPORAN reads the kind box and calls the matching layout method, which passes
 * the listed rows to printMemberList.
 */
#include "reports/EeLaporanAnggota.h"

#include "data/Names.h"
#include "reports/CirculationStore.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/PixelCanvas.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QTableView>

namespace {

// The attributes of every member kind are read by name; the schema creates only some.
ListColumns memberListColumns()
{
    // The arguments are heading, width and the database column read. NO names no database column.
    return {listColumn("NO", 800),
            listColumn("KODE", 2000, Col::Kode),
            listColumn("Nama", 2500, Col::Nama),
            listColumn("KELAS", 2500, "Kelas"),
            listColumn("FAKULTAS", 2500, "Fakultas"),
            listColumn("JURUSAN", 2500, "Jurusan"),
            listColumn("PRODI", 2500, "Prodi"),
            listColumn("DIVISI", 2500, "Divisi"),
            listColumn("SUB DIVISI", 2500, "SubDivisi"),
            listColumn("PEKERJAAN", 2500, "Pekerjaan"),
            listColumn("PERUSAHAAN", 2500, "Perusahaan"),
            listColumn("IDENTITAS", 1500, "Identitas"),
            listColumn("NO. IDENTITAS", 2500, "NoIdentitas"),
            listColumn("TAHUN ANGKATAN", 2500, "TahunAngkatan"),
            listColumn("J. KELAMIN", 2000, "Kelamin"),
            listColumn("ALAMAT", 2500, Col::Alamat),
            listColumn("TELPON/HP", 2000, Col::Telpon),
            listColumn("MAKS. PINJAM", 2000, "Maksimum").counts(QStringLiteral(" buku")),
            listColumn("KETERANGAN", 2500, Col::keterangan),
            listColumn("JENIS", 2000, Col::Jenis),
            listColumn("RATING PINJAM", 2500, Col::Rating).counts(QStringLiteral(" kali pinjam")),
            listColumn("RATING ITEM BUKU", 2500, Col::RatingItem)
                .counts(QStringLiteral(" item buku")),
            listColumn("TGL. TERAKHIR PINJAM", 3000, Col::RatingTanggal1).shows(CellKind::LastTime),
            listColumn("TGL. TERAKHIR MENGEMBALIKAN", 3500, Col::RatingTanggal2)
                .shows(CellKind::LastTime)};
}

// Collects the settings the base class builds the window from; the constructor relies on the
// button name given here.
ReportWindowConfig memberListConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("ANGGOTA");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    c.columns = memberListColumns();
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    // Filled at load and by Refresh only, not when the window comes back to the front.
    c.refillAtActivation = false;
    // The constructor finds this button again by the name CmdRefresh, so both places must use the
    // same text.
    c.refillButtons = {ReportButton{QStringLiteral("CmdRefresh"), QStringLiteral("Refresh"),
                                    QRect(2400, 240, 735, 375), 8.25}};
    c.printTwips = QRect(3360, 240, 1695, 375);
    c.printPoints = 8.25;
    c.printMovesToBottom = true;
    c.exitTwips = QRect(6960, 240, 1095, 375);
    return c;
}

} // namespace

// The base constructor runs first with the finished configuration, so its widgets can be looked up
// and restyled in this body.
EeLaporanAnggota::EeLaporanAnggota(QWidget *parent) : ReportWindow(memberListConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanAnggota"));
    // The result is used without a null check: the base must already have made a button of this
    // name.
    m_refresh = findChild<BubbleButton *>(QStringLiteral("CmdRefresh"));
    m_refresh->setFont(sizedFont(QStringLiteral("Microsoft Sans Serif"), 8.25));
    m_refresh->setStyle(1);
    m_refresh->setForeColor(rgbColor(0, 0, 255));

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("TxtStruk"));
    m_kind->setEditable(true);
    // Typed text is not added to the entries, and with no completer it is not completed either, so
    // currentText is what was typed.
    m_kind->setInsertPolicy(QComboBox::NoInsert);
    m_kind->setCompleter(nullptr);
    m_kind->addItems({QStringLiteral("ANGGOTA"), QStringLiteral("SISWA"),
                      QStringLiteral("GURU"), QStringLiteral("MAHASISWA"),
                      QStringLiteral("DOSEN"), QStringLiteral("STAFF")});
    // Adding entries to an empty box makes the first one current; this clears the text, so the box
    // starts blank instead of with ANGGOTA.
    m_kind->setEditText(QString());
    m_kind->setGeometry(twips(5160, 240, 1335, 315));
    // The theme's colour, taken before the ribbon's replaces the window's.
    m_kind->setStyleSheet(QStringLiteral("QComboBox { color: rgb(0,0,255); background: %1; }")
                              .arg(aaaaTheme().PictureTransaksi().name()));
    // Hidden, yet still read: CetakLAPORAN takes its layout from this box.
    m_kind->hide();
    m_cetak->hide();

    load();
    // Activation does not refill this list, so it is filled here. In this body virtual calls reach
    // this class's listStatement, which they would not do from the base constructor.
    IsiLV1();
}

// The kind box plays no part: it chooses a print layout and does not narrow the members.
Statement EeLaporanAnggota::listStatement(const SqlDialect &dialect) const
{
    return memberListStatement(dialect);
}

// The base goes first, so that the refresh button is aligned with the list as it stands after the
// resize.
void EeLaporanAnggota::resizeEvent(QResizeEvent *event)
{
    ReportWindow::resizeEvent(event);
    // Only the height changes, to 1000 twips above the bottom edge; x stays.
    m_kind->move(m_kind->x(), twips(height() * kTwipsPerPixel - 1000));
    // Lines up the right edges: a list at x 8, 800 wide, puts a button 49 wide at 759.
    m_refresh->move(m_list->x() + m_list->width() - m_refresh->width(), m_refresh->y());
}

// Like the four methods after it, passes on the rows already listed, with no query of its own;
// they differ only in the layout asked for. rows() must not be null here.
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

// Maps the box's text to a layout at the moment of printing. There is no default branch, so a
// compiler can warn when a new choice is not handled.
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
    // Calls a method with an empty body, so this choice prints nothing, just like Nothing.
    case MemberPrintChoice::Umum:
        CetakLaporanUMUM();
        break;
    case MemberPrintChoice::Nothing:
        break;
    }
}

#include "moc_EeLaporanAnggota.cpp"
