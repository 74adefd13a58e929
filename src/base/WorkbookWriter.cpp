#include "base/WorkbookWriter.h"

#include "base/FileNames.h"
#include "base/Seams.h"
#include "base/TextValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <xlsxwriter.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Excel's built-in formats for a date, with and without a time of day.
constexpr uint8_t kDateFormat = 14;
constexpr uint8_t kDateTimeFormat = 22;

// The most characters a cell holds; a spreadsheet cuts a longer text there too.
constexpr int kCellCharacters = 32767;

// Whole numbers longer than this lose digits as a spreadsheet number, so they stay text.
constexpr double kExactDigits = 999999999999999.0;
// The largest stored amount written as a number.
constexpr double kLargestAmount = 1e15;

const QString kCrLf = QStringLiteral("\r\n");

// An untitled opening's folder that a run left this long ago, ending before its program
// did: that program loaded the file long since.
constexpr qint64 kLeftoverSecs = 10 * 60;

// Column width in characters as a spreadsheet's fitting would give it.
double fittedWidth(int characters)
{
    return std::min(255.0, characters * 1.1 + 1.0);
}

// The width a text takes: its longest line.
int shownWidth(const QString &text)
{
    int widest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        widest = std::max(widest, int(line.size()));
    return widest;
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// The writer stores control characters as _xHHHH_; a text that itself looks like such an
// escape gets its "_" stored as _x005F_, so that a spreadsheet reads the text back.
QString withLiteralEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString stored;
    stored.reserve(text.size() + 7);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x'
            && text.at(i + 6) == u'_' && isHexDigit(text.at(i + 2))
            && isHexDigit(text.at(i + 3)) && isHexDigit(text.at(i + 4))
            && isHexDigit(text.at(i + 5)))
            stored += QLatin1String("_x005F");
        stored += text.at(i);
    }
    return stored;
}

// A text as the cell takes it: whole characters, at most as many as a cell holds.
QByteArray cellText(const QString &text)
{
    if (text.size() <= kCellCharacters)
        return withLiteralEscapes(text).toUtf8();
    int cut = 0;
    for (int characters = 0; cut < text.size() && characters < kCellCharacters; ++characters)
        cut += text.at(cut).isHighSurrogate() && cut + 1 < text.size() ? 2 : 1;
    return withLiteralEscapes(text.left(cut)).toUtf8();
}

bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

bool isWholeNumber(const QVariant &value)
{
    const int id = value.metaType().id();
    return isNumber(value) && id != QMetaType::Double && id != QMetaType::Float;
}

// One sheet being written, row after row, keeping the widest text of each column.
class SheetWriter
{
public:
    SheetWriter(lxw_workbook *book, lxw_worksheet *sheet) : m_sheet(sheet)
    {
        m_heading = workbook_add_format(book);
        format_set_bold(m_heading);
        format_set_font_color(m_heading, LXW_COLOR_BLUE);
        m_date = workbook_add_format(book);
        format_set_num_format_index(m_date, kDateFormat);
        m_dateTime = workbook_add_format(book);
        format_set_num_format_index(m_dateTime, kDateTimeFormat);
    }

    QString error() const
    {
        if (!m_tooMuch.isEmpty())
            return m_tooMuch;
        return m_error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(m_error));
    }
    bool failed() const { return m_error != LXW_NO_ERROR || !m_tooMuch.isEmpty(); }

    void writeHeadings(const WorkbookSheet &sheet)
    {
        if (sheet.headings.isEmpty())
            return;
        const int formatted = std::max(int(sheet.headings.size()), sheet.headingFormatColumns);
        if (!fits(formatted))
            return;
        for (int c = 0; c < formatted; ++c) {
            if (c < sheet.headings.size() && !sheet.headings.at(c).isEmpty())
                writeText(lxw_col_t(c), sheet.headings.at(c), m_heading);
            else
                keep(worksheet_write_blank(m_sheet, m_row, lxw_col_t(c), m_heading));
        }
        ++m_row;
    }

    void writeRow(const QVariantList &values)
    {
        if (!fits(int(values.size())))
            return;
        for (int c = 0; c < values.size() && !failed(); ++c)
            writeValue(lxw_col_t(c), values.at(c));
        ++m_row;
    }

    void fitColumns()
    {
        for (size_t c = 0; c < m_widest.size(); ++c)
            if (m_widest[c] > 0)
                keep(worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c),
                                          fittedWidth(m_widest[c]), nullptr));
    }

private:
    void keep(lxw_error result)
    {
        if (m_error == LXW_NO_ERROR)
            m_error = result;
    }

    // Whether the sheet has room for another row of columns cells.
    bool fits(int columns)
    {
        if (m_row >= LXW_ROW_MAX)
            m_tooMuch = QStringLiteral("Data melebihi %1 baris lembar kerja.").arg(LXW_ROW_MAX);
        else if (columns > LXW_COL_MAX)
            m_tooMuch = QStringLiteral("Data melebihi %1 kolom lembar kerja.").arg(LXW_COL_MAX);
        return m_tooMuch.isEmpty();
    }

    void widen(lxw_col_t column, int characters)
    {
        if (m_widest.size() <= column)
            m_widest.resize(column + 1, 0);
        m_widest[column] = std::max(m_widest[column], characters);
    }

    void writeText(lxw_col_t column, const QString &text, lxw_format *format = nullptr)
    {
        if (text.isEmpty())
            return;
        // Never a formula: a text written as a string stays the text, "=1+1" included.
        keep(worksheet_write_string(m_sheet, m_row, column, cellText(text).constData(),
                                    format));
        widen(column, shownWidth(text.left(kCellCharacters)));
    }

    void writeMoment(lxw_col_t column, const QDate &day, const QTime &time)
    {
        // A spreadsheet's dates run from 1900 to 9999; others keep their stored text.
        if (day.year() < 1900 || day.year() > 9999) {
            writeText(column, time.isValid()
                                  ? QDateTime(day, time).toString(
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                  : day.toString(QStringLiteral("yyyy-MM-dd")));
            return;
        }
        const bool midnight = !time.isValid() || time == QTime(0, 0);
        lxw_datetime cell = {day.year(), day.month(), day.day(), 0, 0, 0.0};
        if (!midnight) {
            cell.hour = time.hour();
            cell.min = time.minute();
            cell.sec = time.second() + time.msec() / 1000.0;
        }
        keep(worksheet_write_datetime(m_sheet, m_row, column, &cell,
                                      midnight ? m_date : m_dateTime));
        const QDateTime shown(day, midnight ? QTime(0, 0) : time);
        widen(column, int(shown.toString(midnight ? QStringLiteral("M/d/yyyy")
                                                  : QStringLiteral("M/d/yyyy h:mm"))
                              .size()));
    }

    void writeNumber(lxw_col_t column, const QVariant &value)
    {
        const double number = value.toDouble();
        if (!std::isfinite(number)
            || (isWholeNumber(value) && std::fabs(number) > kExactDigits)) {
            writeText(column, value.toString());
            return;
        }
        keep(worksheet_write_number(m_sheet, m_row, column, number, nullptr));
        widen(column, int(QString::number(number, 'g', 15).size()));
    }

    void writeValue(lxw_col_t column, const QVariant &value)
    {
        if (value.isNull())
            return;
        switch (value.metaType().id()) {
        case QMetaType::QDateTime: {
            const QDateTime moment = value.toDateTime();
            if (moment.isValid())
                writeMoment(column, moment.date(), moment.time());
            return;
        }
        case QMetaType::QDate:
            if (value.toDate().isValid())
                writeMoment(column, value.toDate(), QTime());
            return;
        case QMetaType::Bool:
            keep(worksheet_write_boolean(m_sheet, m_row, column, value.toBool(), nullptr));
            widen(column, value.toBool() ? 4 : 5);
            return;
        default: break;
        }
        if (isNumber(value))
            writeNumber(column, value);
        else
            writeText(column, value.toString());
    }

    lxw_worksheet *m_sheet;
    lxw_format *m_heading = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_dateTime = nullptr;
    lxw_row_t m_row = 0;
    lxw_error m_error = LXW_NO_ERROR;
    QString m_tooMuch;
    std::vector<int> m_widest;
};

// Makes an empty hidden file of a new name in folder. Unlike a temporary file it gets
// the permissions of any new file of the user, which the finished workbook keeps.
bool reserveHiddenFile(const QString &folder, const QString &baseName, QFile &file)
{
    const QFile::Permissions anyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                      | QFile::WriteGroup | QFile::ReadOther
                                      | QFile::WriteOther;
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.setFileName(folder + QStringLiteral("/.%1 %2.part")
                                      .arg(baseName)
                                      .arg(QRandomGenerator::global()->generate(), 8, 16,
                                           QLatin1Char('0')));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, anyone)) {
            file.close();
            return true;
        }
        if (!fileNameTaken(file.fileName()))
            return false;
    }
    return false;
}

std::optional<QList<SpreadsheetProgram>> &programsInPlace()
{
    static std::optional<QList<SpreadsheetProgram>> programs;
    return programs;
}

// The index of the first installed program from index from on; -1 for none.
int firstInstalled(const QList<SpreadsheetProgram> &programs, int from)
{
    for (int i = std::max(0, from); i < programs.size(); ++i) {
        const QFileInfo info(programs.at(i).program);
        if (info.isAbsolute() && info.isFile() && info.isExecutable())
            return i;
    }
    return -1;
}

// Starts program on path; done hears whether it failed: it ended with a failure, however
// long after its start (a LibreOffice that cannot show a window gives up only after
// seconds), or did not start at all. One that ends well has shown the file, also by
// handing it to a window already open.
void startOn(const QString &path, const SpreadsheetProgram &program,
             std::function<void(bool failed)> done)
{
    ProcessRun run;
    run.program = program.program;
    run.arguments = program.arguments + QStringList{path};
    run.environment = QProcessEnvironment::systemEnvironment();
    // Nothing of ours waits on its output, which would break once we have ended.
    run.outputFile = QProcess::nullDevice();
    Seams::processes().start(run, [done = std::move(done)](int exitCode) {
        done(exitCode != 0);
    });
}

// Starts the first installed program from index first on; one that failed makes way for
// the next.
void openInSpreadsheetFrom(const QString &path, const QList<SpreadsheetProgram> &programs,
                           int first)
{
    const int i = firstInstalled(programs, first);
    if (i < 0)
        return;
    startOn(path, programs.at(i), [path, programs, i](bool failed) {
        if (failed)
            openInSpreadsheetFrom(path, programs, i + 1);
    });
}

// The folders of this run whose workbook still waits for its program to end.
std::set<QString> &waitingFolders()
{
    static std::set<QString> folders;
    return folders;
}

void removeWaitingFolder(const QString &folder)
{
    QDir(folder).removeRecursively();
    waitingFolders().erase(folder);
}

// A folder waits until its program ends; when this run ends first, its folders go with it.
void keepWaiting(const QString &folder)
{
    static bool removalAtEnd = false;
    if (!removalAtEnd) {
        removalAtEnd = true;
        Seams::atProgramEnd([] {
            removalAtEnd = false;
            for (const QString &waiting : waitingFolders())
                QDir(waiting).removeRecursively();
            waitingFolders().clear();
        });
    }
    waitingFolders().insert(folder);
}

// Makes folder when it is missing; the error text, empty when it is there.
QString readyFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("Folder dokumen tidak ditemukan.");
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return QStringLiteral("Folder %1 tidak dapat dibuat.")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

// Gives the complete workbook temp its name in folder, never over an existing file.
// Returns the error text, empty on success, when savedPath holds the name; a workbook
// that could not be named is removed.
QString giveFreeName(QFile &temp, const QString &folder, const QString &baseName,
                     const QDateTime &moment, QString &savedPath)
{
    // Another export may take the same name between the choice and the rename.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString target = freeFileName(folder, baseName, moment, QStringLiteral(".xlsx"));
        if (temp.rename(target)) {
            savedPath = target;
            return {};
        }
        if (!fileNameTaken(target))
            break;
    }
    const QString why = temp.errorString();
    temp.remove();
    return QStringLiteral("File tidak dapat disimpan: %1").arg(why);
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString exportedText(const QString &subject, const QString &path)
{
    return subject + QStringLiteral(" telah diekspor ke:") + kCrLf
           + QDir::toNativeSeparators(path);
}

void tell(const QString &text, QWidget *parent)
{
    showMessage(text, {}, MsgIcon::Information, parent);
}

void tellFailure(const QString &subject, const QString &reason, QWidget *parent)
{
    showMessage(subject + QStringLiteral(" gagal diekspor.") + kCrLf + reason,
                QStringLiteral("Gagal"), MsgIcon::Warning, parent);
}

// Removes the folders of untitled openings that runs ending before their program left
// behind. A younger folder may still wait for its program to load the file; an older
// one's program loaded it long since, whichever run wrote it.
void removeLeftoverFolders()
{
    const QDateTime before = Seams::clock().now().addSecs(-kLeftoverSecs);
    const QFileInfoList found = QDir(QDir::tempPath())
                                    .entryInfoList({untitledWorkbookPrefix() + QLatin1Char('*')},
                                                   QDir::Dirs | QDir::NoDotAndDotDot
                                                       | QDir::Hidden);
    for (const QFileInfo &folder : found) {
        // Only our own, and never through a link someone else laid there; one that this
        // run still keeps for its program stays, however old.
        if (folder.isSymLink() || folder.ownerId() != uint(::getuid())
            || folder.lastModified() >= before
            || waitingFolders().count(folder.absoluteFilePath()) > 0)
            continue;
        QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

// A workbook opened untitled from its own folder, and what a fallback needs of it.
struct UntitledOpening
{
    QString folder;
    QString path;
    QList<SpreadsheetProgram> programs;
    QString baseName;
    QString subject;
    QDateTime moment;
    QPointer<QWidget> parent;
};

// No program showed the workbook untitled: as where none opens workbooks so, it is
// saved in the documents folder, opened with the next installed program, and the user is
// told where it is.
void keepInDocuments(const UntitledOpening &opening, int next)
{
    const QString folder = documentsFolder();
    QString error = readyFolder(folder);
    QString saved;
    if (error.isEmpty()) {
        QFile file(opening.path);
        error = giveFreeName(file, folder, opening.baseName, opening.moment, saved);
    }
    removeWaitingFolder(opening.folder);
    if (!error.isEmpty()) {
        tellFailure(opening.subject, error, opening.parent);
        return;
    }
    if (next >= 0)
        openInSpreadsheetFrom(saved, opening.programs, next);
    tell(exportedText(opening.subject, saved), opening.parent);
}

// Opens the workbook with program index, which opens it untitled. Once the program has
// ended well the file is no longer needed and its folder goes; one that failed, at any
// moment, makes way for the next.
void openUntitled(const UntitledOpening &opening, int index)
{
    startOn(opening.path, opening.programs.at(index), [opening, index](bool failed) {
        if (!failed) {
            removeWaitingFolder(opening.folder);
            return;
        }
        const int next = firstInstalled(opening.programs, index + 1);
        if (next >= 0 && opening.programs.at(next).opensUntitled)
            openUntitled(opening, next);
        else
            keepInDocuments(opening, next);
    });
}

QString exportUntitled(const WorkbookExport &what, const WorkbookRows &rows, QWidget *parent,
                       const QList<SpreadsheetProgram> &programs, int first)
{
    removeLeftoverFolders();
    QTemporaryDir made(QDir::tempPath() + QLatin1Char('/') + untitledWorkbookPrefix()
                       + QStringLiteral("XXXXXX"));
    if (!made.isValid()) {
        tellFailure(what.subject,
                    QStringLiteral("Folder sementara tidak dapat dibuat di %1: %2")
                        .arg(QDir::toNativeSeparators(QDir::tempPath()), made.errorString()),
                    parent);
        return {};
    }
    made.setAutoRemove(false);
    keepWaiting(made.path());
    UntitledOpening opening{made.path(), {}, programs, what.baseName, what.subject,
                            Seams::clock().now(), parent};
    QString error = saveNewWorkbook(opening.folder, what.baseName, opening.moment, what.sheet,
                                    rows, opening.path);
    if (error.isEmpty() && what.readError)
        error = what.readError();
    if (!error.isEmpty()) {
        removeWaitingFolder(opening.folder);
        tellFailure(what.subject, error, parent);
        return {};
    }
    openUntitled(opening, first);
    return opening.path;
}

} // namespace

QVariant amountCell(const QVariant &stored)
{
    if (stored.isNull() || isNumber(stored))
        return stored;
    const QString text = stored.toString();
    if (!isPlainNumber(text))
        return stored;
    const double value = Val(text);
    if (std::fabs(value) > kLargestAmount)
        return stored;
    return value;
}

QString writeWorkbook(const QString &path, const WorkbookSheet &sheet, const WorkbookRows &rows)
{
    const QString where = QFileInfo(path).absolutePath();
    if (!QFileInfo(where).isDir())
        return QStringLiteral("Folder %1 tidak ada.").arg(QDir::toNativeSeparators(where));
    // The row data goes to temporary files beside the workbook, not to a small /tmp.
    QByteArray folder = QFile::encodeName(where);
    lxw_workbook_options options = {LXW_TRUE, folder.data(), LXW_FALSE};
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        return QStringLiteral("Buku kerja tidak dapat dibuat.");
    lxw_worksheet *worksheet = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
    if (!worksheet) {
        lxw_workbook_free(book);
        return QStringLiteral("Lembar kerja tidak dapat dibuat di folder %1.")
            .arg(QDir::toNativeSeparators(where));
    }
    SheetWriter writer(book, worksheet);
    writer.writeHeadings(sheet);
    QVariantList row;
    while (!writer.failed()) {
        row.clear();
        if (!rows(row))
            break;
        writer.writeRow(row);
    }
    if (writer.failed()) {
        // Freed without writing, so no half workbook reaches the disk.
        const QString error = writer.error();
        lxw_workbook_free(book);
        return error;
    }
    writer.fitColumns();
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int why = errno;
    if (closed != LXW_NO_ERROR || writer.failed()) {
        QFile::remove(path);
        if (writer.failed())
            return writer.error();
        // The writer names only the step that failed; the system says when the disk is full.
        if (why == ENOSPC || why == EDQUOT)
            return diskFullText(where);
        return QString::fromUtf8(lxw_strerror(closed));
    }
    return {};
}

QString saveNewWorkbook(const QString &folder, const QString &baseName, const QDateTime &moment,
                        const WorkbookSheet &sheet, const WorkbookRows &rows,
                        QString &savedPath)
{
    if (const QString missing = readyFolder(folder); !missing.isEmpty())
        return missing;
    QFile temp;
    if (!reserveHiddenFile(folder, baseName, temp))
        return QStringLiteral("File tidak dapat dibuat di folder %1: %2")
            .arg(QDir::toNativeSeparators(folder), temp.errorString());
    const QString error = writeWorkbook(temp.fileName(), sheet, rows);
    if (!error.isEmpty()) {
        temp.remove();
        return error;
    }
    return giveFreeName(temp, folder, baseName, moment, savedPath);
}

QList<SpreadsheetProgram> knownSpreadsheetPrograms()
{
    if (programsInPlace())
        return *programsInPlace();
    // LibreOffice's -n takes the files after it as templates of new documents.
    return {{QStringLiteral("/usr/bin/libreoffice"),
             {QStringLiteral("--calc"), QStringLiteral("-n")}, true},
            {QStringLiteral("/usr/bin/localc"), {QStringLiteral("-n")}, true},
            {QStringLiteral("/usr/bin/gnumeric"), {}},
            {QStringLiteral("/usr/bin/xdg-open"), {}}};
}

void setKnownSpreadsheetPrograms(const std::optional<QList<SpreadsheetProgram>> &programs)
{
    programsInPlace() = programs;
}

QString untitledWorkbookPrefix()
{
    return QStringLiteral("tirvalo-buku-kerja-");
}

void openInSpreadsheet(const QString &path, const QList<SpreadsheetProgram> &programs)
{
    openInSpreadsheetFrom(path, programs, 0);
}

QString exportWorkbook(const WorkbookExport &what, const WorkbookRows &rows,
                       bool statementFailed, const QString &reason, QWidget *parent,
                       const QList<SpreadsheetProgram> &programs)
{
    if (statementFailed) {
        tellFailure(what.subject,
                    reason.trimmed().isEmpty()
                        ? QStringLiteral("Data tidak dapat dibaca dari database.")
                        : reason,
                    parent);
        return {};
    }
    const int first = firstInstalled(programs, 0);
    if (first >= 0 && programs.at(first).opensUntitled)
        return exportUntitled(what, rows, parent, programs, first);
    QString path;
    const QString error = saveNewWorkbook(documentsFolder(), what.baseName,
                                          Seams::clock().now(), what.sheet, rows, path);
    if (!error.isEmpty()) {
        tellFailure(what.subject, error, parent);
        return {};
    }
    const QString cutShort = what.readError ? what.readError() : QString();
    if (!cutShort.isEmpty()) {
        QFile::remove(path);
        tellFailure(what.subject, cutShort, parent);
        return {};
    }
    openInSpreadsheet(path, programs);
    tell(exportedText(what.subject, path), parent);
    return path;
}
