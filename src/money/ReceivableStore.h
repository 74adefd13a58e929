#pragma once

#include "data/Lookup.h"
#include "data/Statements.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

class Connection;
class SqlDialect;

// The columns of a receivable row, in the order a stored row keeps them.
const QStringList &receivableColumns();
// What a payment writes; every other column tells the row apart.
bool changesWithPayment(const QString &column);

// A receivable as it was read, once, when its payment was opened. The table has no key and
// rows may share a number, so a row is known by the values a payment does not change.
struct StoredReceivable
{
    QVariantList values; // in receivableColumns() order

    QVariant value(const char *column) const;
    QString text(const char *column) const { return value(column).toString(); }
    bool isEmpty() const { return values.isEmpty(); }
};

// What the receivables list is narrowed to: a period of whole days and the customer code
// as typed into its box.
struct ReceivableFilter
{
    QDate from;
    QDate to;
    QString customer;
};

// The unpaid receivables of the period (from the first day's start to the start of the day
// after the last), of every customer when the code reads "SEMUA" in any case between blanks,
// otherwise of exactly that code; ordered by number, the columns in receivableColumns()
// order. A row without a status is not unpaid.
Statement receivableListStatement(const SqlDialect &dialect, const ReceivableFilter &filter);
// The unpaid receivables of the period whose number, customer code, customer name and note
// joined contain the typed text, of every customer; the columns as the list's.
Statement receivableSearchStatement(const SqlDialect &dialect, const QDate &from,
                                    const QDate &to, const QString &typed);

// The first row that still has the listed row's unchanging values, as it is stored now;
// nothing found when it is gone, a failure when it cannot be read.
Lookup<StoredReceivable> readReceivable(Connection &connection,
                                               const StoredReceivable &listed);

// An amount after a payment, exactly, whatever its size, as plain number text: the first
// text's number plus (or less) the cash's, each read as amounts are read. Empty when either
// is no finite number.
QString amountPlusCash(const QString &amount, const QString &tunai);
QString amountLessCash(const QString &amount, const QString &tunai);

// What the payment dialog hands to the save, each field as the dialog holds it.
struct PaymentInput
{
    QString paymentNumber;
    QDate date;
    QString tunai; // as typed; stored so in the instalment row
    QString operatorName;
};

struct PaymentSave
{
    enum Outcome {
        Saved,
        CashRefused, // no amount above nothing, or one no text column can hold
        Changed,     // gone, paid up or paid meanwhile: to be opened again
        Failed
    };
    Outcome outcome = Failed;
    QString paid;    // the new paid total, as stored, when saved
    QString balance; // the new balance, as stored, when saved
    QString error;   // why nothing was written, in plain words
};

// Pays the receivable: its paid total, balance and status, the cash-book income row and the
// instalment row, whole or not at all, one save at a time against the database. The row is
// read again first; when it is no longer as it was read, nothing is written.
PaymentSave savePayment(Connection &connection, const StoredReceivable &receivable,
                        const PaymentInput &input);
