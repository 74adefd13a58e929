#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class Connection;

// Temporary tables that a piece of work keeps on one connection. A new session holds none
// of the last one's, so the connection, whenever it opens a new one (after it went away or
// was opened again), makes them there and has them filled again before its next statement:
// whoever reads or writes them never needs to know that the session changed.
class SessionTables
{
public:
    // Fills the tables, made empty on a new session, with what the work had in them.
    using Refill = std::function<bool(Connection &)>;

    // The schema's tables of those names as temporary tables of the connection: made on
    // its session now, and made and refilled on each new one while the object lives.
    static std::shared_ptr<SessionTables> keep(const std::shared_ptr<Connection> &connection,
                                               const QStringList &tables, Refill refill);

    // Null once the connection is gone.
    std::shared_ptr<Connection> connection() const { return m_connection.lock(); }

private:
    friend class Connection;

    SessionTables(const std::shared_ptr<Connection> &connection, const QStringList &tables,
                  Refill refill);
    // On a new session of the connection; false when it could not be done.
    bool rebuild(Connection &connection);

    std::weak_ptr<Connection> m_connection;
    QStringList m_tables;
    Refill m_refill;
};

// Makes the schema's tables of those names as temporary tables on the connection's session
// of this moment, unless they are there; false when one could not be made.
bool makeTemporaryTables(Connection &connection, const QStringList &tables);
