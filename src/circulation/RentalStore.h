#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Connection;

// One basket row as the rental window lists it; the price as a number, stored in its
// plain form, which is the text the basket shows.
struct RentalRow
{
    QString kode;
    QString nama;
    QString isi;
    double hargaSewa = 0;
};

// What the rental window hands to the save: texts as the window holds them, amounts as
// numbers.
struct RentalInput
{
    // The confirmed customer's code; the rows carry the code as stored.
    QString customerCode;
    QString customerName;
    QString customerAddress;
    QString customerPhone;
    QList<RentalRow> rows;
    QString mode; // the payment mode's text, unchanged
    // The cash taken, the change given and the debt left, as the payment computed them.
    double tunai = 0;
    double kembali = 0;
    double piutang = 0;
    QString operatorName;
    // Read once by the caller, so that the counter's day, the invoice and every row
    // date come from one moment.
    QDateTime now;
};

struct RentalSaveResult
{
    enum Outcome {
        Saved,
        ItemNotFree, // out, or still named by an open rental
        ItemTwice,   // in the basket more than once
        ItemGone,    // no longer stored
        PriceBelowZero, // in the basket or as stored
        CustomerGone,
        Failed
    };
    Outcome outcome = Failed;
    QString faktur; // the invoice number, when saved
    QString which;  // the item or customer code refused
    QString error;  // why it failed, in plain words
};

// The invoice number of the day's counter-th rental saved at now by the operator.
QString invoiceNumber(qint64 counter, const QDateTime &now, const QString &operatorName);

// Saves the rental whole or not at all: the day counter, the items, the customer, the
// open rentals, the cash book, the receivable and the circulation log, one save at a
// time against the database. Refused or failed, nothing is written.
RentalSaveResult saveRental(Connection &connection, const RentalInput &input);
