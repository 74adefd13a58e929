#pragma once

#include "base/WorkbookWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// One export link of the back office and what it reads.
struct BackOfficeExport
{
    QString link;       // "A11"
    QString caption;    // "Eksport Data Buku"
    QString table;      // the table read
    QString memberKind; // the Jenis selected, spelled as the link has it; empty: every row
    QString baseName;   // the workbook's name: "Data Buku"
    QString subject;    // in the messages: "Data buku"
};

// The ten export links, A11 first, then A12 to A20.
const QList<BackOfficeExport> &backOfficeExports();
// The export of a link; null for another name.
const BackOfficeExport *backOfficeExport(const QString &link);

// The nineteen headings of the item export, A1 to S1; each names the column it reads.
const QStringList &itemExportHeadings();

// The rows of an export, read from its statement as the writer asks for them.
struct ExportSource
{
    bool failed = false; // the statement failed: nothing is to be written
    QString reason;
    // Valid also when failed, giving no row; holds the statement and its connection.
    WorkbookRows rows;
    // Why the rows ended before the last one; empty when they ran out.
    std::function<QString()> readError;
};

// Opens the statement of an export on connection. The item export reads its nineteen
// columns by name (a column the table lacks gives empty cells); a table export gives all
// columns in table order. Date-time columns come as dates, amounts and counts (holdsAmount)
// as numbers where they read as one (amountCell), every other value as stored. A member
// export on a table without Jenis, as before any member import, gives no row and no
// failure.
ExportSource openBackOfficeExport(Connection &connection, const BackOfficeExport &what);

// Copies the open database into target as a checked, complete file: the copy is written
// beside target under a temporary name, checked for integrity, and only then renamed over
// target. Refuses the database's own files and any database that is not a file.
// Returns the error text, empty on success.
QString copyDatabase(Connection &connection, const QString &target);

// Removes the hidden copies that a copy killed midway left beside its target, known by
// the record each copy keeps while under way and by their name; a copy that another
// running program is making stays.
void removeLeftoverDatabaseCopies();
