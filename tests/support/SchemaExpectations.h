#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The schema as the program must leave it, written out independently of the code
// that creates it.
struct ExpectedTable
{
    QString name;
    int columnCount;
    QString key; // empty: no key
    QStringList columns; // every column, in order
};

QVector<ExpectedTable> expectedTables();
// Columns that hold a date and time, "TABLE.Column".
QStringList expectedDateTimeColumns();
QStringList expectedLongTextColumns();
// The server kind's invisible generated columns, each the one column of the index of its
// name, "TABLE.Column".
QStringList expectedServerIndexColumns();
