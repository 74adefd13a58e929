#include "app/AaAbout.h"
#include "app/ProgramState.h"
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
    }

    void showsTitleAndWhatTheProgramIs()
    {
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
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        QTRY_VERIFY(about.isNull()); // OK closes it
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
