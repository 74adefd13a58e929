#pragma once

#include <QString>

// A SQLite file with one page overwritten, as a failing disk or an interrupted copy
// leaves it: SQLite then reports the file damaged at each statement that reads the page.

// The first page of the named table or index of the program's open database.
int rootPageOf(const QString &name);

// Closes the program's connection, overwrites the named table's or index's first page of
// file with bytes that no page holds, and opens the connection again. Empty when done,
// else why not.
QString damagePage(const QString &file, const QString &name);
