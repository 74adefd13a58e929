#pragma once

// The export's statement is the item store's.
#include "master/ItemStore.h"

#include "base/WorkbookWriter.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QWidget;
class RecordSet;

// The path in folder for an export made at moment, naming no file that exists.
QString itemExportFileName(const QString &folder, const QDateTime &moment);

// The item export's sheet: the field names as headings, A1:Z1 formatted.
WorkbookSheet itemExportSheet();

// Writes the heading row and the rows still to be read from items to a new workbook at
// path. Returns the error text, empty on success.
QString writeItemWorkbook(RecordSet &items, const QString &path);

// Exports the items that pass the status filter to a new workbook in the user's
// documents folder, opens it with a spreadsheet program and tells the user where it is;
// a statement that fails leaves no file and says so.
void exportItems(const QString &statusFilter, QWidget *parent = nullptr,
                 const QList<SpreadsheetProgram> &programs = knownSpreadsheetPrograms());
