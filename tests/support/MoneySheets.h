#pragma once

#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "money/CashBookPrintouts.h"
#include "money/CashVoucher.h"
#include "money/ReceivableReceipt.h"
#include "money/ReceivablesPrintout.h"
#include "ui/ListRows.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QAbstractItemModel;

// The money lists' rows as their windows list them, and the views their printouts are
// fed, as the printout tests use them.

QStringList cashListHeadings();
QStringList receivableListHeadings();

// The n-th listed cash row: an income of 1,000 on 1 December 2026 by Budi, noted
// "Bayar tabung n" unless another note is given.
QStringList cashListedRow(int n, const QString &note = QString());
// The n-th listed receivable of customer P001, 1,000 owed and nothing yet paid.
QStringList receivableListedRow(int n, const QString &name = QStringLiteral("Bengkel Maju"));

// The cash book of December 2026 for every operator: 51,000 in, nothing out.
CashBookView cashBookView(const QAbstractItemModel *rows,
                          const QString &heading = QStringLiteral("Cash Flow"));
// The receivables of a year to 13 December 2026, 61,000 open; customer P001 comes with
// the name, address and telephone the list shows, any other code with none.
ReceivablesView receivablesView(const QAbstractItemModel *rows,
                                const QString &customer = QStringLiteral("P001"));

// The lines the full cash book sheet of cashBookView() prints above and below its rows,
// printed at that time of 13 December 2026, and the line of listed row n.
QStringList cashSheetTop();
QStringList cashSheetBottom(const QString &time = QStringLiteral("07:05"));
QString cashSheetRow(int n);
// The same of the receivables sheet of receivablesView().
QStringList receivablesSheetTop();
QStringList receivablesSheetBottom();
QString receivablesSheetRow(int n);

// Each line of a printed sheet as "column:text" pieces, where the printout's rule
// reads "RULE".
QStringList cashSheetLayout(const PrintRecorder &recorder, int page);
QStringList receivablesSheetLayout(const PrintRecorder &recorder, int page);

// An income of 1,250,000 for "Sewa" on 13 December 2026 by Admin, its slip printed at
// 7:05:09 that day in 8 points.
CashVoucher cashVoucherSample();
// Customer P001's first instalment of 300 on receivable R1 of 900, in 7 points.
ReceivableReceipt receivableReceiptSample();

// A cash row by admin as the cash reports' tests store it: of midnight on 13 December
// 2026 with the note "catatan" and no status, as the cash-flow report's; or of 9:00 that
// morning, the note its number too, as the daily report's.
QVariantMap cashFlowRecord(const QString &faktur);
QVariantMap dailyCashRecord(const QString &note);

// A fresh database and a recorder in the printer's place.
struct PrintDesk
{
    // False when the database did not open.
    bool open();
    void close();

    TestSeams seams;
    std::unique_ptr<TempDatabase> temp;
    std::unique_ptr<PrintRecorder> recorder;
};

// The same with the shop's header, Budi signed in and the list's rows to print.
struct MoneySheetDesk : PrintDesk
{
    // False when the database or its header did not come.
    bool open(const QStringList &headings);

    ListRowsModel rows;
};
