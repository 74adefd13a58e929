#pragma once

#include "data/Lookup.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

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
// The look-up of a typed name: no operator of that name is not a read that failed.
using LoginLookup = Lookup<StoredLogin>;
LoginLookup storedLogin(Connection &connection, const QString &typedName);

// Stores hash as the password of the operator of name.
bool replacePassword(Connection &connection, const QString &name, const QString &hash);

// The first operator of a new database, with every one of rights set to rightValue.
bool insertFirstOperator(Connection &connection, const QString &name, const QString &hash,
                         const QStringList &rights, const QVariant &rightValue);

// An operator's row: its values by column name in lower case.
using OperatorValues = QHash<QString, QVariant>;
// The operator's row; none when no operator has the name, or why it could not be read.
Lookup<OperatorValues> operatorRow(Connection &connection, const QString &name);

// One right column of MASTERUSER and the editor's box that sets it. Every table of
// rights (the editor, the list, the tests) reads this one.
struct OperatorRight
{
    const char *column;  // as the editor names it; names match letter case aside
    const char *box;     // the check box's name; null for a column no box sets
    const char *caption; // the box's text
    bool shown;          // whether the box lies in the editor's visible area
    const char *group;   // the member-kind group the box sits in; null for none
};

// The 75 right columns, in the order the editor sets them.
const QVector<OperatorRight> &operatorRights();

// What the operator list selects, and what Edit and Delete look an operator up by.
QString operatorListSql();
QString operatorLookupSql();

// The list's 30 cells of every operator row, in stored order: the position, the name,
// the password mark, then the row's columns by position, with the password's left
// empty. Nothing when the table cannot be read.
std::optional<QVector<QStringList>> operatorListRows(Connection &connection);

// Adds an operator; every right false except those ticked (column names). True only
// when the row was added: never beside a name that a typed name would look up.
bool addOperator(Connection &connection, const QString &name, const QString &hash,
                 const QSet<QString> &ticked);

// Rewrites the operator stored under oldName: its name, its rights, and its password
// when a new hash is given. True only when exactly that row was written; never when
// newName is another operator's, as a typed name is looked up.
bool rewriteOperator(Connection &connection, const QString &oldName, const QString &newName,
                     const std::optional<QString> &hash, const QSet<QString> &ticked);

// Deletes the operator of name; true only when a row went.
bool deleteOperator(Connection &connection, const QString &name);
