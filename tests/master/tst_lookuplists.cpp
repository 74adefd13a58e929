/*
 * Drives the three lookup list dialogs opened from the item dialog, against a temporary SQLite
 * database and, in the last test, a MariaDB server. A table of expectations describes each dialog,
 * and an index into it is the test data, so one test body covers all three. A test opens the
 * dialog first, since opening creates the table, then seeds rows directly, works the widgets and
 * compares the stored values, the listed values and the recorded messages. Each test gets a new
 * database, message record and owner window; the server and its program settings last until the
 * whole run ends.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "MariaDbServer.h"
#include "SchemaProbe.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "master/AaBarangInput.h"
#include "master/AaBarangInputKategori.h"
#include "master/AaBarangInputPenerbit.h"
#include "master/AaBarangInputSumber.h"
#include "frames/ListWindow.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

namespace {

// What the tests expect of one dialog. The table name is also the name of its single value column,
// so helpers use it for both. The member pointer is called on the item dialog, the way its own
// code opens the list.
struct Kind
{
    const char *className;
    const char *table;
    const char *entry;
    const char *heading;
    // Both messages are compared exactly, so the blank at the end of the deleted messages counts.
    const char *emptyMessage;
    const char *deletedMessage;
    void (AaBarangInput::*open)();
};

// The position here is the test data value "kind". The layouts array, the expected server columns
// and kSources use the same order, so moving a row means changing them too.
const Kind kKinds[] = {
    {"AaBarangInputKategori", "Kategori", "TxtKategori1", "KATEGORI", "Masukkan kategori",
     "Kategori berhasil dihapus ", &AaBarangInput::showKategori},
    {"AaBarangInputSumber", "SUMBER", "TxtSumber1", "SUMBER", "Masukkan SUMBER",
     "SUMBER berhasil dihapus ", &AaBarangInput::showSumber},
    {"AaBarangInputPenerbit", "PENERBIT", "TxtPenerbit1", "PENERBIT", "Masukkan PENERBIT",
     "PENERBIT berhasil dihapus ", &AaBarangInput::showPenerbit},
};
// Index of the SUMBER row, the one dialog whose closing makes the item dialog read its sources
// again.
constexpr int kSources = 1;

// The item dialog, counting how often it reads its sources.
class CountingItemDialog : public AaBarangInput
{
public:
    int sourceReads = 0;
    // Counts first and then runs the real read, so the item dialog behaves as usual while being
    // watched.
    void IsiSUMBER() override
    {
        ++sourceReads;
        AaBarangInput::IsiSUMBER();
    }
};

void click(QWidget *window, const char *name)
{
    // QVERIFY2 returns from this helper only: a missing button marks the test as failed, but the
    // caller carries on with its next line.
    auto *button = window->findChild<BubbleButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// One row per dialog, for the tests that hold for all three.
void kindRows()
{
    QTest::addColumn<int>("kind");
    for (int k = 0; k < 3; ++k)
        QTest::newRow(kKinds[k].table) << k;
}

QString sqliteSchemaText()
{
    // A snapshot of every schema object with its SQL text, ordered by name so that two snapshots
    // can be compared as strings. A table that was altered, or an index that was added, shows up
    // as a difference.
    QStringList lines;
    QSqlQuery query(driverDatabase(*mainConnection()));
    query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    while (query.next())
        lines << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString()
                     + QLatin1Char(' ') + query.value(2).toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// init() and cleanup() rebuild the database, the message seams and the owner around each test, so
// counts such as shown().size() start from zero. Tests run in the order they are declared.
class TestLookupLists : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    // A raw pointer, deleted in cleanup(); the dialogs are its children and go with it.
    CountingItemDialog *m_owner = nullptr;
    // Kept in a member rather than in its test, because the program's connection settings still
    // name this server after the test function returns.
    std::unique_ptr<MariaDbServer> m_server;

    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }

    // Opens a dialog as its opener does and waits for its activation.
    LookupListDialog *open(int kind)
    {
        (m_owner->*kKinds[kind].open)();
        // Null when no window has that name or it is of another type. Callers check the result
        // with QVERIFY.
        auto *dialog = qobject_cast<LookupListDialog *>(
            Windows::find(QLatin1String(kKinds[kind].className)));
        // A dialog counts as active with its owner, so wait for it to be the active one.
        const auto isActive = [dialog] { return QApplication::activeWindow() == dialog; };
        // Activation is what fills the list, so a test that went on before it could see a later
        // fill overwrite what it had set up.
        if (dialog && !QTest::qWaitFor(isActive))
            return nullptr;
        return dialog;
    }

    QLineEdit *entry(LookupListDialog *d, int kind) const
    {
        return d->findChild<QLineEdit *>(QLatin1String(kKinds[kind].entry));
    }

    void type(LookupListDialog *d, int kind, const QString &text)
    {
        QLineEdit *box = entry(d, kind);
        QVERIFY(box);
        // Keys go to the box itself, and the comparison below proves that all of them arrived. For
        // the 251 character case this shows that the box does not cut the text, so the limit is
        // met further on.
        box->setFocus();
        QTest::keyClicks(box, text);
        QCOMPARE(box->text(), text);
    }

    void seed(int kind, const QStringList &values)
    {
        // Writes straight to the database behind the dialog's back. The list stays as it was until
        // IsiLV1(), an activation or a button click refills it. The table must exist already, so
        // open the dialog first.
        for (const QString &value : values)
            QVERIFY(insertRow(kKinds[kind].table, {{kKinds[kind].table, value}}));
    }

    QStringList stored(int kind) const
    {
        // Sorted so that tests can compare with a fixed order whatever order the database returns.
        // A query that fails to open gives an empty list.
        QStringList values;
        RecordSet rows;
        if (rows.open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(kKinds[kind].table))))
            while (rows.next())
                values << rows.value(kKinds[kind].table).toString();
        values.sort();
        return values;
    }

    // The values the list shows, sorted, after checking that it numbers them 1, 2, ...
    QStringList listed(LookupListDialog *d) const
    {
        QStringList values;
        for (int r = 0; r < d->rows()->rowCount(); ++r) {
            // A wrong number is returned as the only value, so the caller's comparison fails and
            // prints it: index 1 showing "3" gives "row 1 numbered 3".
            if (d->rows()->cells(r).value(0) != QString::number(r + 1))
                return {QStringLiteral("row %1 numbered %2").arg(r).arg(d->rows()->cells(r)[0])};
            values << d->rows()->cells(r).value(1);
        }
        // Sorting hides the order on screen, so tests using this check which values are listed,
        // not how they are arranged.
        values.sort();
        return values;
    }

    void clickRowOf(LookupListDialog *d, const QString &value,
                    Qt::KeyboardModifiers modifiers = {})
    {
        for (int r = 0; r < d->rows()->rowCount(); ++r) {
            if (d->rows()->cells(r).value(1) != value)
                continue;
            // Aims at column 1 because column 0 has width 0 and could not be hit. visualRect() is
            // in viewport coordinates, hence the click on the viewport and not on the view.
            const QRect cell = d->list()->visualRect(d->rows()->index(r, 1));
            QTest::mouseClick(d->list()->viewport(), Qt::LeftButton, modifiers, cell.center());
            return;
        }
        // Reached only when no row matched, since a match returns from inside the loop.
        QFAIL(qPrintable(QStringLiteral("not listed: ") + value));
    }

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // The database has to be open before the schema tables are made, and both come before the
        // item dialog is built.
        QVERIFY(m_temp->open());
        CreateSchemaTables();
        m_owner = new CountingItemDialog;
        m_owner->setMode(true);
        m_owner->show();
        // The owner must be active first, or its late activation could take the focus back from
        // the dialog a test opens.
        QVERIFY(QTest::qWaitForWindowActive(m_owner));
    }

    void cleanup()
    {
        // Deleting the owner takes its open dialogs along. Pending deletions are then flushed
        // while the database still exists, and only after that is it dropped.
        delete m_owner;
        m_owner = nullptr;
        flushDeletes();
        m_temp.reset();
    }

    void cleanupTestCase()
    {
        // Runs once after the last test. Resetting the program state drops the server settings
        // that the last test put there.
        m_server.reset();
        resetProgramState();
    }

    void opensOwnedByTheItemDialog_data() { kindRows(); }
    void opensOwnedByTheItemDialog()
    {
        QFETCH(int, kind);
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        QCOMPARE(d->metaObject()->className(), kKinds[kind].className);
        QCOMPARE(d->objectName(), QLatin1String(kKinds[kind].className));
        QVERIFY(d->isWindow());
        QCOMPARE(d->parentWidget(), m_owner);
        QCOMPARE(d->windowTitle(), QString());
        QVERIFY(!m_owner->isEnabledForInput());
        QVERIFY(m_owner->isEnabled()); // the state only, so that its own dialog works
        QVERIFY(d->isEnabled());
        QVERIFY(shown().isEmpty());
        (m_owner->*kKinds[kind].open)();
        // The second call came while the dialog was open, so it must have reused that dialog: one
        // child, not two.
        QCOMPARE(m_owner->findChildren<LookupListDialog *>().size(), 1);
    }

    // A fill whose read breaks off at its third row says why and keeps the values shown.
    void readBrokenOffKeepsTheValuesShown_data() { kindRows(); }
    void readBrokenOffKeepsTheValuesShown()
    {
        QFETCH(int, kind);
        const QStringList values{"A1", "A2", "A3", "A4"};
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        seed(kind, values);
        d->IsiLV1();
        QCOMPARE(listed(d), values);
        // The fifth value makes each wrong outcome visible. A list cleared before reading would
        // end with A1 and A2, and a refill that went through would show five values; only the
        // untouched list still shows four.
        seed(kind, {QStringLiteral("A5")});
        const QString table = QLatin1String(kKinds[kind].table);
        QVERIFY(failReadingRow(table, table, QStringLiteral("A3")));
        const qsizetype before = shown().size();
        d->IsiLV1();
        QCOMPARE(shown().size(), before + 1);
        QVERIFY(shown().last().text.contains(QLatin1String("overflow")));
        QCOMPARE(listed(d), values);
    }

    void activationFillsTheList_data() { kindRows(); }
    void activationFillsTheList()
    {
        QFETCH(int, kind);
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        QCOMPARE(d->rows()->rowCount(), 0);
        seed(kind, {QStringLiteral("Oksigen"), QStringLiteral("Argon")});
        // Seeding alone must not change the list. The same count is checked again after the focus
        // has moved away, so only the activation below can account for the rows.
        QCOMPARE(d->rows()->rowCount(), 0);
        // The owner waits behind it, so another window of the program takes the focus.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        QCOMPARE(d->rows()->rowCount(), 0);
        d->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), d);
        QCOMPARE(listed(d), QStringList({"Argon", "Oksigen"}));
    }

    void createsItsTableOnce_data() { kindRows(); }
    void createsItsTableOnce()
    {
        QFETCH(int, kind);
        const QString table = QLatin1String(kKinds[kind].table);
        Connection &db = *mainConnection();
        QVERIFY(!tableNames(db).contains(table.toLower()));
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        const QVector<ColumnInfo> columns = tableColumns(db, table);
        QCOMPARE(columns.size(), 1);
        QCOMPARE(columns.at(0).name, table);
        QCOMPARE(columns.at(0).type, QStringLiteral("VARCHAR(250)"));
        QCOMPARE(keyColumns(db, table), QStringList{table});
        // The key ignores letter case, so "ABC" is refused once "abc" is stored. SQLite does not
        // enforce the length in VARCHAR(250), so the type alone would let 251 characters in; the
        // table itself has to refuse them.
        seed(kind, {QStringLiteral("abc")});
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES (?)").arg(table);
        QVERIFY(!executeSql(insert, {QStringLiteral("ABC")}));
        QVERIFY(!executeSql(insert, {QString(251, QLatin1Char('x'))}));

        // Reopening, and then calling BuatTabel() once more, must leave both the schema text and
        // the stored row as they were.
        const QString before = sqliteSchemaText();
        d->close();
        // Without the flush the closed dialog could still be found, and open() would return it in
        // place of a new one.
        flushDeletes();
        d = open(kind);
        QVERIFY(d);
        d->BuatTabel();
        QCOMPARE(sqliteSchemaText(), before);
        QCOMPARE(stored(kind), QStringList{"abc"});
        QCOMPARE(listed(d), QStringList{"abc"});
    }

    void addsTheTrimmedValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        const QString longest(250, QLatin1Char('x'));
        for (int k = 0; k < 3; ++k) {
            // Starts a row with its kind already filled in and returns it, so each line below
            // streams only the other three columns, in their declared order.
            const auto row = [k](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", kKinds[k].table, name) << k;
            };
            row("new") << QStringList{"Argon"} << "Helium" << QStringList{"Argon", "Helium"};
            row("blanks around") << QStringList{} << "  Helium  " << QStringList{"Helium"};
            row("inner blanks kept") << QStringList{} << " Gas  Mix " << QStringList{"Gas  Mix"};
            row("same value") << QStringList{"Argon"} << "Argon" << QStringList{"Argon"};
            // Trimmed to "aRGON", which the key treats as equal to "Argon". The stored spelling
            // stays and no second row appears.
            row("other letter case") << QStringList{"Argon"} << " aRGON" << QStringList{"Argon"};
            row("250 characters") << QStringList{} << longest << QStringList{longest};
            row("251 characters") << QStringList{"Argon"} << longest + "y"
                                   << QStringList{"Argon"};
        }
    }

    void addsTheTrimmedValue()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        // Done after opening, as the table does not exist earlier. The list still lacks these
        // rows, so finding them listed after the click shows that the button refills it.
        seed(kind, before);
        type(d, kind, typed);
        click(d, "CmdTambah1");
        // Duplicates and values that are too long are dropped without a message, and the entry is
        // cleared for them just as for a value that was added.
        QVERIFY(shown().isEmpty());
        QCOMPARE(stored(kind), after);
        QCOMPARE(listed(d), after);
        QCOMPARE(entry(d, kind)->text(), QString());
    }

    void emptyEntryAsksForAValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        for (int k = 0; k < 3; ++k) {
            QTest::addRow("%s: empty", kKinds[k].table) << k << "";
            QTest::addRow("%s: blanks", kKinds[k].table) << k << "   ";
        }
    }

    void emptyEntryAsksForAValue()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        type(d, kind, typed);
        // Takes the focus off the entry, so the later focus check can pass only if the button's
        // handler put it back.
        d->list()->setFocus();
        click(d, "CmdTambah1");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, QLatin1String(kKinds[kind].emptyMessage));
        QCOMPARE(shown().at(0).title, QString());
        QCOMPARE(shown().at(0).icon, MsgIcon::None);
        QCOMPARE(shown().at(0).buttons, MsgButtons::Ok);
        QCOMPARE(d->focusWidget(), entry(d, kind));
        QCOMPARE(stored(kind), QStringList());
        QCOMPARE(entry(d, kind)->text(), typed);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("yes");
        for (int k = 0; k < 3; ++k) {
            QTest::addRow("%s: yes", kKinds[k].table) << k << true;
            QTest::addRow("%s: no", kKinds[k].table) << k << false;
        }
    }

    void deleteAsksFirst()
    {
        QFETCH(int, kind);
        QFETCH(bool, yes);
        const QStringList all{"Argon", "Helium", "Oksigen"};
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        seed(kind, all);
        d->IsiLV1();
        clickRowOf(d, QStringLiteral("Helium"));
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        answerNext(m_seams, {yes ? MsgAnswer::Yes : MsgAnswer::No});
        click(d, "CmdHapus1");
        // Yes gives the question and then the report, two messages; No gives the question alone.
        QCOMPARE(shown().size(), yes ? 2 : 1);
        const MessageRequest &question = shown().at(0);
        QCOMPARE(question.text, QStringLiteral("Hapus Helium  ?"));
        QCOMPARE(question.title, QString());
        QCOMPARE(question.icon, MsgIcon::Question);
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QCOMPARE(question.defaultAnswer, MsgAnswer::Yes);
        const QStringList left = yes ? QStringList{"Argon", "Oksigen"} : all;
        QCOMPARE(stored(kind), left);
        QCOMPARE(listed(d), left);
        if (yes) {
            QCOMPARE(shown().at(1).text, QLatin1String(kKinds[kind].deletedMessage));
            QCOMPARE(shown().at(1).title, QString());
            QCOMPARE(shown().at(1).icon, MsgIcon::Information);
        }
    }

    void deleteWithoutSelectionDeletesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("yes");
        for (int k = 0; k < 3; ++k) {
            QTest::addRow("%s: empty list, yes", kKinds[k].table) << k << false << true;
            QTest::addRow("%s: row unselected, yes", kKinds[k].table) << k << true << true;
            QTest::addRow("%s: row unselected, no", kKinds[k].table) << k << true << false;
        }
    }

    void deleteWithoutSelectionDeletesNothing()
    {
        QFETCH(int, kind);
        QFETCH(bool, rows);
        QFETCH(bool, yes);
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        if (rows) {
            seed(kind, {QStringLiteral("Argon")});
            d->IsiLV1();
            // A fill selects its first row, so having nothing selected takes a deliberate step: a
            // Ctrl click on the selected row takes it out of the selection.
            QCOMPARE(d->selectedRow(), 0);
            clickRowOf(d, QStringLiteral("Argon"), Qt::ControlModifier);
        }
        QCOMPARE(d->selectedRow(), -1);
        answerNext(m_seams, {yes ? MsgAnswer::Yes : MsgAnswer::No});
        click(d, "CmdHapus1");
        // The question is asked with an empty value; no answer deletes or reports anything.
        QCOMPARE(shown().size(), 1);
        // Three blanks: one after "Hapus", then nothing for the value, then the two that stand
        // before the question mark.
        QCOMPARE(shown().at(0).text, QStringLiteral("Hapus   ?"));
        QCOMPARE(shown().at(0).icon, MsgIcon::Question);
        QCOMPARE(shown().at(0).buttons, MsgButtons::YesNo);
        QCOMPARE(shown().at(0).defaultAnswer, MsgAnswer::Yes);
        QCOMPARE(stored(kind), rows ? QStringList{"Argon"} : QStringList());
        QCOMPARE(listed(d), rows ? QStringList{"Argon"} : QStringList());
    }

    void failedDeleteIsReported_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QStringList>("after");
        for (int k = 0; k < 3; ++k) {
            QTest::addRow("%s: refused by the database", kKinds[k].table)
                << k << true << "terkunci" << QStringList{"Argon", "Helium"};
            QTest::addRow("%s: gone already", kKinds[k].table)
                << k << false << "tidak ada lagi" << QStringList{"Argon"};
        }
    }

    void failedDeleteIsReported()
    {
        QFETCH(int, kind);
        QFETCH(bool, refused);
        QFETCH(QString, why);
        QFETCH(QStringList, after);
        const QString table = QLatin1String(kKinds[kind].table);
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        seed(kind, {QStringLiteral("Argon"), QStringLiteral("Helium")});
        d->IsiLV1();
        // Two ways to fail. The trigger makes the database reject the delete with its own text,
        // which must reach the user. Otherwise the row is removed beforehand, so the delete finds
        // nothing to remove.
        if (refused)
            QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'terkunci'); END")
                                   .arg(table)));
        else
            QVERIFY(executeSql(QStringLiteral("DELETE FROM %1 WHERE %1 = 'Helium'").arg(table)));
        // Helium is still listed in both cases, because nothing has refilled the list since the
        // row was removed.
        clickRowOf(d, QStringLiteral("Helium"));
        answerNext(m_seams, {MsgAnswer::Yes});
        click(d, "CmdHapus1");
        QCOMPARE(shown().size(), 2);
        const MessageRequest &report = shown().at(1);
        QCOMPARE(report.title, QStringLiteral("Gagal"));
        QCOMPARE(report.icon, MsgIcon::Warning);
        QVERIFY2(report.text.startsWith(QLatin1String("Data gagal dihapus: ")),
                 qPrintable(report.text));
        QVERIFY2(report.text.contains(why), qPrintable(report.text));
        QCOMPARE(stored(kind), after);
        // The list is read again after a failure too: in the "gone already" case Helium disappears
        // from it although this delete removed nothing.
        QCOMPARE(listed(d), after);
    }

    void closingEnablesTheItemDialog_data() { kindRows(); }
    void closingEnablesTheItemDialog()
    {
        QFETCH(int, kind);
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        // Leaves unsaved text behind, so that the check at the end shows a reopened dialog starts
        // with an empty entry.
        type(d, kind, QStringLiteral("Argon"));
        QVERIFY(!m_owner->isEnabledForInput());
        d->close();
        flushDeletes();
        QVERIFY(m_owner->isEnabledForInput());
        // Only the SUMBER dialog triggers a read, and exactly one; closing the other two leaves
        // the count at 0.
        QCOMPARE(m_owner->sourceReads, kind == kSources ? 1 : 0);
        QVERIFY(!Windows::find(QLatin1String(kKinds[kind].className)));
        QVERIFY(m_owner->findChildren<LookupListDialog *>().isEmpty());
        QVERIFY(shown().isEmpty());
        d = open(kind);
        QVERIFY(d);
        QCOMPARE(entry(d, kind)->text(), QString());
    }

    void hiddenButtonOpensThePublishers()
    {
        auto *button = m_owner->findChild<BubbleButton *>(QStringLiteral("CmdPenerbit"));
        QVERIFY(button);
        QVERIFY(!button->isVisibleTo(m_owner));
        QVERIFY(!Windows::find(QStringLiteral("AaBarangInputPenerbit")));
        // A hidden button cannot be reached with the mouse, so its signal is emitted directly to
        // run the connected handler.
        emit button->Click();
        QVERIFY(qobject_cast<AaBarangInputPenerbit *>(
            Windows::find(QStringLiteral("AaBarangInputPenerbit"))));
        QVERIFY(!m_owner->isEnabledForInput());
    }

    void layout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        // Positions and sizes in twips, one row per dialog in the order of kKinds. The entry and
        // button sizes are the same for all three and are given in the rows below.
        const struct
        {
            QSize size;
            QRect list;
            QPoint entry, add, remove;
        } layouts[] = {
            {{4500, 7950}, {240, 240, 4005, 7095}, {240, 7440}, {3360, 7440}, {3840, 7440}},
            {{4335, 8565}, {120, 120, 4005, 7815}, {120, 8040}, {3240, 8040}, {3720, 8040}},
            {{4350, 8490}, {120, 120, 4005, 7695}, {120, 7920}, {3240, 7920}, {3720, 7920}},
        };
        for (int k = 0; k < 3; ++k) {
            const auto &l = layouts[k];
            const char *t = kKinds[k].table;
            // An empty name stands for the dialog itself, which has a size to check but no
            // position.
            QTest::addRow("%s window", t) << k << "" << QRect(QPoint(), l.size);
            QTest::addRow("%s list", t) << k << "LV1" << l.list;
            QTest::addRow("%s entry", t) << k << kKinds[k].entry
                                         << QRect(l.entry, QSize(3015, 360));
            QTest::addRow("%s add", t) << k << "CmdTambah1" << QRect(l.add, QSize(375, 375));
            QTest::addRow("%s delete", t) << k << "CmdHapus1"
                                          << QRect(l.remove, QSize(375, 375));
        }
    }

    void layout()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        QWidget *w = name.isEmpty() ? d : d->findChild<QWidget *>(name);
        QVERIFY(w);
        // 15 twips make one pixel: the first window, 4500 by 7950, becomes 300 by 530, and its
        // entry at 240, 7440 lands at 16, 496 with a size of 201 by 24.
        const QRect pixels(twipsRect.x() / 15, twipsRect.y() / 15, twipsRect.width() / 15,
                           twipsRect.height() / 15);
        if (w == d) // the designed size is the outer one, frame included
            QCOMPARE(d->frameGeometry().size(), pixels.size());
        else
            QCOMPARE(w->geometry(), pixels);
    }

    void centredOnTheScreen_data() { kindRows(); }
    void centredOnTheScreen()
    {
        QFETCH(int, kind);
        m_owner->move(0, 0); // away from the centre, which the dialog does not follow
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QPoint centre = d->screen()->availableGeometry().center();
        const QPoint own = d->frameGeometry().center();
        // QRect::center() rounds to whole pixels, so the two centres may differ by one when the
        // sizes are not both odd or both even.
        QVERIFY2(qAbs(own.x() - centre.x()) <= 1 && qAbs(own.y() - centre.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(own.x()).arg(own.y())));
    }

    void listColumnsCaptionsAndBackground_data() { kindRows(); }
    void listColumnsCaptionsAndBackground()
    {
        QFETCH(int, kind);
        LookupListDialog *d = open(kind);
        QVERIFY(d);
        const QAbstractItemModel *model = d->list()->model();
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NO"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(),
                 QLatin1String(kKinds[kind].heading));
        // The number column exists in the model but is not visible. Integer division makes the
        // value column 266 pixels wide.
        QCOMPARE(d->list()->columnWidth(0), 0);
        QCOMPARE(d->list()->columnWidth(1), 4000 / 15);
        QCOMPARE(d->findChild<BubbleButton *>(QStringLiteral("CmdTambah1"))->Caption(),
                 QStringLiteral("+"));
        QCOMPARE(d->findChild<BubbleButton *>(QStringLiteral("CmdHapus1"))->Caption(),
                 QStringLiteral("-"));
        QCOMPARE(d->palette().color(QPalette::Window), aaaaTheme().PictureInput());
    }

    // Last, as it leaves the program on the server kind.
    void serverTablesGetTheirKeyColumn()
    {
        const QString missing = MariaDbServer::missingPrograms();
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("MariaDB server programs not installed: ") + missing));
        m_server = std::make_unique<MariaDbServer>();
        QString error;
        QVERIFY2(m_server->startWithUser(QStringLiteral("kasir"), QStringLiteral("rahasia"),
                                         &error),
                 qPrintable(error));
        ProgramState &s = programState();
        s.DatabaseKind = QStringLiteral("mysql");
        s.MySqlServer = QStringLiteral("127.0.0.1");
        s.MySqlPort = QString::number(m_server->port());
        s.MySqlUser = QStringLiteral("kasir");
        s.MySqlPassword = QStringLiteral("rahasia");
        s.MySqlDatabaseName = QStringLiteral("NamaDatabase");
        // The order matters: connect to the server, create the database on it, open the connection
        // to that database, and only then make the tables.
        QVERIFY(OpenMySqlServerConnection());
        CreateMySqlDatabase();
        OpenDatabaseConnection();
        CreateMySqlTables(); // makes the server's own Kategori list with its kode column
        Connection &db = *mainConnection();
        QCOMPARE(db.dialect().name(), QStringLiteral("mariadb"));
        // Only kode is there so far. Opening the dialog has to add the Kategori column to this
        // existing table, while the other two tables are created whole.
        QCOMPARE(tableColumns(db, QStringLiteral("Kategori")).size(), 1);

        const QStringList expected[] = {{"kode", "Kategori"}, {"SUMBER"}, {"PENERBIT"}};
        for (int kind = 0; kind < 3; ++kind) {
            const QString table = QLatin1String(kKinds[kind].table);
            LookupListDialog *d = open(kind);
            QVERIFY(d);
            QStringList names;
            for (const ColumnInfo &column : tableColumns(db, table))
                names << column.name;
            QCOMPARE(names, expected[kind]);
            // The value column comes last in each table, including the one where it was added
            // after kode.
            QCOMPARE(tableColumns(db, table).last().type, QStringLiteral("varchar(250)"));
            QCOMPARE(keyColumns(db, table), QStringList{table});
            // The second text is trimmed and differs only in letter case, so it counts as the same
            // value and one row remains.
            for (const char *typed : {"Argon", "ARGON "}) {
                type(d, kind, QLatin1String(typed));
                click(d, "CmdTambah1");
            }
            QVERIFY(shown().isEmpty());
            QCOMPARE(listed(d), QStringList{"Argon"});

            QSqlQuery probe(driverDatabase(db));
            QVERIFY(probe.exec(QStringLiteral("SELECT TABLE_COLLATION FROM "
                                              "information_schema.TABLES WHERE TABLE_SCHEMA = "
                                              "DATABASE() AND TABLE_NAME = '%1'")
                                   .arg(table)));
            QVERIFY(probe.next());
            // This collation ignores letter case but, being a nopad one, counts trailing blanks.
            // Untrimmed, "ARGON " would therefore be a value of its own.
            QCOMPARE(probe.value(0).toString(), QStringLiteral("utf8mb4_uca1400_nopad_as_ci"));

            const auto columnsNow = [&db, &table] {
                QStringList lines;
                for (const ColumnInfo &column : tableColumns(db, table))
                    lines << column.name + QLatin1Char(' ') + column.type;
                return lines + keyColumns(db, table);
            };
            // Column names, types and key columns before the dialog is closed; opening it again on
            // the finished table must change none of them.
            const QStringList before = columnsNow();
            d->close();
            flushDeletes();
            QVERIFY(open(kind));
            QCOMPARE(columnsNow(), before);
        }
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(TestLookupLists)
#include "tst_lookuplists.moc"
