#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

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

// The "Header" setting's Nilai01 to Nilai20 (index 0 is Nilai01), as the printouts take
// them: a NULL as a null value; nothing when there is no such row or it cannot be read.
std::optional<QVariantList> headerRow(Connection &connection);

// The named columns of the setting of a kind, a NULL as a null value; nothing when there
// is no such row or it cannot be read.
std::optional<QVariantList> settingValues(Connection &connection, const QString &kind,
                                          const QStringList &columns);

// Why a save without a connection failed.
QString notConnectedReason();

// How a save of a setting ended.
struct SettingSave
{
    bool saved = false;
    QString error; // why not, in plain words
};

// Stores the values in the named columns of the setting of a kind, as given: the row is
// added first when there is none. Saved only when the write reached the row; a failure
// leaves no added row behind.
SettingSave saveSetting(Connection &connection, const QString &kind,
                        const QList<std::pair<QString, QString>> &values);
