#pragma once

#include "data/Statements.h"

#include <QString>
#include <QVariantList>

class Connection;
class RecordSet;

// Runs a save's statements in turn inside its transaction; the first that fails ends the
// save, and every later step does nothing, so the caller rolls back with that reason.
class SaveWriter
{
public:
    explicit SaveWriter(Connection &connection) : m_connection(connection) {}

    bool run(const Statement &statement);
    bool select(RecordSet &rows, const QString &sql, const QVariantList &parameters = {});
    // Runs sql, or fallback where the database refused sql unrun, as one naming a column
    // that this database lacks.
    bool selectOr(RecordSet &rows, const QString &sql, const QString &fallback);
    bool ok() const { return !m_failed; }
    // Why the save failed, in plain words.
    QString error() const { return m_error; }

private:
    void fail(const QString &reason);

    Connection &m_connection;
    bool m_failed = false;
    QString m_error;
};
