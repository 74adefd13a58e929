#include "ui/Fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

void installFontSubstitutions()
{
    struct Mapping
    {
        const char *windowsName;
        QStringList faces;
    };
    const Mapping mappings[] = {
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
    for (const auto &m : mappings)
        QFont::insertSubstitutions(QString::fromLatin1(m.windowsName), m.faces);
}

QFont sizedFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
