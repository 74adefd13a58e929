#pragma once

#include "ChildProcess.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Connection;

// Two or more workstations saving rentals and returns on one database at the same moment.
// Each is a child process with a connection of its own, its own customer ("<prefix>-P1")
// and its own items ("<prefix>-T001"...). It rents one item, returns it as the return window
// would, and goes on to the next, every save at one moment and by one operator for all of
// them, so that only the database's day counter keeps the invoice numbers apart.

// The child's mode "workstation", arguments <kind> <target...> <prefix> <count>: kind
// "sqlite" with the file's path, or "server" with port, user, password and database. It
// says "READY" once connected, waits for a line on its standard input, then prints one
// line per save: "RENTAL SAVED <number>", "RENTAL FAILED <why>", "RETURN SAVED <number>"
// or "RETURN FAILED <why>". An item whose rental failed is not returned.
ChildModes workstationModes();

// The moment and the operator of every save.
QDateTime workstationMoment();
QString workstationOperator();

// Rentals per workstation: 200, or TIRVALO_WORKSTATION_SAVES for a longer run. The day
// counter has four digits, so two workstations get at most 4,999 each.
int workstationSaves();

// The target arguments of a workstation on a database file or on a server's database.
QStringList sqliteWorkstation(const QString &path);
QStringList serverWorkstation(int port, const QString &user, const QString &password,
                              const QString &database);

// Stores each prefix's customer and count items, all ready, on a database with the
// program's schema.
bool seedWorkstations(Connection &connection, const QStringList &prefixes, int count,
                      QString *error);

// What one workstation said it did.
struct WorkstationReport
{
    QString prefix;
    QStringList rentalsSaved;   // numbers, in the order saved
    QStringList returnsSaved;
    QStringList rentalFailures; // why, one per failed save
    QStringList returnFailures;
    QStringList itemsOut;       // rented, and their return failed
    int rentalsTried = 0;
    int returnsTried = 0;
};

struct WorkstationRun
{
    QList<WorkstationReport> desks;
    qint64 milliseconds = 0; // from the start line to the last workstation's end
    QString error;           // why the run itself did not complete; empty when it did
};

// Starts one workstation per prefix on the target and, once all are connected, calls
// beforeStart() (events are served while the workstations run, so it may set timers),
// releases them together and waits at most two minutes for them.
WorkstationRun runWorkstations(const QStringList &target, const QStringList &prefixes,
                               int count, const std::function<void()> &beforeStart = {});

// runWorkstations while `other` holds the database's write lock (a serialised transaction),
// taken once the workstations are connected and given back holdMs later. heldFirst says
// whether it was taken before they started, released whether it was given back before
// they all ended.
WorkstationRun runWithLockHeld(const QStringList &target, const QStringList &prefixes,
                               int count, const std::shared_ptr<Connection> &other, int holdMs,
                               bool *heldFirst, bool *released);

// Where the database disagrees with what the workstations said: a number drawn twice, a
// save reported saved but not stored or stored but not reported, a counter, item or
// customer that does not match the saves, or a broken rule of the shop. Empty when none.
QStringList workstationFaults(Connection &connection, const WorkstationRun &run);

// Where the workstations' own tallies do not add up: per workstation, rentals saved and
// failed that are not the count, returns saved and failed that are not the rentals saved, a
// save that failed for another reason than the database being held locked too long
// ("database sedang dikunci oleh program lain."), or more than mostFailed failed saves in
// all. Empty when none.
QStringList failedSaveFaults(const WorkstationRun &run, int count, int mostFailed);

// How many runs of one workstation's invoices the day's numbers fall into, in turn: 2 when
// one saved all its rentals before the other's first, so that nothing was tried at once.
int deskTurns(const WorkstationRun &run);

// Per workstation: saves tried, saved and failed with why, the numbers' range, the time.
QString describeRun(const QString &kind, const WorkstationRun &run);
