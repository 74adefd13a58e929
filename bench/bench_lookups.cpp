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
#include <functional>
#include <vector>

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

bool g_allWithin = true;
const QString kNotRented = QStringLiteral("the item's rental (not found by itemInUse)");
QStringList g_failed;

// The statement run once with value bound and stepped through; a statement that fails
// fails the program, so that no figure stands for a failed statement.
void runOnce(const QString &sql, const QVariant &value)
{
    RecordSet rows;
    if (!rows.open(sql, {value})) {
        if (!g_failed.contains(sql))
            g_failed << sql;
        return;
    }
    while (rows.next())
        rows.value(0);
    if (rows.lastError().isValid() && !g_failed.contains(sql))
        g_failed << sql;
}

struct LookupTimes
{
    double lookup = 0;
    double equal = 0;
    double fold = 0;
};

// The lookup, its bare equalities (each statement it runs, by the stored code) and the
// fold of every row, timed in turns.
LookupTimes timeLookup(const std::function<void()> &lookup, const QStringList &equalSql,
                       const QVariant &stored, const QString &foldSql, const QVariant &typed)
{
    std::vector<double> lookups, equals, folds;
    for (int i = 0; i < kRuns; ++i) {
        equals.push_back(elapsedMs([&] {
            for (const QString &sql : equalSql)
                runOnce(sql, stored);
        }));
        lookups.push_back(elapsedMs(lookup));
        // The fold is slow: a few runs tell its size.
        if (i < 5)
            folds.push_back(elapsedMs([&] { runOnce(foldSql, typed); }));
    }
    return {median(lookups), median(equals), median(folds)};
}

constexpr double kTarget = 2.0;

// A lookup is within target when it costs at most twice the bare equality.
void report(const char *what, const LookupTimes &t)
{
    const double ratio = t.lookup / t.equal;
    const bool within = ratio <= kTarget;
    g_allWithin = g_allWithin && within;
    std::printf("%-36s %8.3f ms   bare equality %8.3f ms   ratio %4.2f  %s   fold of every "
                "row %8.3f ms\n",
                what, t.lookup, t.equal, ratio, within ? "ok" : "OVER 2x", t.fold);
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
    const QString equalRental = QStringLiteral("BarangKode = ?");
    // Every row folded: the program's own function on a file, the server's LOWER there.
    const bool onServer = benchOnServer();
    const QString fold = onServer ? QStringLiteral("LOWER(Kode) = LOWER(?)")
                                  : QStringLiteral("fold_case(Kode) = fold_case(?)");
    const QString foldRental = onServer
                                   ? QStringLiteral("LOWER(BarangKode) = LOWER(?)")
                                   : QStringLiteral("fold_case(BarangKode) = fold_case(?)");

    report("check-in, code beyond ascii",
           timeLookup([&] { checkInMember(db, memberTyped); }, {byMember.arg(equal)}, member,
                      byMember.arg(fold), memberTyped));
    report("check-in, ascii code",
           timeLookup([&] { checkInMember(db, code('l', n + 1)); }, {byMember.arg(equal)},
                      code('L', n + 1), byMember.arg(fold), code('l', n + 1)));
    report("rental item, code beyond ascii",
           timeLookup([&] { findRentalItem(db, itemTyped); }, {byItem.arg(equal)}, item,
                      byItem.arg(fold), itemTyped));
    report("duplicate code, beyond ascii",
           timeLookup(
               [&] {
                   keyTaken(db, QStringLiteral("MASTERBARANG"), QStringLiteral("Kode"),
                            itemTyped, QString());
               },
               {byItem.arg(equal)}, item, byItem.arg(fold), itemTyped));
    // The check before an item is deleted, with the code of its row as the list gives it:
    // an item back in stock whose rental still names it, so that both statements run, the
    // item's status and its rentals.
    executeSql(QStringLiteral("UPDATE MASTERBARANG SET Status = 'Ready' WHERE Kode = ?"),
               {item});
    const QString statusOf = QStringLiteral("SELECT Status FROM MASTERBARANG WHERE Kode = ?");
    report("rentals of an item, beyond ascii",
           timeLookup(
               [&] {
                   if (itemInUse(db, item).found != ItemInUse::Rented && !g_failed.contains(kNotRented))
                       g_failed << kNotRented;
               },
               {statusOf, rentalsOf.arg(equalRental)}, item, rentalsOf.arg(foldRental),
               itemTyped));
    // Seven letters with two cases each have 128 spellings, more than are listed.
    const QString many = QStringLiteral("ÉÉÉÉÉÉÉ1");
    executeSql(QStringLiteral("INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat) VALUES (?, ?, ?)"),
               {many, QStringLiteral("Anggota"), QStringLiteral("Jl. Melati")});
    std::printf("%-36s %8.3f ms   (by folding every row; not counted)\n",
                "check-in, 128 spellings",
                medianMs(kRuns, [&] { checkInMember(db, many.toLower()); }));
    for (const QString &sql : g_failed)
        std::printf("a statement failed: %s\n", qPrintable(sql));
    const bool within = g_allWithin && g_failed.isEmpty();
    if (within)
        std::printf("all within target\n");
    else
        std::printf("not within target%s\n",
                    g_failed.isEmpty() ? "" : ": a statement failed");
    return within ? 0 : 2;
}
