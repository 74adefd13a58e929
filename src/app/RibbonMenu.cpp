/*
 * Decides which tabs and buttons the ribbon gets. The brand word picks one of two fixed tables,
 * and menuButtons() walks it in order, keeping the entries that pass both the edition test and the
 * rights test. The rights come from readRights(), which the caller runs first and whose result it
 * passes in. Nothing is kept between calls, so a changed right shows when the menu is built again.
 */
#include "RibbonMenu.h"

#include "data/OperatorStore.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Rights.h"


namespace {

// Ties an entry to an edition. Always and Granted both pass in every edition; what sets them apart
// in the tables is whether the entry names a right.
enum class When { Always, Granted, Sekolah, Universitas, OtherEdition };

struct Entry
{
    // Name of the column in the operator's row; granted() lower-cases it before looking it up.
    const char *right; // nullptr: no right needed
    const char *key;
    // Has to match a tab id from menuTabs() for the same layout.
    const char *category;
    const char *caption;
    qint16 picture;
    When when;
};

constexpr Entry kRental[] = {
    {"Barang", "barang", "1", "   VIDAVA   ", 7, When::Granted},
    {"Pelanggan", "pelanggan", "1", " PELANGGAN ", 29, When::Granted},
    {"Sewa", "sewa", "1", "  PENYEWAAN  ", 23, When::Granted},
    {"Kembali", "kembali", "1", " PENGEMBALIAN ", 24, When::Granted},
    {"DataSewa", "datasewa", "1", "   DATA SEWA   ", 25, When::Granted},
    {"Kas", "kas", "1", "     KAS     ", 15, When::Granted},
    {"Piutang", "piutang", "1", "   PIUTANG   ", 13, When::Granted},
    {"psw", "password", "2", " PASSWORD ", 19, When::Granted},
    {"Pengaturan", "pengaturan", "2", "PENGATURAN", 20, When::Granted},
};

// Siswa and Guru, Mahasiswa and Dosen, or Pelanggan appear depending on the edition, so those five
// entries are never all offered together.
constexpr Entry kFull[] = {
    {"Barang", "barang", "1", "   BUKU   ", 7, When::Granted},
    {"Siswa", "siswa", "1", "   SISWA   ", 9, When::Sekolah},
    {"Guru", "guru", "1", "   GURU   ", 8, When::Sekolah},
    {"Mahasiswa", "mahasiswa", "1", "MAHASISWA", 9, When::Universitas},
    {"Dosen", "dosen", "1", "  DOSEN  ", 8, When::Universitas},
    {"Pelanggan", "PELANGGAN", "1", "   PELANGGAN   ", 22, When::OtherEdition},
    {"Staff", "staff", "1", "  STAFF  ", 29, When::Granted},
    {"Sewa", "sewa", "2", "PEMINJAMAN", 23, When::Granted},
    {"Kembali", "kembali", "2", "PENGEMBALIAN", 24, When::Granted},
    {"DataSewa", "datasewa", "2", "DATA PINJAM", 25, When::Granted},
    {"Katalog", "katalog", "2", " KATALOG ", 27, When::Granted},
    {"Presensi", "presensi", "2", " PRESENSI ", 26, When::Granted},
    {"Kas", "kas", "3", "   KAS   ", 15, When::Granted},
    {"Laporan", "laporan", "3", " LAPORAN ", 16, When::Granted},
    {"BackOffice", "backoffice", "3", "BACKOFFICE", 17, When::Granted},
    {"psw", "password", "3", " PASSWORD ", 19, When::Granted},
    {"Pengaturan", "pengaturan", "3", "PENGATURAN", 20, When::Granted},
    {nullptr, "about", "4", "PALVESSA\r\nTentang\r\nProgram\r\nIni", 30,
     When::Always},
};

// Letter case is ignored. "Sekolah" lets SISWA and GURU through and holds back MAHASISWA, DOSEN
// and PELANGGAN; an empty word counts as another edition and lets PELANGGAN through instead.
bool editionAllows(When when, const QString &edition)
{
    const bool sekolah = edition.compare(QLatin1String("sekolah"), Qt::CaseInsensitive) == 0;
    const bool universitas =
        edition.compare(QLatin1String("universitas"), Qt::CaseInsensitive) == 0;
    switch (when) {
    case When::Sekolah: return sekolah;
    case When::Universitas: return universitas;
    case When::OtherEdition: return !sekolah && !universitas;
    default: return true;
    }
}

// An entry without a right passes even when no row was read, so the about button stays available.
bool granted(const Entry &entry, const RightsRow &rights)
{
    if (!entry.right)
        return true;
    if (!rights)
        return false;
    // The row's keys are in lower case, so "DataSewa" is looked up as "datasewa". A missing column
    // yields an invalid QVariant.
    return isGranted(rights->value(QString::fromLatin1(entry.right).toLower()));
}

} // namespace

MenuLayout layoutForBrand(const QString &brandWord)
{
    return brandWord.compare(QLatin1String("palvessa"), Qt::CaseInsensitive) == 0
               ? MenuLayout::Full
               : MenuLayout::Rental;
}

// The ids are the categories used in the tables above; change them together.
QVector<MenuTab> menuTabs(MenuLayout layout)
{
    if (layout == MenuLayout::Rental)
        return {{QStringLiteral("1"), QStringLiteral("   MENU   ")},
                {QStringLiteral("2"), QStringLiteral("    >   ")}};
    return {{QStringLiteral("1"), QStringLiteral("MASTER")},
            {QStringLiteral("2"), QStringLiteral("TRANSAKSI")},
            {QStringLiteral("3"), QStringLiteral("BACKOFFICE")},
            {QStringLiteral("4"), QStringLiteral("About")}};
}

// Both tests must pass: a right stored for "Siswa" shows no button outside the sekolah edition.
QVector<MenuButton> menuButtons(MenuLayout layout, const QString &editionWord,
                                const RightsRow &rights)
{
    QVector<MenuButton> buttons;
    auto add = [&](const Entry &entry) {
        if (!editionAllows(entry.when, editionWord) || !granted(entry, rights))
            return;
        buttons.append({QLatin1String(entry.key), QLatin1String(entry.category),
                        QLatin1String(entry.caption), entry.picture});
    };
    if (layout == MenuLayout::Rental) {
        for (const Entry &entry : kRental)
            add(entry);
    } else {
        for (const Entry &entry : kFull)
            add(entry);
    }
    return buttons;
}

// Without an operator name or a connection the result is an empty Lookup, which carries no row, so
// menuButtons() leaves out every entry that needs a right.
Lookup<QHash<QString, QVariant>> readRights(const QString &operatorName)
{
    // No operator logged in has no row to read.
    const auto connection = operatorName.isEmpty() ? nullptr : mainConnection();
    return connection ? operatorRow(*connection, operatorName) : Lookup<OperatorValues>();
}
