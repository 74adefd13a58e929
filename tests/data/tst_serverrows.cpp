#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/ListRead.h"
#include "data/RecordSet.h"
#include "data/ServerRows.h"

#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlField>
#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("baris_server");

const QString kLong = QString(100000, QChar(u'é')) + QStringLiteral("🙂");

// A row of values as a record set gives them, past its last row included.
struct Read
{
    QList<QVariantList> rows;
    QSqlRecord record;
    bool stored = false; // read from the server's own values
    int affected = 0;
    QSqlError error;
};

} // namespace

// Rows read on a server through the client library into buffers of our own, against the
// same rows read through Qt's driver.
class TestServerRows : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    Read read(const QString &sql, const QVariantList &parameters, bool stored)
    {
        Read read;
        RecordSet set(m_db);
        if (stored)
            set.readStoredValues();
        if (!set.open(sql, parameters)) {
            read.error = set.lastError();
            return read;
        }
        read.record = set.record();
        read.stored = set.readsStoredValues();
        read.affected = set.rowsAffected();
        while (set.next()) {
            QVariantList row;
            for (int c = 0; c < read.record.count(); ++c)
                row << set.value(c);
            read.rows << row;
        }
        // Past the end it stays at the end.
        if (set.next() || set.next())
            read.rows << QVariantList{QStringLiteral("again")};
        read.error = set.lastError();
        return read;
    }

    bool runAsRoot(const QStringList &statements)
    {
        QStringList inDatabase{QStringLiteral("USE ") + kDatabase};
        QString error;
        const bool ran = m_server.runAsRoot(inDatabase + statements, &error);
        if (!ran)
            qWarning("%s", qPrintable(error));
        return ran;
    }

private slots:
    void initTestCase()
    {
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
    }

    void init()
    {
        QString error;
        m_db = m_server.openFreshDatabase(kDatabase, kUser, kPassword, &error);
        QVERIFY2(m_db, qPrintable(error));
        // Every kind of column the schema makes, and a few that another program may.
        QVERIFY(runAsRoot(
            {QStringLiteral("SET SESSION sql_mode = ''"),
             QStringLiteral("CREATE TABLE uji (No INT, Teks VARCHAR(250), Catatan TEXT, "
                            "Panjang LONGTEXT, Saat DATETIME, Halus DATETIME(6), Hari DATE, "
                            "Angka DOUBLE, Isi VARBINARY(20)) DEFAULT CHARSET=utf8mb4"),
             QStringLiteral("INSERT INTO uji VALUES "
                            "(1, 'Tabung', 'catatan', 'x', '2026-12-03 14:05:09', "
                            "'2026-12-03 14:05:09.250000', '2026-12-03', 1.5, 'ab'), "
                            "(2, '', '', '', '0000-00-00 00:00:00', '2026-12-03 14:05:09', "
                            "'0000-00-00', 0, ''), "
                            "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                            "(4, 'José 🙂', ' a ', REPEAT('é', 100000), "
                            "'0999-01-02 03:04:05', '9999-12-31 23:59:59', '1000-01-01', -7.25, "
                            "X'00FF'), "
                            "(5, REPEAT('ü', 250), '\\t\\n', CONCAT(REPEAT('é', 100000), '🙂'), "
                            "'2026-03-29 02:30:00', NULL, NULL, 1e300, NULL)")}));
    }

    void cleanup()
    {
        m_db.reset();
        setDriverRunsOurMariaDbForTests(true);
    }

    void driverRunsTheClientLibraryWeLink()
    {
        QVERIFY(driverRunsOurMariaDb(m_db->database().driver()));
    }

    // The values are the driver's, of every kind a column holds; what only the driver reads
    // (numbers, bytes, parameters of other kinds) is read through it.
    void valuesReadAsTheDriversDo_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("parameters");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("rows");
        QTest::newRow("texts of every length")
            << QStringLiteral("SELECT Teks, Catatan, Panjang FROM uji ORDER BY No")
            << QVariantList{} << true << 5;
        QTest::newRow("date-times and days")
            << QStringLiteral("SELECT Saat, Halus, Hari FROM uji ORDER BY No") << QVariantList{}
            << true << 5;
        QTest::newRow("date-times as the program selects them")
            << QStringLiteral("SELECT CAST(Saat AS CHAR) AS Saat, Teks FROM uji ORDER BY No")
            << QVariantList{} << true << 5;
        QTest::newRow("bound texts and numbers")
            << QStringLiteral("SELECT Teks FROM uji WHERE Teks <> ? AND No >= ? AND No < ? "
                              "AND Angka > ? AND (? IS NULL) AND (? IS NULL) ORDER BY No")
            << QVariantList{QStringLiteral("Kasir 1"), 2, qlonglong(5), -10.5, QString(),
                            QVariant()}
            << true << 2;
        QTest::newRow("a text beyond ASCII bound")
            << QStringLiteral("SELECT Catatan, Teks FROM uji WHERE Teks = ?")
            << QVariantList{QStringLiteral("josé 🙂")} << true << 1;
        QTest::newRow("no rows") << QStringLiteral("SELECT Teks FROM uji WHERE No > 99")
                                 << QVariantList{} << true << 0;
        QTest::newRow("a number") << QStringLiteral("SELECT Teks, Angka FROM uji ORDER BY No")
                                  << QVariantList{} << false << 5;
        QTest::newRow("bytes") << QStringLiteral("SELECT Teks, Isi FROM uji ORDER BY No")
                               << QVariantList{} << false << 5;
        QTest::newRow("a day bound")
            << QStringLiteral("SELECT Teks FROM uji WHERE Hari = ?")
            << QVariantList{QDate(2026, 12, 3)} << false << 1;
    }

    void valuesReadAsTheDriversDo()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, parameters);
        QFETCH(bool, stored);
        QFETCH(int, rows);
        const Read driver = read(sql, parameters, false);
        const Read own = read(sql, parameters, true);
        QVERIFY2(!driver.error.isValid(), qPrintable(driver.error.text()));
        QVERIFY2(!own.error.isValid(), qPrintable(own.error.text()));
        QVERIFY(!driver.stored);
        // A statement with a column or parameter of a kind the driver alone reads is read
        // through it.
        QCOMPARE(own.stored, stored);
        QCOMPARE(own.affected, driver.affected);
        QCOMPARE(own.record.count(), driver.record.count());
        for (int c = 0; c < driver.record.count(); ++c) {
            const QSqlField d = driver.record.field(c);
            const QSqlField o = own.record.field(c);
            QCOMPARE(o.name(), d.name());
            QCOMPARE(o.metaType(), d.metaType());
            QCOMPARE(o.tableName(), d.tableName());
            QCOMPARE(o.length(), d.length());
            QCOMPARE(o.precision(), d.precision());
            QCOMPARE(o.requiredStatus(), d.requiredStatus());
        }
        QCOMPARE(driver.rows.size(), rows);
        QCOMPARE(own.rows.size(), driver.rows.size());
        for (int r = 0; r < driver.rows.size(); ++r) {
            QCOMPARE(own.rows.at(r).size(), driver.rows.at(r).size());
            for (int c = 0; c < driver.rows.at(r).size(); ++c) {
                const QVariant &d = driver.rows.at(r).at(c);
                const QVariant &o = own.rows.at(r).at(c);
                QCOMPARE(o.metaType(), d.metaType());
                QCOMPARE(o.isNull(), d.isNull());
                QCOMPARE(o, d);
                if (d.metaType().id() == QMetaType::QDateTime) {
                    QCOMPARE(o.toDateTime().isValid(), d.toDateTime().isValid());
                    QCOMPARE(o.toDateTime().timeSpec(), d.toDateTime().timeSpec());
                }
            }
        }
        if (sql.contains(QLatin1String("Panjang")))
            QCOMPARE(own.rows.at(4).at(2).toString(), kLong);
    }

    // The stored texts are the server's UTF-8, and the date-times the stored form holds.
    void storedTextsAreTheServersText()
    {
        RecordSet set(m_db);
        set.readStoredValues();
        QVERIFY(set.open(QStringLiteral("SELECT Teks, Panjang, Saat, Halus, Hari, "
                                        "CAST(Saat AS CHAR) AS SaatTeks FROM uji ORDER BY No")));
        const auto texts = [&set]() {
            QStringList row;
            for (int c = 0; c < 6; ++c) {
                QByteArrayView text;
                row << (set.storedText(c, &text) ? QString::fromUtf8(text).left(12)
                                                 : QStringLiteral("-"));
            }
            return row;
        };
        QByteArrayView text;
        QVERIFY(!set.storedText(0, &text)); // not before the first row
        QVERIFY(set.next());
        // A fraction of a second and a day alone are no stored moment.
        QCOMPARE(texts(), (QStringList{"Tabung", "x", "2026-12-03 1", "-", "-",
                                       "2026-12-03 1"}));
        QVERIFY(set.storedText(2, &text));
        QCOMPARE(text.toByteArray(), QByteArray("2026-12-03 14:05:09"));
        QVERIFY(set.next());
        // A zero date is none: its value says so, as the driver reads it.
        QCOMPARE(texts(), (QStringList{"", "", "-", "2026-12-03 1", "-", "0000-00-00 0"}));
        QVERIFY(!set.value(2).toDateTime().isValid());
        QVERIFY(set.next());
        QCOMPARE(texts(), (QStringList{"-", "-", "-", "-", "-", "-"}));
        QVERIFY(set.next());
        QCOMPARE(texts(), (QStringList{"José 🙂", "éééééééééééé", "0999-01-02 0",
                                       "9999-12-31 2", "-", "0999-01-02 0"}));
        QVERIFY(set.storedText(0, &text));
        QCOMPARE(text.toByteArray(), QStringLiteral("José 🙂").toUtf8());
        QVERIFY(set.storedText(1, &text));
        QCOMPARE(text.size(), qsizetype(200000));
        QVERIFY(set.next());
        QVERIFY(set.storedText(1, &text));
        QCOMPARE(QString::fromUtf8(text), kLong);
        QVERIFY(!set.next());
        QVERIFY(!set.storedText(0, &text));
        QVERIFY(!set.lastError().isValid());
    }

    // While the rows are read, the session takes other statements: every row came over
    // with the first.
    void theSessionIsFreeWhileTheRowsAreRead()
    {
        RecordSet set(m_db);
        set.readStoredValues();
        QVERIFY(set.open(QStringLiteral("SELECT CAST(No AS CHAR) AS No FROM uji ORDER BY No")));
        QVERIFY(set.readsStoredValues());
        QVERIFY(set.next());
        QVERIFY(executeSql(QStringLiteral("INSERT INTO uji (No, Teks) VALUES (6, 'baru')"), {},
                           m_db));
        QStringList numbers{set.value(0).toString()};
        while (set.next())
            numbers << set.value(0).toString();
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4", "5"}));
    }

    // A statement the server refuses, or fails as it runs, says so as through the driver.
    void failuresAsTheDriverSaysThem_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("a table it lacks") << QStringLiteral("SELECT Teks FROM hilang") << false;
        QTest::newRow("a column it lacks") << QStringLiteral("SELECT Hilang FROM uji") << false;
        QTest::newRow("failing as it runs")
            << QStringLiteral("SELECT Teks FROM uji WHERE No = (SELECT No FROM uji)") << true;
    }

    void failuresAsTheDriverSaysThem()
    {
        QFETCH(QString, sql);
        QFETCH(bool, prepared);
        QSqlError errors[2];
        for (const bool stored : {false, true}) {
            RecordSet set(m_db);
            if (stored)
                set.readStoredValues();
            QVERIFY(!set.open(sql));
            QCOMPARE(set.wasPrepared(), prepared);
            QVERIFY(!set.next());
            errors[stored] = set.lastError();
        }
        QVERIFY(errors[0].isValid());
        QCOMPARE(errors[1].nativeErrorCode(), errors[0].nativeErrorCode());
        QCOMPARE(errors[1].databaseText(), errors[0].databaseText());
        QCOMPARE(errors[1].type(), errors[0].type());
        QCOMPARE(errors[1].driverText(), errors[0].driverText());
        QVERIFY(m_db->isOpen());
    }

    // The server ends the session: the list is read again on a new one.
    void aListReadAfterALostSessionRunsOnANewOne()
    {
        RecordSet id(m_db);
        QVERIFY(id.open(QStringLiteral("SELECT CONNECTION_ID()")) && id.next());
        const QString session = id.value(0).toString();
        id.close();
        QVERIFY(m_server.runAsRoot({QStringLiteral("KILL ") + session}));
        const int before = m_db->session();
        const ListRead list =
            readList(m_db, {QStringLiteral("SELECT Teks FROM uji WHERE No < ? ORDER BY No"),
                            {4}},
                     [](RecordSet &result) {
                         CompactRows rows(1);
                         QByteArrayView text;
                         while (result.next())
                             rows.addCell(result.storedText(0, &text)
                                              ? QString::fromUtf8(text)
                                              : QStringLiteral("(none)"));
                         return rows;
                     });
        QVERIFY2(!list.failed(), qPrintable(list.failure));
        QCOMPARE(list.rows->rowCount(), 3);
        QCOMPARE(list.rows->cell(0, 0), QStringLiteral("Tabung"));
        QCOMPARE(list.rows->cell(1, 0), QString());
        QCOMPARE(list.rows->cell(2, 0), QStringLiteral("(none)"));
        QVERIFY(m_db->session() > before);
    }

    // Where the driver runs on another client library, every row comes through the driver.
    void rowsComeThroughTheDriverOfAnotherLibrary()
    {
        setDriverRunsOurMariaDbForTests(false);
        const auto restore = qScopeGuard([] { setDriverRunsOurMariaDbForTests(true); });
        RecordSet set(m_db);
        set.readStoredValues();
        QVERIFY(set.open(QStringLiteral("SELECT Teks FROM uji ORDER BY No")));
        QVERIFY(!set.readsStoredValues());
        QVERIFY(set.next());
        QByteArrayView text;
        QVERIFY(!set.storedText(0, &text));
        QCOMPARE(set.value(0), QVariant(QStringLiteral("Tabung")));
    }
};

QTEST_MAIN(TestServerRows)
#include "tst_serverrows.moc"
