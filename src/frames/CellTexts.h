#pragma once

#include "frames/ListColumns.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QVariant>

// The text of a list cell of each kind, each written here once, as UTF-8. A cell is made
// from its value's text: the stored text where the value is stored as text, else the text
// of the value read (cellSourceOf). Most are in the program's own forms, which each kind
// reads first; any other is read as the program reads a stored value. A NULL, a column
// the rows lack, Own and Computed cells are the reader's.
struct CellForm
{
    CellKind kind = CellKind::Text;
    QByteArray suffix = {}; // Count: after the number
    bool search = false;    // the rows of a search: capitals as stored
};

// The cell of the text, as a part of text itself or as out, which keeps its capacity row
// after row.
QByteArrayView cellText(const CellForm &form, QByteArrayView text, QByteArray &out);

// The text a value read gives cellText: a date-time in the stored form, any other value as
// its text.
QByteArray cellSourceOf(const QVariant &value);

// The day of a Day cell's text; invalid for none.
QDate cellDay(QByteArrayView text);
