#include "CutProxy.h"
#include "Driving.h"
#include "Fixtures.h"
#include "HomeFolder.h"
#include "MariaDbServer.h"
#include "RecordingScreens.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "data/OperatorStore.h"
#include "app/AllWindows.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "app/Startup.h"
#include "attendance/CheckInPanel.h"
#include "attendance/FrmAbsensi.h"
#include "attendance/FrmAbsensiFullScreen.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kAdmin = QStringLiteral("Admin");

// Each stored check-in as "code time".
QStringList storedCheckIns()
{
    QStringList rows;
    RecordSet set;
    if (!set.open(QStringLiteral("SELECT Kode, Waktu FROM PRESENSI ORDER BY Waktu")))
        return {QStringLiteral("failed: ") + set.errorText()};
    while (set.next())
        rows << set.value(0).toString() + QLatin1Char(' ')
                    + set.value(1).toDateTime().toString(QStringLiteral("HH:mm:ss"));
    return rows;
}

// What the operator types goes to the control that has the keys, whichever it is.
void typeAtTheFocus(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    if (!text.isEmpty())
        QTest::keyClicks(focus, text);
}

void pressEnterAtTheFocus()
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_Return);
}

} // namespace

// The desk and the kiosk while the MariaDB server is stopped and started again: after
// each message the keys are back in the window the operator looks at, so a scan is never
// checked in by a window behind the kiosk. The test starts a server of its own, as it
// stops and starts it.
class TestServerKiosk : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server;
    std::unique_ptr<TempDatabase> m_temp;
    RecordingScreens m_screens;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    FrmAbsensiFullScreen *kiosk() const
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<FrmAbsensiFullScreen *>(top))
                if (found->isVisible())
                    return found;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
        installFontSubstitutions();
        setStartupScreens(&m_screens);
        registerAllWindows();
        m_temp = std::make_unique<TempDatabase>();
        useServerKind(m_server, kUser, kPassword);
        ConnectMySqlAndPrepare();
        QVERIFY(mainConnection() && mainConnection()->isOpen());
        programState().MainConnection.reset();
        m_temp.reset();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        useHomeFolder(m_temp->folder() + QStringLiteral("/home"));
        m_seams = TestSeams::install();
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(8, 0, 0));
        useServerKind(m_server, kUser, kPassword);
        OpenDatabaseConnection();
        QVERIFY(mainConnection() && mainConnection()->isOpen());
        for (const char *table : {"MASTERUSER", "MASTERPELANGGAN", "PRESENSI"})
            QVERIFY(executeSql(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        QStringList rights;
        for (const OperatorRight &right : operatorRights())
            rights << QLatin1String(right.column);
        QVERIFY(grantRights(kAdmin, rights));
        for (const char *kode : {"C2", "C3"})
            QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                              {{Col::Kode, kode}, {Col::Nama, "Anggota"}, {Col::Alamat, "Jl."}}));
        m_main = openMainWindowAs(kAdmin, QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
        programState().EditionWord = QStringLiteral("umum");
        // As the window manager does when a box closes: it never falls back to the kiosk,
        // which has no taskbar entry, and activates the main window instead.
        m_seams.messages->beforeAnswer = [this] {
            m_main->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), m_main);
        };
    }

    void cleanup()
    {
        if (!m_server.isRunning())
            QVERIFY(m_server.restart());
        closeWindows({QStringLiteral("FrmAbsensiFullScreen"), QStringLiteral("FrmUtama")});
        flushDeletes();
        m_main = nullptr;
        programState().MainConnection.reset();
        m_temp.reset();
    }

    void cleanupTestCase()
    {
        setStartupScreens(nullptr);
        resetProgramState();
        m_server.stop();
    }

    // The connection cut as the check-in's row, or its commit, goes to the server: the
    // check-in says the connection was lost and keeps the code, and the next Enter stores
    // it on a new one.
    void aCheckInCutAtItsWriteIsSaid_data()
    {
        QTest::addColumn<int>("afterBegin");
        QTest::newRow("the row") << 1;
        QTest::newRow("the commit") << 2;
    }

    void aCheckInCutAtItsWriteIsSaid()
    {
        QFETCH(int, afterBegin);
        CutProxy proxy;
        QString error;
        QVERIFY2(proxy.start(m_server.port(), &error), qPrintable(error));
        programState().MySqlPort = QString::number(proxy.port());
        proxy.arm(0);
        QVERIFY(OpenDatabaseConnection());
        m_main->dispatch(QStringLiteral("presensi"));
        auto *desk = qobject_cast<FrmAbsensi *>(
            m_main->findChildWindow(QStringLiteral("FrmAbsensi")));
        QVERIFY(desk);
        QLineEdit *box = desk->panel()->codeBox();
        QTRY_COMPARE(QApplication::focusWidget(), box);

        // One check-in through the proxy finds where its transaction begins: the row and
        // the commit follow.
        proxy.arm(0);
        typeAtTheFocus(QStringLiteral("C2"));
        pressEnterAtTheFocus();
        QCOMPARE(storedCheckIns(), QStringList{"C2 08:00:00"});
        int beginAt = 0;
        for (const QString &line : proxy.commandLog())
            if (line.endsWith(QLatin1String(" 03 BEGIN WORK")))
                beginAt = line.section(QLatin1Char(' '), 0, 0).toInt();
        QVERIFY2(beginAt > 0, qPrintable(proxy.commandLog().join(QLatin1Char('\n'))));

        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(8, 1, 0));
        proxy.arm(beginAt + afterBegin, CutProxy::Cut::Before);
        typeAtTheFocus(QStringLiteral("C3"));
        pressEnterAtTheFocus();
        QVERIFY(proxy.cutDone());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().title, QStringLiteral("Koneksi Gagal"));
        QVERIFY2(m_seams.messages->shown.first().text.startsWith(
                     QLatin1String("koneksi ke database terputus")),
                 qPrintable(m_seams.messages->shown.first().text));
        QCOMPARE(box->text(), QStringLiteral("C3"));
        QCOMPARE(storedCheckIns(), QStringList{"C2 08:00:00"});
        QCOMPARE(desk->panel()->rows()->rowCount(), 1);

        QTRY_COMPARE(QApplication::focusWidget(), box);
        pressEnterAtTheFocus();
        QCOMPARE(storedCheckIns(), (QStringList{"C2 08:00:00", "C3 08:01:00"}));
        QCOMPARE(box->text(), QString());
        QCOMPARE(desk->panel()->rows()->rowCount(), 2);
        QCOMPARE(m_seams.messages->shown.size(), 1);
        proxy.stop();
    }

    void theScanAfterAMessageLandsInTheKiosk()
    {
        m_main->dispatch(QStringLiteral("presensi"));
        auto *desk = qobject_cast<FrmAbsensi *>(m_main->findChildWindow(QStringLiteral("FrmAbsensi")));
        QVERIFY(desk);
        QTRY_COMPARE(QApplication::focusWidget(), desk->panel()->codeBox());
        m_server.stop();

        typeAtTheFocus(QStringLiteral("C2"));
        pressEnterAtTheFocus();
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(desk->panel()->codeBox()->text(), QStringLiteral("C2"));

        QTest::mouseClick(desk->panel()->link(), Qt::LeftButton, {},
                          desk->panel()->link()->rect().center());
        FrmAbsensiFullScreen *shown = kiosk();
        QVERIFY(shown);
        // Its first fill, at its activation, found the server gone and said so; the keys
        // are back in its box.
        QTRY_COMPARE(m_seams.messages->shown.size(), 2);
        QTRY_COMPARE(QApplication::activeWindow(), shown);
        QTRY_COMPARE(QApplication::focusWidget(), shown->panel()->codeBox());

        typeAtTheFocus(QStringLiteral("C3"));
        pressEnterAtTheFocus();
        QCOMPARE(m_seams.messages->shown.size(), 3);
        QTRY_COMPARE(QApplication::activeWindow(), shown);
        QTRY_COMPARE(QApplication::focusWidget(), shown->panel()->codeBox());
        QCOMPARE(shown->panel()->codeBox()->text(), QStringLiteral("C3"));
        // The box's return is no activation of the kiosk: no fill ran, nothing more said.
        QCOMPARE(m_seams.messages->shown.size(), 3);

        QString error;
        QVERIFY2(m_server.restart(&error), qPrintable(error));
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(8, 5, 30));
        pressEnterAtTheFocus();
        QCOMPARE(storedCheckIns(), QStringList{"C3 08:05:30"});
        QCOMPARE(shown->panel()->codeBox()->text(), QString());
        QCOMPARE(shown->panel()->rows()->rowCount(), 1);
        QCOMPARE(shown->panel()->rows()->cell(0, 1), QStringLiteral("C3"));
        QCOMPARE(desk->panel()->codeBox()->text(), QStringLiteral("C2"));
        QCOMPARE(m_seams.messages->shown.size(), 3);
    }
};

QTEST_MAIN(TestServerKiosk)
#include "tst_serverkiosk.moc"
