#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QString>

class QAbstractItemModel;

// The title list: its total line after the last page, on the last footer's line or alone
// at the top of the sheet that the last page began.
Report::Printout titleListReport(const QList<Report::Column> &columns, const QString &totalLine);

// The rows of the item window under the title list's heading, layout and stamp: the code,
// and the name as the title, with the contents and the status; no total.
Report::Printout itemWindowBookListReport();
void printItemWindowBookList(const QAbstractItemModel &rows);
