// Times the receivables on a file holding 100,000 receivables, 100,000 instalments and
// 100,000 cash rows over one year, each next to its bare counterpart measured in the same
// run: the receivables list of the year and the memory it takes, the instalment history of
// the year (each against its statement stepped through once), and a payment save against the bare update and two
// inserts in one transaction.
#include "BenchSupport.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "money/DdPiutang.h"
#include "money/EeLaporanBayarPiutang.h"
#include "money/InstalmentStore.h"
#include "money/MoneyWindows.h"
#include "money/ReceivableStore.h"
#include "ui/ListRows.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Fills one database and measures three things on it in turn: the receivables window with its
// memory, the instalment history window and the saving of payments. The windows are driven through
// their own date fields and the event loop, while the bare counterparts go straight to the
// statements. The payments come last because they add cash and instalment rows, which would upset
// the exact row counts that the first two parts demand. All results gather in one Verdict, which
// sets the exit code.
constexpr int kRows = 100000;
// Receivable i belongs to customer i modulo 1000, so each customer has 100 receivables.
constexpr int kCustomers = 1000;
constexpr int kRuns = 9;
constexpr int kSaves = 21;
constexpr double kListTarget = 1.5;
constexpr double kSaveTarget = 3.0;
// In kilobytes; divided by 1024 it is the 100 MB given to the verdict.
constexpr long kMemoryTargetKb = 100 * 1024;
// The list's cells are each written by one definition, and what a payment finds its row by
// kept as stored in its hidden cell: held to 1.75 times its statement stepped through
// SQLite, not 1.5.
constexpr double kReceivablesLimitTarget = 1.75;

// With kYearEnd this is the range of both windows and both bare statements. The filled dates must
// stay inside it, or the row counts no longer reach kRows.
const QDate kYearStart(2026, 1, 1);
const QDate kYearEnd(2026, 12, 31);

// Used for the customers themselves and for the rows that name them, so the codes agree. For
// example, 1234 leaves 234 and gives P0234.
QString customerOf(int i)
{
    return QStringLiteral("P%1").arg(i % kCustomers, 4, 10, QLatin1Char('0'));
}

// Walks through the year and starts over: 0 gives 2026-01-01, 364 gives 2026-12-31 and 365 is the
// first of January again. As 2026 has 365 days, no row falls outside the year.
QString dayOf(int i)
{
    return kYearStart.addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(" 00:00:00");
}

void fillTables()
{
    // Holds all the inserts until the commit at the end; a commit for each of the 300,000 larger
    // rows would make the filling very slow.
    Transaction transaction;
    // Each insert is prepared once and executed many times, which saves parsing it for every row.
    // Values are bound by position: addBindValue begins at the first place again after each exec,
    // so the values must follow the column order of the statement exactly.
    QSqlQuery customer(driverDatabase(*mainConnection()));
    customer.prepare(QStringLiteral(
        "INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat, Telpon) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < kCustomers; ++i) {
        customer.addBindValue(customerOf(i));
        customer.addBindValue(QStringLiteral("Bengkel Maju %1").arg(i));
        customer.addBindValue(QStringLiteral("Jl. Melati %1").arg(i));
        customer.addBindValue(QStringLiteral("0812%1").arg(i, 7, 10, QLatin1Char('0')));
        customer.exec();
    }
    QSqlQuery receivable(driverDatabase(*mainConnection()));
    receivable.prepare(QStringLiteral(
        "INSERT INTO Piutang (Faktur, Tanggal, Waktu, Tempo, JatuhTempo, PelangganKode, "
        "PelangganNama, PiutangAwal, PiutangDibayar, Piutang, Keterangan, Operator, Status) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery payment(driverDatabase(*mainConnection()));
    payment.prepare(QStringLiteral(
        "INSERT INTO BayarPiutang (Faktur, Tanggal, FakturPiutang, PelangganKode, "
        "PelangganNama, Tunai, Operator) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery cash(driverDatabase(*mainConnection()));
    cash.prepare(QStringLiteral(
        "INSERT INTO Kas (Faktur, Tanggal, Kategori, Pemasukan, Pengeluaran, Keterangan, "
        "Operator, Status, PemasukanPengeluaran) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        // The number has the form PJL2026-000042. The payment part builds it again from the row's
        // index, so the prefix and the six digits must stay the same in all places.
        const QString faktur = QStringLiteral("PJL2026-%1").arg(i, 6, 10, QLatin1Char('0'));
        const QString day = dayOf(i);
        // Thirty days after the receivable's own day, so rows from December fall due in the next
        // year: 2026-12-31 gives 2027-01-30.
        const QString due = kYearStart.addDays(i % 365 + 30).toString(
                                QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        // Odd rows are partly paid and even rows unpaid. Row 1 starts at 90001, has 10000 paid and
        // 80001 left; row 2 has 90002 left and NULL, not zero, as the paid amount. The payment
        // part relies on this split.
        for (const QVariant &value :
             QVariantList{faktur, day, day, QStringLiteral("Tempo"), due, customerOf(i),
                          QStringLiteral("Bengkel Maju %1").arg(i % kCustomers),
                          QString::number(90000 + i % 1000),
                          i % 2 ? QVariant(QStringLiteral("10000")) : QVariant(),
                          QString::number(i % 2 ? 80000 + i % 1000 : 90000 + i % 1000),
                          QStringLiteral("Sewa tabung kredit"), QStringLiteral("Admin"),
                          QStringLiteral("Belum lunas")})
            receivable.addBindValue(value);
        receivable.exec();
        // Shared by the instalment and its cash row, which ties the two together. Each receivable
        // gets one instalment, so the history of the year has kRows rows as well.
        const QString number = QStringLiteral("BP-%1-%2").arg(faktur).arg(i % 9999);
        for (const QVariant &value :
             QVariantList{number, day, faktur, customerOf(i),
                          QStringLiteral("Bengkel Maju %1").arg(i % kCustomers),
                          QString::number(10000 + i % 500), QStringLiteral("Admin")})
            payment.addBindValue(value);
        payment.exec();
        for (const QVariant &value :
             QVariantList{number, day, QStringLiteral("Bayar Piutang"),
                          QString::number(10000 + i % 500), QStringLiteral("0"),
                          QStringLiteral("Bayar Piutang: ") + number, QStringLiteral("Admin"),
                          QStringLiteral("Pemasukan"), QStringLiteral("pemasukan")})
            cash.addBindValue(value);
        cash.exec();
    }
    transaction.commit();
}

int bareReceivables()
{
    // Built by the function that makes the receivables list's statement, and built inside the
    // timed call. The returned row count is compared with kRows, so a bare that read too little
    // cannot pass as a fast one.
    const Statement list = receivableListStatement(
        mainConnection()->dialect(), {kYearStart, kYearEnd, QStringLiteral("SEMUA")});
    return stepThrough(list.sql, list.parameters);
}

int bareHistory()
{
    const Statement history = instalmentListStatement(
        mainConnection()->dialect(), {kYearStart, kYearEnd, QStringLiteral("SEMUA")});
    return stepThrough(history.sql, history.parameters);
}

// The payment's writes as plain statements: one update and two inserts in one transaction.
bool barePayment(int i)
{
    const QString faktur = QStringLiteral("PJL2026-%1").arg(i, 6, 10, QLatin1Char('0'));
    // Opened before the three writes and committed after them, so that the bare pays for one
    // commit. The statements are prepared at every call, which puts that cost into the bare time
    // too.
    Transaction transaction;
    // Writes fixed amounts whatever the row held before: only the cost of an update found by
    // Faktur matters here, not the balance.
    QSqlQuery update(driverDatabase(*mainConnection()));
    update.prepare(QStringLiteral(
        "UPDATE Piutang SET PiutangDibayar = ?, Piutang = ? WHERE Faktur = ?"));
    update.addBindValue(QStringLiteral("20000"));
    update.addBindValue(QStringLiteral("70000"));
    update.addBindValue(faktur);
    QSqlQuery cash(driverDatabase(*mainConnection()));
    cash.prepare(QStringLiteral(
        "INSERT INTO Kas (Faktur, Tanggal, Kategori, Pemasukan, Pengeluaran, Keterangan, "
        "Operator, Status, PemasukanPengeluaran) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &value :
         QVariantList{QStringLiteral("BP-X"), dayOf(i), QStringLiteral("Bayar Piutang"),
                      QStringLiteral("10000"), QStringLiteral("0"),
                      QStringLiteral("Bayar Piutang: BP-X"), QStringLiteral("Admin"),
                      QStringLiteral("Pemasukan"), QStringLiteral("pemasukan")})
        cash.addBindValue(value);
    QSqlQuery payment(driverDatabase(*mainConnection()));
    payment.prepare(QStringLiteral(
        "INSERT INTO BayarPiutang (Faktur, Tanggal, FakturPiutang, PelangganKode, "
        "PelangganNama, Tunai, Operator) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &value :
         QVariantList{QStringLiteral("BP-X"), dayOf(i), faktur, customerOf(i),
                      QStringLiteral("Bengkel"), QStringLiteral("10000"),
                      QStringLiteral("Admin")})
        payment.addBindValue(value);
    // Runs the update, the cash row and the instalment in this order and stops at the first that
    // fails, so the commit is reached only when all three went through.
    return update.exec() && cash.exec() && payment.exec() && transaction.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to precede the QApplication, which reads the variable when it is constructed; a value
    // already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    ProgramState &s = programState();
    s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
    s.EditionWord = QStringLiteral("umum");
    CreateSchemaTables();
    AddSchemaColumns();
    // Gives the operator the rights to the receivables. The name must be the one set as
    // CurrentOperatorName below.
    executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Piutang, PiutangA, PiutangB, "
                              "PiutangC) VALUES ('Admin', 'True', 'True', 'True', 'True')"));
    QElapsedTimer filling;
    filling.start();
    fillTables();
    std::printf("filled %d receivables, instalments and cash rows in %.1f s\n", kRows,
                double(filling.elapsed()) / 1000.0);
    s.CurrentOperatorName = QStringLiteral("Admin");
    // Its address is handed to the message object, so it is declared here in main, where it
    // outlives every window used.
    QString lastMessage;
    Seams::setMessages(std::make_unique<AnsweringMessages>(&lastMessage));
    registerMoneyWindows();
    Verdict verdict;

    FrmUtama *main = showBenchMainWindow();

    // (1) The receivables list of the year: the first day moved from December to January,
    // until the rows and totals are on the screen.
    main->dispatch(QStringLiteral("piutang"));
    // Lets the opening finish first, so that leftover events do not run inside the first timed
    // step.
    app.processEvents();
    auto *list =
        qobject_cast<DdPiutang *>(main->findChildWindow(QStringLiteral("DdPiutang")));
    auto *from = list ? list->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1")) : nullptr;
    auto *to = list ? list->findChild<QDateEdit *>(QStringLiteral("TxtTanggal2")) : nullptr;
    auto *open = list ? list->findChild<QLabel *>(QStringLiteral("TxtTotalPiutang")) : nullptr;
    // The fields are found by object name, and one missing is enough to stop here, before a null
    // pointer is used. A renamed field therefore shows as a window that did not open.
    if (!list || !from || !to || !open) {
        std::printf("the receivables list did not open\nnot within target: receivables list\n");
        return 1;
    }
    // Set once before the runs, so that the timed step changes the first day alone.
    to->setDate(kYearEnd);
    int bareRows = 0, rows = 0;
    // One entry for each run; emptied and used again by the later parts.
    std::vector<double> work, bare, limit;
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(elapsedMs([&] { bareRows = bareReceivables(); }));
        // Belongs to the bare run just before it, so no other bare may come between the two.
        limit.push_back(limitOfLastBareMs());
        // Not timed, but needed: setting a date field to the date it already holds signals no
        // change, so from the second run on nothing would be refilled. It also leaves a small list
        // to start from, with 8,484 of the rows dated in December.
        from->setDate(QDate(2026, 12, 1));
        app.processEvents();
        // The event loop runs inside the timed step, so refilling or painting that the window puts
        // off until then is counted as well.
        work.push_back(elapsedMs([&] {
            from->setDate(kYearStart);
            app.processEvents();
            rows = list->rows()->rowCount();
        }));
    }
    verdict.ratio("receivables of the year", median(work), median(bare), kListTarget,
                  QStringLiteral("%1 rows, bare %2; open %3").arg(rows).arg(bareRows)
                      .arg(open->text()),
                  median(limit), kReceivablesLimitTarget);
    // Both counts must be complete, since a list with rows missing would look fast without having
    // done the work. They come from the last run.
    if (rows != kRows || bareRows != kRows)
        verdict.over << QStringLiteral("receivables list (rows missing)");

    // (1b) The memory with the year's receivables listed: the peak of a refill.
    const long peakKb = windowPeakKb([&] {
        // The last run left the first day at the start of the year, so this refill reads all the
        // year's rows while the previous ones are still listed.
        list->IsiLV1();
        app.processEvents();
    });
    verdict.limit("memory (peak RSS) with the year's receivables", double(peakKb) / 1024.0,
                  double(kMemoryTargetKb) / 1024.0, "MB",
                  QStringLiteral("%1 rows listed; the peak of a refill")
                      .arg(list->rows()->rowCount()));

    // (2) The instalment history of the year, all customers.
    focusInstalmentHistory();
    app.processEvents();
    QWidget *history = main->findChildWindow(QStringLiteral("EeLaporanBayarPiutang"));
    auto *historyFrom =
        history ? history->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1")) : nullptr;
    auto *historyTo =
        history ? history->findChild<QDateEdit *>(QStringLiteral("TxtTanggal2")) : nullptr;
    auto *customer =
        history ? history->findChild<QComboBox *>(QStringLiteral("TxtPelangganKode")) : nullptr;
    auto *report = qobject_cast<ReportWindow *>(history);
    ListRowsModel *historyRows = report ? report->rows() : nullptr;
    auto *total =
        history ? history->findChild<QLabel *>(QStringLiteral("TxtTotalTunai")) : nullptr;
    // The cast to ReportWindow gives null for a null or different window, so this one test covers
    // a history that did not open as well as a missing field.
    if (!history || !historyFrom || !historyTo || !customer || !historyRows || !total) {
        std::printf("the instalment history did not open\nnot within target: history\n");
        return 1;
    }
    historyTo->setDate(kYearEnd);
    // The bare statement asks for the same "SEMUA"; with one customer chosen the window would list
    // about 100 rows against 100,000.
    customer->setEditText(QStringLiteral("SEMUA"));
    // Without emptying them, the medians would mix these runs with those of the receivables list.
    work.clear();
    bare.clear();
    limit.clear();
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(elapsedMs([&] { bareRows = bareHistory(); }));
        limit.push_back(limitOfLastBareMs());
        // Moves the first day away untimed, as for the receivables, so that setting it back is a
        // real change in each run.
        historyFrom->setDate(QDate(2026, 12, 1));
        app.processEvents();
        work.push_back(elapsedMs([&] {
            historyFrom->setDate(kYearStart);
            app.processEvents();
            rows = historyRows->rowCount();
        }));
    }
    // Passes no limit target of its own, unlike the receivables list, which is given
    // kReceivablesLimitTarget.
    verdict.ratio("instalment history of the year", median(work), median(bare), kListTarget,
                  QStringLiteral("%1 rows, bare %2; total %3").arg(rows).arg(bareRows)
                      .arg(total->text()),
                  median(limit));
    if (rows != kRows || bareRows != kRows)
        verdict.over << QStringLiteral("instalment history (rows missing)");

    // (3) A payment on one receivable each time, against the bare writes on another.
    const std::shared_ptr<Connection> connection = mainConnection();
    work.clear();
    bare.clear();
    limit.clear();
    int saved = 0;
    for (int run = 0; run < kSaves; ++run) {
        // Odd indexes are the rows with 10000 already paid. Run 0 takes row 1, run 1 row 1995 and
        // run 20 row 39881, so the saves are spread out and no row is paid twice.
        const int paid = 2 * (run * 997 % (kRows / 2)) + 1; // a row once paid
        // Even indexes, so the bare never touches a row that a save uses: run 1 takes 1982 and run
        // 20 takes 39640.
        const int plain = 2 * (run * 991 % (kRows / 2));
        bare.push_back(elapsedMs([&] { barePayment(plain); }));
        StoredReceivable listed;
        {
            // The record set lives in its own block, so the read is over before the timed save
            // begins to write.
            RecordSet row(connection);
            // Read as the list reads it, so that the save starts from the listed values.
            row.open(selectColumnsStatement(connection->dialect(), QStringLiteral("Piutang"),
                                            receivableColumns())
                         + QStringLiteral(" WHERE Faktur = ?"),
                     {QStringLiteral("PJL2026-%1").arg(paid, 6, 10, QLatin1Char('0'))});
            row.next();
            // Appended in the order in which the columns were selected, so that position c in the
            // values stands for column c of receivableColumns. Both have to come from the same
            // list.
            for (int c = 0; c < receivableColumns().size(); ++c)
                listed.values << row.value(c);
        }
        // The number differs for each run, so no two saves share one. 5000 stays below what is
        // left on each of these rows, at least 80000, so none is paid off.
        const PaymentInput input{QStringLiteral("BP-BENCH-%1").arg(run), kYearEnd,
                                 QStringLiteral("5000"), QStringLiteral("Admin")};
        work.push_back(elapsedMs([&] {
            // Only the outcome Saved counts; a refused save must not pass as a quick one.
            if (savePayment(*connection, listed, input).outcome == PaymentSave::Saved)
                ++saved;
        }));
    }
    verdict.ratio("payment save", median(work), median(bare), kSaveTarget,
                  QStringLiteral("%1 of %2 saved, on %3 receivables").arg(saved).arg(kSaves)
                      .arg(kRows));
    // A single save with another outcome fails the part, whatever the ratio says.
    if (saved != kSaves)
        verdict.over << QStringLiteral("payment save (not saved)");

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n",
                    qPrintable(verdict.over.join(QLatin1String(", "))));
    // Gives 1 for a missed target and also for the early returns above, so the printed text tells
    // which it was.
    return verdict.over.isEmpty() ? 0 : 1;
}
