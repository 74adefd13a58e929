#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <vector>

class ListRowsModel;

// The stored values of a list row kept in one hidden cell after its shown ones, so that an
// edit, a delete or a payment finds the row by what was read, NULLs included. The cell is
// a mask with one letter per stored column, then the values the mask marks 'v', each as its
// length (in UTF-16 units), ':' and its text, as stored. A NULL is 'n' and a value shown
// as stored in its own cell is 's', so 100,000 rows keep no second copy of their numbers,
// notes and names. A text of the stored date-time shape ("2026-01-05 00:00:05") is marked
// 'd' and kept as its 14 digits, or 'm' and the 8 digits of its day when its time is
// 00:00:00: the year's receivables keep three on every row, 8 MB at a refill's peak.
// A column that no one finds the row by is not kept: it reads back as a NULL, as the
// year's receivables would otherwise keep two amounts more on every row (2 MB).
class KeptValues
{
public:
    // For each stored column, the list column whose cell shows its stored text untouched,
    // -1 when the value must be kept in the hidden cell, or kNotKept.
    static constexpr int kNotKept = -2;
    explicit KeptValues(QVector<int> shownCells);

    // The hidden cell of one row; a date-time is kept in the form the program binds.
    QString encode(const QVariantList &values) const;
    // A row's stored values as a fill reads them, by stored column, as RecordSet's
    // storedTexts gives them: a stored text, a NULL, or else the value read, asked of
    // value(context, column) only where it is needed.
    static constexpr char kReadValue = 0;
    static constexpr char kStoredText = 1;
    static constexpr char kStoredNull = 2;
    struct StoredRow
    {
        qsizetype count = 0;
        const QByteArrayView *texts = nullptr;
        const char *kinds = nullptr;
        const QVariant &(*value)(const void *context, int column) = nullptr;
        const void *context = nullptr;
    };
    // The hidden cell as UTF-8 into a cell buffer that a fill reuses row after row.
    void encodeInto(QByteArray &hidden, const StoredRow &row) const;
    // The stored values of a list row back from its hidden cell and its shown cells; a
    // NULL comes back as a null text, every other value as text.
    QVariantList decode(const ListRowsModel &rows, int row, int hiddenColumn) const;

private:
    QVector<int> m_shownCells;
};
