#pragma once

#include "data/Lookup.h"
#include "data/Statements.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class Connection;
class SessionTables;
class SqlDialect;

// The return in progress lives in two work tables: the confirmed customer's items still
// out (TEMPORER_KEMBALI1) and the items chosen for return (TEMPORER_KEMBALI2). Each
// connection has its own, made as temporary tables under the schema's names, so that two
// workstations on one server never see or empty each other's return.

// Makes both work tables on this connection unless they are there; false when they could
// not be made.
bool prepareReturnWorkTables(Connection &connection);

// Deletes every row of one work table (Tbl::TEMPORER_KEMBALI1 or 2) on this connection.
bool emptyReturnWorkTable(Connection &connection, const QString &table);

// Empties the items-out table and copies the customer's open rentals into it, in the
// order they were stored. customerKode is the confirmed customer's stored code; the
// rental rows are found by it, letter case aside. False when that could not be done, and
// why in failure when asked.
bool copyOpenRentalsToWork(Connection &connection, const QString &customerKode,
                           ReadFailure *failure = nullptr);

// One item still out, as the lists show it.
struct ItemStillOut
{
    QString kode;
    QString nama;
};

// The items-out list of the customer: BarangKode and BarangNama of the work rows, in
// stored order. The lookup dialog lists the same statement. Empty when they could not be
// read, and why in failure when asked.
Statement itemsStillOutStatement(const SqlDialect &dialect, const QString &customerKode);
QList<ItemStillOut> itemsStillOut(Connection &connection, const QString &customerKode,
                                  ReadFailure *failure = nullptr);

// The first item still out of the customer whose code equals typed, untrimmed, as the
// database compares text; nothing found when none is.
Lookup<ItemStillOut> findItemStillOut(Connection &connection, const QString &customerKode,
                                      const QString &typed);

// Moves one item into the return: the customer's first open rental of the item (by
// customer and item code) is copied to the return table and one work row of the item
// leaves the items-out table. When no open rental is found any more, or no work row of
// the item is left, nothing moves. Whether an item moved; why not in failure, when asked,
// for a move that could not be done, never for one that found nothing to move.
bool moveItemToReturn(Connection &connection, const QString &customerKode,
                      const QString &itemCode, ReadFailure *failure = nullptr);

// One row of the return list, each field as stored.
struct ReturnListRow
{
    QString kode;
    QString nama;
    QString isi;
    QString hargaSewa;
    QVariant tanggalSewa; // as read; see DaysOut.h
    QString kodeKhusus;
};

// The customer's rows of the return table, in the order they were chosen; empty when they
// could not be read, and why in failure when asked.
QList<ReturnListRow> returnListRows(Connection &connection, const QString &customerKode,
                                    ReadFailure *failure = nullptr);

// The number that the next return would be saved under: "TRK" and one above the highest
// number that any TRK code carries after its first three characters (digits only, of any
// length, blanks around them removed); codes that carry no such number are passed over.
// "TRK1" when none does. Reading the whole rest of the code, a number grown past ten
// digits is never drawn twice.
QString nextReturnNumber(Connection &connection);

// One returned item, as the return list holds it.
struct ReturnedItem
{
    QString kode;       // the list's "KODE" cell
    QString kodeKhusus; // the list's hidden "KODE KHUSUS" cell
};

struct ReturnInput
{
    QString customerCode; // the confirmed customer's stored code
    QString customerName; // as shown
    QList<ReturnedItem> items;
    QString operatorName;
    // Read once by the caller: the customer's last return, the TRK date and the log.
    QDateTime now;
};

struct ReturnSaveResult
{
    bool saved = false;
    QString number; // the return number saved under
    QString error;  // why it failed, in plain words
    // Items of the input whose open rental for this customer was gone by the save (returned
    // at another desk meanwhile): not returned again, nor counted; their codes, in order.
    // Also when that left nothing to save.
    QStringList alreadyReturned;
};

// Saves the return whole or not at all, one save at a time against the database: the
// number is drawn inside, each item's open rental for the customer is read again, then the
// items still out become ready, the customer's last return is stamped, their open rentals
// are deleted, the TRK row and the circulation log are added. When none is out any more,
// nothing is saved and the error names them.
ReturnSaveResult saveReturn(Connection &connection, const ReturnInput &input);

// Why a return saved nothing: its items were all returned at another desk.
QString alreadyReturnedText(const QStringList &codes);

// The return in progress on one connection: its work tables and what was put in them, so
// that a new session of the connection has them back before its next statement: the
// customer's items still out, and the items chosen. An item returned at another desk
// meanwhile is out no more and is not chosen again.
class ReturnWork
{
public:
    // Makes the work tables on the connection.
    explicit ReturnWork(const std::shared_ptr<Connection> &connection);
    ~ReturnWork();
    ReturnWork(const ReturnWork &) = delete;
    ReturnWork &operator=(const ReturnWork &) = delete;

    // Null once the connection is gone.
    std::shared_ptr<Connection> connection() const;

    // copyOpenRentalsToWork for the customer, with nothing chosen yet.
    bool takeItemsOut(Connection &connection, const QString &customerKode,
                      ReadFailure *failure = nullptr);
    // Empties the return table.
    bool emptyChosen(Connection &connection);
    // moveItemToReturn for the customer whose items were taken out.
    bool choose(Connection &connection, const QString &itemCode, ReadFailure *failure = nullptr);
    // The return is saved or set aside: a new session needs none of its rows.
    void end();
    // Whether a customer's items are taken out and the return not yet ended.
    bool inProgress() const { return !m_taken->customer.isEmpty(); }
    // Fills both tables again from the customer's open rentals and the items chosen.
    bool refill(Connection &connection);
    // Runs after the connection filled the tables again on a new session of its own
    // accord, so that what shows them may read them anew (an item another desk returned
    // meanwhile is no longer among them).
    void whenRefilled(std::function<void()> refilled);

private:
    struct Taken
    {
        QString customer; // empty while no return is in progress
        QStringList chosen;
        std::function<void()> refilled;
    };
    static bool refillTaken(Connection &connection, Taken &taken);

    std::shared_ptr<Taken> m_taken;
    std::shared_ptr<SessionTables> m_tables;
};
