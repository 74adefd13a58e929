/*
 * Drives the password window as an operator would: the ribbon command opens it, keys and clicks go
 * to its boxes and buttons, and the tests then compare the message shown, the stored password and
 * what is left in the boxes. Operators are stored before openAs(), because the window reads its
 * list of names when it is activated. Messages are collected by the installed seams. A changed
 * password is checked by verifying it against the stored hash rather than by comparing hash texts.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "admin/AdminWindows.h"
#include "admin/FrmPassword.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "data/Names.h"
#include "data/Passwords.h"
#include "data/RecordSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>

namespace {

// The blanks around these texts belong to them: shownTexts() is compared exactly, so trimming
// either side fails the tests.
const QString kSuccess = QStringLiteral("  Password berhasil dirubah          ");
const QString kWrong = QStringLiteral(" Password Lama Salah !!!          ");
const QString kDiffer =
    QStringLiteral("     Password baru harus diketik dua kali yang sama      ");
const QString kCannot = QStringLiteral("Eksekusi tidak dapat dijalankan..");

// The value goes into the Password column as given, so callers pass a finished hash or the older
// form, never the bare password.
bool storeOperator(const QString &name, const QString &stored)
{
    return insertRow(Tbl::MASTERUSER, {{Col::Nama, name},
                                       {Col::Password, stored},
                                       {QStringLiteral("psw"), QStringLiteral("True")}});
}

// A failed query or a missing operator gives "(no row)", which a failed comparison shows more
// clearly than an empty string would.
QString storedPassword(const QString &name)
{
    RecordSet row;
    if (!row.open(QStringLiteral("SELECT Password FROM MASTERUSER WHERE Nama = ?"), {name})
        || !row.next())
        return QStringLiteral("(no row)");
    return row.value(0).toString();
}

// Whether the stored value of name is a hash that the password opens.
bool opens(const QString &name, const QString &password)
{
    // The form is checked as well as the match: a value still in the older form counts as not
    // opened, even for the right password.
    const QString stored = storedPassword(name);
    return isHashForm(stored) && VerifyPassword(password, stored).matches;
}

} // namespace

// The password window opened from the ribbon and used as an operator does.
class TestPasswordChange : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Looked up afresh at each call and null once the window is closed, which
    // keluarClosesTheWindow() relies on. The helpers below dereference it, so they need an open
    // window.
    FrmPassword *window() const
    {
        return qobject_cast<FrmPassword *>(
            m_main->findChildWindow(QStringLiteral("FrmPassword")));
    }
    QComboBox *nameBox() const
    {
        return window()->findChild<QComboBox *>(QStringLiteral("TxtNama"));
    }
    QString boxText(const char *name) const
    {
        return window()->findChild<QLineEdit *>(QLatin1String(name))->text();
    }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < nameBox()->count(); ++i)
            names << nameBox()->itemText(i);
        return names;
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &box : m_seams.messages->shown)
            texts << box.text;
        return texts;
    }

    // The same dispatch brings an already open window to the front again, which is how
    // activationRestoresTheName() repeats the activation without logging in anew.
    void openAs(const QString &operatorName)
    {
        m_main = openMainWindowAs(operatorName);
        m_main->dispatch(QStringLiteral("password"));
        QVERIFY(window());
    }

    // Keys for Latin-1 text; other scripts arrive whole, as an input method commits them.
    void type(const char *box, const QString &text)
    {
        // One character from 256 up sends the whole text through insert(): "ñ" is 241 and can be
        // keyed, "密" cannot. That path looks for a QLineEdit, while TxtNama is a QComboBox, so
        // names typed here have to stay within Latin-1.
        const bool latin1 =
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 256; });
        typeInto(window(), box, latin1 ? text : QString());
        if (!latin1)
            window()->findChild<QLineEdit *>(QLatin1String(box))->insert(text);
    }

    void change(const QString &name, const QString &old, const QString &new1,
                const QString &new2)
    {
        type("TxtNama", name);
        type("TxtPasswordLama", old);
        type("TxtPasswordBaru1", new1);
        type("TxtPasswordBaru2", new2);
        clickAtCentre(window(), "CmdRubah");
    }

private slots:
    // Once for all tests and before the first openAs(), which needs the password window to be
    // known to the main window.
    void initTestCase() { registerAdminWindows(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        // New seams for each test start with no messages, so shownTexts() can be compared as a
        // whole list.
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
    }

    // The windows go before the database they read from, and m_main is cleared so that no helper
    // follows a pointer to a closed window.
    void cleanup()
    {
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    // The last two columns name the password that must open each operator's stored hash after the
    // attempt. For a refusal that is the old one, and budi's stays the same whenever admin's is
    // the one being changed.
    void changes_data()
    {
        QTest::addColumn<bool>("oldForm"); // admin's password stored in the older form
        QTest::addColumn<QStringList>("typed"); // name, current, new, new again
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("adminOpensWith");
        QTest::addColumn<QString>("budiOpensWith");

        const QString a = QStringLiteral("rahasia");
        const QString b = QStringLiteral("budi123");
        QTest::newRow("right password") << false << QStringList{"admin", a, "baru", "baru"}
                                        << kSuccess << "baru" << b;
        // "ADMIN" with the right password is answered like a wrong password, while "admin " with a
        // blank is answered like the unknown name "citra", with kCannot.
        QTest::newRow("name in other letter case")
            << false << QStringList{"ADMIN", a, "baru", "baru"} << kWrong << a << b;
        QTest::newRow("name with a blank")
            << false << QStringList{"admin ", a, "baru", "baru"} << kCannot << a << b;
        QTest::newRow("wrong password")
            << false << QStringList{"admin", "salah", "baru", "baru"} << kWrong << a << b;
        QTest::newRow("password in other letter case")
            << false << QStringList{"admin", "RAHASIA", "baru", "baru"} << kWrong << a << b;
        QTest::newRow("new entries differ")
            << false << QStringList{"admin", a, "baru", "bar"} << kDiffer << a << b;
        QTest::newRow("new entries differ in case")
            << false << QStringList{"admin", a, "baru", "BARU"} << kDiffer << a << b;
        // An empty new password is accepted when both boxes are empty; the hash stored then opens
        // with the empty string.
        QTest::newRow("both new empty")
            << false << QStringList{"admin", a, "", ""} << kSuccess << "" << b;
        QTest::newRow("old form turned hash")
            << true << QStringList{"admin", a, "baru", "baru"} << kSuccess << "baru" << b;
        // The empty adminOpensWith is not used in this row: after a refusal in the older form,
        // changes() compares the stored text itself.
        QTest::newRow("old form, wrong password")
            << true << QStringList{"admin", "rahasi", "baru", "baru"} << kWrong << "" << b;
        QTest::newRow("another operator")
            << false << QStringList{"budi", b, "lain", "lain"} << kSuccess << a << "lain";
        // The current password asked for is that of the operator named in the box, not of the one
        // logged in.
        QTest::newRow("another operator, the logged-in one's password")
            << false << QStringList{"budi", a, "lain", "lain"} << kWrong << a << b;
        QTest::newRow("unknown name")
            << false << QStringList{"citra", a, "baru", "baru"} << kCannot << a << b;
        // 320 characters with quotes, a percent sign, blanks and several scripts. Boxes, hashing
        // and storage must neither cut nor alter them, or the two entries would not open the
        // stored hash afterwards.
        const QString odd = QStringLiteral("kata'sandi \"%\" ñ 密码 ") + QString(300, 'x');
        QTest::newRow("long password of any script")
            << false << QStringList{"admin", a, odd, odd} << kSuccess << odd << b;
    }

    void changes()
    {
        QFETCH(bool, oldForm);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, adminOpensWith);
        QFETCH(QString, budiOpensWith);
        const QString oldAdmin = oldForm ? oldFormOf(QStringLiteral("rahasia"))
                                         : EncodePassword(QStringLiteral("rahasia")).hash;
        QVERIFY(storeOperator(QStringLiteral("admin"), oldAdmin));
        QVERIFY(storeOperator(QStringLiteral("budi"),
                              EncodePassword(QStringLiteral("budi123")).hash));
        openAs(QStringLiteral("admin"));
        QCOMPARE(listed(), (QStringList{"admin", "budi"}));
        QCOMPARE(nameBox()->currentText(), QStringLiteral("admin"));

        change(typed[0], typed[1], typed[2], typed[3]);

        // Exactly one message for each attempt: a second box after the first would fail here.
        QCOMPARE(shownTexts(), QStringList{message});
        const MessageRequest &box = m_seams.messages->shown.first();
        const bool success = message == kSuccess;
        // Three kinds of box: a success has the Information icon and no title, a wrong password
        // has Warning and the title "GAGAL", and the other refusals have neither icon nor title.
        QCOMPARE(box.title, message == kWrong ? QStringLiteral("GAGAL") : QString());
        QCOMPARE(box.icon, success            ? MsgIcon::Information
                           : message == kWrong ? MsgIcon::Warning
                                               : MsgIcon::None);
        // opens() is false for the older form whatever the password, so here the stored text is
        // compared. It must be exactly what it was: a refused attempt does not convert it to a
        // hash.
        if (oldForm && !success)
            QCOMPARE(storedPassword(QStringLiteral("admin")), oldAdmin);
        else
            QVERIFY(opens(QStringLiteral("admin"), adminOpensWith));
        QVERIFY(opens(QStringLiteral("budi"), budiOpensWith));
        // Only a change empties the boxes; a refusal keeps what was typed.
        QCOMPARE(boxText("TxtPasswordLama"), success ? QString() : typed[1]);
        QCOMPARE(boxText("TxtPasswordBaru1"), success ? QString() : typed[2]);
        QCOMPARE(boxText("TxtPasswordBaru2"), success ? QString() : typed[3]);
        // Changing budi's password does not change who is logged in.
        QCOMPARE(programState().CurrentOperatorName, QStringLiteral("admin"));
        // After a wrong password the cursor waits in the current-password box, ready for another
        // try.
        if (message == kWrong)
            QCOMPARE(window()->focusWidget(),
                     window()->findChild<QLineEdit *>(QStringLiteral("TxtPasswordLama")));
    }

    // With no operators the name box is empty too. The attempt must end in a refusal and must not
    // add a row for the empty name.
    void emptyTableCannotChange()
    {
        openAs(QString());
        QCOMPARE(listed(), QStringList());
        QCOMPARE(nameBox()->currentText(), QString());
        change(QString(), QString(), QStringLiteral("baru"), QStringLiteral("baru"));
        QCOMPARE(shownTexts(), QStringList{kCannot});
        QCOMPARE(storedColumn(Tbl::MASTERUSER, Col::Nama), QStringList());
    }

    // The check passes; then the write is refused or reaches no row, as when the row went
    // in between: no success, the stored password and the typed boxes stay.
    void failedWriteShowsNoSuccess_data()
    {
        QTest::addColumn<QString>("trigger");
        // RAISE(IGNORE) skips the row without an error, so the UPDATE succeeds and changes
        // nothing. Looking only for an SQL error would report success here; RAISE(ABORT) in the
        // next row does make the statement fail.
        QTest::newRow("write reaches no row")
            << "CREATE TRIGGER keep BEFORE UPDATE ON MASTERUSER BEGIN SELECT RAISE(IGNORE); END";
        QTest::newRow("write refused")
            << "CREATE TRIGGER keep BEFORE UPDATE ON MASTERUSER "
               "BEGIN SELECT RAISE(ABORT, 'dikunci'); END";
    }

    void failedWriteShowsNoSuccess()
    {
        QFETCH(QString, trigger);
        QVERIFY(storeOperator(QStringLiteral("admin"),
                              EncodePassword(QStringLiteral("rahasia")).hash));
        openAs(QStringLiteral("admin"));
        // Added once the operator is stored and the window is open, so that only the write made by
        // change() meets it.
        QVERIFY(executeSql(trigger));
        change(QStringLiteral("admin"), QStringLiteral("rahasia"), QStringLiteral("baru"),
               QStringLiteral("baru"));
        QCOMPARE(shownTexts(), QStringList{kCannot});
        QVERIFY(opens(QStringLiteral("admin"), QStringLiteral("rahasia")));
        QCOMPARE(boxText("TxtPasswordLama"), QStringLiteral("rahasia"));
        QCOMPARE(boxText("TxtPasswordBaru1"), QStringLiteral("baru"));
    }

    // Every activation lists the operators afresh and puts the logged-in name back; the
    // password boxes keep what was typed until a change succeeds.
    void activationRestoresTheName()
    {
        QVERIFY(storeOperator(QStringLiteral("admin"),
                              EncodePassword(QStringLiteral("rahasia")).hash));
        // budi gets the hash of an empty password, so that the later change can leave the current
        // password empty.
        QVERIFY(storeOperator(QStringLiteral("budi"), EncodePassword(QString()).hash));
        openAs(QStringLiteral("admin"));
        typeInto(window(), "TxtNama", QStringLiteral("budi"));
        typeInto(window(), "TxtPasswordLama", QStringLiteral("lama"));
        typeInto(window(), "TxtPasswordBaru1", QStringLiteral("baru"));
        clickAtCentre(window(), "CmdBatal");
        QVERIFY(window()); // cancel keeps the window open
        // Stored while the window is open, so the next activation must read the table again to
        // list "citra".
        QVERIFY(storeOperator(QStringLiteral("citra"), EncodePassword(QString()).hash));

        m_main->dispatch(QStringLiteral("password"));
        QCOMPARE(nameBox()->currentText(), QStringLiteral("admin"));
        QCOMPARE(listed(), (QStringList{"admin", "budi", "citra"}));
        QCOMPARE(boxText("TxtPasswordLama"), QStringLiteral("lama"));
        QCOMPARE(boxText("TxtPasswordBaru1"), QStringLiteral("baru"));
        QCOMPARE(window()->focusWidget(),
                 window()->findChild<QLineEdit *>(QStringLiteral("TxtPasswordLama")));

        // The empty current password has to replace the "lama" still in its box; it then matches
        // budi's stored hash.
        change(QStringLiteral("budi"), QString(), QStringLiteral("b2"), QStringLiteral("b2"));
        // The only message so far, so neither the cancel nor the second activation showed one.
        QCOMPARE(shownTexts(), QStringList{kSuccess});
        QVERIFY(opens(QStringLiteral("budi"), QStringLiteral("b2")));
        QVERIFY(executeSql(QStringLiteral("DELETE FROM MASTERUSER WHERE Nama = 'citra'")));
        m_main->dispatch(QStringLiteral("password"));
        QCOMPARE(nameBox()->currentText(), QStringLiteral("admin"));
        QCOMPARE(listed(), (QStringList{"admin", "budi"}));
        QCOMPARE(boxText("TxtPasswordLama"), QString());
        QCOMPARE(boxText("TxtPasswordBaru1"), QString());
        QCOMPARE(boxText("TxtPasswordBaru2"), QString());
    }

    // Each box shows a star for every character typed, as the login does, whatever the
    // desktop's style would draw.
    void boxesShowStars()
    {
        QVERIFY(storeOperator(QStringLiteral("admin"), EncodePassword(QString()).hash));
        openAs(QStringLiteral("admin"));
        // Nine characters with the blank, so nine stars are expected, and ten after the extra key
        // below.
        const QString typed = QStringLiteral("rahasia 1");
        for (const char *name : {"TxtPasswordLama", "TxtPasswordBaru1", "TxtPasswordBaru2"}) {
            type(name, typed);
            auto *box = window()->findChild<QLineEdit *>(QLatin1String(name));
            QCOMPARE(box->text(), typed);
            QCOMPARE(box->displayText(), QString(typed.size(), QLatin1Char('*')));
            // Not even the last character shows while it is typed.
            QTest::keyClick(box, Qt::Key_A);
            QCOMPARE(box->displayText(), QString(typed.size() + 1, QLatin1Char('*')));
        }
    }

    void keluarClosesTheWindow()
    {
        QVERIFY(storeOperator(QStringLiteral("admin"), EncodePassword(QString()).hash));
        openAs(QStringLiteral("admin"));
        clickAtCentre(window(), "CmdKeluar");
        // Runs the deletions still pending after the click, so that window() no longer finds the
        // closed window.
        flushDeletes();
        QVERIFY(!window());
        // Leaving the window must not write anything: the empty password still opens the hash.
        QVERIFY(opens(QStringLiteral("admin"), QString()));
    }
};

QTEST_MAIN(TestPasswordChange)
#include "tst_passwordchange.moc"
