#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The four saves that must never be left half-written, each run on a database seeded for
// it, so that a test can cut one short at any statement and check what the database
// then holds.
enum class SaveKind { Rental, Return, Payment, Import };

// The rows an import stores unless told otherwise.
constexpr int kSaveImportRows = 1000;

// Every kind, in the order the tests go through them.
const QList<SaveKind> &allSaveKinds();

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
QString runSave(Connection &connection, SaveKind kind, int importRows = kSaveImportRows);

// The number the next save of the kind gets on the seeded database after `saved` saves of
// it ("" for the import, which numbers nothing).
QString expectedNumber(SaveKind kind, int saved);

// The line runSave gives when the save saved after `saved` earlier saves of its kind; an
// import over the rows one already stored adds none.
QString savedLine(SaveKind kind, int saved, int importRows = kSaveImportRows);

// The fewest statements a sound save of the kind runs, on either kind of database: its
// reads, every row it writes, BEGIN and COMMIT. A count below it means statements went
// uncounted, and so were never cut or killed at.
int fewestStatements(SaveKind kind, int importRows = kSaveImportRows);

// Where to cut or kill a run of `last` counted steps: 1 to last + 1, the point past the
// end included. Every one for the short saves, or for all when TIRVALO_ALL_POINTS is 1;
// for the import the first `first`, every step-th and the last few.
QList<int> cutPoints(SaveKind kind, int last, int first = 10, int step = 50);
