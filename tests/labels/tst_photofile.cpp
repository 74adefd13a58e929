/*
 * Checks that a photo file is recognised by its contents and turned into a picture. The tests
 * write generated bytes into one temporary folder, then ask photoKindOf() for the kind or
 * readPhoto() for the picture, which arrives through a callback tied to a context object. The
 * process seams, installed anew before each test row, record the programs that readPhoto() runs; a
 * test either lets them really start or ends a recorded run by hand. A null picture is the answer
 * "no photo", while an empty optional means that no answer has come.
 */
#include "Metafiles.h"
#include "TestSeams.h"

#include "labels/PhotoFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// Lets PhotoKind travel as a test column through Qt's type system; the macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PhotoKind)

namespace {

const QString kWmfProgram = QStringLiteral("/usr/bin/wmf2gd");
const QString kEmfProgram = QStringLiteral("/usr/bin/emf2svg-conv");

// Four colours, one a quarter, so that a picture drawn upside down or mirrored shows.
QImage quarters()
{
    // Unequal sides of 40 by 30 show a picture stretched or turned by 90 degrees; the colours
    // change at x 20 and y 15.
    QImage photo(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, y < 15 ? (x < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                        : (x < 20 ? qRgb(0, 160, 0) : qRgb(255, 255, 0)));
    return photo;
}

// The colour near the middle of each quarter, top-left, top-right, bottom-left, bottom-right.
QList<QRgb> quarterColours(const QImage &picture)
{
    // For the stored 40 by 30 picture the sample points are x 10 and 30, y 7 and 22, well away
    // from the borders, where a scaled drawing may blend colours. The alpha bits are set so that
    // the values can be compared with the opaque ones of qRgb().
    QList<QRgb> colours;
    for (double fy : {0.25, 0.75})
        for (double fx : {0.25, 0.75})
            colours << (picture.pixel(int(picture.width() * fx), int(picture.height() * fy))
                        | 0xff000000u);
    return colours;
}

// Each channel may be off by up to 39, so smoothing or rounding in the drawing passes, while no
// two of the quarter colours match each other.
bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40
           && qAbs(qBlue(a) - qBlue(b)) < 40;
}

} // namespace

// A member's photo read from its file: pictures at once, metafiles through the system's
// programs, which may be missing.
class TestPhotoFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    TestSeams m_seams;

    // Gives an empty path when the file can't be opened or is written short. The folder lasts for
    // all tests, so a name used again, such as foto, replaces the older file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }
    // What readPhoto hands over, waited for.
    std::optional<QImage> read(const QString &file, const QStringList &folders)
    {
        std::optional<QImage> got;
        // Declared after got and so destroyed before it: an answer later than the 20 seconds finds
        // its context gone and can't write into a dead variable.
        QObject context;
        readPhoto(file, &context, [&got](const QImage &picture) { got = picture; }, folders);
        // The caller checks what came; a reader that never answers leaves it empty.
        (void)QTest::qWaitFor([&got] { return got.has_value(); }, 20000);
        return got;
    }

private slots:
    void init() { m_seams = TestSeams::install(); }

    void kindsByTheirFirstBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PhotoKind>("kind");
        QByteArray bmp;
        {
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            quarters().save(&buffer, "BMP");
        }
        QTest::newRow("wmf, placeable") << "a.wmf" << windowsMetafile(quarters())
                                        << PhotoKind::WindowsMetafile;
        QTest::newRow("wmf, bare") << "b.wmf" << windowsMetafile(quarters(), false)
                                   << PhotoKind::WindowsMetafile;
        QTest::newRow("emf") << "c.emf" << enhancedMetafile(quarters())
                             << PhotoKind::EnhancedMetafile;
        // The ending of the name must not decide: here enhanced metafile bytes come under .jpg,
        // and the next row puts a bitmap under .wmf.
        QTest::newRow("an emf named .jpg") << "d.jpg" << enhancedMetafile(quarters())
                                           << PhotoKind::EnhancedMetafile;
        QTest::newRow("a bitmap named .wmf") << "e.wmf" << bmp << PhotoKind::Picture;
        QTest::newRow("text named .emf") << "f.emf" << QByteArray("bukan gambar")
                                         << PhotoKind::None;
        QTest::newRow("an svg is no photo")
            << "g.svg" << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
                                     "height=\"4\"/>")
            << PhotoKind::None;
    }

    void kindsByTheirFirstBytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(PhotoKind, kind);
        const QString path = write(name, bytes);
        QVERIFY(!path.isEmpty());
        QCOMPARE(photoKindOf(path), kind);
    }

    void metafilesAreDrawnByTheSystemsPrograms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("program");
        QTest::newRow("wmf, placeable") << windowsMetafile(quarters()) << kWmfProgram;
        QTest::newRow("wmf, bare") << windowsMetafile(quarters(), false) << kWmfProgram;
        QTest::newRow("emf") << enhancedMetafile(quarters()) << kEmfProgram;
    }

    void metafilesAreDrawnByTheSystemsPrograms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, program);
        // A machine without the converter is skipped, not failed. The full path is compared below,
        // so the search through metafileProgramFolders() has to end at this same file in /usr/bin.
        if (!QFileInfo(program).isExecutable())
            QSKIP("the system has no program that draws this metafile");
        m_seams.processes->runsReallyStart = true;
        const QString path = write(QStringLiteral("foto"), bytes);
        const std::optional<QImage> picture = read(path, metafileProgramFolders());
        QVERIFY(picture && !picture->isNull());
        QCOMPARE(m_seams.processes->runs.size(), 1);
        QCOMPARE(m_seams.processes->runs.first().program, program);
        QVERIFY(m_seams.processes->runs.first().arguments.contains(path));
        // Drawn larger than stored, in its own proportions and the right way up.
        QVERIFY(picture->width() >= 400);
        // The stored picture is 4 to 3, so width times 3 equals height times 4: 400 by 300 gives
        // 1200 on both sides. The slack of 12 allows 4 pixels of width or 3 of height for
        // rounding.
        QVERIFY(qAbs(picture->width() * 3 - picture->height() * 4) <= 12);
        const QList<QRgb> colours = quarterColours(*picture);
        const QList<QRgb> expected{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 160, 0),
                                   qRgb(255, 255, 0)};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(near(colours.at(i), expected.at(i)),
                     qPrintable(QStringLiteral("quarter %1: %2").arg(i).arg(colours.at(i), 0,
                                                                            16)));
    }

    // Without the program nothing is started and there is no photo.
    void aMissingProgramGivesNoPhoto()
    {
        QTemporaryDir empty;
        for (const QByteArray &bytes : {windowsMetafile(quarters()), enhancedMetafile(quarters())}) {
            const QString path = write(QStringLiteral("foto"), bytes);
            const std::optional<QImage> picture = read(path, {empty.path()});
            QVERIFY(picture && picture->isNull());
        }
        QVERIFY(m_seams.processes->runs.isEmpty());
    }

    // A program that fails, or leaves nothing readable, gives no photo either.
    void aFailingProgramGivesNoPhoto()
    {
        QTemporaryDir programs;
        for (const QString &name : {QStringLiteral("wmf2gd"), QStringLiteral("emf2svg-conv")}) {
            QFile script(programs.filePath(name));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nexit 0\n");
            // Closed before any start, because Linux refuses to execute a file that is still open
            // for writing.
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
        const QString wmf = write(QStringLiteral("a.wmf"), windowsMetafile(quarters()));
        std::optional<QImage> got;
        QObject context;
        readPhoto(wmf, &context, [&got](const QImage &picture) { got = picture; },
                  {programs.path()});
        QCOMPARE(m_seams.processes->runs.size(), 1);
        QCOMPARE(m_seams.processes->runs.first().program, programs.filePath("wmf2gd"));
        // The run is only recorded at this point, so no answer may come until endRun() ends it,
        // here as a failure.
        QVERIFY(!got);
        m_seams.processes->endRun(0, 1);
        QVERIFY(got && got->isNull());

        // Ending well without drawing anything is no photo.
        m_seams.processes->runsReallyStart = true;
        const QString emf = write(QStringLiteral("b.emf"), enhancedMetafile(quarters()));
        const std::optional<QImage> drawn = read(emf, {programs.path()});
        QVERIFY(drawn && drawn->isNull());
    }

    // A window gone before the drawing came back hears nothing of it.
    void nothingReachesAContextGone()
    {
        QTemporaryDir programs;
        QFile script(programs.filePath(QStringLiteral("wmf2gd")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        const QString wmf = write(QStringLiteral("a.wmf"), windowsMetafile(quarters()));
        bool called = false;
        auto *context = new QObject;
        readPhoto(wmf, context, [&called](const QImage &) { called = true; }, {programs.path()});
        // The order matters: the context goes while the run is still open, and the run then ends
        // well, so a callback kept alive would set called.
        delete context;
        m_seams.processes->endRun(0, 0);
        QVERIFY(!called);
    }

    // Pictures are read before readPhoto returns, and no program runs.
    void picturesAreReadAtOnce()
    {
        const QString bmp = m_folder.filePath(QStringLiteral("foto.bmp"));
        QVERIFY(quarters().save(bmp, "BMP"));
        std::optional<QImage> got;
        QObject context;
        readPhoto(bmp, &context, [&got](const QImage &picture) { got = picture; });
        // No event loop turns between the call and this check, so got can only have been filled
        // inside readPhoto().
        QVERIFY(got && !got->isNull());
        QCOMPARE(got->size(), QSize(40, 30));
        QCOMPARE(got->pixel(0, 0) | 0xff000000u, qRgb(255, 0, 0));
        QVERIFY(m_seams.processes->runs.isEmpty());
    }
};

QTEST_MAIN(TestPhotoFile)
#include "tst_photofile.moc"
