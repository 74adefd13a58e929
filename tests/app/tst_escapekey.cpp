/*
 * Opens dialogs from the main window by its commands, clicks and key presses, sends Escape to the
 * widget that has the focus, and checks what is left afterwards. open() turns a case name into the
 * steps for one dialog, so the data rows must use exactly the names it compares with. For each
 * test init() makes a new database, installs the seams in which messages and program endings are
 * looked up, and opens a main window for admin. Two windows that Escape must leave open are
 * created directly, without open().
 */
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "TempDatabase.h"

#include "app/AaAbout.h"
#include "app/AllWindows.h"
#include "app/FrmLokasiServer.h"
#include "app/FrmOperatorPertama.h"
#include "app/FrmUtama.h"
#include "frames/Windows.h"
#include "circulation/CcSewaDialogs.h"
#include "data/Names.h"
#include "master/AaBarangInput.h"
#include "frames/ListWindow.h"
#include "money/FrmKasInput.h"
#include "ui/BubbleButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// Escape closes a dialog, a confirmation, a lookup or the exit question as its close box
// does; it never saves, and never ends the program.
class TestEscapeKey : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    // Set by init() and cleared by cleanup(), so it must not be used outside a running test.
    FrmUtama *m_main = nullptr;

    // The windows from which the dialogs are opened are child windows of the main window, so they
    // are searched there.
    QWidget *working(const char *className) const
    {
        return m_main->findChildWindow(QLatin1String(className));
    }

    // Opens the window named by the case as a user would and gives it.
    QWidget *open(const QString &which)
    {
        // A name that matches no branch reaches the null at the end, and the caller's check then
        // fails.
        if (which == QLatin1String("about")) {
            m_main->dispatch(QStringLiteral("about"));
            return Windows::find<AaAbout>();
        }
        if (which == QLatin1String("exit question")) {
            // The main window itself is asked to close here, yet it has to survive, as the test
            // uses it again after Escape.
            m_main->close();
            flushDeletes();
            return Windows::find(QStringLiteral("FrmUKeluar"));
        }
        if (which == QLatin1String("customer lookup")) {
            m_main->dispatch(QStringLiteral("sewa"));
            clickAtCentre(working("CcSewa"), "CmdAngt");
            return Windows::find<CcSewaPelanggan>();
        }
        if (which == QLatin1String("customer confirmation")) {
            m_main->dispatch(QStringLiteral("sewa"));
            // P001 is the customer that init() inserts; Return in the code field then brings up
            // the confirmation.
            typeInto(working("CcSewa"), "TxtPelangganKode", QStringLiteral("P001"));
            QTest::keyClick(working("CcSewa")->findChild<QLineEdit *>(
                                QStringLiteral("TxtPelangganKode")),
                            Qt::Key_Return);
            return Windows::find<CcSewaKonfirmasiPelanggan>();
        }
        if (which == QLatin1String("item entry")) {
            m_main->dispatch(QStringLiteral("barang"));
            clickAtCentre(working("AaBarang"), "CmdTambah");
            AaBarangInput *entry = Windows::find<AaBarangInput>();
            // The typed code gives Escape some unsaved input to discard; the test later checks
            // that no item row was written.
            if (entry)
                typeInto(entry, "TxtKode", QStringLiteral("G9"));
            return entry;
        }
        if (which == QLatin1String("cash entry")) {
            m_main->dispatch(QStringLiteral("kas"));
            clickAtCentre(working("FrmKas"), "CmdTambah");
            // This entry is found by object name among the descendants of the main window, not
            // through Windows.
            auto *entry = m_main->findChild<FrmKasInput *>(QStringLiteral("FrmKasInput"));
            if (entry) {
                typeInto(entry, "TxtFaktur", QStringLiteral("K-1"));
                typeInto(entry, "TxtPemasukan", QStringLiteral("5000"));
            }
            return entry;
        }
        return nullptr;
    }

private slots:
    void initTestCase() { registerAllWindows(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        // The rights are stored before the main window is opened for the same user.
        QVERIFY(grantRights(QStringLiteral("admin"),
                            {QStringLiteral("Barang"), QStringLiteral("BarangA"),
                             QStringLiteral("Sewa"), QStringLiteral("Kas"),
                             QStringLiteral("KasA")}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{"Kode", "P001"}, {"Nama", "Bengkel Maju"}}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        QVERIFY(m_main);
    }

    void cleanup()
    {
        // The list covers the main window and the six dialogs of open(), and they are closed
        // before the database goes. The two windows that must stay open on Escape are missing here
        // because their test unloads them itself.
        closeWindows({QStringLiteral("FrmUtama"), QStringLiteral("FrmUKeluar"),
                      QStringLiteral("AaAbout"), QStringLiteral("CcSewaPelanggan"),
                      QStringLiteral("CcSewaKonfirmasiPelanggan"),
                      QStringLiteral("AaBarangInput"), QStringLiteral("FrmKasInput")});
        m_main = nullptr;
        m_temp.reset();
    }

    void escapeClosesTheDialog_data()
    {
        QTest::addColumn<QString>("which");
        // The same text is the row name and the case handed to open().
        for (const char *which : {"about", "exit question", "customer lookup",
                                  "customer confirmation", "item entry", "cash entry"})
            QTest::newRow(which) << QString::fromLatin1(which);
    }

    void escapeClosesTheDialog()
    {
        QFETCH(QString, which);
        QPointer<QWidget> dialog = open(which);
        QVERIFY(dialog);
        // Until the dialog is active, focusWidget() can be null or belong to another window.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == dialog);

        // The key goes to the focused widget, not straight to the dialog, so its way up through
        // the parent widgets is tested as well.
        QTest::keyClick(focus, Qt::Key_Escape);
        flushDeletes();
        // A closed dialog may be deleted or just hidden. The QPointer turns null in the first
        // case, and either counts as closed.
        QVERIFY(!dialog || !dialog->isVisible());
        // As after its close box: the main window takes input again, nothing was saved and
        // the program goes on.
        QVERIFY(m_main->isEnabledForInput());
        // init() inserts only a customer, so a row in either of these tables would have come from
        // the dialog.
        QCOMPARE(tableRowCount(Tbl::MASTERBARANG), 0);
        QCOMPARE(tableRowCount(Tbl::Kas), 0);
        QVERIFY(m_seams.processes->endings.isEmpty());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // Escape is a close only when nothing in the dialog takes it first, and only without
    // Ctrl, Alt or Shift.
    void otherUsesOfEscapeComeFirst()
    {
        QPointer<QWidget> entry = open(QStringLiteral("cash entry"));
        QVERIFY(entry && QTest::qWaitForWindowActive(entry));
        auto *kind = entry->findChild<QComboBox *>(QStringLiteral("TxtPemasukanPengeluaran"));
        QVERIFY(kind);
        kind->showPopup();
        QTRY_VERIFY(kind->view()->isVisible());
        // This Escape is sent to the open list of the combo box and may close that alone.
        QTest::keyClick(kind->view(), Qt::Key_Escape);
        QTRY_VERIFY(!kind->view()->isVisible());
        QVERIFY(entry->isVisible());
        for (const Qt::KeyboardModifier held : {Qt::ControlModifier, Qt::AltModifier,
                                                Qt::ShiftModifier}) {
            // The entry stays open after each round, so one dialog serves all three modifiers.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, held);
            QVERIFY(entry->isVisible());
        }
    }

    // A window whose close ends the program stays open.
    void windowsThatWouldEndTheProgramStay_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("server dialog") << QStringLiteral("FrmLokasiServer");
        QTest::newRow("first operator") << QStringLiteral("FrmOperatorPertama");
    }

    void windowsThatWouldEndTheProgramStay()
    {
        QFETCH(QString, className);
        // The cast gives the conditional operator a common type; two unrelated window pointers
        // would not compile.
        QWidget *window = className == QLatin1String("FrmLokasiServer")
                              ? static_cast<QWidget *>(Windows::instance<FrmLokasiServer>())
                              : Windows::instance<FrmOperatorPertama>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // keyClick() needs a widget, so the window takes the key itself when nothing has the
        // focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QVERIFY(m_seams.processes->endings.isEmpty());
        // Hidden and unloaded instead of closed, since closing would end the program.
        window->hide();
        Windows::unload(className);
        flushDeletes();
    }
};

QTEST_MAIN(TestEscapeKey)
#include "tst_escapekey.moc"
