#include "master/ItemExport.h"

#include "base/FileNames.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>

namespace {

// The headings are the field names, one column each from A on.
constexpr const auto &kFields = kItemExportFields;

// The heading format spans A1:Z1, beyond the eleven headings.
constexpr lxw_col_t kLastHeadingColumn = 25;

// Excel's built-in formats for an assigned date, with and without a time of day.
constexpr uint8_t kDateFormat = 14;
constexpr uint8_t kDateTimeFormat = 22;

const QString kCrLf = QStringLiteral("\r\n");

// Column width in characters as a spreadsheet's fitting would give it.
double fittedWidth(int characters)
{
    return std::min(255.0, characters * 1.1 + 1.0);
}

// Makes an empty hidden file of a new name in folder. Unlike a temporary file it gets
// the permissions of any new file of the user, which the finished workbook keeps.
bool reserveHiddenFile(const QString &folder, QFile &file)
{
    const QFile::Permissions anyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                      | QFile::WriteGroup | QFile::ReadOther
                                      | QFile::WriteOther;
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.setFileName(folder + QStringLiteral("/.Data Barang %1.part")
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

// Writes the workbook under a temporary name and gives it its final name only
// when it is complete, so that a failed export leaves no half file behind.
QString saveWorkbook(RecordSet &items, const QString &folder, const QDateTime &moment,
                     QString &savedPath)
{
    if (folder.isEmpty())
        return QStringLiteral("Folder dokumen tidak ditemukan.");
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return QStringLiteral("Folder %1 tidak dapat dibuat.")
            .arg(QDir::toNativeSeparators(folder));
    QFile temp;
    if (!reserveHiddenFile(folder, temp))
        return QStringLiteral("File tidak dapat dibuat di folder %1: %2")
            .arg(QDir::toNativeSeparators(folder), temp.errorString());
    const QString error = writeItemWorkbook(items, temp.fileName());
    if (!error.isEmpty()) {
        temp.remove();
        return error;
    }
    // Another export may take the same name between the choice and the rename.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString target = itemExportFileName(folder, moment);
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

void openInSpreadsheet(const QString &path, const QList<SpreadsheetProgram> &programs)
{
    for (const SpreadsheetProgram &candidate : programs) {
        const QFileInfo info(candidate.program);
        if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
            continue;
        if (Seams::processes().startDetached(candidate.program,
                                             candidate.arguments + QStringList{path}))
            return;
    }
}

} // namespace

QList<SpreadsheetProgram> knownSpreadsheetPrograms()
{
    return {{QStringLiteral("/usr/bin/libreoffice"), {QStringLiteral("--calc")}},
            {QStringLiteral("/usr/bin/localc"), {}},
            {QStringLiteral("/usr/bin/gnumeric"), {}},
            {QStringLiteral("/usr/bin/xdg-open"), {}}};
}

QString itemExportFileName(const QString &folder, const QDateTime &moment)
{
    return freeFileName(folder, QStringLiteral("Data Barang"), moment, QStringLiteral(".xlsx"));
}

QString writeItemWorkbook(RecordSet &items, const QString &path)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return QStringLiteral("Buku kerja tidak dapat dibuat.");
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format *heading = workbook_add_format(book);
    format_set_bold(heading);
    format_set_font_color(heading, LXW_COLOR_BLUE);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format_index(date, kDateFormat);
    lxw_format *dateTime = workbook_add_format(book);
    format_set_num_format_index(dateTime, kDateTimeFormat);

    lxw_error error = LXW_NO_ERROR;
    const auto keep = [&error](lxw_error result) {
        if (error == LXW_NO_ERROR)
            error = result;
    };
    std::array<int, kFields.size()> longest{};
    for (lxw_col_t c = 0; c < kFields.size(); ++c) {
        keep(worksheet_write_string(sheet, 0, c, kFields[c], heading));
        longest[c] = int(qstrlen(kFields[c]));
    }
    for (lxw_col_t c = kFields.size(); c <= kLastHeadingColumn; ++c)
        keep(worksheet_write_blank(sheet, 0, c, heading));

    for (lxw_row_t row = 1; error == LXW_NO_ERROR && items.next(); ++row) {
        for (lxw_col_t c = 0; c < kFields.size(); ++c) {
            const QVariant value = items.value(QLatin1String(kFields[c]));
            if (value.isNull())
                continue;
            QString shown = value.toString();
            const QDateTime moment = qstrcmp(kFields[c], Col::TanggalSewa) == 0
                                         ? readDateTime(value)
                                         : QDateTime();
            if (moment.isValid() && moment.date().year() < 1900) {
                // Before the spreadsheet's first day: kept as the stored text.
                shown = sqlDateTime(moment);
                keep(worksheet_write_string(sheet, row, c, shown.toUtf8().constData(),
                                            nullptr));
            } else if (moment.isValid()) {
                const QTime time = moment.time();
                lxw_datetime cell = {moment.date().year(), moment.date().month(),
                                     moment.date().day(), time.hour(), time.minute(),
                                     time.second() + time.msec() / 1000.0};
                const bool midnight = time == QTime(0, 0);
                keep(worksheet_write_datetime(sheet, row, c, &cell,
                                              midnight ? date : dateTime));
                shown = moment.toString(midnight ? QStringLiteral("M/d/yyyy")
                                                 : QStringLiteral("M/d/yyyy h:mm"));
            } else if (!shown.isEmpty()) {
                keep(worksheet_write_string(sheet, row, c, shown.toUtf8().constData(),
                                            nullptr));
            }
            longest[c] = std::max(longest[c], int(shown.size()));
        }
    }
    for (lxw_col_t c = 0; c < kFields.size(); ++c)
        keep(worksheet_set_column(sheet, c, c, fittedWidth(longest[c]), nullptr));

    // Closing writes the file and frees the workbook, whatever went wrong before.
    keep(workbook_close(book));
    if (error != LXW_NO_ERROR) {
        QFile::remove(path);
        return QString::fromUtf8(lxw_strerror(error));
    }
    return {};
}

void exportItems(const QString &statusFilter, QWidget *parent,
                 const QList<SpreadsheetProgram> &programs)
{
    RecordSet items;
    // A statement that fails leaves the heading row alone in the workbook.
    openExportedItems(items, statusFilter);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path;
    const QString error = saveWorkbook(items, folder, Seams::clock().now(), path);
    items.close();
    if (!error.isEmpty()) {
        showMessage(QStringLiteral("Data barang gagal diekspor.") + kCrLf + error,
                    QStringLiteral("Gagal"), MsgIcon::Warning, parent);
        return;
    }
    openInSpreadsheet(path, programs);
    showMessage(QStringLiteral("Data barang telah diekspor ke:") + kCrLf
                    + QDir::toNativeSeparators(path),
                {}, MsgIcon::Information, parent);
}
