#include "labels/PhotoFile.h"

#include "base/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>

namespace {

// The longer side of a drawn metafile, in pixels: more than the card's frame and its print
// need, which the photo is stretched to.
constexpr int kDrawnSide = 600;

// The picture kinds a photo may be, besides the metafiles.
bool isPictureFormat(const QByteArray &format)
{
    static const QList<QByteArray> kinds = {"bmp", "dib", "ico", "cur", "gif", "jpeg", "jpg"};
    return kinds.contains(format.toLower());
}

QString programIn(const QStringList &folders, const QString &name)
{
    for (const QString &folder : folders) {
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo program(QDir(folder).filePath(name));
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

// The drawing as large as kDrawnSide allows, its sides in the proportion it was drawn in,
// through Qt's SVG image plugin.
QImage renderSvg(const QString &file)
{
    QImageReader reader(file, "svg");
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    size.scale(kDrawnSide, kDrawnSide, Qt::KeepAspectRatio);
    reader.setScaledSize(size);
    reader.setBackgroundColor(Qt::white);
    const QImage drawn = reader.read();
    if (drawn.isNull())
        return {};
    // What the drawing leaves clear is the white of the paper it was made on.
    QImage image(drawn.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, drawn);
    return image;
}

} // namespace

PhotoKind photoKindOf(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return PhotoKind::None;
    const QByteArray head = in.read(64);
    if (head.size() >= 4 && qFromLittleEndian<quint32>(head.constData()) == 0x9AC6CDD7u)
        return PhotoKind::WindowsMetafile; // with the placeable header
    if (head.size() >= 6) {
        // Without it: kept in memory (1) or on disk (2), a header of nine words, and a
        // version of Windows 3 or 2.
        const quint16 type = qFromLittleEndian<quint16>(head.constData());
        const quint16 words = qFromLittleEndian<quint16>(head.constData() + 2);
        const quint16 version = qFromLittleEndian<quint16>(head.constData() + 4);
        if ((type == 1 || type == 2) && words == 9 && (version == 0x0300 || version == 0x0100))
            return PhotoKind::WindowsMetafile;
    }
    if (head.size() >= 44 && qFromLittleEndian<quint32>(head.constData()) == 1
        && head.mid(40, 4) == QByteArrayLiteral(" EMF"))
        return PhotoKind::EnhancedMetafile;
    in.close();
    QImageReader reader(file);
    return isPictureFormat(reader.format()) ? PhotoKind::Picture : PhotoKind::None;
}

QStringList metafileProgramFolders()
{
    return {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"),
            QStringLiteral("/bin")};
}

void readPhoto(const QString &file, QObject *context, std::function<void(const QImage &)> done,
               const QStringList &programFolders)
{
    const PhotoKind kind = photoKindOf(file);
    if (kind == PhotoKind::Picture || kind == PhotoKind::None) {
        done(kind == PhotoKind::Picture ? QImageReader(file).read() : QImage());
        return;
    }
    const bool windows = kind == PhotoKind::WindowsMetafile;
    // libwmf draws the old metafiles, libemf2svg the enhanced ones; either may be missing.
    const QString program = programIn(programFolders, windows ? QStringLiteral("wmf2gd")
                                                              : QStringLiteral("emf2svg-conv"));
    auto folder = std::make_shared<QTemporaryDir>();
    if (program.isEmpty() || !folder->isValid()) {
        done(QImage());
        return;
    }
    const QString source = QFileInfo(file).absoluteFilePath();
    ProcessRun run;
    run.program = program;
    run.environment = QProcessEnvironment::systemEnvironment();
    QString drawn;
    if (windows) {
        drawn = folder->filePath(QStringLiteral("foto.png"));
        run.arguments = {QStringLiteral("-t"), QStringLiteral("png"),
                         QStringLiteral("--maxwidth=%1").arg(kDrawnSide),
                         QStringLiteral("--maxheight=%1").arg(kDrawnSide),
                         QStringLiteral("--maxpect"), source};
        run.outputFile = drawn;
    } else {
        drawn = folder->filePath(QStringLiteral("foto.svg"));
        run.arguments = {QStringLiteral("-i"), source, QStringLiteral("-o"), drawn};
        run.outputFile = QProcess::nullDevice();
    }
    QPointer<QObject> alive(context);
    Seams::processes().start(run, [alive, folder, drawn, windows, done](int exitCode) {
        if (!alive)
            return;
        QImage picture;
        if (exitCode == 0)
            picture = windows ? QImage(drawn, "PNG") : renderSvg(drawn);
        done(picture);
    });
}
