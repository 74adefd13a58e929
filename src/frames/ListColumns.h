#pragma once

#include "base/ExactSum.h"
#include "print/ColumnarReportPrintout.h"
#include "ui/ListRows.h"

#include <QDate>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

class QTableView;

// How a list cell shows the stored value of its column. No value (NULL) is an empty cell
// unless the kind says otherwise; a column the rows lack is an empty cell, whatever its kind.
enum class CellKind {
    Text,         // as stored
    Trimmed,      // as stored, less the blanks at both ends
    UpperInFill,  // in capitals in a fill, as stored in a search
    Day,          // the stored day as "dd-MM-yyyy"
    DayMonthName, // the stored day as "dd-MMM-yyyy"
    Time,         // the time of a stored moment as "hh:mm:ss", midnight for a day alone
    Plain,        // the stored number in plain digits
    Whole,        // the stored amount at its nearest whole number, halves to even
    Grouped,      // the stored amount whole, its digits grouped by ","
    Count,        // countCell with the column's suffix
    LastTime,     // lastTimeCell
    Own,          // the column's own function of the stored value
    Computed,     // made by the window's rule from the row read so far
};

// What a column adds up while a fill reads its rows; a search adds up nothing.
enum class ColumnSum {
    None,
    Cells,                // the cells as shown
    Stored,               // the stored values, each read by its leading number
    StoredWholeAtEachRow, // the same, brought to whole units after a value with a fraction
};

// Where a column stands in the window's printout; a tab of 0 prints it nowhere. The first
// column's place is the running number's.
struct PrintedColumn
{
    QString head = {};
    int tab = 0;
    Report::Column::Shape shape = Report::Column::Shape::AsShown;
    int cut = 0; // more than 0: only the first cut characters
};

// One column of a list or a report, described once: its heading, width and alignment in
// the list, the stored column its cells read and how they show it, what it adds up, and
// its place in the printout. The first column of a list holds the running number.
struct ListColumn
{
    QString heading;
    int widthTwips = 0;
    QString field = {}; // the stored column; empty for none
    Qt::Alignment alignment = Qt::AlignLeft;
    CellKind kind = CellKind::Text;
    QString suffix = {};                        // Count: after the number
    QString (*own)(const QVariant &) = nullptr; // Own
    ColumnSum sum = ColumnSum::None;
    PrintedColumn printed = {};

    ListColumn shows(CellKind cellKind) const;
    ListColumn counts(const QString &countSuffix) const;
    ListColumn showsOwn(QString (*cell)(const QVariant &)) const;
    ListColumn aligned(Qt::Alignment to) const;
    ListColumn adds(ColumnSum what) const;
    ListColumn printedAt(const QString &head, int tab,
                         Report::Column::Shape shape = Report::Column::Shape::AsShown,
                         int cut = 0) const;
    ListColumn printedAt(const char *head, int tab,
                         Report::Column::Shape shape = Report::Column::Shape::AsShown,
                         int cut = 0) const;
    // Printed under its own heading.
    ListColumn printedAt(int tab) const;
};

using ListColumns = QVector<ListColumn>;

// A column with no stored column, such as the running number.
ListColumn listColumn(const QString &heading, int widthTwips);
ListColumn listColumn(const QString &heading, int widthTwips, const QString &field);
ListColumn listColumn(const char *heading, int widthTwips, const char *field = nullptr);

// The list's headings, alignments and widths; no view leaves the widths.
void showColumns(const ListColumns &columns, ListRowsModel *model, QTableView *view);

// The stored columns that the cells read, in the list's order, each once: the column list
// of a statement that selects no more than the list shows.
QStringList storedColumns(const ListColumns &columns);

// The printout's columns: the running number where the first column is placed, then each
// placed column's cell, found by its heading, in the list's order.
QList<Report::Column> printedColumns(const ListColumns &columns);

// For each stored column of a row read whole, the list column that shows its stored text
// untouched, or -1: what a hidden cell of KeptValues must keep.
QVector<int> shownAsStored(const ListColumns &columns, const QStringList &storedColumns);

// A stored counter as every stored number is read ("abc" 0, " 1 2" 12); none for no
// value, or for one too large to write, so that what ranks is what its cell shows.
std::optional<double> storedCount(const QVariant &value);
// Its cell: the count in plain digits followed by the suffix; empty for none.
QString countCell(const QVariant &value, const QString &suffix);

// A member's last rental or return as a list cell: "05-Mar-2021  14:07"; "Never " when
// there is none, empty when the stored value reads as no time.
QString lastTimeCell(const QVariant &value);
