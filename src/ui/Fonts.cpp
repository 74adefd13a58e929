#include "ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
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

} // namespace

void installFontSubstitutions()
{
    for (const auto &m : mappings())
        QFont::insertSubstitutions(QString::fromLatin1(m.windowsName), m.faces);
}

QString installedFace(const QString &windowsName)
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

QFont sizedFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
