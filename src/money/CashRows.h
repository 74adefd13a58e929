#pragma once

#include "data/Statements.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class SqlDialect;

// The columns of a cash-book row, in the order a stored row keeps them.
const QStringList &cashColumns();

// A cash-book row as it was read. The table has no key and rows may share a number, so a
// row is known by all of its values, NULLs included.
struct StoredCashRow
{
    QVariantList values; // in cashColumns() order

    QVariant value(const char *column) const;
    bool isEmpty() const { return values.isEmpty(); }
};

// The rows that still hold exactly these values.
Where sameStoredRow(const SqlDialect &dialect, const StoredCashRow &row);
