#pragma once

#include <QString>

#include <array>
#include <memory>

class Connection;

// One table that the database-management dialog empties, with the texts of its action.
struct ClearableTable
{
    const char *link;     // the link's control name
    const char *caption;  // the link's text
    const char *table;    // the table emptied
    const char *key;      // its key column, nullptr where it has none
    const char *question; // asked before every run
    const char *success;  // shown when the table is empty
};

// The only tables that may be cleared; no other name ever reaches a delete.
const std::array<ClearableTable, 5> &clearableTables();

struct ClearResult
{
    bool cleared = false;
    int rowsDeleted = 0; // counted before the commit; nothing stays deleted on failure
    QString error;       // why it failed, for a log or a test; the user sees one text
};

// Empties one clearable table inside one transaction: either the table ends up empty or
// every row of it stays. A table with a key loses its rows by their keys, a few hundred
// to a statement, in the order read; one without loses them in one statement that must remove exactly the
// rows counted.
ClearResult clearTable(const std::shared_ptr<Connection> &connection,
                       const ClearableTable &table);
