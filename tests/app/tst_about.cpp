/*
 * Exercises the about dialog by building a real one, showing it and looking up its labels, text
 * box and button by object name. The texts it expects come from programState(), which initTestCase
 * fills once and which the tests share, so a test that changes it has to put it back. The dialogs
 * are held in QPointers, and a test ends by seeing its dialog destroyed, through OK, through
 * close() or by deleting it.
 */
#include "app/AaAbout.h"
#include "frames/ProgramState.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        resetProgramState();
        programState().BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
        programState().ThemeNumber = 1;
        // The two leading blanks matter: the name label must still read "Tirvalo Versi 10 April
        // 2014", with one blank after the first word.
        programState().VersionText = QStringLiteral("  Versi 10 April 2014");
    }

    void showsTitleAndWhatTheProgramIs()
    {
        // The pointer turns null once the dialog is destroyed, which is how the last check can
        // tell destroyed from merely hidden.
        QPointer<AaAbout> about = new AaAbout;
        about->show();
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        auto *title = about->findChild<QLabel *>(QStringLiteral("TxtJudul"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("TIRVALO VIDAVA [VEDARUZ]"));
        QCOMPARE(title->font().family(), QStringLiteral("Verdana"));
        QVERIFY(title->font().bold());
        QVERIFY(about->rect().contains(title->geometry()));
        auto *text = about->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        QVERIFY(text && text->isReadOnly());
        QCOMPARE(text->toPlainText(), AaAbout::aboutText());
        QVERIFY(!text->toPlainText().contains(QStringLiteral("http")));
        QCOMPARE(about->palette().color(QPalette::Window), aaaaTheme().PictureTransaksi());
        auto *ok = about->findChild<BubbleButton *>(QStringLiteral("CmdOK"));
        QVERIFY(ok);
        QCOMPARE(ok->Caption(), QStringLiteral("OK"));
        QVERIFY(about->rect().contains(ok->geometry())); // not cut off at the bottom
        // QTRY_VERIFY below keeps the event loop running until the pointer is null, so a deletion
        // that happens later than the click still counts.
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        QTRY_VERIFY(about.isNull()); // OK closes it
    }

    // Between the title and the text: the program and its build's version, and its use.
    void twoLinesUnderTheTitle()
    {
        QPointer<AaAbout> about = new AaAbout;
        about->show();
        auto *title = about->findChild<QLabel *>(QStringLiteral("TxtJudul"));
        auto *text = about->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        auto *name = about->findChild<QLabel *>(QStringLiteral("Label1"));
        auto *purpose = about->findChild<QLabel *>(QStringLiteral("Label2"));
        QVERIFY(title && text && name && purpose);
        QCOMPARE(name->text(), QStringLiteral("Tirvalo Versi 10 April 2014"));
        QCOMPARE(purpose->text(), QStringLiteral("Untuk toko persewaan tabung gas"));
        // Strict comparisons from top to bottom, so the four widgets may neither overlap nor share
        // an edge row.
        QVERIFY(title->geometry().bottom() < name->geometry().top());
        QVERIFY(name->geometry().bottom() < purpose->geometry().top());
        QVERIFY(purpose->geometry().bottom() < text->geometry().top());
        for (QLabel *label : {name, purpose}) {
            QVERIFY(label->isVisible());
            // Each shows whole on its one line.
            const QFontMetrics metrics(label->font());
            QVERIFY(metrics.horizontalAdvance(label->text()) <= label->width());
            QVERIFY(metrics.height() <= label->height());
        }
        about->close();
        QTRY_VERIFY(about.isNull());
    }

    // Another build's version is the one shown.
    void versionComesFromTheBuild()
    {
        programState().VersionText = QStringLiteral("Versi 2");
        QPointer<AaAbout> about = new AaAbout;
        auto *name = about->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Tirvalo Versi 2"));
        // Restores the text set in initTestCase, because twoLinesUnderTheTitle compares against it
        // and reads the same shared state.
        programState().VersionText = QStringLiteral("  Versi 10 April 2014");
        // This dialog was never shown or closed, so the test destroys it itself.
        delete about;
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
