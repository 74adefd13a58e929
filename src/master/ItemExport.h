#pragma once

// The export's statement is the item store's.
#include "master/ItemStore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QWidget;
class RecordSet;

// A spreadsheet program that can open an exported workbook.
struct SpreadsheetProgram
{
    QString program;       // absolute path; a program found elsewhere is never started
    QStringList arguments; // the workbook's path follows these
};

// The programs tried in order; the first installed one that starts opens the workbook.
QList<SpreadsheetProgram> knownSpreadsheetPrograms();

// The path in folder for an export made at moment, naming no file that exists.
QString itemExportFileName(const QString &folder, const QDateTime &moment);

// Writes the heading row and the rows still to be read from items (none when its
// statement failed) to a new workbook at path. Returns the error text, empty on success.
QString writeItemWorkbook(RecordSet &items, const QString &path);

// Exports the items that pass the status filter to a new workbook in the user's
// documents folder, opens it with a spreadsheet program and tells the user where it is.
void exportItems(const QString &statusFilter, QWidget *parent = nullptr,
                 const QList<SpreadsheetProgram> &programs = knownSpreadsheetPrograms());
