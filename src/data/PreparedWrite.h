#pragma once

#include "data/SqlError.h"

#include <QString>
#include <QVariantList>

#include <memory>

class Connection;

// A write prepared once and run with one set of values after another, as a save inside
// its transaction writes many rows. It runs on the session it was prepared on, and never
// twice for one set of values: the first may have landed.
class PreparedWrite
{
public:
    PreparedWrite(std::shared_ptr<Connection> connection, const QString &sql);
    ~PreparedWrite();
    PreparedWrite(const PreparedWrite &) = delete;
    PreparedWrite &operator=(const PreparedWrite &) = delete;

    // Whether the database took the statement; error() says why not.
    bool isPrepared() const { return m_prepared; }
    // Runs it with the values bound to its placeholders in order; false when it failed.
    bool run(const QVariantList &values = {});
    // Lets the last run's statement go, as before the transaction commits.
    void finish();
    // The rows the last run changed.
    int rowsAffected() const;
    // Why the statement was refused or its last run failed.
    SqlError error() const;

private:
    struct Query;
    // Declared first so that the query is gone before the connection.
    std::shared_ptr<Connection> m_connection;
    std::unique_ptr<Query> m_query;
    bool m_prepared = false;
    bool m_unreached = false; // the connection could not be opened to prepare it
};
