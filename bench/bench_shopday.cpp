// Times a shop's day on a file that already holds 100,000 items, 100,000 customers,
// 10,000 open rentals with their receivables and log rows, and 100,000 cash rows of the
// month: each step driven through the real windows as an operator drives them, beside
// the bare statements the step runs (the same reads and writes by fixed statements, no
// window), timed in turns in the same run. The rental and the return, which ask a
// confirmation at every scan, are held to a plain Qt window doing the same scans and
// statements instead, and each of their scans to a frame's time. Ends with the program's
// peak memory.
#include "BareExport.h"
#include "BareStatements.h"
#include "BenchSupport.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "base/TextValues.h"
#include "base/WorkbookWriter.h"
#include "circulation/CcSewa.h"
#include "circulation/CcSewaDialogs.h"
#include "circulation/CirculationWindows.h"
#include "circulation/DdKembali.h"
#include "circulation/DdKembaliDialogs.h"
#include "circulation/FrmDataSewa.h"
#include "circulation/OpenRentals.h"
#include "circulation/RentalStore.h"
#include "circulation/ReturnStore.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "import/ImportColumnSet.h"
#include "import/ImportStore.h"
#include "import/ImportWindow.h"
#include "import/ImportWindows.h"
#include "import/SpreadsheetReader.h"
#include "master/AaBarang.h"
#include "master/ItemExport.h"
#include "master/ItemStore.h"
#include "frames/ListWindow.h"
#include "master/MasterWindows.h"
#include "money/CashStore.h"
#include "money/DdPiutang.h"
#include "money/DdPiutangBayar.h"
#include "money/FrmKas.h"
#include "money/FrmKasInput.h"
#include "money/MoneyWindows.h"
#include "money/PaymentNumber.h"
#include "money/ReceivableStore.h"
#include "print/PrintBackend.h"
#include "reports/CirculationStore.h"
#include "reports/ReportStore.h"
#include "frames/ReportWindow.h"
#include "reports/ReportWindows.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kOutEvery = 10; // one item in ten is out
constexpr int kBasket = 10;
const int kRuns = qEnvironmentVariableIntValue("SHOPDAY_RUNS") > 0
                      ? qEnvironmentVariableIntValue("SHOPDAY_RUNS")
                      : 5;
constexpr double kTarget = 3.0;
// A scanning step beside the plain Qt window doing the same scans and the same statements,
// and each scan from the code typed to its row shown.
constexpr double kPlainTarget = 2.5;
constexpr double kScanTargetMs = 16.0;
constexpr long kMemoryTargetKb = 150 * 1024;

const QDate kToday(2026, 12, 14);
QDateTime g_now(kToday, QTime(9, 0, 0));

const QString kRentalSaved = QStringLiteral("Transaksi berhasil disimpan           ");

QString code(char prefix, int i)
{
    return QLatin1Char(prefix) + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The day a seeded row belongs to, spread over the month before today.
QDate seededDay(int i)
{
    return kToday.addDays(-1 - i % 30);
}

QString stamp(const QDate &day, int i)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(" %1:%2:00").arg(8 + i % 10, 2, 10, QLatin1Char('0'))
                 .arg(i % 60, 2, 10, QLatin1Char('0'));
}

void bindAll(QSqlQuery &query, const QVariantList &values)
{
    for (const QVariant &value : values)
        query.addBindValue(value);
    query.exec();
}

// The shop before the day: every row in one transaction.
void fillShop()
{
    QSqlDatabase db = driverDatabase(*mainConnection());
    Transaction transaction;
    QSqlQuery item(db), rental(db), receivable(db), log(db), customer(db), cash(db);
    item.prepare(QStringLiteral(
        "INSERT INTO MASTERBARANG (Kode, Nama, Isi, HargaPokok, HargaJual, Status, "
        "PelangganKode, PelangganNama, PelangganAlamat, PelangganTelpon, TanggalSewa) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    rental.prepare(QStringLiteral(
        "INSERT INTO DATASEWA (Faktur, PelangganKode, PelangganNama, PelangganAlamat, "
        "PelangganTelpon, BarangKode, BarangNama, BarangIsi, HargaSewa, TanggalSewa, "
        "KodeKhusus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    receivable.prepare(QStringLiteral(
        "INSERT INTO Piutang (Faktur, Tanggal, Waktu, Tempo, JatuhTempo, PelangganKode, "
        "PelangganNama, PiutangAwal, Piutang, Keterangan, Operator, Status) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    log.prepare(QStringLiteral(
        "INSERT INTO LaporanSirkulasi (TANGGAL, WAKTU, KodeTransaksi, KodePELANGGAN, "
        "NamaPELANGGAN, JenisSirkulasi, JumlahItem, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList contents{"Vedaruz", "Nitrogen", "Acetylin"};
    for (int i = 0; i < kRows; ++i) {
        const bool out = i % kOutEvery == 0;
        const int c = i / kOutEvery;
        const QString kode = code('B', i);
        const QString nama = QStringLiteral("Tabung gas %1 meter kubik").arg(i % 7 + 1);
        const QString price = QString::number(15000 + i % 20 * 500);
        const QDate day = seededDay(i);
        const QString rented = benchDay(day);
        const QVariant none;
        bindAll(item, {kode, nama, contents.at(i % 3), QString::number(50000 + i % 100 * 500),
                       price, out ? QStringLiteral("Out") : QStringLiteral("Ready"),
                       out ? QVariant(code('P', c)) : none,
                       out ? QVariant(QStringLiteral("Pelanggan %1").arg(c)) : none,
                       out ? QVariant(QStringLiteral("Jl. Melati %1").arg(c % 500)) : none,
                       out ? QVariant(QStringLiteral("0812%1").arg(c, 7, 10, QLatin1Char('0')))
                           : none,
                       out ? QVariant(rented) : none});
        if (!out)
            continue;
        const QString faktur = invoiceNumber(c % 9000 + 1, QDateTime(day, QTime(8, 0)),
                                             QStringLiteral("Admin"));
        bindAll(rental, {faktur, code('P', c), QStringLiteral("Pelanggan %1").arg(c),
                         QStringLiteral("Jl. Melati %1").arg(c % 500),
                         QStringLiteral("0812%1").arg(c, 7, 10, QLatin1Char('0')), kode, nama,
                         contents.at(i % 3), price, rented, code('P', c) + kode});
        if (c % 2 == 0)
            bindAll(receivable,
                    {faktur, rented, stamp(day, i), QStringLiteral("Tempo"),
                     benchDay(day.addDays(30)), code('P', c),
                     QStringLiteral("Pelanggan %1").arg(c), price, price, faktur,
                     QStringLiteral("Admin"), QStringLiteral("Belum lunas")});
        bindAll(log, {rented, stamp(day, i), faktur, code('P', c),
                      QStringLiteral("Pelanggan %1").arg(c), QStringLiteral("Peminjaman"),
                      QStringLiteral("1"), QStringLiteral("Admin")});
    }
    customer.prepare(QStringLiteral("INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat, Telpon, "
                                    "Rating, RatingItem) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i)
        bindAll(customer, {code('P', i), QStringLiteral("Pelanggan %1").arg(i),
                           QStringLiteral("Jl. Melati %1").arg(i % 500),
                           QStringLiteral("0812%1").arg(i, 7, 10, QLatin1Char('0')),
                           QString::number(i < kRows / kOutEvery ? 1 : 0),
                           QString::number(i < kRows / kOutEvery ? 1 : 0)});
    cash.prepare(QStringLiteral(
        "INSERT INTO Kas (Faktur, Tanggal, Waktu, Kategori, Pemasukan, Pengeluaran, "
        "Keterangan, Operator, Status, PemasukanPengeluaran) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        const bool income = i % 3 != 0;
        const QString at = stamp(seededDay(i), i);
        bindAll(cash, {QStringLiteral("KAS-%1").arg(i, 6, 10, QLatin1Char('0')), at, at,
                       income ? QStringLiteral("Penyewaan") : QStringLiteral("Bensin"),
                       income ? QString::number(15000 + i % 1000) : QStringLiteral("0"),
                       income ? QStringLiteral("0") : QString::number(5000 + i % 700),
                       QStringLiteral("Catatan kas nomor %1").arg(i),
                       i % 2 ? QStringLiteral("Admin") : QStringLiteral("Kasir"),
                       QStringLiteral("Tunai"),
                       income ? QStringLiteral("Pemasukan") : QStringLiteral("PENGELUARAN")});
    }
    transaction.commit();
}

template<class T>
T *control(QWidget *window, const char *name)
{
    return window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
}

bool press(QWidget *window, const char *name)
{
    auto *button = control<BubbleButton>(window, name);
    if (!button)
        return false;
    click(button);
    return true;
}

void type(QWidget *window, const char *name, const QString &text)
{
    typeKeys(control<QWidget>(window, name), text);
}

void typeAndEnter(QWidget *window, const char *name, const QString &text)
{
    auto *field = control<QWidget>(window, name);
    typeKeys(field, text);
    if (field)
        pressEnter(field);
}

void closeChild(QWidget *window)
{
    if (!window)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Opens a window the full ribbon offers, by its key or by its report class.
QWidget *open(FrmUtama *main, const QString &key)
{
    if (const WindowFactory factory = reportWindowFactory(key))
        shell()->openChild(key, factory);
    else
        main->dispatch(key);
    QApplication::processEvents();
    static const QHash<QString, QString> classes{
        {QStringLiteral("sewa"), QStringLiteral("CcSewa")},
        {QStringLiteral("kembali"), QStringLiteral("DdKembali")},
        {QStringLiteral("piutang"), QStringLiteral("DdPiutang")},
        {QStringLiteral("kas"), QStringLiteral("FrmKas")},
        {QStringLiteral("datasewa"), QStringLiteral("FrmDataSewa")},
        {QStringLiteral("barang"), QStringLiteral("AaBarang")}};
    return main->findChildWindow(classes.value(key, key));
}

// One step's measure: the window's work and the bare statements, timed in turns.
struct Measure
{
    std::vector<double> work, bare;
    int workStatements = 0, bareStatements = 0;
    QString failed;
};

bool g_trace = false;

// The steps to run: all, or those whose name holds one of SHOPDAY_ONLY's parts, split at
// commas (for profiling one; the return needs the rental before it).
bool wanted(const char *what)
{
    const QString only = qEnvironmentVariable("SHOPDAY_ONLY");
    if (only.isEmpty())
        return true;
    const QStringList parts = only.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(),
                       [what](const QString &part) { return QLatin1String(what).contains(part); });
}

// Times work and bare in turns; each returns its own milliseconds (so that it can set up
// and tidy outside the timing) or a negative figure when it failed.
Measure measure(const char *what, int runs, const std::function<double(int)> &work,
                const std::function<double(int)> &bare)
{
    Measure m;
    // One side's run: timed, its statements counted and, when tracing, listed.
    const auto side = [&](const char *name, const std::function<double(int)> &step, int run,
                          std::vector<double> &times, int &statements) {
        StatementCount count;
        count.keep = g_trace && run == 0;
        const double ms = step(run);
        if (ms < 0 && m.failed.isEmpty())
            m.failed = QStringLiteral("%1 run %2").arg(QLatin1String(name)).arg(run);
        times.push_back(ms);
        statements = count.count;
        if (count.keep)
            std::printf("-- %s, %s:\n   %s\n", what, name,
                        qPrintable(count.texts.join(QStringLiteral("\n   "))));
    };
    for (int run = 0; run < runs; ++run) {
        side("bare", bare, run, m.bare, m.bareStatements);
        side("window", work, run, m.work, m.workStatements);
    }
    return m;
}

void report(Verdict &verdict, const char *what, const Measure &m, const QString &note)
{
    verdict.ratio(what, median(m.work), median(m.bare), kTarget,
                  QStringLiteral("%1 statements, bare %2; %3")
                      .arg(m.workStatements)
                      .arg(m.bareStatements)
                      .arg(note));
    if (!m.failed.isEmpty())
        verdict.over << QStringLiteral("%1 (%2 failed)").arg(QLatin1String(what), m.failed);
}

QString today()
{
    return benchDay(kToday);
}

// ---- the day's rentals: run r rents ten free items to a customer with nothing out

QString rentalCustomer(int run, bool bare)
{
    return code('P', 50000 + run * 2 + (bare ? 1 : 0));
}

QStringList rentalBasket(int run, bool bare)
{
    QStringList items;
    for (int k = 0; k < kBasket; ++k)
        items << code('B', ((run * 2 + (bare ? 1 : 0)) * kBasket + k) * kOutEvery + 1);
    return items;
}

QStringList g_rentalInvoices; // the window's, in the order saved
QStringList g_bareInvoices;   // the bare statements', in the order saved

// Answers every question Yes and gives the file dialog the workbook of the moment.
class ShopMessages : public AnsweringMessages
{
public:
    ShopMessages(QString *last, const QString *path) : AnsweringMessages(last), m_path(path) {}
    QString openFileName(QWidget *, const FileDialogRequest &) override { return *m_path; }

private:
    const QString *m_path;
};

// A workbook of three new items as the import's template has them, written directly;
// prefix starts their codes, so that each side imports items of its own.
bool writeItemWorkbook3(const QString &path, const ImportColumnSet &set, int run,
                        const QString &prefix)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Buku");
    for (int c = 0; c < set.columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), set.columns.at(c).caption.toUtf8(),
                               nullptr);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < set.columns.size(); ++c) {
            const QString cell = c == 0 ? QStringLiteral("%1%2-%3").arg(prefix).arg(run).arg(r)
                                        : QStringLiteral("Isi %1 %2").arg(c).arg(r);
            worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c),
                                   cell.toUtf8().constData(), nullptr);
        }
    return workbook_close(book) == LXW_NO_ERROR;
}


// ---- the bare statements of each step
// A row found by fixed statement, every value touched; its texts, empty when none.
QStringList rowOf(const QString &sql, const QVariantList &parameters)
{
    QSqlQuery query = runBound(sql, parameters);
    QStringList texts;
    if (query.isActive() && query.next())
        for (int c = 0; c < query.record().count(); ++c)
            texts << query.value(c).toString();
    return texts;
}

const SqlDialect &dialect()
{
    return mainConnection()->dialect();
}

// The receipt header, as each printout reads it.
void readHeader()
{
    stepThrough(QStringLiteral("SELECT * FROM Pengaturan WHERE Jenis = ?"),
                {QStringLiteral("Header")});
}

const QString kFindCustomer =
    QStringLiteral("SELECT Kode, Nama, Alamat, Telpon FROM MASTERPELANGGAN WHERE Kode = ?");
const QString kFindItem =
    QStringLiteral("SELECT Kode, Nama, Isi, HargaJual FROM MASTERBARANG WHERE Kode = ?");

// The rental window's reads and the save's writes: the customer found on Enter and on
// agreeing, each item found, checked free and found again for the basket, the save, and
// the receipt's header.
double bareRentalStep(int run)
{
    g_now = g_now.addSecs(61);
    const QString customer = rentalCustomer(run, true);
    const QStringList basket = rentalBasket(run, true);
    qint64 counter = 0;
    bool saved = false;
    const double ms = elapsedMs([&] {
        rowOf(kFindCustomer, {customer});
        const QStringList found = rowOf(kFindCustomer, {customer});
        RentalInput input;
        input.customerCode = found.value(0);
        input.customerName = found.value(1);
        input.customerAddress = found.value(2);
        input.customerPhone = found.value(3);
        double total = 0;
        for (const QString &item : basket) {
            rowOf(kFindItem, {item});
            rowOf(QStringLiteral("SELECT Status FROM MASTERBARANG WHERE Kode = ?"), {item});
            rowOf(QStringLiteral("SELECT COUNT(*) FROM DATASEWA WHERE BarangKode = ?"), {item});
            const QStringList row = rowOf(kFindItem, {item});
            input.rows << RentalRow{row.value(0), row.value(1), row.value(2), Val(row.value(3))};
            total += row.value(3).toDouble();
        }
        input.mode = QStringLiteral("TUNAI+KREDIT");
        input.tunai = 50000;
        input.piutang = total - 50000;
        input.operatorName = QStringLiteral("Admin");
        input.now = g_now;
        // The save's own checks: each item's state and open rentals, the customer's counters.
        for (const RentalRow &row : input.rows)
            rowOf(QStringLiteral("SELECT b.Status, (SELECT COUNT(*) FROM DATASEWA AS d WHERE "
                                 "d.BarangKode = ?) FROM MASTERBARANG AS b WHERE b.Kode = ?"),
                  {row.kode, row.kode});
        rowOf(QStringLiteral("SELECT Kode, Rating, RatingItem FROM MASTERPELANGGAN "
                             "WHERE Kode = ?"),
              {input.customerCode});
        saved = bareRentalSave(input, counter);
        readHeader();
        readHeader();
    });
    g_bareInvoices << invoiceNumber(counter, g_now, QStringLiteral("Admin"));
    return saved ? ms : -1;
}
// What Qt itself takes for the rental's scans, with no statement and none of our code: a
// plain window with the code boxes, a basket list and four totals, and a plain modal dialog
// asked at each scan. Its time beside the rental's bare statements is the least any window
// built on these widgets could show for that step.
struct PlainRental
{
    QWidget window;
    QLineEdit *customer = new QLineEdit(&window);
    QLineEdit *item = new QLineEdit(&window);
    QStandardItemModel basket{0, 6};
    QTableView *list = new QTableView(&window);
    QList<QLabel *> totals;
    QDialog ask{&window};
    QLabel *askCode = new QLabel(&ask);
    QLabel *askName = new QLabel(&ask);
    QPushButton *agree = new QPushButton(QStringLiteral("Setuju"), &ask);
    QPushButton *leave = new QPushButton(QStringLiteral("Keluar"), &ask);
    QString pending;

    PlainRental()
    {
        window.resize(1300, 600);
        customer->setGeometry(10, 10, 266, 37);
        item->setGeometry(10, 60, 266, 37);
        list->setGeometry(10, 110, 1299, 145);
        list->setModel(&basket);
        list->verticalHeader()->hide();
        for (int i = 0; i < 4; ++i) {
            totals << new QLabel(QStringLiteral("0"), &window);
            totals.last()->setGeometry(10 + 150 * i, 280, 137, 25);
        }
        ask.setModal(true);
        ask.resize(297, 176);
        askCode->setGeometry(10, 10, 200, 20);
        askName->setGeometry(10, 40, 280, 20);
        agree->setGeometry(10, 120, 73, 41);
        leave->setGeometry(100, 120, 73, 41);
        const auto open = [this](QLineEdit *from) {
            pending = from->text();
            askCode->setText(pending);
            askName->setText(QStringLiteral("Tabung gas ") + pending);
            ask.show();
        };
        QObject::connect(customer, &QLineEdit::returnPressed, &window, [=] { open(customer); });
        QObject::connect(item, &QLineEdit::returnPressed, &window, [=] { open(item); });
        QObject::connect(agree, &QPushButton::clicked, &ask, &QDialog::accept);
        QObject::connect(&ask, &QDialog::accepted, &window, [this] {
            if (!pending.startsWith(QLatin1Char('B')))
                return;
            const int n = basket.rowCount();
            basket.appendRow({new QStandardItem(QString::number(n + 1)),
                              new QStandardItem(pending),
                              new QStandardItem(QStringLiteral("Tabung gas ") + pending),
                              new QStandardItem(QStringLiteral("12 kg")),
                              new QStandardItem(QStringLiteral("25.000")),
                              new QStandardItem(QStringLiteral("1"))});
            for (QLabel *total : totals)
                total->setText(QString::number((n + 1) * 25000));
            item->clear();
            item->setFocus();
        });
        window.show();
    }
};

double plainRentalScans(PlainRental *plain, int run)
{
    plain->basket.removeRows(0, plain->basket.rowCount());
    settle();
    QElapsedTimer timer;
    timer.start();
    const auto scan = [&](QLineEdit *field, const QString &text) {
        typeKeys(field, text);
        pressEnter(field);
        if (!plain->ask.isVisible())
            return false;
        click(plain->agree);
        settle();
        return true;
    };
    if (!scan(plain->customer, rentalCustomer(run, false)))
        return -1.0;
    for (const QString &item : rentalBasket(run, false))
        if (!scan(plain->item, item))
            return -1.0;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return plain->basket.rowCount() == kBasket ? ms : -1.0;
}

// The plain window's eleven scans, timed once in the run; a failed run gives 0.
double plainScansMs(FrmUtama *main)
{
    static double plainMs = -1;
    if (plainMs < 0) {
        main->hide();
        std::vector<double> times;
        {
            PlainRental plain;
            for (int run = 0; run < kRuns; ++run)
                times.push_back(plainRentalScans(&plain, run));
        }
        main->show();
        settle();
        const bool failed = std::any_of(times.begin(), times.end(), [](double t) { return t < 0; });
        plainMs = failed ? 0 : median(times);
    }
    return plainMs;
}

// A step that asks a confirmation at every scan: beside its bare statements for comparison
// only, as no such window can approach them; its target is the plain Qt window doing the
// same eleven scans and then the same statements, and each item scan from the code typed
// to its row shown (the slowest of each run, their median).
void reportScanningStep(Verdict &verdict, FrmUtama *main, const char *what, const Measure &m,
                        const QString &note, const char *targetWhat, const char *plainWhat,
                        const char *scanWhat,
                        const std::vector<double> &slowestScans)
{
    const double ms = median(m.work);
    const double bare = median(m.bare);
    std::printf("%-34s %9.2f ms   bare %9.2f ms   ratio %4.2f  (%d statements, bare %d; %s"
                "for comparison, not a target)\n",
                what, ms, bare, ms / bare, m.workStatements, m.bareStatements,
                qPrintable(note.isEmpty() ? QString() : note + QStringLiteral("; ")));
    if (!m.failed.isEmpty())
        verdict.over << QStringLiteral("%1 (%2 failed)").arg(QLatin1String(what), m.failed);
    const double plainMs = plainScansMs(main);
    if (plainMs <= 0) {
        std::printf("%-34s failed\n", plainWhat);
        verdict.over << QLatin1String(plainWhat);
        return;
    }
    std::printf("%-34s %9.2f ms   bare %9.2f ms   ratio %4.2f  (no statement; with the "
                "statements %.2f ms)\n",
                plainWhat, plainMs, bare, plainMs / bare, plainMs + bare);
    verdict.ratio(targetWhat, ms, plainMs + bare, kPlainTarget,
                  QStringLiteral("plain Qt's scans %1 ms and the bare statements %2 ms")
                      .arg(plainMs, 0, 'f', 2)
                      .arg(bare, 0, 'f', 2));
    verdict.limit(scanWhat, slowestScans.empty() ? -1.0 : median(slowestScans), kScanTargetMs,
                  "ms", QStringLiteral("at 100,000 items"));
}

// The return window's reads and writes: the customer found on Enter and on agreeing, the
// customer's open rentals copied to the work table and listed; for each item, found in
// the work table and moved to the return list in a transaction of its own, both lists
// shown again; the save, the receipt's header, and the work table emptied for the next.
double bareReturnStep(int run)
{
    g_now = g_now.addSecs(61);
    const QString customer = rentalCustomer(run, true);
    const QStringList items = rentalBasket(run, true);
    bool saved = false;
    const double ms = elapsedMs([&] {
        rowOf(kFindCustomer, {customer});
        const QStringList found = rowOf(kFindCustomer, {customer});
        const QVariantList who{customer};
        runBound(QStringLiteral("DELETE FROM TEMPORER_KEMBALI1"));
        runBound(QStringLiteral("INSERT INTO TEMPORER_KEMBALI1 (PelangganKode, PelangganNama, "
                                "BarangKode, BarangNama) SELECT PelangganKode, PelangganNama, "
                                "BarangKode, BarangNama FROM DATASEWA WHERE PelangganKode = ?"),
                 who);
        const QString listOut = QStringLiteral(
            "SELECT BarangKode, BarangNama FROM TEMPORER_KEMBALI1 WHERE PelangganKode = ?");
        stepThrough(listOut, who);
        ReturnInput input;
        input.customerCode = found.value(0);
        input.customerName = found.value(1);
        for (const QString &item : items) {
            const QVariantList both{customer, item};
            rowOf(QStringLiteral("SELECT BarangKode, BarangNama FROM TEMPORER_KEMBALI1 WHERE "
                                 "PelangganKode = ? AND BarangKode = ? LIMIT 1"),
                  both);
            Transaction move;
            rowOf(QStringLiteral("SELECT BarangKode FROM DATASEWA WHERE PelangganKode = ? AND "
                                 "BarangKode = ? LIMIT 1"),
                  both);
            runBound(QStringLiteral(
                         "INSERT INTO TEMPORER_KEMBALI2 (PelangganKode, PelangganNama, "
                         "BarangKode, BarangNama, BarangIsi, HargaSewa, TanggalSewa, "
                         "KodeKhusus) SELECT PelangganKode, PelangganNama, BarangKode, "
                         "BarangNama, BarangIsi, HargaSewa, TanggalSewa, KodeKhusus "
                         "FROM DATASEWA WHERE PelangganKode = ? AND BarangKode = ? LIMIT 1"),
                     both);
            runBound(QStringLiteral("DELETE FROM TEMPORER_KEMBALI1 WHERE rowid = (SELECT rowid "
                                    "FROM TEMPORER_KEMBALI1 WHERE PelangganKode = ? AND "
                                    "BarangKode = ? ORDER BY rowid LIMIT 1)"),
                     both);
            move.commit();
            stepThrough(QStringLiteral("SELECT BarangKode, BarangNama, BarangIsi, HargaSewa, "
                                       "TanggalSewa, KodeKhusus FROM TEMPORER_KEMBALI2 WHERE "
                                       "PelangganKode = ?"),
                        who);
            stepThrough(listOut, who);
            input.items << ReturnedItem{item, customer + item};
        }
        input.operatorName = QStringLiteral("Admin");
        input.now = g_now;
        saved = bareReturnSave(input);
        readHeader();
        readHeader();
        runBound(QStringLiteral("DELETE FROM TEMPORER_KEMBALI2"));
    });
    return saved ? ms : -1;
}
// The payment's reads and writes: the receivable read on Bayar and again in the save,
// its balance and the cash book and instalment rows written in one transaction, and the
// receipt's header.
double barePaymentStep(int run)
{
    g_now = g_now.addSecs(61);
    const QString faktur = g_bareInvoices.value(run);
    const QString number = paymentNumber(faktur, g_now);
    const QString select = QStringLiteral("SELECT %1 FROM Piutang WHERE Faktur = ?")
                               .arg(receivableColumns().join(QStringLiteral(", ")));
    bool saved = false;
    const double ms = elapsedMs([&] {
        rowOf(select, {faktur});
        Transaction transaction;
        const QStringList row = rowOf(select, {faktur});
        const int at = int(receivableColumns().indexOf(QStringLiteral("Piutang")));
        const QString balance = QString::number(row.value(at).toDouble() - 20000);
        QSqlDatabase db = driverDatabase(*mainConnection());
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE Piutang SET PiutangDibayar = ?, Piutang = ? "
                                      "WHERE Faktur = ?"));
        QSqlQuery cash(db);
        cash.prepare(QStringLiteral(
            "INSERT INTO Kas (Faktur, Tanggal, Kategori, Pemasukan, Pengeluaran, Keterangan, "
            "Operator, Status, PemasukanPengeluaran) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery payment(db);
        payment.prepare(QStringLiteral(
            "INSERT INTO BayarPiutang (Faktur, Tanggal, FakturPiutang, PelangganKode, "
            "PelangganNama, Tunai, Operator) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant &value : QVariantList{QStringLiteral("20000"), balance, faktur})
            update.addBindValue(value);
        for (const QVariant &value :
             QVariantList{number, today(), QStringLiteral("Bayar Piutang"),
                          QStringLiteral("20000"), QStringLiteral("0"),
                          QStringLiteral("Bayar Piutang: ") + number, QStringLiteral("Admin"),
                          QStringLiteral("Pemasukan"), QStringLiteral("pemasukan")})
            cash.addBindValue(value);
        for (const QVariant &value :
             QVariantList{number, today(), faktur, row.value(0), row.value(1),
                          QStringLiteral("20000"), QStringLiteral("Admin")})
            payment.addBindValue(value);
        saved = update.exec() && cash.exec() && payment.exec() && transaction.commit();
        // The list shows the new balance, the receipt is printed, the list is shown again.
        const Statement list = receivableListStatement(
            dialect(), {kToday.addDays(-360), kToday, QStringLiteral("SEMUA")});
        stepThrough(list.sql, list.parameters);
        readHeader();
        stepThrough(list.sql, list.parameters);
    });
    return saved ? ms : -1;
}

// The entry dialog's categories, the expense's row, the voucher's header and the
// cash book read again.
double bareExpenseStep(int run)
{
    g_now = g_now.addSecs(61);
    bool saved = false;
    const double ms = elapsedMs([&] {
        stepThrough(QStringLiteral("SELECT * FROM KasKategori2"));
        stepThrough(QStringLiteral("SELECT * FROM KasKategori2"));
        executeSql(QStringLiteral(
                       "INSERT INTO Kas (Faktur, Tanggal, Waktu, Kategori, Pemasukan, "
                       "Pengeluaran, Keterangan, Operator, Status, PemasukanPengeluaran) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("KAS-BARE-%1").arg(run), today(),
                    g_now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                    QStringLiteral("Bensin"), QStringLiteral("0"), QStringLiteral("30000"),
                    QStringLiteral("Bensin mobil antar tabung"), QStringLiteral("Admin"),
                    QString(), QStringLiteral("PENGELUARAN")});
        saved = true;
        readHeader();
        // The cash book shows the new row: its month read again.
        const Statement list = cashListStatement(dialect(), {kToday.addDays(-30), kToday,
                                                             QStringLiteral("SEMUA"),
                                                             QStringLiteral("SEMUA")});
        saved = stepThrough(list.sql, list.parameters) > 0;
    });
    return saved ? ms : -1;
}
int stepStatement(const Statement &statement)
{
    return stepThrough(statement.sql, statement.parameters);
}

const QString kAll = QStringLiteral("SEMUA");

void readOperators()
{
    stepThrough(QStringLiteral("SELECT * FROM MASTERUSER"));
}

void readCustomerCodes()
{
    stepThrough(QStringLiteral("SELECT Kode FROM MASTERPELANGGAN"));
}

// The operator's rights read as the window opens, the operators for the combo, the month.
double bareCashBook(int *read)
{
    return elapsedMs([&] {
        const QVariantList admin{QStringLiteral("Admin")};
        stepThrough(QStringLiteral("SELECT * FROM MASTERUSER WHERE Nama = ?"), admin);
        stepThrough(QStringLiteral("SELECT * FROM MASTERUSER WHERE Nama = ?"), admin);
        *read = stepStatement(
            cashListStatement(dialect(), {kToday.addDays(-30), kToday, kAll, kAll}));
        readOperators();
    });
}

// The customer codes for the combo and the unpaid receivables of the year.
double bareReceivables(int *read)
{
    return elapsedMs([&] {
        readCustomerCodes();
        *read = stepStatement(
            receivableListStatement(dialect(), {kToday.addDays(-360), kToday, kAll}));
    });
}

double bareOpenRentals(int *read)
{
    return elapsedMs([&] { *read = stepStatement(openRentalsStatement()); });
}

// The operators for the combo, today's rows as it opens, the month's when it is chosen.
double bareCashFlow(int *read)
{
    return elapsedMs([&] {
        readOperators();
        stepStatement(cashFlowStatement(dialect(), {kToday, kToday, kAll, kAll}));
        *read = stepStatement(
            cashFlowStatement(dialect(), {kToday.addDays(-30), kToday, kAll, kAll}));
    });
}

// What run r of the daily cash report looks at: the cashier's yesterday, the owner's day
// before, in turns, so that each run picks another day. The seeded rows of a day are
// all one operator's.
struct DailyChoice
{
    QString operatorName;
    QDate day;
};

DailyChoice dailyChoice(int run)
{
    return run % 2 == 0 ? DailyChoice{QStringLiteral("Kasir"), kToday.addDays(-1)}
                        : DailyChoice{QStringLiteral("Admin"), kToday.addDays(-2)};
}

// A choice from the operator's list refills nothing; the new day refills the report once.
double bareDailyCash(int run, int *read)
{
    const DailyChoice choice = dailyChoice(run);
    return elapsedMs([&] {
        *read = stepStatement(dailyCashStatement(dialect(), choice.operatorName, choice.day));
    });
}

// The operators and customer codes for the combos, today's log, the month's.
double bareCirculation(int *read)
{
    return elapsedMs([&] {
        readOperators();
        readCustomerCodes();
        stepStatement(circulationLogStatement(dialect(), {kToday, kToday, kAll, kAll, kAll}));
        *read = stepStatement(circulationLogStatement(
            dialect(), {kToday.addDays(-30), kToday, kAll, kAll, kAll}));
    });
}

// The import's reads and writes: the workbook opened and its sheets listed (the browse),
// the sheet's columns read (the choice of the sheet), then the table's columns, the
// stored codes and the three rows read, in one transaction.
double bareImportStep(const QString &path)
{
    const ImportColumnSet *set = importColumnSet(QStringLiteral("FfImport1"));
    if (!set)
        return -1;
    QStringList columns, marks, wanted;
    for (const ImportColumn &column : set->columns) {
        columns << column.targetField;
        marks << QStringLiteral("?");
        wanted << column.sheetColumn;
    }
    bool saved = false;
    const double ms = elapsedMs([&] {
        QString error;
        const std::unique_ptr<SpreadsheetReader> reader = openSpreadsheet(path, error);
        if (!reader || !reader->sheetNames().contains(QStringLiteral("Buku")))
            return;
        QList<QStringList> rows;
        error = readSheetColumns(*reader, QStringLiteral("Buku"), wanted,
                                 [&rows](qint64, const QStringList &cells) {
                                     rows << cells;
                                     return true;
                                 });
        if (!error.isEmpty() || rows.size() != 3)
            return;
        // The columns read once to add those missing, once to map the sheet's.
        stepThrough(QStringLiteral("SELECT * FROM MASTERBARANG WHERE 1 = 0"));
        stepThrough(QStringLiteral("SELECT * FROM MASTERBARANG WHERE 1 = 0"));
        Transaction transaction;
        stepThrough(QStringLiteral("SELECT Kode FROM MASTERBARANG"));
        QSqlQuery insert(driverDatabase(*mainConnection()));
        insert.prepare(QStringLiteral("INSERT INTO MASTERBARANG (%1) VALUES (%2)")
                           .arg(columns.join(QStringLiteral(", ")),
                                marks.join(QStringLiteral(", "))));
        bool inserted = true;
        for (const QStringList &row : rows) {
            for (int c = 0; c < columns.size(); ++c)
                insert.addBindValue(row.value(c));
            inserted = insert.exec() && inserted;
        }
        saved = inserted && transaction.commit();
    });
    return saved ? ms : -1;
}

// The offscreen screen's notes at every drop-down and calendar that opens, left out of
// the output; any other message goes on as before.
QtMessageHandler g_previousHandler = nullptr;

void quietPopups(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

int main(int argc, char *argv[])
{
    g_previousHandler = qInstallMessageHandler(quietPopups);
    QTemporaryDir home;
    useBenchHome(home);
    QApplication app(argc, argv);
    g_trace = qEnvironmentVariableIntValue("SHOPDAY_TRACE") != 0;
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    ProgramState &s = programState();
    s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
    s.EditionWord = QStringLiteral("umum");
    s.CodeDetectionMode = QStringLiteral("MANUAL");
    CreateSchemaTables();
    AddSchemaColumns();
    executeSql(QStringLiteral(
        "INSERT INTO MASTERUSER (Nama, Barang, BarangA, BarangB, BarangC, pelanggan, "
        "piutang, piutangA, piutangB, piutangC, kas, kasA, kasB, kasC, laporan, backoffice, "
        "SEWA, Kembali, DataSewa) VALUES ('Admin', 'True', 'True', 'True', 'True', 'True', "
        "'True', 'True', 'True', 'True', 'True', 'True', 'True', 'True', 'True', 'True', "
        "'True', 'True', 'True')"));
    // The cashier, whose rows the seeded cash book holds beside the owner's.
    executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, kas) VALUES ('Kasir', 'True')"));
    executeSql(QStringLiteral("INSERT INTO Pengaturan (Jenis, Nilai01, Nilai02, Nilai03) "
                              "VALUES ('Header', 'TOKO GAS VEDARUZ', 'Jl. Melati 12', "
                              "'0812 555 0101')"));
    executeSql(QStringLiteral("INSERT INTO KasKategori2 (Nilai) VALUES ('Bensin')"));
    executeSql(QStringLiteral("INSERT INTO KasKategori1 (Nilai) VALUES ('Penyewaan')"));
    QElapsedTimer filling;
    filling.start();
    fillShop();
    std::printf("filled %d items (%d out on open rentals, %d receivables), %d customers and "
                "%d cash rows in %.1f s\n",
                kRows, kRows / kOutEvery, kRows / kOutEvery / 2, kRows, kRows,
                double(filling.elapsed()) / 1000.0);

    s.CurrentOperatorName = QStringLiteral("Admin");
    QString lastMessage;
    QString workbook;
    Seams::setMessages(std::make_unique<ShopMessages>(&lastMessage, &workbook));
    Seams::setClock(std::make_unique<MovableBenchClock>(&g_now));
    Seams::setProcesses(std::make_unique<QuietProcesses>());
    Recorded printed;
    Printing::setBackendFactory(
        [&printed] { return std::make_unique<CountingBackend>(&printed); });
    registerCirculationWindows();
    registerMoneyWindows();
    registerReportWindows();
    registerMasterWindows();
    registerImportWindows();
    Verdict verdict;

    FrmUtama *main = showBenchMainWindow();

    // (1) A rental of ten items for "TUNAI+KREDIT" in the open rental window, from its
    // "Baru" to the printed receipt.
    if (wanted("rental of ten")) {
        QWidget *w = open(main, QStringLiteral("sewa"));
        std::vector<double> rentalScans;
        const Measure m = measure(
            "rental of ten, receipt", kRuns,
            [&](int run) {
                g_now = g_now.addSecs(61);
                const QString customer = rentalCustomer(run, false);
                const QStringList basket = rentalBasket(run, false);
                printed = {};
                lastMessage.clear();
                QElapsedTimer timer;
                timer.start();
                press(w, "CmdBaru");
                const double tBaru = double(timer.nsecsElapsed()) / 1e6;
                typeAndEnter(w, "TxtPelangganKode", customer);
                auto *confirm = Windows::find<CcSewaKonfirmasiPelanggan>();
                if (!confirm || !press(confirm, "CmdSetuju"))
                    return -1.0;
                settle();
                double slowest = 0;
                for (const QString &item : basket) {
                    const qint64 from = timer.nsecsElapsed();
                    typeAndEnter(w, "TxtKodeBarang", item);
                    auto *agree = Windows::find<CcSewaInput>();
                    if (!agree || !press(agree, "CmdSewa"))
                        return -2.0;
                    settle();
                    slowest = std::max(slowest, double(timer.nsecsElapsed() - from) / 1e6);
                }
                rentalScans.push_back(slowest);
                const double tScan = double(timer.nsecsElapsed()) / 1e6;
                type(w, "TxtTunaiKredit", QStringLiteral("TUNAI+KREDIT"));
                type(w, "TxtTunai", QStringLiteral("50000"));
                const double tPay = double(timer.nsecsElapsed()) / 1e6;
                press(w, "CmdSimpan");
                if (lastMessage != kRentalSaved)
                    return -3.0;
                const double tSave = double(timer.nsecsElapsed()) / 1e6;
                press(w, "CmdCetak");
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                if (g_trace)
                    std::printf("   rental phases, ms from the click: Baru %.2f, customer and "
                                "scans %.2f, payment typed %.2f, saved %.2f, printed %.2f\n",
                                tBaru, tScan, tPay, tSave, ms);
                if (printed.pages < 1)
                    return -4.0;
                g_rentalInvoices << control<QLabel>(w, "txtFaktur")->text();
                return ms;
            },
            [&](int run) { return bareRentalStep(run); });
        closeChild(w);
        reportScanningStep(verdict, main, "rental of ten, receipt", m,
                           QStringLiteral("last %1")
                               .arg(g_rentalInvoices.value(g_rentalInvoices.size() - 1)),
                           "rental of ten, beside plain Qt", "plain Qt, the rental's 11 scans",
                           "rental: slowest item scan",
                           rentalScans);
    }


    // (2) The return of those ten items in the open return window, from its "Baru" to
    // the printed receipt.
    if (wanted("return")) {
        QWidget *w = open(main, QStringLiteral("kembali"));
        std::vector<double> returnScans;
        const Measure m = measure(
            "return of ten, receipt", kRuns,
            [&](int run) {
                g_now = g_now.addSecs(61);
                printed = {};
                lastMessage.clear();
                QElapsedTimer timer;
                timer.start();
                press(w, "CmdBaru");
                type(w, "TxtPelangganKode", rentalCustomer(run, false));
                if (!Windows::find<DdKembaliKonfirmasiPelanggan>())
                    pressEnter(control<QWidget>(w, "TxtPelangganKode"));
                auto *confirm = Windows::find<DdKembaliKonfirmasiPelanggan>();
                if (!confirm || !press(confirm, "CmdSetuju"))
                    return -1.0;
                settle();
                // What its timer does next: the item entry opens for the customer's items.
                static_cast<DdKembali *>(w)->AturKondisi();
                double slowest = 0;
                for (const QString &item : rentalBasket(run, false)) {
                    const qint64 from = timer.nsecsElapsed();
                    typeAndEnter(w, "TxtBarangKode", item);
                    auto *agree = Windows::find<DdKembaliInput>();
                    if (!agree || !press(agree, "CmdSewa"))
                        return -2.0;
                    settle();
                    slowest = std::max(slowest, double(timer.nsecsElapsed() - from) / 1e6);
                }
                returnScans.push_back(slowest);
                press(w, "CmdSimpan");
                if (lastMessage != kRentalSaved)
                    return -3.0;
                press(w, "CmdCetak");
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                if (printed.pages < 1)
                    return -4.0;
                return ms;
            },
            [&](int run) { return bareReturnStep(run); });
        closeChild(w);
        reportScanningStep(verdict, main, "return of ten, receipt", m, QString(),
                           "return of ten, beside plain Qt", "plain Qt, the return's 11 scans",
                           "return: slowest item scan",
                           returnScans);
    }

    // (3) A payment on one of the day's receivables, from the click on its row in the
    // open list to the closed payment dialog, its receipt printed.
    if (wanted("payment")) {
        QWidget *list = open(main, QStringLiteral("piutang"));
        const Measure m = measure(
            "receivable payment, receipt", kRuns,
            [&](int run) {
                g_now = g_now.addSecs(61);
                printed = {};
                auto *rows = static_cast<DdPiutang *>(list)->rows();
                int row = -1;
                for (int r = 0; r < rows->rowCount() && row < 0; ++r)
                    if (rows->cell(r, 1) == g_rentalInvoices.value(run))
                        row = r;
                if (row < 0)
                    return -1.0;
                auto *view = control<QTableView>(list, "LV1");
                const QModelIndex at = view->model()->index(row, 1);
                view->scrollTo(at);
                const QPoint centre = view->visualRect(at).center();
                QElapsedTimer timer;
                timer.start();
                QMouseEvent down(QEvent::MouseButtonPress, centre,
                                 view->viewport()->mapToGlobal(centre), Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(view->viewport(), &down);
                QMouseEvent up(QEvent::MouseButtonRelease, centre,
                               view->viewport()->mapToGlobal(centre), Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(view->viewport(), &up);
                press(list, "CmdBayar");
                auto *d = main->findChild<DdPiutangBayar *>(QStringLiteral("DdPiutangBayar"));
                if (!d)
                    return -2.0;
                type(d, "TxtTunai", QStringLiteral("20000"));
                press(d, "CmdSimpan");
                press(d, "CmdCetak");
                press(d, "CmdKeluar");
                settle();
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                return printed.pages < 1 ? -3.0 : ms;
            },
            [&](int run) { return barePaymentStep(run); });
        report(verdict, "receivable payment, receipt", m, QString());
        closeChild(list);
    }

    // (4) A cash expense entered in the open cash book, its voucher printed.
    if (wanted("expense")) {
        QWidget *book = open(main, QStringLiteral("kas"));
        const Measure m = measure(
            "cash expense, voucher", kRuns,
            [&](int) {
                g_now = g_now.addSecs(61);
                printed = {};
                lastMessage.clear();
                QElapsedTimer timer;
                timer.start();
                press(book, "CmdTambah");
                auto *d = main->findChild<FrmKasInput *>(QStringLiteral("FrmKasInput"));
                if (!d)
                    return -1.0;
                press(d, "CmdKodeAuto");
                type(d, "TxtPemasukanPengeluaran", QStringLiteral("PENGELUARAN"));
                type(d, "TxtKategori", QStringLiteral("Bensin"));
                type(d, "TxtKeterangan", QStringLiteral("Bensin mobil antar tabung"));
                type(d, "TxtPengeluaran", QStringLiteral("30000"));
                press(d, "CmdSimpan");
                press(d, "CmdCetak");
                press(d, "CmdKeluar");
                settle();
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                return printed.pages < 1 ? -2.0 : ms;
            },
            [&](int run) { return bareExpenseStep(run); });
        report(verdict, "cash expense, voucher", m, lastMessage.trimmed());
        closeChild(book);
    }

    // (5) The lists, each opened until its rows are on the screen, then closed.
    const auto openList = [&](const char *what, const QString &key,
                              const std::function<double(int *)> &bare,
                              const std::function<void(QWidget *)> &then = {}) {
        if (!wanted(what))
            return;
        int shown = 0, read = 0;
        const Measure m = measure(
            what, kRuns,
            [&](int) {
                QElapsedTimer timer;
                timer.start();
                QWidget *w = open(main, key);
                if (then && w)
                    then(w);
                auto *list = qobject_cast<ListWindow *>(w);
                auto *report = qobject_cast<ReportWindow *>(w);
                auto *rentals = qobject_cast<FrmDataSewa *>(w);
                shown = list       ? list->rows()->rowCount()
                        : report   ? report->rows()->rowCount()
                        : rentals  ? rentals->rows()->rowCount()
                                   : -1;
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                closeChild(w);
                return shown < 0 ? -1.0 : ms;
            },
            [&](int) { return bare(&read); });
        report(verdict, what, m, QStringLiteral("%1 rows, bare %2").arg(shown).arg(read));
    };
    openList("cash book list", QStringLiteral("kas"), bareCashBook);
    openList("receivables list", QStringLiteral("piutang"), bareReceivables);
    openList("open rentals list", QStringLiteral("datasewa"), bareOpenRentals);
    // The reports open on today; the owner then looks at the month.
    const auto theMonth = [&](QWidget *w) {
        if (auto *from = control<QDateEdit>(w, "TxtTanggal1"))
            from->setDate(kToday.addDays(-30));
        app.processEvents();
    };
    openList("cash-flow report, the month", QStringLiteral("EeLaporanKas"), bareCashFlow,
             theMonth);
    // The daily cash report open; an operator chosen from the list, then a day picked in
    // the calendar, which refills the report.
    if (wanted("daily")) {
        QWidget *w = open(main, QStringLiteral("EeLaporanKasHarian"));
        auto *daily = qobject_cast<ReportWindow *>(w);
        int shown = 0, read = 0;
        const Measure m = measure(
            "daily cash report", kRuns,
            [&](int run) {
                if (!daily)
                    return -1.0;
                const DailyChoice choice = dailyChoice(run);
                bool chosen = false;
                double tChosen = 0;
                const double ms = elapsedMs([&] {
                    QElapsedTimer timer;
                    timer.start();
                    chosen = chooseEntry(control<QComboBox>(w, "TxtNama"), choice.operatorName);
                    tChosen = double(timer.nsecsElapsed()) / 1e6;
                    chosen = chosen && pickDay(control<QDateEdit>(w, "TxtTanggal1"), choice.day);
                    shown = daily->rows()->rowCount();
                });
                if (g_trace)
                    std::printf("   daily cash phases, ms: operator chosen %.2f, day picked and "
                                "shown %.2f\n",
                                tChosen, ms);
                return chosen && shown == read ? ms : -2.0;
            },
            [&](int run) { return bareDailyCash(run, &read); });
        report(verdict, "daily cash report", m,
               QStringLiteral("%1 rows, bare %2").arg(shown).arg(read));
        closeChild(w);
    }
    openList("circulation log, the month", QStringLiteral("EeLaporanSirkulasi"),
             bareCirculation, theMonth);

    // (6) An import of three new items from a small workbook, from the browse to its
    // message.
    if (wanted("import")) {
        const ImportColumnSet *set = importColumnSet(QStringLiteral("FfImport1"));
        // The first import of a database adds the template's columns, once; that is done
        // before the timings, so that both sides write to the same table.
        addMissingImportColumns(*mainConnection(), QStringLiteral("MASTERBARANG"));
        QWidget *w = open(main, QStringLiteral("FfImport1"));
        auto *window = qobject_cast<ImportWindow *>(w);
        const Measure m = measure(
            "import of three items", kRuns,
            [&](int run) {
                workbook = dir.path() + QStringLiteral("/tiga%1.xlsx").arg(run);
                if (!set || !window
                    || !writeItemWorkbook3(workbook, *set, run, QStringLiteral("IMP")))
                    return -1.0;
                lastMessage.clear();
                QElapsedTimer timer;
                timer.start();
                press(window, "CmdCari");
                const double tBrowse = double(timer.nsecsElapsed()) / 1e6;
                if (!chooseEntry(window->sheets(), QStringLiteral("Buku")))
                    return -3.0;
                const double tSheet = double(timer.nsecsElapsed()) / 1e6;
                press(window, "CmdProses");
                settle();
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                if (g_trace)
                    std::printf("   import phases, ms from the click: browsed %.2f, sheet "
                                "shown %.2f, imported %.2f\n",
                                tBrowse, tSheet, ms);
                return lastMessage.contains(QStringLiteral("3 baris")) ? ms : -2.0;
            },
            [&](int run) {
                const QString bareBook = dir.path() + QStringLiteral("/bare%1.xlsx").arg(run);
                if (!set || !writeItemWorkbook3(bareBook, *set, run, QStringLiteral("IMB")))
                    return -1.0;
                return bareImportStep(bareBook);
            });
        report(verdict, "import of three items", m, lastMessage.simplified());
        closeChild(w);
    }

    // (7) The export of the items in the item list's status filter, from the click to the
    // message, beside the export's statement read and its cells written straight to a
    // workbook of the same size. Each file is removed after its timing.
    if (wanted("export")) {
        QWidget *items = open(main, QStringLiteral("barang"));
        // Past the list's delayed first fill.
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 400)
            app.processEvents(QEventLoop::AllEvents, 50);
        auto *status = control<QComboBox>(items, "TxtStatus");
        const QString filter = status ? status->currentText() : QString();
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QDir().mkpath(documents);
        int read = 0;
        qint64 bytes = 0, bareBytes = 0;
        const Measure m = measure(
            "item export", kRuns,
            [&](int) {
                lastMessage.clear();
                QElapsedTimer timer;
                timer.start();
                press(items, "CmdEksportFilter");
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                const QString prefix = QStringLiteral("Data barang telah diekspor ke:\r\n");
                if (!lastMessage.startsWith(prefix))
                    return -1.0;
                const QString saved = lastMessage.mid(prefix.size());
                bytes = QFileInfo(saved).size();
                QFile::remove(saved);
                return bytes > 0 ? ms : -2.0;
            },
            [&](int run) {
                const QString path = documents + QStringLiteral("/bare%1.xlsx").arg(run);
                const double ms = elapsedMs([&] { read = bareExport(filter, path); });
                bareBytes = QFileInfo(path).size();
                QFile::remove(path);
                return read > 0 && bareBytes > 0 ? ms : -1.0;
            });
        const double sizeRatio = bareBytes > 0 ? double(bytes) / double(bareBytes) : 0.0;
        report(verdict, "item export", m,
               QStringLiteral("filter %1, %2 rows; file %3 MB, bare %4 MB")
                   .arg(filter)
                   .arg(read)
                   .arg(double(bytes) / 1048576.0, 0, 'f', 2)
                   .arg(double(bareBytes) / 1048576.0, 0, 'f', 2));
        // A bare workbook much smaller than the export's would not be the same work.
        if (sizeRatio < 0.95 || sizeRatio > 1.05)
            verdict.over << QStringLiteral("item export (file sizes differ: %1 and %2 bytes)")
                                .arg(bytes)
                                .arg(bareBytes);
        closeChild(items);
    }

    const long peakKb = std::max(memoryKb("VmHWM:"), memoryKb("VmRSS:"));
    verdict.limit("memory (peak RSS)", double(peakKb) / 1024.0,
                  double(kMemoryTargetKb) / 1024.0, "MB", QStringLiteral("the whole day"));

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n",
                    qPrintable(verdict.over.join(QStringLiteral(", "))));
    return verdict.over.isEmpty() ? 0 : 1;
}
