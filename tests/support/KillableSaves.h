#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;

// The four saves that must never be left half-written, each run on a database seeded for
// it, so that a test can cut one short at any statement and check what the database
// then holds.
enum class SaveKind { Rental, Return, Payment, Import };

QString saveKindName(SaveKind kind);          // "rental", "return", "payment", "import"
bool saveKindByName(const QString &name, SaveKind *kind);

// The moment every save of these tests is made at.
QDateTime saveMoment();

// Stores, on a database with the program's schema, what the saves need: the customers,
// the ten items to rent, two open rentals of four items each to return (one after the
// other), their receivables to pay, and the import's added columns.
bool seedForSaves(Connection &connection, QString *error);

// Runs one save of the kind on a seeded database: a rental of ten items on credit, a
// return of the four items out, a payment of part of the receivable, an import of
// importRows new items. "SAVED <number>" when it saved, "FAILED <why>" when it did not.
QString runSave(Connection &connection, SaveKind kind, int importRows = 1000);

// The number the next save of the kind gets on the seeded database after `saved` saves of
// it ("" for the import, which numbers nothing).
QString expectedNumber(SaveKind kind, int saved);
