#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Connection;

// The names of the operators in stored order; nothing when the list is unreadable.
std::optional<QStringList> operatorNames(Connection &connection);

// The operator a typed name logs in as, letter case aside, and its stored password.
struct StoredLogin
{
    QString name;
    QString password;
};
std::optional<StoredLogin> storedLogin(Connection &connection, const QString &typedName);

// Stores hash as the password of the operator of name.
bool replacePassword(Connection &connection, const QString &name, const QString &hash);

// The first operator of a new database, with every one of rights set to rightValue.
bool insertFirstOperator(Connection &connection, const QString &name, const QString &hash,
                         const QStringList &rights, const QVariant &rightValue);

// The operator's row, by column name in lower case; nothing when it cannot be read.
std::optional<QHash<QString, QVariant>> operatorRow(Connection &connection,
                                                    const QString &name);
