/*
 * Writes a rental and its return straight to the shop's tables, each in one transaction that ends
 * in a commit. bareRentalSave goes through RecordSet and executeSql, while bareReturnSave prepares
 * QSqlQuery statements on the main connection and runs them once per item. The two meet in
 * DATASEWA: the rental inserts a row per item, and the return looks for those rows, frees the
 * items and deletes them. Both draw their transaction number first, since later rows carry it, and
 * take every date from input.now, so a save that crosses midnight stays on one day.
 */
#pragma once

// The bare statements of the shop's saves: the same rows written by fixed statements in
// one transaction, without any check, for the measuring programs to time a save against.
#include "base/TextValues.h"
#include "circulation/RentalStore.h"
#include "circulation/ReturnStore.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include <algorithm>

// The start of a day as the saves store dates.
inline QString benchDay(const QDate &day)
{
    // 1 December 2026 becomes "2026-12-01 00:00:00".
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// The same rows as the save writes, by fixed statements in one transaction, without
// any check: the day counter read and stored, the items, the customer, the open
// rentals, the cash book, the receivable and the circulation log.
inline bool bareRentalSave(const RentalInput &input, qint64 &counter)
{
    Transaction transaction;
    const QString day = benchDay(input.now.date());
    const QString next = benchDay(input.now.date().addDays(1));
    const QString now = input.now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    RecordSet trs;
    // The range from day up to but not including next finds the day's row whatever time of day it
    // holds.
    trs.open(QStringLiteral("SELECT Nilai FROM TRS WHERE Tanggal >= ? AND Tanggal < ?"),
             {day, next});
    const bool found = trs.next();
    // A stored 7 gives 8; a day without a row starts at 1. The caller's counter is set here,
    // before the commit, so it has changed even if the commit then fails.
    counter = found ? trs.value(0).toLongLong() + 1 : 1;
    trs.close();
    // A new day's row is inserted with its date alone; the update below then stores the counter in
    // the same way for a new and an existing row.
    if (!found)
        executeSql(QStringLiteral("INSERT INTO TRS (Tanggal) VALUES (?)"), {day});
    executeSql(QStringLiteral("UPDATE TRS SET Nilai = ? WHERE Tanggal >= ? AND Tanggal < ?"),
               {QString::number(counter), day, next});
    const QString faktur = invoiceNumber(counter, input.now, input.operatorName);
    RecordSet items;
    for (const RentalRow &row : input.rows)
        items.open(QStringLiteral("UPDATE MASTERBARANG SET Status = ?, PelangganKode = ?, "
                                  "PelangganNama = ?, PelangganAlamat = ?, PelangganTelpon = ?, "
                                  "TanggalSewa = ? WHERE Kode = ?"),
                   {QStringLiteral("Out"), input.customerCode, input.customerName,
                    input.customerAddress, input.customerPhone, day, row.kode});
    executeSql(QStringLiteral("UPDATE MASTERPELANGGAN SET Rating = ?, RatingItem = ?, "
                              "RatingTanggal1 = ? WHERE Kode = ?"),
               {QStringLiteral("1"), QStringLiteral("10"), now, input.customerCode});
    RecordSet rentals;
    // KodeKhusus is the customer code followed by the item code: P000010 and B000020 give
    // P000010B000020. bareReturnSave matches on this value together with both codes, so the order
    // of the two parts matters.
    for (const RentalRow &row : input.rows)
        rentals.open(QStringLiteral("INSERT INTO DATASEWA (Faktur, KodeKhusus, PelangganKode, "
                                    "PelangganNama, PelangganAlamat, PelangganTelpon, "
                                    "BarangKode, BarangNama, BarangIsi, HargaSewa, TanggalSewa) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {faktur, input.customerCode + row.kode, input.customerCode,
                      input.customerName, input.customerAddress, input.customerPhone, row.kode,
                      row.nama, row.isi, PlainNumber(row.hargaSewa), day});
    // The income is what remains of tunai after kembali: 100000 less 25000 is stored as 75000.
    executeSql(QStringLiteral("INSERT INTO Kas (Faktur, Tanggal, Kategori, Pemasukan, "
                              "Pengeluaran, Keterangan, Operator, Status, "
                              "PemasukanPengeluaran) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {faktur, day, QStringLiteral("Penyewaan"),
                PlainNumber(input.tunai - input.kembali), QStringLiteral("0"),
                QStringLiteral("(") + input.mode + QStringLiteral(")") + faktur,
                input.operatorName, QStringLiteral("Pemasukan"), QStringLiteral("Pemasukan")});
    // A rental with nothing owed gets no row here. Otherwise PiutangAwal and Piutang start at the
    // same amount, and the due date is 30 days on: 1 December gives 31 December.
    if (input.piutang > 0)
        executeSql(QStringLiteral("INSERT INTO Piutang (Faktur, Tanggal, Tempo, JatuhTempo, "
                                  "PelangganKode, PelangganNama, PiutangAwal, Piutang, "
                                  "Keterangan, Operator, Status) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {faktur, day, QStringLiteral("Tempo"),
                    benchDay(input.now.date().addDays(30)), input.customerCode,
                    input.customerName, PlainNumber(input.piutang),
                    PlainNumber(input.piutang), faktur, input.operatorName,
                    QStringLiteral("Belum lunas")});
    // One log row covers the whole save, with the number of items in JumlahItem.
    executeSql(QStringLiteral("INSERT INTO LaporanSirkulasi (KodeTransaksi, TANGGAL, WAKTU, "
                              "KodePELANGGAN, NamaPELANGGAN, JenisSirkulasi, JumlahItem, "
                              "Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {faktur, day, now, input.customerCode, input.customerName,
                QStringLiteral("Peminjaman"), QString::number(input.rows.size()),
                input.operatorName});
    return transaction.commit();
}

// The same statements as the save, fixed and prepared, in one transaction under the same
// save lock: the return number drawn from TRK, each rental read again (another desk may
// have returned it), the items ready where no one else has rented them since, the
// customer's last return, the open rentals deleted, the TRK row and the circulation log.
inline bool bareReturnSave(const ReturnInput &input)
{
    Transaction transaction(mainConnection(), Transaction::Serialised);
    // The queries must use the connection the transaction was begun on, or their writes would fall
    // outside it.
    QSqlDatabase db = driverDatabase(*mainConnection());
    const QString day = benchDay(input.now.date());
    const QString now = input.now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QSqlQuery trk(db);
    trk.setForwardOnly(true);
    trk.exec(QStringLiteral("SELECT Kode FROM TRK"));
    // The highest number is found by value, not by text, where "TRK9" would sort after "TRK10".
    // From "TRK12" the digits after the prefix give 12, so the next is TRK13; an empty table gives
    // TRK1, and a code without a readable number counts as 0. The read and the insert of the new
    // row below must not interleave with another return, or both would draw the same number.
    long long highest = 0;
    while (trk.next())
        highest = std::max(highest, trk.value(0).toString().mid(3, 10).trimmed().toLongLong());
    const QString number = QStringLiteral("TRK%1").arg(highest + 1);
    QSqlQuery open(db);
    open.setForwardOnly(true);
    open.prepare(QStringLiteral("SELECT 1 FROM DATASEWA WHERE PelangganKode = ? AND "
                                "BarangKode = ? AND KodeKhusus = ? LIMIT 1"));
    // All items are checked before the first write, so one missing rental ends the save with
    // nothing changed. Binding starts over from the first placeholder after each exec, which lets
    // one prepared statement serve every item.
    for (const ReturnedItem &item : input.items) {
        open.addBindValue(input.customerCode);
        open.addBindValue(item.kode);
        open.addBindValue(item.kodeKhusus);
        open.exec();
        if (!open.next())
            return false;
    }
    // The customer's own rental still exists at this point, so the subquery looks only for rows of
    // someone else. A null PelangganKode needs its own test, because comparing it yields null and
    // NOT keeps it null. If P000020 also holds the item when P000010 returns it, no row is updated
    // and the item keeps its status.
    QSqlQuery items(db);
    items.prepare(QStringLiteral("UPDATE MASTERBARANG SET Status = ?, PelangganKode = ?, "
                                 "PelangganNama = ?, PelangganAlamat = ?, PelangganTelpon = ? "
                                 "WHERE Kode = ? AND NOT EXISTS (SELECT 1 FROM DATASEWA AS d "
                                 "WHERE d.BarangKode = ? AND (d.PelangganKode IS NULL OR "
                                 "NOT (d.PelangganKode = ?)))"));
    for (const ReturnedItem &item : input.items) {
        // The order follows the placeholders: five new column values, the item code for the row,
        // the item code again for the subquery, then the customer code.
        for (const QVariant &value : {QVariant(QStringLiteral("Ready")), QVariant(QString("")),
                                      QVariant(QString("")), QVariant(QString("")),
                                      QVariant(QString("")), QVariant(item.kode),
                                      QVariant(item.kode), QVariant(input.customerCode)})
            items.addBindValue(value);
        items.exec();
    }
    QSqlQuery customer(db);
    customer.prepare(QStringLiteral("UPDATE MASTERPELANGGAN SET RatingTanggal2 = ? "
                                    "WHERE Kode = ?"));
    customer.addBindValue(now);
    customer.addBindValue(input.customerCode);
    customer.exec();
    QSqlQuery rentals(db);
    rentals.prepare(QStringLiteral("DELETE FROM DATASEWA WHERE KodeKhusus = ? AND "
                                   "PelangganKode = ? AND BarangKode = ?"));
    // Deleting comes after the item updates and uses the same three keys as the check above, but
    // bound in a different order.
    for (const ReturnedItem &item : input.items) {
        rentals.addBindValue(item.kodeKhusus);
        rentals.addBindValue(input.customerCode);
        rentals.addBindValue(item.kode);
        rentals.exec();
    }
    // Storing the number makes it the highest one that the next return finds.
    QSqlQuery trkRow(db);
    trkRow.prepare(QStringLiteral("INSERT INTO TRK (Kode, Tanggal) VALUES (?, ?)"));
    trkRow.addBindValue(number);
    trkRow.addBindValue(day);
    trkRow.exec();
    QSqlQuery log(db);
    log.prepare(QStringLiteral("INSERT INTO LaporanSirkulasi (KodeTransaksi, TANGGAL, WAKTU, "
                               "KodePELANGGAN, NamaPELANGGAN, JenisSirkulasi, JumlahItem, "
                               "Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &value :
         {QVariant(number), QVariant(day), QVariant(now), QVariant(input.customerCode),
          QVariant(input.customerName), QVariant(QStringLiteral("Pengembalian")),
          QVariant(QString::number(input.items.size())), QVariant(input.operatorName)})
        log.addBindValue(value);
    log.exec();
    return transaction.commit();
}


