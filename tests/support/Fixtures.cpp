/*
 * Prepares the stored rows, rights, box answers and window state that a test starts from, and
 * reads back what the program stored. Rows go in through the two-argument insertRow: the settings
 * and rights helpers only build a map of columns for it. SQL text is assembled from table and
 * column names, while values are bound. failReadingRow works on the schema instead and puts a view
 * in the table's place, so it has to come after the rows it needs are stored. answerNext and
 * closeWindows touch no table; they fill the queue of answers and end the windows.
 */
#include "Fixtures.h"

#include "Driving.h"

#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "data/RecordSet.h"

#include <QtTest>

// A QVariantMap gives keys() and values() in the same key order, so the n-th value meets the n-th
// column. {B: 2, A: 1} becomes "(A, B) VALUES (?, ?)" with 1 and 2 bound.
bool insertRow(const QString &table, const QVariantMap &values)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, values.keys().join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")));
    return executeSql(sql, values.values());
}

bool insertRow(const QString &table, QVariantMap defaults, const QVariantMap &overrides)
{
    // Inserting a key that is already there replaces its value, and a key the defaults lack
    // becomes a further column. The defaults came by value, so the caller's map stays as it was.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        defaults.insert(it.key(), it.value());
    return insertRow(table, defaults);
}

void addBrokenFillRows()
{
    QTest::addColumn<bool>("outage");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // "integer overflow" is the text SQLite gives for the abs() call that failReadingRow plants in
    // its view.
    QTest::newRow("read breaks off on a live connection")
        << false << "Gagal" << "integer overflow";
    QTest::newRow("file gone") << true << "Koneksi Gagal"
                               << "koneksi ke database terputus: file database %1 tidak "
                                  "bisa dipakai: file database tidak ada";
}

bool failReadingRow(const QString &table, const QString &column, const QString &value)
{
    QStringList columns;
    {
        // The inner block ends this read before the table is renamed below, since SQLite can
        // refuse a schema change while a statement is still open.
        RecordSet info;
        if (!info.open(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
            return false;
        while (info.next()) {
            const QString name = info.value(0).toString();
            // The smallest 64-bit integer has no positive counterpart, so abs() of it raises the
            // overflow. It is written as a subtraction because its digits alone would be read as a
            // floating-point number. CASE evaluates only the branch it takes, so other rows pass,
            // and AS keeps the column's name for the reader.
            columns << (name.compare(column, Qt::CaseInsensitive) == 0
                            ? QStringLiteral("CASE WHEN %1 IN (SELECT Nilai FROM RusakDi) "
                                             "THEN abs(-9223372036854775807 - 1) "
                                             "ELSE %1 END AS %1")
                                  .arg(name)
                            : name);
        }
    }
    const QString kept = table + QStringLiteral("Utuh");
    // An unknown table yields no columns and stops here with nothing changed. The view looks in
    // RusakDi at read time, and that table is common to all calls: a value listed for one table
    // also breaks the wrapped column of another.
    return !columns.isEmpty()
           && executeSql(QStringLiteral("CREATE TABLE IF NOT EXISTS RusakDi (Nilai TEXT)"))
           && executeSql(QStringLiteral("INSERT INTO RusakDi (Nilai) VALUES (?)"), {value})
           && executeSql(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, kept))
           && executeSql(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3")
                             .arg(table, columns.join(QStringLiteral(", ")), kept));
}

bool storeShopHeader(const QVariant &name, const QVariant &street, const QVariant &town)
{
    return insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                       {Col::Nilai01, name},
                                       {Col::Nilai02, street},
                                       {Col::Nilai03, town}});
}

bool storeHeaderRow(const QVariantList &values)
{
    QVariantMap row{{Col::Jenis, "Header"}};
    const char *names[] = {Col::Nilai01, Col::Nilai02, Col::Nilai03, Col::Nilai04,
                           Col::Nilai05};
    // Values past the fifth are ignored. With fewer than five, the remaining columns are left out
    // of the INSERT and take the table's default.
    for (int i = 0; i < values.size() && i < 5; ++i)
        row.insert(QLatin1String(names[i]), values.at(i));
    return insertRow(Tbl::Pengaturan, row);
}

bool grantRights(const QString &operatorName, const QVariantMap &rights)
{
    const QString table = QLatin1String(Tbl::MASTERUSER);
    // Deleting first keeps the operator to one row. When the delete fails nothing is inserted.
    if (!executeSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                        .arg(table, QLatin1String(Col::Nama)),
                    {operatorName}))
        return false;
    QVariantMap row = rights;
    // Set after the rights are copied, so the operator's name wins over an entry for that column
    // in the map.
    row.insert(QLatin1String(Col::Nama), operatorName);
    return insertRow(table, row);
}

bool grantRights(const QString &operatorName, const QStringList &rights, const QVariant &value)
{
    QVariantMap row;
    for (const QString &right : rights)
        row.insert(right, value);
    return grantRights(operatorName, row);
}

QStringList storedColumn(const QString &table, const QString &column)
{
    QStringList texts;
    RecordSet rows;
    // A query that cannot be opened gives the same empty list as an empty table.
    if (!rows.open(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2").arg(table, column)))
        return texts;
    while (rows.next())
        texts << rows.value(0).toString();
    return texts;
}

QList<QVariantMap> storedRows(const QString &table, const QStringList &columns)
{
    QList<QVariantMap> found;
    RecordSet rows;
    // At least one column must be named: without one, ORDER BY has no term, the statement fails
    // and the list comes back empty.
    if (!rows.open(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, columns.value(0))))
        return found;
    while (rows.next()) {
        QVariantMap row;
        for (const QString &column : columns)
            row.insert(column, rows.value(column));
        found << row;
    }
    return found;
}

void answerNext(const TestSeams &seams, const QList<MsgAnswer> &answers)
{
    for (MsgAnswer answer : answers)
        seams.messages->answers.enqueue(answer);
}

void closeWindows(const QStringList &classNames)
{
    programState().MainWindowCloseGuard = 0;
    for (const QString &name : classNames)
        Windows::unload(name);
    flushDeletes();
}
