#include "data/FailureKinds.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// The column named by pattern's first group in the engine's text, if it names one.
QString namedColumn(const QString &text, const char *pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(QLatin1String(pattern)).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

int errorNumber(const SqlError &error)
{
    bool ok = false;
    const int number = error.nativeErrorCode().toInt(&ok);
    return ok ? number : -1;
}

} // namespace

Failure sqliteFailureOf(const SqlError &error)
{
    const int code = errorNumber(error);
    // Extended result codes keep the primary code in their low byte.
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return {Failure::Locked, {}};
    // A page of the file no longer holds what SQLite wrote there.
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return {Failure::Damaged, {}};
    // The file cannot be read or written where it was opened: its share went away, or
    // it came back as another file. Another file that cannot be opened (a copy's
    // target, named in the text) says nothing of this one.
    if (primary == SQLITE_IOERR || code == SQLITE_READONLY_DBMOVED
        || (primary == SQLITE_CANTOPEN
            && !error.databaseText().startsWith(QLatin1String("unable to open database:"))))
        return {Failure::ConnectionLost, {}};
    if (code == SQLITE_CONSTRAINT_CHECK) {
        // The schema's only check on text columns is their length.
        const QString column = namedColumn(error.databaseText(), R"re(length\("([^"]+)"\))re");
        if (!column.isEmpty())
            return {Failure::TooLong, column};
    }
    return {};
}

Failure serverFailureOf(const SqlError &error)
{
    switch (errorNumber(error)) {
    case 1406: // data too long for a VARCHAR column
        return {Failure::TooLong, namedColumn(error.databaseText(), R"(column '([^']+)')")};
    case 4025: // a column's own length check, named after the column
        return {Failure::TooLong, namedColumn(error.databaseText(), "CONSTRAINT `([^`]+)`")};
    case 2002: // no server at the socket
    case 2003: // no server at the address
    case 2006: // server has gone away
    case 2013: // lost connection during a statement
    case 2055: // lost connection at its start
    case 1927: // the session was killed
        return {Failure::ConnectionLost, {}};
    case 1205: // lock wait timeout
    case 1213: // deadlock
        return {Failure::Locked, {}};
    }
    return {};
}
