#pragma once

#include "data/ColumnList.h"
#include "data/Statements.h"
#include "ui/ListRows.h"

#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class RecordSet;
class SqlDialect;

// The catalogue's statements over MASTERBARANG as a library's books. The book columns are
// not the schema's: they are read by name when the table has them.

namespace BookColumn {
inline constexpr char Judul[] = "Judul";
inline constexpr char Pengarang[] = "Pengarang";
inline constexpr char Penerbit[] = "PENERBIT";
inline constexpr char Ddc[] = "ddc";
inline constexpr char Isbn[] = "isbn";
inline constexpr char Jumlah[] = "Jumlah";
inline constexpr char Rak[] = "Rak";
inline constexpr char Keterangan[] = "keterangan";
} // namespace BookColumn

// The columns a search runs over, joined in this order with no separator.
QStringList catalogueSearchColumns();

// Every column of every entry, ordered by Kode.
Statement catalogueAllStatement(const SqlDialect &dialect);

// Every column of the entries whose searched columns, joined, contain typed exactly as
// typed (not trimmed), letter case aside; "%" and "_" keep their LIKE meaning, every
// other character is itself. No order: the database's. On a table without one of the
// searched columns it fails.
Statement catalogueSearchStatement(const SqlDialect &dialect, const QString &typed);

// Every column of the entry of one code, the code matched whole.
Statement catalogueEntryStatement(const SqlDialect &dialect, const QString &code);

// The entry's columns; none when no entry has the code or it cannot be read. Column
// names are looked up letter case aside (RowValues::indexOf).
std::optional<RowValues> catalogueEntry(Connection &connection, const QString &code);

// A column of an entry as text; none when the entry lacks the column or holds NULL.
std::optional<QString> entryText(const RowValues &entry, const QString &column);

// What the label sheet's code list reads: every column of every item, in stored order.
Statement itemCodesStatement(const SqlDialect &dialect);
// The label sheet's code list: every Kode with its surrounding blanks removed, in the
// database's order; none when the table cannot be read.
std::optional<QStringList> itemCodeList(Connection &connection);

// The Judul of the first entry whose Kode equals the code with its surrounding blanks
// removed, itself trimmed; none when no entry has the code, empty for a NULL title.
std::optional<QString> itemTitleOf(Connection &connection, const QString &code);
