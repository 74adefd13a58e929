// Times a ten-item rental save on a file holding 100,000 customers and 100,000 items
// out on 100,000 open rentals, next to the bare statements that write the same rows in
// one transaction, measured in the same run. Each timing rents ten items of its own,
// stored before it starts.
#include "BareStatements.h"
#include "BenchSupport.h"

#include "frames/ProgramState.h"
#include "circulation/RentalStore.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Fills the tables once, then stores ten-item rentals in two ways and turns the ratio of the two
// medians into the exit code. main opens an empty database, creates the schema and runs fillTables
// before any timing. storeFreeItems makes a basket of unrented items, rentalOf turns it into a
// RentalInput, and that input goes to saveRental or to bareRentalSave. The lambdas in main share
// run and basket, so prepare has to come before each timing; a reused basket would offer items
// that are already rented out.
constexpr int kRows = 100000;
constexpr int kBasket = 10;
constexpr int kRuns = 9;
constexpr double kTarget = 3.0;

const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 0));

// Pads the number with zeros to six digits, so code('B', 42) gives B000042. Numbers from 0 to
// 999,999 keep the codes equally long, and the prefix keeps codes with the same number apart.
QString code(char prefix, int i)
{
    return QLatin1Char(prefix) + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

void fillTables()
{
    // One transaction spans all 300,000 inserts, so the fill pays for a single commit instead of
    // one per row.
    Transaction transaction;
    RecordSet items;
    RecordSet rentals;
    for (int i = 0; i < kRows; ++i) {
        // Only the first 5,000 customers hold rentals, 20 each: P000001 has B000001, B005001,
        // B010001 and so on.
        const QString customer = code('P', i % 5000);
        items.open(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama, Isi, HargaJual, Status, "
                                  "PelangganKode, PelangganNama, TanggalSewa) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {code('B', i), QStringLiteral("Tabung gas %1 meter kubik").arg(i % 7 + 1),
                    QStringLiteral("Nitrogen"), QStringLiteral("15000"), QStringLiteral("Out"),
                    customer, QStringLiteral("Pelanggan %1").arg(i % 5000),
                    QStringLiteral("2026-12-01 00:00:00")});
        // The invoice number runs from 1 to 9999 and then repeats, so it does not identify a row.
        // KodeKhusus does, because it ends in the item code: i = 5001 gives P000001B005001.
        rentals.open(QStringLiteral("INSERT INTO DATASEWA (Faktur, KodeKhusus, PelangganKode, "
                                    "PelangganNama, BarangKode, BarangNama, BarangIsi, "
                                    "HargaSewa, TanggalSewa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("PJL20261201-%1-ADM-100000").arg(i % 9999 + 1),
                      customer + code('B', i), customer,
                      QStringLiteral("Pelanggan %1").arg(i % 5000), code('B', i),
                      QStringLiteral("Tabung gas"), QStringLiteral("Nitrogen"),
                      QStringLiteral("15000"), QStringLiteral("2026-12-01 00:00:00")});
    }
    RecordSet customers;
    for (int i = 0; i < kRows; ++i)
        customers.open(QStringLiteral("INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat, Telpon, "
                                      "Rating, RatingItem) VALUES (?, ?, ?, ?, ?, ?)"),
                       {code('P', i), QStringLiteral("Pelanggan %1").arg(i),
                        QStringLiteral("Jl. Melati %1").arg(i % 500),
                        QStringLiteral("0812%1").arg(i, 7, 10, QLatin1Char('0')),
                        QString::number(i % 30), QString::number(i % 90)});
    transaction.commit();
}

// Ten items of their own for the next timing, free to rent.
QStringList storeFreeItems(int run)
{
    QStringList codes;
    Transaction transaction;
    for (int i = 0; i < kBasket; ++i) {
        // Run 3 yields F000030 to F000039. No two runs share a code, and the F prefix keeps them
        // clear of the B codes in fillTables.
        codes << code('F', run * kBasket + i);
        executeSql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama, Isi, HargaJual, "
                                  "Status) VALUES (?, ?, ?, ?, ?)"),
                   {codes.last(), QStringLiteral("Tabung baru"), QStringLiteral("Nitrogen"),
                    QStringLiteral("15000"), QStringLiteral("Ready")});
    }
    // Committed before the codes are handed back, so the timed save finds the items stored and
    // this transaction finished.
    transaction.commit();
    return codes;
}

RentalInput rentalOf(const QStringList &items, int customer)
{
    RentalInput input;
    input.customerCode = code('P', customer);
    input.customerName = QStringLiteral("Pelanggan %1").arg(customer);
    input.customerAddress = QStringLiteral("Jl. Melati 1");
    input.customerPhone = QStringLiteral("0812");
    for (const QString &item : items)
        input.rows << RentalRow{item, QStringLiteral("Tabung baru"), QStringLiteral("Nitrogen"),
                                15000};
    input.mode = QStringLiteral("TUNAI+KREDIT");
    // Cash and credit add up to the basket: 100,000 + 50,000 = 150,000, which is ten items at
    // 15,000. A change to kBasket or to the price needs new amounts here.
    input.tunai = 100000;
    input.piutang = 50000;
    input.operatorName = QStringLiteral("Admin");
    input.now = kNow;
    return input;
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
    std::printf("filled %d items out on %d open rentals and %d customers in %.1f s\n", kRows,
                kRows, kRows, double(filling.elapsed()) / 1000.0);

    Connection &connection = *mainConnection();
    int run = 0;
    QStringList basket;
    // Raises run after using it, so the timed lambdas see a number one higher than the one in the
    // item codes.
    const auto prepare = [&] { basket = storeFreeItems(run++); };
    bool allSaved = true;
    qint64 counter = 0;
    bool allBare = true;
    // The save and its bare writes in turns, each on ten free items of its own.
    const auto [save, bare] = pairedMedians(
        kRuns,
        [&] {
            // The factor spreads the rentals over the customer table: run 1 takes customer 7919,
            // and run 13 takes 102,947 % 100,000 = 2947.
            const RentalSaveResult result =
                saveRental(connection, rentalOf(basket, (run * 7919) % kRows));
            allSaved = allSaved && result.outcome == RentalSaveResult::Saved;
        },
        [&] {
            // The call stands left of && so that it still runs, and is still timed, after an
            // earlier failure.
            allBare = bareRentalSave(rentalOf(basket, (run * 7919) % kRows), counter) && allBare;
        },
        prepare);
    // A failed save may return early and look fast, so one failure on either side discards the
    // timings.
    if (!allSaved || !allBare) {
        std::printf("a save failed: store %s, bare %s\n", allSaved ? "ok" : "FAILED",
                    allBare ? "ok" : "FAILED");
        return 1;
    }
    const double ratio = save / bare;
    // The limit itself still passes: 30 ms beside 10 ms is a ratio of 3.0. The words OVER 3x below
    // are fixed text and do not follow kTarget.
    const bool within = ratio <= kTarget;
    std::printf("%-34s %9.2f ms   bare %9.2f ms   ratio %4.2f  %s (%d items, counter %lld)\n",
                "ten-item rental save", save, bare, ratio, within ? "ok" : "OVER 3x", kBasket,
                static_cast<long long>(counter));
    if (within)
        std::printf("all within target\n");
    else
        std::printf("not within target: ten-item rental save\n");
    return within ? 0 : 1;
}
