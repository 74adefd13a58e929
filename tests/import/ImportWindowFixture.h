#pragma once

#include "frames/Shell.h"
#include "import/ImportWindow.h"
#include "ui/ListRows.h"

#include <xlsxwriter.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The sheets of a workbook that a test writes: each a name and its rows of texts, the
// first row the headings.
using TestSheet = QPair<QString, QList<QStringList>>;

inline bool writeTestWorkbook(const QString &path, const QList<TestSheet> &sheets)
{
    QFile::remove(path);
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    if (!book)
        return false;
    for (const TestSheet &sheet : sheets) {
        const QByteArray name = sheet.first.toUtf8();
        lxw_worksheet *page = workbook_add_worksheet(book, name.constData());
        if (!page) {
            workbook_close(book);
            return false;
        }
        for (int r = 0; r < sheet.second.size(); ++r)
            for (int c = 0; c < sheet.second.at(r).size(); ++c) {
                const QByteArray text = sheet.second.at(r).at(c).toUtf8();
                if (!text.isEmpty())
                    worksheet_write_string(page, lxw_row_t(r), lxw_col_t(c),
                                           text.constData(), nullptr);
            }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

// The import window of a class name, opened from its registration as the back office
// opens it.
inline ImportWindow *openImportWindow(const QString &name)
{
    const WindowRegistration *registration = registeredWindow(name);
    if (!registration || !shell())
        return nullptr;
    return qobject_cast<ImportWindow *>(
        shell()->openChild(registration->className, registration->factory));
}

// The cells of one column of the preview, top to bottom.
inline QStringList previewColumn(const ImportWindow *window, int column)
{
    QStringList cells;
    for (int r = 0; r < window->rows()->rowCount(); ++r)
        cells << window->rows()->cell(r, column);
    return cells;
}

inline QStringList previewHeadings(const ImportWindow *window)
{
    QStringList headings;
    for (int c = 0; c < window->rows()->columnCount(); ++c)
        headings << window->rows()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return headings;
}
