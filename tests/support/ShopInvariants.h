#pragma once

#include <QString>
#include <QStringList>

class Connection;

// What a shop owner checks after any day's work, on either kind of database. Each rule
// broken is told in one line; empty when every rule holds:
// - an item is out exactly when one open rental names it, with the same renter and day,
//   and a ready item names no renter;
// - a receivable's balance is its total less its payments, its paid amount their sum,
//   and it is paid up exactly when nothing is left;
// - every payment and every rental has its one cash-book row, of the payment's amount;
// - the day counter has one row a day, equal to that day's rentals in the circulation
//   log, and no invoice or return number is logged twice. (A payment number may repeat:
//   it is drawn from the month and the clock's second.)
QStringList shopFaults(Connection &connection);

// Every table's rows, each as "table|value|value...", sorted: two dumps are equal
// exactly when the databases hold the same rows.
QStringList tableDump(Connection &connection);
