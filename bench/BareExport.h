/*
 * Streams the result of one query into a workbook row by row and returns how many records it
 * wrote. itemExportStatement and runBound supply the rows, and kItemExportFields fixes both the
 * headings and the column order. The widest text of each column is gathered on the way, so widths
 * are set only after the last row.
 */
#pragma once

// The item export with nothing around it, for the measuring programs to time the export
// against.
#include "BenchSupport.h"

#include "data/Names.h"
#include "master/ItemStore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

// The item export's bare counterpart: its statement for filter stepped through Qt's driver and the same
// cells written by libxlsxwriter in its constant-memory mode into a workbook at path, the
// headings bold and blue over A1:Z1, texts as strings, prices as numbers, the rental date
// as a date-time, every column widened to its widest text. The rows written; -1 when the
// read or the workbook failed.
inline int bareExport(const QString &filter, const QString &path)
{
    QVariantList parameters;
    const QString sql = itemExportStatement(filter, parameters);
    QSqlQuery items = runBound(sql, parameters);
    if (!items.isActive())
        return -1;
    // The temporary row file of constant-memory mode goes into the target's own folder; the named
    // array keeps the path bytes alive while options points at them.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options = {LXW_TRUE, folder.data(), LXW_FALSE};
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        return -1;
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format *heading = workbook_add_format(book);
    format_set_bold(heading);
    format_set_font_color(heading, LXW_COLOR_BLUE);
    lxw_format *dateTime = workbook_add_format(book);
    format_set_num_format_index(dateTime, 22);
    // Columns past the last field get a blank cell that carries only the heading format.
    constexpr int kHeadingColumns = 26;
    const int fields = int(kItemExportFields.size());
    std::vector<int> widest(size_t(fields), 0);
    for (int c = 0; c < kHeadingColumns; ++c) {
        if (c < fields) {
            worksheet_write_string(sheet, 0, lxw_col_t(c), kItemExportFields[size_t(c)],
                                   heading);
            widest[size_t(c)] = int(qstrlen(kItemExportFields[size_t(c)]));
        } else {
            worksheet_write_blank(sheet, 0, lxw_col_t(c), heading);
        }
    }
    // Positions are looked up once, not per row. A field missing from the result gives -1, and its
    // cells stay empty under their heading.
    std::vector<int> columns;
    const QSqlRecord record = items.record();
    for (const char *field : kItemExportFields)
        columns.push_back(record.indexOf(QLatin1String(field)));
    // Rows must be written in rising order: constant-memory mode flushes a row when a later one
    // begins and cannot go back to it.
    lxw_row_t row = 1;
    lxw_error error = LXW_NO_ERROR;
    while (items.next() && error == LXW_NO_ERROR) {
        for (int c = 0; c < fields; ++c) {
            const QVariant value = columns[size_t(c)] < 0 ? QVariant()
                                                          : items.value(columns[size_t(c)]);
            if (value.isNull())
                continue;
            const char *field = kItemExportFields[size_t(c)];
            const lxw_col_t column = lxw_col_t(c);
            if (qstrcmp(field, Col::TanggalSewa) == 0) {
                // The value may arrive as a QDateTime or as text, so both forms are taken.
                const QDateTime moment =
                    value.typeId() == QMetaType::QDateTime
                        ? value.toDateTime()
                        : QDateTime::fromString(value.toString(),
                                                QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                lxw_datetime cell = {moment.date().year(), moment.date().month(),
                                     moment.date().day(), moment.time().hour(),
                                     moment.time().minute(), double(moment.time().second())};
                error = worksheet_write_datetime(sheet, row, column, &cell, dateTime);
                widest[size_t(c)] = std::max(widest[size_t(c)], 15);
                continue;
            }
            const QString text = value.toString();
            // Only the two price fields are tried as numbers: "75000" becomes a numeric cell,
            // while a price that does not parse is written as text.
            bool number = false;
            const double amount = qstrcmp(field, Col::HargaPokok) == 0
                                          || qstrcmp(field, Col::HargaJual) == 0
                                      ? text.toDouble(&number)
                                      : 0.0;
            if (number)
                error = worksheet_write_number(sheet, row, column, amount, nullptr);
            else if (!text.isEmpty())
                error = worksheet_write_string(sheet, row, column, text.toUtf8().constData(),
                                               nullptr);
            widest[size_t(c)] = std::max(widest[size_t(c)], int(text.size()));
        }
        ++row;
    }
    // next() returns false both at the end and on a read error; lastError tells them apart.
    // Freeing without closing writes no workbook.
    if (error != LXW_NO_ERROR || items.lastError().isValid()) {
        lxw_workbook_free(book);
        return -1;
    }
    // A widest text of 20 gives 20 * 1.1 + 1 = 23; from 231 on, the cap of 255 applies.
    for (int c = 0; c < fields; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             std::min(255.0, widest[size_t(c)] * 1.1 + 1.0), nullptr);
    // row starts at 1, below the headings: three records leave it at 4, so 3 is returned.
    // workbook_close also frees the book.
    return workbook_close(book) == LXW_NO_ERROR ? int(row) - 1 : -1;
}
