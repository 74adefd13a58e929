#pragma once

#include <QString>
#include <QVariant>

// A right is stored as text: granted only when it reads true.
inline QString rightText(bool granted)
{
    return granted ? QStringLiteral("True") : QStringLiteral("False");
}

// Whether a stored right converts to the Boolean true: "True" in any letter case, or a
// decimal number other than zero ("1", "-1", "2.5"). "False", zero, the empty text and
// any other text grant nothing.
// Blanks: a number may have blanks around it, the words may not (" True" grants nothing).
bool isGranted(const QString &stored);
// The same for a column's value; null grants nothing.
bool isGranted(const QVariant &stored);
