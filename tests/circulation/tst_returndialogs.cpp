/*
 * Opens the return's two lookups and two confirmations on a test desk, sends them simulated keys,
 * clicks and activation changes, and checks what they show and tell. The openers connect each
 * dialog to the desk's journal, a list of texts such as "chosen G2", "main on" and "closed", so a
 * test can compare the order of the callbacks as well as their number. The items-out list also
 * asks a callback for the customer code, which the tests supply through a member. For activation
 * and keeper timers a second top-level widget takes the activation away first.
 */
#include "DialogDriving.h"
#include "Driving.h"
#include "Fixtures.h"

#include "frames/ProgramState.h"
#include "circulation/DdKembaliDialogs.h"
#include "data/RecordSet.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Writes straight into the work table that the items-out list reads, so a test decides the
// customer and, by the order of its calls, the order of the rows.
bool addItemOut(const QString &customer, const QString &kode, const QString &nama)
{
    return insertRow(QStringLiteral("TEMPORER_KEMBALI1"),
                     {{"PelangganKode", customer}, {"BarangKode", kode}, {"BarangNama", nama}});
}

// Read from the model and not the view, so a column of width 0 still gives its heading.
QStringList headings(const SearchListDialog *d)
{
    QStringList shown;
    for (int k = 0; k < d->rows()->columnCount(); ++k)
        shown << d->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
    return shown;
}

// Pixel widths as the view holds them; a hidden or collapsed column reads as 0.
QList<int> widths(const SearchListDialog *d)
{
    QList<int> shown;
    for (int k = 0; k < d->rows()->columnCount(); ++k)
        shown << d->list()->columnWidth(k);
    return shown;
}

} // namespace

// The return's lookups and confirmations driven as the operator does, with the return
// window's callbacks recording what they are told.
class TestReturnDialogs : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class, opened in init and closed in cleanup. Its shell is the
    // main window whose enabled state the dialogs switch.
    DialogDesk m_desk;
    QString m_customer; // what the items-out list is filled by

    // Lets data rows name the dialog to open. A name that matches none of the three comparisons
    // opens the customer confirmation, so a misspelt row would test that one without complaint.
    PseudoModalDialog *openByName(const QString &name)
    {
        if (name == QLatin1String("DdKembaliPelanggan"))
            return openRecordedList<DdKembaliPelanggan>(m_desk.journal);
        if (name == QLatin1String("DdKembaliDVD"))
            return openItemsOut();
        if (name == QLatin1String("DdKembaliInput"))
            return openRecordedConfirmation<DdKembaliInput>(m_desk.journal, "G1", "Tabung Biru");
        return openRecordedConfirmation<DdKembaliKonfirmasiPelanggan>(m_desk.journal);
    }

    DdKembaliDVD *openItemsOut()
    {
        DdKembaliDVD *d = Windows::instance<DdKembaliDVD>();
        // Must be set before the list is opened, since tests expect its rows right after. The
        // lambda reads the member when called and keeps no copy, so a later change of m_customer
        // reaches the next fill.
        d->setFillBy([this] { return m_customer; });
        return openRecordedList<DdKembaliDVD>(m_desk.journal);
    }

    // Another of the program's windows takes the activation, then the main window is
    // enabled, as a dialog closing behind this one does.
    void activateAnother(QWidget &other)
    {
        other.show();
        other.activateWindow();
        // Activation arrives from the window system some time after the request. Enabling the main
        // window before it has arrived would leave the starting state to timing.
        QVERIFY(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }));
        m_desk.shell->setEnabledForInput(true);
    }

private slots:
    void init()
    {
        // Set again for each test because itemsOutRefilledAtEveryActivation leaves it at P404.
        m_customer = QStringLiteral("P001");
        QVERIFY(m_desk.open());
    }

    void cleanup()
    {
        m_desk.close({"DdKembaliPelanggan", "DdKembaliKonfirmasiPelanggan", "DdKembaliDVD",
                       "DdKembaliInput"});
    }

    void cleanupTestCase() { resetProgramState(); }

    void customerLookupShowsAddressesUnderPelanggan()
    {
        QVERIFY(addCustomer("K01", "Sinar Gas", "Jl. Mawar"));
        QVERIFY(addCustomer("P002", "Budi", "Jl. Melati 2"));
        DdKembaliPelanggan *d = openRecordedList<DdKembaliPelanggan>(m_desk.journal);
        QVERIFY(d);
        QCOMPARE(headings(d), (QStringList{"NO", "KODE", "NAMA", "PELANGGAN"}));
        // NO has width 0 but its cells still count 1, 2, as the next checks show.
        QCOMPARE(widths(d), (QList<int>{0, twips(2000), twips(3500), twips(1500)}));
        QCOMPARE(d->rows()->cells(0), (QStringList{"1", "K01", "Sinar Gas", "Jl. Mawar"}));
        QCOMPARE(d->rows()->cells(1), (QStringList{"2", "P002", "Budi", "Jl. Melati 2"}));
        // The rental's search and Enter in the list choose as there.
        QLineEdit *box = d->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        QVERIFY(box);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
        // Neither P002 nor Budi contains "2bu"; the end of the code followed by the start of the
        // name does, in another letter case. K01 has to drop out.
        QTest::keyClicks(box, QStringLiteral("2bu"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(column(d, 1), QStringList{"P002"});
        QTest::keyClick(d->list(), Qt::Key_Return);
        // The choice is told before the main window is enabled, the reverse of the items-out list.
        QCOMPARE(m_desk.journal, (QStringList{"chosen P002", "main on", "closed"}));
    }

    void confirmationTexts_data()
    {
        QTest::addColumn<bool>("item");
        QTest::addColumn<QStringList>("texts");
        // The texts stand in the order the test gathers them: Label6, Label8, then the two
        // buttons.
        QTest::newRow("customer") << false
                                  << QStringList{"Kode  :", "Nama :", "Setuju", "Batal"};
        QTest::newRow("item") << true
                              << QStringList{"Kode", "Nama", "Setuju Kembalikan", "Batal"};
    }

    void confirmationTexts()
    {
        QFETCH(bool, item);
        QFETCH(QStringList, texts);
        // Both branches need one pointer type, so the first is cast to the common base and the
        // second converts to it.
        ConfirmDialog *d =
            item ? static_cast<ConfirmDialog *>(Windows::instance<DdKembaliInput>())
                 : Windows::instance<DdKembaliKonfirmasiPelanggan>();
        const QStringList buttons = item ? QStringList{"CmdSewa", "CmdKeluar"}
                                         : QStringList{"CmdSetuju", "CmdBatal"};
        QStringList shown{d->findChild<QLabel *>(QStringLiteral("Label6"))->text(),
                          d->findChild<QLabel *>(QStringLiteral("Label8"))->text()};
        for (const QString &b : buttons)
            shown << d->findChild<BubbleButton *>(b)->Caption();
        QCOMPARE(shown, texts);
        // No code was handed to the dialog, and kode() then gives a dash rather than an empty
        // text.
        QCOMPARE(d->kode(), QString("-"));
        d->close();
    }

    // The customer confirmation takes no step when it becomes active; the item
    // confirmation disables the main window then.
    void activation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("disables");
        QTest::newRow("customer confirmation") << "DdKembaliKonfirmasiPelanggan" << false;
        QTest::newRow("item confirmation") << "DdKembaliInput" << true;
    }

    void activation()
    {
        QFETCH(QString, name);
        QFETCH(bool, disables);
        PseudoModalDialog *d = openByName(name);
        QVERIFY(d);
        // With the timer stopped, the dialog can come back only through the activation below, and
        // a "main off" can come only from that activation.
        d->keeper()->stop();
        QWidget other;
        activateAnother(other);
        m_desk.journal.clear();
        d->activateWindow();
        QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        // Runs whatever the activation queued; otherwise the row expecting no step could pass
        // merely by looking too early.
        QCoreApplication::processEvents();
        QCOMPARE(m_desk.shell->isEnabledForInput(), !disables);
        QCOMPARE(m_desk.journal, disables ? QStringList{"main off"} : QStringList{});
    }

    // Each keeper brings its dialog back after another window took the activation; the
    // item confirmation's only moves the focus, so with the dialog already active it
    // leaves the main window's state alone.
    void keepers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keeperDisables");
        QTest::newRow("customer confirmation") << "DdKembaliKonfirmasiPelanggan" << true;
        QTest::newRow("items out") << "DdKembaliDVD" << true;
        QTest::newRow("item confirmation") << "DdKembaliInput" << false;
    }

    void keepers()
    {
        QFETCH(QString, name);
        QFETCH(bool, keeperDisables);
        PseudoModalDialog *d = openByName(name);
        QVERIFY(d);
        {
            QWidget other;
            activateAnother(other);
            QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000));
            // Expected of the item confirmation too: its keeper only returns the focus, but
            // becoming active disables the main window.
            QVERIFY(QTest::qWaitFor([this] { return !m_desk.shell->isEnabledForInput(); }, 2000));
        }
        // The other window is destroyed at the end of the block, which may move the activation
        // once more.
        QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000));
        // The dialog is active already, so no new activation will disable the main window. After
        // three more timeouts its state shows what the keeper alone does.
        m_desk.shell->setEnabledForInput(true);
        QSignalSpy ticks(d->keeper(), &QTimer::timeout);
        QTRY_VERIFY(ticks.count() >= 3);
        QCOMPARE(m_desk.shell->isEnabledForInput(), !keeperDisables);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(d));
    }

    void itemsOutListedByTheOpenersCode()
    {
        // P002's row lies between those of P001: it must be left out without a gap in the
        // positions, and G2, out twice, must appear twice.
        QVERIFY(addItemOut("P001", "G2", "Tabung Hijau"));
        QVERIFY(addItemOut("P002", "G9", "Tabung Lain"));
        QVERIFY(addItemOut("P001", "G1", "Tabung Biru"));
        QVERIFY(addItemOut("P001", "G2", "Tabung Hijau"));
        DdKembaliDVD *d = openItemsOut();
        QVERIFY(d);
        QVERIFY(!d->findChild<QLineEdit *>());
        QVERIFY(!d->findChild<QLabel *>(QStringLiteral("Label1")));
        QCOMPARE(headings(d), (QStringList{"No", "Kode", "Judul"}));
        QCOMPARE(widths(d), (QList<int>{0, twips(2000), twips(7600)}));
        QCOMPARE(d->list()->geometry(), twips(120, 120, 10095, 2535));
        QCOMPARE(d->list()->font().pointSizeF(), 12.0);
        // In the order stored, each with its position.
        QCOMPARE(d->rows()->cells(0), (QStringList{"1", "G2", "Tabung Hijau"}));
        QCOMPARE(d->rows()->cells(1), (QStringList{"2", "G1", "Tabung Biru"}));
        QCOMPARE(d->rows()->cells(2), (QStringList{"3", "G2", "Tabung Hijau"}));
        QCOMPARE(d->rows()->rowCount(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->list()));
    }

    void itemsOutRefilledAtEveryActivation()
    {
        QVERIFY(addItemOut("P001", "G1", "Tabung Biru"));
        QVERIFY(addItemOut("P001", "G2", "Tabung Hijau"));
        DdKembaliDVD *d = openItemsOut();
        QVERIFY(d);
        QCOMPARE(column(d, 1), (QStringList{"G1", "G2"}));
        // The window moved G1 into the return meanwhile, and P001 took out G3.
        QVERIFY(executeSql(QStringLiteral(
            "DELETE FROM TEMPORER_KEMBALI1 WHERE BarangKode = 'G1'")));
        QVERIFY(addItemOut("P001", "G3", "Tabung Merah"));
        QWidget other;
        activateAnother(other);
        // Losing the activation changes nothing: the old rows stay until the dialog is active
        // again.
        QCOMPARE(column(d, 1), (QStringList{"G1", "G2"}));
        QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000));
        QCOMPARE(column(d, 1), (QStringList{"G2", "G3"}));
        // The code is asked afresh at each fill.
        m_customer = QStringLiteral("P404");
        // The widget is still shown, so activating it is enough. P404 has no rows, hence an empty
        // list on return.
        other.activateWindow();
        QVERIFY(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }));
        QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000));
        QCOMPARE(d->rows()->rowCount(), 0);
    }

    void itemsOutChosenOnlyByDoubleClick()
    {
        QVERIFY(addItemOut("P001", "G1", "Tabung Biru"));
        QVERIFY(addItemOut("P001", "G2", "Tabung Hijau"));
        QPointer<DdKembaliDVD> d = openItemsOut();
        QVERIFY(d);
        // A current row is set so that Return and Enter would have something to choose; the
        // journal must stay empty all the same.
        d->list()->setCurrentIndex(d->rows()->index(1, 1));
        QTest::keyClick(d->list(), Qt::Key_Return);
        QTest::keyClick(d->list(), Qt::Key_Enter);
        QVERIFY(m_desk.journal.isEmpty());
        QVERIFY(d->isVisible());
        doubleClickRow(d, 1);
        // The first "main on" comes before the choice, the second belongs to closing, which by
        // itself gives "main on", "closed".
        QCOMPARE(m_desk.journal, (QStringList{"main on", "chosen G2", "main on", "closed"}));
        // The dialog is deleted later, not within close, so the guarded pointer turns null only
        // after the pending deletions have run.
        flushDeletes();
        QVERIFY(!d);
        QVERIFY(m_desk.shell->isEnabledForInput());
    }

    void emptyItemsOutOnlyCloses()
    {
        QVERIFY(addItemOut("P002", "G9", "Tabung Lain"));
        QPointer<DdKembaliDVD> d = openItemsOut();
        QVERIFY(d);
        QCOMPARE(d->rows()->rowCount(), 0);
        // There is no row to aim at, so the click goes to a point in the empty viewport. The
        // journal matches that of a choice without its "chosen" entry.
        QTest::mouseDClick(d->list()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_desk.journal, (QStringList{"main on", "main on", "closed"}));
        flushDeletes();
        QVERIFY(!d);
    }

    void closingItemsOutEnablesTheMainWindow()
    {
        QVERIFY(addItemOut("P001", "G1", "Tabung Biru"));
        QPointer<DdKembaliDVD> d = openItemsOut();
        QVERIFY(d);
        // Checked first, so that the enabled state at the end is known to come from closing.
        QVERIFY(!m_desk.shell->isEnabledForInput());
        d->close();
        QCOMPARE(m_desk.journal, (QStringList{"main on", "closed"}));
        flushDeletes();
        QVERIFY(!d);
        QVERIFY(m_desk.shell->isEnabledForInput());
    }
};

QTEST_MAIN(TestReturnDialogs)
#include "tst_returndialogs.moc"
