/*
 * Drives the shop's windows with synthetic mouse and key events, finding controls by object name.
 * An entry helper types or clicks in a working window, looks up the dialog this opens through
 * Windows::find, presses its button and checks that the dialog is gone. In the rental and return
 * windows the customer comes first, because the item helpers wait for an item box that is enabled.
 * QVERIFY and QCOMPARE return only from the function they stand in, so a helper that goes on after
 * another must ask currentTestFailed().
 */
#include "ShopDriving.h"

#include "Driving.h"
#include "ListDriving.h"

#include "app/FrmUtama.h"
#include "frames/Windows.h"
#include "circulation/CcSewaDialogs.h"
#include "circulation/DdKembaliDialogs.h"
#include "master/AaBarangInput.h"
#include "master/BbPelangganInput.h"
#include "frames/ListWindow.h"
#include "ui/RibbonBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

namespace {

// The search covers nested children too. Callers use the result at once, so the name must belong
// to a QLineEdit of the window.
QLineEdit *lineOf(QWidget *window, const char *name)
{
    return window->findChild<QLineEdit *>(QLatin1String(name));
}

// Opens a dialog by a button of its window and waits until the operator can type in it.
template<class T>
T *openDialog(QWidget *window, const char *button)
{
    clickAtCentre(window, button);
    // There is no wait for the dialog to appear: it must exist and be visible once the click
    // returns. Only its activation is waited for.
    T *dialog = Windows::find<T>();
    if (!dialog || !dialog->isVisible())
        return nullptr;
    return QTest::qWaitForWindowActive(dialog) ? dialog : nullptr;
}

// Answers the open confirmation of a return item, after checking that it asks about
// the item meant.
void answerReturnItem(const QString &kode)
{
    auto *confirm = Windows::find<DdKembaliInput>();
    QVERIFY2(confirm && confirm->isVisible(), qPrintable(kode));
    QCOMPARE(shown(confirm, "TxtKode"), kode);
    clickAtCentre(confirm, "CmdSewa");
    // Comes before the lookup so that a dialog already closed but awaiting deletion is not taken
    // for one still open.
    flushDeletes();
    QVERIFY2(!Windows::find<DdKembaliInput>(), qPrintable(kode));
}

// The first row of the window's list LV1 with a cell showing the text, or -1.
int rowShowing(QWidget *window, const QString &text)
{
    const QList<QStringList> rows = viewRows(window);
    // The match is on a whole cell, case included: "A1" does not find a row showing "A10".
    for (int r = 0; r < rows.size(); ++r)
        if (rows.at(r).contains(text))
            return r;
    return -1;
}

} // namespace

// The types are tried in turn and the first match wins. A missing name gives a text such as "(no
// TxtKode)", so a QCOMPARE on it fails with the name in its message instead of crashing on a null
// pointer.
QString shown(QWidget *window, const char *name)
{
    const QLatin1String named(name);
    if (auto *line = window->findChild<QLineEdit *>(named))
        return line->text();
    if (auto *label = window->findChild<QLabel *>(named))
        return label->text();
    if (auto *combo = window->findChild<QComboBox *>(named))
        return combo->currentText();
    if (auto *notes = window->findChild<QPlainTextEdit *>(named))
        return notes->toPlainText();
    return QStringLiteral("(no %1)").arg(named);
}

QWidget *openByRibbon(FrmUtama *main, const QString &key, const char *className)
{
    RibbonBar *bar = main->ribbon();
    // The tab already in front is tried first; only if the key is not found there does the loop
    // click through the tabs from the first, stopping at the one where the button could be
    // clicked.
    bool clicked = clickRibbon(bar, key);
    for (int tab = 0; !clicked && tab < bar->tabGeometry().size(); ++tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          RibbonBar::toPixels(bar->tabGeometry().at(tab).hit).center());
        clicked = clickRibbon(bar, key);
    }
    if (!clicked)
        return nullptr;
    QWidget *window = nullptr;
    // The window may come only after further events, so the lookup is polled while events are
    // processed, until qWaitFor times out.
    const bool opened = QTest::qWaitFor([&] {
        window = main->findChildWindow(QLatin1String(className));
        return window != nullptr;
    });
    return opened ? window : nullptr;
}

void saveNewItem(QWidget *itemList, const TypedItem &item)
{
    auto *dialog = openDialog<AaBarangInput>(itemList, "CmdTambah");
    // The item code is the failure message, so that a test saving several items shows which one
    // failed.
    QVERIFY2(dialog, qPrintable(item.kode));
    typeInto(dialog, "TxtKode", item.kode);
    typeInto(dialog, "TxtNama", item.nama);
    typeInto(dialog, "TxtIsi", item.isi);
    typeInto(dialog, "TxtHargaPokok", item.hargaPokok);
    typeInto(dialog, "TxtHargaJual", item.hargaJual);
    typeInto(dialog, "TxtStatus", item.status);
    clickAtCentre(dialog, "CmdSimpan");
    flushDeletes();
    QVERIFY2(!Windows::find<AaBarangInput>(), qPrintable(item.kode));
}

void saveNewCustomer(QWidget *customerList, const QString &kode, const QString &nama,
                     const QString &alamat, const QString &telpon)
{
    auto *dialog = openDialog<BbPelangganInput>(customerList, "CmdTambah");
    QVERIFY2(dialog, qPrintable(kode));
    typeInto(dialog, "TxtKode", kode);
    typeInto(dialog, "TxtNama", nama);
    typeInto(dialog, "TxtAlamat", alamat);
    typeInto(dialog, "TxtTelpon", telpon);
    clickAtCentre(dialog, "CmdSimpan");
    flushDeletes();
    QVERIFY2(!Windows::find<BbPelangganInput>(), qPrintable(kode));
}

void confirmRentalCustomer(QWidget *rental, const QString &kode)
{
    typeInto(rental, "TxtPelangganKode", kode);
    // Typing alone may already have opened the confirmation; Enter is sent only if it has not, so
    // that no stray key reaches the rental window behind an open dialog.
    if (!Windows::find<CcSewaKonfirmasiPelanggan>())
        QTest::keyClick(lineOf(rental, "TxtPelangganKode"), Qt::Key_Return);
    auto *confirm = Windows::find<CcSewaKonfirmasiPelanggan>();
    QVERIFY2(confirm && confirm->isVisible(), qPrintable(kode));
    // Checked before agreeing, so that a confirmation for another customer fails here and is not
    // accepted.
    QCOMPARE(shown(confirm, "TxtKode"), kode);
    clickAtCentre(confirm, "CmdSetuju");
    flushDeletes();
    QVERIFY(!Windows::find<CcSewaKonfirmasiPelanggan>());
    // The rental is ready for items only when this box is enabled, the same state scanRentalItem
    // waits for; the check retries because it may come late.
    QTRY_VERIFY(lineOf(rental, "TxtKodeBarang")->isEnabled());
}

void scanRentalItem(QWidget *rental, const QString &kode)
{
    QLineEdit *items = lineOf(rental, "TxtKodeBarang");
    QTRY_VERIFY2(items->isEnabled(), qPrintable(kode));
    QTest::mouseClick(items, Qt::LeftButton);
    // The keys are added to what the box holds, which is not cleared first; it has to be empty at
    // this point.
    QTest::keyClicks(items, kode);
    if (!Windows::find<CcSewaInput>())
        QTest::keyClick(items, Qt::Key_Return);
    auto *confirm = Windows::find<CcSewaInput>();
    QVERIFY2(confirm && confirm->isVisible(), qPrintable(kode));
    QCOMPARE(shown(confirm, "TxtKode"), kode);
    clickAtCentre(confirm, "CmdSewa");
    flushDeletes();
    QVERIFY2(!Windows::find<CcSewaInput>(), qPrintable(kode));
    // An emptied box is what the next scan relies on: with "A1" left in it, scanning "B2" would
    // enter "A1B2".
    QCOMPARE(items->text(), QString());
}

void confirmReturnCustomer(QWidget *returns, const QString &kode)
{
    typeInto(returns, "TxtPelangganKode", kode);
    // As in the rental window, Enter is needed only when typing the code did not open the
    // confirmation by itself.
    if (!Windows::find<DdKembaliKonfirmasiPelanggan>())
        QTest::keyClick(lineOf(returns, "TxtPelangganKode"), Qt::Key_Return);
    auto *confirm = Windows::find<DdKembaliKonfirmasiPelanggan>();
    QVERIFY2(confirm && confirm->isVisible(), qPrintable(kode));
    QCOMPARE(shown(confirm, "TxtKode"), kode);
    clickAtCentre(confirm, "CmdSetuju");
    flushDeletes();
    QVERIFY(!Windows::find<DdKembaliKonfirmasiPelanggan>());
    QTRY_VERIFY(lineOf(returns, "TxtBarangKode")->isEnabled());
}

void typeReturnItem(QWidget *returns, const QString &kode)
{
    // The item box is named TxtBarangKode here but TxtKodeBarang in the rental window; the two
    // names are not interchangeable.
    QLineEdit *items = lineOf(returns, "TxtBarangKode");
    QTRY_VERIFY2(items->isEnabled(), qPrintable(kode));
    QTest::mouseClick(items, Qt::LeftButton);
    QTest::keyClicks(items, kode);
    if (!Windows::find<DdKembaliInput>())
        QTest::keyClick(items, Qt::Key_Return);
    answerReturnItem(kode);
    // A failed check inside answerReturnItem ends only that function, so the failure is asked for
    // here before the box is compared.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(items->text(), QString());
}

void doubleClickReturnItem(QWidget *returns, const QString &kode)
{
    auto *list = returns->findChild<QTableView *>(QStringLiteral("LV1"));
    QVERIFY(list);
    QTRY_VERIFY2(list->isEnabled(), qPrintable(kode));
    // Looked up only after the list is enabled, and by the code shown, so the row's position does
    // not matter.
    const int row = rowShowing(returns, kode);
    QVERIFY2(row >= 0, qPrintable(kode));
    doubleClickListRow(list, row);
    answerReturnItem(kode);
}

void chooseReturnItemFromList(QWidget *returns, const QString &kode)
{
    clickAtCentre(returns, "CmdDVD");
    auto *items = Windows::find<DdKembaliDVD>();
    QVERIFY2(items && items->isVisible(), qPrintable(kode));
    auto *list = items->findChild<QTableView *>(QStringLiteral("LV1"));
    QVERIFY(list);
    // The dialog has its own LV1, so it is passed as the window here, not the return window behind
    // it.
    const int row = rowShowing(items, kode);
    QVERIFY2(row >= 0, qPrintable(kode));
    doubleClickListRow(list, row);
    flushDeletes();
    // The list dialog must be gone before the item's own confirmation is answered.
    QVERIFY(!Windows::find<DdKembaliDVD>());
    answerReturnItem(kode);
}
