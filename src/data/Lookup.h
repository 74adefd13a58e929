#pragma once

#include <QString>

#include <optional>
#include <utility>

class Connection;
class SqlError;

class RecordSet;

// Why a read failed, in the user's words; empty while it did not.
struct ReadFailure
{
    QString failure;             // why the read failed, in the user's words
    bool connectionLost = false; // the failure is the database out of reach
    bool failed() const { return !failure.isEmpty(); }
};

// How the last statement of rows ended: no failure when it ran and its rows, if any, were
// all there to read; else why not.
ReadFailure readFailureOf(const RecordSet &rows);
// Why a statement of a read on the connection failed with error.
ReadFailure readFailureOf(const SqlError &error, const Connection &connection);

// What a read gave: its value, or why it failed. Nothing read is never taken for nothing
// stored: a look-up answers found, not stored, or could not be read.
template <typename T>
struct Lookup : ReadFailure
{
    std::optional<T> found; // nothing when none is stored, or when the read failed

    static Lookup of(T value)
    {
        Lookup lookup;
        lookup.found = std::move(value);
        return lookup;
    }
    // No row came from rows: none is stored when the statement ran to its end, else the
    // read failed, and why.
    static Lookup without(const RecordSet &rows)
    {
        Lookup lookup;
        static_cast<ReadFailure &>(lookup) = readFailureOf(rows);
        return lookup;
    }
    // The failure of another read that this one needed; nothing found when it had none.
    static Lookup failedAs(const ReadFailure &failure)
    {
        Lookup lookup;
        static_cast<ReadFailure &>(lookup) = failure;
        return lookup;
    }
};
