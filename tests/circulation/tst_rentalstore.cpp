/*
 * Saves rentals through saveRental() into real databases and reads the tables back. A save draws
 * the next invoice number of the day from TRS, marks the items as out, raises the customer's
 * rating and writes the open rentals, the cash entry, any receivable and one circulation entry;
 * when it is refused or fails, none of this may remain. init() opens a database and stores
 * customer P001 and items B1 to B3, rental() builds a matching input, and save() runs it.
 * Afterwards rows() reads chosen columns, while snapshot() takes whole tables for a comparison
 * before and after.
 */
#include "DatabaseKinds.h"
#include "Fixtures.h"

#include "base/TextValues.h"
#include "circulation/RentalStore.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlValues.h"

#include <QMutex>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <limits>

namespace {

// The moment most cases save at. It fixes the date and time inside the invoice numbers: 20261213
// and 100000.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 0));

// Every table the save may write, each row as one text, in a stable order.
QStringList snapshot()
{
    // Taken before and after a save that must change nothing; equal lists mean no row was added,
    // removed or altered in these tables. PENDAPATANSEWA is not among them.
    QStringList lines;
    for (const char *table : {Tbl::TRS, Tbl::MASTERBARANG, Tbl::MASTERPELANGGAN, Tbl::DATASEWA,
                              Tbl::Kas, Tbl::Piutang, Tbl::LaporanSirkulasi}) {
        RecordSet rows;
        rows.open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        QStringList found;
        while (rows.next()) {
            QStringList values;
            // A null and an empty text both become an empty string here, so a change from one to
            // the other does not show.
            for (int c = 0; c < rows.columns().count(); ++c)
                values << rows.value(c).toString();
            // The table name in front keeps equal rows of different tables apart and tells in a
            // failure message where the difference lies.
            found << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
        // A SELECT without ORDER BY promises no order, so the rows are sorted within each table.
        found.sort();
        lines << found;
    }
    return lines;
}

// The named columns of every row, joined by "|", rows sorted by the first column, dates
// in the stored text form whichever kind read them.
QStringList rows(const char *table, const QStringList &columns)
{
    QStringList lines;
    for (const QVariantMap &row : storedRows(QLatin1String(table), columns)) {
        QStringList values;
        // Values are picked by the given column order. The map alone would hand them out sorted by
        // column name.
        for (const QString &column : columns) {
            const QVariant value = row.value(column);
            values << (value.metaType().id() == QMetaType::QDateTime
                           ? sqlDateTime(readDateTime(value))
                           : value.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

// The default price equals the 15000 that rental() puts in the basket, and "Ready" makes the item
// free. Status and price are texts so that a case can store odd values such as "-0.5".
bool storeItem(const QString &code, const QString &status = QStringLiteral("Ready"),
               const QString &price = QStringLiteral("15000"))
{
    return insertRow(Tbl::MASTERBARANG, {{"Kode", code},
                                         {"Nama", QStringLiteral("Tabung ") + code},
                                         {"Isi", QStringLiteral("Nitrogen")},
                                         {"HargaJual", price},
                                         {"Status", status}});
}

bool storeCustomer(const QString &code)
{
    // The ratings start at 4 and 7. A save adds 1 to Rating and the number of items to RatingItem,
    // so three items lead to 5 and 10.
    return insertRow(Tbl::MASTERPELANGGAN, {{"Kode", code},
                                            {"Nama", QStringLiteral("Bengkel Maju")},
                                            {"Alamat", QStringLiteral("Jl. Melati 5")},
                                            {"Telpon", QStringLiteral("0812345")},
                                            {"Rating", QStringLiteral("4")},
                                            {"RatingItem", QStringLiteral("7")}});
}

// Writes only the open rental and leaves the Status of the item alone, so a refusal can be traced
// to the DATASEWA row by itself. KodeKhusus is the customer code followed by the item code.
bool storeOpenRental(const QString &item, const QString &customer)
{
    return insertRow(Tbl::DATASEWA, {{"Faktur", QStringLiteral("PJL20261201-0001-ADM-090000")},
                                     {"PelangganKode", customer},
                                     {"BarangKode", item},
                                     {"KodeKhusus", customer + item},
                                     {"TanggalSewa", QStringLiteral("2026-12-01 00:00:00")}});
}

// Builds a basket paid exactly in cash at 15000 an item. A case that changes a price or the mode
// sets the payment fields itself where they matter: basketPricesAsNumbers changes only a price and
// still expects Saved, so the save takes the payment as the input gives it.
RentalInput rental(const QString &customer, const QStringList &items,
                   const QDateTime &now = kNow)
{
    RentalInput input;
    input.customerCode = customer;
    input.customerName = QStringLiteral("Bengkel Maju");
    input.customerAddress = QStringLiteral("Jl. Melati 5");
    input.customerPhone = QStringLiteral("0812345");
    // The item code goes in as typed, blanks included, because the save has to cope with it; only
    // the name is built from the trimmed code.
    for (const QString &item : items)
        input.rows << RentalRow{item, QStringLiteral("Tabung ") + TrimBlanks(item),
                                QStringLiteral("Nitrogen"), 15000};
    input.mode = QStringLiteral("TUNAI");
    input.tunai = 15000.0 * items.size();
    input.kembali = 0;
    input.operatorName = QStringLiteral("admin");
    input.now = now;
    return input;
}

} // namespace

// The rental save without a window, on a database file and, where a case has a kind
// column, on a MariaDB server too.
class TestRentalStore : public QObject
{
    Q_OBJECT

private:
    // Opened by init() and closed by cleanup() around each data row. The cases count on finding no
    // rows beyond those init() stores, for example when they expect the first number of the day.
    KindDatabase m_kind{QStringLiteral("sewa_dua_jenis"), MariaDbServer::Shared};

    // Asked for at each call and not kept, since init() opens the database again for each case.
    Connection &connection() { return *mainConnection(); }

    RentalSaveResult save(const RentalInput &input) { return saveRental(connection(), input); }

private slots:
    void init()
    {
        // Has to come first: the helpers below write through the connection it opens.
        OPEN_KIND_OR_SKIP(m_kind);
        QVERIFY(storeCustomer(QStringLiteral("P001")));
        for (const char *code : {"B1", "B2", "B3"})
            QVERIFY(storeItem(QLatin1String(code)));
    }

    void cleanup() { m_kind.close(); }

    // The number is built from "PJL" and the date, the counter padded to four digits, up to three
    // letters of the operator in capitals, and the time as six digits.
    void invoiceNumber_data()
    {
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1") << qint64(1) << "admin" << "PJL20261213-0001-ADM-100000";
        QTest::newRow("9") << qint64(9) << "admin" << "PJL20261213-0009-ADM-100000";
        QTest::newRow("10") << qint64(10) << "admin" << "PJL20261213-0010-ADM-100000";
        QTest::newRow("99") << qint64(99) << "admin" << "PJL20261213-0099-ADM-100000";
        QTest::newRow("100") << qint64(100) << "admin" << "PJL20261213-0100-ADM-100000";
        QTest::newRow("999") << qint64(999) << "admin" << "PJL20261213-0999-ADM-100000";
        QTest::newRow("1000") << qint64(1000) << "admin" << "PJL20261213-1000-ADM-100000";
        QTest::newRow("9999") << qint64(9999) << "admin" << "PJL20261213-9999-ADM-100000";
        // A counter with five digits no longer fits its place, and "(^_^)" is printed instead.
        // Numbers drawn after 9999 on one day then differ only by operator and time.
        QTest::newRow("10000") << qint64(10000) << "admin" << "PJL20261213-(^_^)-ADM-100000";
        QTest::newRow("short name") << qint64(1) << "al" << "PJL20261213-0001-AL-100000";
        // The dashes stay when the operator is missing, which leaves two in a row.
        QTest::newRow("no operator") << qint64(1) << "" << "PJL20261213-0001--100000";
        // The blanks outside are trimmed before the name is cut to three characters. "bu dewi"
        // gives "BU ", whose blank belongs to the three and stays.
        QTest::newRow("blanks around")
            << qint64(2) << "  bu dewi " << "PJL20261213-0002-BU -100000";
    }

    void invoiceNumber()
    {
        QFETCH(qint64, counter);
        QFETCH(QString, operatorName);
        QFETCH(QString, expected);
        // The "::" is needed because this slot has the same name as the function under test and
        // would hide it.
        QCOMPARE(::invoiceNumber(counter, kNow, operatorName), expected);
        // The single digits in this date and time must be padded: 2 January gives 0102, and
        // 21:05:09 gives 210509.
        const QDateTime evening(QDate(2026, 1, 2), QTime(21, 5, 9));
        QVERIFY(::invoiceNumber(counter, evening, operatorName).startsWith("PJL20260102-"));
        QVERIFY(::invoiceNumber(counter, evening, operatorName).endsWith("-210509"));
    }

    // The day's rows are found by the day's range, whatever time of day they hold.
    void dayCounter_data()
    {
        addKindColumn();
        QTest::addColumn<QStringList>("stored"); // Tanggal=Nilai
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QStringList>("after");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "first of the day")
                << QStringList() << "-0001" << QStringList{"2026-12-13 00:00:00|1"};
            // Neither the 50 of the day before nor the 9 of the day after counts. The day gets a
            // row of its own that starts at 1.
            newKindRow(kind, "other days only")
                << QStringList{"2026-12-12 00:00:00=50", "2026-12-14 00:00:00=9"} << "-0001"
                << QStringList{"2026-12-12 00:00:00|50", "2026-12-13 00:00:00|1",
                               "2026-12-14 00:00:00|9"};
            newKindRow(kind, "the day before's row stored late in that day")
                << QStringList{"2026-12-12 23:59:59=40"} << "-0001"
                << QStringList{"2026-12-12 23:59:59|40", "2026-12-13 00:00:00|1"};
            newKindRow(kind, "second of the day")
                << QStringList{"2026-12-13 00:00:00=1"} << "-0002"
                << QStringList{"2026-12-13 00:00:00|2"};
            // A row that holds a late time of day is used as it stands: 7 becomes 8, its time is
            // kept, and no second row is made for midnight.
            newKindRow(kind, "row stored late in the day")
                << QStringList{"2026-12-13 23:59:59=7"} << "-0008"
                << QStringList{"2026-12-13 23:59:59|8"};
            // The highest value wins, 12 + 1 = 13, and it is written to both rows of the day, so
            // they agree from then on.
            newKindRow(kind, "two rows: the highest counts")
                << QStringList{"2026-12-13 00:00:00=3", "2026-12-13 08:00:00=12"} << "-0013"
                << QStringList{"2026-12-13 00:00:00|13", "2026-12-13 08:00:00|13"};
            // An empty counter reads as 0, so the next number is 1 and the row is filled instead
            // of doubled.
            newKindRow(kind, "empty counter") << QStringList{"2026-12-13 00:00:00="} << "-0001"
                                                 << QStringList{"2026-12-13 00:00:00|1"};
            // The stored counter goes on to 10000 although the invoice number can no longer show
            // it.
            newKindRow(kind, "past the fourth digit")
                << QStringList{"2026-12-13 00:00:00=9999"} << "-(^_^)"
                << QStringList{"2026-12-13 00:00:00|10000"};
        }
    }

    void dayCounter()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, piece);
        QFETCH(QStringList, after);
        // The text is split at the first "=". For the empty counter nothing follows it, so an
        // empty text is stored as Nilai.
        for (const QString &row : stored)
            QVERIFY(insertRow(Tbl::TRS, {{"Tanggal", row.section('=', 0, 0)},
                                         {"Nilai", row.section('=', 1)}}));
        const RentalSaveResult result = save(rental("P001", {"B1"}));
        QCOMPARE(result.outcome, RentalSaveResult::Saved);
        QCOMPARE(result.faktur, "PJL20261213" + piece + "-ADM-100000");
        QCOMPARE(rows(Tbl::TRS, {"Tanggal", "Nilai"}), after);
        // Joined without a separator, so several rows with an empty Kode still give one empty
        // text. The save must leave that column unfilled.
        QCOMPARE(rows(Tbl::TRS, {"Kode"}).join(""), QString());
    }

    void firstAndSecondRentalOfADay_data() { kindRows(); }
    void firstAndSecondRentalOfADay()
    {
        QCOMPARE(save(rental("P001", {"B1"})).faktur, "PJL20261213-0001-ADM-100000");
        QCOMPARE(rows(Tbl::TRS, {"Tanggal", "Nilai"}), QStringList{"2026-12-13 00:00:00|1"});
        // 75 seconds after 10:00:00 is 10:01:15, hence the ending 100115. The second save raises
        // the existing row to 2 instead of adding one.
        RentalInput later = rental("P001", {"B2"}, kNow.addSecs(75));
        QCOMPARE(save(later).faktur, "PJL20261213-0002-ADM-100115");
        QCOMPARE(rows(Tbl::TRS, {"Tanggal", "Nilai"}), QStringList{"2026-12-13 00:00:00|2"});
    }

    void threeItemBasketWritesEveryTable_data() { kindRows(); }
    void threeItemBasketWritesEveryTable()
    {
        RentalInput input = rental("P001", {"B1", "B2", "B3"});
        // The middle price becomes 20000, so the basket costs 15000 + 20000 + 15000 = 50000. With
        // 60000 in cash, 10000 is change, and the cash entry must show 50000.
        input.rows[1].hargaSewa = 20000;
        input.tunai = 60000;
        input.kembali = 10000;
        // Free but not in the basket: it has to come out of the save still Ready and with no
        // customer on it.
        QVERIFY(storeItem("B4"));
        const RentalSaveResult result = save(input);
        QCOMPARE(result.outcome, RentalSaveResult::Saved);
        const QString f = "PJL20261213-0001-ADM-100000";
        QCOMPARE(result.faktur, f);
        const QString day = "2026-12-13 00:00:00";
        const QString renter = "P001|Bengkel Maju|Jl. Melati 5|0812345|";
        QCOMPARE(rows(Tbl::MASTERBARANG, {"Kode", "Status", "PelangganKode", "PelangganNama",
                                          "PelangganAlamat", "PelangganTelpon", "TanggalSewa",
                                          "Nama", "HargaJual"}),
                 (QStringList{"B1|Out|" + renter + day + "|Tabung B1|15000",
                              "B2|Out|" + renter + day + "|Tabung B2|15000",
                              "B3|Out|" + renter + day + "|Tabung B3|15000",
                              "B4|Ready||||||Tabung B4|15000"}));
        // One save counts once for Rating, 4 + 1 = 5, and once per item for RatingItem, 7 + 3 =
        // 10. The rating date keeps the time of day, whereas the rental dates are stored at
        // midnight.
        QCOMPARE(rows(Tbl::MASTERPELANGGAN, {"Kode", "Rating", "RatingItem", "RatingTanggal1"}),
                 QStringList{"P001|5|10|2026-12-13 10:00:00"});
        // HargaSewa comes from the basket, 20000 for B2, while the item's own HargaJual stays at
        // 15000 in the check above.
        QCOMPARE(rows(Tbl::DATASEWA, {"BarangKode", "Faktur", "KodeKhusus", "PelangganKode",
                                      "PelangganNama", "PelangganAlamat", "PelangganTelpon",
                                      "BarangNama", "BarangIsi", "HargaSewa", "TanggalSewa"}),
                 (QStringList{"B1|" + f + "|P001B1|" + renter + "Tabung B1|Nitrogen|15000|" + day,
                              "B2|" + f + "|P001B2|" + renter + "Tabung B2|Nitrogen|20000|" + day,
                              "B3|" + f + "|P001B3|" + renter + "Tabung B3|Nitrogen|15000|"
                                  + day}));
        // The whole basket makes a single cash entry. The mode, the invoice number and the
        // customer are put together in Keterangan, and Waktu stays empty.
        QCOMPARE(rows(Tbl::Kas, {"Faktur", "Tanggal", "Waktu", "Kategori", "Pemasukan",
                                 "Pengeluaran", "Keterangan", "Operator", "Status",
                                 "PemasukanPengeluaran"}),
                 QStringList{f + "|" + day + "||Penyewaan|50000|0|(TUNAI)" + f
                             + " - P001 - Bengkel Maju|admin|Pemasukan|Pemasukan"});
        QCOMPARE(rows(Tbl::Piutang, {"Faktur"}), QStringList());
        // One entry for the save with the number of items in it, not one for each item. Here
        // TANGGAL is the day and WAKTU the full moment.
        QCOMPARE(rows(Tbl::LaporanSirkulasi,
                      {"KodeTransaksi", "TANGGAL", "WAKTU", "KodePELANGGAN", "NamaPELANGGAN",
                       "JenisSirkulasi", "JumlahItem", "Operator"}),
                 QStringList{f + "|" + day + "|2026-12-13 10:00:00|P001|Bengkel Maju|Peminjaman|3"
                                            "|admin"});
        // Renting out books nothing in this table; the money is found in Kas alone.
        QCOMPARE(rows(Tbl::PENDAPATANSEWA, {"KodeTransaksi"}), QStringList());
    }

    // Total 35000 in two rows; the window leaves the payment fields as these rows say.
    void paymentModes_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("tunai");
        QTest::addColumn<double>("kembali");
        QTest::addColumn<double>("piutang");
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("receivable"); // empty: no row
        for (DatabaseKind kind : databaseKinds()) {
            // The income is the cash taken less the change: 50000 - 15000 = 35000.
            newKindRow(kind, "cash with change")
                << "TUNAI" << 50000.0 << 15000.0 << 0.0 << "35000" << "";
            // A sale wholly on credit still gets its cash entry, with an income of 0, beside the
            // receivable of 35000.
            newKindRow(kind, "credit") << "KREDIT" << 0.0 << 0.0 << 35000.0 << "0" << "35000";
            newKindRow(kind, "credit, lower case")
                << "kredit" << 0.0 << 0.0 << 35000.0 << "0" << "35000";
            newKindRow(kind, "part cash below the total")
                << "TUNAI+KREDIT" << 15000.0 << 0.0 << 20000.0 << "15000" << "20000";
            // With nothing owed there is no receivable row, although the mode names credit. The
            // amount decides, not the mode.
            newKindRow(kind, "part cash equal to the total")
                << "TUNAI+KREDIT" << 35000.0 << 0.0 << 0.0 << "35000" << "";
            newKindRow(kind, "part cash above the total")
                << "TUNAI+KREDIT" << 50000.0 << 15000.0 << 0.0 << "35000" << "";
        }
    }

    void paymentModes()
    {
        QFETCH(QString, mode);
        QFETCH(double, tunai);
        QFETCH(double, kembali);
        QFETCH(double, piutang);
        QFETCH(QString, income);
        QFETCH(QString, receivable);
        RentalInput input = rental("P001", {"B1", "B2"});
        input.rows[1].hargaSewa = 20000;
        input.mode = mode;
        input.tunai = tunai;
        input.kembali = kembali;
        input.piutang = piutang;
        // The blanks show which table trims the name: the cash note keeps them, so two blanks
        // follow the dash, while the receivable stores "Bengkel Maju" without them.
        input.customerName = QStringLiteral(" Bengkel Maju ");
        const RentalSaveResult result = save(input);
        QCOMPARE(result.outcome, RentalSaveResult::Saved);
        const QString f = result.faktur;
        QCOMPARE(rows(Tbl::Kas, {"Pemasukan", "Pengeluaran", "Keterangan"}),
                 QStringList{income + "|0|(" + mode + ")" + f + " - P001 -  Bengkel Maju "});
        // The receivable falls due 30 days after the rental: 13 December 2026 leads to 12 January
        // 2027. PiutangAwal and Piutang start out equal and PiutangDibayar empty, as nothing has
        // been paid off yet.
        const QStringList expected =
            receivable.isEmpty()
                ? QStringList()
                : QStringList{f + "|2026-12-13 00:00:00||Tempo|2027-01-12 00:00:00|P001"
                                  "|Bengkel Maju|" + receivable + "||" + receivable + "|" + f
                              + "|admin|Belum lunas"};
        QCOMPARE(rows(Tbl::Piutang, {"Faktur", "Tanggal", "Waktu", "Tempo", "JatuhTempo",
                                     "PelangganKode", "PelangganNama", "PiutangAwal",
                                     "PiutangDibayar", "Piutang", "Keterangan", "Operator",
                                     "Status"}),
                 expected);
    }

    void typedCodeGivesTheStoredCode_data() { kindRows(); }
    void typedCodeGivesTheStoredCode()
    {
        // The code is typed with a blank in front and in small letters. It must find P001, and the
        // tables must then receive the stored form and not the typed one, or later lookups by code
        // would miss these rows.
        RentalInput input = rental(" p001", {"B1"});
        // On credit, so that a receivable is written and its customer code can be checked as well.
        input.mode = QStringLiteral("KREDIT");
        input.tunai = 0;
        input.piutang = 15000;
        const RentalSaveResult result = save(input);
        QCOMPARE(result.outcome, RentalSaveResult::Saved);
        // The rows are sorted by their first column, so the first one is B1, the rented item.
        QCOMPARE(rows(Tbl::MASTERBARANG, {"Kode", "PelangganKode"}).first(), "B1|P001");
        QCOMPARE(rows(Tbl::MASTERPELANGGAN, {"Kode", "Rating", "RatingItem"}),
                 QStringList{"P001|5|8"});
        QCOMPARE(rows(Tbl::DATASEWA, {"PelangganKode", "KodeKhusus"}),
                 QStringList{"P001|P001B1"});
        QVERIFY(rows(Tbl::Kas, {"Keterangan"}).first().endsWith(" - P001 - Bengkel Maju"));
        QCOMPARE(rows(Tbl::Piutang, {"PelangganKode"}), QStringList{"P001"});
        QCOMPARE(rows(Tbl::LaporanSirkulasi, {"KodePELANGGAN"}), QStringList{"P001"});
    }

    void codesWithQuotesAndPercentFindOnlyThemselves()
    {
        // A quote would end a text literal if it were pasted into the SQL, and a percent sign
        // stands for any text in a LIKE pattern. Both have to be taken as ordinary characters.
        QVERIFY(storeCustomer("P'%"));
        QVERIFY(storeItem("B'1"));
        QVERIFY(storeItem("B%"));
        // Would be taken for "B%" by a pattern match.
        QVERIFY(storeItem("BZZ", "Out"));
        // The open rental is on BZZ only. If "B%" were matched as a pattern, this row would make
        // that item look rented and the save would be refused.
        QVERIFY(storeOpenRental("BZZ", "P001"));
        const RentalSaveResult result = save(rental("P'%", {"B'1", "B%"}));
        QCOMPARE(result.outcome, RentalSaveResult::Saved);
        // The percent sign sorts before the quote, so "P'%B%" comes ahead of "P'%B'1".
        QCOMPARE(rows(Tbl::DATASEWA, {"KodeKhusus"}), (QStringList{"P'%B%", "P'%B'1", "P001BZZ"}));
        QCOMPARE(rows(Tbl::MASTERBARANG, {"Kode", "PelangganKode"}),
                 (QStringList{"B%|P'%", "B'1|P'%", "B1|", "B2|", "B3|", "BZZ|"}));
        QCOMPARE(rows(Tbl::MASTERPELANGGAN, {"Kode", "Rating"}),
                 (QStringList{"P'%|5", "P001|4"}));
        // A code that matches others only as a pattern is no item.
        QCOMPARE(save(rental("P_01", {"B3"})).outcome, RentalSaveResult::CustomerGone);
        // An underscore stands for any single character in a pattern, so "B_" would find B1, B2
        // and B3 there. As a plain code it finds nothing.
        QCOMPARE(save(rental("P001", {"B_"})).outcome, RentalSaveResult::ItemGone);
    }

    // The basket hands each price as a number; the open rental keeps its plain form,
    // which is the text the basket shows.
    void basketPricesAsNumbers_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("stored");
        // The outcome travels through the data table as an int, so the enum values are converted
        // here and again at the comparison.
        const int saved = RentalSaveResult::Saved;
        const int belowZero = RentalSaveResult::PriceBelowZero;
        QTest::newRow("whole") << 17500.0 << saved << "17500";
        QTest::newRow("a fraction") << 12500.25 << saved << "12500.25";
        // Written with all its digits and not as 1e+21, so the stored text still reads as a plain
        // number.
        QTest::newRow("past the exponent form") << 1e21 << saved << "1000000000000000000000";
        QTest::newRow("zero") << 0.0 << saved << "0";
        // Minus zero is not below zero: it is saved, and its sign is dropped.
        QTest::newRow("minus zero") << -0.0 << saved << "0";
        // Infinity has no plain form. The rental is saved all the same, with an empty price.
        QTest::newRow("too large to show") << std::numeric_limits<double>::infinity() << saved
                                           << "";
        // Refused although it would round to zero, so the sign is judged before any rounding.
        QTest::newRow("a small minus") << -0.5 << belowZero << "";
    }

    void basketPricesAsNumbers()
    {
        QFETCH(double, price);
        QFETCH(int, outcome);
        QFETCH(QString, stored);
        RentalInput input = rental("P001", {"B1", "B2"});
        // Only the second item gets the price under test. The first shows that its neighbour is
        // not affected, or, on a refusal, that it was not saved alone.
        input.rows[1].hargaSewa = price;
        const RentalSaveResult result = save(input);
        QCOMPARE(int(result.outcome), outcome);
        if (outcome != RentalSaveResult::Saved) {
            QCOMPARE(result.which, QStringLiteral("B2"));
            QCOMPARE(rows(Tbl::DATASEWA, {"BarangKode"}), QStringList());
            return;
        }
        QCOMPARE(rows(Tbl::DATASEWA, {"BarangKode", "HargaSewa"}),
                 (QStringList{"B1|15000", "B2|" + stored}));
    }

    void refusedRentalWritesNothing_data()
    {
        addKindColumn();
        // A short command that the slot takes apart: a word or two naming the change, then a
        // blank, then the value. An empty text changes nothing.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("basket");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("which");
        const int notFree = RentalSaveResult::ItemNotFree;
        const int belowZero = RentalSaveResult::PriceBelowZero;
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "out") << "status Out" << QStringList{"B1", "B2"} << notFree << "B2";
            newKindRow(kind, "out, capitals")
                << "status OUT" << QStringList{"B2"} << notFree << "B2";
            // Behind the first blank the value is " out ", so neither blanks nor small letters may
            // make a rented item look free.
            newKindRow(kind, "out, blanks")
                << "status  out " << QStringList{"B2"} << notFree << "B2";
            // The Status of B2 is still Ready here; the open rental alone is enough to refuse it.
            newKindRow(kind, "open rental row") << "rented B2" << QStringList{"B1", "B2"} << notFree
                                                << "B2";
            newKindRow(kind, "open rental row, other case")
                << "rented b2" << QStringList{"B3", "B2"} << notFree << "B2";
            newKindRow(kind, "twice") << "" << QStringList{"B1", "B2", "B1"}
                                      << int(RentalSaveResult::ItemTwice) << "B1";
            // " b1" and "B1" are the same item. The code reported is the second mention, just as
            // it was typed.
            newKindRow(kind, "twice, case and blanks")
                << "" << QStringList{"B1", " b1"} << int(RentalSaveResult::ItemTwice) << " b1";
            newKindRow(kind, "item gone") << "delete item" << QStringList{"B1", "B2"}
                                          << int(RentalSaveResult::ItemGone) << "B2";
            newKindRow(kind, "customer gone") << "delete customer" << QStringList{"B1"}
                                              << int(RentalSaveResult::CustomerGone) << "P001";
            // The basket still offers 15000 for B2. The price stored with the item is checked as
            // well, and it alone causes the refusal.
            newKindRow(kind, "stored price below zero") << "price -5000" << QStringList{"B1", "B2"}
                                                        << belowZero << "B2";
            newKindRow(kind, "stored price a small minus") << "price -0.5" << QStringList{"B2"}
                                                           << belowZero << "B2";
            newKindRow(kind, "basket price below zero")
                << "basket price -5000" << QStringList{"B1", "B2"} << belowZero << "B2";
        }
    }

    void refusedRentalWritesNothing()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, basket);
        QFETCH(int, outcome);
        QFETCH(QString, which);
        // The day's counter stands at 4, so a refused save that had drawn a number would show up
        // as 5 in the snapshot.
        QVERIFY(insertRow(Tbl::TRS, {{"Tanggal", "2026-12-13 00:00:00"}, {"Nilai", "4"}}));
        // The numbers passed to mid() are the lengths of the prefixes: 7 for "status " and "rented
        // ", 6 for "price ". A prefix that changes in the data rows has to change here too.
        if (setup.startsWith("status "))
            QVERIFY(executeSql("UPDATE MASTERBARANG SET Status = ? WHERE Kode = ?",
                               {setup.mid(7), "B2"}));
        else if (setup.startsWith("rented "))
            QVERIFY(storeOpenRental(setup.mid(7), "P009"));
        else if (setup == "delete item")
            QVERIFY(executeSql("DELETE FROM MASTERBARANG WHERE Kode = ?", {"B2"}));
        else if (setup == "delete customer")
            QVERIFY(executeSql("DELETE FROM MASTERPELANGGAN"));
        else if (setup.startsWith("price "))
            QVERIFY(executeSql("UPDATE MASTERBARANG SET HargaJual = ? WHERE Kode = ?",
                               {setup.mid(6), "B2"}));
        RentalInput input = rental("P001", basket);
        // This setup touches the input and not the database. It begins with "basket", so the
        // "price " branch above does not catch it.
        if (setup.startsWith("basket price "))
            input.rows.last().hargaSewa = Val(setup.mid(13));
        // Taken after the setup, so that the changes made for the case do not count as written by
        // the save.
        const QStringList before = snapshot();
        const RentalSaveResult result = save(input);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.which, which);
        QVERIFY(result.faktur.isEmpty());
        QCOMPARE(snapshot(), before);
    }

    void failedWriteRollsBackAndTheRetryDrawsTheSameNumber()
    {
        // The trigger makes the insert into the circulation log fail with a text of its own. The
        // statement is in SQLite's dialect, and the case has no kind column.
        QVERIFY(executeSql("CREATE TRIGGER refuse_log BEFORE INSERT ON LaporanSirkulasi "
                           "BEGIN SELECT RAISE(ABORT, 'log ditolak'); END"));
        RentalInput input = rental("P001", {"B1", "B2"});
        // Part cash and part credit, so that a complete save would fill both Kas and Piutang and
        // the rollback has to cover them as well.
        input.mode = QStringLiteral("TUNAI+KREDIT");
        input.tunai = 10000;
        input.piutang = 20000;
        const QStringList before = snapshot();
        const RentalSaveResult result = save(input);
        QCOMPARE(result.outcome, RentalSaveResult::Failed);
        // The message of the database must reach the caller inside the error.
        QVERIFY2(result.error.contains("log ditolak"), qPrintable(result.error));
        QVERIFY(result.faktur.isEmpty());
        QCOMPARE(snapshot(), before);
        QVERIFY(executeSql("DROP TRIGGER refuse_log"));
        const RentalSaveResult retry = save(input);
        QCOMPARE(retry.outcome, RentalSaveResult::Saved);
        // The counter was rolled back with the rest, so the retry draws 0001 again and the failed
        // attempt leaves no gap.
        QCOMPARE(retry.faktur, "PJL20261213-0001-ADM-100000");
        QCOMPARE(rows(Tbl::LaporanSirkulasi, {"KodeTransaksi"}), QStringList{retry.faktur});
        QCOMPARE(rows(Tbl::Piutang, {"Piutang"}), QStringList{"20000"});
    }

    void overlongMatchCodeFailsTheWholeSave_data() { kindRows(); }
    void overlongMatchCodeFailsTheWholeSave()
    {
        // Each code can be stored by itself, but KodeKhusus joins them: 200 + 60 = 260 characters,
        // over the limit of 250.
        const QString customer = QString(200, 'P');
        const QString item = QString(60, 'B');
        QVERIFY(storeCustomer(customer));
        QVERIFY(storeItem(item));
        const QStringList before = snapshot();
        // B1 comes first and gives a joined code of 202 characters, which fits. Only the second
        // item breaks the limit, and the first may not stay behind.
        const RentalSaveResult result = save(rental(customer, {"B1", item}));
        QCOMPARE(result.outcome, RentalSaveResult::Failed);
        QCOMPARE(result.error, "isian KodeKhusus lebih dari 250 karakter.");
        QCOMPARE(snapshot(), before);
        // Rolled back whole: the next save draws the day's first number.
        QCOMPARE(save(rental("P001", {"B1"})).faktur, "PJL20261213-0001-ADM-100000");
    }

    void oneClockMomentGivesOneDay()
    {
        // The next day already has a counter at 5. A save that took its day from anywhere but the
        // given moment could draw 6 here instead of 1.
        QVERIFY(insertRow(Tbl::TRS, {{"Tanggal", "2026-12-14 00:00:00"}, {"Nilai", "5"}}));
        const QDateTime lastSecond(QDate(2026, 12, 13), QTime(23, 59, 59));
        // One second before midnight. The dates in all the tables must come from this one value,
        // or a save around midnight could spread over two days.
        RentalInput input = rental("P001", {"B1"}, lastSecond);
        input.mode = QStringLiteral("KREDIT");
        input.tunai = 0;
        input.piutang = 15000;
        const RentalSaveResult result = save(input);
        QCOMPARE(result.faktur, "PJL20261213-0001-ADM-235959");
        const QString day = "2026-12-13 00:00:00";
        QCOMPARE(rows(Tbl::TRS, {"Tanggal", "Nilai"}),
                 (QStringList{day + "|1", "2026-12-14 00:00:00|5"}));
        QCOMPARE(rows(Tbl::MASTERBARANG, {"Kode", "TanggalSewa"}).first(), "B1|" + day);
        QCOMPARE(rows(Tbl::MASTERPELANGGAN, {"RatingTanggal1"}),
                 QStringList{"2026-12-13 23:59:59"});
        QCOMPARE(rows(Tbl::DATASEWA, {"TanggalSewa"}), QStringList{day});
        QCOMPARE(rows(Tbl::Kas, {"Tanggal"}), QStringList{day});
        QCOMPARE(rows(Tbl::Piutang, {"Tanggal", "JatuhTempo"}),
                 QStringList{day + "|2027-01-12 00:00:00"});
        QCOMPARE(rows(Tbl::LaporanSirkulasi, {"TANGGAL", "WAKTU"}),
                 QStringList{day + "|2026-12-13 23:59:59"});
        // The next second is the next day, whose counter goes on from its own row.
        const RentalSaveResult next = save(rental("P001", {"B2"}, lastSecond.addSecs(1)));
        // One second later it is 00:00:00 on the 14th, and that day's row goes from 5 to 6.
        QCOMPARE(next.faktur, "PJL20261214-0006-ADM-000000");
    }

    // Two connections of their own saving at the same moment never draw one number.
    void twoConnectionsSavingAtOnce_data() { kindRows(); }
    void twoConnectionsSavingAtOnce()
    {
        // With B1 to B3 from init() this makes eight items, four for each thread, so neither
        // thread meets an item the other has rented.
        for (int i = 4; i <= 8; ++i)
            QVERIFY(storeItem(QStringLiteral("B%1").arg(i)));
        // Guards the shared list of numbers and the closing of the connections at the end of each
        // thread.
        QMutex guard;
        // The two semaphores form a starting gate. Each thread reports on ready once its
        // connection is open and then waits on go, so the saves begin together and not one after
        // the other.
        QSemaphore ready;
        QSemaphore go;
        QStringList fakturs;
        const auto saver = [&](int first) {
            // The start index is copied because the parameter is gone by the time the thread runs.
            // The rest is held by reference and outlives the threads, which are waited for below.
            return QThread::create([&, first] {
                QString error;
                // Opened inside the thread, as a Qt SQL connection belongs to the thread that
                // created it. For the same reason it is let go at the end of this function and not
                // by the test.
                std::shared_ptr<Connection> own = m_kind.openAnother(&error);
                ready.release();
                go.acquire();
                for (int i = first; i < first + 4; ++i) {
                    const RentalSaveResult result =
                        saveRental(*own, rental("P001", {QStringLiteral("B%1").arg(i)}));
                    // Locked only after the save has returned. Holding the mutex during the save
                    // would make the threads take turns and hide the very conflict this case is
                    // about.
                    QMutexLocker locker(&guard);
                    // A failed save leaves its error text in the list, where the comparison with
                    // the expected numbers shows it.
                    fakturs << (result.outcome == RentalSaveResult::Saved ? result.faktur
                                                                          : result.error);
                }
                QMutexLocker locker(&guard);
                own.reset();
            });
        };
        std::unique_ptr<QThread> one(saver(1));
        std::unique_ptr<QThread> two(saver(5));
        one->start();
        two->start();
        // Waits until both threads have reported, then opens the gate for both.
        ready.acquire(2);
        go.release(2);
        QVERIFY(one->wait(60000));
        QVERIFY(two->wait(60000));
        // Which thread draws which number is open, so the list is sorted. The padding to four
        // digits makes text order the same as number order.
        fakturs.sort();
        QStringList expected;
        for (int n = 1; n <= 8; ++n)
            expected << QStringLiteral("PJL20261213-000%1-ADM-100000").arg(n);
        QCOMPARE(fakturs, expected);
        QCOMPARE(rows(Tbl::TRS, {"Tanggal", "Nilai"}), QStringList{"2026-12-13 00:00:00|8"});
        // Eight saves of one item each: Rating 4 + 8 = 12 and RatingItem 7 + 8 = 15. A lower
        // figure would mean that one thread had overwritten the other's update.
        QCOMPARE(rows(Tbl::MASTERPELANGGAN, {"Rating", "RatingItem"}), QStringList{"12|15"});
    }

    // The columns the save looks rows up by are indexed, in new and upgraded databases alike.
    void lookupIndexes_data() { kindRows(); }
    void lookupIndexes()
    {
        const DatabaseKind kind = m_kind.kind();
        const bool file = kind == DatabaseKind::File;
        const auto indexed = [file] {
            QStringList found;
            QSqlQuery query(driverDatabase(*mainConnection()));
            query.exec(file ? "SELECT m.tbl_name, ii.name FROM sqlite_master AS m, "
                              "pragma_index_info(m.name) AS ii WHERE m.type = 'index'"
                            : "SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.STATISTICS "
                              "WHERE TABLE_SCHEMA = DATABASE()");
            while (query.next())
                found << query.value(0).toString() + "." + query.value(1).toString();
            return found;
        };
        for (const char *column : {"DATASEWA.BarangKode", "DATASEWA.PelangganKode",
                                   "TRS.Tanggal"})
            QVERIFY2(indexed().contains(QLatin1String(column)), column);
        // Removing the index imitates a database that does not have it yet. The server wants the
        // table named in the statement, SQLite does not.
        QVERIFY(executeSql(file ? "DROP INDEX DATASEWA_BarangKode"
                                : "DROP INDEX DATASEWA_BarangKode ON DATASEWA"));
        QVERIFY(!indexed().contains("DATASEWA.BarangKode"));
        // The first call must bring the index back. The second must find nothing left to do, which
        // the count of one for TRS.Tanggal checks.
        AddSchemaColumns();
        AddSchemaColumns();
        QVERIFY(indexed().contains("DATASEWA.BarangKode"));
        QCOMPARE(indexed().count("TRS.Tanggal"), 1);
        // EXPLAIN QUERY PLAN is SQLite's own statement, so the server is done at this point.
        if (!file)
            return;
        QSqlQuery plan(driverDatabase(*mainConnection()));
        QVERIFY(plan.prepare("EXPLAIN QUERY PLAN SELECT COUNT(*) FROM DATASEWA "
                             "WHERE BarangKode = ?"));
        plan.addBindValue("B1");
        QVERIFY(plan.exec() && plan.next());
        // The fourth column of the plan describes the step in words. It mentions an INDEX when the
        // lookup uses one, while a plain read of the whole table is described as a scan.
        QVERIFY2(plan.value(3).toString().contains("INDEX"), qPrintable(plan.value(3).toString()));
    }
};

QTEST_GUILESS_MAIN(TestRentalStore)
#include "tst_rentalstore.moc"
