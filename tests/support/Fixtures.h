#pragma once

#include "TestSeams.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Small fixtures every test of a subsystem starts from: rows stored as a user left
// them, an operator's rights, answers to the coming boxes, windows opened and closed.

// Stores one row of the named columns, each value bound; a null value stores NULL.
bool insertRow(const QString &table, const QVariantMap &values);
// The row of the defaults with the overriding fields put over them.
bool insertRow(const QString &table, QVariantMap defaults, const QVariantMap &overrides);

// The shop's name, street and town that the printouts head their sheets with; a null
// value stores NULL.
bool storeShopHeader(const QVariant &name = QStringLiteral(" Toko Gas Makmur "),
                     const QVariant &street = QStringLiteral("Jl. Merdeka 5"),
                     const QVariant &town = QStringLiteral("Bandung "));

// The header row of the settings holding these values from its first column on.
bool storeHeaderRow(const QVariantList &values);

// From now on every read of the table's row whose column holds value fails there, as
// SQLite's integer overflow: the rows before it come, the read breaks off at it. The
// table's rows are kept under another name behind a view of the table's name.
bool failReadingRow(const QString &table, const QString &column, const QString &value);

// The two ways a fill fails, as a table's rows: columns outage (bool), title and text (the
// message, %1 for the database file): a read that breaks off on a live connection, and the
// database file gone.
void addBrokenFillRows();

// Stores the operator's row afresh with these rights, each as the database holds it:
// "True", "False", a number, or null.
bool grantRights(const QString &operatorName, const QVariantMap &rights);
// Every right named holds the same value.
bool grantRights(const QString &operatorName, const QStringList &rights,
                 const QVariant &value = QStringLiteral("True"));

// The texts of one column of a table, sorted by that column.
QStringList storedColumn(const QString &table, const QString &column);
// The named columns of every row of a table, sorted by the first of them.
QList<QVariantMap> storedRows(const QString &table, const QStringList &columns);

// The next message boxes are answered so, in this order.
void answerNext(const TestSeams &seams, const QList<MsgAnswer> &answers);

// Unloads the single-instance windows named (the main window without its exit
// question) and deletes them, with every window that closed itself.
void closeWindows(const QStringList &classNames);

// A list window of its own, without the main window, shown at a working size with its
// buttons set for the signed-in operator. A list that fills later than its loading
// is filled first when fillNow is set.
template<class T>
T *openListWindow(bool fillNow = false, const QSize &size = QSize(900, 600))
{
    auto *window = new T;
    window->resize(size);
    window->show();
    if (fillNow)
        window->IsiLV1();
    window->AturKetersediaanTombol();
    return window;
}
