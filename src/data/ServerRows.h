#pragma once

#include "data/RowSource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

class QSqlDriver;
struct st_mysql;
struct st_mysql_bind;
struct st_mysql_stmt;

// Whether the MariaDB client library that Qt's driver runs on is the one this program
// links, so that a statement may be run through our calls on the driver's connection.
// Found once, at the first asking, and kept.
bool driverRunsOurMariaDb(const QSqlDriver *driver);
// Tests make the driver's library another one, to see the rows read through the driver.
void setDriverRunsOurMariaDbForTests(bool ours);

// The rows of one statement on a server, read through the client library straight into
// buffers of our own, with the values the driver would give: the driver makes a value of
// its own for every column of every row, those no one reads included. Texts and date-times
// arrive as the server's text; each row's buffers are reused for the next.
class ServerRows : public RowSource
{
public:
    enum class Outcome {
        Read,        // the statement ran; its rows are there to read
        Failed,      // the server refused or failed it: error() says why
        NotHandled,  // it binds or gives values of a kind read only through the driver;
                     // nothing ran
    };

    enum class Delivery {
        AllFirst, // every row taken over as the statement runs, as the driver does
        AsRead,   // each row as it is read: the session is busy until the last one
    };

    ServerRows();
    ~ServerRows() override;
    ServerRows(const ServerRows &) = delete;
    ServerRows &operator=(const ServerRows &) = delete;

    // Prepares and runs a select on the driver's session; its rows come over as delivery says.
    Outcome run(const QSqlDriver *driver, const QString &sql, const QVariantList &parameters,
                Delivery delivery = Delivery::AllFirst);
    // Whether the server took the statement; a refused one never ran.
    bool wasPrepared() const { return m_prepared; }
    bool next() override;
    // The current row's column as the driver gives it.
    QVariant value(int column) const override;
    // The current row's column as the server sent it, UTF-8: a text, or a date-time in
    // the stored form. None for no value, or for a date-time that form does not hold.
    bool storedText(int column, QByteArrayView *text, bool *null) const override;
    bool readsStoredValues() const override { return true; }
    const ColumnList &columns() const override { return m_names; }
    // As the driver tells it, taken when the statement ran.
    int rowsAffected() const override;
    SqlError error() const override { return m_error; }

private:
    struct Column;
    bool takeColumns();
    void fail(const char *what);
    bool fetchWhole(int column);
    void release();

    st_mysql_stmt *m_statement = nullptr;
    st_mysql *m_mysql = nullptr; // the session it runs on
    std::vector<Column> m_columns;
    std::vector<st_mysql_bind> m_binds;
    ColumnList m_names;
    SqlError m_error;
    bool m_prepared = false;
    int m_affected = -1;
    bool m_onRow = false;
    bool m_done = false;
};
