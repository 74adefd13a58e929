#include "ui/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The system's own faces, added by the test as if the program shipped them.
const QString kLiberationSans =
    QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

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
        if (!QFile::exists(kLiberationSans) || !QFile::exists(kDejaVuSans))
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
        const int dejaVu = QFontDatabase::addApplicationFont(kDejaVuSans);
        QVERIFY(dejaVu >= 0);
        QCOMPARE(installedFace(QStringLiteral("Tahoma")), QStringLiteral("DejaVu Sans"));
        QCOMPARE(installedFace(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));

        QVERIFY(QFontDatabase::removeApplicationFont(dejaVu));
        QCOMPARE(installedFace(QStringLiteral("Tahoma")), QStringLiteral("Liberation Sans"));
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
