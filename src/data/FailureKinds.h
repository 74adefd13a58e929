#pragma once

#include "data/SqlError.h"

#include <QString>

// What made a statement fail, as far as the program tells causes apart.
struct Failure
{
    enum Cause { Other, TooLong, ConnectionLost, Locked, Damaged };
    Cause cause = Other;
    QString column; // of a value too long, when the database names it
};

// The cause of a failed statement, read from each database kind's own error: SQLite's
// extended result codes, the server's error numbers.
Failure sqliteFailureOf(const SqlError &error);
Failure serverFailureOf(const SqlError &error);
