/*
 * Compares two ways of reading the same query: through Qt's driver, and from the database's own
 * stored values. For each data row init builds a table of awkward values on the current database
 * kind, and read runs the statement once per way and gathers rows, stored texts, columns and
 * errors in a Read. The test then holds the two results against each other cell by cell. It also
 * checks that a statement the own source cannot handle falls back to the driver.
 */
#include "DatabaseKinds.h"

#include "data/Connection.h"
#include "data/RecordSet.h"

#include <QtTest>

#include <numeric>
#include <vector>

namespace {

// Each é takes two bytes in UTF-8 and the last character four, so this is 200004 bytes but 100002
// QChars; a source that mixes up the two lengths, or cuts at a buffer's end, gives a different
// text.
const QString kLong = QString(100000, QChar(u'é')) + QStringLiteral("🙂");

// The rows a record set gives, past its last row included, and each value's stored text
// where the rows' source gives one.
struct Read
{
    QList<QVariantList> rows;
    // One entry per column, in step with rows; an entry without a value means that no stored text
    // was given for that cell.
    QList<QList<std::optional<QByteArray>>> texts;
    ColumnList columns;
    bool stored = false; // read from the database's own values
    int affected = 0;
    SqlError error;
};

// Whether a stored text spells the value: a text as itself, a server's date-time in the
// stored form, read back as the driver reads a moment.
bool spells(const QByteArray &text, const QVariant &value)
{
    // Decided by the type of the value, not of the column. The format goes down to whole seconds
    // and names no zone, so the text is read as local time.
    if (value.metaType().id() == QMetaType::QDateTime)
        return QDateTime::fromString(QString::fromUtf8(text),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"))
               == value.toDateTime();
    return QString::fromUtf8(text) == value.toString();
}

} // namespace

// Every source of a record set's rows (Qt's driver on either kind, SQLite's own values on a
// file, the MariaDB client's buffers on a server) gives the values the driver gives, of
// every kind of column, and ends where the driver ends.
class TestRowSources : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("baris"), MariaDbServer::Shared};

    // Through the driver, or from the database's own values where the source can, asked for
    // before the run.
    Read read(const QString &sql, const QVariantList &parameters, bool own)
    {
        Read read;
        RecordSet set(m_kind.connection());
        if (own)
            set.readStoredValues();
        // A statement that fails to open gives a Read with its error and no rows, so callers look
        // at the error before comparing.
        if (!set.open(sql, parameters)) {
            read.error = set.lastError();
            return read;
        }
        read.columns = set.columns();
        read.stored = set.readsStoredValues();
        read.affected = set.rowsAffected();
        while (set.next()) {
            QVariantList row;
            QList<std::optional<QByteArray>> texts;
            for (int c = 0; c < read.columns.count(); ++c) {
                row << set.value(c);
                QByteArrayView text;
                // The view does not own its bytes, so they are copied here to outlive the move to
                // the next row.
                texts << (set.storedText(c, &text) ? std::optional(text.toByteArray())
                                                   : std::nullopt);
            }
            // The texts of the whole row asked for at once are those asked for one by one.
            const int count = read.columns.count();
            std::vector<int> all(static_cast<size_t>(count));
            std::iota(all.begin(), all.end(), 0);
            std::vector<QByteArrayView> batch(static_cast<size_t>(count));
            // Filled with 9, which is none of the kinds 0, 1 and 2, so an entry the call leaves
            // unwritten shows up as a difference.
            std::vector<char> kinds(size_t(count), 9);
            set.storedTexts(all.data(), count, batch.data(), kinds.data());
            for (int c = 0; c < count; ++c) {
                QByteArrayView one;
                bool null = false;
                const bool isText = set.storedText(c, &one, &null);
                // The code expected from the batch call: 1 for a text, 2 for null, 0 for a value
                // that is neither, such as one the source gives no stored text for.
                const char kind = isText ? 1 : null ? 2 : 0;
                // The mismatch is added to the row as an extra value because QVERIFY cannot be
                // used in a function that returns a result. A row that grows in one source alone
                // then fails the test's size comparison.
                if (kinds[size_t(c)] != kind || (isText && batch[size_t(c)] != one))
                    row << QStringLiteral("column %1 read at once differs").arg(c);
            }
            read.rows << row;
            read.texts << texts;
        }
        // Past the end it stays at the end, and does not run the statement again.
        if (set.next() || set.next())
            read.rows << QVariantList{QStringLiteral("again")};
        // Taken after the last row, so an error halfway through is not mistaken for the end of the
        // rows.
        read.error = set.lastError();
        return read;
    }

    // Returns false at the first statement that fails, which init turns into a failed test. The
    // values are bound, not written into the SQL, so the long text and the raw bytes need no
    // quoting.
    bool makeFileTable()
    {
        if (!executeSql(QStringLiteral(
                "CREATE TABLE uji (No INTEGER, Bulat INTEGER, Pecahan REAL, Desimal NUMERIC, "
                "Teks TEXT, Isi BLOB, Hari DATE, Saat DATETIME, Besar INTEGER, Panjang TEXT)")))
            return false;
        const QString insert = QStringLiteral("INSERT INTO uji VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                              "?, ?)");
        // A QVariant without a value is bound as NULL, which keeps it apart from the empty texts
        // in row 2.
        const QVariant null;
        // Row 1 is ordinary apart from the largest 64-bit integer, row 2 holds zeros, empty values
        // and the smallest integer, and row 3 is null but for its number. In row 4,
        // 9007199254740993 is one more than 2 to the 53rd, so a detour through a double would give
        // ...992. Row 5 has texts made of blanks. The byte literal is split because the A would
        // otherwise be read as part of the hex escape, and its length is given because it starts
        // with a zero byte.
        const QList<QVariantList> rows = {
            {1, 42, -7.25, QStringLiteral("12.50"), QStringLiteral("Tabung"),
             QByteArray("\x00\xff" "A", 3), QStringLiteral("2026-12-03"),
             QStringLiteral("2026-12-03 14:05:09"), qlonglong(9223372036854775807LL),
             QStringLiteral("x")},
            {2, 0, 0.1, 0, QString(""), QByteArray(""), QString(""), QString(""),
             qlonglong(-9223372036854775807LL - 1), QString("")},
            {3, null, null, null, null, null, null, null, null, null},
            {4, -1, 1e300, QStringLiteral("-0.005"), QStringLiteral("José 🙂"),
             QByteArray("\x01", 1), QStringLiteral("0999-01-02"),
             QStringLiteral("0999-01-02 03:04:05"), qlonglong(9007199254740993LL), kLong},
            {5, 7, 2.5, 3, QStringLiteral(" a "), null, QStringLiteral("1000-01-01"),
             QStringLiteral("9999-12-31 23:59:59"), 1, QStringLiteral("\t\n")},
        };
        for (const QVariantList &row : rows)
            if (!executeSql(insert, row))
                return false;
        return true;
    }

    // The session's sql_mode is emptied before the insert, since a strict mode can refuse the zero
    // dates of row 2. Row 5 carries the text equal to kLong, a VARCHAR filled to its 250
    // characters (500 bytes), and 02:30 on 29 March 2026, an hour that zones on Central European
    // time skip when summer time starts.
    bool makeServerTable()
    {
        QString error;
        // Every kind of column the schema makes, and a few that another program may.
        const bool made = m_kind.server().runAsRoot(
            {QStringLiteral("USE ") + m_kind.serverDatabase(),
             QStringLiteral("SET SESSION sql_mode = ''"),
             QStringLiteral("CREATE TABLE uji (No INT, Teks VARCHAR(250), Catatan TEXT, "
                            "Panjang LONGTEXT, Saat DATETIME, Halus DATETIME(6), Hari DATE, "
                            "Angka DOUBLE, Isi VARBINARY(20), Desimal DECIMAL(14,2), "
                            "Besar BIGINT) DEFAULT CHARSET=utf8mb4"),
             QStringLiteral("INSERT INTO uji VALUES "
                            "(1, 'Tabung', 'catatan', 'x', '2026-12-03 14:05:09', "
                            "'2026-12-03 14:05:09.250000', '2026-12-03', 1.5, 'ab', 12.50, "
                            "9223372036854775807), "
                            "(2, '', '', '', '0000-00-00 00:00:00', '2026-12-03 14:05:09', "
                            "'0000-00-00', 0, '', 0, -9223372036854775808), "
                            "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                            "(4, 'José 🙂', ' a ', REPEAT('é', 100000), "
                            "'0999-01-02 03:04:05', '9999-12-31 23:59:59', '1000-01-01', -7.25, "
                            "X'00FF', -0.01, 9007199254740993), "
                            "(5, REPEAT('ü', 250), '\\t\\n', CONCAT(REPEAT('é', 100000), '🙂'), "
                            "'2026-03-29 02:30:00', NULL, NULL, 1e300, NULL, 999999999999.99, "
                            "1)")},
            &error);
        // Only a bool goes back to init, so the server's message is printed here or lost.
        if (!made)
            qWarning("%s", qPrintable(error));
        return made;
    }

private slots:
    void init()
    {
        OPEN_KIND_OR_SKIP(m_kind);
        // The two tables share a name but not their columns, so each query below is written for
        // one kind.
        QVERIFY(m_kind.kind() == DatabaseKind::Server ? makeServerTable() : makeFileTable());
    }

    void cleanup() { m_kind.close(); }

    // Each row states whether the own source is expected to read the statement and how many rows
    // it has. The count is given outright because two sources that both stopped early would still
    // agree with each other.
    void valuesReadAsTheDriversDo_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("parameters");
        QTest::addColumn<bool>("stored"); // the own source reads it
        QTest::addColumn<int>("rows");
        // Gives a pointer because a lambda's deduced return type drops the reference; the star at
        // each use turns it back into the row to stream into.
        const auto file = [](const char *name) {
            return &newKindRow(DatabaseKind::File, name);
        };
        // For the server, the row with bound texts and numbers expects 2: No runs from 2 to 4, row
        // 3 drops out because comparing its NULL text is not true, and 0 and -7.25 both exceed
        // -10.5. The row that binds josé in small letters finds José, as the column's collation
        // ignores case.
        const auto server = [](const char *name) {
            return &newKindRow(DatabaseKind::Server, name);
        };
        // Typed, so that an empty parameter list can be streamed into the QVariantList column.
        const QVariantList none;
        *file("integers") << "SELECT No, Bulat FROM uji ORDER BY No" << none << true << 5;
        *file("reals") << "SELECT Pecahan FROM uji ORDER BY No" << none << true << 5;
        *file("decimals") << "SELECT Desimal FROM uji ORDER BY No" << none << true << 5;
        *file("texts, empty and null") << "SELECT Teks FROM uji ORDER BY No" << none << true
                                       << 5;
        *file("bytes") << "SELECT Isi FROM uji ORDER BY No" << none << true << 5;
        *file("days and date-times") << "SELECT Hari, Saat FROM uji ORDER BY No" << none << true
                                     << 5;
        *file("big integers") << "SELECT Besar FROM uji ORDER BY No" << none << true << 5;
        *file("a long text") << "SELECT Panjang FROM uji ORDER BY No" << none << true << 5;
        *file("every kind in one row")
            << "SELECT 'Tabung', '', NULL, 42, -7.25, X'00FF41', 'José 🙂', 1e300, "
               "9223372036854775807 UNION ALL SELECT 'kedua', ' a ', 'x', 0, 0.1, X'', '', "
               "NULL, -1"
            << none << true << 2;
        *file("bound") << "SELECT ? || 'x', ?, ? WHERE 1 = ?"
                       << QVariantList{QStringLiteral("ab"), 3, QVariant(), 1} << true << 1;
        *file("a text beyond ASCII bound") << "SELECT No, Teks FROM uji WHERE Teks = ?"
                                           << QVariantList{QStringLiteral("José 🙂")} << true
                                           << 1;
        // The statement's first step finds no row: the rows end at once.
        *file("no rows") << "SELECT 1 WHERE 0" << none << true << 0;

        *server("texts of every length")
            << "SELECT Teks, Catatan, Panjang FROM uji ORDER BY No" << none << true << 5;
        *server("date-times and days") << "SELECT Saat, Halus, Hari FROM uji ORDER BY No"
                                       << none << true << 5;
        *server("date-times as the program selects them")
            << "SELECT CAST(Saat AS CHAR) AS Saat, Teks FROM uji ORDER BY No" << none << true
            << 5;
        *server("bound texts and numbers")
            << "SELECT Teks FROM uji WHERE Teks <> ? AND No >= ? AND No < ? "
               "AND Angka > ? AND (? IS NULL) AND (? IS NULL) ORDER BY No"
            << QVariantList{QStringLiteral("Kasir 1"), 2, qlonglong(5), -10.5, QString(),
                            QVariant()}
            << true << 2;
        *server("a text beyond ASCII bound")
            << "SELECT Catatan, Teks FROM uji WHERE Teks = ?"
            << QVariantList{QStringLiteral("josé 🙂")} << true << 1;
        *server("no rows") << "SELECT Teks FROM uji WHERE No > 99" << none << true << 0;
        // What the client library's buffers do not hold is read through the driver.
        *server("integers") << "SELECT Teks, No FROM uji ORDER BY No" << none << false << 5;
        *server("reals") << "SELECT Teks, Angka FROM uji ORDER BY No" << none << false << 5;
        *server("decimals") << "SELECT Teks, Desimal FROM uji ORDER BY No" << none << false
                            << 5;
        *server("big integers") << "SELECT Teks, Besar FROM uji ORDER BY No" << none << false
                                << 5;
        *server("bytes") << "SELECT Teks, Isi FROM uji ORDER BY No" << none << false << 5;
        *server("a day bound") << "SELECT Teks FROM uji WHERE Hari = ?"
                               << QVariantList{QDate(2026, 12, 3)} << false << 1;
    }

    void valuesReadAsTheDriversDo()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, parameters);
        QFETCH(bool, stored);
        QFETCH(int, rows);
        // The driver's result is the reference. Each call runs the statement afresh on its own
        // record set, so neither reading can disturb the other.
        const Read driver = read(sql, parameters, false);
        const Read own = read(sql, parameters, true);
        QVERIFY2(!driver.error.isValid(), qPrintable(driver.error.text()));
        QVERIFY2(!own.error.isValid(), qPrintable(own.error.text()));
        QVERIFY(!driver.stored);
        // A statement with a column or parameter of a kind the driver alone reads is read
        // through it.
        QCOMPARE(own.stored, stored);
        QCOMPARE(own.affected, driver.affected);
        QCOMPARE(own.columns.names(), driver.columns.names());
        // Checked against the expected number first; the next line then ties the own source to the
        // driver.
        QCOMPARE(driver.rows.size(), rows);
        QCOMPARE(own.rows.size(), driver.rows.size());
        for (int r = 0; r < driver.rows.size(); ++r) {
            QCOMPARE(own.rows.at(r).size(), driver.rows.at(r).size());
            for (int c = 0; c < driver.rows.at(r).size(); ++c) {
                const QVariant &d = driver.rows.at(r).at(c);
                const QVariant &o = own.rows.at(r).at(c);
                // Type and nullness are compared apart from the value, because QVariant finds an
                // int equal to a 64-bit integer of the same value, and a null QString equals an
                // empty one.
                QCOMPARE(o.metaType(), d.metaType());
                QCOMPARE(o.isNull(), d.isNull());
                QCOMPARE(o, d);
                // Two date-times are equal when they name the same instant, even if one is in UTC
                // and the other local, so the time specification needs a check of its own.
                if (d.metaType().id() == QMetaType::QDateTime) {
                    QCOMPARE(o.toDateTime().isValid(), d.toDateTime().isValid());
                    QCOMPARE(o.toDateTime().timeSpec(), d.toDateTime().timeSpec());
                }
                // The driver gives no stored text; the own source's spells the value.
                QVERIFY(!driver.texts.at(r).at(c));
                // Cells without a stored text are left to the value comparison above; a null cell
                // must not come with a text.
                if (const std::optional<QByteArray> &text = own.texts.at(r).at(c)) {
                    QVERIFY(!d.isNull());
                    QVERIFY2(spells(*text, d), text->constData());
                }
            }
        }
        // The longest text comes whole, through each source.
        const int longText = int(driver.columns.names().indexOf(QStringLiteral("Panjang")));
        // The index is -1 for statements that do not select this column, and the check is skipped.
        if (longText >= 0) {
            // Rows are counted from zero: the long text is in row No 5 on the server, index 4, and
            // in row No 4 in the file, index 3.
            QCOMPARE(driver.rows.at(m_kind.kind() == DatabaseKind::Server ? 4 : 3)
                         .at(longText)
                         .toString(),
                     kLong);
            QCOMPARE(own.rows.at(m_kind.kind() == DatabaseKind::Server ? 4 : 3)
                         .at(longText)
                         .toString(),
                     kLong);
        }
    }
};

QTEST_MAIN(TestRowSources)
#include "tst_rowsources.moc"
