#pragma once

#include "PrintRecorder.h"
#include "TestSeams.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Connection;
class FrmUtama;
class QWidget;

// The goods, people and amounts of the shop's day.
namespace shopday {

struct Item
{
    const char *kode;
    const char *nama;
    const char *isi;
    const char *hargaPokok;
    const char *hargaJual; // the rental price
};
inline constexpr Item kItems[10] = {
    {"TB01", "Tabung Elpiji 12 kg", "12 kg", "150000", "25000"},
    {"TB02", "Tabung Elpiji 12 kg", "12 kg", "150000", "25000"},
    {"TB03", "Tabung Elpiji 50 kg", "50 kg", "600000", "80000"},
    {"TB04", "Tabung Oksigen 1 m3", "1 m3", "900000", "45000"},
    {"TB05", "Tabung Oksigen 6 m3", "6 m3", "1750000", "60000"},
    {"TB06", "Tabung Argon 6 m3", "6 m3", "2100000", "75000"},
    {"TB07", "Tabung CO2 25 kg", "25 kg", "1250000", "40000"},
    {"TB08", "Tabung Nitrogen 6 m3", "6 m3", "1800000", "55000"},
    {"TB09", "Tabung Acetylene 5 kg", "5 kg", "2400000", "65000"},
    {"TB10", "Tabung Helium 1 m3", "1 m3", "3000000", "90000"},
};

struct Customer
{
    const char *kode;
    const char *nama;
    const char *alamat;
    const char *telpon;
};
inline constexpr Customer kCustomers[2] = {
    {"P001", "Bengkel Las Sinar Jaya", "Jl. Merdeka 12, Bandung", "022-7301122"},
    {"P002", "Warung Bu Sari", "Jl. Kenanga 5, Cimahi", "081322004455"},
};

// The first operator has every right; the second only rental, return and cash.
inline constexpr char kOwner[] = "Admin";
inline constexpr char kOwnerPassword[] = "rahasia1";
inline constexpr char kCashier[] = "Kasir";
inline constexpr char kCashierPassword[] = "kasir123";

// The first customer rents the first six items, paying this much in cash and owing the
// rest; the second rents the next two for cash, paying with this note.
inline constexpr int kFirstRentalItems = 6;
inline constexpr char kPartCash[] = "100000";
inline constexpr char kSecondCash[] = "100000";

// The receipts' header, typed in the settings.
inline constexpr const char *kHeader[3] = {"Toko Gas Sinar Abadi",
                                           "Jl. Soekarno-Hatta 88, Bandung",
                                           "Telp. 022-5201234"};

// The rentals' day; the returns, payments and the rest come on the next.
inline QDateTime firstDay() { return QDateTime(QDate(2026, 12, 14), QTime(8, 30, 0)); }
inline QDateTime secondDay() { return QDateTime(QDate(2026, 12, 15), QTime(9, 0, 0)); }

} // namespace shopday

// The shop's day through the real windows, step after step, on the database that the
// kind's own test starts. Each step is a test function of its own, run in this order; a
// step that fails leaves the later ones failing too. Every step ends by checking the
// shop's rules on the database (shopFaults) and what it printed.
class ShopDayTest : public QObject
{
    Q_OBJECT

protected:
    // The kind's test calls this from its initTestCase, after its own set-up: installs
    // the seams and the page recorder, registers every window, sets the clock.
    void beginDay();
    // From its cleanupTestCase: closes every window left.
    void endDay();
    // Starts the program on an empty database of the kind, as its first start does: the
    // window asking for the first operator is shown when it returns.
    virtual void startOnEmptyDatabase() = 0;

    // The database the program works on.
    Connection &connection();
    // Fails the current step with every shop rule broken.
    void checkShopRules();
    // Fails the current step unless the cash book's stored income and expense add up to
    // these whole amounts.
    void checkCashTotals(const QString &in, const QString &out);
    // Opens the cash book by the ribbon; fails unless its totals show these amounts.
    void checkCashBookShows(const QString &in, const QString &out);
    // Closes the main window and signs the operator in anew; m_main is the new one.
    void switchOperator(const QString &name, const QString &password);
    // The pages a printout that opened after `fromPage` pages made.
    QList<int> newPages(int fromPage, const QString &document) const;
    // The texts of the boxes shown from the fromBox-th on.
    QStringList boxesSince(int fromBox) const;
    // The main window's open working window of that class, or nullptr.
    QWidget *child(const char *className) const;

    TestSeams m_seams;
    std::unique_ptr<PrintRecorder> m_printer;
    FrmUtama *m_main = nullptr;

    // What the steps made, for the later steps to check against.
    QStringList m_invoices;  // the two rental invoices, in order
    QStringList m_returns;   // the two return numbers, in order
    QString m_receivable;    // the invoice that was left partly on credit
    QString m_credit;        // its amount owed, as stored
    QStringList m_payments;  // the two payment numbers, in order

private slots:
    // Built in ShopDay.cpp.
    void newDatabaseWithTwoOperators();
    void tenItemsAndTwoCustomers();
    void secondOperatorRents();
    void itemsComeBackNextDay();
    // Built in ShopDayBooks.cpp.
    void receivablePaidInTwo();
    void expenseWithNewCategory();
    void listsAndReportsPrinted();
    void importAndExport();
};
