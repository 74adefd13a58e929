#include "data/SqliteRows.h"

#include "data/DriverTypes.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

SqliteRows::SqliteRows(QSqlQuery &query, sqlite3_stmt *statement)
    : m_query(query)
    , m_statement(statement)
    , m_columns(columnListOf(query.record()))
    , m_count(sqlite3_column_count(statement))
{
}

bool SqliteRows::next()
{
    if (m_done)
        return false; // a step past the end would run the statement again
    if (!m_started) {
        // The driver's run of the statement stopped on its first row.
        m_started = true;
        m_done = sqlite3_data_count(m_statement) == 0;
        return !m_done;
    }
    const int step = sqlite3_step(m_statement);
    if (step == SQLITE_ROW)
        return true;
    m_done = true;
    if (step != SQLITE_DONE) {
        sqlite3 *db = sqlite3_db_handle(m_statement);
        m_error = SqlError(QStringLiteral("Unable to fetch row"),
                           QString::fromUtf8(sqlite3_errmsg(db)), SqlError::StatementError,
                           QString::number(sqlite3_extended_errcode(db)));
    }
    return false;
}

QVariant SqliteRows::value(int column) const
{
    if (!m_started || m_done || column < 0 || column >= sqlite3_data_count(m_statement))
        return {};
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(m_statement, column));
    }
    default: {
        const auto *text =
            reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text ? text : "", sqlite3_column_bytes(m_statement, column));
    }
    }
}

bool SqliteRows::storedText(int column, QByteArrayView *text, bool *null) const
{
    *null = false;
    // On a row every column of the statement has a value: no call asks how many.
    if (!m_started || m_done || column < 0 || column >= m_count)
        return false;
    // The column's value taken once: its type, text and length are then read without
    // entering the connection again for each.
    sqlite3_value *value = sqlite3_column_value(m_statement, column);
    const int type = value ? sqlite3_value_type(value) : SQLITE_NULL;
    if (type != SQLITE_TEXT) {
        *null = value && type == SQLITE_NULL;
        return false;
    }
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    *text = QByteArrayView(bytes ? bytes : "", sqlite3_value_bytes(value));
    return true;
}

void SqliteRows::storedTexts(const int *columns, int count, QByteArrayView *texts,
                             char *kinds) const
{
    const bool onRow = m_started && !m_done;
    for (int k = 0; k < count; ++k) {
        const int column = columns[k];
        kinds[column] = 0;
        if (!onRow || column < 0 || column >= m_count)
            continue;
        sqlite3_value *value = sqlite3_column_value(m_statement, column);
        const int type = value ? sqlite3_value_type(value) : SQLITE_NULL;
        if (type != SQLITE_TEXT) {
            kinds[column] = value && type == SQLITE_NULL ? 2 : 0;
            continue;
        }
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        texts[column] = QByteArrayView(bytes ? bytes : "", sqlite3_value_bytes(value));
        kinds[column] = 1;
    }
}

int SqliteRows::rowsAffected() const
{
    return m_query.numRowsAffected();
}
