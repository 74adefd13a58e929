/*
 * Lets several processes save rentals and returns into one database at once, then checks what they
 * left there. runWorkstations starts a child for each prefix; the child runs workstation, which
 * connects, says READY, waits for a line on its standard input and then rents and returns item
 * after item, telling each result as a line of text. readReport turns those lines into a report
 * for each desk, and workstationFaults holds the reports against the stored rows. seedWorkstations
 * must have stored the customers and items before the run. The fixed moment and operator make the
 * invoice numbers predictable.
 */
#include "Workstation.h"

#include "ShopInvariants.h"

#include "base/TextValues.h"
#include "circulation/RentalStore.h"
#include "circulation/ReturnStore.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "data/Statements.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The name that workstationModes pairs with the child's function and that runWorkstations starts
// its children under; both must use the same one.
const QString kMode = QStringLiteral("workstation");
const QString kPrice = QStringLiteral("15000");
constexpr int kDefaultSaves = 200;
constexpr int kMostSaves = 4999;
// One allowance for all the children together to get ready, not one for each.
constexpr int kConnectMs = 30000;
constexpr int kRunMs = 120000;

QString customerOf(const QString &prefix)
{
    return prefix + QStringLiteral("-P1");
}

// Seeding, saving and reading the report all get their item codes here, so parent and child agree
// without passing codes along. With prefix A, 7 gives A-T007; from 1000 on the number takes more
// digits and stays distinct.
QString itemOf(const QString &prefix, int n)
{
    return prefix + QStringLiteral("-T") + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// One line on standard output at once, so that a killed or hung child has told all it did.
void say(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString rentalFailure(const RentalSaveResult &result)
{
    switch (result.outcome) {
    case RentalSaveResult::Saved:
        return {};
    case RentalSaveResult::ItemNotFree:
        return QStringLiteral("item not free ") + result.which;
    case RentalSaveResult::ItemTwice:
        return QStringLiteral("item twice ") + result.which;
    case RentalSaveResult::ItemGone:
        return QStringLiteral("item gone ") + result.which;
    case RentalSaveResult::PriceBelowZero:
        return QStringLiteral("price below zero ") + result.which;
    case RentalSaveResult::CustomerGone:
        return QStringLiteral("customer gone ") + result.which;
    case RentalSaveResult::Failed:
        break;
    }
    // The error goes out as the store worded it, with nothing put before it, because
    // failedSaveFaults compares the whole text with the message it allows.
    return result.error.isEmpty() ? QStringLiteral("failed") : result.error;
}

// Customer name, item name, content and price repeat what seedWorkstations stored under the same
// codes. tunai equals the price of the single row, so kembali and piutang are both 0.
RentalInput rentalOf(const QString &prefix, const QString &item)
{
    RentalInput input;
    input.customerCode = customerOf(prefix);
    input.customerName = QStringLiteral("Toko ") + prefix;
    input.customerAddress = QStringLiteral("Jl. Mawar 1");
    input.customerPhone = QStringLiteral("0811");
    input.rows << RentalRow{item, QStringLiteral("Tabung ") + item, QStringLiteral("Oksigen"),
                            Val(kPrice)};
    input.mode = QStringLiteral("TUNAI");
    input.tunai = Val(kPrice);
    input.kembali = 0;
    input.piutang = 0;
    input.operatorName = workstationOperator();
    input.now = workstationMoment();
    return input;
}

// The return as the return window builds it: the customer's open rentals copied to the
// work table, the item chosen from them, the return list read back with its match codes.
bool returnOf(Connection &connection, const QString &prefix, const QString &item,
              ReturnInput *input, QString *why)
{
    const QString customer = customerOf(prefix);
    // Emptied before the copy, so that the item is chosen from this customer's rentals as they
    // stand now and not from rows of an earlier turn.
    if (!emptyReturnWorkTable(connection, QLatin1String(Tbl::TEMPORER_KEMBALI2))
        || !copyOpenRentalsToWork(connection, customer)) {
        *why = QStringLiteral("open rentals not read");
        return false;
    }
    if (!moveItemToReturn(connection, customer, item)) {
        *why = QStringLiteral("item not among the open rentals");
        return false;
    }
    input->customerCode = customer;
    input->customerName = QStringLiteral("Toko ") + prefix;
    for (const ReturnListRow &row : returnListRows(connection, customer))
        input->items << ReturnedItem{row.kode, row.kodeKhusus};
    input->operatorName = workstationOperator();
    input->now = workstationMoment();
    // One item was moved, so the list must hold exactly one. A row left from an earlier turn would
    // make it two, and the return is then refused instead of saved with an item too many. input is
    // already filled at this point, so a caller may use it only when the result is true.
    if (input->items.size() != 1) {
        *why = QStringLiteral("return list holds %1 items").arg(input->items.size());
        return false;
    }
    return true;
}

// Takes the lists that sqliteWorkstation and serverWorkstation build and reads them by position:
// kind and path, or kind, port, user, password and database. The size is checked before any at(),
// which needs an index within the list.
std::shared_ptr<Connection> openTarget(const QStringList &target, QString *error)
{
    if (target.size() == 2 && target.at(0) == QLatin1String("sqlite"))
        return Connection::openSqliteFile(target.at(1), error);
    if (target.size() == 5 && target.at(0) == QLatin1String("server"))
        return Connection::openServer(
            {QStringLiteral("127.0.0.1"), target.at(1), target.at(2), target.at(3)},
            target.at(4), error);
    *error = QStringLiteral("unknown target ") + target.join(QLatin1Char(' '));
    return nullptr;
}

// The last two arguments are the prefix and the count; what stands before them is the target,
// whose length depends on its kind. The shortest call is therefore four: sqlite, path, prefix,
// count. The exit code is 2 for wrong usage, 3 without a connection or work tables and 4 without a
// start line. It is 0 even when saves failed, since those are told in the lines and
// runWorkstations takes any other code as a fault of the run.
int workstation(const QStringList &arguments)
{
    if (arguments.size() < 4) {
        say(QStringLiteral("USAGE <kind> <target...> <prefix> <count>"));
        return 2;
    }
    const QString prefix = arguments.at(arguments.size() - 2);
    const int count = arguments.last().toInt();
    QString error;
    const std::shared_ptr<Connection> db = openTarget(arguments.mid(0, arguments.size() - 2),
                                                      &error);
    if (!db || !db->isOpen()) {
        say(QStringLiteral("NOT CONNECTED ") + error);
        return 3;
    }
    // Done before READY, so that neither connecting nor this preparation falls into the time the
    // parent measures.
    if (!prepareReturnWorkTables(*db)) {
        say(QStringLiteral("NO WORK TABLES"));
        return 3;
    }
    say(QStringLiteral("READY"));
    // Blocks until the parent writes its line. If the parent ends first, the pipe closes, the line
    // read is empty and the child stops without saving anything.
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly) || input.readLine().isEmpty())
        return 4;

    for (int n = 1; n <= count; ++n) {
        // Back to back, without a pause: each save waits its turn behind the other's.
        const QString item = itemOf(prefix, n);
        const RentalSaveResult rented = saveRental(*db, rentalOf(prefix, item));
        // No item went out, so no return is tried, and the loop goes on with the next item number.
        // readReport relies on both: it counts an item for a failed rental too, and takes a return
        // without a saved rental as odd.
        if (rented.outcome != RentalSaveResult::Saved) {
            say(QStringLiteral("RENTAL FAILED ") + rentalFailure(rented));
            continue;
        }
        say(QStringLiteral("RENTAL SAVED ") + rented.faktur);
        ReturnInput back;
        QString why;
        if (!returnOf(*db, prefix, item, &back, &why)) {
            say(QStringLiteral("RETURN FAILED ") + why);
            continue;
        }
        const ReturnSaveResult returned = saveReturn(*db, back);
        say(returned.saved ? QStringLiteral("RETURN SAVED ") + returned.number
                           : QStringLiteral("RETURN FAILED ") + returned.error);
    }
    return 0;
}

// The lines after "READY", in order; the n-th rental line is the n-th item's.
void readReport(const QString &prefix, const QStringList &lines, WorkstationReport *report,
                QStringList *odd)
{
    report->prefix = prefix;
    // The code of the item whose rental was just saved, empty otherwise. A return line names no
    // item, so this is how its item is known.
    QString lastRented;
    int item = 0;
    for (const QString &line : lines) {
        // All from the third word on: an invoice number after "RENTAL SAVED", or a reason with its
        // own spaces kept, such as "item not free A-T007".
        const QString rest = line.section(QLatin1Char(' '), 2);
        if (line.startsWith(QLatin1String("RENTAL "))) {
            ++report->rentalsTried;
            const QString code = itemOf(prefix, ++item);
            lastRented.clear();
            if (line.startsWith(QLatin1String("RENTAL SAVED "))) {
                report->rentalsSaved << rest;
                lastRented = code;
                // Counts as out from here until a saved return removes it; after a failed return,
                // or none, it stays in the list.
                report->itemsOut << code;
            } else if (line.startsWith(QLatin1String("RENTAL FAILED "))) {
                report->rentalFailures << rest;
            } else {
                *odd << prefix + QStringLiteral(": ") + line;
            }
        } else if (line.startsWith(QLatin1String("RETURN "))) {
            ++report->returnsTried;
            if (lastRented.isEmpty())
                *odd << prefix + QStringLiteral(": return without a rental: ") + line;
            if (line.startsWith(QLatin1String("RETURN SAVED "))) {
                report->returnsSaved << rest;
                report->itemsOut.removeOne(lastRented);
            } else if (line.startsWith(QLatin1String("RETURN FAILED "))) {
                report->returnFailures << rest;
            } else {
                *odd << prefix + QStringLiteral(": ") + line;
            }
            // Cleared after one return, so that a second return line for the same rental is
            // reported as odd.
            lastRented.clear();
        } else if (!line.isEmpty()) {
            *odd << prefix + QStringLiteral(": ") + line;
        }
    }
}

// One column of every row the statement gives, dates in the stored text form.
QStringList column(Connection &connection, const QString &sql, const QVariantList &values = {})
{
    QStringList texts;
    // shared_from_this needs a connection that is owned by a shared_ptr; one made on the stack
    // would throw here.
    RecordSet rows(connection.shared_from_this());
    // A failed statement gives one marked text instead of an empty list, which could pass for an
    // empty table. compareNumbers looks for the mark; the other comparisons show it among the
    // values that differ.
    if (!rows.open(sql, values))
        return {QStringLiteral("<unreadable> ") + rows.errorText()};
    while (rows.next()) {
        const QVariant value = rows.value(0);
        texts << (value.metaType().id() == QMetaType::QDateTime
                      ? sqlDateTime(readDateTime(value))
                      : value.toString());
    }
    // Sorted as text, so that callers can compare whole lists with those they sorted the same way,
    // whatever order the database gives.
    texts.sort();
    return texts;
}

QStringList duplicates(QStringList texts)
{
    texts.sort();
    QStringList twice;
    // Sorting has put equal texts side by side. The check against the last one noted keeps A, A,
    // A, B from naming A twice.
    for (int i = 1; i < texts.size(); ++i)
        if (texts.at(i) == texts.at(i - 1) && (twice.isEmpty() || twice.last() != texts.at(i)))
            twice << texts.at(i);
    return twice;
}

// Texts of a that b lacks, each occurrence counted.
QStringList without(QStringList a, const QStringList &b)
{
    // removeOne takes a single copy for each text of b: X, X without X leaves X, so a number
    // stored twice but reported once still shows.
    for (const QString &text : b)
        a.removeOne(text);
    return a;
}

QString listed(const QStringList &texts)
{
    const int shown = 5;
    // Seven texts give the first five and then " and 2 more".
    QString text = texts.mid(0, shown).join(QStringLiteral(", "));
    if (texts.size() > shown)
        text += QStringLiteral(" and %1 more").arg(texts.size() - shown);
    return text;
}

// Stored against reported: each number once, none missing, none unreported.
void compareNumbers(const QString &what, const QStringList &stored, const QStringList &reported,
                    QStringList &faults)
{
    // Stops here, since otherwise every reported number would also be listed as not stored and
    // bury the real reason.
    if (!stored.isEmpty() && stored.first().startsWith(QLatin1String("<unreadable>"))) {
        faults << what + QStringLiteral(": ") + stored.first();
        return;
    }
    const QStringList twice = duplicates(stored);
    if (!twice.isEmpty())
        faults << what + QStringLiteral(" stored twice: ") + listed(twice);
    const QStringList reportedTwice = duplicates(reported);
    if (!reportedTwice.isEmpty())
        faults << what + QStringLiteral(" reported saved twice: ") + listed(reportedTwice);
    const QStringList missing = without(reported, stored);
    if (!missing.isEmpty())
        faults << what + QStringLiteral(" reported saved but not stored: ") + listed(missing);
    const QStringList unreported = without(stored, reported);
    if (!unreported.isEmpty())
        faults << what + QStringLiteral(" stored but not reported saved: ") + listed(unreported);
}

// The numbers the day gives, in turn, when nothing else was saved that day.
QStringList expectedNumbers(int rentals, int returns, QStringList *returnNumbers)
{
    QStringList invoices;
    // For the first rental the parts join to PJL20261213-0001-KAS-100000: day, number in four
    // digits, the first three letters of the operator in capitals, and the time.
    const QString day = workstationMoment().toString(QStringLiteral("yyyyMMdd"));
    const QString tail = QStringLiteral("-") + workstationOperator().left(3).toUpper()
                         + QStringLiteral("-")
                         + workstationMoment().toString(QStringLiteral("hhmmss"));
    for (int n = 1; n <= rentals; ++n)
        invoices << QStringLiteral("PJL") + day + QStringLiteral("-")
                        + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) + tail;
    for (int n = 1; n <= returns; ++n)
        *returnNumbers << QStringLiteral("TRK%1").arg(n);
    // Return numbers are not padded, so as text TRK10 comes before TRK2. That does no harm as long
    // as the lists compared with these are sorted as text too, as workstationFaults does.
    invoices.sort();
    returnNumbers->sort();
    return invoices;
}

// Reads just the two ends, so the list must already be in the order the numbers were given.
QString range(const QStringList &numbers)
{
    if (numbers.isEmpty())
        return QStringLiteral("none");
    return numbers.first() + QStringLiteral(" .. ") + numbers.last();
}

// Failures counted by their reason.
QString reasons(const QStringList &failures)
{
    // Keyed by the reason, so equal failures fall together and the parts come in a fixed order,
    // such as 3 x "failed".
    QMap<QString, int> counted;
    for (const QString &why : failures)
        ++counted[why];
    QStringList parts;
    for (auto it = counted.constBegin(); it != counted.constEnd(); ++it)
        parts << QStringLiteral("%1 x \"%2\"").arg(it.value()).arg(it.key());
    return parts.join(QStringLiteral("; "));
}

} // namespace

ChildModes workstationModes()
{
    return {{kMode, workstation}};
}

QDateTime workstationMoment()
{
    return QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
}

QString workstationOperator()
{
    return QStringLiteral("kasir");
}

int workstationSaves()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("TIRVALO_WORKSTATION_SAVES", &ok);
    // ok is false when the variable is unset or not a number. In that case, and for zero or less,
    // the default of 200 holds; 6000 is cut to 4999.
    return ok && asked > 0 ? std::min(asked, kMostSaves) : kDefaultSaves;
}

QStringList sqliteWorkstation(const QString &path)
{
    return {QStringLiteral("sqlite"), path};
}

// The port goes as text because the target travels as command-line arguments. The order must stay
// as it is, since openTarget reads by position.
QStringList serverWorkstation(int port, const QString &user, const QString &password,
                              const QString &database)
{
    return {QStringLiteral("server"), QString::number(port), user, password, database};
}

// count must be at least that of the later run, because each child rents items 1 to count of its
// prefix and expects to find them here.
bool seedWorkstations(Connection &connection, const QStringList &prefixes, int count,
                      QString *error)
{
    // One transaction for everything: an early return below leaves without the commit, and error
    // then holds the reason of the first write that failed.
    Transaction transaction(connection.shared_from_this());
    if (!transaction.isActive()) {
        *error = transaction.error().text();
        return false;
    }
    const auto store = [&](const char *table, const ColumnValues &row) {
        const WriteResult written = runWrite(connection, insertStatement(table, row));
        if (!written.ok)
            *error = written.errorText;
        return written.ok;
    };
    for (const QString &prefix : prefixes) {
        // Both ratings start at 0, so that after the run they can be compared directly with the
        // number of rentals saved for this customer.
        if (!store(Tbl::MASTERPELANGGAN, ColumnValues()
                                             .set(Col::Kode, customerOf(prefix))
                                             .set(Col::Nama, QStringLiteral("Toko ") + prefix)
                                             .set(Col::Rating, QStringLiteral("0"))
                                             .set(Col::RatingItem, QStringLiteral("0"))))
            return false;
        for (int n = 1; n <= count; ++n) {
            const QString item = itemOf(prefix, n);
            // Status starts as Ready. workstationFaults later takes any item with another status
            // as one still out.
            if (!store(Tbl::MASTERBARANG, ColumnValues()
                                              .set(Col::Kode, item)
                                              .set(Col::Nama, QStringLiteral("Tabung ") + item)
                                              .set(Col::Isi, QStringLiteral("Oksigen"))
                                              .set(Col::HargaJual, kPrice)
                                              .set(Col::Status, QStringLiteral("Ready"))))
                return false;
        }
    }
    if (!transaction.commit()) {
        *error = transaction.error().text();
        return false;
    }
    return true;
}

WorkstationRun runWorkstations(const QStringList &target, const QStringList &prefixes,
                               int count, const std::function<void()> &beforeStart)
{
    WorkstationRun run;
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QString &prefix : prefixes)
        children.push_back(startChild(kMode, target + QStringList{prefix,
                                                                  QString::number(count)}));
    // Waits after the kill, up to five seconds for each child, so that its exit status and
    // remaining output can be read afterwards.
    const auto stopAll = [&children] {
        for (auto &child : children) {
            if (child->state() != QProcess::NotRunning) {
                child->kill();
                child->waitForFinished(5000);
            }
        }
    };
    // Connecting can take a while on a server: the race starts once every one is ready.
    const QDeadlineTimer connecting(kConnectMs);
    for (size_t i = 0; i < children.size(); ++i) {
        QProcess &child = *children.at(i);
        // Waits for a whole line, so half a READY is not taken for something else. A child that
        // has ended stops the wait at once, and its line, such as NOT CONNECTED with the reason,
        // goes into the error.
        while (!child.canReadLine() && child.state() != QProcess::NotRunning
               && !connecting.hasExpired())
            child.waitForReadyRead(int(std::max<qint64>(1, connecting.remainingTime())));
        const QString first = QString::fromUtf8(child.readLine()).trimmed();
        if (first != QLatin1String("READY")) {
            run.error = QStringLiteral("workstation %1 did not get ready: %2 %3")
                            .arg(prefixes.at(int(i)), first,
                                 QString::fromUtf8(child.readAllStandardError()));
            stopAll();
            return run;
        }
    }
    // At this point each child is connected and waits for its line, and none has begun to save.
    // runWithLockHeld needs exactly this moment to get its lock in first.
    if (beforeStart)
        beforeStart();
    QElapsedTimer timer;
    timer.start();
    // write may only put the line into the buffer, and the event loop is not running here, so the
    // second loop pushes it out. The child accepts any line that is not empty.
    for (auto &child : children)
        child->write("go\n");
    for (auto &child : children)
        child->waitForBytesWritten(1000);

    const QDeadlineTimer running(kRunMs);
    const auto anyRunning = [&children] {
        return std::any_of(children.begin(), children.end(), [](const auto &child) {
            return child->state() != QProcess::NotRunning;
        });
    };
    // Goes round the running children in waits of 10 ms instead of waiting for one to the end.
    // Each wait also takes in that child's output, so none is left blocked on a full pipe while
    // another is being waited for.
    while (anyRunning() && !running.hasExpired()) {
        for (auto &child : children)
            if (child->state() != QProcess::NotRunning)
                child->waitForFinished(10);
        // Lets timers fire while the children run. The lock of runWithLockHeld is released by such
        // a timer and would otherwise stay held until the run is over.
        QCoreApplication::processEvents();
    }
    run.milliseconds = timer.elapsed();
    if (anyRunning()) {
        run.error = QStringLiteral("the workstations did not end within %1 s").arg(kRunMs / 1000);
        stopAll();
    }

    QStringList odd;
    for (size_t i = 0; i < children.size(); ++i) {
        QProcess &child = *children.at(i);
        const QString prefix = prefixes.at(int(i));
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            odd << QStringLiteral("workstation %1 ended with %2 (%3): %4")
                       .arg(prefix)
                       .arg(child.exitCode())
                       .arg(child.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                : QStringLiteral("exited"))
                       .arg(QString::fromUtf8(child.readAllStandardError()));
        WorkstationReport report;
        // READY was already taken by readLine above, so what is left begins with the first rental.
        // After a kill these are the lines the child had flushed by then.
        readReport(prefix, QString::fromUtf8(child.readAllStandardOutput()).split(
                               QLatin1Char('\n'), Qt::SkipEmptyParts),
                   &report, &odd);
        // The child tells one rental line for every item, saved or not, so fewer lines mean that
        // it stopped on the way.
        if (report.rentalsTried != count)
            odd << QStringLiteral("workstation %1 tried %2 of %3 rentals")
                       .arg(prefix)
                       .arg(report.rentalsTried)
                       .arg(count);
        run.desks << report;
    }
    // Used only when no error is set yet: after a timeout the killed children would add crashes
    // and short counts that merely follow from it.
    if (!odd.isEmpty() && run.error.isEmpty())
        run.error = odd.join(QLatin1Char('\n'));
    return run;
}

// heldFirst tells whether the lock was active before any child started, released whether it was
// gone by the end of the run. When a child does not get ready, the callback never runs: heldFirst
// stays false and released is true, so the two must be read together.
WorkstationRun runWithLockHeld(const QStringList &target, const QStringList &prefixes,
                               int count, const std::shared_ptr<Connection> &other, int holdMs,
                               bool *heldFirst, bool *released)
{
    // Declared before timers and so destroyed after it: a pending timer refers to this pointer and
    // must be gone first.
    std::unique_ptr<Transaction> held;
    *heldFirst = false;
    QObject timers; // a timer still pending goes with it
    WorkstationRun run = runWorkstations(target, prefixes, count, [&] {
        held = std::make_unique<Transaction>(other, Transaction::Serialised);
        *heldFirst = held->isActive();
        // Counted from just before the start. If the children finish sooner than holdMs, the timer
        // has not fired, the transaction is still there and released comes out false.
        QTimer::singleShot(holdMs, &timers, [&] { held.reset(); });
    });
    *released = !held;
    return run;
}

// Compares whole tables and does not narrow them to the desks of the run, so the database must
// hold nothing but the seeded rows when the run starts.
QStringList workstationFaults(Connection &connection, const WorkstationRun &run)
{
    QStringList faults;
    if (!run.error.isEmpty())
        faults << run.error;
    QStringList rentals, returns, itemsOut;
    for (const WorkstationReport &desk : run.desks) {
        rentals << desk.rentalsSaved;
        returns << desk.returnsSaved;
        itemsOut << desk.itemsOut;
    }
    // Sorted as text like the lists from column and expectedNumbers, because the comparisons below
    // are of whole lists, order included.
    rentals.sort();
    returns.sort();
    itemsOut.sort();

    const QString logged = QStringLiteral("SELECT KodeTransaksi FROM LaporanSirkulasi "
                                          "WHERE JenisSirkulasi = ?");
    compareNumbers(QStringLiteral("invoice in the circulation log"),
                   column(connection, logged, {QStringLiteral("Peminjaman")}), rentals, faults);
    // The same invoices must stand here as in the circulation log; a rental that reached one table
    // but not the other shows in one of the two checks.
    compareNumbers(QStringLiteral("invoice in the cash book"),
                   column(connection, QStringLiteral("SELECT Faktur FROM Kas WHERE Kategori = ?"),
                          {QStringLiteral("Penyewaan")}),
                   rentals, faults);
    compareNumbers(QStringLiteral("return number"),
                   column(connection, QStringLiteral("SELECT Kode FROM TRK")), returns, faults);
    compareNumbers(QStringLiteral("return in the circulation log"),
                   column(connection, logged, {QStringLiteral("Pengembalian")}), returns,
                   faults);

    // Saves that failed roll back whole, so the counter leaves no gap.
    QStringList returnNumbers;
    // Built from the counts alone: three saved rentals must carry 0001 to 0003. This finds a
    // skipped number even when the stored and reported lists agree.
    const QStringList invoices = expectedNumbers(int(rentals.size()), int(returns.size()),
                                                 &returnNumbers);
    if (rentals != invoices)
        faults << QStringLiteral("invoices saved are not the day's first %1: %2")
                      .arg(invoices.size())
                      .arg(listed(without(rentals, invoices)));
    if (returns != returnNumbers)
        faults << QStringLiteral("returns saved are not the first %1: %2")
                      .arg(returnNumbers.size())
                      .arg(listed(without(returns, returnNumbers)));

    // Expects no row before the first saved rental, then a single row with the number of rentals.
    // A second row is a fault too, as the lists then differ in length.
    const QStringList counters = column(connection, QStringLiteral("SELECT Nilai FROM TRS"));
    const QStringList expectedCounter =
        rentals.isEmpty() ? QStringList() : QStringList{QString::number(rentals.size())};
    if (counters != expectedCounter)
        faults << QStringLiteral("the day counter holds %1 after %2 rentals saved")
                      .arg(counters.join(QLatin1Char(',')))
                      .arg(rentals.size());
    // Asks only for rows that break the rule, so an empty answer is the good one. Each save here
    // has one item.
    const QStringList counted = column(connection,
        QStringLiteral("SELECT JumlahItem FROM LaporanSirkulasi WHERE JumlahItem <> ?"),
        {QStringLiteral("1")});
    if (!counted.isEmpty())
        faults << QStringLiteral("saves of one item logged with %1 items")
                      .arg(listed(counted));

    // Items that were rented and not returned must be exactly the open rentals: one more or one
    // less means that a return or a rental was stored in part.
    const QStringList open = column(connection, QStringLiteral("SELECT BarangKode FROM DATASEWA"));
    if (open != itemsOut)
        faults << QStringLiteral("open rentals %1, the workstations left out %2")
                      .arg(listed(open), listed(itemsOut));
    // The same items seen from the other side: the status in MASTERBARANG must agree with the open
    // rentals.
    const QStringList out = column(connection,
        QStringLiteral("SELECT Kode FROM MASTERBARANG WHERE Status <> ?"),
        {QStringLiteral("Ready")});
    if (out != itemsOut)
        faults << QStringLiteral("items not ready %1, the workstations left out %2")
                      .arg(listed(out), listed(itemsOut));

    // Every desk has a customer of its own, and a rental holds one item, so both ratings must
    // equal the desk's saved rentals. Returns do not lower them. Compared as text, since column
    // gives text.
    for (const WorkstationReport &desk : run.desks) {
        const QString saved = QString::number(desk.rentalsSaved.size());
        const QStringList ratings = column(connection,
            QStringLiteral("SELECT Rating FROM MASTERPELANGGAN WHERE Kode = ?"),
            {customerOf(desk.prefix)});
        const QStringList items = column(connection,
            QStringLiteral("SELECT RatingItem FROM MASTERPELANGGAN WHERE Kode = ?"),
            {customerOf(desk.prefix)});
        if (ratings != QStringList{saved} || items != QStringList{saved})
            faults << QStringLiteral("customer %1 counts %2 rentals of %3 items, %4 were saved")
                          .arg(customerOf(desk.prefix), ratings.join(QLatin1Char(',')),
                               items.join(QLatin1Char(',')), saved);
    }
    faults << shopFaults(connection);
    return faults;
}

// Judges the failures of a run in which some are allowed: every save tried must have an outcome,
// every failure must have the one allowed reason, and their number over all desks may not pass
// mostFailed.
QStringList failedSaveFaults(const WorkstationRun &run, int count, int mostFailed)
{
    // Compared as a whole, so it must match the reported text letter for letter; any other reason
    // is a fault even within the allowed number.
    const QString locked = QStringLiteral("database sedang dikunci oleh program lain.");
    QStringList faults;
    int failed = 0;
    for (const WorkstationReport &desk : run.desks) {
        const auto rentals = desk.rentalsSaved.size() + desk.rentalFailures.size();
        if (desk.rentalsTried != count || rentals != count)
            faults << QStringLiteral("workstation %1: %2 rentals tried, %3 saved or failed, "
                                     "of %4")
                          .arg(desk.prefix)
                          .arg(desk.rentalsTried)
                          .arg(rentals)
                          .arg(count);
        const auto returns = desk.returnsSaved.size() + desk.returnFailures.size();
        // The child tries one return after each saved rental and none after a failed one, so ten
        // rentals with two failed must show eight returns.
        if (desk.returnsTried != desk.rentalsSaved.size() || returns != desk.returnsTried)
            faults << QStringLiteral("workstation %1: %2 returns tried, %3 saved or failed, "
                                     "after %4 rentals saved")
                          .arg(desk.prefix)
                          .arg(desk.returnsTried)
                          .arg(returns)
                          .arg(desk.rentalsSaved.size());
        for (const QStringList *failures : {&desk.rentalFailures, &desk.returnFailures})
            for (const QString &why : *failures)
                if (why != locked)
                    faults << QStringLiteral("workstation %1: a save failed: %2")
                                  .arg(desk.prefix, why);
        failed += int(desk.rentalFailures.size() + desk.returnFailures.size());
    }
    if (failed > mostFailed)
        faults << QStringLiteral("%1 saves failed, at most %2 may").arg(failed).arg(mostFailed);
    return faults;
}

int deskTurns(const WorkstationRun &run)
{
    QMap<QString, int> deskOf; // sorted by number: the day's counter is zero-padded
    for (int d = 0; d < run.desks.size(); ++d)
        for (const QString &number : run.desks.at(d).rentalsSaved)
            deskOf.insert(number, d);
    // Counts the stretches of successive invoices from one desk: desks 0, 0, 1, 0 give 3. Saves
    // that took no turns give just one stretch for each desk; without any invoice the result is 0.
    // last starts at -1, which is no desk, so the first invoice opens a stretch.
    int turns = 0;
    int last = -1;
    for (const int desk : deskOf) {
        if (desk != last)
            ++turns;
        last = desk;
    }
    return turns;
}

QString describeRun(const QString &kind, const WorkstationRun &run)
{
    QStringList lines;
    QStringList rentals, returns;
    // Adds nothing when there were no failures, so that the line then ends plainly after "failed".
    const auto why = [](const QStringList &failures) {
        return failures.isEmpty() ? QString()
                                  : QStringLiteral(" (") + reasons(failures) + QLatin1Char(')');
    };
    for (const WorkstationReport &desk : run.desks) {
        lines << QStringLiteral("%1 workstation %2: rentals %3 tried, %4 saved, %5 failed%6; "
                                "returns %7 tried, %8 saved, %9 failed%10")
                     .arg(kind, desk.prefix)
                     .arg(desk.rentalsTried)
                     .arg(desk.rentalsSaved.size())
                     .arg(desk.rentalFailures.size())
                     .arg(why(desk.rentalFailures))
                     .arg(desk.returnsTried)
                     .arg(desk.returnsSaved.size())
                     .arg(desk.returnFailures.size())
                     .arg(why(desk.returnFailures));
        rentals << desk.rentalsSaved;
        returns << desk.returnsSaved;
    }
    rentals.sort();
    // Shorter numbers first, then by text, which puts TRK9 before TRK10. Sorted as plain text,
    // twelve returns would end with TRK9 and range would name the wrong last one.
    std::sort(returns.begin(), returns.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    lines << QStringLiteral("%1: %2 ms; invoices %3; returns %4; %5 runs of one desk")
                 .arg(kind)
                 .arg(run.milliseconds)
                 .arg(range(rentals), range(returns))
                 .arg(deskTurns(run));
    if (!run.error.isEmpty())
        lines << kind + QStringLiteral(": ") + run.error;
    return lines.join(QLatin1Char('\n'));
}
