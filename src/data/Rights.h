#pragma once

#include <QString>

// A right is stored as text: granted only when it reads true.
inline QString rightText(bool granted)
{
    return granted ? QStringLiteral("True") : QStringLiteral("False");
}

inline bool isGranted(const QString &stored)
{
    return stored.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}
