#pragma once

#include "import/ImportColumnSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Connection;

// Adds to table those of importAddedColumns() that it lacks, names compared without
// letter case; the others are kept as they are. Returns the error text, empty on success.
// On the server each column change commits by itself, so this runs before a run's
// transaction, never inside one.
QString addMissingImportColumns(Connection &connection, const QString &table);

// A preview row that the run did not store, and why, in the user's words.
struct SkippedRow
{
    int rowNumber; // as the run names the row: by its row in the sheet
    QString reason;
};

struct ImportResult
{
    bool done = false;       // false: nothing stored, failure says why
    QString failure;
    int stored = 0;
    QList<SkippedRow> skipped;
};

// Gives the cells of preview row i (0-based) in the set's column order; rowCount rows.
using ImportRowSource = std::function<QStringList(int row)>;
// The number by which the run's messages name preview row i: the row of the sheet that
// it came from. Without one a row is named by its place in the preview, from 1.
using ImportRowNumber = std::function<int(int row)>;

// Stores the rows as new rows of the set's table in one transaction, after adding the
// missing columns: the code with its surrounding blanks removed, every other cell as
// given, members with the set's kind in Jenis. A row with an empty code, a code already
// stored or on an earlier row (letter case aside), or a value over 250 characters is
// skipped and listed; any other failure stores nothing. Rows are named by numberOf.
ImportResult runImport(Connection &connection, const ImportColumnSet &set, int rowCount,
                       const ImportRowSource &rows, const ImportRowNumber &numberOf = {});

// The message that ends a run: "Imported" with the stored count and the skipped rows.
QString importResultText(const ImportResult &result);
