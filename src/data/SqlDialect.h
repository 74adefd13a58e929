#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

enum class ColumnType { Text, DateTime, LongText };

// What differs between the SQL of the two database kinds. No window asks which
// kind it runs on; it asks its connection's dialect.
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;

    virtual QString name() const = 0;
    // A column definition for create and add statements. tableTextColumns is the
    // number of text columns of the whole table, for servers with a row-size limit;
    // a key column is always one that a key can be made on.
    virtual QString columnDefinition(const QString &column, ColumnType type, bool key,
                                     int tableTextColumns) const = 0;
    // Adds a missing key column to an existing table, keeping its rule where the
    // table allows it.
    virtual bool addKeyColumn(QSqlDatabase db, const QString &table, const QString &definition,
                              const QString &column) const = 0;
    // Options after the closing parenthesis of a create-table statement.
    virtual QString tableOptions() const = 0;
    // Rows of (table, column) of every table, columns in table order.
    virtual QString columnsQuery() const = 0;
    // Expressions joined as text, an empty (NULL) one counting as empty text.
    virtual QString joinText(const QStringList &expressions) const = 0;
    virtual QString quoteName(const QString &name) const = 0;
    // Whether schema statements may run inside one transaction.
    virtual bool transactionalSchema() const = 0;
    // Whether the database compares table names without regard to letter case; where
    // it does not, every table is made under the one name the program uses.
    virtual bool tableNamesIgnoreCase() const = 0;
    // Starts a transaction that takes the write lock at once, so that a save that
    // reads before it writes cannot fail half-way on another writer.
    virtual bool beginTransaction(QSqlDatabase db) const = 0;
};

const SqlDialect &sqliteDialect();
const SqlDialect &mariaDbDialect();
