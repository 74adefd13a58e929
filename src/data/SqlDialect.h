#pragma once

#include "data/FailureKinds.h"
#include "data/SqlError.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;

enum class ColumnType { Text, DateTime, LongText };

// A condition for a WHERE clause with one parameter, and the value to bind to it.
struct TextCondition
{
    QString sql;
    QVariant value;
};

// The number that a code carries after its first prefixLength characters: the rest of
// the code, blanks around it removed, when it is digits only (carries), as its digits
// without leading zeros (digits). Ordered by LENGTH(digits), then digits, the numbers
// order as their values do, however long they grow.
struct CarriedNumber
{
    QString digits;
    QString carries;
    QStringList order() const;
    // The statement that reads the highest number's digits from every code of table.
    QString highest(const QString &table) const;
};

// What differs between the SQL of the two database kinds. No window asks which
// kind it runs on; it asks its connection's dialect.
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;

    virtual QString name() const = 0;
    // A column definition for create and add statements. tableTextColumns is the
    // number of text columns of the whole table, for servers with a row-size limit;
    // a key column is always one that a key can be made on.
    virtual QString columnDefinition(const QString &column, ColumnType type, bool key,
                                     int tableTextColumns) const = 0;
    // Adds a missing key column to an existing table, keeping its rule where the
    // table allows it.
    virtual bool addKeyColumn(const Connection &connection, const QString &table,
                              const QString &definition, const QString &column) const = 0;
    // Options after the closing parenthesis of a create-table statement.
    virtual QString tableOptions() const = 0;
    // The collation of the text columns of new tables.
    virtual QString textCollation() const = 0;
    // Rows of (table, column) of every table, columns in table order.
    virtual QString columnsQuery() const = 0;
    // Expressions joined as text, an empty (NULL) one counting as empty text.
    virtual QString joinText(const QStringList &expressions) const = 0;
    // The text of expression contains typed, letter case aside for every letter; "%" and
    // "_" in typed are wildcards, every other character stands for itself.
    virtual TextCondition containsText(const QString &expression,
                                       const QString &typed) const = 0;
    // The text of expression begins with typed, letter case aside for every letter; every
    // typed character stands for itself. longer: some text must follow typed.
    virtual TextCondition startsWithText(const QString &expression, const QString &typed,
                                         bool longer) const = 0;
    // The text of column equals typed, letter case aside for every letter; accents, blanks
    // and every other character counting.
    virtual TextCondition equalsText(const QString &column, const QString &typed) const = 0;
    // Deletes the first row in stored order of a table without key that meets condition:
    // an item out twice goes back one rental row at a time.
    virtual QString deleteFirstRow(const QString &table, const QString &condition) const = 0;
    // Sets the first row in stored order that meets condition; sets is "a = ?, b = ?".
    virtual QString updateFirstRow(const QString &table, const QString &sets,
                                   const QString &condition) const = 0;
    // The column holds exactly value as it was read from it: letter case and blanks
    // counting, a NULL matching only a NULL. For rows of a table without key, known by
    // all their values.
    virtual TextCondition sameStoredValue(const QString &column, ColumnType type,
                                          const QVariant &value) const = 0;
    // A text expression holds digits only, at least one: a number of any length, read
    // without a cast that could overflow or stop at a stray character.
    virtual QString digitsOnly(const QString &textExpression) const = 0;
    // A text expression without its leading zeros, so that digit texts of one length
    // order as their numbers do.
    virtual QString withoutLeadingZeros(const QString &textExpression) const = 0;
    // The statements that make, unless it is there, the index of the numbers that the codes
    // of a table carry (carriedNumber), in the order of their values.
    virtual QStringList carriedNumberIndex(const QString &name, const QString &table,
                                           const CarriedNumber &number) const = 0;
    // The statement that reads the digits of the highest number carried from that index:
    // one row, or none when no code carries a number. It fails to prepare where the index
    // could not be made; a read of every code (CarriedNumber::highest) then gives the same.
    virtual QString highestCarriedNumber(const QString &name, const QString &table,
                                         const CarriedNumber &number) const = 0;
    // The cause of a failed statement, read from the database's own error.
    virtual Failure failureOf(const SqlError &error) const = 0;
    // Readies a freshly opened connection for the statements of this dialect; false when
    // the database cannot run them.
    virtual bool prepareConnection(const Connection &connection) const = 0;
    virtual QString quoteName(const QString &name) const = 0;
    // A column as a select list gives it, under its own name: a date-time as the program's
    // stored text, "yyyy-MM-dd HH:mm:ss", which the file kind holds and a list reads
    // without the driver making a local time of every value.
    virtual QString selectedColumn(const QString &column, ColumnType type) const = 0;
    // Whether schema statements may run inside one transaction.
    virtual bool transactionalSchema() const = 0;
    // Whether the database compares table names without regard to letter case; where
    // it does not, every table is made under the one name the program uses.
    virtual bool tableNamesIgnoreCase() const = 0;
    // Starts a transaction that takes the write lock at once, so that a save that
    // reads before it writes cannot fail half-way on another writer.
    // error says why it did not start.
    virtual bool beginTransaction(const Connection &connection, SqlError *error) const = 0;
    // Takes the lock that lets one save at a time run against this database, waiting at
    // most timeoutSeconds; it is taken before the save reads anything. Where the begin
    // of a transaction already serialises writers there is nothing more to take.
    // error says why it was not taken.
    virtual bool takeSaveLock(const Connection &connection, int timeoutSeconds,
                              SqlError *error) const = 0;
    // Gives the lock back once the save has committed or rolled back.
    virtual void releaseSaveLock(const Connection &connection) const = 0;
};

// How long a SQLite statement outside a save waits for another program's write lock.
constexpr int kSqliteBusyTimeoutMs = 3000;
// How long a save waits for another desk's save or another program's lock, and on a server
// every statement for a lock another session holds, before it fails as locked.
constexpr int kLockWaitSeconds = 15;

// The wait of this program, kLockWaitSeconds unless tests have made it shorter. A server
// session takes it as it opens.
int lockWaitSeconds();
void setLockWaitSecondsForTests(int seconds);

const SqlDialect &sqliteDialect();
// The server kind's, for MariaDB 10.10 and later.
const SqlDialect &mariaDbDialect();
// The server kind's for earlier servers, whose collations fold accents with letter case.
const SqlDialect &olderMariaDbDialect();
// The dialect of a connection; without one, the file kind's, for a statement that then
// fails on the missing connection anyway.
const SqlDialect &dialectOf(const Connection *connection);
// The SQL expression that names the server kind's save lock, as GET_LOCK and
// IS_FREE_LOCK take it.
QString serverSaveLockName();

// The number carried by the codes of column, in the dialect's words.
CarriedNumber carriedNumber(const SqlDialect &dialect, const QString &column,
                            int prefixLength);

// The letter-case fold of the file kind's text comparisons. A character outside ASCII
// never folds into ASCII, so that ASCII texts compare exactly as SQLite's NOCASE does.
QString foldLetterCase(const QString &text);
