#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QWidget;

// The one sheet of an exported or template workbook.
struct WorkbookSheet
{
    QString name = QStringLiteral("Sheet1");
    // Row 1, one text per column from A on; none writes no heading row and the rows
    // start in A1.
    QStringList headings;
    // The heading row's bold blue font covers this many columns from A (26 is A1:Z1),
    // also the empty cells after the last heading.
    int headingFormatColumns = 0;
};

// Gives the values of the next row from column A on and returns true, or returns false
// when there is none. A text stays a text (never a formula), a QDateTime or QDate becomes
// a date cell, a number a number; a null value leaves its cell empty.
using WorkbookRows = std::function<bool(QVariantList &row)>;

// A stored amount or count as an export gives it to the writer: a number where its text
// is a plain number (isPlainNumber: "15000", "-2.5", at most 15 significant digits) up to
// 10^15 in size, which the cell then holds exactly; any other value as it is ("15.000 rb",
// "007", an empty text, null).
QVariant amountCell(const QVariant &stored);

// Writes a new workbook at path in constant memory, the columns fitted to their widest
// text. Returns the error text, empty on success; a failed write leaves no file.
QString writeWorkbook(const QString &path, const WorkbookSheet &sheet, const WorkbookRows &rows);

// Writes the workbook under a hidden temporary name in folder and gives it its final name
// "<baseName> yyyy-MM-dd HH.mm.ss.xlsx" of moment only once complete, never over an
// existing file. Returns the error text, empty on success, when savedPath holds the name.
QString saveNewWorkbook(const QString &folder, const QString &baseName, const QDateTime &moment,
                        const WorkbookSheet &sheet, const WorkbookRows &rows,
                        QString &savedPath);

// A spreadsheet program that can open a workbook.
struct SpreadsheetProgram
{
    QString program;       // absolute path; a program found elsewhere is never started
    QStringList arguments; // the workbook's path follows these
    // It opens the workbook as a new untitled document, which the user saves where they
    // choose: the file is needed only until the program has loaded it.
    bool opensUntitled = false;
};

// The programs tried in order: LibreOffice as an untitled document first, the desktop's
// own opener last.
QList<SpreadsheetProgram> knownSpreadsheetPrograms();
// Puts programs in the place of the known ones, for the windows that do not name their
// own; none gives the known ones back. For tests.
void setKnownSpreadsheetPrograms(const std::optional<QList<SpreadsheetProgram>> &programs);

// The folder in which a workbook waits for a program that opens it untitled: a new
// private folder in the system's temporary folder, whose name starts with this.
QString untitledWorkbookPrefix();

// Opens path with the first of programs that is installed, and returns at once. When it
// ends with a failure, however late, or does not start at all, the next installed one is
// tried; one that keeps running, or ends well, has shown the file. None installed:
// nothing.
void openInSpreadsheet(const QString &path, const QList<SpreadsheetProgram> &programs);

// What an export says to the user, and under which name its file goes.
struct WorkbookExport
{
    QString baseName;    // "Data Barang"
    QString subject;     // "Data barang": "<subject> telah diekspor ke:" / "gagal diekspor."
    WorkbookSheet sheet;
    // Asked once the rows have ended: why they ended early (a read that failed), empty
    // when they ran out. An export cut short that way keeps no file and says so.
    std::function<QString()> readError;
};

// The whole export. Where the first installed program opens workbooks untitled, the
// workbook goes to a temporary folder of its own and is opened there without a word; the
// folder goes once the program has ended well (it has loaded the file, or was closed), or
// when this program ends, and folders left by an earlier run go at a later export.
// Otherwise, or when every such program fails, at whatever moment, the workbook is saved
// in the user's documents folder (named by the clock's now), opened with a spreadsheet
// program, and the user told where. When
// statementFailed the export writes nothing and says that it failed, with reason. Returns
// the path written, empty when nothing was written.
QString exportWorkbook(const WorkbookExport &what, const WorkbookRows &rows,
                       bool statementFailed, const QString &reason, QWidget *parent,
                       const QList<SpreadsheetProgram> &programs = knownSpreadsheetPrograms());
