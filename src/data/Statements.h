#pragma once

#include "data/SqlError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Connection;
class SqlDialect;

// Named columns and their values side by side, so that no placeholder can stray from
// its column.
class ColumnValues
{
public:
    ColumnValues &set(const QString &column, const QVariant &value);
    ColumnValues &set(const char *column, const QVariant &value);

    const QStringList &columns() const { return m_columns; }
    const QVariantList &values() const { return m_values; }

private:
    QStringList m_columns;
    QVariantList m_values;
};

// Conditions joined by AND, their values in the same order.
struct Where
{
    QStringList parts;
    QVariantList values;

    template <typename Condition>
    Where &add(const Condition &condition)
    {
        parts << condition.sql;
        values << condition.value;
        return *this;
    }
    QString sql() const { return parts.join(QLatin1String(" AND ")); }
};

// A statement's text with the values bound to its placeholders, in order.
struct Statement
{
    QString sql;
    QVariantList parameters;
};

// "SELECT a, b FROM table", the columns quoted in the dialect's way, in the order given,
// each date-time of the schema's in the stored text form on both kinds.
QString selectColumnsStatement(const SqlDialect &dialect, const QString &table,
                               const QStringList &columns);

Statement insertStatement(const QString &table, const ColumnValues &row);
// Sets the row's columns where keyColumn equals key, a stored one: the key's own
// comparison finds exactly its row.
Statement updateStatement(const QString &table, const ColumnValues &row,
                          const QString &keyColumn, const QVariant &key);
// Sets the row's columns where the condition holds; its values follow the row's.
Statement updateWhereStatement(const QString &table, const ColumnValues &row,
                               const QString &condition, const QVariantList &conditionValues);

// Sets the row's columns in the first row, in stored order, where the condition holds:
// a table without key may hold the same values twice, and one change is one row.
Statement updateFirstRowStatement(const SqlDialect &dialect, const QString &table,
                                  const ColumnValues &row, const Where &where);

// What a statement that returns no rows did.
struct WriteResult
{
    bool ok = false;
    int rowsAffected = 0;
    // Why it failed; no error when it never reached a database.
    SqlError error;
    QString errorText; // in plain words for the shop user

    // The failure of a write without a connection to run it on.
    static WriteResult notConnected();
};

WriteResult runWrite(Connection &connection, const Statement &statement);

// Makes a table of one text key column unless it exists, and gives the column to a
// table of that name that lacks it. The dialect decides the column's definition.
bool makeOneColumnTable(Connection &connection, const QString &table, const QString &column);

// The texts of one column of every row of a table, in the order the database gives;
// a row without the column gives an empty text.
QStringList columnTexts(Connection &connection, const QString &table, const QString &column);

// Whether a row of table other than the one of exceptKey holds key in column; a null
// exceptKey counts every row. Keys compare as a typed text is looked up: letter case
// aside for every letter, under the dialect's fold.
bool keyTaken(Connection &connection, const QString &table, const QString &column,
              const QString &key, const QString &exceptKey);
