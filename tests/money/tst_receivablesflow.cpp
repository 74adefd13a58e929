/*
 * Drives the receivables windows with clicks and typing on a temporary database, with the clock,
 * the messages and the printer replaced by test objects. Before each case init stores two
 * receivables, R1 never paid and R2 paid in part and overdue, then opens the main window and the
 * list. The helpers look the windows up by name at every call, because the payment dialog comes
 * and goes during a case. Helpers that make checks of their own are called through STEP, since a
 * failed check returns only from the function it stands in. Each payment is followed from the
 * dialog to the stored tables, the receipt, the refilled list and the instalment history.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "money/DdPiutang.h"
#include "money/DdPiutangBayar.h"
#include "money/MoneyWindows.h"
#include "frames/ReportWindow.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Each line of a sheet as "column:text" pieces joined by "|"; a bold text starts with "*".
QStringList layout(const PrintRecorder &recorder, int page)
{
    return recorder.boldLayout(page);
}

// The amounts are QVariant so that a null paid total can be stored, which differs from "0". The
// status is fixed to "Belum lunas", so a row added here counts as open. Returns false when the
// insert fails.
bool addReceivable(const char *faktur, const char *customer, const char *name,
                   const QVariant &initial, const QVariant &paid, const QVariant &open,
                   const QDate &due)
{
    return insertRow(Tbl::Piutang,
                     {{Col::Faktur, faktur},
                      {Col::Tanggal, "2026-12-01 09:30:00"},
                      {Col::Waktu, "2026-12-01 09:30:00"},
                      {Col::Tempo, "Tempo"},
                      {Col::JatuhTempo, due.toString("yyyy-MM-dd") + " 00:00:00"},
                      {Col::PelangganKode, customer},
                      {Col::PelangganNama, name},
                      {Col::PiutangAwal, initial},
                      {Col::PiutangDibayar, paid},
                      {Col::Piutang, open},
                      {Col::Keterangan, "Sewa kredit"},
                      {Col::Operator, "kasir"},
                      {Col::Status, "Belum lunas"}});
}

} // namespace

// A step of a case that checks as it goes: a check failed in it ends the case there, not the
// program at the next step.
#define STEP(call)                                                                          \
    do {                                                                                   \
        call;                                                                              \
        if (QTest::currentTestFailed())                                                    \
            return;                                                                        \
    } while (false)

// The receivables as an operator settles them: the list opened from the ribbon, the second
// receivable paid in part with its receipt, the payment found again in the instalment
// history, then the rest paid, after which the receivable leaves the list.
class TestReceivablesFlow : public QObject
{
    Q_OBJECT

private:
    // Created first in init and released last in cleanup, so the database outlives the windows
    // that work on it.
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;
    TestSeams m_seams;
    // A plain pointer that owns nothing: cleanup closes the window by its name and then sets this
    // back to null.
    FrmUtama *m_main = nullptr;

    // Null when no such window is open or when it has another type. init checks it once, and later
    // calls rely on the list staying open.
    DdPiutang *list() const
    {
        return qobject_cast<DdPiutang *>(m_main->findChildWindow(QStringLiteral("DdPiutang")));
    }
    // Null while no payment dialog exists, which is how the cases tell that it has closed.
    DdPiutangBayar *payment() const
    {
        return m_main->findChild<DdPiutangBayar *>(QStringLiteral("DdPiutangBayar"));
    }
    // Found by its object name, because ReportWindow is a general type that does not say which
    // report is shown.
    ReportWindow *history() const
    {
        return qobject_cast<ReportWindow *>(
            m_main->findChildWindow(QStringLiteral("EeLaporanBayarPiutang")));
    }
    // Accepts a null window, so the result of list() or payment() can be passed straight in. A
    // child of another type also gives null, since the search goes by type and name together.
    template<class T>
    T *on(QWidget *window, const char *name) const
    {
        return window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    // Reads a line edit or, failing that, a label of the same name. When neither exists, the text
    // "(no TxtFaktur)" makes the comparison fail and names the widget, where a null pointer would
    // crash the run.
    QString text(QWidget *window, const char *name) const
    {
        if (auto *box = on<QLineEdit>(window, name))
            return box->text();
        if (auto *label = on<QLabel>(window, name))
            return label->text();
        return QStringLiteral("(no %1)").arg(QLatin1String(name));
    }
    // In the order initial, paid, open, as the expected lists give them.
    QStringList totals() const
    {
        return {text(list(), "TxtTotalPiutangAwal"), text(list(), "TxtTotalPiutangDibayar"),
                text(list(), "TxtTotalPiutang")};
    }
    // Keeps five cells of each row: the number, the initial, paid and open amounts, and the
    // status. value() gives an empty text for a column that does not exist, so a changed layout
    // shows as a failed comparison.
    QList<QStringList> listed() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < list()->rows()->rowCount(); ++r) {
            const QStringList cells = list()->rows()->cells(r);
            rows << QStringList{cells.value(1), cells.value(7), cells.value(8), cells.value(9),
                                cells.value(12)};
        }
        return rows;
    }

    void selectRow(int row)
    {
        auto *view = on<QTableView>(list(), "LV1");
        QVERIFY(view);
        // visualRect is in viewport coordinates, so the click has to go to the viewport and not to
        // the view itself.
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        // Proves that the click reached the intended row. Without it a later "Bayar" could open
        // another receivable and fail far from the cause.
        QCOMPARE(view->currentIndex().row(), row);
    }

    // Bayar on the selected row, the cash typed and saved, the dialog left open.
    void pay(const QString &cash)
    {
        clickAtCentre(list(), "CmdBayar");
        DdPiutangBayar *d = payment();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        // The main window takes no input while the dialog is open. closePayment checks that input
        // comes back.
        QVERIFY(!m_main->isEnabledForInput());
        // A check that fails inside typeInto does not leave this function, so it is asked about
        // before anything is saved.
        typeInto(d, "TxtTunai", cash);
        if (QTest::currentTestFailed())
            return;
        // Cleared just before the click, so that a message found afterwards can only come from the
        // save.
        m_seams.messages->shown.clear();
        clickAtCentre(d, "CmdSimpan");
        QVERIFY(m_seams.messages->shown.isEmpty());
        // A saved payment can be printed but not saved again, so one dialog cannot book the same
        // cash twice.
        QVERIFY(on<BubbleButton>(d, "CmdCetak") && on<BubbleButton>(d, "CmdCetak")->Enabled());
        QVERIFY(on<BubbleButton>(d, "CmdSimpan") && !on<BubbleButton>(d, "CmdSimpan")->Enabled());
        QCOMPARE(on<BubbleButton>(d, "CmdKeluar")->Caption(), QStringLiteral("Selesai"));
    }

    void closePayment()
    {
        QVERIFY(payment());
        clickAtCentre(payment(), "CmdKeluar");
        // The closed dialog is looked for again only after pending deletions are carried out;
        // until then findChild could still return it.
        flushDeletes();
        QVERIFY(!payment());
        QVERIFY(m_main->isEnabledForInput());
    }

private slots:
    // Runs once ahead of the first case. The font substitutions and window registrations hold for
    // the whole run.
    void initTestCase()
    {
        installFontSubstitutions();
        registerMoneyWindows();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // The payment number depends on this moment, so a fixed clock is what makes "BP-R2-4962"
        // predictable.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(7, 5, 45));
        QVERIFY(m_temp->openWithSchema());
        // Clears any header row that came with the schema, so that the one inserted next is the
        // only heading a receipt can take.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM Pengaturan WHERE Jenis = ?"),
                           {QStringLiteral("Header")}));
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, "Toko Gas Makmur"},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, "Bandung"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{Col::Kode, "P001"},
                                                 {Col::Nama, "Bengkel Maju"},
                                                 {Col::Alamat, "Jl. Mawar 1"},
                                                 {Col::Telpon, "0812"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{Col::Kode, "P002"},
                                                 {Col::Nama, "Las Jaya"},
                                                 {Col::Alamat, "Jl. Anggrek 2"},
                                                 {Col::Telpon, "0813"}}));
        // R1 has a null paid total and is due after the clock's date. R2 has 300 of 1500 paid,
        // leaves 1200 open and was due three days before that date.
        QVERIFY(addReceivable("R1", "P001", "Bengkel Maju", "900", QVariant(), "900",
                              QDate(2027, 1, 12)));
        QVERIFY(addReceivable("R2", "P002", "Las Jaya", "1500", "300", "1200",
                              QDate(2026, 12, 10)));
        // The rights are stored before the main window opens for this user.
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Piutang")}));
        m_recorder = std::make_unique<PrintRecorder>();
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->dispatch(QStringLiteral("piutang"));
        QVERIFY(list());
        QVERIFY(QTest::qWaitForWindowActive(list()));
    }

    void cleanup()
    {
        // A case that failed halfway may leave the dialog open, so it is closed before the main
        // window goes.
        if (DdPiutangBayar *open = payment())
            open->close();
        flushDeletes();
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_recorder.reset();
        m_temp.reset();
    }

    void aReceivablePaidInTwoInstalments()
    {
        // R1's null paid total shows as an empty cell and adds nothing to the sum. The totals are
        // 900 + 1500 = 2,400, then 300, and 900 + 1200 = 2,100.
        QCOMPARE(listed(), (QList<QStringList>{{"R1", "900", "", "900", "Belum lunas"},
                                               {"R2", "1,500", "300", "1,200", "Belum lunas"}}));
        QCOMPARE(totals(), (QStringList{"2,400", "300", "2,100"}));

        // The second row, overdue, paid in part.
        STEP(selectRow(1));
        // Opened and closed once without saving, to check what the dialog takes from the row. It
        // shows plain digits such as "1500" where the list shows "1,500".
        clickAtCentre(list(), "CmdBayar");
        DdPiutangBayar *d = payment();
        QVERIFY(d);
        QCOMPARE((QStringList{text(d, "TxtFakturCicilan"), text(d, "TxtFaktur"),
                              text(d, "TxtPelangganKode"), text(d, "TxtPelangganNama"),
                              text(d, "TxtPiutangAwal"), text(d, "TxtPiutangDibayar"),
                              text(d, "TxtPiutang")}),
                 (QStringList{"BP-R2-4962", "R2", "P002", "Las Jaya", "1500", "300", "1200"}));
        STEP(closePayment());
        // Closing refilled the list, which keeps the row selected.
        QCOMPARE(list()->selectedCode(), QStringLiteral("R2"));
        STEP(selectRow(1));
        STEP(pay(QStringLiteral("300")));
        // The new balance is the open amount less the cash: 1200 - 300 = 900.
        QCOMPARE(text(payment(), "LblTunai"), QStringLiteral("300"));
        QCOMPARE(text(payment(), "TxtPiutangBaru"), QStringLiteral("900"));

        // R2's paid total grows from 300 to 600 and its open amount falls to 900, so it stays
        // "Belum lunas". R1 must be untouched, its null total reading back as an empty text.
        QCOMPARE(storedRows(Tbl::Piutang, {Col::Faktur, Col::PiutangDibayar, Col::Piutang,
                                           Col::Status}),
                 (QList<QVariantMap>{
                     {{Col::Faktur, "R1"}, {Col::PiutangDibayar, QString()},
                      {Col::Piutang, "900"}, {Col::Status, "Belum lunas"}},
                     {{Col::Faktur, "R2"}, {Col::PiutangDibayar, "600"}, {Col::Piutang, "900"},
                      {Col::Status, "Belum lunas"}}}));
        // The cash book gets one income entry of 300. It is dated at midnight of the clock's day,
        // without the 07:05:45 of the payment.
        QCOMPARE(storedRows(Tbl::Kas, {Col::Faktur, Col::Tanggal, Col::Kategori,
                                       Col::Pemasukan, Col::Pengeluaran, Col::Keterangan,
                                       Col::Operator, Col::PemasukanPengeluaran}),
                 (QList<QVariantMap>{{{Col::Faktur, "BP-R2-4962"},
                                      {Col::Tanggal, "2026-12-13 00:00:00"},
                                      {Col::Kategori, "Bayar Piutang"},
                                      {Col::Pemasukan, "300"},
                                      {Col::Pengeluaran, "0"},
                                      {Col::Keterangan,
                                       "Bayar Piutang: BP-R2-4962 - P002-Las Jaya"},
                                      {Col::Operator, "admin"},
                                      {Col::PemasukanPengeluaran, "pemasukan"}}}));
        // The instalment has its own number and points to the receivable through FakturPiutang.
        QCOMPARE(storedRows(Tbl::BayarPiutang, {Col::Faktur, Col::FakturPiutang, Col::Tunai,
                                                Col::Operator}),
                 (QList<QVariantMap>{{{Col::Faktur, "BP-R2-4962"},
                                      {Col::FakturPiutang, "R2"},
                                      {Col::Tunai, "300"},
                                      {Col::Operator, "admin"}}}));

        // The receipt, printed twice from the saved dialog.
        clickAtCentre(payment(), "CmdCetak");
        // The dialog still holds the saved payment, so a second press has to give the same sheet
        // again.
        clickAtCentre(payment(), "CmdCetak");
        QCOMPARE(m_recorder->pages.size(), 2);
        const QStringList receipt = layout(*m_recorder, 0);
        QCOMPARE(receipt.value(0), QStringLiteral("1:*Toko Gas Makmur"));
        QVERIFY(receipt.contains(QStringLiteral("1:BP-R2-4962")));
        QVERIFY(receipt.contains(QStringLiteral("1:*Tunai|18:*:|20:*300")));
        // The lines are joined first because only the presence of the words and of the new balance
        // matters here, not their place.
        QVERIFY(receipt.join(QLatin1Char('\n')).contains(QLatin1String("Tiga Ratus")));
        QVERIFY(receipt.join(QLatin1Char('\n')).contains(QLatin1String("900")));
        QCOMPARE(layout(*m_recorder, 1), receipt);

        STEP(closePayment());
        // Only R2's paid and open amounts move, so the totals become 2,400, then 600, and 900 +
        // 900 = 1,800.
        QCOMPARE(listed(), (QList<QStringList>{{"R1", "900", "", "900", "Belum lunas"},
                                               {"R2", "1,500", "600", "900", "Belum lunas"}}));
        QCOMPARE(totals(), (QStringList{"2,400", "600", "1,800"}));

        // The instalment history lists the payment once a customer choice is made.
        clickAtCentre(list(), "CmdDaftarBayar");
        QVERIFY(history());
        QVERIFY(QTest::qWaitForWindowActive(history()));
        QCOMPARE(history()->rows()->rowCount(), 0);
        // Lower case and a trailing blank still mean every customer.
        typeInto(history(), "TxtPelangganKode", QStringLiteral("semua "));
        QCOMPARE(history()->rows()->rowCount(), 1);
        QCOMPARE(history()->rows()->cells(0).mid(0, 8),
                 (QStringList{"1", "BP-R2-4962", "13-12-2026", "R2", "P002", "Las Jaya", "300",
                              "admin"}));
        QCOMPARE(text(history(), "TxtTotalTunai"), QStringLiteral("300"));
        // This customer has paid nothing, so the rows go away, yet the name is still looked up and
        // shown.
        typeInto(history(), "TxtPelangganKode", QStringLiteral("P001"));
        QCOMPARE(history()->rows()->rowCount(), 0);
        QCOMPARE(text(history(), "TxtPelangganNama"), QStringLiteral("Bengkel Maju"));

        // Back to the list, the rest paid a while later: the receivable leaves the list.
        m_main->dispatch(QStringLiteral("piutang"));
        QVERIFY(QTest::qWaitForWindowActive(list()));
        // Moved before the dialog opens, because the dialog shows its number on opening. At second
        // 10 instead of 45 the number becomes "BP-R2-9596".
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(7, 6, 10));
        STEP(selectRow(1));
        STEP(pay(QStringLiteral("900")));
        QCOMPARE(text(payment(), "TxtFakturCicilan"), QStringLiteral("BP-R2-9596"));
        QCOMPARE(text(payment(), "TxtPiutangBaru"), QStringLiteral("0"));
        STEP(closePayment());
        // With R2 gone the totals are R1's alone, and its null paid total sums to "0", not to an
        // empty text.
        QCOMPARE(listed(), (QList<QStringList>{{"R1", "900", "", "900", "Belum lunas"}}));
        QCOMPARE(totals(), (QStringList{"900", "0", "900"}));
        // The settled receivable leaves the list but not the table: its row stays with the status
        // "Lunas".
        QCOMPARE(storedColumn(Tbl::Piutang, Col::Status),
                 (QStringList{"Belum lunas", "Lunas"}));
        QCOMPARE(storedColumn(Tbl::BayarPiutang, Col::Tunai), (QStringList{"300", "900"}));
    }

    // The refills after a payment keep the row paid selected, so the next "Bayar" opens the
    // same customer's receivable; one paid up is gone, and the first row is selected.
    void theRowPaidStaysSelected_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("selected");
        // 300 leaves 900 of the 1200 open, so R2 stays listed. 1200 settles it, and the selection
        // falls to R1.
        QTest::newRow("paid in part") << "300" << "R2";
        QTest::newRow("paid up") << "1200" << "R1";
    }

    void theRowPaidStaysSelected()
    {
        QFETCH(QString, cash);
        QFETCH(QString, selected);
        STEP(selectRow(1));
        STEP(pay(cash));
        // Checked while the dialog is still open and again after it closes, since the selection
        // has to survive both moments.
        QCOMPARE(list()->selectedCode(), selected);
        STEP(closePayment());
        QVERIFY(QTest::qWaitForWindowActive(list()));
        QCOMPARE(list()->selectedCode(), selected);
        auto *view = on<QTableView>(list(), "LV1");
        QVERIFY(view);
        // The current row and the selected row are separate things in Qt, so the current row could
        // be right without being highlighted.
        QVERIFY(view->selectionModel()->isRowSelected(view->currentIndex().row(), {}));
        // No row is clicked in between, so the receivable that opens is the one the list kept
        // selected by itself.
        clickAtCentre(list(), "CmdBayar");
        QVERIFY(payment());
        QCOMPARE(text(payment(), "TxtFaktur"), selected);
    }
};

// In a build with widgets QTEST_MAIN creates a QApplication, which these windows need.
QTEST_MAIN(TestReceivablesFlow)
#include "tst_receivablesflow.moc"
