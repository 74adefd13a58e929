#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// A cell of a row that holds something: its column, counted from 0 for A, and its text.
struct SheetCell
{
    int column = 0;
    QString text;
};

// The cells of one row that hold something, by column: a row is handed on as it is held,
// never padded up to its last column, so that a text in the sheet's last column costs what
// one in its first does. A row with nothing in it has no cells.
using SheetRow = QList<SheetCell>;

// Gets one row of a sheet; returns false to stop reading.
using SheetRowHandler = std::function<bool(const SheetRow &cells)>;

// A workbook opened for reading. Both formats give the same text for the same cell: a
// text as it is; a number as generalNumberText writes it; a date as cellDateText writes
// it; a formula its cached value, or nothing without one; an error cell nothing.
class SpreadsheetReader
{
public:
    virtual ~SpreadsheetReader() = default;

    // The worksheets in workbook order.
    virtual QStringList sheetNames() const = 0;

    // Reads the rows of the named sheet by their numbers from row 1 to the last one that
    // holds a cell, a row missing in between as an empty one, whatever order the file gives
    // them in; the sheet's cells are held as compactly as they are stored until then. Returns
    // the error text, empty when the sheet was read to its end or the handler stopped it;
    // on an error the handler has had no row.
    virtual QString readSheet(const QString &sheet, const SheetRowHandler &row) = 0;
};

// Opens path as a workbook, .xlsx or .xls by its content, not its name. Null with error set
// when it is no workbook this program can read (a text, a damaged, encrypted or oversized
// file); error then says why in plain words.
std::unique_ptr<SpreadsheetReader> openSpreadsheet(const QString &path, QString &error);

// Why a workbook is refused whose texts would take more memory than the import may use.
QString tooBigForImport();

// The text of a number cell, as both readers give it: a whole number up to 2^53 with all
// its digits (3201234567890001, -3); any other number with the fewest digits that read
// back as the same value (12.5, 0.1), from 1E+15 up and below 1E-04 with an exponent
// (1E+20, 1.5E-07, 9.007199254740994E+15).
QString generalNumberText(double value);

// The text of a date cell: "M/d/yyyy" ("12/14/2026"), followed by " h:mm:ss AM" or " PM"
// when it has a time of day ("12/14/2026 1:05:00 PM"), to the nearest second; serial is
// the spreadsheet's day number, counted in the 1904 system when date1904.
QString cellDateText(double serial, bool date1904);

// Gets one record of a sheet: the number of its row in the sheet, counted as the
// spreadsheet programs count them, and one text per wanted column; returns false to stop.
using SheetRecordHandler = std::function<bool(qint64 sheetRow, const QStringList &cells)>;

// The rows of a sheet under wanted column names, matched without letter case and without
// their surrounding blanks against the sheet's heading row, whatever their place; a column
// the sheet lacks gives empty cells, an extra one is not read. The heading row is the first
// that holds anything (row 1, unless the sheet starts with empty rows), and the first of its
// cells that bears a name is that name's column. Each later row calls record with its row
// number and one text per wanted name (a row with nothing in it, or nothing in the columns
// read, is still a row), picked from the cells the row holds, whatever its last column.
// Returns the reader's error text.
QString readSheetColumns(SpreadsheetReader &reader, const QString &sheet,
                         const QStringList &wanted, const SheetRecordHandler &record);
