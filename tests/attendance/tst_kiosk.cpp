/*
 * Drives the full-screen check-in window with simulated keys and clicks against a temporary
 * database, while the main window and its check-in window stay open beside it. Before a test runs,
 * init() builds the schema, a right, two members and the main window. The tests then reach the
 * kiosk through the check-in window's link, type codes into a panel and compare the PRESENSI rows
 * with what the lists show. Both windows carry a CheckInPanel, so the helpers work on either. A
 * list does not follow the table by itself, so several tests check when it is stale and what
 * refreshes it.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "base/Seams.h"
#include "attendance/CheckInPanel.h"
#include "attendance/FrmAbsensi.h"
#include "attendance/FrmAbsensiFullScreen.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QtTest>

namespace {

// The address is built from the code, so C1 gets "Jl. C1". The result tells whether the insert
// went through, and init() verifies it.
bool storeMember(const QString &kode, const QString &nama)
{
    return insertRow(Tbl::MASTERPELANGGAN,
                     {{"Kode", kode}, {"Nama", nama}, {"Alamat", "Jl. " + kode},
                      {"Telpon", "0812"}, {"Rating", "0"}, {"RatingItem", "0"}});
}

// Rows with the same Waktu fall back to rowid, which keeps them in the order they were inserted. A
// query that cannot be opened gives an empty list, as an empty table does.
QStringList storedCodes()
{
    QStringList codes;
    RecordSet set;
    if (set.open(QStringLiteral("SELECT Kode FROM PRESENSI ORDER BY Waktu, rowid")))
        while (set.next())
            codes << set.value(0).toString();
    return codes;
}

// The code is in column 1 of a row. The list is read from top to bottom, so a comparison checks
// the order as well as the content.
QStringList codesListed(const CheckInPanel *panel)
{
    QStringList codes;
    for (int r = 0; r < panel->rows()->rowCount(); ++r)
        codes << panel->rows()->cell(r, 1);
    return codes;
}

// A closed window remains among the top-level widgets until its deletion has run, so hidden kiosks
// are left out.
QList<FrmAbsensiFullScreen *> openKiosks()
{
    QList<FrmAbsensiFullScreen *> kiosks;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *kiosk = qobject_cast<FrmAbsensiFullScreen *>(top))
            if (kiosk->isVisible())
                kiosks << kiosk;
    return kiosks;
}

// The events go straight to the given panel's box, whether or not it has the focus. A test can
// therefore check in through the window behind the kiosk too.
void checkIn(CheckInPanel *panel, const QString &typed)
{
    QTest::keyClicks(panel->codeBox(), typed);
    QTest::keyClick(panel->codeBox(), Qt::Key_Return);
}

// The same link has two directions: in the check-in window it opens the kiosk, in the kiosk it
// leads back to the check-in window.
void clickLink(CheckInPanel *panel)
{
    QTest::mouseClick(panel->link(), Qt::LeftButton, {}, panel->link()->rect().center());
}

} // namespace

// The kiosk beside the main window: one at most, its header lines, its ways out.
class TestKiosk : public QObject
{
    Q_OBJECT

private:
    // Created anew in init() and released last in cleanup(), after the windows that read from it
    // are gone.
    std::unique_ptr<TempDatabase> m_temp;
    // Installed anew for each test, so the count of messages shown starts afresh. Its beforeAnswer
    // hook runs code while a message is up.
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Looked up at each call and not kept, because tests close and reopen the window. It gives
    // null while no such child is open.
    FrmAbsensi *checkInWindow() const
    {
        return qobject_cast<FrmAbsensi *>(
            m_main->findChildWindow(QStringLiteral("FrmAbsensi")));
    }
    // Also called while the window is still open: leaving() uses it to bring the window to the
    // front, which refreshes its list.
    FrmAbsensi *openCheckInWindow()
    {
        shell()->openChild(QStringLiteral("FrmAbsensi"), [] { return new FrmAbsensi; });
        return checkInWindow();
    }
    // The kiosk shown by the check-in window's link.
    FrmAbsensiFullScreen *openKiosk()
    {
        // Reuses an open check-in window, so that a test can prepare one first and a later call
        // does not disturb it.
        FrmAbsensi *window = checkInWindow() ? checkInWindow() : openCheckInWindow();
        if (!window)
            return nullptr;
        clickLink(window->panel());
        const QList<FrmAbsensiFullScreen *> kiosks = openKiosks();
        // With no visible kiosk, or more than one, this gives null, so the caller's QVERIFY also
        // catches a second kiosk.
        return kiosks.size() == 1 ? kiosks.first() : nullptr;
    }
    // Compares by class name, so the test needs no header for a window such as FrmMuka. With no
    // active child the result is empty and matches no expected name.
    QString activeChildClass() const
    {
        QMdiSubWindow *sub = m_main->workingArea()->activeSubWindow();
        return sub && sub->widget() ? QLatin1String(sub->widget()->metaObject()->className())
                                    : QString();
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    // The order matters: rights and members need the schema, and the main window is opened for the
    // operator who has just received the right.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Presensi")}));
        QVERIFY(storeMember("C1", "Budi"));
        QVERIFY(storeMember("C2", "Sari"));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
        programState().EditionWord = QStringLiteral("umum");
    }

    void cleanup()
    {
        // The fixture unloads the main window without its closing, so the kiosk goes apart.
        for (FrmAbsensiFullScreen *kiosk : openKiosks())
            kiosk->close();
        // The windows go first, then their pending deletes, and the database last, so that no
        // window outlives the data it reads.
        closeWindows({QStringLiteral("FrmUtama")});
        flushDeletes();
        m_main = nullptr;
        m_temp.reset();
    }

    void fillsTheScreenBesideTheMainWindow()
    {
        QVERIFY(openCheckInWindow());
        // Stored directly in the table after the check-in window has opened, so the kiosk can show
        // C2 only by reading the table itself.
        QVERIFY(insertRow(Tbl::PRESENSI, {{"Kode", "C2"}, {"Nama", "Sari"},
                                          {"Tanggal", "2026-12-13 00:00:00"},
                                          {"Waktu", "2026-12-13 06:00:00"},
                                          {"Status", "Masuk"}}));
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        QVERIFY(kiosk->isWindow());
        // Without a parent the kiosk is a window in its own right, and Qt's parent ownership will
        // not delete it with the main window.
        QVERIFY(!kiosk->parentWidget());
        QVERIFY(kiosk->windowFlags().testFlag(Qt::FramelessWindowHint));
        // A tool window has no taskbar entry.
        QCOMPARE(kiosk->windowType(), Qt::Tool);
        QVERIFY(kiosk->isMaximized());
        QVERIFY(kiosk->geometry().contains(kiosk->screen()->availableGeometry()));
        QVERIFY(checkInWindow());
        QVERIFY(checkInWindow()->isVisible());
        // Its activation fills the list and gives the code box the focus.
        QTRY_COMPARE(QApplication::focusWidget(), kiosk->panel()->codeBox());
        QCOMPARE(codesListed(kiosk->panel()), QStringList{"C2"});
        QCOMPARE(kiosk->findChild<QLabel *>("LblKode")->text(),
                 QStringLiteral("Kode PELANGGAN"));
        QCOMPARE(kiosk->findChild<QLabel *>("TxtFullScreen")->text(),
                 QStringLiteral("FULL SCREEN"));
    }

    // Expected places are computed in fifteenths of a pixel and divided back with integer
    // division. For a frame of 1920 x 1080, w is 28800 and h is 16200: CmdKeluar then stands at
    // (1813, 1013), LV1 is 1886 wide and 880 high from (8, 114), and Ket2 has its top at 1029. The
    // rounding is part of the expectation, so reordering the arithmetic can shift a result by a
    // pixel.
    void layout()
    {
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        const QSize outer = kiosk->frameGeometry().size();
        const int w = outer.width() * 15;
        const int h = outer.height() * 15;
        const auto at = [kiosk](const char *name) {
            return kiosk->findChild<QWidget *>(name)->geometry();
        };
        QCOMPARE(at("CmdKeluar").topLeft(), QPoint((w - 1600) / 15, (h - 1000) / 15));
        QCOMPARE(at("LV1"), QRect(8, 1720 / 15, (w - 500) / 15, (h - 3000) / 15));
        QCOMPARE(at("Ket2").y(), (h - 1000) / 15 + 16);
        // QRect::right() is left + width - 1, so this says the label ends exactly at the frame's
        // right edge: 1919 for a width of 1920.
        QCOMPARE(at("TxtFullScreen").right(), outer.width() - 1);
        QCOMPARE(at("TxtHeader01").topLeft(), QPoint(520, 40));
    }

    // The second click on the link must find the kiosk already open and refresh it. The row is
    // inserted between the clicks, after the list was seen empty, so C2 can appear only through a
    // new fill.
    void openedTwiceGivesOne()
    {
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        QTRY_COMPARE(kiosk->panel()->rows()->rowCount(), 0);
        QVERIFY(insertRow(Tbl::PRESENSI, {{"Kode", "C2"}, {"Nama", "Sari"},
                                          {"Tanggal", "2026-12-13 00:00:00"},
                                          {"Waktu", "2026-12-13 06:00:00"},
                                          {"Status", "Masuk"}}));
        clickLink(checkInWindow()->panel());
        // The lists hold pointers, so equality means the very same kiosk and not a replacement.
        QCOMPARE(openKiosks(), QList<FrmAbsensiFullScreen *>{kiosk});
        QCOMPARE(codesListed(kiosk->panel()), QStringList{"C2"});
    }

    void headerLines_data() { headerLineCases({"  Toko Gas Jaya  ", "Jl. Melati 2", " 0812 "}); }

    void headerLines()
    {
        QFETCH(bool, hasRow);
        QFETCH(QVariantList, stored);
        QFETCH(QStringList, shown);
        // Without a stored row the case checks what the labels show when the table has nothing to
        // offer.
        if (hasRow)
            QVERIFY(storeHeaderRow(stored));
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        verifyHeaderLabels(kiosk, shown, 520, 14.25);
    }

    // An open kiosk keeps the header it was opened with, even when the link is clicked again. The
    // new text appears once the kiosk has been left and opened anew.
    void headerChangeShowsAtTheNextOpening()
    {
        QVERIFY(storeHeaderRow({"Lama", "", ""}));
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        QVERIFY(executeSql(QStringLiteral("UPDATE Pengaturan SET Nilai01 = 'Baru'")));
        clickLink(checkInWindow()->panel());
        QCOMPARE(kiosk->findChild<QLabel *>("TxtHeader01")->text(), QStringLiteral("Lama"));
        kiosk->Keluar();
        flushDeletes();
        // The pointer is fetched again, since the kiosk it named has been left and its pending
        // deletion has run.
        kiosk = openKiosk();
        QVERIFY(kiosk);
        QCOMPARE(kiosk->findChild<QLabel *>("TxtHeader01")->text(), QStringLiteral("Baru"));
    }

    void checkInThenWayBack()
    {
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        checkIn(kiosk->panel(), "C1");
        QCOMPARE(storedCodes(), QStringList{"C1"});
        QCOMPARE(codesListed(kiosk->panel()), QStringList{"C1"});
        QCOMPARE(kiosk->panel()->codeBox()->text(), QString());
        // A check-in at the kiosk is not passed on to the other window. Its list stays empty here
        // and shows C1 at the end of the test, when the way back has activated it.
        QVERIFY(codesListed(checkInWindow()->panel()).isEmpty());
        // QPointer turns null when the object is destroyed, so the later check proves a deletion
        // and not just a hidden window.
        QPointer<FrmAbsensiFullScreen> watched(kiosk);
        clickLink(kiosk->panel());
        flushDeletes();
        QVERIFY(!watched);
        QVERIFY(openKiosks().isEmpty());
        QCOMPARE(activeChildClass(), QStringLiteral("FrmAbsensi"));
        QCOMPARE(codesListed(checkInWindow()->panel()), QStringList{"C1"});
    }

    // The kiosk does not depend on the window that opened it: with that window closed it still
    // stores a check-in, and its link opens a new check-in window that lists the row.
    void wayBackReopensAClosedCheckInWindow()
    {
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        checkInWindow()->Keluar();
        flushDeletes();
        QVERIFY(!checkInWindow());
        checkIn(kiosk->panel(), "C2");
        clickLink(kiosk->panel());
        flushDeletes();
        QVERIFY(checkInWindow());
        QCOMPARE(activeChildClass(), QStringLiteral("FrmAbsensi"));
        QCOMPARE(codesListed(checkInWindow()->panel()), QStringList{"C2"});
        QVERIFY(openKiosks().isEmpty());
    }

    void leaving_data()
    {
        QTest::addColumn<int>("modifiers"); // -1: the Keluar button
        QTest::newRow("Keluar") << -1;
        QTest::newRow("Ctrl+K") << int(Qt::ControlModifier);
        QTest::newRow("Alt+K") << int(Qt::AltModifier);
    }

    void leaving()
    {
        QFETCH(int, modifiers);
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        checkIn(kiosk->panel(), "C1");
        QPointer<FrmAbsensiFullScreen> watched(kiosk);
        // A negative value selects the button. Otherwise the K goes to the code box, because the
        // shortcut has to work while that box has the keys.
        if (modifiers < 0)
            clickAtCentre(kiosk, "CmdKeluar");
        else
            QTest::keyClick(kiosk->panel()->codeBox(), Qt::Key_K,
                            Qt::KeyboardModifiers(modifiers));
        flushDeletes();
        QVERIFY(!watched);
        // Leaving differs from the link: it brings FrmMuka to the front, where the link activates
        // FrmAbsensi.
        QCOMPARE(activeChildClass(), QStringLiteral("FrmMuka"));
        // The check-in window stays behind, its list as it was until it is activated.
        QVERIFY(checkInWindow());
        QVERIFY(codesListed(checkInWindow()->panel()).isEmpty());
        QCOMPARE(storedCodes(), QStringList{"C1"});
        openCheckInWindow();
        QCOMPARE(codesListed(checkInWindow()->panel()), QStringList{"C1"});
    }

    // Near misses of the leaving keys. Ctrl or Alt closes the kiosk when held alone with K; adding
    // Shift, holding both, or holding neither must not.
    void keysThatStay_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Shift+K") << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+K") << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("K alone") << int(Qt::NoModifier);
    }

    void keysThatStay()
    {
        QFETCH(int, modifiers);
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        QTest::keyClick(kiosk->panel()->codeBox(), Qt::Key_K, Qt::KeyboardModifiers(modifiers));
        flushDeletes();
        QCOMPARE(openKiosks(), QList<FrmAbsensiFullScreen *>{kiosk});
        QVERIFY(storedCodes().isEmpty());
    }

    // The kiosk is not modal: the shell still takes input and both windows can store check-ins in
    // turn.
    void mainWindowStaysUsable()
    {
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        QVERIFY(shell()->isEnabledForInput());
        checkIn(checkInWindow()->panel(), "C2");
        checkIn(kiosk->panel(), "C1");
        QCOMPARE(storedCodes(), (QStringList{"C2", "C1"}));
        QCOMPARE(codesListed(checkInWindow()->panel()), QStringList{"C2"});
        // The kiosk's own check-in brings in the row stored at the other window as well, so its
        // list holds both codes, while the other list still shows just C2.
        QCOMPARE(codesListed(kiosk->panel()), (QStringList{"C2", "C1"}));
        QCOMPARE(openKiosks().size(), 1);
    }

    // The text matches no member, so neither the quote nor the percent sign may act as SQL. The
    // box keeps it, whereas a stored check-in empties the box.
    void wrongCodeStaysInTheKiosk()
    {
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        checkIn(kiosk->panel(), "'%");
        QCOMPARE(kiosk->panel()->codeBox()->text(), QStringLiteral("'%"));
        QVERIFY(storedCodes().isEmpty());
        QCOMPARE(openKiosks().size(), 1);
    }

    // A check-in the kiosk could not store says why, and the code stays in the kiosk's box
    // for the next Enter: a member walking away would otherwise think it done.
    void aCheckInNotStoredIsSaidInTheKiosk()
    {
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        // The kiosk must be active before the message appears, since the test ends by expecting
        // the keys back in its box.
        kiosk->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), kiosk);
        // Makes the database reject any insert into PRESENSI. The trigger's own text, "refused",
        // is what the message has to show.
        QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PRESENSI "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        checkIn(kiosk->panel(), "C1");
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().text, QStringLiteral("refused"));
        QCOMPARE(kiosk->panel()->codeBox()->text(), QStringLiteral("C1"));
        QVERIFY(storedCodes().isEmpty());
        QVERIFY(codesListed(kiosk->panel()).isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), kiosk->panel()->codeBox());
        QCOMPARE(openKiosks().size(), 1);
    }

    // A message gives the keys back to the window that was in front when it appeared,
    // also where the window manager activates another one as the box closes; the return
    // is no activation of that window, and the scan typed next lands in it.
    void aMessageGivesTheKeysBack_data()
    {
        QTest::addColumn<bool>("kioskInFront");
        QTest::newRow("the kiosk, the main window activated") << true;
        QTest::newRow("the check-in window, the kiosk activated") << false;
    }

    void aMessageGivesTheKeysBack()
    {
        QFETCH(bool, kioskInFront);
        FrmAbsensiFullScreen *kiosk = openKiosk();
        QVERIFY(kiosk);
        // The check-in window is a child inside the main window, so the active top-level window in
        // that case is m_main. The casts give both branches a common type.
        QWidget *front = kioskInFront ? static_cast<QWidget *>(kiosk) : m_main;
        QWidget *other = kioskInFront ? static_cast<QWidget *>(m_main) : kiosk;
        CheckInPanel *panel = kioskInFront ? kiosk->panel() : checkInWindow()->panel();
        front->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), front);
        QTRY_COMPARE(QApplication::focusWidget(), panel->codeBox());
        const QStringList listedBefore = codesListed(panel);
        // Inserted after the list was noted. If the message's return counted as an activation, the
        // refill would bring in C2 and the comparison with listedBefore would fail.
        QVERIFY(insertRow(Tbl::PRESENSI, {{"Kode", "C2"}, {"Nama", "Sari"},
                                          {"Tanggal", "2026-12-13 00:00:00"},
                                          {"Waktu", "2026-12-13 06:00:00"},
                                          {"Status", "Masuk"}}));
        // Plays the window manager: while the message is up, the other window is made active, and
        // the front window must win the activation back.
        m_seams.messages->beforeAnswer = [other] {
            other->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), other);
        };
        showMessage(QStringLiteral("Pesan"), QString(), MsgIcon::Warning, front);
        QTRY_COMPARE(QApplication::activeWindow(), front);
        QTRY_COMPARE(QApplication::focusWidget(), panel->codeBox());
        QCOMPARE(codesListed(panel), listedBefore);

        // Typed at whatever has the focus, not at the panel's box, so keys landing in the wrong
        // window would show in the results.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(storedCodes(), (QStringList{"C2", "C1"}));
        QCOMPARE(codesListed(panel), (QStringList{"C2", "C1"}));
        QCOMPARE(openKiosks().size(), 1);
    }

    // Since the kiosk has no parent, closing the main window must end it explicitly; otherwise it
    // would remain on the screen alone.
    void closesWithTheMainWindow()
    {
        QPointer<FrmAbsensiFullScreen> kiosk(openKiosk());
        QVERIFY(kiosk);
        programState().MainWindowCloseGuard = 0;
        QVERIFY(m_main->close());
        flushDeletes();
        QVERIFY(!kiosk);
        QVERIFY(openKiosks().isEmpty());
    }
};

// The Q_OBJECT class is declared in a .cpp, so the moc output has to be included after it for the
// test to link.
QTEST_MAIN(TestKiosk)
#include "tst_kiosk.moc"
