#include "DialogDriving.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "TempDatabase.h"
#include "TextCases.h"

#include "admin/AdminWindows.h"
#include "admin/FrmOperator.h"
#include "admin/OperatorList.h"
#include "data/OperatorStore.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/Passwords.h"
#include "data/Rights.h"
#include "ui/ListRows.h"
#include "ui/RibbonBar.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

// The fake main window is a plain widget, remembered under its class name.
const char kMainClass[] = "QWidget";

// The blanks around these texts are part of what is compared. The new and edit variants differ
// only in their padding, so trimming or merging them would make the comparisons fail.
const QString kNewName = QStringLiteral("        Isikan Nama operator      ");
const QString kNewPassword = QStringLiteral("    Password harus diketik 2 kali yang sama      ");
const QString kEditName = QStringLiteral("    Isikan Nama operator   ");
const QString kEditPassword = QStringLiteral("   Password harus diketik 2 kali yang sama      ");
const QString kSaved = QStringLiteral("     Data operator baru berhasil disimpan        ");
// Expected for a name that is in use, and also wherever the tests have the write itself fail: a
// 300-character name, or an edit of a row that is gone.
const QString kTaken = QStringLiteral(
    "Nama operator yang sama sudah ada dalam daftar, coba dengan Nama yang lain     ");
const QString kNotRun = QStringLiteral("Eksekusi tidak dapat dijalankan..");

// Lower-cased because the tests look up the cells of a fetched row by lower-case column names.
QStringList rightColumnsLower()
{
    QStringList columns;
    for (const OperatorRight &right : operatorRights())
        columns << QString::fromLatin1(right.column).toLower();
    return columns;
}

// Reads one cell of an operator's row as text. A missing row gives "<no row>", so that it cannot
// be mistaken for an empty cell.
QString stored(const QString &name, const QString &column)
{
    const auto row = operatorRow(*mainConnection(), name).found;
    return row ? row->value(column.toLower()).toString() : QStringLiteral("<no row>");
}

} // namespace

// The operator list and the operator editor, driven as the operator drives them, on a
// database file of their own.
class TestOperatorEditor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    // The shell is given the address of this list, so it is declared before m_shell and is
    // therefore destroyed after it.
    QStringList m_journal;
    std::unique_ptr<FakeShell> m_shell;
    // Neither pointer owns its object. The frame is a child of the shell's window, and init() sets
    // both again before the next test runs.
    QWidget *m_frame = nullptr;
    OperatorList *m_list = nullptr;

    // Looked up afresh on each call rather than kept, because saving and leaving close the editor.
    // It gives null once the editor is gone, which the tests check after flushDeletes().
    FrmOperator *editor() const { return Windows::find<FrmOperator>(); }
    QLineEdit *field(const char *name) const
    {
        return editor()->findChild<QLineEdit *>(QLatin1String(name));
    }
    // Holds the texts since init(), in the order shown. Comparing the whole list therefore also
    // proves that no further message appeared.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &request : m_seams.messages->shown)
            texts << request.text;
        return texts;
    }

    // An operator stored as an earlier save or another program left it.
    static bool addStored(const QString &name, const QString &password,
                          const QVariantMap &rights = {})
    {
        // The name and password replace entries of the same key in the given rights. The password
        // goes in as passed, without hashing, so short marks such as "h1" can later be compared
        // exactly.
        QVariantMap row = rights;
        row.insert(Col::Nama, name);
        row.insert(Col::Password, password);
        return insertRow(Tbl::MASTERUSER, row);
    }

    // Rows that a test inserts directly reach the list only through this call, so it has to come
    // after the inserts and before a row is chosen.
    void refill() { m_list->IsiLV1(); }
    void chooseRow(int row) { m_list->list()->selectRow(row); }

    // A failing QVERIFY returns from the function it stands in, so here it marks the test as
    // failed and leaves this helper, while the test function itself runs on. It also requires the
    // helper to return void.
    void openNew()
    {
        clickAtCentre(m_frame, "CmdBaru");
        QVERIFY(editor());
        QVERIFY(QTest::qWaitForWindowExposed(editor()));
    }
    // The row counts from 0 in the order of the list. It must be chosen before the click, since
    // the button works on the chosen row.
    void openEdit(int row)
    {
        chooseRow(row);
        clickAtCentre(m_frame, "CmdEdit");
        QVERIFY(editor());
        QVERIFY(QTest::qWaitForWindowExposed(editor()));
    }
    // Typing has to replace what a box holds: in editSave() the name box opens with "Lama", and an
    // empty name must clear it.
    void fill(const QString &name, const QString &p1, const QString &p2)
    {
        typeInto(editor(), "TxtNama", name);
        typeInto(editor(), "TxtPassword1", p1);
        typeInto(editor(), "TxtPassword2", p2);
    }
    // Takes the name of the box, which can differ from the column of the right: the box "Password"
    // is stored in the column "psw". A hidden box fails the test here, so this suits only rights
    // that the editor shows.
    void tick(const QString &box)
    {
        QCheckBox *check = editor()->box(box);
        QVERIFY2(check && check->isVisible(), qPrintable(box));
        // Clicks near the left edge, where the indicator is, because a check box can be wider than
        // the part of it that reacts to the mouse.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        QVERIFY2(check->isChecked(), qPrintable(box));
    }
    // A new operator and an edit are saved by different buttons, so the flag has to match the way
    // the editor was opened.
    void save(bool edit) { clickAtCentre(editor(), edit ? "CmdSimpanEdit" : "CmdSimpan"); }

private slots:
    // Qt Test runs this before each test function, and for a function with data before each of its
    // rows, so no data row sees what an earlier one stored.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        m_journal.clear();
        m_shell = std::make_unique<FakeShell>(&m_journal);
        // The shell's window is registered and the shell set before the list is made, so both are
        // in place for whatever the list and the editor ask of them.
        Windows::remember(kMainClass, m_shell->shellWindow());
        setShell(m_shell.get());
        m_frame = new QWidget(m_shell->shellWindow());
        m_frame->setObjectName(QStringLiteral("Frame2"));
        m_frame->setGeometry(twips(240, 720, 12375, 2175));
        m_list = new OperatorList(m_frame);
        m_shell->shellWindow()->resize(900, 300);
        m_shell->shellWindow()->show();
        // Keyboard input and the focus check in newOperatorSave() depend on window activation, so
        // the test starts only once this window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_shell->shellWindow()));
    }

    // Runs once, before the first init(), despite standing below it. The registration is not
    // undone between tests.
    void initTestCase() { registerAdminWindows(); }

    // Runs after failed tests too, so it must cope with an editor or a real main window that a
    // test left open.
    void cleanup()
    {
        if (FrmOperator *open = editor())
            open->close();
        // Carries out pending deletions now, so that the closed editor is gone before the shell
        // and the database are taken away.
        flushDeletes();
        closeWindows({QStringLiteral("FrmUtama")});
        // The global shell pointer and the remembered window are cleared before m_shell is
        // destroyed. In the other order they would point to a destroyed object.
        setShell(nullptr);
        Windows::remember(kMainClass, nullptr);
        m_shell.reset();
        // The database goes after the windows, so that a window being closed still finds its
        // connection.
        m_temp.reset();
        // Undoes the operator name and the edition word that some tests set, which would otherwise
        // carry over into the next test.
        resetProgramState();
    }

    void theRightsTable()
    {
        const QVector<OperatorRight> &rights = operatorRights();
        // The counts are fixed on purpose: 75 rights are 67 with a box plus the 8 named below.
        // Adding a right means changing these numbers, and a new box also changes the 71 in
        // editionsShowTheSameBoxes().
        QCOMPARE(rights.size(), 75);
        int boxes = 0, shown = 0;
        QStringList boxless;
        for (const OperatorRight &right : rights) {
            if (right.box)
                ++boxes;
            else
                boxless << QLatin1String(right.column);
            shown += right.shown ? 1 : 0;
        }
        QCOMPARE(boxes, 67);
        QCOMPARE(shown, 18);
        QCOMPARE(boxless, QStringList({"PembelianC", "PenjualanC", "hutangA", "hutangB",
                                       "hutangC", "PiutangA", "PiutangB", "PiutangC"}));
        // Every right is a column of the table that the schema makes.
        QVERIFY(addStored("x", "h"));
        const auto row = operatorRow(*mainConnection(), "x").found;
        QVERIFY(row);
        for (const QString &column : rightColumnsLower())
            QVERIFY2(row->contains(column), qPrintable(column));
    }

    void newOperatorSave_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password1");
        QTest::addColumn<QString>("password2");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("saved");
        // The passwords differ as well, yet only the name message is expected, which fixes that
        // the name is checked first.
        QTest::newRow("empty name, passwords unchecked")
            << "" << "" << "a" << "b" << QStringList{kNewName} << false;
        // A name of three blanks is stored as typed, so the editor must not trim it before testing
        // for emptiness.
        QTest::newRow("blanks are a name") << "" << "   " << "k" << "k" << QStringList{kSaved}
                                           << true;
        QTest::newRow("letter case counts in passwords")
            << "" << "Budi" << "a" << "A" << QStringList{kNewPassword} << false;
        QTest::newRow("one box filled") << "" << "Budi" << "a" << "" << QStringList{kNewPassword}
                                        << false;
        QTest::newRow("both empty") << "" << "Budi" << "" << "" << QStringList{kSaved} << true;
        QTest::newRow("apostrophe and percent") << "" << "O'Neil 50%" << "p'w" << "p'w"
                                                << QStringList{kSaved} << true;
        QTest::newRow("other case of a stored name")
            << "admin" << "ADMIN" << "x" << "x" << QStringList{kTaken} << false;
        QTest::newRow("same stored name") << "admin" << "admin" << "" << ""
                                          << QStringList{kTaken} << false;
        // The table is empty here, so no name can clash. The row fixes that a name which cannot be
        // stored is answered with the text for a taken one and leaves no row behind.
        QTest::newRow("longer than a column holds")
            << "" << QString(300, QLatin1Char('n')) << "" << "" << QStringList{kTaken} << false;
    }

    void newOperatorSave()
    {
        QFETCH(QString, existing);
        QFETCH(QString, name);
        QFETCH(QString, password1);
        QFETCH(QString, password2);
        QFETCH(QStringList, messages);
        QFETCH(bool, saved);
        if (!existing.isEmpty())
            QVERIFY(addStored(existing, QStringLiteral("stored")));
        refill();
        openNew();
        // While the editor is open the shell takes no input. It is given back after a save and
        // stays blocked after a refusal, as checked further down.
        QCOMPARE(m_shell->isEnabledForInput(), false);
        fill(name, password1, password2);
        save(false);
        QCOMPARE(shownTexts(), messages);
        const QStringList names = storedColumn(Tbl::MASTERUSER, Col::Nama);
        // The comparison respects letter case. With "admin" stored and "ADMIN" refused, the typed
        // name must be absent; with "admin" refused it is present, because it was there before.
        QCOMPARE(names.contains(name), saved || (!existing.isEmpty() && name == existing));
        QCOMPARE(names.size(), (existing.isEmpty() ? 0 : 1) + (saved ? 1 : 0));
        if (saved) {
            flushDeletes();
            QVERIFY(!editor());
            QCOMPARE(m_shell->isEnabledForInput(), true);
            const QString hash = stored(name, Col::Password);
            QVERIFY(isHashForm(hash));
            QVERIFY(VerifyPassword(password1, hash).matches);
            // One more letter must be refused. For the row with both boxes empty this means that
            // "" matches the stored hash and "x" does not.
            QVERIFY(!VerifyPassword(password1 + QLatin1Char('x'), hash).matches);
            // The list shows the new operator and no trace of the password.
            QCOMPARE(m_list->list()->model()->rowCount(), names.size());
            // Row 0 is the new operator, because the data rows that expect a save start with an
            // empty table. The 30 columns include those with zero width.
            for (int k = 0; k < 30; ++k)
                QVERIFY(!m_list->list()->model()->index(0, k).data().toString().contains(hash));
            return;
        }
        // Refused: the editor stays with what was typed.
        QVERIFY(editor() && editor()->isVisible());
        QCOMPARE(field("TxtNama")->text(), name);
        QCOMPARE(field("TxtPassword1")->text(), password1);
        QCOMPARE(m_shell->isEnabledForInput(), false);
        if (messages.first() == kNewName)
            QCOMPARE(QApplication::focusWidget(), field("TxtNama"));
        // A refused save must leave the existing operator's password exactly as it was.
        if (!existing.isEmpty())
            QCOMPARE(stored(existing, Col::Password), QStringLiteral("stored"));
    }

    void editSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password1");
        QTest::addColumn<QString>("password2");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("storedAs"); // the row's name afterwards
        QTest::addColumn<QString>("password"); // what it logs in with afterwards
        QTest::newRow("empty name") << "" << "a" << "b" << QStringList{kEditName} << "Lama"
                                    << "rahasia";
        QTest::newRow("letter case counts") << "Lama" << "a" << "A"
                                            << QStringList{kEditPassword} << "Lama" << "rahasia";
        QTest::newRow("one box filled") << "Lama" << "" << "a" << QStringList{kEditPassword}
                                        << "Lama" << "rahasia";
        // On an edit, two empty boxes mean that the password stays. For a new operator the same
        // input stores an empty password.
        QTest::newRow("empty boxes keep the old form") << "Lama" << "" << "" << QStringList{kSaved}
                                                       << "Lama" << "rahasia";
        QTest::newRow("new password") << "Lama" << "baru" << "baru" << QStringList{kSaved}
                                      << "Lama" << "baru";
        QTest::newRow("rename") << "Baru Lagi" << "" << "" << QStringList{kSaved} << "Baru Lagi"
                                << "rahasia";
        // The name differs from the stored one in letter case alone, so the check for a taken name
        // has to leave out the row being edited.
        QTest::newRow("rename to its own other case") << "LAMA" << "" << "" << QStringList{kSaved}
                                                      << "LAMA" << "rahasia";
        // The stored name is "Lain", so "lain" clashes only when letter case is ignored. The new
        // password "q" must not be written either.
        QTest::newRow("rename onto another operator")
            << "lain" << "q" << "q" << QStringList{kTaken} << "Lama" << "rahasia";
    }

    void editSave()
    {
        QFETCH(QString, name);
        QFETCH(QString, password1);
        QFETCH(QString, password2);
        QFETCH(QStringList, messages);
        QFETCH(QString, storedAs);
        QFETCH(QString, password);
        // Both operators get a password in the old stored form, so the test also shows that this
        // form still logs in after an edit.
        const QString oldForm = oldFormOf(QStringLiteral("rahasia"));
        QVERIFY(addStored("Lain", oldForm));
        // Kode and Alamat are filled so that the end of the test can show that an edit leaves
        // columns alone which nobody typed into.
        QVERIFY(insertRow(Tbl::MASTERUSER, {{Col::Nama, "Lama"},
                                            {Col::Password, oldForm},
                                            {Col::Kode, "K1"},
                                            {Col::Alamat, "Jl. Mawar"}}));
        refill();
        openEdit(1);
        // No stored password reaches a box.
        QCOMPARE(field("TxtNama")->text(), QStringLiteral("Lama"));
        QCOMPARE(field("TxtPassword1")->text(), QString());
        QCOMPARE(field("TxtPassword2")->text(), QString());
        fill(name, password1, password2);
        save(true);
        QCOMPARE(shownTexts(), messages);
        QStringList names{"Lain", storedAs};
        // Follows the order in which the column is read back, which ignores letter case. For
        // "LAMA" the result is "Lain", "LAMA"; a plain sort would put "LAMA" first, since "A"
        // sorts before "a".
        names.sort(Qt::CaseInsensitive);
        QCOMPARE(storedColumn(Tbl::MASTERUSER, Col::Nama), names);
        const QString after = stored(storedAs, Col::Password);
        QVERIFY(VerifyPassword(password, after).matches);
        // Untouched boxes keep the very stored text, old form included.
        if (password1.isEmpty() && password2.isEmpty() && !name.isEmpty())
            QCOMPARE(after, oldForm);
        QCOMPARE(stored(storedAs, Col::Kode), QStringLiteral("K1"));
        QCOMPARE(stored(storedAs, Col::Alamat), QStringLiteral("Jl. Mawar"));
        QCOMPARE(stored("Lain", Col::Password), oldForm);
        // Neither the password text now stored nor the old one may appear in a message, whether
        // the save was accepted or refused.
        for (const MessageRequest &request : m_seams.messages->shown)
            QVERIFY(!request.text.contains(after) && !request.text.contains(oldForm));
    }

    // A new operator's name is another's when a typed name would log in as it: letter
    // case aside, whatever the letter, and nothing else.
    void newNameComparedAsLookupsDo_data() { addTextCaseRows(); }

    void newNameComparedAsLookupsDo()
    {
        // This local hides the function stored() for the rest of the body, so the table is read
        // through storedColumn() instead. The names must match the columns that addTextCaseRows()
        // sets up.
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        QVERIFY(addStored(stored, QStringLiteral("stored")));
        refill();
        openNew();
        fill(typed, QStringLiteral("k"), QStringLiteral("k"));
        // Makes sure that unusual letters arrived in the box unchanged, so that a typing problem
        // is not taken for a wrong comparison of names.
        QCOMPARE(field("TxtNama")->text(), typed);
        save(false);
        QCOMPARE(shownTexts(), QStringList{same ? kTaken : kSaved});
        QStringList names{stored};
        if (!same)
            names << typed;
        QStringList held = storedColumn(Tbl::MASTERUSER, Col::Nama);
        // Both lists are sorted the same way, so the test does not depend on how the database
        // orders unusual letters.
        held.sort();
        names.sort();
        QCOMPARE(held, names);
    }

    void renameComparedAsLookupsDo_data() { addTextCaseRows(); }

    void renameComparedAsLookupsDo()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        QVERIFY(addStored(QStringLiteral("Lama"), QStringLiteral("h1")));
        QVERIFY(addStored(stored, QStringLiteral("h2")));
        refill();
        openEdit(0);
        QCOMPARE(field("TxtNama")->text(), QStringLiteral("Lama"));
        typeInto(editor(), "TxtNama", typed);
        save(true);
        QCOMPARE(shownTexts(), QStringList{same ? kTaken : kSaved});
        // When the names count as the same, the rename is refused and "Lama" remains. Otherwise
        // "Lama" is gone and the typed name stands in its place.
        QStringList names{stored, same ? QStringLiteral("Lama") : typed};
        QStringList held = storedColumn(Tbl::MASTERUSER, Col::Nama);
        held.sort();
        names.sort();
        QCOMPARE(held, names);
        // The other operator's row is untouched.
        const auto other = operatorRow(*mainConnection(), stored).found;
        QVERIFY(other);
        QCOMPARE(other->value(QStringLiteral("password")).toString(), QStringLiteral("h2"));
    }

    // The edit rewrites the row chosen at its opening, whatever the name box says then.
    void editRewritesTheChosenRowOnly()
    {
        QVERIFY(addStored("Ani", "h1", {{"Barang", "True"}}));
        QVERIFY(addStored("Budi", "h2", {{"Kas", "True"}}));
        refill();
        openEdit(0);
        QVERIFY(editor()->box("Barang")->isChecked());
        QVERIFY(!editor()->box("Kas")->isChecked());
        // Types the name of the other operator. If the save looked up its row by the box instead
        // of the row chosen, Ani's rights would land on Budi and his "Kas" would be lost.
        typeInto(editor(), "TxtNama", "Budi");
        save(true);
        QCOMPARE(shownTexts(), QStringList{kTaken});
        QCOMPARE(stored("Budi", "Kas"), QStringLiteral("True"));
        QCOMPARE(stored("Ani", "Barang"), QStringLiteral("True"));
    }

    void renamingTheLoggedInOperatorRenamesTheSession()
    {
        QVERIFY(addStored("Kasir", "h"));
        QVERIFY(addStored("Lain", "h"));
        // Makes "Kasir" the operator of the session. Renaming "Lain" must leave this name alone,
        // and renaming "Kasir" must carry it along.
        programState().CurrentOperatorName = QStringLiteral("Kasir");
        refill();
        openEdit(1);
        typeInto(editor(), "TxtNama", "Lain Lagi");
        save(true);
        QCOMPARE(programState().CurrentOperatorName, QStringLiteral("Kasir"));
        // No refill() is needed here: turning "Lain" into "Lain Lagi" leaves "Kasir" in row 0.
        openEdit(0);
        typeInto(editor(), "TxtNama", "Kasir Pagi");
        save(true);
        QCOMPARE(programState().CurrentOperatorName, QStringLiteral("Kasir Pagi"));
    }

    void newOperatorRights()
    {
        refill();
        openNew();
        fill("Kasir", "", "");
        tick("KasA");
        tick("Password");
        tick("Sewa");
        save(false);
        QCOMPARE(shownTexts(), QStringList{kSaved});
        const auto row = operatorRow(*mainConnection(), "Kasir").found;
        QVERIFY(row);
        // These are columns, not boxes: ticking "Password" grants "psw", which is separate from
        // the column that holds the password hash. The loop also requires the text for a refused
        // right in the remaining columns.
        const QStringList granted{"kasa", "psw", "sewa"};
        for (const QString &column : rightColumnsLower())
            QCOMPARE(row->value(column).toString(),
                     rightText(granted.contains(column)));
    }

    // Rights without a shown box survive an edit; rights without any box do not.
    void editKeepsHiddenRightsAndClearsBoxless()
    {
        QVariantMap rights;
        for (const QString &column : rightColumnsLower())
            rights.insert(column, "True");
        QVERIFY(addStored("Semua", "h", rights));
        refill();
        openEdit(0);
        for (const OperatorRight &right : operatorRights())
            if (right.box)
                QVERIFY2(editor()->box(right.box)->isChecked(), right.box);
        // These four boxes belong to no right, so they stay unticked even though each right was
        // granted.
        for (const char *member : {"Anggota", "AnggotaA", "AnggotaB", "AnggotaC"})
            QVERIFY2(editor()->box(member) && !editor()->box(member)->isChecked(), member);
        // Untick one shown box, so that the write is seen.
        QTest::mouseClick(editor()->box("BarangC"), Qt::LeftButton, {}, QPoint(6, 6));
        save(true);
        QCOMPARE(shownTexts(), QStringList{kSaved});
        const auto row = operatorRow(*mainConnection(), "Semua").found;
        for (const OperatorRight &right : operatorRights()) {
            // Of the 75 rights, the 8 without a box and "BarangC" must end up refused. The null
            // test comes first because qstrcmp() reports a null box as different from "BarangC",
            // which would expect the right to be granted.
            const bool expected = right.box && qstrcmp(right.box, "BarangC") != 0;
            QCOMPARE(row->value(QString::fromLatin1(right.column).toLower()).toString(),
                     rightText(expected));
        }
    }

    void editionsShowTheSameBoxes_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QList<int>>("heights"); // FrSiswa, FrGuru, FrMahasiswa, FrDosen, FrStaff
        QTest::newRow("umum") << "umum" << QList<int>{0, 0, 0, 0, 1215};
        // Written in capitals to show that the letter case of the edition word does not matter.
        // The last row shows that an unknown word gives room to all five groups.
        QTest::newRow("sekolah") << "SEKOLAH" << QList<int>{1215, 1215, 0, 0, 1215};
        QTest::newRow("universitas") << "universitas" << QList<int>{0, 0, 1215, 1215, 1215};
        QTest::newRow("other") << "lain" << QList<int>{1215, 1215, 1215, 1215, 1215};
    }

    void editionsShowTheSameBoxes()
    {
        QFETCH(QString, edition);
        QFETCH(QList<int>, heights);
        programState().EditionWord = edition;
        const QVector<GroupPlace> places = memberGroupPlaces(edition, 0);
        int top = 0;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(places.at(i).height, heights.at(i));
            // A group starts where the ones before it end, and a height of 0 takes no room. For
            // "SEKOLAH" the tops are 0, 1215, 2430, 2430 and 2430.
            QCOMPARE(places.at(i).top, top);
            top += heights.at(i);
        }
        refill();
        openNew();
        QStringList visible;
        const QRect client = editor()->rect();
        // Being visible to the editor is not enough, because Qt also counts a box that lies
        // outside the window. Its rectangle is therefore mapped to the editor and must fit inside
        // completely.
        for (QCheckBox *box : editor()->findChildren<QCheckBox *>())
            if (box->isVisibleTo(editor())
                && client.contains(QRect(box->mapTo(editor(), QPoint()), box->size())))
                visible << box->objectName();
        QStringList expected;
        // The expected boxes do not depend on the edition: the same 18 must show for each data
        // row, though the groups get different heights.
        for (const OperatorRight &right : operatorRights())
            if (right.shown)
                expected << QLatin1String(right.box);
        visible.sort();
        expected.sort();
        QCOMPARE(visible, expected);
        // The 67 boxes of rights plus the four Anggota boxes that no right uses.
        QCOMPARE(editor()->findChildren<QCheckBox *>().size(), 71);
    }

    void leavingStoresNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Keluar") << false;
        QTest::newRow("close box") << true;
    }

    void leavingStoresNothing()
    {
        QFETCH(bool, closeBox);
        refill();
        openNew();
        fill("Tamu", "x", "x");
        tick("Barang");
        if (closeBox)
            editor()->close();
        else
            clickAtCentre(editor(), "CmdKeluar");
        flushDeletes();
        QVERIFY(!editor());
        QCOMPARE(m_shell->isEnabledForInput(), true);
        QCOMPARE(tableRowCount(Tbl::MASTERUSER), 0);
        QVERIFY(m_seams.messages->shown.isEmpty());
        // The next opening starts empty.
        openNew();
        QCOMPARE(field("TxtNama")->text(), QString());
        QVERIFY(!editor()->box("Barang")->isChecked());
    }

    void listCellsByPosition()
    {
        QVERIFY(insertRow(Tbl::MASTERUSER, {{Col::Kode, "K9"},
                                            {Col::Nama, "O'Brien"},
                                            {Col::Alamat, "Jl. Mawar"},
                                            {Col::telpon, "0812"},
                                            {Col::Password, "secret-hash"},
                                            {"Barang", "True"},
                                            {"SalesC", "False"}}));
        refill();
        QAbstractItemModel *model = m_list->list()->model();
        QCOMPARE(model->columnCount(), 30);
        QCOMPARE(model->rowCount(), 1);
        QStringList cells;
        for (int k = 0; k < 30; ++k)
            cells << model->index(0, k).data().toString();
        // By position: row number, name, a fixed mark under "Psw", address, phone and an empty
        // cell, then rights from column 6. Neither "K9" nor the password text appears.
        QStringList expected{"1", "O'Brien", "   ?   ", "Jl. Mawar", "0812", ""};
        expected << "True";
        // Seven cells are set so far, so 22 empty ones fill positions 7 to 28 and "False" lands at
        // 29. A right that was not stored shows as empty, not as "False".
        while (expected.size() < 29)
            expected << "";
        expected << "False";
        QCOMPARE(cells, expected);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Psw"));
        for (int k : {3, 4, 5})
            QCOMPARE(m_list->list()->columnWidth(k), 0);
        QCOMPARE(m_list->list()->columnWidth(6), twips(1440));
        // The list keeps the same width whether it is laid out with a large or a small value.
        m_list->layOut(10000);
        QCOMPARE(m_list->list()->width(), twips(9600));
        m_list->layOut(300);
        QCOMPARE(m_list->list()->width(), twips(9600));
    }

    void emptyListOpensOnlyNew()
    {
        refill();
        // With no row to work on, both buttons must do nothing: no editor, no question and no
        // error message.
        clickAtCentre(m_frame, "CmdEdit");
        clickAtCentre(m_frame, "CmdHapus");
        QVERIFY(!editor());
        QVERIFY(m_seams.messages->shown.isEmpty());
        openNew();
        QCOMPARE(m_shell->isEnabledForInput(), false);
    }

    void doubleClickEditsAndApostrophesAreFound()
    {
        QVERIFY(addStored("D'Arcy", "h", {{"Kembali", "True"}}));
        refill();
        doubleClickListRow(m_list->list(), 0);
        QVERIFY(editor());
        QCOMPARE(field("TxtNama")->text(), QStringLiteral("D'Arcy"));
        QVERIFY(editor()->box("Kembali")->isChecked());
    }

    void deleteOperator_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("goneElsewhere");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("remaining");
        const QString ask = QStringLiteral("Yakin hapus:    ");
        QTest::newRow("yes") << 1 << MsgAnswer::Yes << false
                             << QStringList{ask + "Jo'e   ??"} << QStringList{"Ani", "Kasir"};
        QTest::newRow("no") << 1 << MsgAnswer::No << false << QStringList{ask + "Jo'e   ??"}
                            << QStringList{"Ani", "Jo'e", "Kasir"};
        QTest::newRow("logged-in operator") << 2 << MsgAnswer::Yes << false
                                            << QStringList{ask + "Kasir   ??"}
                                            << QStringList{"Ani", "Jo'e"};
        // The missing row is noticed before the question is asked, so the error text is the only
        // message expected and the answer given is not used.
        QTest::newRow("deleted elsewhere") << 1 << MsgAnswer::Yes << true << QStringList{kNotRun}
                                           << QStringList{"Ani", "Kasir"};
    }

    void deleteOperator()
    {
        QFETCH(int, chosen);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, goneElsewhere);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, remaining);
        for (const char *name : {"Ani", "Jo'e", "Kasir"})
            QVERIFY(addStored(name, "h"));
        programState().CurrentOperatorName = QStringLiteral("Kasir");
        refill();
        // The leading "::" is needed because this test function has the same name and hides the
        // one that deletes from the database. The row disappears after refill(), so the list still
        // shows it.
        if (goneElsewhere)
            QVERIFY(::deleteOperator(*mainConnection(), "Jo'e"));
        // The answer has to be set before the click, because the question is asked while the click
        // is being handled.
        answerNext(m_seams, {answer});
        chooseRow(chosen);
        clickAtCentre(m_frame, "CmdHapus");
        QCOMPARE(shownTexts(), messages);
        const MessageRequest &box = m_seams.messages->shown.first();
        QCOMPARE(box.title, QString());
        QCOMPARE(box.icon, MsgIcon::None);
        if (!goneElsewhere) {
            QCOMPARE(box.buttons, MsgButtons::YesNo);
            QCOMPARE(box.defaultAnswer, MsgAnswer::Yes);
        }
        QCOMPARE(storedColumn(Tbl::MASTERUSER, Col::Nama), remaining);
        // Refilled after a deletion only.
        const int shownRows = m_list->list()->model()->rowCount();
        // Three rows were listed. A confirmed deletion refills the list to 2, while a row deleted
        // elsewhere leaves 3 on show although the table holds 2.
        QCOMPARE(shownRows, answer == MsgAnswer::Yes && !goneElsewhere ? 2 : 3);
        // Deleting the operator who is logged in does not change the name held by the session.
        QCOMPARE(programState().CurrentOperatorName, QStringLiteral("Kasir"));
    }

    void deletingTheLastOperatorEmptiesTheList()
    {
        QVERIFY(addStored("Satu", "h"));
        refill();
        // No row is chosen and no answer is set, so the test relies on refill() leaving the single
        // row chosen and on an unanswered question being taken as a yes.
        clickAtCentre(m_frame, "CmdHapus");
        QCOMPARE(tableRowCount(Tbl::MASTERUSER), 0);
        QCOMPARE(m_list->list()->model()->rowCount(), 0);
    }

    void editOfARowGoneElsewhere()
    {
        QVERIFY(addStored("Ani", "h", {{"Barang", "True"}}));
        refill();
        QVERIFY(::deleteOperator(*mainConnection(), "Ani"));
        // The editor opens without a message but empty, because the chosen row can no longer be
        // read. Saving must then be refused and must not create the row again.
        openEdit(0);
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(field("TxtNama")->text(), QString());
        QVERIFY(!editor()->box("Barang")->isChecked());
        typeInto(editor(), "TxtNama", "Ani");
        save(true);
        QCOMPARE(shownTexts(), QStringList{kTaken});
        QCOMPARE(tableRowCount(Tbl::MASTERUSER), 0);
    }

    // From the ribbon to the new operator's own ribbon, with the real main window.
    void newOperatorSeesOnlyItsRights()
    {
        setShell(nullptr);
        Windows::remember(kMainClass, nullptr);
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Pengaturan")}));
        FrmUtama *main = openMainWindowAs(QStringLiteral("admin"));
        main->dispatch(QStringLiteral("pengaturan"));
        QWidget *settings = main->findChildWindow(QStringLiteral("FrmPengaturan"));
        QVERIFY(settings);
        clickAtCentre(settings, "CmdBaru");
        QVERIFY(editor());
        QVERIFY(QTest::qWaitForWindowExposed(editor()));
        QVERIFY(!main->isEnabledForInput());
        fill("Kasir", "pagi", "pagi");
        tick("Sewa");
        tick("Kas");
        save(false);
        QCOMPARE(shownTexts(), QStringList{kSaved});
        QVERIFY(main->isEnabledForInput());
        const auto row = operatorRow(*mainConnection(), "Kasir").found;
        QVERIFY(row);
        QVERIFY(VerifyPassword("pagi", row->value("password").toString()).matches);
        for (const QString &column : rightColumnsLower())
            QCOMPARE(row->value(column).toString(),
                     rightText(column == QLatin1String("sewa") || column == "kas"));
        auto *list = settings->findChild<QTableView *>(QStringLiteral("LV1"));
        // The operator "admin" and the new "Kasir". The list was refilled by the save, since the
        // test does not do so itself.
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(1, 1).data().toString(), QStringLiteral("Kasir"));

        // The session of "admin" ends before "Kasir" logs in. The pointer is set again on the next
        // line, as it must not be used for the closed window.
        closeWindows({QStringLiteral("FrmUtama")});
        main = openMainWindowAs(QStringLiteral("Kasir"));
        QStringList captions;
        for (const auto &button : main->ribbon()->buttons())
            captions << button.caption;
        // Exactly the two ticked rights have a button, so nothing carries over from the session of
        // "admin". The blanks belong to the captions.
        QCOMPARE(captions, QStringList({"  PENYEWAAN  ", "     KAS     "}));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included after
// the class definition. Without it the program would not link.
QTEST_MAIN(TestOperatorEditor)
#include "tst_operatoreditor.moc"
