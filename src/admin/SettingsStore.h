#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Connection;

// The statement that reads the value of a setting, bound to the setting's kind.
QString settingValueStatement();

// The value of the setting of a kind ("AutoKode", "TitleBar"...); nothing when no such
// setting can be read. A stored NULL is a null value.
std::optional<QVariant> settingValue(Connection &connection, const QString &kind);

// The setting's value as text, a NULL giving the empty text.
std::optional<QString> settingText(Connection &connection, const QString &kind);

// The three receipt header lines (Nilai01 to Nilai03 of the "Header" setting), a NULL
// giving the empty text; nothing when there is no such row or it cannot be read.
std::optional<QStringList> headerLines(Connection &connection);
