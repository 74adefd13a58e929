#pragma once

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
