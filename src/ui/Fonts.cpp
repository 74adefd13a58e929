#include "ui/Fonts.h"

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
    static const QList<Mapping> table = {
        {"Arial", {QStringLiteral("Liberation Sans")}},
        {"MS Sans Serif", {QStringLiteral("Liberation Sans")}},
        {"Microsoft Sans Serif", {QStringLiteral("Liberation Sans")}},
        {"Times New Roman", {QStringLiteral("Liberation Serif")}},
        {"Courier New", {QStringLiteral("Liberation Mono")}},
        {"Tahoma", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {"Verdana", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        // Arial Black is a heavy, wide face; DejaVu Sans is the widest one installed.
        {"Arial Black", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
    };
    return table;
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
    knownFaces().clear();
    for (const auto &m : mappings())
        QFont::insertSubstitutions(QString::fromLatin1(m.windowsName), m.faces);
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
