/*
 * Chooses and builds the printouts of the member list by kind. memberListPrintout sets what all
 * kinds share, takes the title from titleOf and adds the columns of kindColumns; printMemberList
 * sends the result with the rows to ColumnarReportPrintout. memberPrintChoice stands apart: it
 * returns a MemberPrintChoice and not a MemberKind, so its caller has to turn one into the other
 * before printing.
 */
#include "reports/MemberListPrintouts.h"

#include "frames/SharedText.h"

#include <QAbstractItemModel>

namespace {

using Report::Column;
using Report::Item;
using Report::cellColumn;

// A full stop on the heads line with nothing under it: no list column is without heading.
Column stop(int tab)
{
    return {QStringLiteral("."), tab, Column::Source::Cell, QString(), Column::Shape::AsShown,
            0};
}

QString titleOf(MemberKind kind)
{
    // There is no default label, so a compiler that checks enumerations can point at a kind added
    // later without a title. The empty return below serves only values outside the enumeration.
    switch (kind) {
    case MemberKind::Siswa:
        return QStringLiteral("LAPORAN DATA SISWA");
    case MemberKind::Guru:
        return QStringLiteral("LAPORAN DATA GURU");
    case MemberKind::Mahasiswa:
        return QStringLiteral("LAPORAN DATA MAHASISWA");
    case MemberKind::Dosen:
        return QStringLiteral("LAPORAN DATA DOSEN");
    case MemberKind::Staff:
        return QStringLiteral("LAPORAN DATA STAFF");
    }
    return {};
}

QList<Column> kindColumns(MemberKind kind)
{
    // Each kind fills the same five tabs, 80, 100, 120, 150 and 165: its own cells come first and
    // full stops take the rest. Dosen, for one, has a cell at 80 and stops at the other four, so
    // the heads line reaches equally far for every kind.
    switch (kind) {
    case MemberKind::Siswa:
        return {cellColumn("Kelas", 80, "KELAS"), stop(100), stop(120), stop(150), stop(165)};
    case MemberKind::Guru:
        return {stop(80), stop(100), stop(120), stop(150), stop(165)};
    case MemberKind::Mahasiswa:
        return {cellColumn("Fakultas", 80, "FAKULTAS"), cellColumn("Prodi", 100, "PRODI"),
                stop(120), stop(150), stop(165)};
    case MemberKind::Dosen:
        return {cellColumn("Fakultas", 80, "FAKULTAS"), stop(100), stop(120), stop(150),
                stop(165)};
    case MemberKind::Staff:
        return {cellColumn("Divisi", 80, "DIVISI"), cellColumn("Sub-Divisi", 100, "SUB DIVISI"),
                stop(120), stop(150), stop(165)};
    }
    return {};
}

} // namespace

MemberPrintChoice memberPrintChoice(const QString &kindText)
{
    // Only the case is folded. Blanks are kept, so a text with one in front matches none of the
    // words below.
    const QString kind = kindText.toLower();
    if (kind == QLatin1String("siswa"))
        return MemberPrintChoice::Siswa;
    if (kind == QLatin1String("guru"))
        return MemberPrintChoice::Guru;
    if (kind == QLatin1String("mahasiswa"))
        return MemberPrintChoice::Mahasiswa;
    if (kind == QLatin1String("dosen"))
        return MemberPrintChoice::Dosen;
    if (kind == QLatin1String("staff"))
        return MemberPrintChoice::Staff;
    // The general kind has a value of its own, so a caller can tell it from a text that is not
    // known, though MemberKind has no layout for either.
    if (kind == QLatin1String("pelanggan"))
        return MemberPrintChoice::Umum;
    return MemberPrintChoice::Nothing;
}

Report::Printout memberListPrintout(MemberKind kind)
{
    Report::Printout p;
    p.name = QStringLiteral("Laporan Data Anggota");
    p.font = QStringLiteral("Verdana");
    p.fontSize = 6;
    p.left = 5;
    p.ruleChar = QLatin1Char('_');
    p.ruleCount = 135;
    // A blank line holds one space. Each header value at column 5: an empty one leaves the
    // next on its line, and without the header row the page begins with four blank lines.
    p.opening = {Item::plain(" ", true),
                 Item::plain(" ", true),
                 Item::at(5, Report::header(1)),
                 Item::at(5, Report::header(2)),
                 Item::at(5, Report::header(3)),
                 Item::plain(" ", true),
                 Item::plain(" ", true),
                 Item::at(5, titleOf(kind))};
    // The codes are looked up under "KODE" but printed under "Kode".
    p.columns = {{QStringLiteral("No."), 5, Column::Source::Number, {},
                  Column::Shape::AsShown, 0},
                 cellColumn("Kode", 15, "KODE"), cellColumn("Nama", 40, "Nama")};
    // Added last, so the tabs keep rising: 5, 15 and 40 from above, then 80 to 165.
    p.columns += kindColumns(kind);
    p.rowEnd = QStringLiteral(" ");
    p.rowCap = 80;
    p.threshold = 50;
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    // A space ends the stamp's line, then one blank line.
    p.afterStamp = {Item::plain(" ", true), Item::plain(" ", true)};
    return p;
}

void printMemberList(MemberKind kind, const QAbstractItemModel &rows)
{
    ColumnarReportPrintout(memberListPrintout(kind), rows, currentPrintContext());
}
