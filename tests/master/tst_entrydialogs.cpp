/*
 * Runs one set of tests over the entry dialogs of the item list and the customer list, for both
 * new records and changes. Each data row names its window; init() looks up that window's texts,
 * fields and sizes with entry() and opens the desk for it. A test then opens a dialog, types into
 * it, presses a button or key, and reads the messages, the stored rows, the list and whether the
 * main window takes input. What differs between the dialogs is kept in Entry, so the test bodies
 * hardly need to know which one they drive.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "MasterDesk.h"
#include "TextCases.h"

#include "app/FrmUtama.h"
#include "frames/ListWindow.h"
#include "master/MasterWindows.h"
#include "ui/BubbleButton.h"

#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QWindow>
#include <QtTest>

// What every entry dialog of a master list does, written once and checked on each of
// them; what one dialog alone does is tested in its own file.

namespace {

// Holds what the two dialogs do not share. The message texts are compared in full, so their odd
// blanks and exclamation marks are part of the expected value.
struct Entry
{
    MasterWindow window;
    QString duplicate;
    QString saved;
    QString codeMissing;
    QString nameMissing;
    // Fields beyond the code and the name that a record needs, with texts that pass.
    QList<QPair<QString, QString>> valid;
    // The order in which Tab moves on, beginning at the code. Both save buttons are in it,
    // although a dialog shows just one of them.
    QStringList focusChain;
    // The size with the window's frame, in twips at 15 to a pixel: 7005 by 4485 is 467 by 299
    // pixels, 7680 by 5745 is 512 by 383.
    QSize outerTwips;
    // The fields a shortcut key is pressed in, one after the other.
    QStringList keyFields;
    // A stored code with letters beyond ASCII, the same in small letters, and a plain
    // code sorted before it by its bytes and by a server's letters alike.
    QString accented;
    QString accentedSmall;
    QString plain;
};

// The records are static, so the reference stays good for the whole run and m_entry may point to
// it. They are built on the first call, not while the program starts.
const Entry &entry(const QString &name)
{
    static const Entry item{itemWindow(),
                            QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar!"),
                            QStringLiteral(" Data berhasil disimpan    "),
                            QStringLiteral("     Kode harus diisi    "),
                            QStringLiteral("     Nama harus diisi    "),
                            {{"TxtHargaPokok", "1"}, {"TxtHargaJual", "2"}},
                            {"TxtKode", "TxtNama", "TxtIsi", "TxtHargaPokok", "TxtHargaJual",
                             "TxtStatus", "CmdSimpanEdit", "CmdSimpan", "CmdKeluar"},
                            {7005, 4485},
                            {"TxtHargaJual"},
                            QStringLiteral("ÉRIK-1"),
                            QStringLiteral("érik-1"),
                            QStringLiteral("B2")};
    static const Entry customer{
        customerWindow(),
        QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar !!"),
        QStringLiteral("  Data berhasil disimpan       "),
        QStringLiteral("     Kode harus diisi     "),
        QStringLiteral("     Nama harus diisi     "),
        {{"TxtMarkup", "5"}},
        {"TxtKode", "TxtNama", "TxtAlamat", "TxtTelpon", "TxtKeterangan", "TxtMarkup",
         "CmdSimpanEdit", "CmdSimpan", "CmdKeluar"},
        {7680, 5745},
        // Once the save has closed the dialog, the key does nothing more.
        {"TxtKeterangan", "TxtMarkup"},
        QStringLiteral("ÁNGGREK"),
        QStringLiteral("ánggrek"),
        QStringLiteral("A1")};
    // Any name other than "item" yields the customer dialog, so a mistyped window name shows up
    // only as a test of the wrong dialog.
    return name == QLatin1String("item") ? item : customer;
}

// The window names that run through the data rows. A further one needs its own branch in entry()
// as well.
const QStringList kWindows{"item", "customer"};
const QString kNotSaved = QStringLiteral("Data tidak tersimpan: ");

// A row of a case on one window, named "<window>: <case>", the window its first column.
QTestData &row(const QString &window, const QString &caseName)
{
    // The window is already streamed in when the row is returned, so the caller adds only the
    // remaining cells. This works only if windowColumn() was the first column added.
    return QTest::newRow(qPrintable(window + QStringLiteral(": ") + caseName)) << window;
}

// The same on one kind of database, named "<kind>: <window>: <case>", the kind before it.
QTestData &kindRow(DatabaseKind kind, const QString &window, const QString &caseName)
{
    // Here two cells are filled beforehand, so addKindColumn() must come first, then
    // windowColumn(), then the test's own columns.
    return newKindRow(kind, qPrintable(window + QStringLiteral(": ") + caseName)) << window;
}

// Finds single-line boxes only: a name that belongs to another kind of widget gives null.
QLineEdit *lineOf(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLineEdit *>(QLatin1String(name));
}

// Judged relative to the dialog, so the answer is about the button itself and not about whether
// the dialog is on the screen.
bool buttonShown(QWidget *dialog, const char *name)
{
    return dialog->findChild<BubbleButton *>(QLatin1String(name))->isVisibleTo(dialog);
}

} // namespace

class TestEntryDialogs : public QObject
{
    Q_OBJECT

private:
    MasterDesk m_desk{QStringLiteral("isian_induk"), MariaDbServer::Shared};
    // Points to one of the static records in entry() and is not owned. It is valid from init() to
    // cleanup() and null between rows.
    const Entry *m_entry = nullptr;

    MasterDesk &desk() { return m_desk; }
    const QList<MessageRequest> &shown() const { return m_desk.shown(); }


    // A change opens the first row of the list, so a record must have been added before it is
    // called with true.
    QWidget *openDialog(bool edit) { return edit ? desk().openEdit(0) : desk().openNew(); }

    // Makes a record that passes the checks, given a good code and name. Fields beyond those keep
    // what the dialog opened with; tests that want one bad value overwrite it after this call.
    void fill(QWidget *d, const QString &code, const QString &name)
    {
        for (const auto &field : m_entry->valid)
            typeInto(d, qPrintable(field.first), field.second);
        typeInto(d, "TxtKode", code);
        typeInto(d, "TxtNama", name);
    }

    // Expects the failure to be the only message since the desk was opened, so it does not suit a
    // second attempt in the same test.
    void expectFailure(const QString &text)
    {
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, text);
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QCOMPARE(shown().at(0).icon, MsgIcon::Warning);
    }

    static void windowColumn() { QTest::addColumn<QString>("window"); }

private slots:
    // Done once for the whole run, before the first init() opens a desk.
    void initTestCase() { registerMasterWindows(); }

    // The desk of the window named in the current row, on the row's kind of database.
    void init()
    {
        // init() reads the data row itself, so each test in this class needs a _data slot that
        // adds the window column.
        QFETCH(QString, window);
        m_entry = &entry(window);
        OPEN_DESK_OR_SKIP(m_desk, m_entry->window);
    }

    void cleanup()
    {
        m_desk.close();
        m_entry = nullptr;
    }

    void opensNewWithMainDisabled_data()
    {
        windowColumn();
        for (const QString &window : kWindows)
            row(window, QStringLiteral("new"));
    }

    void opensNewWithMainDisabled()
    {
        QWidget *d = desk().openNew();
        QVERIFY(d);
        // The dialog keeps the main window from taking input as long as it is open, and each way
        // of closing it must give the input back.
        QVERIFY(!desk().main()->isEnabledForInput());
        QVERIFY(buttonShown(d, "CmdSimpan"));
        QVERIFY(!buttonShown(d, "CmdSimpanEdit"));
        QCOMPARE(d->windowTitle(), QString());
        clickAtCentre(d, "CmdKeluar");
        QVERIFY(!desk().dialog());
        QVERIFY(desk().main()->isEnabledForInput());
        // Leaving an untouched dialog raises no question and no message.
        QVERIFY(shown().isEmpty());
    }

    void checks_data()
    {
        windowColumn();
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("codeRefused"); // else the name
        for (const QString &w : kWindows) {
            for (bool edit : {false, true}) {
                const QString mode = edit ? QStringLiteral("change, ") : QStringLiteral("new, ");
                // With both fields empty it is the code that is refused: it is checked before the
                // name, and just one message appears.
                row(w, mode + "code empty") << edit << "" << "" << true;
                row(w, mode + "code blanks") << edit << "   " << "Budi" << true;
                row(w, mode + "name empty") << edit << "A1" << "" << false;
                row(w, mode + "name blanks") << edit << "A1" << "   " << false;
            }
        }
    }

    void checks()
    {
        QFETCH(bool, edit);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, codeRefused);
        // A change needs a record to open. P9 must still be the stored code afterwards, since a
        // refused save writes nothing.
        if (edit)
            QVERIFY(desk().add(QStringLiteral("P9")));
        QWidget *d = openDialog(edit);
        QVERIFY(d);
        fill(d, code, name);
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, codeRefused ? m_entry->codeMissing : m_entry->nameMissing);
        QCOMPARE(shown().at(0).title, QString());
        QCOMPARE(shown().at(0).icon, MsgIcon::None);
        QCOMPARE(shown().at(0).buttons, MsgButtons::Ok);
        // The refused field gets the focus, so the user can correct it at once in the dialog,
        // which stays open.
        QVERIFY(d->focusWidget());
        QCOMPARE(d->focusWidget()->objectName(), codeRefused ? "TxtKode" : "TxtNama");
        QCOMPARE(desk().dialog(), d);
        QCOMPARE(desk().storedCodes(), edit ? QStringList{"P9"} : QStringList());
    }

    // The typed code is compared without outer blanks and without regard to letter case, so all
    // three spellings meet the stored A1.
    void duplicateNewCode_data()
    {
        windowColumn();
        QTest::addColumn<QString>("typed");
        for (const QString &w : kWindows) {
            row(w, "same") << "A1";
            row(w, "other case") << "a1";
            row(w, "with blanks") << " A1 ";
        }
    }

    void duplicateNewCode()
    {
        QFETCH(QString, typed);
        QVERIFY(desk().add(QStringLiteral("A1")));
        // Brings the new record into the list, so that the list can be compared after the refused
        // save.
        desk().list()->IsiLV1();
        // Whole rows and not just codes, so a save that was refused but still changed some other
        // column would be noticed.
        const QList<QVariantMap> before = desk().storedRows();
        QWidget *d = desk().openNew();
        fill(d, typed, QStringLiteral("Lain"));
        clickAtCentre(d, "CmdSimpan");
        expectFailure(m_entry->duplicate);
        QCOMPARE(desk().storedRows(), before);
        QCOMPARE(desk().dialog(), d);
        // What was typed stays, to be corrected.
        QCOMPARE(lineOf(d, "TxtKode")->text(), typed);
        QCOMPARE(lineOf(d, "TxtNama")->text(), QStringLiteral("Lain"));
        for (const auto &field : m_entry->valid)
            QCOMPARE(lineOf(d, qPrintable(field.first))->text(), field.second);
        QVERIFY(!desk().main()->isEnabledForInput());
        QCOMPARE(desk().listedCodes(), QStringList{"A1"});
        // The connection was opened anew and still serves a second try.
        typeInto(d, "TxtKode", QStringLiteral("B2"));
        // Only the code was typed anew. The save can succeed just because the refused attempt left
        // the name and the other needed fields in place.
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown().at(1).text, m_entry->saved);
        QCOMPARE(desk().storedCodes(), QStringList({"A1", "B2"}));
        QCOMPARE(desk().listedCodes(), QStringList({"A1", "B2"}));
    }

    void editCodeChange_data()
    {
        windowColumn();
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("refused");
        for (const QString &w : kWindows) {
            // The outer blanks are cut off before storing: " C3 " becomes C3 and replaces A1, the
            // record being changed.
            row(w, "free code, trimmed") << " C3 " << QStringList{"B2", "C3"} << false;
            // A1 and a1 count as the same code, but the record's own code is left out of the
            // check, so its spelling may change.
            row(w, "own code other case") << "a1" << QStringList{"a1", "B2"} << false;
            row(w, "code of another") << "B2" << QStringList{"A1", "B2"} << true;
            row(w, "another in other case") << "b2" << QStringList{"A1", "B2"} << true;
        }
    }

    void editCodeChange()
    {
        QFETCH(QString, newCode);
        QFETCH(QStringList, codes);
        QFETCH(bool, refused);
        QVERIFY(desk().add(QStringLiteral("A1")));
        QVERIFY(desk().add(QStringLiteral("B2")));
        const QList<QVariantMap> before = desk().storedRows();
        QWidget *d = desk().openEdit(0);
        QVERIFY(d);
        typeInto(d, "TxtKode", newCode);
        typeInto(d, "TxtNama", QStringLiteral("Nama baru"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, refused ? m_entry->duplicate : m_entry->saved);
        QCOMPARE(desk().storedCodes(), codes);
        // A closed dialog may still be waiting for its deletion. This carries it out, so that a
        // dialog found afterwards is one that really stayed.
        flushDeletes();
        if (refused) {
            QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
            // The name was typed anew as well, so equal rows show that a refused code holds back
            // the whole record.
            QCOMPARE(desk().storedRows(), before);
            QCOMPARE(desk().dialog(), d);
            QVERIFY(!desk().main()->isEnabledForInput());
        } else {
            QVERIFY(!desk().dialog());
            QCOMPARE(desk().listedCodes(), codes);
        }
    }

    // While the dialog is open, the list behind it takes no click and no key, so the
    // save rewrites the record the dialog was opened for.
    void mainWindowTakesNoInputWhileOpen_data()
    {
        windowColumn();
        QTest::addColumn<int>("editRow");
        row("item", "second row changed") << 1;
        row("customer", "first row changed") << 0;
    }

    void mainWindowTakesNoInputWhileOpen()
    {
        QFETCH(int, editRow);
        const QStringList codes{"A1", "B2"};
        for (const QString &code : codes)
            QVERIFY(desk().add(code));
        // There are two rows, 0 and 1, so this is always the one that is not being edited.
        const int otherRow = 1 - editRow;
        // Kept whole, to show after the save that the record behind the dialog was not the one
        // rewritten.
        const QVariantMap other = desk().storedRows().at(otherRow);
        QWidget *d = desk().openEdit(editRow);
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Clicks and keys reach the main window as the desktop sends them.
        FrmUtama *main = desk().main();
        ListWindow *list = desk().list();
        QWindow *mainWindow = main->windowHandle();
        QVERIFY(mainWindow);
        // Sent to the window and not to the target widget, so that Qt's own delivery decides
        // whether it arrives. The target's point is therefore turned into the main window's
        // coordinates.
        const auto clickInMain = [&](QWidget *target, QPoint at) {
            QTest::mouseClick(mainWindow, Qt::LeftButton, {}, target->mapTo(main, at));
        };
        auto *view = list->findChild<QTableView *>(QStringLiteral("LV1"));
        // The cell's place is looked up at each call, so the same helper still hits the right row
        // after the list has been refilled. The middle of the code cell is used.
        const auto clickRow = [&](int r) {
            clickInMain(view->viewport(), view->visualRect(list->rows()->index(r, 1)).center());
        };
        // Four attempts follow: the other row, the add button and two shortcut keys. None may move
        // the selection, raise a message or replace the dialog.
        clickRow(otherRow);
        auto *add = list->findChild<BubbleButton *>(QStringLiteral("CmdTambah"));
        clickInMain(add, add->rect().center());
        QTest::keyClick(mainWindow, Qt::Key_H, Qt::ControlModifier);
        QTest::keyClick(mainWindow, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(list->selectedCode(), codes.at(editRow));
        QVERIFY(shown().isEmpty());
        QCOMPARE(desk().dialog(), d);
        // Had the click on the add button got through, the dialog might now be one for a new
        // record, without this button.
        QVERIFY(buttonShown(d, "CmdSimpanEdit"));
        // Z9 sorts after A1 and B2. Whichever row was edited, the untouched record is then found
        // at 0 and the changed one at 1.
        typeInto(d, "TxtKode", QStringLiteral("Z9"));
        typeInto(d, "TxtNama", QStringLiteral("Ganti"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, m_entry->saved);
        QCOMPARE(desk().storedCodes(), QStringList({codes.at(otherRow), "Z9"}));
        QCOMPARE(desk().storedRows().at(0), other);
        QCOMPARE(desk().storedRows().at(1).value("Nama").toString(), QStringLiteral("Ganti"));
        // Once it has closed, the same click selects the row again.
        flushDeletes();
        // Row 0 now holds the record that could not be selected before. The click is the same as
        // the one that had no effect, so only the closed dialog makes the difference.
        clickRow(0);
        QCOMPARE(list->selectedCode(), codes.at(otherRow));
    }

    // Ctrl or Alt alone with S saves and with K closes. A second modifier next to it, or none at
    // all, leaves the key without effect.
    void keys_data()
    {
        windowColumn();
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<bool>("closes");
        // Keys and modifiers are carried as int, so that QtTest can store them and the modifiers
        // can be joined with |. The test turns them back.
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        const int s = Qt::Key_S;
        const int k = Qt::Key_K;
        for (const QString &w : kWindows) {
            row(w, "ctrl S new") << false << s << ctrl << true << true;
            row(w, "alt S new") << false << s << alt << true << true;
            row(w, "ctrl S change") << true << s << ctrl << true << true;
            row(w, "alt S change") << true << s << alt << true << true;
            row(w, "ctrl shift S") << false << s << (ctrl | shift) << false << false;
            row(w, "ctrl alt S") << false << s << (ctrl | alt) << false << false;
            row(w, "plain S") << false << s << 0 << false << false;
            row(w, "alt K") << false << k << alt << false << true;
            row(w, "ctrl K") << true << k << ctrl << false << true;
            row(w, "ctrl shift K") << false << k << (ctrl | shift) << false << false;
        }
    }

    void keys()
    {
        QFETCH(bool, edit);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, saves);
        QFETCH(bool, closes);
        // Stored for new records too: it lets the codes tell an insert, which leaves A1 and Z9,
        // from a change, which leaves Z9 alone.
        QVERIFY(desk().add(QStringLiteral("A1")));
        QWidget *d = openDialog(edit);
        QVERIFY(d);
        // The data are good, so a save that does not happen is due to the key and not to a refused
        // field.
        fill(d, QStringLiteral("Z9"), QStringLiteral("Budi"));
        // The customer's notes box comes first, to show that it passes the key on and does not
        // keep it. After a save the second press goes to a dialog that is closed but not yet
        // deleted, so flushDeletes() has to come after the loop.
        for (const QString &field : m_entry->keyFields)
            QTest::keyClick(d->findChild<QWidget *>(field), Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
        flushDeletes();
        QCOMPARE(shown().size(), saves ? 1 : 0);
        const QStringList expected = !saves ? QStringList{"A1"}
                                     : edit ? QStringList{"Z9"}
                                            : QStringList{"A1", "Z9"};
        QCOMPARE(desk().storedCodes(), expected);
        // Closing the dialog and freeing the main window go together: neither may happen without
        // the other.
        QCOMPARE(desk().dialog() == nullptr, closes);
        QCOMPARE(desk().main()->isEnabledForInput(), closes);
        if (saves)
            QCOMPARE(desk().listedCodes(), expected);
    }

    void successBoxComesBeforeRefillAndClose_data()
    {
        windowColumn();
        // The two dialogs differ on purpose of the test data: the item dialog is still open when
        // the list is refilled, the customer dialog has already closed and freed the main window.
        QTest::addColumn<QString>("atRefill"); // what the list's refill finds
        row("item", "new") << "2 rows, dialog open, main disabled";
        row("customer", "new") << "2 rows, dialog closed, main enabled";
    }

    void successBoxComesBeforeRefillAndClose()
    {
        QFETCH(QString, atRefill);
        QVERIFY(desk().add(QStringLiteral("A1")));
        ListWindow *list = desk().list();
        // The list starts with one row, so "1 rows" at the message means that it has not been
        // refilled yet, and "2 rows" that it has.
        list->IsiLV1();
        // What the operator sees behind the success box, at the refill, and after both.
        const auto observe = [&] {
            // Reads the state at the moment of each call. A dialog that is gone and one that is
            // merely hidden both count as closed.
            return QStringLiteral("%1 rows, dialog %2, main %3")
                .arg(list->rows()->rowCount())
                .arg(desk().dialog() && desk().dialog()->isVisible() ? "open" : "closed")
                .arg(desk().main()->isEnabledForInput() ? "enabled" : "disabled");
        };
        QStringList seen;
        // Called while the success box is up, before it gets its answer. It holds references to
        // locals of this test, so it is taken away again below.
        desk().messages()->beforeAnswer = [&] { seen << "message: " + observe(); };
        QWidget *d = desk().openNew();
        // Connected only after the dialog has opened, so the resets recorded are those the save
        // causes. A reset is the sign that the list was refilled.
        const auto refill = connect(list->rows(), &QAbstractItemModel::modelReset, this,
                                    [&] { seen << "refill: " + observe(); });
        fill(d, QStringLiteral("B2"), QStringLiteral("Budi"));
        clickAtCentre(d, "CmdSimpan");
        disconnect(refill);
        desk().messages()->beforeAnswer = nullptr;
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, m_entry->saved);
        // Exactly one message and one refill, in this order: the user is told first, and the list
        // changes after that.
        QCOMPARE(seen, QStringList({"message: 1 rows, dialog open, main disabled",
                                    "refill: " + atRefill}));
        // Whatever the order in between, both windows end in the same state.
        QCOMPARE(observe(), QStringLiteral("2 rows, dialog closed, main enabled"));
    }

    void activationFocusesTheCode_data()
    {
        windowColumn();
        QTest::addColumn<bool>("edit");
        for (const QString &w : kWindows) {
            row(w, "new") << false;
            row(w, "change") << true;
        }
    }

    void activationFocusesTheCode()
    {
        QFETCH(bool, edit);
        // Needed for the change, which opens row 0; for a new record it makes no difference.
        QVERIFY(desk().add(QStringLiteral("A1")));
        QWidget *d = openDialog(edit);
        QVERIFY(d);
        d->activateWindow();
        // QApplication::focusWidget() knows a widget only once a window is active, so the check
        // has to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(d));
        QCOMPARE(QApplication::focusWidget(), lineOf(d, "TxtKode"));
    }

    void focusOrder_data()
    {
        windowColumn();
        for (const QString &window : kWindows)
            row(window, QStringLiteral("new"));
    }

    void focusOrder()
    {
        QWidget *d = desk().openNew();
        const QStringList &expected = m_entry->focusChain;
        // Follows the chain for as many steps as there are names expected, so the list in Entry
        // also sets how far the order is checked.
        QCOMPARE(focusChain(d, lineOf(d, "TxtKode"), int(expected.size())), expected);
    }

    // Rectangles are x, y, width and height in twips. The two save buttons have the same one,
    // because they share a place and only one is shown.
    void layout_data()
    {
        windowColumn();
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        row("item", "code") << "TxtKode" << QRect(1800, 720, 3600, 315);
        row("item", "name") << "TxtNama" << QRect(1800, 1080, 3600, 315);
        row("item", "contents") << "TxtIsi" << QRect(1800, 1440, 3615, 315);
        row("item", "cost") << "TxtHargaPokok" << QRect(1800, 1800, 1560, 315);
        row("item", "price") << "TxtHargaJual" << QRect(1800, 2160, 1560, 315);
        row("item", "status") << "TxtStatus" << QRect(1800, 2640, 1575, 315);
        row("item", "save change") << "CmdSimpanEdit" << QRect(1800, 3600, 1215, 375);
        row("item", "save new") << "CmdSimpan" << QRect(1800, 3600, 1215, 375);
        row("item", "close") << "CmdKeluar" << QRect(5040, 3600, 1215, 375);
        row("item", "publisher") << "CmdPenerbit" << QRect(5520, 1440, 255, 285);
        row("customer", "code") << "TxtKode" << QRect(1680, 600, 2280, 315);
        row("customer", "name") << "TxtNama" << QRect(1680, 960, 5640, 315);
        row("customer", "address") << "TxtAlamat" << QRect(1680, 1320, 5640, 555);
        row("customer", "phone") << "TxtTelpon" << QRect(1680, 1920, 5640, 315);
        row("customer", "notes") << "TxtKeterangan" << QRect(1680, 2280, 5640, 795);
        row("customer", "markup") << "TxtMarkup" << QRect(1680, 3480, 720, 315);
        row("customer", "save change") << "CmdSimpanEdit" << QRect(1680, 4560, 1215, 375);
        row("customer", "save new") << "CmdSimpan" << QRect(1680, 4560, 1215, 375);
        row("customer", "close") << "CmdKeluar" << QRect(5280, 4560, 1215, 375);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        QWidget *d = desk().openNew();
        auto *w = d->findChild<QWidget *>(name);
        QVERIFY(w);
        // Divided by 15 to get pixels: the customer's notes at 1680, 2280, 5640, 795 must lie at
        // 112, 152 and measure 376 by 53. A hidden button has a geometry as well, so both save
        // buttons can be checked in a new record's dialog.
        QCOMPARE(w->geometry(), QRect(twipsRect.x() / 15, twipsRect.y() / 15,
                                      twipsRect.width() / 15, twipsRect.height() / 15));
    }

    void outerSizeAndCentredOnTheScreen_data()
    {
        windowColumn();
        for (const QString &window : kWindows)
            row(window, QStringLiteral("new"));
    }

    void outerSizeAndCentredOnTheScreen()
    {
        QWidget *d = desk().openNew();
        // The frame belongs to the window system and is not known before the window is shown, so
        // its size is read only after the wait.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QRect frame = d->frameGeometry();
        QCOMPARE(frame.size(), m_entry->outerTwips / 15);
        // The available area leaves out task bars and the like, so this may not be the middle of
        // the whole screen.
        const QPoint centre = d->screen()->availableGeometry().center();
        // Centres are whole pixels, and an even width or height has none exactly in the middle, so
        // one pixel either way is allowed.
        QVERIFY2(qAbs(frame.center().x() - centre.x()) <= 1
                     && qAbs(frame.center().y() - centre.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
    }

    void titleBarCloseEnablesMainAndNextAddStartsAfresh_data()
    {
        windowColumn();
        QTest::addColumn<bool>("edit");
        for (const QString &w : kWindows) {
            row(w, "new") << false;
            row(w, "change") << true;
        }
    }

    void titleBarCloseEnablesMainAndNextAddStartsAfresh()
    {
        QFETCH(bool, edit);
        QVERIFY(desk().add(QStringLiteral("A1")));
        QWidget *d = openDialog(edit);
        QVERIFY(d);
        QVERIFY(!desk().main()->isEnabledForInput());
        // Closes the window without the dialog's own close button, so giving the input back must
        // not hang on CmdKeluar alone.
        d->close();
        flushDeletes();
        QVERIFY(!desk().dialog());
        QVERIFY(desk().main()->isEnabledForInput());
        QVERIFY(shown().isEmpty());
        QVERIFY(desk().openNew());
        // After a change of A1 was broken off, the dialog for a new record must open with an empty
        // code and not with the earlier record's.
        QCOMPARE(lineOf(desk().dialog(), "TxtKode")->text(), QString());
    }

    void failedSaveThatIsNoDuplicate_data()
    {
        windowColumn();
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("field");
        row("item", "new, long name") << false << "TxtNama";
        row("item", "change, long name") << true << "TxtNama";
        row("customer", "new, long name") << false << "TxtNama";
        row("customer", "new, long address") << false << "TxtAlamat";
        row("customer", "change, long phone") << true << "TxtTelpon";
        row("customer", "change, long name") << true << "TxtNama";
    }

    void failedSaveThatIsNoDuplicate()
    {
        QFETCH(bool, edit);
        QFETCH(QString, field);
        QVERIFY(desk().add(QStringLiteral("A1")));
        const QList<QVariantMap> before = desk().storedRows();
        QWidget *d = openDialog(edit);
        QVERIFY(d);
        // The change keeps its own code A1 and the new record takes the free B2, so the save can
        // fail only because of the field made too long next.
        fill(d, edit ? QStringLiteral("A1") : QStringLiteral("B2"), QStringLiteral("Budi"));
        // 251 characters are one more than a column takes. The text is set in one go, after
        // fill(), so that it replaces the good value.
        lineOf(d, qPrintable(field))->setText(QString(251, QLatin1Char('x')));
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QCOMPARE(shown().at(0).icon, MsgIcon::Warning);
        QVERIFY2(shown().at(0).text.contains(QLatin1String("tidak tersimpan")),
                 qPrintable(shown().at(0).text));
        QVERIFY2(shown().at(0).text.startsWith(kNotSaved), qPrintable(shown().at(0).text));
        // The opening words alone would leave the user without a cause, so some reason has to
        // follow them.
        QVERIFY(shown().at(0).text.size() > kNotSaved.size());
        QVERIFY(shown().at(0).text != m_entry->duplicate);
        QCOMPARE(desk().storedRows(), before);
        // If the failed save had closed the dialog, it would be deleted here and the next check
        // would notice.
        flushDeletes();
        QCOMPARE(desk().dialog(), d);
        QVERIFY(!desk().main()->isEnabledForInput());
    }

    void tooLongFieldIsNamed_data()
    {
        addKindColumn();
        windowColumn();
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("field");
        // The message names the database column and not the box on the dialog, so each row gives
        // both: TxtIsi is reported as Isi.
        QTest::addColumn<QString>("column");
        for (DatabaseKind kind : databaseKinds()) {
            kindRow(kind, "item", "new, code") << false << "TxtKode" << "Kode";
            kindRow(kind, "item", "new, name") << false << "TxtNama" << "Nama";
            kindRow(kind, "item", "new, contents") << false << "TxtIsi" << "Isi";
            kindRow(kind, "item", "change, code") << true << "TxtKode" << "Kode";
            kindRow(kind, "item", "change, status") << true << "TxtStatus" << "Status";
            kindRow(kind, "customer", "new, code") << false << "TxtKode" << "Kode";
            kindRow(kind, "customer", "new, address") << false << "TxtAlamat" << "Alamat";
            kindRow(kind, "customer", "new, telephone") << false << "TxtTelpon" << "Telpon";
            kindRow(kind, "customer", "change, name") << true << "TxtNama" << "Nama";
            kindRow(kind, "customer", "change, telephone") << true << "TxtTelpon" << "Telpon";
        }
    }

    void tooLongFieldIsNamed()
    {
        QFETCH(bool, edit);
        QFETCH(QString, field);
        QFETCH(QString, column);
        QVERIFY(desk().add(QStringLiteral("A1")));
        const QList<QVariantMap> before = desk().storedRows();
        QWidget *d = openDialog(edit);
        QVERIFY(d);
        fill(d, edit ? QStringLiteral("A1") : QStringLiteral("B2"), QStringLiteral("Budi"));
        // Overwrites what fill() typed, the code included, so exactly one field is too long.
        typeInto(d, qPrintable(field), QString(251, QLatin1Char('x')));
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        // For the name the whole text reads "Data tidak tersimpan: isian Nama lebih dari 250
        // karakter.", the same on each kind of database.
        expectFailure(kNotSaved + QStringLiteral("isian ") + column
                      + QStringLiteral(" lebih dari 250 karakter."));
        QCOMPARE(desk().storedRows(), before);
        QCOMPARE(desk().dialog(), d);
    }

    // A new code is taken for a stored one's only when they differ in letter case; an
    // accent, a blank or another emoji makes another code.
    void newCodeComparedAsLookupsDo_data()
    {
        addKindColumn();
        windowColumn();
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("same");
        // Each text case is tried on both windows and on each kind of database, because the
        // comparison must not depend on how a server sorts or compares letters.
        for (DatabaseKind kind : databaseKinds())
            for (const QString &w : kWindows)
                for (const TextCase &text : textCases())
                    kindRow(kind, w, QLatin1String(text.name))
                        << text.stored << text.typed << text.same;
    }

    void newCodeComparedAsLookupsDo()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        QVERIFY(desk().add(stored));
        const QList<QVariantMap> before = desk().storedRows();
        QWidget *d = desk().openNew();
        QVERIFY(d);
        fill(d, QStringLiteral("x"), QStringLiteral("Baru"));
        // fill() typed a plain x first, and the real code is set directly here, since these texts
        // can hold letters that QTest does not type.
        lineOf(d, "TxtKode")->setText(typed);
        clickAtCentre(d, "CmdSimpan");
        if (same) {
            expectFailure(m_entry->duplicate);
            QCOMPARE(desk().storedRows(), before);
            return;
        }
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, m_entry->saved);
        // The kinds of database may return the codes in different orders, so both lists are sorted
        // the same way before they are compared.
        QStringList codes{stored, typed};
        codes.sort();
        QStringList held = desk().storedCodes();
        held.sort();
        QCOMPARE(held, codes);
    }

    void codeDiffersOnlyInLetterCaseBeyondAscii_data()
    {
        addKindColumn();
        windowColumn();
        // Row 0 is the plain code and row 1 the accented one, as Entry has chosen them to sort.
        // Giving the accented code to row 0 takes another record's code; giving it to row 1 only
        // respells its own.
        QTest::addColumn<int>("editRow"); // -1: a new record
        QTest::addColumn<bool>("small");  // the stored code in small letters, else as stored
        QTest::addColumn<bool>("refused");
        for (DatabaseKind kind : databaseKinds())
            for (const QString &w : kWindows) {
                kindRow(kind, w, "new, small") << -1 << true << true;
                kindRow(kind, w, "new, as stored") << -1 << false << true;
                kindRow(kind, w, "other record renamed") << 0 << true << true;
                kindRow(kind, w, "own code in other case") << 1 << true << false;
            }
    }

    void codeDiffersOnlyInLetterCaseBeyondAscii()
    {
        QFETCH(int, editRow);
        QFETCH(bool, small);
        QFETCH(bool, refused);
        QVERIFY(desk().add(m_entry->plain));
        QVERIFY(desk().add(m_entry->accented));
        const QList<QVariantMap> before = desk().storedRows();
        QWidget *d = editRow < 0 ? desk().openNew() : desk().openEdit(editRow);
        QVERIFY(d);
        fill(d, QStringLiteral("x"), QStringLiteral("Lain"));
        // QTest types ASCII only; the code box takes the text as a keyboard would give it.
        const QString typed = small ? m_entry->accentedSmall : m_entry->accented;
        // Of the two spellings, the small one matches the stored code only if letter case is
        // ignored beyond ASCII as well.
        lineOf(d, "TxtKode")->setText(typed);
        clickAtCentre(d, editRow < 0 ? "CmdSimpan" : "CmdSimpanEdit");
        if (refused) {
            expectFailure(m_entry->duplicate);
            QCOMPARE(desk().storedRows(), before);
            return;
        }
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, m_entry->saved);
        // Only the record that respells its own code comes this far. It must be changed in place:
        // still two rows, with the new spelling in the second.
        QCOMPARE(desk().storedRows().size(), 2);
        QCOMPARE(desk().storedCodes().at(1), typed);
    }
};

QTEST_MAIN(TestEntryDialogs)
#include "tst_entrydialogs.moc"
