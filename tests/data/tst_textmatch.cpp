/*
 * Checks that a typed text finds, or clashes with, the same stored texts in an SQLite file and on
 * a MariaDB server, from single SQL conditions up to the stores, the login window and the item
 * list. Qt runs init and cleanup around every data row, so the file database is new each time,
 * while the server's databases live for the whole run and are emptied or rebuilt by the helpers.
 * Tests on the scratch table Uji loop over connections(), and the store test loops over shops().
 * Both lists begin with the file database and leave the server out when it did not start, so those
 * loops then cover the file alone. The query plan and window tests use the file database.
 */
#include "Driving.h"
#include "MariaDbServer.h"
#include "TempDatabase.h"
#include "TestSeams.h"
#include "TextCases.h"

#include "data/OperatorStore.h"
#include "admin/RegionalSettings.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "app/StartupScreensImpl.h"
#include "frames/Windows.h"
#include "app/frmLogin.h"
#include "attendance/AttendanceStore.h"
#include "circulation/LookupStore.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/Passwords.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"
#include "labels/MemberCardStore.h"
#include "master/AaBarang.h"
#include "master/CustomerStore.h"
#include "master/ItemStore.h"
#include "master/MasterWindows.h"
#include "money/CashEntryStore.h"
#include "ui/BubbleButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// One row of the scratch table: two text columns, the second often empty (NULL).
struct Stored
{
    // Goes into Kode, which is also the column that matching() returns and sorts by.
    QString first;
    // Goes into Nama. A row written as {"Érik", {}} leaves this an invalid QVariant, which Qt
    // binds as NULL.
    QVariant second;
};

// Makes the scratch table with the program's own column definitions, so that the
// comparisons meet the collation that the schema's columns have; keyed by Kode when
// asked, as the schema's tables are.
bool makeScratchTable(const std::shared_ptr<Connection> &connection, bool keyed = false,
                      const SqlDialect *dialectOfTable = nullptr)
{
    // The table may be described by another dialect than the connection's own, which lets a
    // current server be given the columns that an older one would get.
    const SqlDialect &dialect = dialectOfTable ? *dialectOfTable : connection->dialect();
    // The server's database outlasts a test row, so the table of the row before may still be
    // there, perhaps with another key or collation.
    executeSql(QStringLiteral("DROP TABLE IF EXISTS Uji"), {}, connection);
    // The key clause brings its own leading comma, since %3 follows the second column directly.
    // All four texts go into one arg() call, so a percent sign inside one of them is not taken for
    // a placeholder.
    return executeSql(QStringLiteral("CREATE TABLE Uji (%1, %2%3)%4")
                          .arg(dialect.columnDefinition(QStringLiteral("Kode"),
                                                        ColumnType::Text, true, 2),
                               dialect.columnDefinition(QStringLiteral("Nama"),
                                                        ColumnType::Text, false, 2),
                               keyed ? QStringLiteral(", PRIMARY KEY (Kode)") : QString(),
                               dialect.tableOptions()),
                      {}, connection);
}

// Returns false when the insert fails. On a keyed table the callers read that as the key having
// refused kode as a duplicate.
bool storeScratch(const std::shared_ptr<Connection> &connection, const QString &kode)
{
    return executeSql(QStringLiteral("INSERT INTO Uji (Kode) VALUES (?)"), {kode}, connection);
}

// The text case of a table row that a store compared otherwise than the program does.
QString mismatch(const char *what, bool found, bool same)
{
    // An empty text means that the store agreed with the expected answer. With found true and same
    // false the store took two different texts as one; the other way round it missed a match. The
    // caller drops the empty texts and reports the rest together.
    return found == same ? QString()
                         : QLatin1String(what) + (found ? QStringLiteral(" took them as one")
                                                        : QStringLiteral(" told them apart"));
}

// The codes of the rows whose condition holds, in code order.
QStringList matching(const std::shared_ptr<Connection> &connection, const TextCondition &where)
{
    // The condition carries its SQL and the one value to bind, and the two must be used together.
    RecordSet rows(connection);
    if (!rows.open(QStringLiteral("SELECT Kode FROM Uji WHERE %1 ORDER BY Kode").arg(where.sql),
                   {where.value}))
        return {QStringLiteral("failed: ") + rows.errorText()};
    // A failed statement has already returned its error as a list entry, so it cannot pass for an
    // empty result in the tests that expect no rows.
    QStringList codes;
    while (rows.next())
        codes << rows.text(QStringLiteral("Kode"));
    return codes;
}

// Types each character as a key press with its text, as a keyboard layout with the
// letter gives it; QTest's own key clicks know ASCII only.
void typeText(QWidget *field, const QString &text)
{
    // The events carry Key_unknown, so the field has only their text to go by. The loop goes by
    // UTF-16 units: a character outside the basic plane would arrive as two events, and the texts
    // typed here have none.
    field->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A failed check in here returns from this helper only. The calling test goes on to its next
// statement, though it is already marked as failed.
void clickButton(QWidget *window, const QString &name)
{
    auto *button = window->findChild<BubbleButton *>(name);
    QVERIFY2(button, qPrintable(name));
    // The position is in the button's own coordinates, so its rect's centre is right wherever the
    // button sits in the window.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

// Typed texts compared to stored ones: searches and lookups find the same rows on
// both database kinds, whatever the letters' case and whatever the typed characters.
class TestTextMatch : public QObject
{
    Q_OBJECT

private:
    // Replaced in init() and dropped in cleanup(), so no row written to the file reaches the next
    // test or data row.
    std::unique_ptr<TempDatabase> m_temp;
    // Installed anew for each test, so the messages that loginName() counts are those of its own
    // data row.
    TestSeams m_seams;
    MariaDbServer m_server{MariaDbServer::Shared};
    // Empty while the server can be used. Otherwise it holds the reason, be it missing programs or
    // a failed start, and the helpers then offer the file database alone.
    QString m_serverMissing;
    // A server database with the program's schema, for the stores.
    std::shared_ptr<Connection> m_shop;

    // Both kinds' connections to run a table on; the server's when it could start.
    QList<std::shared_ptr<Connection>> connections()
    {
        // The order is part of the contract: olderServersFoldAccentsWithCase() takes the last
        // entry as the server and a list shorter than two as having none.
        QList<std::shared_ptr<Connection>> all{programState().MainConnection};
        if (m_serverMissing.isEmpty()) {
            QString error;
            // Opens a new connection on every call, to the database uji that initTestCase() made.
            // The list holds it, so it lasts as long as the caller keeps the list or a copy of the
            // pointer.
            auto server = Connection::openServer({QStringLiteral("127.0.0.1"),
                                                  QString::number(m_server.port()),
                                                  QStringLiteral("kasir"),
                                                  QStringLiteral("rahasia")},
                                                 QStringLiteral("uji"), &error);
            // A connection that fails leaves a warning in the test's output, and the test goes on
            // with the file database.
            if (server->isOpen())
                all << server;
            else
                qWarning("server connection failed: %s", qPrintable(error));
        }
        return all;
    }

    // Both kinds' connections with the program's schema and no rows in the tables that
    // the stores' comparisons read.
    QList<std::shared_ptr<Connection>> shops()
    {
        // The file database needs no emptying here, as init() has just made it.
        QList<std::shared_ptr<Connection>> all{programState().MainConnection};
        if (m_shop) {
            // The server's shop is opened once for the whole run, so rows of the data row before
            // would still be there and give false matches or refuse the new inserts.
            for (const char *table : {Tbl::MASTERPELANGGAN, Tbl::MASTERBARANG, Tbl::MASTERUSER,
                                      Tbl::DATASEWA, Tbl::Kategori, Tbl::KasKategori1})
                executeSql(QStringLiteral("DELETE FROM ") + QLatin1String(table), {}, m_shop);
            all << m_shop;
        }
        return all;
    }

    // Builds the table without a key, so the texts under test meet the comparison condition alone
    // and no uniqueness rule. A failed check returns from this helper only, not from the test that
    // called it.
    void fillScratch(const std::shared_ptr<Connection> &connection,
                     const QList<Stored> &rows)
    {
        QVERIFY(makeScratchTable(connection));
        for (const Stored &row : rows)
            QVERIFY(executeSql(QStringLiteral("INSERT INTO Uji (Kode, Nama) VALUES (?, ?)"),
                               {row.first, row.second}, connection));
    }

private slots:
    void initTestCase()
    {
        // Fixes the default locale, so that results do not depend on the language settings of the
        // machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        registerMasterWindows();
        m_serverMissing = MariaDbServer::missingPrograms();
        // Leaves m_shop null, which shops() takes as the sign that there is no server.
        if (!m_serverMissing.isEmpty())
            return;
        QString error;
        // The database is created only after the server has started, since || stops at the first
        // failure. Either failure is kept as the reason in m_serverMissing and does not fail the
        // run, so the file database is still tested.
        if (!m_server.startWithUser(QStringLiteral("kasir"), QStringLiteral("rahasia"), &error)
            || !m_server.runAsRoot({QStringLiteral("CREATE DATABASE uji CHARACTER SET utf8mb4 "
                                                   "COLLATE utf8mb4_unicode_nopad_ci")},
                                   &error))
            m_serverMissing = error.isEmpty() ? QStringLiteral("server did not start") : error;
        if (m_serverMissing.isEmpty()) {
            // From here on the server is known to work, so a failure to open the shop database is
            // a real one and fails the whole test class.
            m_shop = m_server.openFreshDatabase(QStringLiteral("toko"), QStringLiteral("kasir"),
                                                QStringLiteral("rahasia"), &error);
            QVERIFY2(m_shop, qPrintable(error));
        }
    }

    void init()
    {
        // The database object must exist before openWithSchema() below, which opens the main
        // connection that the tests then use.
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        RegionalSettings::setLocaleName(QStringLiteral("en_US"));
        QVERIFY(m_temp->openWithSchema());
    }

    void cleanup()
    {
        // The order matters. The windows are unloaded and their pending deletions carried out
        // while the database is still there, so nothing that a window does on its way out meets a
        // database that is gone.
        programState().MainWindowCloseGuard = 0;
        Windows::unload<frmLogin>();
        Windows::unload<FrmUtama>();
        flushDeletes();
        m_temp.reset();
    }

    void cleanupTestCase()
    {
        // The connection is let go before the server behind it is stopped.
        m_shop.reset();
        m_server.stop();
    }

    void foldLetterCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("ascii") << "Toko ABC-12" << "toko abc-12";
        QTest::newRow("latin accents") << "ÁNGGREK Érik" << "ánggrek érik";
        QTest::newRow("greek") << "ΣΟΦΊΑ" << "σοφία";
        QTest::newRow("cyrillic") << "ЁЛКА" << "ёлка";
        // This letter takes two UTF-16 units in a QString, so a fold that went unit by unit would
        // leave the capital U+10400 as it is instead of giving U+10428.
        QTest::newRow("outside the basic plane") << "\U00010400" << "\U00010428";
        // Kelvin sign and long s would fold to ASCII "k" and "s": kept as they are.
        QTest::newRow("no fold into ascii") << "\u212A\u017F" << "\u212A\u017F";
        // Blanks and tabs stay where they are, at both ends too: the fold changes letters and does
        // not trim.
        QTest::newRow("blanks and marks") << " a\tB " << " a\tb ";
    }

    void foldLetterCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        // The leading :: is needed, because this test method has the same name and would hide the
        // free function.
        QCOMPARE(::foldLetterCase(text), folded);
        // The function the file kind's statements call gives the same text.
        RecordSet row;
        // One statement checks both the folded text and that NULL stays NULL. If NULL became an
        // empty text, the second column would give 0.
        QVERIFY(row.open(QStringLiteral("SELECT fold_case(?), fold_case(NULL) IS NULL"),
                         {text}));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), folded);
        QCOMPARE(row.value(1).toInt(), 1);
    }

    void containsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("accented capitals") << "ánggrek" << QStringList{"1"};
        QTest::newRow("accented small") << "ÁNGGREK" << QStringList{"1"};
        // The name is joined before the code without a blank, so row 1 is searched as "Toko
        // ÁNGGREK1", and "ánggrek1" runs over the seam.
        QTest::newRow("across the columns") << "ánggrek1" << QStringList{"1"};
        // Row 7 has NULL for its name. Joining it the usual SQL way would make the whole text
        // NULL, and the code "7 O'Brien" could not be found.
        QTest::newRow("empty column counts as empty") << "'brien" << QStringList{"7"};
        QTest::newRow("backslash") << "C:\\gas" << QStringList{"2"};
        QTest::newRow("backslash other case") << "c:\\GAS" << QStringList{"2"};
        // The backslash is an ordinary character and the percent sign after it is still a
        // wildcard. The pattern therefore needs "50\" in the text, which "Diskon 50%" does not
        // have. Were the backslash an escape, row 3 would be found.
        QTest::newRow("backslash before percent") << "50\\%" << QStringList{};
        QTest::newRow("percent is a wildcard") << "Dis%50" << QStringList{"3"};
        QTest::newRow("underscore is a wildcard") << "Disk_n 50" << QStringList{"3"};
        // The percent sign is a wildcard here as well, so this finds what "50" would find. Row 3
        // is the only one with that text.
        QTest::newRow("percent itself") << "50%" << QStringList{"3"};
        QTest::newRow("bar") << "a|b" << QStringList{"4"};
        QTest::newRow("two bars") << "a||b" << QStringList{};
        // If the bar were taken as an escape character, this would look for a plain percent sign
        // and find row 3, "Diskon 50%", instead of row 4, "Pipa a|b".
        QTest::newRow("bar before percent") << "|%" << QStringList{"4"};
        QTest::newRow("greek") << "σοφία" << QStringList{"5"};
        QTest::newRow("cyrillic") << "ёЛКА" << QStringList{"6"};
        QTest::newRow("quote") << "o'b" << QStringList{"7"};
        QTest::newRow("no such text") << "ánggrex" << QStringList{};
        QTest::newRow("ñ is no n") << "ñ" << QStringList{"8"};
        // Row 8, "Piña", must stay out, although a collation that ignores accents would count it
        // as a match for "pin".
        QTest::newRow("n is no ñ") << "pin" << QStringList{"9"};
        QTest::newRow("ñ in capitals") << "PIÑA" << QStringList{"8"};
        QTest::newRow("an emoji") << "\U0001F600" << QStringList{"A"};
        // Row A holds another emoji. Some collations give all emoji the same weight and would find
        // it.
        QTest::newRow("another emoji") << "\U0001F603" << QStringList{};
        QTest::newRow("empty lists all")
            << "" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"};
    }

    void containsText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // The first character of each code names its row in the expected lists, so it must differ
        // from row to row.
        const QList<Stored> rows{{"1", "Toko ÁNGGREK"}, {"2", "Gudang C:\\gas"},
                                 {"3", "Diskon 50%"},   {"4", "Pipa a|b"},
                                 {"5", "ΣΟΦΊΑ"},        {"6", "Ёлка"},
                                 {"7 O'Brien", QVariant()}, {"8", "Piña"},
                                 {"9", "Pina"},         {"A", "Tabung \U0001F600"}};
        for (const auto &connection : connections()) {
            fillScratch(connection, rows);
            const SqlDialect &dialect = connection->dialect();
            const TextCondition where = dialect.containsText(
                dialect.joinText({QStringLiteral("Nama"), QStringLiteral("Kode")}), typed);
            QStringList codes = matching(connection, where);
            // Cuts "7 O'Brien" down to "7"; the other codes are one character long already.
            for (QString &code : codes)
                code = code.left(1);
            QVERIFY2(codes == found,
                     qPrintable(dialect.name() + QStringLiteral(": ") + codes.join(',')));
        }
    }

    // The row with ten accented letters has two cases for each letter, so 2 to the power of 10, or
    // 1024 spellings. It stands for texts too rich to be listed one by one.
    void equalsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("as stored") << "Érik" << QStringList{"Érik"};
        QTest::newRow("accented small") << "érik" << QStringList{"Érik"};
        QTest::newRow("all capitals") << "ÉRIK" << QStringList{"Érik"};
        QTest::newRow("ascii other case") << "budi" << QStringList{"Budi"};
        // The blank must count on the server as well, where collations that pad would take "Budi "
        // and "Budi" as equal.
        QTest::newRow("trailing blank counts") << "Budi " << QStringList{};
        QTest::newRow("leading blank counts") << " érik" << QStringList{};
        QTest::newRow("greek") << "σοφία" << QStringList{"ΣΟΦΊΑ"};
        QTest::newRow("part only") << "éri" << QStringList{};
        QTest::newRow("percent is no wildcard") << "B%" << QStringList{};
        QTest::newRow("accent counts") << "Erik" << QStringList{};
        // The typed word ends in the final form ς and the stored one in Σ. Both fold to σ, so they
        // are equal.
        QTest::newRow("final sigma folds as sigma") << "ος" << QStringList{"ΟΣ"};
        // More spellings than are listed: the lookup folds each row instead.
        QTest::newRow("many accented letters") << "ÉÉÉÉÉÉÉÉÉÉ" << QStringList{"éÉéÉéÉéÉéÉ"};
        // The quote and bracket would end a JSON string and list too early if the text were put
        // into one without escaping.
        QTest::newRow("a json quote") << "É\"]" << QStringList{"é\"]"};
    }

    void equalsText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        for (const auto &connection : connections()) {
            fillScratch(connection, {{"Érik", {}}, {"Budi", {}}, {"ΣΟΦΊΑ", {}}, {"ΟΣ", {}},
                                     {"éÉéÉéÉéÉéÉ", {}}, {"é\"]", {}}});
            const TextCondition where =
                connection->dialect().equalsText(QStringLiteral("Kode"), typed);
            QVERIFY2(matching(connection, where) == found,
                     qPrintable(connection->dialect().name()));
        }
    }

    // addTextCaseRows() supplies the columns stored, typed and same. Three tests share these rows,
    // so the condition, the keys and the stores are held to one and the same rule.
    void equalsTextCases_data() { addTextCaseRows(); }

    void equalsTextCases()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        for (const auto &connection : connections()) {
            fillScratch(connection, {{stored, {}}});
            const TextCondition where =
                connection->dialect().equalsText(QStringLiteral("Kode"), typed);
            // A match gives back the stored spelling, not the typed one.
            QVERIFY2(matching(connection, where) == (same ? QStringList{stored} : QStringList{}),
                     qPrintable(connection->dialect().name()));
        }
    }

    // The program's duplicate check refuses what a lookup finds. The server's key refuses
    // the same; the file kind's key folds ASCII letters only and leaves the rest to it.
    void keysAreUniqueWithoutRegardToCaseOnly_data() { addTextCaseRows(); }

    void keysAreUniqueWithoutRegardToCaseOnly()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        for (const auto &connection : connections()) {
            const QString kind = connection->dialect().name();
            QVERIFY(makeScratchTable(connection, true));
            QVERIFY(storeScratch(connection, stored));
            // Asked before the insert below, while the table still holds only the stored text.
            // Afterwards the typed text could be found as itself.
            QVERIFY2(keyTaken(*connection, QStringLiteral("Uji"), QStringLiteral("Kode"), typed,
                              QString())
                         == same,
                     qPrintable(kind));
            const bool refused = !storeScratch(connection, typed);
            // On the file kind the check goes one way: a refusal must mean that the texts are the
            // same, but an accepted insert proves nothing. With "É" stored and "é" typed, same is
            // true, yet the key may let both in, and keyTaken() is what catches them.
            if (kind == QLatin1String("sqlite"))
                QVERIFY2(!refused || same, qPrintable(kind));
            else
                QVERIFY2(refused == same, qPrintable(kind));
        }
    }

    // A server before 10.10 has no collation that tells accents apart while it folds
    // letter case; the one its tables get keeps the rest of the rule.
    void olderServersFoldAccentsWithCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("same");
        QTest::newRow("case beyond ascii") << "ÉL1" << "él1" << true;
        // The expected answer is the reverse of the program's usual rule, by which "pin" does not
        // find "Piña". Trailing blanks and different emoji are still told apart, as the next two
        // rows ask.
        QTest::newRow("accent folded too") << "TB-N1" << "TB-ñ1" << true;
        QTest::newRow("trailing blank") << "admin " << "admin" << false;
        QTest::newRow("other emoji") << "T\U0001F600" << "T\U0001F603" << false;
    }

    void olderServersFoldAccentsWithCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        const QList<std::shared_ptr<Connection>> both = connections();
        if (both.size() < 2)
            QSKIP("no server");
        const std::shared_ptr<Connection> &server = both.last();
        // Only the table is made in the older server's way; the server that runs the test is the
        // same as in the other tests.
        QVERIFY(makeScratchTable(server, true, &olderMariaDbDialect()));
        RecordSet table(server);
        // Asks the server which collation the table really got. Otherwise the key checks below
        // could pass on a table made with some other one.
        QVERIFY(table.open(QStringLiteral("SELECT TABLE_COLLATION FROM information_schema.TABLES "
                                          "WHERE TABLE_SCHEMA = DATABASE() AND "
                                          "TABLE_NAME = 'Uji'")));
        QVERIFY(table.next());
        QCOMPARE(table.value(0).toString(), olderMariaDbDialect().textCollation());
        table.close();
        QVERIFY(storeScratch(server, stored));
        // The key is the judge here: the second insert must fail exactly when the two texts count
        // as the same.
        QCOMPARE(!storeScratch(server, typed), same);
    }

    // Every store that looks a typed code or name up, or checks one for a duplicate,
    // takes two texts as one exactly where the program's comparison does.
    void storesCompareAsLookupsDo_data() { addTextCaseRows(); }

    void storesCompareAsLookupsDo()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        for (const auto &shop : shops()) {
            Connection &db = *shop;
            const QString kind = db.dialect().name();
            // The same stored text becomes a customer code, an item code, both codes of a rental,
            // an operator's name and a category, so one typed text can then be tried on every
            // store.
            QVERIFY(runWrite(db, insertStatement(QLatin1String(Tbl::MASTERPELANGGAN),
                                                 ColumnValues()
                                                     .set(Col::Kode, stored)
                                                     .set(Col::Nama, QStringLiteral("Ani"))))
                        .ok);
            QVERIFY(runWrite(db, insertStatement(QLatin1String(Tbl::MASTERBARANG),
                                                 ColumnValues()
                                                     .set(Col::Kode, stored)
                                                     .set(Col::Nama, QStringLiteral("Tabung"))
                                                     .set(Col::Status, QStringLiteral("Ready"))))
                        .ok);
            // This row is what makes the customer count as having rentals and the item as rented
            // in the checks below.
            QVERIFY(runWrite(db, insertStatement(QLatin1String(Tbl::DATASEWA),
                                                 ColumnValues()
                                                     .set(Col::PelangganKode, stored)
                                                     .set(Col::BarangKode, stored)))
                        .ok);
            QVERIFY(insertFirstOperator(db, stored, QStringLiteral("h"), {}, {}));
            // The category table has to be there before a value is added to it.
            QVERIFY(makeLookupTable(db, QLatin1String(Tbl::Kategori),
                                    QLatin1String(Col::Kategori)));
            QVERIFY(addLookupValue(db, QLatin1String(Tbl::Kategori),
                                   QLatin1String(Col::Kategori), stored));
            QVERIFY(addCashCategory(db, 1, stored).saved);

            // The order counts, and a braced list is evaluated from left to right. The lookups
            // come first and the adding calls last, because an add that is accepted stores the
            // typed text, and a later lookup of the same table would then find that row. For the
            // adding calls a refusal means that the store took the texts as one, hence the
            // negation.
            QStringList wrong{
                mismatch("check-in", checkInMember(db, typed).found.has_value(), same),
                mismatch("member card", cardMember(db, typed).has_value(), same),
                mismatch("rental customer", findRentalCustomer(db, typed).found.has_value(), same),
                mismatch("rental item", findRentalItem(db, typed).found.has_value(), same),
                mismatch("customer contact", customerContact(db, typed).found.has_value(), same),
                mismatch("login", storedLogin(db, typed).found.has_value(), same),
                mismatch("customer code taken", customerCodeTaken(db, typed, QString()), same),
                mismatch("customer's rentals",
                         customerOpenUnderCode(db, typed).found == CustomerOpen::Rentals, same),
                mismatch("item's rentals", itemInUse(db, typed).found == ItemInUse::Rented, same),
                mismatch("operator added",
                         !addOperator(db, typed, QStringLiteral("h"), {}), same),
                mismatch("category added",
                         !addLookupValue(db, QLatin1String(Tbl::Kategori),
                                         QLatin1String(Col::Kategori), typed),
                         same),
                mismatch("cash category added", !addCashCategory(db, 1, typed).saved, same)};
            // Drops the entries of the stores that agreed, so what is left names every store that
            // differs in one message.
            wrong.removeAll(QString());
            QVERIFY2(wrong.isEmpty(), qPrintable(kind + QStringLiteral(": ") + wrong.join(", ")));
        }
    }

    void startsWithText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("longer");
        QTest::addColumn<QStringList>("found");
        // The expected lists are in plain character order, in which "%" comes before "0", so
        // "G1%X" stands before "G100".
        QTest::newRow("start") << "G1" << false << QStringList{"G1", "G1%X", "G100"};
        // With longer set, the code that equals the typed text is left out: "G1" itself is gone,
        // the two longer codes stay.
        QTest::newRow("start, longer") << "G1" << true << QStringList{"G1%X", "G100"};
        QTest::newRow("other case") << "g1" << true << QStringList{"G1%X", "G100"};
        QTest::newRow("accented other case") << "érik" << true << QStringList{"Érik2"};
        // Unlike in containsText(), a typed percent sign stands for itself here. As a wildcard it
        // would find "G1" and "G100" too.
        QTest::newRow("percent itself") << "G1%" << false << QStringList{"G1%X"};
        // "5A0" is among the rows to catch an underscore that is taken as a wildcard.
        QTest::newRow("underscore itself") << "5_" << false << QStringList{"5_0"};
        QTest::newRow("quote") << "o'b" << true << QStringList{"O'BRIEN"};
        QTest::newRow("bar") << "a|" << false << QStringList{"A|B"};
        QTest::newRow("backslash") << "c:\\" << false << QStringList{"C:\\gas"};
        QTest::newRow("inside is no start") << "100" << false << QStringList{};
        QTest::newRow("exact is not longer") << "G100" << true << QStringList{};
    }

    void startsWithText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, longer);
        QFETCH(QStringList, found);
        QList<Stored> rows;
        // The list holds a letter beyond ASCII, so the literals are read as UTF-8.
        for (const char *code : {"G1", "G100", "G1%X", "5A0", "5_0", "O'B", "O'BRIEN", "A|B",
                                 "C:\\gas", "Érik2", "X100"})
            rows.append({QString::fromUtf8(code), QVariant()});
        for (const auto &connection : connections()) {
            fillScratch(connection, rows);
            const SqlDialect &dialect = connection->dialect();
            const TextCondition where =
                dialect.startsWithText(QStringLiteral("Kode"), typed, longer);
            QStringList codes = matching(connection, where);
            // The two kinds may put marks and digits in a different order, so the codes are sorted
            // again by character value before they are compared.
            codes.sort();
            QVERIFY2(codes == found,
                     qPrintable(dialect.name() + QStringLiteral(": ") + codes.join(',')));
        }
    }

    void asciiCodeStartUsesTheKeyIndex()
    {
        const TextCondition where = mainConnection()->dialect().startsWithText(
            QStringLiteral("Kode"), QStringLiteral("B1"), true);
        RecordSet plan;
        // EXPLAIN QUERY PLAN is SQLite's own statement and describes the plan without running the
        // query, so an empty table will do.
        QVERIFY(plan.open(QStringLiteral("EXPLAIN QUERY PLAN SELECT Kode FROM MASTERBARANG "
                                         "WHERE ") + where.sql,
                          {where.value}));
        QStringList steps;
        while (plan.next())
            steps << plan.text(QStringLiteral("detail"));
        // A search of the key's range, not a scan of the table or of the whole index.
        QVERIFY2(steps.join(' ').contains(QLatin1String("SEARCH")),
                 qPrintable(steps.join(';')));
    }

    void asciiCodeLookupUsesTheKeyIndex()
    {
        const TextCondition where =
            mainConnection()->dialect().equalsText(QStringLiteral("Kode"), QStringLiteral("B1"));
        RecordSet plan;
        QVERIFY(plan.open(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM MASTERBARANG "
                                         "WHERE ") + where.sql,
                          {where.value}));
        QStringList steps;
        while (plan.next())
            steps << plan.text(QStringLiteral("detail"));
        // SELECT * asks for columns that the key's index does not hold, so the plan says USING
        // INDEX. A query for Kode alone could be answered from the index and would say USING
        // COVERING INDEX, which this text does not match.
        QVERIFY2(steps.join(' ').contains(QLatin1String("USING INDEX")),
                 qPrintable(steps.join(';')));
    }

    // The spellings of a typed text beyond ASCII are searched in the key's index, one by
    // one, where the fold would read every row.
    void codeLookupBeyondAsciiUsesTheKeyIndex()
    {
        // The key folds ASCII letters by itself, so "l" and "L" need no spellings of their own. It
        // is the é that must be looked up as "é" and as "É".
        const TextCondition where =
            mainConnection()->dialect().equalsText(QStringLiteral("Kode"), QStringLiteral("él1"));
        RecordSet plan;
        QVERIFY(plan.open(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM MASTERBARANG "
                                         "WHERE ") + where.sql,
                          {where.value}));
        QStringList steps;
        while (plan.next())
            steps << plan.text(QStringLiteral("detail"));
        // The table's name is part of the text, so that a search in some other step of the plan
        // does not count.
        QVERIFY2(steps.join(' ').contains(QLatin1String("SEARCH MASTERBARANG USING INDEX")),
                 qPrintable(steps.join(';')));
    }

    void fileStaysUsableWithoutOurFunctions()
    {
        QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) VALUES (?, ?)"),
                           {QStringLiteral("Érik"), QStringLiteral("Tabung")}));
        // Another SQLite program knows nothing of fold_case; the file needs none of it.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QStringLiteral("other-tool"));
        // A second connection to the same file, opened through Qt directly, so it lacks the
        // functions that the program adds to its own connections.
        other.setDatabaseName(m_temp->databaseFile());
        {
            QVERIFY(other.open());
            QSqlQuery query(other);
            QVERIFY(query.exec(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) "
                                              "VALUES ('B2', 'Lain')")));
            // 'b2' finds 'B2' through the column's own collation, which is stored in the file's
            // schema and built into SQLite.
            QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM MASTERBARANG "
                                              "WHERE Kode = 'b2'")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            // The call must fail. If it worked, this connection would know our function and the
            // checks above would prove nothing.
            QVERIFY(!query.exec(QStringLiteral("SELECT fold_case('A')")));
            other.close();
        }
        // Qt wants no handle or query left on a connection when it is removed. The query went with
        // the block above, and this assignment lets go of the last handle.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other-tool"));
    }

    void loginName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("as stored") << "Érik" << true;
        QTest::newRow("small") << "érik" << true;
        QTest::newRow("capitals") << "ÉRIK" << true;
        QTest::newRow("without the accent") << "Erik" << false;
    }

    void loginName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, loggedIn);
        // The password is stored as the hash that the program makes, so the login runs its real
        // check and the name alone decides the outcome.
        QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) "
                                          "VALUES (?, ?)"),
                           {QStringLiteral("Érik"),
                            EncodePassword(QStringLiteral("Rahasia1")).hash}));
        // The object that opens the window is a temporary; the window outlives it and is found
        // through Windows.
        RealStartupScreens().showLogin();
        frmLogin *login = Windows::find<frmLogin>();
        QVERIFY(login);
        auto *name = login->findChild<QComboBox *>(QStringLiteral("TxtNama"));
        // The window may come with a name already filled in, and the typed text would then be
        // added to it.
        name->lineEdit()->clear();
        typeText(name->lineEdit(), typed);
        auto *password = login->findChild<QLineEdit *>(QStringLiteral("TxtPassword"));
        password->clear();
        QTest::keyClicks(password, QStringLiteral("Rahasia1"));
        clickButton(login, QStringLiteral("CmdLogin"));
        flushDeletes();
        if (loggedIn) {
            QVERIFY(m_seams.messages->shown.isEmpty());
            // The operator goes by the stored spelling: typing "érik" or "ÉRIK" still gives
            // "Érik".
            QCOMPARE(programState().CurrentOperatorName, QStringLiteral("Érik"));
        } else {
            // A refused login shows one message and does not open the main window.
            QCOMPARE(m_seams.messages->shown.size(), 1);
            QVERIFY(!Windows::find<FrmUtama>());
        }
    }

    void itemListSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("accented, other case") << "ánggrek" << QStringList{"A1"};
        QTest::newRow("backslash") << "C:\\gas" << QStringList{"A2"};
        QTest::newRow("backslash before percent") << "50\\%" << QStringList{};
        QTest::newRow("percent") << "50%" << QStringList{"A3"};
    }

    void itemListSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        // The operator's row has to be in the table before the main window is opened under that
        // name.
        QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Barang) "
                                          "VALUES ('Admin', 'True')")));
        // The place in this list gives the code: the first name gets A1 and the third A3, which is
        // what the expected codes refer to.
        const QStringList names{"Toko ÁNGGREK", "Gudang C:\\gas", "Diskon 50%"};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama, Status) "
                                              "VALUES (?, ?, 'Ready')"),
                               {QStringLiteral("A%1").arg(i + 1), names.at(i)}));
        FrmUtama *main = openMainWindowAs(QStringLiteral("Admin"));
        main->dispatch(QStringLiteral("barang"));
        auto *list = qobject_cast<AaBarang *>(main->findChildWindow(QStringLiteral("AaBarang")));
        QVERIFY(list);
        auto *box = list->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        box->clear();
        typeText(box, typed);
        // Makes sure that the key events arrived as typed, so that a wrong list below points to
        // the search and not to the typing.
        QCOMPARE(box->text(), typed);
        QTest::keyClick(box, Qt::Key_Return);
        // Column 1 of the list shows the item codes.
        QCOMPARE(listColumn(list, 1), codes);
    }
};

QTEST_MAIN(TestTextMatch)
#include "tst_textmatch.moc"
