#include "data/SqliteRows.h"

#include <QDateTime>
#include <QMutex>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Every SqliteRows with a statement, so that a connection closing finds those on its
// handle: SQLite refuses to close a handle with a statement of ours left on it.
QMutex &liveMutex()
{
    static QMutex mutex;
    return mutex;
}

std::vector<SqliteRows *> &live()
{
    static std::vector<SqliteRows *> rows;
    return rows;
}

// A parameter bound as Qt's SQLite driver binds it: NULL for no value and for a null text,
// bytes as a blob, whole and fractional numbers as such, a date-time and a time in the
// driver's text forms, anything else as its text.
int bindValue(sqlite3_stmt *statement, int at, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, at);
    const auto bindText = [statement, at](const QString &text) {
        return sqlite3_bind_text16(statement, at, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    };
    switch (value.metaType().id()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, at, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, at, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, at, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, at, value.toLongLong());
    case QMetaType::QDateTime:
        return bindText(value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    default:
        return bindText(value.toString());
    }
}

// The text the driver prepares: each "?" outside quotes named by its place, ":0", ":1" and
// on, so that the columns of an expression with a parameter are named as the driver names
// them.
QString driverText(const QString &sql)
{
    QString text;
    text.reserve(sql.size() + sql.size() / 4);
    QChar closing;
    int count = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!closing.isNull()) {
            if (c == closing) {
                if (closing == u']' && i + 1 < sql.size() && sql.at(i + 1) == closing)
                    text += sql.at(++i);
                else
                    closing = QChar();
            }
            text += c;
        } else if (c == u'?') {
            text += u':' + QString::number(count++);
        } else {
            if (c == u'\'' || c == u'"' || c == u'`')
                closing = c;
            else if (c == u'[')
                closing = u']';
            text += c;
        }
    }
    return text;
}

} // namespace

sqlite3 *sqliteHandleOf(const QSqlDriver *driver)
{
    if (!driver || !driver->isOpen())
        return nullptr;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

SqliteRows::SqliteRows(sqlite3 *db, const QString &sql, const QVariantList &parameters)
    : m_db(db)
{
    const QString text = driverText(sql);
    const int prepared = sqlite3_prepare16_v2(db, text.utf16(),
                                              int(text.size() * sizeof(QChar)), &m_statement,
                                              nullptr);
    if (prepared != SQLITE_OK) {
        fail("Unable to execute statement");
        return;
    }
    m_prepared = true;
    if (!m_statement) { // no statement in the text: nothing to run
        m_ran = true;
        return;
    }
    {
        QMutexLocker lock(&liveMutex());
        live().push_back(this);
    }
    m_count = sqlite3_column_count(m_statement);
    QStringList names;
    for (int c = 0; c < m_count; ++c)
        names << QString::fromUtf8(sqlite3_column_name(m_statement, c)).remove(u'"');
    m_columns = ColumnList(names);
    if (sqlite3_bind_parameter_count(m_statement) != parameters.size()) {
        m_error = SqlError(QStringLiteral("Parameter count mismatch"), QString(),
                           SqlError::StatementError);
        finish();
        return;
    }
    for (int i = 0; i < parameters.size(); ++i)
        if (bindValue(m_statement, i + 1, parameters.at(i)) != SQLITE_OK) {
            fail("Unable to bind parameters");
            return;
        }
    const int step = sqlite3_step(m_statement);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        fail("Unable to fetch row");
        return;
    }
    m_ran = true;
    m_affected = sqlite3_changes(db);
    m_onRow = step == SQLITE_ROW;
    if (!m_onRow)
        finish();
}

SqliteRows::~SqliteRows()
{
    finish();
}

void SqliteRows::fail(const char *what)
{
    m_error = SqlError(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(m_db)),
                       SqlError::StatementError,
                       QString::number(sqlite3_extended_errcode(m_db)));
    m_onRow = false;
    finish();
}

void SqliteRows::finish()
{
    if (!m_statement)
        return;
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    QMutexLocker lock(&liveMutex());
    auto &rows = live();
    rows.erase(std::remove(rows.begin(), rows.end(), this), rows.end());
}

void SqliteRows::finishAllOn(const QSqlDriver *driver)
{
    sqlite3 *db = sqliteHandleOf(driver);
    if (!db)
        return;
    std::vector<SqliteRows *> mine;
    {
        QMutexLocker lock(&liveMutex());
        for (SqliteRows *rows : live())
            if (rows->m_db == db)
                mine.push_back(rows);
    }
    for (SqliteRows *rows : mine) {
        if (rows->m_onRow)
            rows->m_error = SqlError(QStringLiteral("Unable to fetch row"),
                                     QStringLiteral("the connection closed before the last row"),
                                     SqlError::ConnectionError,
                                     QString::number(SQLITE_ABORT));
        rows->m_onRow = false;
        rows->finish();
    }
}

bool SqliteRows::next()
{
    if (!m_firstRead) {
        // The first step was taken as the statement ran.
        m_firstRead = true;
        return onRow();
    }
    if (!onRow())
        return false; // a step past the end would run the statement again
    const int step = sqlite3_step(m_statement);
    if (step == SQLITE_ROW)
        return true;
    if (step == SQLITE_DONE) {
        m_onRow = false;
        finish();
    } else {
        fail("Unable to fetch row");
    }
    return false;
}

QVariant SqliteRows::value(int column) const
{
    if (!onRow() || column < 0 || column >= m_count)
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

namespace {

// The column's value taken once: its type, text and length are then read without entering
// the connection again for each. 1 for a text, 2 for a NULL, 0 for another value.
char storedTextOf(sqlite3_stmt *statement, int column, QByteArrayView *text)
{
    sqlite3_value *value = sqlite3_column_value(statement, column);
    const int type = value ? sqlite3_value_type(value) : SQLITE_NULL;
    if (type != SQLITE_TEXT)
        return value && type == SQLITE_NULL ? 2 : 0;
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    *text = QByteArrayView(bytes ? bytes : "", sqlite3_value_bytes(value));
    return 1;
}

} // namespace

bool SqliteRows::storedText(int column, QByteArrayView *text, bool *null) const
{
    *null = false;
    if (!onRow() || column < 0 || column >= m_count)
        return false;
    const char kind = storedTextOf(m_statement, column, text);
    *null = kind == 2;
    return kind == 1;
}

void SqliteRows::storedTexts(const int *columns, int count, QByteArrayView *texts,
                             char *kinds) const
{
    // One call for the row, not one through the source for each of its columns.
    const bool on = onRow();
    for (int k = 0; k < count; ++k) {
        const int column = columns[k];
        kinds[column] = on && column >= 0 && column < m_count
                            ? storedTextOf(m_statement, column, &texts[column])
                            : 0;
    }
}
