#pragma once

#include "print/PrintContext.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QAbstractItemModel;

// The printed list report: header lines, a title, filter lines, column heads between
// rules, the rows with a running number, closing lines and a stamp with the time and the
// operator, repeated page by page. A report is a value of these types; the component
// knows no window and prints only the rows, the header row and the operator it is given.
namespace Report {

// One part of a printed text.
struct Piece
{
    enum class Kind { Literal, Header };
    Kind kind = Kind::Literal;
    QString text;        // Literal: a fixed text or one the window hands in
    int header = 0;      // Header: 1 to 3, Nilai01 to Nilai03 of the settings' header row
    bool trimmed = true; // Header: blanks removed at both ends
    bool upper = false;  // printed in upper case
};

// A printed text: its pieces joined in order. One that holds a header value prints
// nothing at all when there is no header row, not even its tab.
struct Text
{
    QList<Piece> pieces;

    Text() = default;
    Text(const QString &literal) { pieces.append({Piece::Kind::Literal, literal}); }
    Text(const char *literal) : Text(QString::fromUtf8(literal)) {}
    Text operator+(const Text &other) const;
};

Text upper(const QString &text);
// Nilai01 to Nilai03 of the header row, trimmed or as stored.
Text header(int line, bool trimmed = true);

struct Item
{
    enum class Kind { EndLine, Text, Rule, Bold, Italic, FontSize };
    Kind kind = Kind::EndLine;
    int column = 0;             // Text: the column tabbed to
    Report::Text text;          // Text
    bool endsLine = false;      // Text: followed by an end line
    bool emptyTakesNoLine = false; // Text: an empty text leaves out the whole item
    bool tabbed = true;         // Text: false prints it on at the position, without a tab
    bool on = false;            // Bold, Italic
    int size = 0;               // FontSize, in points

    static Item endLine() { return {}; }
    static Item at(int column, const Report::Text &text);
    static Item line(int column, const Report::Text &text, bool emptyTakesNoLine = false);
    // Printed on where the position stands, without a tab: " " ending a line.
    static Item plain(const Report::Text &text, bool endsLine = false);
    static Item rule();
    static Item bold(bool on);
    static Item italic(bool on);
    static Item fontSize(int points);
};

struct Column
{
    enum class Source { Number, Cell };
    enum class Shape { AsShown, Grouped, Trimmed };
    QString head;
    int tab = 1;
    Source source = Source::Cell;
    QString heading; // Cell: the list column with this heading
    Shape shape = Shape::AsShown; // Grouped: read as a number, whole, digits grouped by ","
    int cut = 0;     // more than 0: only the first cut characters
};

// A column printing the list's cell under the heading (the head's own text when none is
// given), shaped.
Column cellColumn(const QString &head, int tab, const QString &heading = QString(),
                  Column::Shape shape = Column::Shape::AsShown);

// The stamp line: "Cetak: ", the time, a joiner and the operator's name.
enum class Stamp { None, DayMonthYearJoin2, DayMonthShortYearJoin1, DayMonthYearJoin3 };

struct Printout
{
    QString name = QStringLiteral("Laporan"); // the document's name, which names its PDF
    QString font = QStringLiteral("Verdana");
    int fontSize = 8;
    bool a4 = false;
    int left = 1;                  // the column L of numbers, rules and the stamp
    QChar ruleChar = QLatin1Char('_');
    int ruleCount = 0;
    QList<Item> leadIn;            // once before the first page, even for an empty list
    QList<Item> opening;           // at the top of every page
    QList<Column> columns;
    QString rowEnd;                // printed after a row's last cell, before its end line
    int rowCap = 0;                // rows a page holds at most; 0: no cap
    QList<Item> closing;           // after the rule below the rows, on every page
    Stamp stamp = Stamp::None;
    int lineEndsAfterStamp = 0;
    QList<Item> afterStamp;        // on every page after the stamp and its line ends
    int threshold = 0;             // a page of at least this many rows ends its sheet
    QList<Item> tail;              // once after the last page
    bool tailWhenEmpty = false;    // the tail prints for an empty list too
};

// The top of a report page: three blank lines, the three header lines at the column (left
// out with their line ends when there is no header row), a blank line and the heading in
// capitals at the column. The header values are trimmed, or printed as stored.
QList<Item> headerBlock(int column, const QString &heading, bool trimmed = true);

// "Cetak: 21-06-2014 14:05  Oleh: name" for the first variant; empty for none.
QString stampText(Stamp stamp, const QDateTime &moment, const QString &operatorName);

} // namespace Report

// Prints the model's rows, in list order, as one document through the printer layer.
// The stamp's time is read from the clock at each stamp; its operator is the context's.
void ColumnarReportPrintout(const Report::Printout &printout, const QAbstractItemModel &rows,
                            const PrintContext &context);
