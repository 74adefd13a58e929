#pragma once

#include "data/ListRead.h"
#include "data/Statements.h"

#include <QString>
#include <QStringList>

class Connection;
class SqlDialect;

// The statements of a list window over one table, ordered by its key column.

// Every row of table.
QString allRowsStatement(const QString &table, const QString &keyColumn);
// The rows whose fields, joined, contain typed, letter case aside.
Statement searchStatement(const SqlDialect &dialect, const QString &table,
                          const QStringList &fields, const QString &typed,
                          const QString &keyColumn);
// The row of one key, bound to it. The key is a stored one, as the list shows it, so the
// key's own comparison finds exactly its row; a file may hold keys that differ only in
// the case of a letter beyond ASCII, which a typed text's lookup takes as one.
QString rowByKeyStatement(const QString &table, const QString &keyColumn);
// Deletes the row of a stored key, by the key's own comparison.
WriteResult deleteRow(Connection &connection, const QString &table, const QString &keyColumn,
                      const QVariant &key);

// The rows of a list: each result row's position (from 1, no dot) and then its columns
// as stored. The statement's text is kept as the last one a list opened.
ListRead lookupRows(const std::shared_ptr<Connection> &connection, const Statement &statement);

// The item dialog's lists of categories, sources and publishers: one text column each.
bool makeLookupTable(Connection &connection, const QString &table, const QString &column);
QStringList lookupValues(Connection &connection, const QString &table, const QString &column);
// The same values as a list's rows, each after its position (from 1).
ListRead lookupValueRows(const std::shared_ptr<Connection> &connection, const QString &table,
                         const QString &column);
// A value listed already (in any letter case, as a typed text is looked up) or too long
// is refused.
bool addLookupValue(Connection &connection, const QString &table, const QString &column,
                    const QString &value);
WriteResult deleteLookupValue(Connection &connection, const QString &table,
                              const QString &column, const QString &value);
