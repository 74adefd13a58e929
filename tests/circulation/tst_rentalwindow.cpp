/*
 * Runs the rental window against a fresh database, with a clock, message boxes and a printer that
 * the tests control. Before each test a main window is opened for a user with the rental right,
 * and helpers then confirm a customer, scan items, type cash and press the buttons. The checks
 * compare what the window shows with the rows stored and the text printed, so a change in wording,
 * number format or column content appears here as a failure. The window recomputes its totals on
 * timers, so a test must call the two timer handlers itself or wait for a tick before it reads a
 * computed caption. Items, prices and the time are fixed by the set-up, and the expected sums and
 * invoice numbers follow from them.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "circulation/CcSewa.h"
#include "circulation/CcSewaDialogs.h"
#include "circulation/CirculationWindows.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// The blanks at both ends belong to the text: messages are compared whole, so trimming them here
// or in the window makes the tests fail.
const QString kNoCustomer = QStringLiteral("  Isikan data Pelanggan yang menyewa   ");
const QString kSaved = QStringLiteral("Transaksi berhasil disimpan           ");
const QString kGrouped =
    QStringLiteral("Ketik angka tanpa pemisah ribuan (titik atau koma), misalnya 35000.");
// Expected both for 9E999, which is outside the range of a double, and for 1e19, which a double
// can hold but which lies above the limit named in the text.
const QString kTooLarge = QStringLiteral(
    "Angka terlalu besar: ketik paling banyak 1000000000000000, misalnya 35000.");
// Only the first line of the message. A scan adds a line with code and name, as in "G9 - Tabung
// Rusak", while the save adds the code alone.
const QString kPriceBelowZero = QStringLiteral("Harga barang ini tidak sah (kurang dari nol):");

// Used twice: cleanup closes these by name, and aSavedBasketTakesNoChange checks that none of them
// is visible. A dialog missing from the list escapes both.
const QStringList kDialogs = {QStringLiteral("CcSewaInput"),
                              QStringLiteral("CcSewaKonfirmasiPelanggan"),
                              QStringLiteral("CcSewaPelanggan"), QStringLiteral("CcSewaDVD")};

// The price is passed as text, which lets a test store a negative one. The result must be checked
// by the caller, or a failed insert shows up only later as an item that is not found.
bool storeItem(const QString &code, const QString &name, const QString &price,
               const QString &status = QStringLiteral("Ready"))
{
    return insertRow(Tbl::MASTERBARANG, {{"Kode", code},
                                         {"Nama", name},
                                         {"Isi", QStringLiteral("12 kg")},
                                         {"HargaJual", price},
                                         {"Status", status}});
}

// Address and phone are the same for each customer, so a test that must tell customers apart has
// to use the code or the name.
bool storeCustomer(const QString &code, const QString &name)
{
    return insertRow(Tbl::MASTERPELANGGAN, {{"Kode", code},
                                            {"Nama", name},
                                            {"Alamat", QStringLiteral("Jl. Mawar 3")},
                                            {"Telpon", QStringLiteral("0812")}});
}

int rowCount(const QString &table)
{
    return tableRowCount(table);
}

} // namespace

// The rental window driven as an operator drives it: customer, scans, cash, save, print.
class TestRentalWindow : public QObject
{
    Q_OBJECT

private:
    // Made anew for each test, so invoice numbers start at 0001 again and no rental is left from
    // the test before.
    std::unique_ptr<TempDatabase> m_temp;
    // Gives access to the clock, whose moment a test may move, and to the list of messages shown
    // so far. Installed again in init, so that list starts empty.
    TestSeams m_seams;
    std::unique_ptr<PrintRecorder> m_printer;
    // Valid from init to cleanup only. The other helpers reach the rental window through it and do
    // not check it for null.
    FrmUtama *m_main = nullptr;

    // Looked up by name at each call rather than kept, so it gives null when no rental window is
    // open; openRental checks that once for the tests.
    CcSewa *window() const
    {
        return qobject_cast<CcSewa *>(m_main->findChildWindow(QStringLiteral("CcSewa")));
    }
    // Finds a control by object name and class. A wrong name or class gives null, and box, caption
    // and button use the result unchecked, so a misspelled name crashes the test instead of
    // failing it with a message.
    template<class T>
    T *control(const char *name) const
    {
        return window()->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *box(const char *name) const { return control<QLineEdit>(name); }
    // For labels only. TxtTotal, TxtKembali and TxtPiutang are labels in spite of their prefix,
    // while TxtTunai and TxtKodeBarang are edit boxes and must be read through box.
    QString caption(const char *name) const { return control<QLabel>(name)->text(); }
    BubbleButton *button(const char *name) const { return control<BubbleButton>(name); }
    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }
    // Every message since init, in order. Comparing the whole list also proves that nothing else
    // was said; tests that expect earlier messages compare only the last one.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &request : shown())
            texts << request.text;
        return texts;
    }
    // Reads the model behind the list, not the painted cells. Column 0 is the row number, 1 the
    // code, 2 the name, 3 the contents, 4 the price and 5 the rental date.
    QStringList basketColumn(int column) const
    {
        return modelColumn(window()->basket(), column);
    }

    // Opens the window by the same command name the main window dispatches. The SEWA right must be
    // granted before this runs, as init does.
    void openRental()
    {
        m_main->dispatch(QStringLiteral("sewa"));
        QVERIFY(window());
    }

    // Types a customer code and presses Enter; its confirmation opens.
    void confirmCustomerFound(const QString &typed)
    {
        typeInto(window(), "TxtPelangganKode", typed);
        QTest::keyClick(box("TxtPelangganKode"), Qt::Key_Return);
        QVERIFY(Windows::find<CcSewaKonfirmasiPelanggan>());
    }

    // The same, answered with "Setuju".
    void confirmCustomer(const QString &typed)
    {
        confirmCustomerFound(typed);
        auto *confirm = Windows::find<CcSewaKonfirmasiPelanggan>();
        // Checked again because a QVERIFY that fails inside confirmCustomerFound returns from that
        // helper only, and this one would carry on with a null pointer.
        QVERIFY(confirm);
        clickAtCentre(confirm, "CmdSetuju");
        QVERIFY(!Windows::find<CcSewaKonfirmasiPelanggan>());
    }

    // A scanner types the code and its Enter; the confirmation is answered.
    void scan(const QString &code, bool agree = true)
    {
        QLineEdit *items = box("TxtKodeBarang");
        // The item box takes input only once a customer is confirmed, so a test that scans too
        // early stops here and not at a missing dialog.
        QVERIFY(items->isEnabled());
        QTest::keyClicks(items, code);
        // In AUTO the confirmation may already be open from the last keystroke. Enter is still
        // sent to the box, as a scanner does, and must leave one confirmation to answer.
        QTest::keyClick(items, Qt::Key_Return);
        auto *confirm = Windows::find<CcSewaInput>();
        QVERIFY2(confirm, qPrintable(code));
        clickAtCentre(confirm, agree ? "CmdSewa" : "CmdKeluar");
        QVERIFY(!Windows::find<CcSewaInput>());
        // Either answer has to leave the box empty, otherwise the next scan would be appended to
        // this code.
        QCOMPARE(items->text(), QString());
    }

    // The control that has the focus in the main window, active or not.
    QWidget *focused() const { return focusedIn(window()); }

    void doubleClickRow(SearchListDialog *d, int row) { doubleClickListRow(d->list(), row); }

    // Calls the two timer handlers directly, first the totals and then the state of the controls,
    // so a test sees the settled window without waiting. Where the timers themselves matter,
    // letTimersTick is used.
    void settle() { window()->HitungTotalPembayaran(); window()->Timer2Kondisi(); }
    // Each of the window's two timers has run once more, as they do while it is open.
    void letTimersTick()
    {
        for (const char *name : {"TimerHitungPembayaran", "Timer2Kondisi"}) {
            auto *timer = window()->findChild<QTimer *>(QLatin1String(name));
            // A stopped timer fails here at once and not after the two seconds of waiting below.
            QVERIFY(timer && timer->isActive());
            // The spy is made inside the loop, after the previous timer has fired, so it counts
            // only a timeout that comes from now on.
            QSignalSpy ticked(timer, &QTimer::timeout);
            QVERIFY(ticked.wait(2000));
        }
    }

private slots:
    // QtTest calls this once, before the first init. The registration holds for the whole run,
    // while the database, the seams and the main window are made again for each test and each data
    // row.
    void initTestCase() { registerCirculationWindows(); }

    // The order matters: the seams come before any window that could show a message or read the
    // clock, and the schema, rights and rows are in place before the main window opens for the
    // user.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Source of the dates and times expected below: 13 December 2026 at 10:00:00 gives
        // "20261213" and "100000" in the invoice number and "13-Dec-2026" in the basket.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        m_printer = std::make_unique<PrintRecorder>();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("SEWA")}));
        // The tests count on these prices: G1 and G2 make 35000, G1 and G3 make 25000, and all
        // three make 45000.
        QVERIFY(storeItem("G1", "Tabung Biru", "15000"));
        QVERIFY(storeItem("G2", "Tabung Hijau", "20000"));
        QVERIFY(storeItem("G3", "Tabung Merah", "10000"));
        QVERIFY(storeCustomer("P001", "Bengkel Maju"));
        // These three values become the heading of the receipt, in this order.
        QVERIFY(insertRow(Tbl::Pengaturan, {{"Jenis", "Header"},
                                            {"Nilai01", "GAS SEJAHTERA"},
                                            {"Nilai02", "Jl. Merdeka 1"},
                                            {"Nilai03", "Telp 0274"}}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        openRental();
    }

    void cleanup()
    {
        // The windows go first, dialogs before the main window, because they may still use the
        // printer and the database released below. QtTest runs cleanup after a failed test too, so
        // a dialog left open by a failure is also closed.
        closeWindows(kDialogs + QStringList{QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_printer.reset();
        m_temp.reset();
    }

    void rentsForCashSavesAndPrints()
    {
        confirmCustomer("P001");
        QCOMPARE(caption("TxtPelangganNama"), QStringLiteral("Bengkel Maju"));
        // Once confirmed, the customer cannot be changed by typing, and the customer lookup is
        // switched off as well.
        QVERIFY(!box("TxtPelangganKode")->isEnabled());
        QVERIFY(!button("CmdAngt")->Enabled());
        scan("G1");
        scan("G2");
        scan("G3");
        // Scanned rows are numbered with a dot; rows renumbered after a removal question have
        // none, as removeRows shows.
        QCOMPARE(basketColumn(0), (QStringList{"1.", "2.", "3."}));
        QCOMPARE(basketColumn(1), (QStringList{"G1", "G2", "G3"}));
        QCOMPARE(basketColumn(4), (QStringList{"15000", "20000", "10000"}));
        QCOMPARE(basketColumn(5), (QStringList{"13-Dec-2026", "13-Dec-2026", "13-Dec-2026"}));
        // Retries until the window's own timer has computed the sum, 15000 + 20000 + 10000 =
        // 45000. The large display has the same amount grouped with a comma, while the receipt
        // groups with a dot.
        QTRY_COMPARE(caption("TxtTotal"), QStringLiteral("45000"));
        QCOMPARE(caption("LblTampil"), QStringLiteral("45,000"));
        QCOMPARE(caption("LblTampilKet"), QStringLiteral("   Total"));
        typeInto(window(), "TxtTunai", "50000");
        // 50000 paid less 45000 due leaves 5000.
        QTRY_COMPARE(caption("TxtKembali"), QStringLiteral("5000"));

        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kSaved});
        QCOMPARE(shown().last().title, QStringLiteral("PEMINJAMAN"));
        QCOMPARE(shown().last().icon, MsgIcon::Information);
        // Built from the prefix, the date, the day's running number, ADM for the user admin, and
        // the time of the save. The second rental of the day gets 0002 in the same place.
        const QString faktur = QStringLiteral("PJL20261213-0001-ADM-100000");
        QCOMPARE(caption("txtFaktur"), faktur);

        // The window is locked, the receipt button waits with the focus.
        for (const char *name : {"TxtPelangganKode", "TxtKodeBarang", "TxtTunai"})
            QVERIFY2(!box(name)->isEnabled(), name);
        QVERIFY(!control<QComboBox>("TxtTunaiKredit")->isEnabled());
        QVERIFY(!control<QTableView>("LV1")->isEnabled());
        QVERIFY(!button("CmdSimpan")->Enabled());
        QVERIFY(button("CmdCetak")->Enabled());
        QVERIFY(focused() == button("CmdCetak"));
        // The handlers keep running after the save, and the one that enables the item box for a
        // confirmed customer must not open it again on a saved rental.
        settle();
        QVERIFY(!box("TxtKodeBarang")->isEnabled());

        // The item row itself records who has it. The rental date is stored with the time set to
        // midnight, not with the time of the save.
        QCOMPARE(storedRows(Tbl::MASTERBARANG, {"Kode", "Status", "PelangganKode",
                                                "PelangganNama", "TanggalSewa"})
                     .value(0),
                 (QVariantMap{{"Kode", "G1"},
                              {"Status", "Out"},
                              {"PelangganKode", "P001"},
                              {"PelangganNama", "Bengkel Maju"},
                              {"TanggalSewa", "2026-12-13 00:00:00"}}));
        // The two counters differ: Rating goes up by one for the rental, RatingItem by the number
        // of items, here 3.
        QCOMPARE(storedRows(Tbl::MASTERPELANGGAN, {"Kode", "Rating", "RatingItem"}),
                 (QList<QVariantMap>{{{"Kode", "P001"}, {"Rating", "1"}, {"RatingItem", "3"}}}));
        // The key joins customer and item code with nothing between them: P001 and G1 give P001G1.
        QCOMPARE(storedColumn(Tbl::DATASEWA, "KodeKhusus"),
                 (QStringList{"P001G1", "P001G2", "P001G3"}));
        QCOMPARE(storedColumn(Tbl::DATASEWA, "Faktur"), (QStringList{faktur, faktur, faktur}));
        // The cash book takes the 45000 charged, not the 50000 handed over, since 5000 went back
        // as change.
        QCOMPARE(storedRows(Tbl::Kas, {"Faktur", "Pemasukan", "Keterangan"}),
                 (QList<QVariantMap>{
                     {{"Faktur", faktur},
                      {"Pemasukan", "45000"},
                      {"Keterangan", "(TUNAI)" + faktur + " - P001 - Bengkel Maju"}}}));
        // A rental paid in full in cash leaves no receivable row.
        QCOMPARE(rowCount(Tbl::Piutang), 0);
        QCOMPARE(storedRows(Tbl::LaporanSirkulasi, {"KodeTransaksi", "JumlahItem"}),
                 (QList<QVariantMap>{{{"KodeTransaksi", faktur}, {"JumlahItem", "3"}}}));
        // The running number used in the invoice is kept here, and the next save raises it to 2.
        QCOMPARE(storedColumn(Tbl::TRS, "Nilai"), QStringList{"1"});

        // The receipt, printed later than the save, carries its own time.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 2, 30));
        // The clock now stands at 10:02:30, so the receipt's time can be told from the save's
        // 10:00:00. The invoice number printed must still be the one from the save.
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(m_printer->pages.size(), 1);
        const QStringList lines = m_printer->lines(0);
        QCOMPARE(lines.mid(0, 5), (QStringList{" ", "GAS SEJAHTERA", "Jl. Merdeka 1",
                                               "Telp 0274", "--TANDA BUKTI PENYEWAAN--"}));
        QVERIFY(lines.contains("Kode:P001"));
        QVERIFY(lines.contains(faktur));
        QVERIFY(lines.contains("admin  # 13-Dec-2026 / 10:02:30"));
        // The recorder joins the pieces of one printed line without blanks, so number, code, name,
        // contents, price and date run together.
        QVERIFY(lines.contains("1.G1Tabung Biru12 kg15.00013-Dec-2026"));
        QVERIFY(lines.contains("3.G3Tabung Merah12 kg10.00013-Dec-2026"));
        QVERIFY(lines.contains("Total:45.000#Empat Puluh Lima Ribu"));
        QVERIFY(lines.contains("Tunai:50.000"));
        QVERIFY(lines.contains("(Piu/Hu)tang:0"));
        QVERIFY(lines.contains("Kembali:5.000"));

        // Every press prints one more copy, in the size typed.
        typeInto(window(), "TxtUkuranFont", "12");
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(m_printer->pages.size(), 2);
        // Page 1 is the second copy. The font size is read again at each press, so the 12 typed
        // after the first copy applies to this one.
        for (const PrintedText &text : m_printer->pages.at(1).texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 12.0);
            // Works in both directions: a piece that starts with '#' must be italic, and no other
            // piece may be.
            QCOMPARE(text.italic, text.text.startsWith(QLatin1Char('#')));
        }
        QCOMPARE(shownTexts(), QStringList{kSaved});
    }

    // After the save the basket is what the database holds and the receipt prints: no
    // input path reaches it until "3. Baru".
    void aSavedBasketTakesNoChange_data()
    {
        QTest::addColumn<QString>("path");
        // The row name is also the value the test compares. The last path is handled by the final
        // else, so a name changed here but not there would run the customer box case without any
        // failure.
        for (const char *path : {"right-click and Hapus", "Hapus from the menu",
                                 "a code typed and Enter", "a code typed in AUTO",
                                 "the item lookup", "Enter in the customer box"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void aSavedBasketTakesNoChange()
    {
        QFETCH(QString, path);
        confirmCustomer("P001");
        scan("G1");
        scan("G2");
        typeInto(window(), "TxtTunai", "35000");
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kSaved});
        auto *list = control<QTableView>("LV1");
        // In viewport coordinates, as the press below goes to the viewport. Taken from column 1 of
        // the first row, which holds G1.
        const QPoint firstRow = list->visualRect(window()->basket()->index(0, 1)).center();

        // Yes is prepared on purpose: if the removal question did come up, it would be accepted,
        // G1 would vanish and the basket check would notice it.
        answerNext(m_seams, {MsgAnswer::Yes});
        if (path == QLatin1String("right-click and Hapus")) {
            QTest::mousePress(list->viewport(), Qt::RightButton, {}, firstRow);
            // The right-click must not open the menu. The action is then triggered directly, so
            // the removal has to refuse by itself and not rely on the menu staying shut.
            QVERIFY(!control<QMenu>("mnuMenu")->isVisible());
            control<QMenu>("mnuMenu")->actions().first()->trigger();
        } else if (path == QLatin1String("Hapus from the menu")) {
            list->selectRow(0);
            control<QMenu>("mnuMenu")->actions().first()->trigger();
        } else if (path == QLatin1String("a code typed and Enter")) {
            // The box is disabled, so the text is set by code. That still raises the change
            // signal, and the Enter after it tries the second way in.
            box("TxtKodeBarang")->setText(QStringLiteral("G3"));
            QTest::keyClick(box("TxtKodeBarang"), Qt::Key_Return);
        } else if (path == QLatin1String("a code typed in AUTO")) {
            // No Enter follows here: the change of text alone must not start a lookup.
            box("TxtKodeBarang")->setText(QStringLiteral("G3"));
        } else if (path == QLatin1String("the item lookup")) {
            clickAtCentre(window(), "CmdDVD");
        } else {
            box("TxtPelangganKode")->setText(QStringLiteral("P001"));
            QTest::keyClick(box("TxtPelangganKode"), Qt::Key_Return);
        }
        // A dialog may still exist as a hidden object; what counts is that none is on the screen.
        for (const QString &dialog : kDialogs)
            QVERIFY2(!Windows::find(dialog) || !Windows::find(dialog)->isVisible(),
                     qPrintable(dialog));
        // Had the basket changed, the total would be computed again here and move away from 15000
        // + 20000 = 35000.
        settle();
        QCOMPARE(basketColumn(1), (QStringList{"G1", "G2"}));
        QCOMPARE(caption("TxtTotal"), QStringLiteral("35000"));
        QCOMPARE(shownTexts(), QStringList{kSaved});

        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(m_printer->pages.size(), 1);
        const QStringList lines = m_printer->lines(0);
        QVERIFY(lines.contains("1.G1Tabung Biru12 kg15.00013-Dec-2026"));
        QVERIFY(lines.contains("2.G2Tabung Hijau12 kg20.00013-Dec-2026"));
        QVERIFY(lines.contains("Total:35.000#Tiga Puluh Lima Ribu"));
        QCOMPARE(storedColumn(Tbl::DATASEWA, "BarangKode"), (QStringList{"G1", "G2"}));

        // The next rental takes input again.
        clickAtCentre(window(), "CmdBaru");
        confirmCustomer("P001");
        scan("G3");
        QCOMPARE(basketColumn(1), QStringList{"G3"});
    }

    // Rents wholly on credit: the cash box goes away, the full sum becomes a receivable, and the
    // cash book still gets a row.
    void creditLeavesAReceivable()
    {
        // The leading blank and the small letter are deliberate: the lookup must still find P001,
        // and the rows stored later must carry P001, not the text as typed.
        confirmCustomer(" p001");
        scan("G1");
        scan("G2");
        typeInto(window(), "TxtTunaiKredit", "kredit");
        QTRY_COMPARE(caption("TxtPiutang"), QStringLiteral("35000"));
        QVERIFY(box("TxtTunai")->isHidden());
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kSaved});
        // The due date is 30 days after the rental: 13 December 2026 plus 30 days is 12 January
        // 2027.
        QCOMPARE(storedRows(Tbl::Piutang, {"PelangganKode", "PiutangAwal", "Piutang", "Status",
                                           "JatuhTempo"}),
                 (QList<QVariantMap>{{{"PelangganKode", "P001"},
                                      {"PiutangAwal", "35000"},
                                      {"Piutang", "35000"},
                                      {"Status", "Belum lunas"},
                                      {"JatuhTempo", "2027-01-12 00:00:00"}}}));
        // The cash book row is written with an income of 0, so the invoice appears there although
        // no money came in.
        QCOMPARE(storedColumn(Tbl::Kas, "Pemasukan"), QStringList{"0"});
        // The typed " p001" ties the rental to the stored customer.
        QCOMPARE(storedColumn(Tbl::DATASEWA, "PelangganKode"), (QStringList{"P001", "P001"}));
        // The eight characters are the mode in brackets, in the letter case typed. The mode is
        // recognised in any case but not rewritten.
        QCOMPARE(storedColumn(Tbl::Kas, "Keterangan").value(0).left(8),
                 QStringLiteral("(kredit)"));
    }

    // Each row gives a mode, a cash text, the one message expected and the control that must get
    // the focus. The basket is G1 and G2, so 35000 is due.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("cash short") << "TUNAI" << "30000" << "  Tunai belum cukup  "
                                    << "TxtTunai";
        QTest::newRow("cash empty") << "TUNAI" << "" << "  Tunai belum cukup  " << "TxtTunai";
        // The blank after KREDIT makes it an unknown mode: letter case is ignored, but surrounding
        // blanks are not. The focus goes back to the mode box.
        QTest::newRow("unknown mode") << "KREDIT " << "" << " Silakan dilengkapi isian anda  "
                                      << "TxtTunaiKredit";
        // Part payment allows cash below the total, so "not enough" does not catch this. Taken off
        // 35000, -5000 would raise the debt to 40000.
        QTest::newRow("negative cash") << "TUNAI+KREDIT" << "-5000"
                                       << "  Tunai tidak boleh kurang dari nol  " << "TxtTunai";
        QTest::newRow("cash out of range") << "TUNAI" << "9E999" << kTooLarge << "TxtTunai";
        QTest::newRow("cash beyond exact sums") << "TUNAI" << "1e19" << kTooLarge << "TxtTunai";
        // Read as a decimal number, 50.000 would be just 50, so grouped input is refused with an
        // explanation and not reinterpreted.
        QTest::newRow("cash grouped by dot") << "TUNAI" << "50.000" << kGrouped << "TxtTunai";
        QTest::newRow("cash grouped by comma") << "TUNAI" << "50,000" << kGrouped << "TxtTunai";
        QTest::newRow("cash in millions") << "TUNAI" << "1.250.000" << kGrouped << "TxtTunai";
        QTest::newRow("part cash grouped") << "TUNAI+KREDIT" << "25.000" << kGrouped
                                           << "TxtTunai";
        // Both negative and grouped: the grouping message wins, since the amount is not certain
        // until the separator is gone.
        QTest::newRow("negative grouped cash") << "TUNAI+KREDIT" << "-5.000" << kGrouped
                                               << "TxtTunai";
    }

    void saveChecks()
    {
        QFETCH(QString, mode);
        QFETCH(QString, cash);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        confirmCustomer("P001");
        scan("G1");
        scan("G2");
        typeInto(window(), "TxtTunaiKredit", mode);
        // The cash box is shown or hidden according to the mode, so the handlers must run before
        // the next line asks about it.
        settle();
        if (!box("TxtTunai")->isHidden())
            typeInto(window(), "TxtTunai", cash);
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(shown().last().title, QString());
        QCOMPARE(focused()->objectName(), focus);
        // A refused save writes neither a cash row nor a running number, and leaves the button
        // enabled for another try.
        QCOMPARE(rowCount(Tbl::Kas), 0);
        QCOMPARE(rowCount(Tbl::TRS), 0);
        QVERIFY(button("CmdSimpan")->Enabled());
    }

    // Cash that would read as another amount shows no change or debt while it is typed;
    // the total to charge stays, in its box and in red.
    void refusedCashShowsNothingComputed_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("cash");
        QTest::newRow("dot") << "TUNAI" << "50.000";
        // Looks like the exact 35000 due, but as a decimal it is 35. Neither reading may appear as
        // change or debt.
        QTest::newRow("thousands dot") << "TUNAI" << "35.000";
        QTest::newRow("comma") << "TUNAI" << "50,000";
        QTest::newRow("too large") << "TUNAI" << "1e19";
        QTest::newRow("part cash") << "TUNAI+KREDIT" << "25.000";
    }

    void refusedCashShowsNothingComputed()
    {
        QFETCH(QString, mode);
        QFETCH(QString, cash);
        confirmCustomer("P001");
        scan("G1");
        scan("G2");
        typeInto(window(), "TxtTunaiKredit", mode);
        // A valid amount goes in first so that change or debt is filled. Without it, the empty
        // captions checked later would prove nothing.
        typeInto(window(), "TxtTunai", "20000");
        settle();
        QVERIFY(!caption("TxtKembali").isEmpty() || !caption("TxtPiutang").isEmpty());
        typeInto(window(), "TxtTunai", cash);
        settle();
        QCOMPARE(caption("TxtKembali"), QString());
        QCOMPARE(caption("TxtPiutang"), QString());
        QCOMPARE(caption("TxtTotal"), QStringLiteral("35000"));
        QCOMPARE(caption("LblTampil"), QStringLiteral("35,000"));
        QCOMPARE(caption("LblTampilKet"), QStringLiteral("   Total"));
        // Asks whether the label would be visible inside the rental window, so the answer does not
        // depend on the window itself being on the screen.
        QVERIFY(control<QLabel>("TxtTotal")->isVisibleTo(window()));
        QVERIFY(control<QLabel>("lblTotal")->isVisibleTo(window()));
        QCOMPARE(box("TxtTunai")->text(), cash);
        // Typed again without grouping, the payment follows and saves.
        typeInto(window(), "TxtTunai", "50000");
        settle();
        // 50000 - 35000 = 15000, in part payment too: cash that covers the total is treated as
        // full payment, and the 35000 charged is what reaches the cash book.
        QCOMPARE(caption("TxtKembali"), QStringLiteral("15000"));
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kSaved});
        QCOMPARE(storedColumn(Tbl::Kas, "Pemasukan"), QStringList{"35000"});
    }

    // An item stored with a price below zero never enters the basket.
    void itemPricedBelowZeroIsRefused()
    {
        // Stored straight into the table, because the refusal must come from the rental window's
        // own check of the price it reads.
        QVERIFY(storeItem("G9", "Tabung Rusak", "-5000"));
        confirmCustomer("P001");
        QTest::keyClicks(box("TxtKodeBarang"), "G9");
        QTest::keyClick(box("TxtKodeBarang"), Qt::Key_Return);
        QVERIFY(!Windows::find<CcSewaInput>());
        QCOMPARE(shownTexts(), QStringList{kPriceBelowZero + "\nG9 - Tabung Rusak"});
        QCOMPARE(shown().last().title, QString());
        QCOMPARE(box("TxtKodeBarang")->text(), QString());
        QCOMPARE(focused(), box("TxtKodeBarang"));
        QCOMPARE(window()->basket()->rowCount(), 0);
        // The rest of the rental goes on without it.
        scan("G2");
        typeInto(window(), "TxtTunai", "20000");
        settle();
        // Exact payment shows "0", which is different from the empty caption used when nothing can
        // be computed.
        QCOMPARE(caption("TxtKembali"), QStringLiteral("0"));
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts().last(), kSaved);
        QCOMPARE(storedColumn(Tbl::Kas, "Pemasukan"), QStringList{"20000"});
        QCOMPARE(storedColumn(Tbl::DATASEWA, "BarangKode"), QStringList{"G2"});
    }

    // A price set below zero after the item entered the basket stops the save.
    void priceBelowZeroByTheSaveIsRefused()
    {
        confirmCustomer("P001");
        scan("G1");
        scan("G2");
        // Changes the stored price while the basket still holds 20000 for G2. The save has to look
        // at the stored price again to notice it.
        QVERIFY(executeSql("UPDATE MASTERBARANG SET HargaJual = ? WHERE Kode = ?",
                           {"-5000", "G2"}));
        typeInto(window(), "TxtTunai", "35000");
        settle();
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kPriceBelowZero + "\nG2"});
        // No table may keep a part of the refused rental, not even the running number, so the next
        // good save has no gap.
        for (const char *table : {Tbl::TRS, Tbl::DATASEWA, Tbl::Kas, Tbl::LaporanSirkulasi})
            QCOMPARE(rowCount(table), 0);
        QCOMPARE(caption("txtFaktur"), QString());
        QVERIFY(button("CmdSimpan")->Enabled());
    }

    void noCustomerOrNoItemsIsRefused()
    {
        // Customer first, then items: with both missing, only the customer is asked for.
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kNoCustomer});
        confirmCustomer("P001");
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts().last(), QStringLiteral("  Isikan data barang yang disewa   "));
        QCOMPARE(focused(), box("TxtKodeBarang"));
        QCOMPARE(rowCount(Tbl::TRS), 0);
    }

    // Walks through the three things a print needs, in the order they are checked: a customer,
    // items, and a saved rental. The last refusal moves the focus to the save button.
    void printNeedsTheSaveFirst()
    {
        clickAtCentre(window(), "CmdCetak");
        confirmCustomer("P001");
        clickAtCentre(window(), "CmdCetak");
        scan("G1");
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(shownTexts(),
                 (QStringList{kNoCustomer, "  Isikan data barang yang disewa   ",
                              "  Simpan dulu transaksinya sebelum di cetak     "}));
        QCOMPARE(focused()->objectName(), QStringLiteral("CmdSimpan"));
        QVERIFY(m_printer->pages.isEmpty());
    }

    // An item out, still named by an open rental or already in the basket never enters
    // it again.
    void busyItemsAreRefused()
    {
        // The status is written in small letters here and as "Out" elsewhere; both mean that the
        // item is away.
        QVERIFY(storeItem("G4", "Tabung Kuning", "5000", "out"));
        QVERIFY(storeItem("G5", "Tabung Ungu", "5000"));
        // G5 is marked Ready, but a rental row still names it, so the status alone is not enough
        // to let it out.
        QVERIFY(insertRow(Tbl::DATASEWA, {{"BarangKode", "G5"}, {"PelangganKode", "P009"}}));
        confirmCustomer("P001");
        scan("G1");
        // Small letters for g5 and g1 check that neither the rental rows nor the basket can be
        // passed by typing a code in another case.
        for (const QString &code : {QStringLiteral("G4"), QStringLiteral("g5"),
                                    QStringLiteral("g1")}) {
            QTest::keyClicks(box("TxtKodeBarang"), code);
            QTest::keyClick(box("TxtKodeBarang"), Qt::Key_Return);
            QVERIFY2(!Windows::find<CcSewaInput>(), qPrintable(code));
            QCOMPARE(box("TxtKodeBarang")->text(), QString());
        }
        QCOMPARE(shownTexts(), (QStringList{"  Barang ini sedang disewa   ",
                                            "  Barang ini sedang disewa   ",
                                            "  Barang ini sudah ada di daftar sewa   "}));
        QCOMPARE(basketColumn(1), QStringList{"G1"});
    }

    // In AUTO a scanner's code is looked up at its keystrokes and its Enter comes at once:
    // a refusal said at a keystroke would be closed by that Enter unseen, the box emptied
    // before it. The keystrokes say nothing and leave the code; the Enter says why, and
    // then the box is empty for the next scan.
    void aScanRefusedIsSaidAtItsEnter_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("said");
        // G4 is refused by its status, G5 by a rental row left open, G1 by the basket and G6 by
        // its price, so each check is tried once at keystrokes and once at Enter.
        QTest::newRow("out") << "G4" << "  Barang ini sedang disewa   ";
        QTest::newRow("still rented") << "G5" << "  Barang ini sedang disewa   ";
        QTest::newRow("in the basket") << "G1" << "  Barang ini sudah ada di daftar sewa   ";
        QTest::newRow("price below zero") << "G6" << kPriceBelowZero + "\nG6 - Tabung Abu";
    }

    void aScanRefusedIsSaidAtItsEnter()
    {
        QFETCH(QString, code);
        QFETCH(QString, said);
        programState().CodeDetectionMode = QStringLiteral("AUTO");
        QVERIFY(storeItem("G4", "Tabung Kuning", "5000", "Out"));
        QVERIFY(storeItem("G5", "Tabung Ungu", "5000"));
        QVERIFY(insertRow(Tbl::DATASEWA, {{"BarangKode", "G5"}, {"PelangganKode", "P009"}}));
        QVERIFY(storeItem("G6", "Tabung Abu", "-5000"));
        confirmCustomer("P001");
        scan("G1");
        QLineEdit *items = box("TxtKodeBarang");
        QTest::keyClicks(items, code);
        // Up to here the whole code has been typed and looked up without a word; the message list
        // fails the test if a keystroke spoke too soon.
        QVERIFY2(shownTexts().isEmpty(), qPrintable(shownTexts().join('\n')));
        QCOMPARE(items->text(), code);
        QVERIFY(!Windows::find<CcSewaInput>());
        QTest::keyClick(items, Qt::Key_Return);
        QCOMPARE(shownTexts(), QStringList{said});
        QVERIFY(!Windows::find<CcSewaInput>());
        QCOMPARE(items->text(), QString());
        QCOMPARE(focused(), items);
        QCOMPARE(basketColumn(1), QStringList{"G1"});
    }

    // A scanner typing 123 is not stopped at the customer 12, nor G100 at G1.
    void autoModeWaitsForTheLongestCode()
    {
        QVERIFY(storeCustomer("12", "Dua Belas"));
        QVERIFY(storeCustomer("123", "Seratus Dua Puluh Tiga"));
        QVERIFY(storeItem("G100", "Tabung Besar", "90000"));
        // After "12" customer 12 is already an exact match, but 123 starts with the same
        // characters, so the window must wait. At "123" nothing longer is stored and the
        // confirmation opens without Enter.
        QTest::keyClicks(box("TxtPelangganKode"), "123");
        auto *confirm = Windows::find<CcSewaKonfirmasiPelanggan>();
        QVERIFY(confirm);
        QCOMPARE(confirm->kode(), QStringLiteral("123"));
        clickAtCentre(confirm, "CmdSetuju");
        // Passes G1, which is stored, and G10, which is not, before it reaches G100.
        QTest::keyClicks(box("TxtKodeBarang"), "G100");
        auto *item = Windows::find<CcSewaInput>();
        QVERIFY(item);
        QCOMPARE(item->kode(), QStringLiteral("G100"));
    }

    // Customers 1 to 9, or one stored without a name, can rent once confirmed.
    void oneCharacterCustomerCanRent()
    {
        // One character and no name: neither the length of the code nor an empty name label may be
        // taken as "no customer confirmed".
        QVERIFY(storeCustomer("7", ""));
        confirmCustomer("7");
        // Lets the handler that sets the controls run, as it could otherwise lock the item box
        // again after the confirmation.
        settle();
        QVERIFY(box("TxtKodeBarang")->isEnabled());
        scan("G1");
        typeInto(window(), "TxtTunai", "15000");
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kSaved});
        QCOMPARE(storedColumn(Tbl::DATASEWA, "KodeKhusus"), QStringList{"7G1"});
    }

    // The customer box reads the mode trimmed and in any case; the item box only "MANUAL".
    void manualModeDiffersPerBox()
    {
        // Small letters on purpose: the customer box treats this as manual and waits for Enter,
        // while the item box does not recognise it and opens its confirmation at the keystrokes.
        programState().CodeDetectionMode = QStringLiteral("manual");
        QTest::keyClicks(box("TxtPelangganKode"), "P001");
        QVERIFY(!Windows::find<CcSewaKonfirmasiPelanggan>());
        QTest::keyClick(box("TxtPelangganKode"), Qt::Key_Return);
        auto *confirm = Windows::find<CcSewaKonfirmasiPelanggan>();
        QVERIFY(confirm);
        QCOMPARE(confirm->nama(), QStringLiteral("Bengkel Maju"));
        clickAtCentre(confirm, "CmdSetuju");
        QTest::keyClicks(box("TxtKodeBarang"), "G1");
        QVERIFY(Windows::find<CcSewaInput>());
    }

    void newRentalShowsTheMessageOnce()
    {
        confirmCustomer("P001");
        // An unknown code stays in the box without a message while it is being typed.
        QTest::keyClicks(box("TxtKodeBarang"), "ZZ");
        QVERIFY(shown().isEmpty());
        clickAtCentre(window(), "CmdBaru");
        // Clearing the window empties several controls, and their change handlers could each ask
        // for a customer. The message may appear a single time.
        QCOMPARE(shownTexts(), QStringList{kNoCustomer});
        QCOMPARE(box("TxtPelangganKode")->text(), QString());
        QCOMPARE(caption("TxtPelangganTelpon"), QString());
    }

    void newRentalAfterASave()
    {
        confirmCustomer("P001");
        scan("G1");
        typeInto(window(), "TxtTunai", "15000");
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kSaved});
        clickAtCentre(window(), "CmdBaru");
        // Run after the reset so that a total or customer left over inside the window would be
        // written back to the labels and be found below.
        settle();
        for (const char *name : {"txtFaktur", "TxtPelangganKode2", "TxtPelangganNama",
                                 "TxtPelangganAlamat", "TxtPelangganTelpon", "TxtTotal"})
            QVERIFY2(caption(name).isEmpty(), name);
        QCOMPARE(window()->basket()->rowCount(), 0);
        QVERIFY(button("CmdSimpan")->Enabled());
        QVERIFY(box("TxtPelangganKode")->isEnabled());
        QCOMPARE(focused(), box("TxtPelangganKode"));
        QVERIFY(!box("TxtKodeBarang")->isEnabled());
        QCOMPARE(control<QComboBox>("TxtTunaiKredit")->currentText(), QStringLiteral("TUNAI"));
        // The next rental of the day draws the next number.
        confirmCustomer("P001");
        scan("G2");
        typeInto(window(), "TxtTunai", "20000");
        // 60 seconds after 10:00:00, which gives 100100 at the end of the next invoice number.
        m_seams.clock->moment = m_seams.clock->moment.addSecs(60);
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(caption("txtFaktur"), QStringLiteral("PJL20261213-0002-ADM-100100"));
        // Still one row: the day's number is raised in place and not added as a second record.
        QCOMPARE(storedColumn(Tbl::TRS, "Nilai"), QStringList{"2"});
    }

    void removeRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("middle, yes") << 1 << MsgAnswer::Yes << QStringList{"G1", "G3"}
                                     << QStringList{"1", "2"};
        // Even after No the numbers lose their dots, "1" to "3", because the rows are renumbered
        // whatever the answer. The data expects exactly that.
        QTest::newRow("middle, no") << 1 << MsgAnswer::No << QStringList{"G1", "G2", "G3"}
                                    << QStringList{"1", "2", "3"};
    }

    void removeRows()
    {
        QFETCH(int, row);
        QFETCH(MsgAnswer, answer);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, numbers);
        confirmCustomer("P001");
        scan("G1");
        scan("G2");
        scan("G3");
        auto *list = control<QTableView>("LV1");
        list->selectRow(row);
        // Must be set before the action is triggered, since the question is answered while the
        // trigger call is still running.
        answerNext(m_seams, {answer});
        control<QMenu>("mnuMenu")->findChild<QAction *>(QStringLiteral("MnuHapus"));
        const auto actions = control<QMenu>("mnuMenu")->actions();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first()->text(), QStringLiteral("Hapus"));
        actions.first()->trigger();
        // The question shows the name of the selected item, filled up with 22 blanks, and offers
        // Yes as the default.
        QCOMPARE(shown().last().text, QStringLiteral("Tabung Hijau") + QString(22, ' '));
        QCOMPARE(shown().last().title, QStringLiteral("Batalkan"));
        QCOMPARE(shown().last().defaultAnswer, MsgAnswer::Yes);
        QCOMPARE(basketColumn(1), codes);
        QCOMPARE(basketColumn(0), numbers);
        settle();
        // Without G2 the total is 15000 + 10000 = 25000.
        if (answer == MsgAnswer::Yes)
            QCOMPARE(caption("TxtTotal"), QStringLiteral("25000"));
        // A row added after the renumbering carries its dot again.
        QVERIFY(storeItem("G9", "Tabung Abu", "1000"));
        scan("G9");
        // Two rows left after Yes make the new one "3."; three rows after No make it "4.".
        QCOMPARE(basketColumn(0).last(), QString::number(codes.size() + 1) + ".");
    }

    // With the basket empty there is nothing to pay: the payment frame is hidden, the mode returns
    // to TUNAI and the total becomes empty, not "0".
    void removingTheLastRowEmptiesThePayment()
    {
        confirmCustomer("P001");
        scan("G1");
        typeInto(window(), "TxtTunaiKredit", "KREDIT");
        settle();
        QVERIFY(!control<QWidget>("Frame2")->isHidden());
        control<QTableView>("LV1")->selectRow(0);
        answerNext(m_seams, {MsgAnswer::Yes});
        control<QMenu>("mnuMenu")->actions().first()->trigger();
        settle();
        QVERIFY(control<QWidget>("Frame2")->isHidden());
        QCOMPARE(control<QComboBox>("TxtTunaiKredit")->currentText(), QStringLiteral("TUNAI"));
        QCOMPARE(caption("TxtTotal"), QString());
        QCOMPARE(caption("LblTampil"), QString());
    }

    // The mode is kept as typed: no completion, and Enter keeps the letter case.
    void modeStaysAsTyped()
    {
        confirmCustomer("P001");
        scan("G1");
        // The beginning of KREDIT, which an editable combo box could complete by itself. As an
        // unknown mode it hides both the cash box and the debt.
        typeInto(window(), "TxtTunaiKredit", "kre");
        settle();
        QCOMPARE(control<QComboBox>("TxtTunaiKredit")->currentText(), QStringLiteral("kre"));
        QVERIFY(box("TxtTunai")->isHidden());
        QVERIFY(control<QLabel>("TxtPiutang")->isHidden());
        typeInto(window(), "TxtTunaiKredit", "kredit");
        // Sent to the inner line edit, where Enter could make the combo box put the list's
        // spelling KREDIT in place of the typed text.
        QTest::keyClick(control<QComboBox>("TxtTunaiKredit")->lineEdit(), Qt::Key_Return);
        settle();
        QCOMPARE(control<QComboBox>("TxtTunaiKredit")->currentText(), QStringLiteral("kredit"));
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kSaved});
        QVERIFY(storedColumn(Tbl::Kas, "Keterangan").value(0).startsWith("(kredit)PJL"));
    }

    // Choosing the mode and pressing Enter only confirms the mode; "1. Simpan" saves.
    void enterAfterChoosingTheModeDoesNotSave_data()
    {
        // Down presses from TUNAI at the top of the list: one reaches KREDIT, two reach
        // TUNAI+KREDIT.
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("focus");
        QTest::newRow("KREDIT") << 1 << QStringLiteral("KREDIT")
                                << QStringLiteral("TxtTunaiKredit");
        // Part payment needs an amount, so the focus is expected in the cash box; with KREDIT
        // alone it stays in the mode box.
        QTest::newRow("TUNAI+KREDIT") << 2 << QStringLiteral("TUNAI+KREDIT")
                                      << QStringLiteral("TxtTunai");
    }

    void enterAfterChoosingTheModeDoesNotSave()
    {
        QFETCH(int, downs);
        QFETCH(QString, mode);
        QFETCH(QString, focus);
        confirmCustomer("P001");
        scan("G1");
        auto *modes = control<QComboBox>("TxtTunaiKredit");
        modes->setFocus();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(modes, Qt::Key_Down);
        QCOMPARE(modes->currentText(), mode);
        letTimersTick(); // the payment frame follows on its timer
        QWidget *now = focused();
        QVERIFY(now);
        // An editable combo box hands the focus to its inner line edit, so either of the two
        // counts as the mode box.
        const bool inModeBox = now == modes || now == modes->lineEdit();
        QCOMPARE(inModeBox ? QStringLiteral("TxtTunaiKredit") : now->objectName(), focus);
        QTest::keyClick(now, Qt::Key_Return);
        letTimersTick();
        // A save would either report success or explain a refusal, so an empty list shows that
        // Enter did not even try one.
        QCOMPARE(shownTexts(), QStringList());
        QCOMPARE(rowCount(Tbl::DATASEWA), 0);
        QVERIFY(button("CmdSimpan")->Enabled());
    }

    void itemSearchNeedsACustomer()
    {
        clickAtCentre(window(), "CmdDVD");
        QCOMPARE(shownTexts(), QStringList{kNoCustomer});
        QCOMPARE(focused(), box("TxtPelangganKode"));
        QVERIFY(!Windows::find<CcSewaDVD>());
    }

    // Choosing in the lookups leaves one confirmation, in either mode.
    void chosenThroughTheLookups_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("auto") << "AUTO";
        QTest::newRow("manual") << "MANUAL";
    }

    void chosenThroughTheLookups()
    {
        QFETCH(QString, mode);
        programState().CodeDetectionMode = mode;
        QVERIFY(storeItem("G4", "Tabung Kuning", "5000", "Out"));
        clickAtCentre(window(), "CmdAngt");
        auto *customers = Windows::find<CcSewaPelanggan>();
        QVERIFY(customers);
        // The lookup blocks input to the main window while it is open;
        // customerConfirmationCancelledOrClosed checks that input comes back.
        QVERIFY(!m_main->isEnabledForInput());
        doubleClickRow(customers, 0);
        // Closed dialogs are deleted later by the event loop. Without this the lookup could still
        // be found and the next check would fail.
        flushDeletes();
        QVERIFY(!Windows::find<CcSewaPelanggan>());
        auto *confirm = Windows::find<CcSewaKonfirmasiPelanggan>();
        QVERIFY(confirm);
        QCOMPARE(confirm->kode(), QStringLiteral("P001"));
        // Placing the chosen code in the box could open a confirmation in AUTO, and the choice
        // itself opens one; together they must leave one visible.
        QCOMPARE(visibleWindowsOf(CcSewaKonfirmasiPelanggan::staticMetaObject), 1);
        clickAtCentre(confirm, "CmdSetuju");

        clickAtCentre(window(), "CmdDVD");
        auto *items = Windows::find<CcSewaDVD>();
        QVERIFY(items);
        // Four items are stored, but G4 is out and is left off the list at first. Row 1 is
        // therefore G2.
        QCOMPARE(items->rows()->rowCount(), 3); // the ready ones
        doubleClickRow(items, 1);
        flushDeletes();
        auto *item = Windows::find<CcSewaInput>();
        QVERIFY(item);
        QCOMPARE(item->kode(), QStringLiteral("G2"));
        clickAtCentre(item, "CmdSewa");
        QCOMPARE(basketColumn(1), QStringList{"G2"});

        // An item out, found by the search, is refused.
        clickAtCentre(window(), "CmdDVD");
        items = Windows::find<CcSewaDVD>();
        QVERIFY(items);
        // The search reaches items that are out as well, so the refusal must happen at the choice
        // and not depend on what the list offers.
        QTest::keyClicks(items->searchBox(), "G4");
        QTest::keyClick(items->searchBox(), Qt::Key_Return);
        QCOMPARE(items->rows()->rowCount(), 1);
        doubleClickRow(items, 0);
        flushDeletes();
        QVERIFY(!Windows::find<CcSewaInput>());
        QCOMPARE(shownTexts(), QStringList{"  Barang ini sedang disewa   "});
        QCOMPARE(basketColumn(1), QStringList{"G2"});
    }

    void customerConfirmationCancelledOrClosed()
    {
        confirmCustomerFound("P001");
        // Cancelling empties the box and lets the customer be typed or looked up again.
        clickAtCentre(Windows::find<CcSewaKonfirmasiPelanggan>(), "CmdBatal");
        QCOMPARE(box("TxtPelangganKode")->text(), QString());
        QVERIFY(box("TxtPelangganKode")->isEnabled());
        QVERIFY(button("CmdAngt")->Enabled());
        QCOMPARE(window()->basket()->rowCount(), 0);
        QVERIFY(m_main->isEnabledForInput());

        confirmCustomerFound("P001");
        // Closing the dialog without an answer is not the same as cancelling: the typed code stays
        // in the box, yet the customer does not count as confirmed and the item box stays locked.
        Windows::find<CcSewaKonfirmasiPelanggan>()->close();
        flushDeletes();
        QCOMPARE(box("TxtPelangganKode")->text(), QStringLiteral("P001"));
        QCOMPARE(caption("TxtPelangganNama"), QString());
        QVERIFY(m_main->isEnabledForInput());
        settle();
        QVERIFY(!box("TxtKodeBarang")->isEnabled());
    }

    // A save the database refuses half-way leaves no trace and can be tried again.
    void failedSaveChangesNothing()
    {
        // The trigger makes the database refuse the insert into LaporanSirkulasi, one of several
        // tables a save writes, so the writes made before it must be undone.
        QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON "
                                          "LaporanSirkulasi BEGIN SELECT RAISE(ABORT, "
                                          "'log penuh'); END")));
        confirmCustomer("P001");
        scan("G1");
        typeInto(window(), "TxtTunai", "15000");
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        // Only the beginning is compared, because the rest is the reason given by the database.
        QVERIFY2(shown().first().text.startsWith("Transaksi gagal disimpan: "),
                 qPrintable(shown().first().text));
        QCOMPARE(shown().first().title, QStringLiteral("Gagal"));
        QCOMPARE(shown().first().icon, MsgIcon::Warning);
        QCOMPARE(caption("txtFaktur"), QString());
        QVERIFY(button("CmdSimpan")->Enabled());
        QVERIFY(box("TxtTunai")->isEnabled());
        QCOMPARE(basketColumn(1), QStringList{"G1"});
        for (const char *table : {Tbl::TRS, Tbl::DATASEWA, Tbl::Kas, Tbl::LaporanSirkulasi})
            QCOMPARE(rowCount(table), 0);
        QCOMPARE(storedColumn(Tbl::MASTERBARANG, "Status"),
                 (QStringList{"Ready", "Ready", "Ready"}));

        QVERIFY(executeSql(QStringLiteral("DROP TRIGGER refuse")));
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts().last(), kSaved);
        // Number 0001 again: the failed attempt did not use it up.
        QCOMPARE(caption("txtFaktur"), QStringLiteral("PJL20261213-0001-ADM-100000"));
    }

    // The clock is read once by the save: one second before midnight stays that day.
    void saveAtMidnightKeepsOneDay()
    {
        // Gives the current moment and then moves on by a second, so the number of readings can be
        // told from where it stands afterwards. The moment is mutable because now() is const.
        struct TickingClock : ClockSeam
        {
            mutable QDateTime moment = QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59));
            QDateTime now() const override
            {
                const QDateTime read = moment;
                moment = moment.addSecs(1);
                return read;
            }
        };
        confirmCustomer("P001");
        scan("G1");
        typeInto(window(), "TxtTunai", "15000");
        auto clock = std::make_unique<TickingClock>();
        TickingClock *ticking = clock.get();
        // Installed after the rental is filled in, so the save gets the first reading. The seam
        // takes over the object; the plain pointer kept above serves only to look at it.
        Seams::setClock(std::move(clock));
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kSaved});
        QCOMPARE(caption("txtFaktur"), QStringLiteral("PJL20261213-0001-ADM-235959"));
        // One second past 23:59:59 means exactly one reading. A second one would already have
        // returned the next day and split the rental over two dates.
        QCOMPARE(ticking->moment, QDateTime(QDate(2026, 12, 14), QTime(0, 0, 0)));
        QCOMPARE(storedColumn(Tbl::TRS, "Tanggal"), QStringList{"2026-12-13 00:00:00"});
        QCOMPARE(storedColumn(Tbl::DATASEWA, "TanggalSewa"), QStringList{"2026-12-13 00:00:00"});
        // This column keeps the time of day, while the date columns around it are stored at
        // midnight.
        QCOMPARE(storedColumn(Tbl::LaporanSirkulasi, "WAKTU"),
                 QStringList{"2026-12-13 23:59:59"});
        QCOMPARE(storedColumn(Tbl::Kas, "Tanggal"), QStringList{"2026-12-13 00:00:00"});
    }

    void basketHeadings()
    {
        auto *basket = control<QTableView>("LV1");
        QStringList headings;
        QList<int> widths;
        for (int c = 0; c < basket->model()->columnCount(); ++c) {
            headings << basket->model()->headerData(c, Qt::Horizontal).toString();
            widths << basket->columnWidth(c);
        }
        QCOMPARE(headings, (QStringList{"NO", "KODE", "NAMA", "ISI", "HARGA SEWA",
                                        "TGL. SEWA"}));
        // Whole-number division, so the expected widths are 53, 133 and 266. Rounding the quotient
        // up would give other numbers and fail.
        QCOMPARE(widths, (QList<int>{800 / 15, 2000 / 15, 4000 / 15, 2000 / 15, 2000 / 15,
                                     2000 / 15}));
        QCOMPARE(headingAlignments(basket), QList<Qt::Alignment>(6, Qt::AlignLeft));
    }

    void resizeRule()
    {
        // The enclosing window is restored first, so that the size set next is the one the layout
        // works with.
        window()->parentWidget()->showNormal();
        window()->resize(12000 / 15, 9000 / 15);
        // At 800 by 600 the close button stands at 693, 533 and the list is 733 wide. In the
        // undivided units that is 1600 from the right edge, 1000 from the bottom, and a list 1000
        // narrower than the window.
        QCOMPARE(button("CmdKeluar")->pos(), QPoint(10400 / 15, 8000 / 15));
        QCOMPARE(control<QTableView>("LV1")->width(), 11000 / 15);
    }

    // The narrower receipt that no control prints: the rental shown, as the window holds it
    // after its save, in its own layout and at its fixed size.
    void narrowReceiptOfTheRentalShown()
    {
        confirmCustomer("P001");
        scan("G1");
        scan("G3");
        typeInto(window(), "TxtTunai", "50000");
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kSaved});
        const QString faktur = caption("txtFaktur");
        QVERIFY(!faktur.isEmpty());
        // Typed to show that it has no effect here: the wider receipt follows this box, while this
        // one stays at size 7.
        typeInto(window(), "TxtUkuranFont", "12");
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 2, 30));
        // Called directly, since no button leads to it. It depends on the customer, basket and
        // invoice number that the window still shows after the save.
        window()->CetakStrukNotaSewa();

        QCOMPARE(m_printer->documents, QStringList{"Struk Sewa"});
        QCOMPARE(m_printer->pages.size(), 1);
        // Each entry is a position and its text, with '|' between the pieces of one line:
        // "3:Kode|10::|12:P001" has Kode at 3, a colon at 10 and P001 at 12.
        QCOMPARE(m_printer->columnLayout(0, 40),
                 (QStringList{"0: ", "3:GAS SEJAHTERA", "3:Jl. Merdeka 1", "3:Telp 0274",
                              "3:--TANDA BUKTI PENYEWAAN--", "3:RULE",
                              "3:Kode|10::|12:P001", "3:Nama|10::|12:Bengkel Maju", "3:RULE",
                              "3:1.|7:G1|20:Tabung Biru", "3:2.|7:G3|20:Tabung Merah",
                              "3:RULE", "3:Jumlah barang|20::|22:2", "3:RULE",
                              "3:admin|20:" + faktur, "3:13-Dec-2026 / 10:02:30"}));
        for (const PrintedText &text : m_printer->pages.at(0).texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 7.0);
            QVERIFY(!text.bold);
        }
        // The saved rental is what it prints; the database is not touched.
        QCOMPARE(storedColumn(Tbl::DATASEWA, "BarangKode"), (QStringList{"G1", "G3"}));
        QCOMPARE(shownTexts(), QStringList{kSaved});
    }
};

// Supplies main with an application object and runs the private slots as tests. The .moc include
// below is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestRentalWindow)
#include "tst_rentalwindow.moc"
