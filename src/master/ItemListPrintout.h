#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QAbstractItemModel;

// "Total Jumlah Koleksi = 12": the title list's total line as its window shows it and the
// page prints it; "0" for none, as the window shows it before its first fill.
QString titleListTotalLine(std::optional<qint64> copies);

// The title list: its total line after the last page, on the last footer's line or alone
// at the top of the sheet that the last page began.
Report::Printout titleListReport(const QList<Report::Column> &columns,
                                 std::optional<qint64> copies);

// The rows of the item window under the title list's heading, layout and stamp: the code,
// and the name as the title, with the contents and the status; no total.
Report::Printout itemWindowBookListReport();
void printItemWindowBookList(const QAbstractItemModel &rows);
