#pragma once

#include "data/Statements.h"

#include <QString>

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
// not paid. The return and the payments find them by that code.
enum class CustomerOpen { Nothing, Rentals, Receivable };
CustomerOpen customerOpenUnderCode(Connection &connection, const QString &code);

// The rows of a choice list of the customer dialog (classes, faculties...), as texts of
// their column.
QStringList choiceValues(Connection &connection, const QString &table, const QString &column);
