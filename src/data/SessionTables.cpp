/*
 * Makes temporary copies of schema tables on a connection and makes them again when its session is
 * replaced, as temporary tables end with their session. keep() registers the table names and a
 * refill with the connection, then creates the tables; rebuild() creates them anew and runs the
 * refill.
 */
#include "data/SessionTables.h"

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"

std::shared_ptr<SessionTables> SessionTables::keep(const std::shared_ptr<Connection> &connection,
                                                   const QStringList &tables, Refill refill)
{
    std::shared_ptr<SessionTables> kept(new SessionTables(connection, tables, std::move(refill)));
    // Without a connection the object is still returned, but no table is made.
    if (!connection)
        return kept;
    // Told before the tables are made: a connection found gone while they are made makes
    // them on its new session too.
    connection->m_sessionTables.push_back(kept);
    makeTemporaryTables(*connection, tables);
    return kept;
}

SessionTables::SessionTables(const std::shared_ptr<Connection> &connection,
                             const QStringList &tables, Refill refill)
    : m_connection(connection)
    , m_tables(tables)
    , m_refill(std::move(refill))
{
}

bool SessionTables::rebuild(Connection &connection)
{
    // The refill runs only once all the tables were made; having none counts as success.
    if (!makeTemporaryTables(connection, m_tables))
        return false;
    return !m_refill || m_refill(connection);
}

bool makeTemporaryTables(Connection &connection, const QStringList &tables)
{
    // The server's dialect, and with it the collation of the columns, is known once open.
    if (!connection.ensureOpen())
        return false;
    const SqlDialect &dialect = connection.dialect();
    bool made = true;
    // Going through the schema gives its creation order, and a name it does not know is passed
    // over.
    for (const SchemaTable &table : schemaTables()) {
        if (!tables.contains(table.name))
            continue;
        QStringList parts;
        for (const SchemaColumn &column : table.columns)
            parts << dialect.columnDefinition(column.name, column.type, column.key,
                                              table.textColumnCount());
        // The statement stands before "&& made", so one failure does not keep the remaining tables
        // from being tried. A table already there keeps its rows.
        made = executeSql(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (%2)%3")
                              .arg(dialect.quoteName(table.name),
                                   parts.join(QLatin1String(", ")), dialect.tableOptions()),
                          {}, connection.shared_from_this())
               && made;
    }
    return made;
}
