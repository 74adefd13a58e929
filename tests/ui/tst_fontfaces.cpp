#include "ui/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The system's own faces, added by the test as if the program shipped them.
const QString kLiberationSans =
    QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString kWineTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

} // namespace

// The face that stands for a Windows name follows the fonts installed at the time of
// asking, however often it was asked before. The program starts with no system fonts at
// all (an empty font configuration), so that only the fonts the test adds exist.
class TestFontFaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFile::exists(kLiberationSans) || !QFile::exists(kDejaVuSans)
            || !QFile::exists(kWineTahoma))
            QSKIP("the free faces are not installed here");
        if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
            QSKIP("the system fonts could not be hidden");
    }

    void facesAddedLaterAreFound()
    {
        // Asked twice while missing: an answer remembered must not outlive the change.
        QCOMPARE(installedFace(QStringLiteral("Arial")), QStringLiteral("Arial"));
        QCOMPARE(installedFace(QStringLiteral("Arial")), QStringLiteral("Arial"));
        QCOMPARE(installedFace(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));

        const int liberation = QFontDatabase::addApplicationFont(kLiberationSans);
        QVERIFY(liberation >= 0);
        QCOMPARE(installedFace(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
        QCOMPARE(installedFace(QStringLiteral("Tahoma")), QStringLiteral("Liberation Sans"));

        // The first choice, once there, wins over the fallback found before.
        QCOMPARE(installedFace(QStringLiteral("Verdana")), QStringLiteral("Liberation Sans"));
        const int dejaVu = QFontDatabase::addApplicationFont(kDejaVuSans);
        QVERIFY(dejaVu >= 0);
        QCOMPARE(installedFace(QStringLiteral("Verdana")), QStringLiteral("DejaVu Sans"));
        QCOMPARE(installedFace(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
        // Tahoma without its twin takes the narrower face, which the windows' boxes hold.
        QCOMPARE(installedFace(QStringLiteral("Tahoma")), QStringLiteral("Liberation Sans"));

        // Its twin, once there, is Tahoma itself.
        const int tahoma = QFontDatabase::addApplicationFont(kWineTahoma);
        QVERIFY(tahoma >= 0);
        QCOMPARE(installedFace(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
        QVERIFY(QFontDatabase::removeApplicationFont(tahoma));
        QCOMPARE(installedFace(QStringLiteral("Tahoma")), QStringLiteral("Liberation Sans"));

        QVERIFY(QFontDatabase::removeApplicationFont(dejaVu));
        QCOMPARE(installedFace(QStringLiteral("Verdana")), QStringLiteral("Liberation Sans"));
        QVERIFY(QFontDatabase::removeApplicationFont(liberation));
        QCOMPARE(installedFace(QStringLiteral("Arial")), QStringLiteral("Arial"));
    }

    void unknownNamesComeBackAsGiven_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << QStringLiteral("Wingdings");
        QTest::newRow("other case of the same") << QStringLiteral("WINGDINGS");
        QTest::newRow("empty") << QString();
    }

    void unknownNamesComeBackAsGiven()
    {
        QFETCH(QString, name);
        QCOMPARE(installedFace(name), name);
        QCOMPARE(installedFace(name), name);
    }

    // Last, as it adds faces for good: the program's set-up adds the Tahoma twin that
    // fontconfig does not list, and Tahoma, plain or bold, is drawn in its own face.
    void setUpDrawsTahomaInItsTwin()
    {
        installFontSubstitutions();
        QCOMPARE(installedFace(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
        for (const bool bold : {false, true}) {
            const QFontInfo info(QFont(QStringLiteral("Tahoma"), 9, bold ? QFont::Bold
                                                                         : QFont::Normal));
            QCOMPARE(info.family(), QStringLiteral("Tahoma"));
            QCOMPARE(info.styleName(), bold ? QStringLiteral("Bold") : QStringLiteral("Regular"));
        }
    }
};

int main(int argc, char *argv[])
{
    // A font configuration naming no font folder hides every system font.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                   "<fontconfig><cachedir>");
        file.write(dir.filePath(QStringLiteral("cache")).toUtf8());
        file.write("</cachedir></fontconfig>\n");
        file.close();
    }
    qputenv("FONTCONFIG_FILE", config.toLocal8Bit());
    QApplication app(argc, argv);
    TestFontFaces test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontfaces.moc"
