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
// length, ':' and its text. A NULL is 'n' and a value shown as stored in its own cell is
// 's', one its cell shows grouped 'g' and a day at midnight 'd', so 100,000 rows keep no
// second copy of their numbers, notes, names, amounts and days.
class KeptValues
{
public:
    // For each stored column, the list column whose cell shows its stored text untouched,
    // or -1 when the value must be kept in the hidden cell.
    explicit KeptValues(QVector<int> shownCells, QVector<int> madeCells = {});

    // For a stored column, the list column whose cell a fill may make from it in a form
    // that gives it back (digits grouped, or a day at midnight); -1 for none.
    int madeCell(int stored) const { return m_madeCells.value(stored, -1); }

    // One stored value of a row as a fill holds it: its stored text (UTF-8) where it is
    // stored as text, else the value read.
    struct Stored
    {
        const QVariant *value = nullptr; // none: the text is the value
        QByteArrayView text = {};
        // The form in which its madeCell shows the text, which gives it back: kGrouped or
        // kMidnight; 0 keeps the text itself.
        char made = 0;
    };
    static constexpr char kGrouped = 'g'; // the cell without its commas
    static constexpr char kMidnight = 'd'; // the cell's day, dd-MM-yyyy, at 00:00:00

    // The hidden cell of one row; a date-time is kept in the form the program binds.
    QString encode(const QVariantList &values) const;
    // The same as UTF-8 into a cell buffer that a fill reuses row after row.
    void encodeInto(QByteArray &hidden, const std::vector<Stored> &values) const;
    // A row's stored values as a fill reads them, by stored column, as RecordSet's
    // storedTexts gives them: a stored text, a NULL, or else the value read, asked of
    // value(context, column) only where it is needed; made as Stored's.
    static constexpr char kReadValue = 0;
    static constexpr char kStoredText = 1;
    static constexpr char kStoredNull = 2;
    struct StoredRow
    {
        qsizetype count = 0;
        const QByteArrayView *texts = nullptr;
        const char *kinds = nullptr;
        const char *made = nullptr;
        const QVariant &(*value)(const void *context, int column) = nullptr;
        const void *context = nullptr;
    };
    void encodeInto(QByteArray &hidden, const StoredRow &row) const;
    // The stored values of a list row back from its hidden cell and its shown cells; a
    // NULL comes back as a null text, every other value as text.
    QVariantList decode(const ListRowsModel &rows, int row, int hiddenColumn) const;

private:
    QVector<int> m_shownCells;
    QVector<int> m_madeCells;
};
