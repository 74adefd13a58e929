#pragma once

#include "data/Lookup.h"
#include "data/Statements.h"

#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The fields of a customer as the entry dialog saves them; the markup as stored text.
struct CustomerFields
{
    QString kode;
    QString nama;
    QString alamat;
    QString telpon;
    QString keterangan;
    QString markup;
};

// A new customer starts without a rating.
WriteResult insertCustomer(Connection &connection, const CustomerFields &customer);
// Saves customer over the row of oldCode; the rating stays as it is.
WriteResult updateCustomer(Connection &connection, const QString &oldCode,
                           const CustomerFields &customer);

// Whether another customer than the one of exceptCode holds code (a null exceptCode
// counts every customer), letter case aside for every letter.
bool customerCodeTaken(Connection &connection, const QString &code, const QString &exceptCode);

// What is still open under a customer's code: rentals not returned, or a receivable
// not paid. The return and the payments find them by that code. A failure when that
// could not be read.
enum class CustomerOpen { Nothing, Rentals, Receivable };
Lookup<CustomerOpen> customerOpenUnderCode(Connection &connection, const QString &code);

// The rows of a choice list of the customer dialog (classes, faculties...), as texts of
// their column.
QStringList choiceValues(Connection &connection, const QString &table, const QString &column);

// What customerCodes reads: the code column alone, in the order the database gives.
Statement customerCodesStatement();
// Every customer's code as stored, in the order the database gives; none when the table
// cannot be read.
std::optional<QStringList> customerCodes(Connection &connection);

// A customer's contact as the filters of the money windows show it.
struct CustomerContact
{
    QString kode;
    QString nama;
    QString alamat;
    QString telpon;
};
// The first customer whose code equals code (letter case aside), each field as stored and
// empty for a NULL; nothing found when there is no such customer, a failure when the
// table cannot be read.
Lookup<CustomerContact> customerContact(Connection &connection, const QString &code);
