#pragma once

#include "base/CompactRows.h"
#include "base/ExactSum.h"
#include "frames/ListColumns.h"

#include <QByteArrayView>
#include <QDate>
#include <QRgb>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <vector>

class KeptValues;
class RecordSet;

class ListRow;

// What a window adds to the reading of its rows, beyond its columns.
struct RowRules
{
    bool search = false;            // the rows of a search
    bool numberEveryRecord = false; // a record left out keeps its number: the list has a gap
    std::function<bool(const ListRow &)> listed;                  // false leaves it out
    std::function<QString(const ListRow &, int column)> computed; // a Computed cell
    std::function<QRgb(const ListRow &)> colour;                  // of the whole row
    std::function<void(const ListRow &)> tally; // after each listed row: a window's own total
    // The column whose stored counter orders the rows, largest first, no value last and
    // equal counts as read; -1 keeps the order read.
    int rankedBy = -1;
    // Every value of the record in a hidden cell after the shown ones, in the statement's
    // order; the statement selects exactly the stored columns that this keeps.
    const KeptValues *kept = nullptr;
};

// The record being read, as the rules see it.
class ListRow
{
public:
    // The stored value of a list column; null for a column without one.
    const QVariant &value(int column) const;
    // The cell of a list column, once made: every cell left of a Computed one is.
    const QString &cell(int column) const;
    // The day of a Day column; invalid for no day.
    QDate day(int column) const;
    // Whether a Day column holds a day and it is on or before last, as day() <= last.
    bool dayOnOrBefore(int column, const QDate &last) const;
    // The stored date-time of a list column as readDayAndTime reads its value, read from
    // its stored text where it has one, without making the value.
    bool dayAndTime(int column, QDate &day, QTime &time) const;

private:
    friend class RowReader;
    // A fill reads each value, and makes each cell's text, only when asked for: most cells
    // are copied as stored, UTF-8, and most values never read.
    const RecordSet *m_result = nullptr;
    int m_record = 0;                  // the record being read, counted from 1
    mutable QVariantList m_values;     // by the statement's columns
    mutable std::vector<int> m_valueRead; // the record each value was read for
    QVector<int> m_at;                 // each list column's stored column, or -1
    mutable QVector<QString> m_cells;  // by list column
    mutable std::vector<int> m_cellMade;  // the record each text cell was made for
    std::vector<QByteArrayView> m_utf8;   // each list column's cell on this record, UTF-8
    // A Day cell's text on this record and the record it is of; its day is read only when
    // asked for, as most days shown never are.
    std::vector<QByteArrayView> m_dayText;
    std::vector<int> m_dayFor;
    mutable std::vector<QDate> m_days;
    mutable std::vector<int> m_dayRead; // the record each day was read for
    const QVariant &valueAt(int at) const;
};

struct ReadRows
{
    CompactRows rows;
    QVector<ExactSum> sums; // by list column; a fill's sums of the columns that add up
};

// The rows of a statement as the list shows them: the running number, then one cell per
// column, the hidden cell last when the rules keep the values.
ReadRows readListRows(RecordSet &result, const ListColumns &columns,
                      const RowRules &rules = {});
