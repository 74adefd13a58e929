#include "ui/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace {

struct Mapping
{
    const char *windowsName;
    QStringList faces;
};

const QList<Mapping> &mappings()
{
    // A face of the same metrics comes first. Where there is none, the narrowest face that
    // keeps the look: the windows' boxes were sized for the Windows faces, and a wider
    // stand-in cuts their texts.
    static const QList<Mapping> table = {
        {"Arial", {QStringLiteral("Liberation Sans")}},
        // MS Sans Serif's bitmaps are narrower than Arial's widths at every size:
        // Liberation Sans cuts a "TUNAI+KREDIT" or a "TOTAL ITEM :" that Windows showed.
        {"MS Sans Serif",
         {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")}},
        {"Microsoft Sans Serif", {QStringLiteral("Liberation Sans")}},
        {"Times New Roman", {QStringLiteral("Liberation Serif")}},
        {"Courier New", {QStringLiteral("Liberation Mono")}},
        {"Tahoma",
         {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
          QStringLiteral("DejaVu Sans")}},
        // DejaVu Sans comes near Verdana's widths.
        {"Verdana", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        // Arial Black is a heavy, wide face; DejaVu Sans comes nearest in width and weight.
        {"Arial Black", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
    };
    return table;
}

// Wine's Tahoma has Tahoma's metrics, but its package puts it where fontconfig does not
// look. (Its MS Sans Serif holds a single bitmap size, so it stands for no size but one.)
const char *const kTahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                    "/usr/share/wine/fonts/tahomabd.ttf"};

void addTahoma()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    for (const char *file : kTahomaFiles)
        if (QFile::exists(QLatin1String(file)))
            QFontDatabase::addApplicationFont(QLatin1String(file));
}

// Asking the font database goes to fontconfig each time, and the windows and the printed
// pages ask on every text; the answers hold until the installed fonts change.
QHash<QString, QString> &knownFaces()
{
    static QHash<QString, QString> known;
    return known;
}

QString lookUpFace(const QString &windowsName)
{
    for (const auto &m : mappings()) {
        if (windowsName.compare(QLatin1String(m.windowsName), Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &face : m.faces)
            if (QFontDatabase::hasFamily(face))
                return face;
    }
    return windowsName;
}

// Forgets the answers whenever fonts are added or removed, by the program or the system.
void watchFontChanges()
{
    static bool watching = false;
    if (watching || !qGuiApp)
        return;
    watching = true;
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                     [] { knownFaces().clear(); });
    QObject::connect(qGuiApp, &QObject::destroyed, [] {
        knownFaces().clear();
        watching = false;
    });
}

} // namespace

void installFontSubstitutions()
{
    addTahoma();
    knownFaces().clear();
    for (const auto &m : mappings()) {
        const QString name = QString::fromLatin1(m.windowsName);
        QStringList others = m.faces;
        others.removeAll(name); // found by its own name when installed
        QFont::insertSubstitutions(name, others);
    }
    // A control the windows give no font has the Windows dialog font, as they were laid
    // out for; the desktop's default is wider and cuts their texts.
    QApplication::setFont(sizedFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QString installedFace(const QString &windowsName)
{
    // Without an application there is nothing to be told of changes by: ask every time.
    if (!qGuiApp)
        return lookUpFace(windowsName);
    watchFontChanges();
    auto found = knownFaces().constFind(windowsName);
    if (found == knownFaces().constEnd())
        found = knownFaces().insert(windowsName, lookUpFace(windowsName));
    return found.value();
}

QFont sizedFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
