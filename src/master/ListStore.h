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
// The row of one key, bound to it.
QString rowByKeyStatement(const QString &table, const QString &keyColumn);

WriteResult deleteRow(Connection &connection, const QString &table, const QString &keyColumn,
                      const QVariant &key);
