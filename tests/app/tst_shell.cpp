#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "frames/Windows.h"

#include <QtTest>

// The shell that working windows reach: present only while the main window is the
// remembered single instance, and the registry of ribbon keys behind it.
class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void noMainWindowNoShell()
    {
        QVERIFY(!Windows::find<FrmUtama>());
        QCOMPARE(shell(), nullptr);
    }

    void shellLastsWhileTheMainWindowIsRemembered()
    {
        FrmUtama *main = Windows::instance<FrmUtama>();
        QCOMPARE(shell(), static_cast<Shell *>(main));
        QCOMPARE(shell()->shellWindow(), static_cast<QWidget *>(main));
        QCOMPARE(shell()->workingArea(), main->mdiArea());
        shell()->setEnabledForInput(false);
        QVERIFY(!main->isEnabledForInput());
        shell()->setEnabledForInput(true);
        // Unloaded means gone at once, although the widget is deleted later.
        Windows::unload<FrmUtama>();
        QCOMPARE(shell(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(shell(), nullptr);
    }

    void registeredKeysMatchInLetterCase_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("className");
        QTest::newRow("registered") << "shelltest" << "ShellTestWindow";
        QTest::newRow("other letter case") << "ShellTest" << "";
        QTest::newRow("unknown") << "nothing" << "";
    }

    void registeredKeysMatchInLetterCase()
    {
        QFETCH(QString, key);
        QFETCH(QString, className);
        registerWorkingWindow(QStringLiteral("shelltest"), QStringLiteral("ShellTestWindow"),
                              [] { return new QWidget; });
        const WindowRegistration *found = registeredWindow(key);
        QCOMPARE(found ? found->className : QString(), className);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
