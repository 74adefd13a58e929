#pragma once

#include <QString>

class QAbstractItemModel;

// What the overdue-fine report shows, as its printout reads it.
struct OverdueView
{
    const QAbstractItemModel *rows = nullptr; // the list, its columns found by heading
    QString total;                            // LblSaldo
};

// Prints the listed rows at once, with no question; an empty list prints nothing.
void printOverdue(const OverdueView &view);
