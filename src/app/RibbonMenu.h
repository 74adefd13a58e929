#pragma once

#include "data/Lookup.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

// The main window's two ribbon layouts and which buttons an operator's rights grant.

enum class MenuLayout { Rental, Full };

struct MenuTab
{
    QString id;
    QString caption;
};

struct MenuButton
{
    QString key;
    QString category;
    QString caption;
    qint16 picture = 0;
};

// The full layout for the brand word "palvessa" in any letter case, else the rental one.
MenuLayout layoutForBrand(const QString &brandWord);
QVector<MenuTab> menuTabs(MenuLayout layout);

// The operator's rights row: column names in lower case to their stored values. Null
// when the row could not be read.
using RightsRow = std::optional<QHash<QString, QVariant>>;

// The buttons granted, in the layout's order. A right is granted only when its column
// converts to true (isGranted); a missing column or an unread row grants nothing.
QVector<MenuButton> menuButtons(MenuLayout layout, const QString &editionWord,
                                const RightsRow &rights);

// Reads the rights row of the named operator on the shared connection: none when no
// operator has the name or nothing is connected, or why the row could not be read.
Lookup<QHash<QString, QVariant>> readRights(const QString &operatorName);
