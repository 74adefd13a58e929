#pragma once

#include "base/CompactRows.h"
#include "data/Statements.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Connection;
class RecordSet;

// What the read of a list gave: every row of its statement, or why the read failed.
struct ListRead
{
    std::optional<CompactRows> rows; // none when the read failed
    QString failure;                 // why it failed, in the user's words
    bool connectionLost = false;     // the failure is the database out of reach
    bool brokeOff = false;           // it failed while the statement ran
    bool unreadable = false;         // the database was locked or its file damaged
    bool failed() const { return !rows; }
    // The statement could not run on the database it reached, as on one that lacks a table.
    bool refused() const { return failed() && !connectionLost && !brokeOff && !unreadable; }
};

// Runs the statement on the connection and gives readRows the open record set, set to
// read the database's own values, to make the rows from; readRows runs nothing else on the
// connection, whose session on a server sends these rows until the last is read. A read
// that breaks off part way fails as one that never started: the rows read before the break
// are not all there are. On a server, the memory the read lets go goes back to the system
// at the event loop's next turn.
ListRead readList(const std::shared_ptr<Connection> &connection, const Statement &statement,
                  const std::function<CompactRows(RecordSet &)> &readRows);
