// Times the lookups of a typed code on a file holding 100,000 members and 100,000 items
// with their open rentals, half of the codes beyond ASCII: the check-in's member, the
// rental's item, the item dialog's duplicate check and the rentals of an item. A code
// beyond ASCII typed in another letter case is looked up by its spellings in the key's
// index; each timing stands next to the bare indexed equality and to the fold of every
// row that such a code cost before.
#include "BenchSupport.h"

#include "attendance/AttendanceStore.h"
#include "circulation/LookupStore.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Statements.h"
#include "master/ItemStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 51;

// Even numbers are spelt beyond ASCII, odd ones in it.
QString code(char prefix, int i)
{
    const QString number = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    return (i % 2 == 0 ? QStringLiteral("É") : QString()) + QLatin1Char(prefix) + number;
}

void fillTables()
{
    Transaction transaction;
    RecordSet rows;
    for (int i = 0; i < kRows; ++i) {
        rows.open(QStringLiteral("INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat, Rating, "
                                 "RatingItem) VALUES (?, ?, ?, '0', '0')"),
                  {code('L', i), QStringLiteral("Anggota %1").arg(i),
                   QStringLiteral("Jl. Melati %1").arg(i % 500)});
        rows.open(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama, Isi, HargaJual, Status) "
                                 "VALUES (?, ?, 'Nitrogen', '15000', 'Out')"),
                  {code('B', i), QStringLiteral("Tabung gas %1").arg(i)});
        rows.open(QStringLiteral("INSERT INTO DATASEWA (Faktur, PelangganKode, BarangKode, "
                                 "TanggalSewa) VALUES (?, ?, ?, '2026-12-01 00:00:00')"),
                  {QStringLiteral("F%1").arg(i), code('L', i), code('B', i)});
    }
    transaction.commit();
}

double bareMs(const QString &sql, const QVariant &value)
{
    return medianMs(kRuns, [&] {
        RecordSet rows;
        rows.open(sql, {value});
        while (rows.next())
            rows.value(0);
    });
}

bool g_allWithin = true;

// A lookup is within target when it costs at most twice the bare equality and a tenth
// of a millisecond.
void report(const char *what, double lookupMs, double equalMs, double foldMs)
{
    const bool within = lookupMs <= 2.0 * equalMs + 0.1;
    g_allWithin = g_allWithin && within;
    std::printf("%-36s %8.3f ms   bare equality %8.3f ms   fold of every row %8.3f ms  %s\n",
                what, lookupMs, equalMs, foldMs, within ? "ok" : "OVER");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    CreateSchemaTables();
    AddSchemaColumns();
    QElapsedTimer filling;
    filling.start();
    fillTables();
    std::printf("filled %d members, items and rentals in %.1f s\n", kRows,
                double(filling.elapsed()) / 1000.0);
    Connection &db = *mainConnection();

    const int n = kRows / 2; // an even number: its codes begin with "É"
    const QString member = code('L', n);
    const QString item = code('B', n);
    const QString memberTyped = member.toLower();
    const QString itemTyped = item.toLower();
    const QString byMember = QStringLiteral("SELECT * FROM MASTERPELANGGAN WHERE %1");
    const QString byItem =
        QStringLiteral("SELECT Kode, Nama, Isi, HargaJual FROM MASTERBARANG WHERE %1");
    const QString rentalsOf = QStringLiteral("SELECT COUNT(*) FROM DATASEWA WHERE %1");
    const QString equal = QStringLiteral("Kode = ?");
    const QString fold = QStringLiteral("fold_case(Kode) = fold_case(?)");
    const QString equalRental = QStringLiteral("BarangKode = ?");
    const QString foldRental = QStringLiteral("fold_case(BarangKode) = fold_case(?)");

    report("check-in, code beyond ascii",
           medianMs(kRuns, [&] { checkInMember(db, memberTyped); }),
           bareMs(byMember.arg(equal), member), bareMs(byMember.arg(fold), memberTyped));
    report("check-in, ascii code",
           medianMs(kRuns, [&] { checkInMember(db, code('l', n + 1)); }),
           bareMs(byMember.arg(equal), code('L', n + 1)),
           bareMs(byMember.arg(fold), code('l', n + 1)));
    report("rental item, code beyond ascii",
           medianMs(kRuns, [&] { findRentalItem(db, itemTyped); }),
           bareMs(byItem.arg(equal), item), bareMs(byItem.arg(fold), itemTyped));
    report("duplicate code, beyond ascii",
           medianMs(kRuns,
                    [&] {
                        keyTaken(db, QStringLiteral("MASTERBARANG"), QStringLiteral("Kode"),
                                 itemTyped, QString());
                    }),
           bareMs(byItem.arg(equal), item), bareMs(byItem.arg(fold), itemTyped));
    report("rentals of an item, beyond ascii",
           medianMs(kRuns, [&] { itemInUse(db, itemTyped); }),
           bareMs(rentalsOf.arg(equalRental), item), bareMs(rentalsOf.arg(foldRental), itemTyped));
    // Seven letters with two cases each have 128 spellings, more than are listed.
    const QString many = QStringLiteral("ÉÉÉÉÉÉÉ1");
    executeSql(QStringLiteral("INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat) VALUES (?, ?, ?)"),
               {many, QStringLiteral("Anggota"), QStringLiteral("Jl. Melati")});
    std::printf("%-36s %8.3f ms   (by folding every row; not counted)\n",
                "check-in, 128 spellings",
                medianMs(kRuns, [&] { checkInMember(db, many.toLower()); }));
    std::printf("%s\n", g_allWithin ? "all within target" : "OUTSIDE TARGET");
    return g_allWithin ? 0 : 2;
}
