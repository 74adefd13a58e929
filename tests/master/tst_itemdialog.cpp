/*
 * Drives the item dialog as a user would, by typing and clicking, and checks the message shown,
 * the field that gets the focus and the rows left in the table. For each test and data row a fresh
 * desk is opened on the item window, a dialog is opened from it in new or change mode, and one
 * save button is clicked. The desk records the message requests and reads the stored rows back, so
 * a test compares its outcome without a real message box. Items that a test needs must be inserted
 * before the dialog opens, and the delete confirmation is closed before the desk goes.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "MasterDesk.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "master/AaBarang.h"
#include "master/AaBarangHapus.h"
#include "master/AaBarangInput.h"
#include "master/MasterWindows.h"
#include "ui/BubbleButton.h"
#include "ui/WindowFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <QTableView>
#include <QtTest>

namespace {

// Compared character for character, so the leading and trailing blanks are part of the expected
// message.
const QString kSaved = QStringLiteral(" Data berhasil disimpan    ");
// Expected where a comma or dot reads as a thousands separator, as in 35.000, 35,000 or 1.250.000.
// A dot in 1000.5 or 12.50 is a decimal point and must not bring up this message.
const QString kGrouped =
    QStringLiteral("Ketik angka tanpa pemisah ribuan (titik atau koma), misalnya 35000.");
// The limit named in the text is inclusive: 1e15 is saved, while 1000000000000001 is refused with
// this message.
const QString kTooLarge = QStringLiteral(
    "Angka terlalu besar: ketik paling banyak 1000000000000000, misalnya 35000.");

using Row = QMap<QString, QVariant>;

} // namespace

class TestItemDialog : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init() and destroyed by cleanup(). The tests count messages and rows from
    // nothing, so they depend on starting with an empty record and an empty table.
    std::unique_ptr<MasterDesk> m_desk;
    // Borrowed from m_desk and valid only while that desk lives, which is why cleanup() clears it
    // right after the reset.
    FrmUtama *m_main = nullptr;

    QList<Row> allRows() const { return m_desk->storedRows(); }

    // Inserts straight into the table, without the dialog. Status and renter are independent, so
    // an item can be Out with no renter. A failing QVERIFY leaves only this helper: the failure is
    // recorded, but the calling test goes on.
    void addItem(const QString &code, const QString &status = QStringLiteral("Ready"),
                 const QVariant &renter = QVariant())
    {
        // Ties the other renter columns to the renter code: with a null renter they are null as
        // well, so a row is either fully rented or carries no renter data.
        const auto rented = [&renter](const char *text) {
            return renter.isNull() ? QVariant() : QVariant(QLatin1String(text));
        };
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, code}, {Col::Nama, QStringLiteral("Tabung ") + code},
                           {Col::Isi, "Vedaruz"}, {Col::HargaPokok, "50000"},
                           {Col::HargaJual, "75000"}, {Col::Status, status},
                           {Col::PelangganKode, renter}, {Col::PelangganNama, rented("Budi")},
                           {Col::PelangganAlamat, rented("Jl. Mawar 1")},
                           {Col::PelangganTelpon, rented("0812")},
                           {Col::TanggalSewa, rented("2026-12-01 10:00:00")}}));
    }

    AaBarang *list() const { return qobject_cast<AaBarang *>(m_desk->list()); }

    // Null when no dialog is open, because qobject_cast passes null through. The tests use it both
    // ways: equal to the opened pointer means still open, null means closed.
    AaBarangInput *dialog() const { return qobject_cast<AaBarangInput *>(m_desk->dialog()); }

    QStringList listedCodes() const { return m_desk->listedCodes(); }

    AaBarangInput *openNew() { return qobject_cast<AaBarangInput *>(m_desk->openNew()); }

    // The row is a position counted from 0; the tests pass 0 to reach the item they inserted
    // first.
    AaBarangInput *openEdit(int row)
    {
        return qobject_cast<AaBarangInput *>(m_desk->openEdit(row));
    }

    // Leaves contents and status alone, so they keep what the dialog loaded. The default prices
    // 100 and 150 are acceptable ones, which lets a test about another field get past the price
    // checks.
    void fill(AaBarangInput *d, const QString &code, const QString &name,
              const QString &cost = QStringLiteral("100"),
              const QString &price = QStringLiteral("150"))
    {
        typeInto(d, "TxtKode", code);
        typeInto(d, "TxtNama", name);
        typeInto(d, "TxtHargaPokok", cost);
        typeInto(d, "TxtHargaJual", price);
    }

    const QList<MessageRequest> &shown() const { return m_desk->shown(); }

private slots:
    // Qt Test runs this once, ahead of the first init(), so the master windows are registered
    // before a desk tries to open one. A slot whose name ends in _data supplies the rows for the
    // slot of the same name.
    void initTestCase()
    {
        registerMasterWindows();
    }

    // Runs before each data row as well as each plain test, so rows of one table don't see each
    // other's items or messages. If the desk fails to open, QVERIFY returns early, m_main stays
    // null and Qt Test skips the test function.
    void init()
    {
        m_desk = std::make_unique<MasterDesk>();
        QVERIFY(m_desk->open(itemWindow()));
        m_main = m_desk->main();
    }

    // Runs after a failed check too, so a delete confirmation left open by an aborted test is
    // still closed. That window is a child of the main window, so it is closed first, while the
    // desk and its main window still exist.
    void cleanup()
    {
        closeWindows({QStringLiteral("AaBarangHapus")});
        m_desk.reset();
        m_main = nullptr;
    }

    // Status starts on an entry, while contents starts blank although its list has entries.
    void newShowsDesignedValues()
    {
        AaBarangInput *d = openNew();
        QVERIFY(d);
        QCOMPARE(d->TxtStatus()->currentText(), QStringLiteral("Ready"));
        QCOMPARE(d->TxtIsi()->currentText(), QString());
    }

    // Each row breaks at least one price, with a valid code and name, so the expected message can
    // come only from the price checks. The focus column names the field that the dialog must move
    // to.
    void checks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString pokok = QStringLiteral("    Isikan harga pokok   ");
        const QString jual = QStringLiteral("     Isikan harga jual   ");
        // With both prices empty the cost is reported, which fixes the order: cost first, then
        // price.
        QTest::newRow("cost empty") << "A1" << "T" << "" << "" << pokok << "TxtHargaPokok";
        QTest::newRow("cost zero") << "A1" << "T" << "0" << "5" << pokok << "TxtHargaPokok";
        // Text that doesn't begin with a number is refused like a zero cost, with the same
        // message.
        QTest::newRow("cost letters") << "A1" << "T" << "abc" << "5" << pokok
                                      << "TxtHargaPokok";
        QTest::newRow("cost negative") << "A1" << "T" << "-5" << "5" << pokok
                                       << "TxtHargaPokok";
        // A leading comma counts as a separator, so the user is told about separators and not that
        // the cost is missing.
        QTest::newRow("cost comma first") << "A1" << "T" << ",5" << "5" << kGrouped
                                          << "TxtHargaPokok";
        QTest::newRow("cost grouped by dot") << "A1" << "T" << "35.000" << "5" << kGrouped
                                             << "TxtHargaPokok";
        QTest::newRow("cost too large") << "A1" << "T" << "1e19" << "5" << kTooLarge
                                        << "TxtHargaPokok";
        // Both fields are wrong here. Only the cost message may appear, so a separator in the cost
        // has to be reported before the empty price is looked at.
        QTest::newRow("cost grouped, price empty") << "A1" << "T" << "15,000" << "" << kGrouped
                                                   << "TxtHargaPokok";
        QTest::newRow("price empty") << "A1" << "T" << "5" << "" << jual << "TxtHargaJual";
        // The dot is a decimal point here, so the value is zero and the missing price message
        // applies, not the one about separators.
        QTest::newRow("price zero") << "A1" << "T" << "5" << "0.0" << jual << "TxtHargaJual";
        QTest::newRow("price negative") << "A1" << "T" << "5" << "-1" << jual
                                        << "TxtHargaJual";
        QTest::newRow("price grouped by dot") << "A1" << "T" << "5" << "35.000" << kGrouped
                                              << "TxtHargaJual";
        QTest::newRow("price grouped by comma") << "A1" << "T" << "5" << "35,000" << kGrouped
                                                << "TxtHargaJual";
        QTest::newRow("price in millions") << "A1" << "T" << "5" << "1.250.000" << kGrouped
                                           << "TxtHargaJual";
        // This number is below 2^53, so a double holds it exactly. The row therefore tests the
        // limit itself and not a rounded value.
        QTest::newRow("price one above the largest") << "A1" << "T" << "5" << "1000000000000001"
                                                     << kTooLarge << "TxtHargaJual";
    }

    // A refusal must show exactly one message, keep the same dialog open, put the focus on the
    // faulty field and store nothing.
    void checks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        AaBarangInput *d = openNew();
        fill(d, code, name, cost, price);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, message);
        QCOMPARE(shown().at(0).title, QString());
        QCOMPARE(shown().at(0).icon, MsgIcon::None);
        QCOMPARE(shown().at(0).buttons, MsgButtons::Ok);
        // focusWidget() of the dialog is the child last given the focus within it, even if the
        // window isn't active, so this test needs no activation. It can be null, hence the check
        // before its name is read.
        QVERIFY(d->focusWidget());
        QCOMPARE(d->focusWidget()->objectName(), focus);
        QCOMPARE(dialog(), d);
        QVERIFY(allRows().isEmpty());
    }

    // Shows that a price is read as a number from the start of the text and written back in plain
    // digits. Thus 12.50 is stored as 12.5 and 2E3 as 2000.
    void pricesReadAsNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("whole") << "75000" << "75000";
        QTest::newRow("dot is decimal") << "1000.5" << "1000.5";
        QTest::newRow("blanks around") << "  35000 " << "35000";
        // Exactly the largest accepted price, written with an exponent and stored as sixteen
        // digits.
        QTest::newRow("largest") << "1e15" << "1000000000000000";
        // The blank inside is skipped, so it neither ends the number at 1 nor counts as a
        // separator error.
        QTest::newRow("inner blank skipped") << "1 500" << "1500";
        QTest::newRow("fraction") << "12.50" << "12.5";
        QTest::newRow("leading blanks and plus") << "  +7" << "7";
        QTest::newRow("exponent") << "2E3" << "2000";
        // D works as an exponent letter like E: 5d2 is 5 times 100, stored as 500.
        QTest::newRow("D exponent") << "5d2" << "500";
        // Reading stops at the second dot and keeps 2.5. Compare 1.250.000, where the dots group
        // three digits and the text is refused.
        QTest::newRow("second dot stops") << "2.5.1" << "2.5";
        QTest::newRow("letters stop") << "30rb" << "30";
        QTest::newRow("single digit") << "9" << "9";
    }

    // The same text goes into both price fields, so cost and price are shown to follow one reading
    // rule.
    void pricesReadAsNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        AaBarangInput *d = openNew();
        fill(d, QStringLiteral("A1"), QStringLiteral("Tabung"), typed, typed);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value("HargaPokok").toString(), stored);
        QCOMPARE(rows.at(0).value("HargaJual").toString(), stored);
    }

    // A refused price leaves the stored item as it was, on a change as on a new one.
    void refusedPriceChangesNothing_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("new, grouped price") << false << "20000" << "35.000" << kGrouped
                                            << "TxtHargaJual";
        QTest::newRow("change, grouped price") << true << "20000" << "35.000" << kGrouped
                                               << "TxtHargaJual";
        QTest::newRow("change, grouped cost") << true << "1.250.000" << "35000" << kGrouped
                                              << "TxtHargaPokok";
        QTest::newRow("change, huge price") << true << "20000" << "1e19" << kTooLarge
                                            << "TxtHargaJual";
    }

    // The refusal must come before any write. The rows are captured before the dialog opens and
    // compared whole afterwards, so a single altered column fails the test.
    void refusedPriceChangesNothing()
    {
        QFETCH(bool, edit);
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        addItem(QStringLiteral("A1"));
        const QList<Row> before = allRows();
        AaBarangInput *d = edit ? openEdit(0) : openNew();
        QVERIFY(d);
        // A new item takes the unused code B2, which leaves the price as the only reason to
        // refuse. On a change the name also differs from the stored "Tabung A1", so a partly
        // written row would show up.
        fill(d, edit ? QStringLiteral("A1") : QStringLiteral("B2"), QStringLiteral("Tabung"),
             cost, price);
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, message);
        QCOMPARE(d->focusWidget()->objectName(), focus);
        QCOMPARE(dialog(), d);
        QCOMPARE(allRows(), before);
    }

    // Only the code loses its outer blanks; inner blanks stay, and the name is kept with all of
    // its blanks. Contents and status are free text, so Argon and Servis are stored although the
    // lists don't offer them.
    void newItemStoredAsTyped_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("isi");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("storedCode");
        QTest::newRow("plain") << "A1" << "Tabung" << "Nitrogen" << "Ready" << "A1";
        QTest::newRow("code trimmed, name kept") << "  A1  " << " Tabung 6m3 " << "Vedaruz"
                                                 << "Ready" << "A1";
        QTest::newRow("inner blank kept") << " A 1" << "T" << "" << "Out" << "A 1";
        QTest::newRow("free contents and status") << "B2" << "T" << "Argon" << "Servis"
                                                  << "B2";
        // Nitro and Rea begin the list entries Nitrogen and Ready. A completer that filled in the
        // rest would change what is stored.
        QTest::newRow("prefixes of entries") << "C3" << "T" << "Nitro" << "Rea" << "C3";
        // The case must stay as typed: matching a list entry without regard to case may not
        // replace the text with that entry.
        QTest::newRow("entries in other case") << "D4" << "T" << "vedaruz" << "out" << "D4";
    }

    void newItemStoredAsTyped()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, isi);
        QFETCH(QString, status);
        QFETCH(QString, storedCode);
        AaBarangInput *d = openNew();
        // Typed with the focus in the active dialog, where a completer would act.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        fill(d, code, name);
        typeInto(d, "TxtIsi", isi);
        typeInto(d, "TxtStatus", status);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        QCOMPARE(shown().at(0).title, QString());
        QCOMPARE(shown().at(0).icon, MsgIcon::Information);
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 1);
        const Row &row = rows.at(0);
        QCOMPARE(row.value("Kode").toString(), storedCode);
        QCOMPARE(row.value("Nama").toString(), name);
        QCOMPARE(row.value("Isi").toString(), isi);
        QCOMPARE(row.value("Status").toString(), status);
        // toString() gives an empty text for null as well, so a null and an empty renter column
        // both pass.
        for (const char *renter : {"PelangganKode", "PelangganNama", "PelangganAlamat",
                                   "PelangganTelpon", "TanggalSewa"})
            QVERIFY2(row.value(QLatin1String(renter)).toString().isEmpty(), renter);
        // Pending deletes are run first, so a dialog that has closed but still awaits deletion
        // isn't mistaken for an open one. After that the main window must take input again and the
        // list must already show the new code.
        flushDeletes();
        QVERIFY(!dialog());
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(listedCodes(), QStringList{storedCode});
    }

    // The status is changed by hand in both directions. Even Out to Ready must leave the renter
    // columns filled.
    void editKeepsRenterColumns_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("newStatus");
        QTest::newRow("out stays out") << "Out" << "Out";
        QTest::newRow("out set ready by hand") << "Out" << "Ready";
        QTest::newRow("ready set out by hand") << "Ready" << "Out";
    }

    // Expected rows are built from a snapshot: the stored rows before the change, with just the
    // four edited cells replaced. Whatever else the save touches, renter columns included, then
    // shows up as a difference.
    void editKeepsRenterColumns()
    {
        QFETCH(QString, status);
        QFETCH(QString, newStatus);
        addItem(QStringLiteral("A1"), status, QStringLiteral("PLG01"));
        // A second item that is never edited, to prove that the save is limited to the row being
        // changed.
        addItem(QStringLiteral("B2"));
        QList<Row> expected = allRows();
        AaBarangInput *d = openEdit(0);
        QVERIFY(d);
        QCOMPARE(d->TxtKode()->text(), QStringLiteral("A1"));
        QCOMPARE(d->TxtHargaJual()->text(), QStringLiteral("75000"));
        QCOMPARE(d->TxtStatus()->currentText(), status);
        // Change mode offers its own save button and hides the one for new items. isVisibleTo()
        // asks about the button's state relative to the dialog, whatever the state of the window
        // itself.
        QVERIFY(d->findChild<BubbleButton *>(QStringLiteral("CmdSimpanEdit"))->isVisibleTo(d));
        QVERIFY(!d->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))->isVisibleTo(d));
        typeInto(d, "TxtNama", QStringLiteral("Tabung baru"));
        typeInto(d, "TxtIsi", QStringLiteral("Nitrogen"));
        typeInto(d, "TxtHargaPokok", QStringLiteral("60000"));
        typeInto(d, "TxtStatus", newStatus);
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        expected[0]["Nama"] = QStringLiteral("Tabung baru");
        expected[0]["Isi"] = QStringLiteral("Nitrogen");
        expected[0]["HargaPokok"] = QStringLiteral("60000");
        expected[0]["Status"] = newStatus;
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 2);
        // Cells are compared as text, so a column that comes back as another variant type but
        // reads the same still matches. The size check above guards the two indexes.
        for (int r = 0; r < 2; ++r)
            for (const QString &column : m_desk->window().columns)
                QCOMPARE(rows.at(r).value(column).toString(),
                         expected.at(r).value(column).toString());
        flushDeletes();
        QVERIFY(!dialog());
    }

    // Separates null from empty: a null status leaves the loaded value Ready in place, while an
    // empty status overwrites it with nothing.
    void editFillsStoredTexts_data()
    {
        QTest::addColumn<QVariant>("isi");
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QVariant>("cost");
        QTest::addColumn<QString>("shownIsi");
        QTest::addColumn<QString>("shownStatus");
        QTest::addColumn<QString>("shownCost");
        // The cost is shown as stored, 12.50 with its final zero; opening the dialog must not
        // reformat it to 12.5.
        QTest::newRow("stored") << QVariant("Nitrogen") << QVariant("Out") << QVariant("12.50")
                                << "Nitrogen" << "Out" << "12.50";
        QTest::newRow("nulls keep the loading values")
            << QVariant() << QVariant() << QVariant() << "" << "Ready" << "";
        QTest::newRow("empty texts") << QVariant("") << QVariant("") << QVariant("") << ""
                                     << "" << "";
    }

    void editFillsStoredTexts()
    {
        QFETCH(QVariant, isi);
        QFETCH(QVariant, status);
        QFETCH(QVariant, cost);
        QFETCH(QString, shownIsi);
        QFETCH(QString, shownStatus);
        QFETCH(QString, shownCost);
        // Inserted directly because addItem() always fills contents and cost, while this test
        // needs them null or empty.
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, "A1"}, {Col::Nama, " Tabung "}, {Col::Isi, isi},
                           {Col::Status, status}, {Col::HargaPokok, cost},
                           {Col::HargaJual, "75000"}}));
        AaBarangInput *d = openEdit(0);
        QVERIFY(d);
        QCOMPARE(d->TxtKode()->text(), QStringLiteral("A1"));
        QCOMPARE(d->TxtNama()->text(), QStringLiteral(" Tabung "));
        QCOMPARE(d->TxtIsi()->currentText(), shownIsi);
        QCOMPARE(d->TxtStatus()->currentText(), shownStatus);
        QCOMPARE(d->TxtHargaPokok()->text(), shownCost);
        QCOMPARE(d->TxtHargaJual()->text(), QStringLiteral("75000"));
        QVERIFY(!m_main->isEnabledForInput());
    }

    // An item out with a customer keeps its code: the return finds it by that code.
    void outItemKeepsItsCode()
    {
        // Out without a renter code, so the refusal has to follow from the status alone.
        addItem(QStringLiteral("A1"), QStringLiteral("Out"));
        addItem(QStringLiteral("B2"));
        AaBarangInput *d = openEdit(0);
        QVERIFY(d);
        typeInto(d, "TxtKode", QStringLiteral("C3"));
        clickAtCentre(d, "CmdSimpanEdit");
        // Only the number of messages is checked here, not the wording.
        QCOMPARE(shown().size(), 1);
        QStringList stored;
        for (const Row &row : allRows())
            stored << row.value("Kode").toString();
        QCOMPARE(stored, QStringList({"A1", "B2"}));
        // Running pending deletes before the check proves that the dialog really stays open and
        // isn't merely waiting to be deleted.
        flushDeletes();
        QVERIFY(dialog());
    }

    // After a refused price the focus sits on the cost field. Losing and regaining the activation
    // must not move it elsewhere, or the user would type the correction into the wrong field.
    void ownMessageBoxClosingKeepsTheFocus()
    {
        AaBarangInput *d = openNew();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        fill(d, QStringLiteral("A1"), QStringLiteral("Tabung"), QStringLiteral("0"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(d->focusWidget(), d->TxtHargaPokok());
        // A real box of the dialog takes the activation and gives it back.
        auto *box = new QMessageBox(QMessageBox::NoIcon, QString(), shown().at(0).text,
                                    QMessageBox::Ok, d);
        // show() returns at once, unlike exec(), so the test can carry on while the box is open.
        // Activation arrives later from the window system, so the checks below retry until it
        // does.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->windowHandle()->requestActivate();
        QTRY_COMPARE(QApplication::activeWindow(), box);
        box->close();
        d->windowHandle()->requestActivate();
        QTRY_COMPARE(QApplication::activeWindow(), d);
        // This asks for the application's real keyboard focus, which exists only in an active
        // window; the earlier check on the dialog passes without one.
        QCOMPARE(QApplication::focusWidget(), d->TxtHargaPokok());
        // The box is a child of the dialog, so if a check above returns early it is still
        // destroyed along with the dialog.
        delete box;
    }

    // The order of the entries counts, as the lists are compared in sequence.
    void listEntriesAndHiddenPublisherButton()
    {
        AaBarangInput *d = openNew();
        QStringList contents;
        for (int i = 0; i < d->TxtIsi()->count(); ++i)
            contents << d->TxtIsi()->itemText(i);
        QCOMPARE(contents, QStringList({"Vedaruz", "Nitrogen", "Acetylin", "-"}));
        QStringList statuses;
        for (int i = 0; i < d->TxtStatus()->count(); ++i)
            statuses << d->TxtStatus()->itemText(i);
        QCOMPARE(statuses, QStringList({"Ready", "Out"}));
        // The button must exist and be hidden, so a missing button fails just as a visible one
        // does.
        auto *publisher = d->findChild<QWidget *>(QStringLiteral("CmdPenerbit"));
        QVERIFY(publisher);
        QVERIFY(!publisher->isVisibleTo(d));
        d->IsiSUMBER(); // no source table: reads nothing and changes nothing
        QVERIFY(shown().isEmpty());
        QCOMPARE(d->TxtKode()->text(), QString());
    }

    // A price keeps every digit that it needs; one without a plain form, infinite,
    // longer than a column holds or beyond exact sums, is refused.
    void pricesKeepTheirValue_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message"); // empty: saved as written below
        QTest::addColumn<QString>("storedCost");
        QTest::addColumn<QString>("storedPrice");
        // Read only for refused rows, where it tells whether the cost or the price field must get
        // the focus.
        QTest::addColumn<bool>("costRefused");
        const QString pokok = QStringLiteral("    Isikan harga pokok   ");
        const QString jual = QStringLiteral("     Isikan harga jual   ");
        // Must be stored as plain digits and not as 1E-11, however small it is.
        QTest::newRow("tiny passes and stays") << "0.00000000001" << "0.00000000001" << ""
                                               << "0.00000000001" << "0.00000000001" << false;
        QTest::newRow("15 digits of fraction")
            << "0.333333333333333" << "1" << "" << "0.333333333333333" << "1" << false;
        QTest::newRow("exponent written in digits")
            << "1e15" << "1.5e3" << "" << "1000000000000000" << "1500" << false;
        // One below 1e15 and so just inside the limit; no digit may be lost to rounding.
        QTest::newRow("15 digits kept")
            << "999999999999999" << "1" << "" << "999999999999999" << "1" << false;
        QTest::newRow("18 digits beyond exact sums")
            << "123456789012345678" << "1" << kTooLarge << "" << "" << true;
        QTest::newRow("exponent beyond exact sums") << "5" << "1e21" << kTooLarge << "" << ""
                                                    << false;
        // Beyond the range of a double, about 1.8e308, so the value reads as infinite and must be
        // refused as too large.
        QTest::newRow("infinite cost") << "1e400" << "5" << kTooLarge << "" << "" << true;
        QTest::newRow("infinite price") << "5" << "1e400" << kTooLarge << "" << "" << false;
        // Sixteen hexadecimal digits fill 64 bits and this has more. It must be refused as too
        // large, not wrapped round to a small or negative number.
        QTest::newRow("hexadecimal price past 64 bits")
            << "5" << "&HFFFFFFFFFFFFFFFFFF" << kTooLarge << "" << "" << false;
        // The &H prefix marks hexadecimal: FF is 15 times 16 plus 15, stored as 255.
        QTest::newRow("hexadecimal price") << "5" << "&HFF" << "" << "5" << "255" << false;
        QTest::newRow("cost too long for a column") << "1e300" << "5" << kTooLarge << "" << ""
                                                    << true;
        // Greater than zero as a double, yet refused with the message for a missing price, just as
        // a zero would be.
        QTest::newRow("price too small to write in a column")
            << "5" << "1e-300" << jual << "" << "" << false;
        QTest::newRow("cost too small to write in a column")
            << "1e-300" << "5" << pokok << "" << "" << true;
    }

    // A row with a message expects a refusal and ends at the early return; a row without one
    // expects a save and compares both stored texts.
    void pricesKeepTheirValue()
    {
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, storedCost);
        QFETCH(QString, storedPrice);
        QFETCH(bool, costRefused);
        AaBarangInput *d = openNew();
        fill(d, QStringLiteral("A1"), QStringLiteral("Tabung"), cost, price);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        if (!message.isEmpty()) {
            QCOMPARE(shown().at(0).text, message);
            // The casts give both branches the type that focusWidget() returns, so the pointers
            // can be compared directly.
            QCOMPARE(d->focusWidget(), costRefused ? static_cast<QWidget *>(d->TxtHargaPokok())
                                                   : static_cast<QWidget *>(d->TxtHargaJual()));
            QCOMPARE(dialog(), d);
            QVERIFY(allRows().isEmpty());
            return;
        }
        QCOMPARE(shown().at(0).text, kSaved);
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value("HargaPokok").toString(), storedCost);
        QCOMPARE(rows.at(0).value("HargaJual").toString(), storedPrice);
    }

    // The delete confirmation that no window opens: whichever button, it only closes,
    // nothing is deleted, and the main window is enabled again.
    void deleteConfirmationOnlyCloses_data()
    {
        QTest::addColumn<QString>("button"); // "" closes it from the title bar
        QTest::newRow("Hapus") << "CmdHapus";
        QTest::newRow("Batal") << "CmdBatal";
        QTest::newRow("title bar") << "";
    }

    // Opens the confirmation directly through Windows, checks how it is set up, then closes it in
    // one of three ways. The table holds one ready and one rented item, and both must survive each
    // way of closing.
    void deleteConfirmationOnlyCloses()
    {
        QFETCH(QString, button);
        addItem(QStringLiteral("G01"));
        addItem(QStringLiteral("G02"), QStringLiteral("Out"), QStringLiteral("P01"));
        const QList<Row> before = allRows();
        auto *d = Windows::instance<AaBarangHapus>();
        d->open();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(!m_main->isEnabledForInput());
        QCOMPARE(shownTitle(d), QString());
        QVERIFY(d->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(d->parentWidget(), static_cast<QWidget *>(m_main));
        const auto label = [d](const char *name) {
            return d->findChild<QLabel *>(QLatin1String(name));
        };
        QCOMPARE(label("Label1")->text(), QStringLiteral("Kode     :"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("Judul     :"));
        QCOMPARE(label("Label3")->text(), QStringLiteral("Kategori:"));
        QVERIFY(label("Label1")->isVisible());
        // The label exists with its text but is hidden, so its text can be checked above although
        // the user doesn't see it.
        QVERIFY(!label("Label3")->isVisibleTo(d));
        QCOMPARE(d->findChild<BubbleButton *>(QStringLiteral("CmdHapus"))->Caption(),
                 QStringLiteral("Hapus"));
        QCOMPARE(d->findChild<BubbleButton *>(QStringLiteral("CmdBatal"))->Caption(),
                 QStringLiteral("Batal"));

        // An empty name stands for the title bar, which close() imitates; otherwise the named
        // button is clicked.
        if (button.isEmpty())
            d->close();
        else
            clickAtCentre(d, qPrintable(button));
        QTRY_VERIFY(!d->isVisible());
        // Being hidden isn't enough: Windows must no longer find the window, and the main window
        // has to accept input again.
        QVERIFY(!Windows::find<AaBarangHapus>());
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(allRows(), before);
        QVERIFY(shown().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so its moc output has to be
// included here, below the class, for the program to link.
QTEST_MAIN(TestItemDialog)
#include "tst_itemdialog.moc"
