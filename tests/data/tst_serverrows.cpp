#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/ListRead.h"
#include "data/RecordSet.h"
#include "data/ServerRows.h"

#include <QScopeGuard>
#include <QSqlDriver>
#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("baris_server");

const QString kLong = QString(100000, QChar(u'é')) + QStringLiteral("🙂");

} // namespace

// Rows read on a server through the client library into buffers of our own, against the
// same rows read through Qt's driver.
class TestServerRows : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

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
        QVERIFY(driverRunsOurMariaDb(driverDatabase(*m_db).driver()));
    }

    // The stored texts are the server's UTF-8, and the date-times the stored form holds,
    // whether the rows came over first or come as they are read, long texts larger than the
    // buffers made for them.
    void storedTextsAreTheServersText_data()
    {
        QTest::addColumn<bool>("asSent");
        QTest::newRow("all rows first") << false;
        QTest::newRow("rows as sent") << true;
    }

    void storedTextsAreTheServersText()
    {
        QFETCH(bool, asSent);
        RecordSet set(m_db);
        if (asSent)
            set.readStoredValuesAsSent();
        else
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

    // Rows read as they are sent hold the session until the last is read or the record set
    // closes; then it takes the next statement.
    void rowsAsSentLeaveTheSessionFreeOnceDone_data()
    {
        QTest::addColumn<int>("read"); // rows read before the record set closes
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("all but one") << 4;
        QTest::newRow("all") << 5;
    }

    void rowsAsSentLeaveTheSessionFreeOnceDone()
    {
        QFETCH(int, read);
        {
            RecordSet set(m_db);
            set.readStoredValuesAsSent();
            QVERIFY(set.open(QStringLiteral("SELECT Teks, Panjang FROM uji ORDER BY No")));
            QVERIFY(set.readsStoredValues());
            for (int k = 0; k < read; ++k)
                QVERIFY(set.next());
            if (read == 5)
                QVERIFY(!set.next());
            QVERIFY(!set.lastError().isValid());
        }
        const int session = m_db->session();
        QVERIFY(executeSql(QStringLiteral("INSERT INTO uji (No, Teks) VALUES (6, 'baru')"), {},
                           m_db));
        RecordSet after(m_db);
        after.readStoredValuesAsSent();
        QVERIFY(after.open(QStringLiteral("SELECT CAST(No AS CHAR) FROM uji ORDER BY No")));
        QStringList numbers;
        while (after.next())
            numbers << after.value(0).toString();
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(m_db->session(), session); // no statement failed on it
    }

    // The server ends the session while a list's rows come: the list read fails, and the
    // rows read before the break are not given as the list.
    void aListBrokenOffWhileItsRowsComeFails()
    {
        RecordSet id(m_db);
        QVERIFY(id.open(QStringLiteral("SELECT CONNECTION_ID()")) && id.next());
        const QString session = id.value(0).toString();
        id.close();
        int read = 0;
        bool killed = false;
        const ListRead list = readList(
            m_db,
            {QStringLiteral("SELECT REPEAT('x', 1000) AS Teks FROM seq_1_to_200000 "
                            "WHERE seq > ?"),
             {0}},
            [&](RecordSet &result) {
                CompactRows rows(1);
                QByteArrayView text;
                while (result.next()) {
                    if (++read == 1)
                        killed = m_server.runAsRoot({QStringLiteral("KILL ") + session});
                    rows.addUtf8Cell(result.storedText(0, &text) ? text : QByteArrayView());
                }
                return rows;
            });
        QVERIFY(killed);
        QVERIFY(read > 0);
        QVERIFY(read < 200000);
        QVERIFY(list.failed());
        QVERIFY(list.brokeOff);
        QVERIFY2(list.connectionLost, qPrintable(list.failure));
        QVERIFY(!list.failure.isEmpty());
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
        SqlError errors[2];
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
