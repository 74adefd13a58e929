#include "SqlDialect.h"

#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/LockWait.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <string>
#include <utility>

namespace {

// A named lock is server-wide, so its name is made from the database's; hashed, it stays
// within the server's 64 characters for any database name.
constexpr char kSaveLockName[] = "CONCAT('tirvalo-save-', MD5(DATABASE()))";

// Letter case folded, every other difference kept: accents, emoji, trailing blanks
// (no pad). MariaDB has it from 10.10 on.
constexpr char kServerCollation[] = "utf8mb4_uca1400_nopad_as_ci";
// The closest an older server has: case folded, emoji told apart, no pad, but accents
// folded too ("ñ" is "n").
constexpr char kOlderServerCollation[] = "utf8mb4_unicode_520_nopad_ci";

// More spellings than these of a typed text are looked up by the fold instead.
constexpr int kMostSpellings = 64;

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// A LIKE pattern of the text's start under the escape character "|"; some character must
// follow when longer is set.
QString startsPattern(const QString &typed, bool longer)
{
    QString escaped = typed;
    escaped.replace(QLatin1Char('|'), QLatin1String("||"));
    escaped.replace(QLatin1Char('%'), QLatin1String("|%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("|_"));
    return escaped + (longer ? QLatin1String("_%") : QLatin1String("%"));
}

QString containsPattern(const QString &typed)
{
    return QLatin1Char('%') + typed + QLatin1Char('%');
}

// For each code point outside ASCII that others fold into, all that fold into it, itself
// first: "é" gives "é" and "É", "σ" gives "σ", "ς" and "Σ".
const QHash<char32_t, QList<char32_t>> &letterCaseClasses()
{
    static const QHash<char32_t, QList<char32_t>> classes = [] {
        QHash<char32_t, QList<char32_t>> all;
        for (char32_t point = 0x80; point <= 0x10FFFF; ++point) {
            const char32_t folded = QChar::toCaseFolded(point);
            if (folded != point && folded >= 0x80) {
                QList<char32_t> &members = all[folded];
                if (members.isEmpty())
                    members << folded;
                members << point;
            }
        }
        return all;
    }();
    return classes;
}

// Every text that foldLetterCase folds as it folds text, with its ASCII characters as
// typed; empty when there are more than most.
QStringList letterCaseSpellings(const QString &text, int most)
{
    QStringList spellings{QString()};
    for (const char32_t point : text.toUcs4()) {
        QList<char32_t> choices{point};
        if (point >= 0x80) {
            const auto found = letterCaseClasses().constFind(QChar::toCaseFolded(point));
            if (found != letterCaseClasses().constEnd())
                choices = *found;
        }
        if (spellings.size() * choices.size() > most)
            return {};
        QStringList longer;
        for (const QString &start : std::as_const(spellings))
            for (const char32_t choice : std::as_const(choices))
                longer << start + QString::fromUcs4(&choice, 1);
        spellings = longer;
    }
    return spellings;
}

// fold_case(text): the text with foldLetterCase applied, NULL staying NULL.
void sqliteFold(sqlite3_context *context, int, sqlite3_value **arguments)
{
    sqlite3_value *value = arguments[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
    if (ascii) {
        // Most rows: lowering ASCII bytes is the whole fold, without a round trip.
        std::string lowered(text, size_t(size));
        for (char &c : lowered)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        sqlite3_result_text(context, lowered.data(), size, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray folded = foldLetterCase(QString::fromUtf8(text, size)).toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

class SqliteDialect : public SqlDialect
{
public:
    QString name() const override { return QStringLiteral("sqlite"); }

    QString columnDefinition(const QString &column, ColumnType type, bool,
                             int) const override
    {
        const QString quoted = quoteName(column);
        QString def;
        switch (type) {
        case ColumnType::Text:
            def = QStringLiteral("%1 VARCHAR(250) COLLATE NOCASE CHECK (length(%1) <= 250)")
                      .arg(quoted);
            break;
        case ColumnType::DateTime:
            def = QStringLiteral("%1 DATETIME").arg(quoted);
            break;
        case ColumnType::LongText:
            def = QStringLiteral("%1 TEXT COLLATE NOCASE").arg(quoted);
            break;
        }
        return def;
    }

    bool addKeyColumn(const Connection &connection, const QString &table,
                      const QString &definition, const QString &column) const override
    {
        QSqlQuery query(driverDatabase(connection));
        if (!query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                            .arg(quoteName(table), definition)))
            return false;
        // SQLite cannot add a primary key to a table; a unique index keeps the rule.
        query.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(quoteName(table + QStringLiteral("_key")), quoteName(table),
                            quoteName(column)));
        return true;
    }

    QString tableOptions() const override { return {}; }
    QString textCollation() const override { return QStringLiteral("NOCASE"); }

    QString columnsQuery() const override
    {
        return QStringLiteral(
            "SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
            "WHERE m.type = 'table' ORDER BY m.name, p.cid");
    }

    QString joinText(const QStringList &expressions) const override
    {
        QStringList parts;
        for (const QString &e : expressions)
            parts << QStringLiteral("IFNULL(%1,'')").arg(e);
        return QStringLiteral("(") + parts.join(QStringLiteral(" || ")) + QStringLiteral(")");
    }

    // SQLite's own LIKE and NOCASE ignore the case of ASCII letters only. A typed text
    // in ASCII compares the same under both rules, since no other letter folds into
    // ASCII; so it keeps SQLite's comparison, and with it the key's index.
    TextCondition containsText(const QString &expression, const QString &typed) const override
    {
        if (isAscii(typed))
            return {expression + QStringLiteral(" LIKE ?"), containsPattern(typed)};
        return {QStringLiteral("fold_case(%1) LIKE fold_case(?)").arg(expression),
                containsPattern(typed)};
    }

    // An ASCII start keeps SQLite's own LIKE, which a NOCASE key's index serves.
    TextCondition startsWithText(const QString &expression, const QString &typed,
                                 bool longer) const override
    {
        if (isAscii(typed))
            return {expression + QStringLiteral(" LIKE ? ESCAPE '|'"),
                    startsPattern(typed, longer)};
        return {QStringLiteral("fold_case(%1) LIKE fold_case(?) ESCAPE '|'").arg(expression),
                startsPattern(typed, longer)};
    }

    // A text beyond ASCII is looked up by all its spellings in letter case, ASCII letters
    // left to NOCASE: "x IN (SELECT ...)" compares under x's collation and searches the
    // key's index once per spelling, where fold_case(x) would read every row.
    TextCondition equalsText(const QString &column, const QString &typed) const override
    {
        if (isAscii(typed))
            return {column + QStringLiteral(" = ?"), typed};
        const QStringList spellings = letterCaseSpellings(typed, kMostSpellings);
        if (spellings.isEmpty())
            return {QStringLiteral("fold_case(%1) = fold_case(?)").arg(column), typed};
        const QByteArray list =
            QJsonDocument(QJsonArray::fromStringList(spellings)).toJson(QJsonDocument::Compact);
        return {column + QStringLiteral(" IN (SELECT value FROM json_each(?))"),
                QString::fromUtf8(list)};
    }

    // This SQLite may be built without DELETE ... LIMIT; the row id orders the rows.
    QString deleteFirstRow(const QString &table, const QString &condition) const override
    {
        return QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE %2 "
                              "ORDER BY rowid LIMIT 1)")
            .arg(table, condition);
    }

    QString updateFirstRow(const QString &table, const QString &sets,
                           const QString &condition) const override
    {
        return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE %3 "
                              "ORDER BY rowid LIMIT 1)")
            .arg(table, sets, condition);
    }

    // Stored values are compared as they were read, byte for byte.
    TextCondition sameStoredValue(const QString &column, ColumnType,
                                  const QVariant &value) const override
    {
        return {QStringLiteral("%1 IS ? COLLATE BINARY").arg(column), value};
    }

    // GLOB's classes are plain ASCII ranges, whatever the column's collation.
    QString digitsOnly(const QString &textExpression) const override
    {
        return QStringLiteral("(%1 <> '' AND %1 NOT GLOB '*[^0-9]*')").arg(textExpression);
    }

    // SQLite's TRIM takes no LEADING; LTRIM takes the characters to remove.
    QString withoutLeadingZeros(const QString &textExpression) const override
    {
        return QStringLiteral("LTRIM(%1, '0')").arg(textExpression);
    }

    // The highest is read from the index where the statement names its expressions
    // exactly as they are written here, and its condition holds the index's where.
    QStringList carriedNumberIndex(const QString &name, const QString &table,
                                   const CarriedNumber &number) const override
    {
        return {QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3) WHERE %4")
                    .arg(quoteName(name), quoteName(table),
                         number.order().join(QLatin1String(", ")), number.carries)};
    }

    QString highestCarriedNumber(const QString &, const QString &table,
                                 const CarriedNumber &number) const override
    {
        return number.highest(table);
    }

    Failure failureOf(const SqlError &error) const override
    {
        return sqliteFailureOf(error);
    }

    bool prepareConnection(const Connection &session) const override
    {
        sqlite3 *connection = sqliteHandle(driverDatabase(session));
        if (!connection)
            return false;
        return sqlite3_create_function_v2(connection, "fold_case", 1,
                                          SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                          &sqliteFold, nullptr, nullptr, nullptr)
               == SQLITE_OK;
    }

    QString quoteName(const QString &name) const override
    {
        return QLatin1Char('"') + name + QLatin1Char('"');
    }

    QString selectedColumn(const QString &column, ColumnType) const override
    {
        return quoteName(column);
    }

    bool transactionalSchema() const override { return true; }
    bool tableNamesIgnoreCase() const override { return true; }

    // A save waits for another desk's save as long as for any lock, a statement outside
    // one only a few seconds.
    bool beginTransaction(const Connection &connection, SqlError *error) const override
    {
        const QSqlDatabase db = driverDatabase(connection);
        SqliteLockWait *wait = ConnectionDriver::lockWait(connection);
        const int usualMs = wait ? wait->waitMs() : 0;
        if (wait)
            wait->setWaitMs(lockWaitSeconds() * 1000);
        QSqlQuery query(db);
        const bool begun = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (wait)
            wait->setWaitMs(usualMs);
        if (begun)
            return true;
        *error = sqlErrorOf(query.lastError());
        return false;
    }

    // The immediate begin takes the file's one write lock, which orders every saver.
    bool takeSaveLock(const Connection &, int, SqlError *) const override { return true; }
    void releaseSaveLock(const Connection &) const override {}
};

// MariaDB counts the full width of every VARCHAR towards a 65,535-byte row; a
// table with too many text columns keeps them as TEXT with the same length check.
constexpr int kMaxVarcharColumns = 60;
// The longest text a text column holds, and the width of a carried number's digit count.
constexpr int kMaxTextLength = 250;
constexpr int kNumberCountWidth = 3;

class MariaDbDialect : public SqlDialect
{
public:
    explicit MariaDbDialect(const char *collation)
        : m_collation(QLatin1String(collation))
    {
    }

    QString name() const override { return QStringLiteral("mariadb"); }

    QString columnDefinition(const QString &column, ColumnType type, bool key,
                             int tableTextColumns) const override
    {
        const QString quoted = quoteName(column);
        switch (type) {
        case ColumnType::Text:
            if (!key && tableTextColumns > kMaxVarcharColumns)
                return QStringLiteral("%1 TEXT CHECK (CHAR_LENGTH(%1) <= 250)").arg(quoted);
            return QStringLiteral("%1 VARCHAR(250)").arg(quoted);
        case ColumnType::DateTime:
            return QStringLiteral("%1 DATETIME").arg(quoted);
        case ColumnType::LongText:
            return QStringLiteral("%1 LONGTEXT").arg(quoted);
        }
        return {};
    }

    bool addKeyColumn(const Connection &connection, const QString &table,
                      const QString &definition, const QString &column) const override
    {
        QSqlQuery query(driverDatabase(connection));
        const QString alter = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                  .arg(quoteName(table), definition);
        // A key needs distinct values; a table that already has rows may refuse it.
        if (query.exec(alter + QStringLiteral(", ADD PRIMARY KEY (%1)").arg(quoteName(column))))
            return true;
        return query.exec(alter);
    }

    QString tableOptions() const override
    {
        return QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=") + m_collation;
    }

    QString textCollation() const override { return m_collation; }

    QString columnsQuery() const override
    {
        return QStringLiteral(
            "SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION");
    }

    QString joinText(const QStringList &expressions) const override
    {
        return QStringLiteral("CONCAT_WS(''") + QStringLiteral(", ")
               + expressions.join(QStringLiteral(", ")) + QStringLiteral(")");
    }

    // The collation ignores letter case already. LIKE would take a backslash as its
    // escape, so the escape is a character of our choosing, doubled wherever typed.
    TextCondition containsText(const QString &expression, const QString &typed) const override
    {
        QString escaped = typed;
        escaped.replace(QLatin1Char('|'), QLatin1String("||"));
        return {expression + QStringLiteral(" LIKE ? ESCAPE '|'"), containsPattern(escaped)};
    }

    TextCondition startsWithText(const QString &expression, const QString &typed,
                                 bool longer) const override
    {
        return {expression + QStringLiteral(" LIKE ? ESCAPE '|'"), startsPattern(typed, longer)};
    }

    // The collation compares as the program does; its key's index serves the lookup.
    TextCondition equalsText(const QString &column, const QString &typed) const override
    {
        return {column + QStringLiteral(" = ?"), typed};
    }

    // A temporary table cannot be named twice in one statement, so no subquery picks the
    // row: the server deletes the first it meets, in stored order without a key.
    QString deleteFirstRow(const QString &table, const QString &condition) const override
    {
        return QStringLiteral("DELETE FROM %1 WHERE %2 LIMIT 1").arg(table, condition);
    }

    QString updateFirstRow(const QString &table, const QString &sets,
                           const QString &condition) const override
    {
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 LIMIT 1").arg(table, sets, condition);
    }

    // Texts compare as bytes, so letter case and trailing blanks count; a date-time is
    // bound in the program's text form, which the server reads back as the same moment.
    TextCondition sameStoredValue(const QString &column, ColumnType type,
                                  const QVariant &value) const override
    {
        if (type == ColumnType::DateTime) {
            QVariant bound = value;
            if (!value.isNull() && value.metaType().id() == QMetaType::QDateTime)
                bound = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return {QStringLiteral("%1 <=> ?").arg(column), bound};
        }
        return {QStringLiteral("CAST(%1 AS BINARY) <=> CAST(? AS BINARY)").arg(column), value};
    }

    // The server has no GLOB; its regular expressions say the same.
    QString digitsOnly(const QString &textExpression) const override
    {
        // Not '^[0-9]+$': its $ also matches before a closing line break.
        return QStringLiteral("(%1 <> '' AND %1 NOT REGEXP '[^0-9]')").arg(textExpression);
    }

    // LTRIM here removes blanks only; TRIM names the character.
    QString withoutLeadingZeros(const QString &textExpression) const override
    {
        return QStringLiteral("TRIM(LEADING '0' FROM %1)").arg(textExpression);
    }

    // The server indexes columns only: the index is on a generated column named after it,
    // computed when read and invisible, so that other programs' "SELECT *" and inserts
    // without a column list see the table as before. It holds the digits behind their
    // count, three digits wide, so that its text order is the numbers' order.
    QStringList carriedNumberIndex(const QString &name, const QString &table,
                                   const CarriedNumber &number) const override
    {
        const QString column = quoteName(name);
        return {QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 VARCHAR(%3) AS "
                               "(IF(%4, CONCAT(LPAD(CHAR_LENGTH(%5), %6, '0'), %5), NULL)) "
                               "VIRTUAL INVISIBLE")
                    .arg(quoteName(table), column,
                         QString::number(kNumberCountWidth + kMaxTextLength), number.carries,
                         number.digits, QString::number(kNumberCountWidth)),
                QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%1)")
                    .arg(column, quoteName(table))};
    }

    QString highestCarriedNumber(const QString &name, const QString &table,
                                 const CarriedNumber &) const override
    {
        return QStringLiteral("SELECT SUBSTR(%1, %2) FROM %3 WHERE %1 IS NOT NULL "
                              "ORDER BY %1 DESC LIMIT 1")
            .arg(quoteName(name))
            .arg(kNumberCountWidth + 1)
            .arg(quoteName(table));
    }

    Failure failureOf(const SqlError &error) const override
    {
        return serverFailureOf(error);
    }

    // Texts the statements give (bound values, literals) take the tables' collation; a
    // server that lacks it refuses. A lock another session holds (LOCK TABLES, a row of a
    // transaction still open) is waited for as long as a file's is, not the server's day.
    bool prepareConnection(const Connection &connection) const override
    {
        QSqlQuery query(driverDatabase(connection));
        if (!query.prepare(QStringLiteral("SET NAMES utf8mb4 COLLATE ") + m_collation
                           + QStringLiteral(", SESSION lock_wait_timeout = ?, "
                                            "SESSION innodb_lock_wait_timeout = ?")))
            return false;
        query.addBindValue(lockWaitSeconds());
        query.addBindValue(lockWaitSeconds());
        return query.exec();
    }

    QString quoteName(const QString &name) const override
    {
        return QLatin1Char('`') + name + QLatin1Char('`');
    }

    // A DATETIME as text is its stored form; a column that another program made as text
    // comes back unchanged.
    QString selectedColumn(const QString &column, ColumnType type) const override
    {
        const QString quoted = quoteName(column);
        if (type != ColumnType::DateTime)
            return quoted;
        return QStringLiteral("CAST(%1 AS CHAR) AS %1").arg(quoted);
    }

    bool transactionalSchema() const override { return false; }
    bool tableNamesIgnoreCase() const override { return false; }
    bool beginTransaction(const Connection &connection, SqlError *error) const override
    {
        QSqlDatabase db = driverDatabase(connection);
        if (db.transaction())
            return true;
        *error = sqlErrorOf(db.lastError());
        return false;
    }

    bool takeSaveLock(const Connection &connection, int timeoutSeconds,
                      SqlError *error) const override
    {
        QSqlQuery query(driverDatabase(connection));
        const QString take =
            QStringLiteral("SELECT GET_LOCK(%1, ?)").arg(QLatin1String(kSaveLockName));
        if (!query.prepare(take)) {
            *error = sqlErrorOf(query.lastError());
            return false;
        }
        query.addBindValue(timeoutSeconds);
        if (!query.exec() || !query.next()) {
            *error = sqlErrorOf(query.lastError());
            return false;
        }
        if (query.value(0).toInt() == 1)
            return true;
        // Waited in vain: told as the server tells a lock wait that timed out.
        *error = SqlError(QStringLiteral("Save lock wait timeout"),
                          QStringLiteral("Lock wait timeout exceeded"),
                          SqlError::TransactionError, QStringLiteral("1205"));
        return false;
    }

    void releaseSaveLock(const Connection &connection) const override
    {
        QSqlQuery query(driverDatabase(connection));
        query.exec(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(QLatin1String(kSaveLockName)));
    }

private:
    QString m_collation;
};

int g_lockWaitSeconds = kLockWaitSeconds;

} // namespace

int lockWaitSeconds()
{
    return g_lockWaitSeconds;
}

void setLockWaitSecondsForTests(int seconds)
{
    g_lockWaitSeconds = seconds;
}

QString serverSaveLockName()
{
    return QLatin1String(kSaveLockName);
}

const SqlDialect &sqliteDialect()
{
    static const SqliteDialect dialect;
    return dialect;
}

const SqlDialect &mariaDbDialect()
{
    static const MariaDbDialect dialect(kServerCollation);
    return dialect;
}

const SqlDialect &olderMariaDbDialect()
{
    static const MariaDbDialect dialect(kOlderServerCollation);
    return dialect;
}

const SqlDialect &dialectOf(const Connection *connection)
{
    return connection ? connection->dialect() : sqliteDialect();
}

CarriedNumber carriedNumber(const SqlDialect &dialect, const QString &column,
                            int prefixLength)
{
    const QString rest = QStringLiteral("TRIM(SUBSTR(%1, %2))").arg(column).arg(prefixLength + 1);
    return {dialect.withoutLeadingZeros(rest), dialect.digitsOnly(rest)};
}

QStringList CarriedNumber::order() const
{
    return {QStringLiteral("LENGTH(%1)").arg(digits), digits};
}

QString CarriedNumber::highest(const QString &table) const
{
    const QStringList by = order();
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 DESC, %5 DESC LIMIT 1")
        .arg(digits, table, carries, by.at(0), by.at(1));
}

QString foldLetterCase(const QString &text)
{
    QList<uint> points = text.toUcs4();
    for (uint &point : points) {
        const uint folded = QChar::toCaseFolded(char32_t(point));
        if (point < 0x80 || folded >= 0x80)
            point = folded;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()),
                             points.size());
}
