/*
 * Drives the two quick cash windows, income and expense, through their own controls against a
 * fresh database for each test. openWindow gives either window by its common base, typeEntry fills
 * it and click presses its buttons. The tests then look at the message shown, the row stored in
 * Kas, which controls are locked and what is printed; messages and print jobs are read back from
 * recorders. The steps follow an operator's order of entering, saving, printing and closing, and
 * printing is enabled only by a successful save.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "money/FrmKas.h"
#include "money/FrmKasPemasukan.h"
#include "money/FrmKasPengeluaran.h"
#include "money/MoneyWindows.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// The blanks around these texts belong to the messages and are compared with them.
const QString kIsikanJumlah = QStringLiteral("    Isikan jumlah uang    ");
const QString kIsikanKeterangan = QStringLiteral("  Isikan keterangan seperlunya   ");
const QString kIsikanFaktur = QStringLiteral("    Isikan faktur    ");
const QString kGrouped =
    QStringLiteral("Ketik angka tanpa pemisah ribuan (titik atau koma), misalnya 35000.");
// The limit named here is 1e15, the largest amount that saves_data expects to be stored.
const QString kTooLarge = QStringLiteral(
    "Angka terlalu besar: ketik paling banyak 1000000000000000, misalnya 35000.");

// The columns saves() reads back. One left out here would be missing from the row and read as
// null, so an isNull check on it would pass without having looked at the table.
const QStringList kKasColumns{"Faktur",      "Tanggal",  "Waktu",    "Kategori",
                              "Pemasukan",   "Pengeluaran", "Keterangan", "Operator",
                              "Status",      "PemasukanPengeluaran"};

} // namespace

class TestQuickCash : public QObject
{
    Q_OBJECT

private:
    // Made anew in init() and dropped in cleanup(), so no row of one test reaches the next.
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;

    // The two windows are different types, so one branch is cast to their common base and the
    // other converts to it; without the cast the conditional would have no common pointer type.
    QuickCashWindow *openWindow(bool income)
    {
        QuickCashWindow *w = income ? static_cast<QuickCashWindow *>(
                                          Windows::instance<FrmKasPemasukan>())
                                    : Windows::instance<FrmKasPengeluaran>();
        w->open();
        return w;
    }

    // The note box may be a QLineEdit or a QPlainTextEdit, depending on the window. findChild
    // matches the type as well as the name, so a null from the first search means the box is of
    // the second kind.
    static void setNote(QuickCashWindow *w, const QString &note)
    {
        if (auto *line = w->findChild<QLineEdit *>(QStringLiteral("TxtKeterangan")))
            line->setText(note);
        else
            w->findChild<QPlainTextEdit *>(QStringLiteral("TxtKeterangan"))->setPlainText(note);
    }

    // The amount goes in key by key, so the box's length limit and its reaction to each change
    // apply as they do for an operator. The note is set in one step.
    static void typeEntry(QuickCashWindow *w, const QString &amount, const QString &note)
    {
        QLineEdit *box = w->amountBox();
        box->setFocus();
        QTest::keyClicks(box, amount);
        setNote(w, note);
    }

    // When the button is missing, QVERIFY returns from this helper only: the failure is recorded,
    // but the calling test runs on.
    static void click(QuickCashWindow *w, const char *name)
    {
        QVERIFY(w->findChild<BubbleButton *>(QLatin1String(name)));
        clickAtCentre(w, name);
    }

private slots:
    void initTestCase() { registerMoneyWindows(); }

    // Runs before every test and again before every data row, so a test may count messages and
    // rows from zero.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        // This name is expected in the Operator column and on the receipt's Opr line.
        programState().CurrentOperatorName = QStringLiteral("Admin");
    }

    // The windows are closed before the database they work on goes. This also runs after a failed
    // check, so a window left open by an early return does not stay for the next test.
    void cleanup()
    {
        closeWindows({QStringLiteral("FrmKasPemasukan"), QStringLiteral("FrmKasPengeluaran"),
                      QStringLiteral("FrmKas"), QStringLiteral("FrmUtama")});
        m_temp.reset();
    }

    void loadsNumberDateAndControls_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("amountBox");
        // The number is made of the side, the day and the time: 13122026 and 070500 stand for 13
        // December 2026, 07:05:00. Nothing in this class sets that moment; it comes with the
        // shared test fixtures.
        QTest::newRow("income") << true << "KAS-IN-13122026-070500" << "TxtJumlah";
        QTest::newRow("expense") << false << "KAS-OUT-13122026-070500" << "TxtPengeluaran";
    }

    void loadsNumberDateAndControls()
    {
        QFETCH(bool, income);
        QFETCH(QString, number);
        QFETCH(QString, amountBox);
        QuickCashWindow *w = openWindow(income);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("TxtFaktur"))->text(), number);
        QCOMPARE(w->findChild<QDateEdit *>(QStringLiteral("TxtTanggal"))->date(),
                 QDate(2026, 12, 13));
        QCOMPARE(w->amountBox()->objectName(), amountBox);
        QCOMPARE(w->amountBox()->maxLength(), 10);
        // Nothing is saved yet, so there is no receipt to print.
        QVERIFY(!w->findChild<BubbleButton *>(QStringLiteral("CmdCetak"))->Enabled());
        // Comparing presence with income checks both sides: the large display and the copied date
        // must exist in the income window and be absent from the expense window.
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LblTampil")) != nullptr, income);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("TxtTgl")) != nullptr, income);
    }

    void incomeShowsAmountAndCopiesDate()
    {
        QuickCashWindow *w = openWindow(true);
        // Nine characters, within the box's limit of 10. The .5 does not show; cutting it off and
        // rounding it to even both give 1,250,000.
        QTest::keyClicks(w->amountBox(), QStringLiteral("1250000.5"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LblTampil"))->text(),
                 QStringLiteral("1,250,000"));
        auto *tgl = w->findChild<QLineEdit *>(QStringLiteral("TxtTgl"));
        // A text of its own comes first, so the comparison passes only if setting the date
        // overwrites it. The comparison waits, as the copy may need the event loop.
        tgl->setText(QStringLiteral("typed"));
        w->findChild<QDateEdit *>(QStringLiteral("TxtTanggal"))->setDate(QDate(2026, 3, 5));
        QTRY_COMPARE(tgl->text(), QStringLiteral("05 March 2026"));
    }

    // A refused amount shows nothing in the large display, as if it were taken.
    void incomeShowsNoRefusedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("grouped") << "35.000";
        QTest::newRow("comma") << "35,000";
        QTest::newRow("too large") << "1e19";
    }

    void incomeShowsNoRefusedAmount()
    {
        QFETCH(QString, typed);
        QuickCashWindow *w = openWindow(true);
        auto *display = w->findChild<QLabel *>(QStringLiteral("LblTampil"));
        // The 35 must appear first, or the empty display at the end would prove nothing. Typing
        // 35.000 passes through 35 again, so a later key has to clear what an earlier one showed.
        QTest::keyClicks(w->amountBox(), QStringLiteral("35"));
        QCOMPARE(display->text(), QStringLiteral("35"));
        w->amountBox()->clear();
        QTest::keyClicks(w->amountBox(), typed);
        QCOMPARE(display->text(), QString());
    }

    // Amounts and notes as typed, for both windows: what is stored, or which check stops.
    void saves_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("faktur");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("stored");
        for (const bool income : {true, false}) {
            const char *side = income ? "income: " : "expense: ";
            // newRow returns a reference, and the lambda hands out its address so that values can
            // still be streamed in after the call. The side in front keeps the row names of the
            // two windows apart.
            const auto row = [side](const char *name) {
                return &QTest::newRow(qPrintable(QLatin1String(side) + QLatin1String(name)));
            };
            // A marker, not a number: saves() then leaves the number the window loaded. In the
            // rows below, a dot or comma before groups of three digits is refused as grouping, so
            // 35.000 stops, while 1000.5 with one digit after the dot is a fraction. An amount is
            // read up to the first character that does not fit, so 12abc gives 12 and abc gives
            // none. 1e15 is stored written out in full.
            const QString auto_ = QStringLiteral("(loaded)");
            *row("12abc saves 12") << income << auto_ << "12abc" << "isi" << "" << "12";
            *row("1,000 refused") << income << auto_ << "1,000" << "isi" << kGrouped << "";
            *row("35.000 refused") << income << auto_ << "35.000" << "isi" << kGrouped << "";
            *row("1.250.000 refused") << income << auto_ << "1.250.000" << "isi" << kGrouped
                                      << "";
            *row("1.5 stays a fraction") << income << auto_ << "1.5" << "isi" << "" << "1.5";
            *row("1000.5 stays a fraction") << income << auto_ << "1000.5" << "isi" << ""
                                            << "1000.5";
            *row("blanks around") << income << auto_ << "  35000 " << "isi" << "" << "35000";
            *row("1e15 the largest") << income << auto_ << "1e15" << "isi" << ""
                                     << "1000000000000000";
            *row("1e19 too large") << income << auto_ << "1e19" << "isi" << kTooLarge << "";
            *row("abc stops") << income << auto_ << "abc" << "isi" << kIsikanJumlah << "";
            *row("0 stops") << income << auto_ << "0" << "isi" << kIsikanJumlah << "";
            *row("-5 stops") << income << auto_ << "-5" << "isi" << kIsikanJumlah << "";
            *row("1e300 too long") << income << auto_ << "1e300" << "isi" << kTooLarge << "";
            *row("9e999 not finite") << income << auto_ << "9e999" << "isi" << kTooLarge << "";
            *row("blank note stops") << income << auto_ << "5000" << "   " << kIsikanKeterangan
                                    << "";
            *row("empty number stops") << income << "" << "5000" << "isi" << kIsikanFaktur << "";
            *row("blank number passes") << income << "   " << "5000" << "isi" << "" << "5000";
        }
    }

    // One body serves both outcomes: a row with a message expects a refusal and returns early, a
    // row without one goes on to compare the stored entry and the locked window.
    void saves()
    {
        QFETCH(bool, income);
        QFETCH(QString, faktur);
        QFETCH(QString, amount);
        QFETCH(QString, note);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QuickCashWindow *w = openWindow(income);
        auto *fakturBox = w->findChild<QLineEdit *>(QStringLiteral("TxtFaktur"));
        // Read before the box may be overwritten, because the stored row must carry this number.
        const QString loaded = fakturBox->text();
        if (faktur != QLatin1String("(loaded)"))
            fakturBox->setText(faktur);
        typeEntry(w, amount, note);
        click(w, "CmdSimpan");
        // Success and refusal each show exactly one message; a second one fails here.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest shown = m_seams.messages->shown.first();
        const QList<QVariantMap> rows = storedRows(Tbl::Kas, kKasColumns);
        // A refusal writes nothing and locks nothing, so the operator can correct the entry and
        // save again.
        if (!message.isEmpty()) {
            QCOMPARE(shown.text, message);
            QCOMPARE(shown.title, QString());
            QCOMPARE(shown.icon, MsgIcon::None);
            QVERIFY(rows.isEmpty());
            QVERIFY(w->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))->Enabled());
            QVERIFY(w->amountBox()->isEnabled());
            return;
        }
        const QString success = income
            ? QStringLiteral("Data pemasukan KAS berhasil disimpan      ")
            : QStringLiteral("Data Pengeluaran KAS berhasil disimpan      ");
        QCOMPARE(shown.text, success);
        QCOMPARE(shown.icon, MsgIcon::Information);
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.first();
        // A number of blanks only passes the check but is not stored as typed: three blanks are
        // expected back as an empty text. toString() gives that for NULL too, so either is
        // accepted.
        const bool loadedNumber = faktur == QLatin1String("(loaded)");
        QCOMPARE(row.value("Faktur").toString(), loadedNumber ? loaded : QString());
        // The side not used holds 0, not NULL.
        QCOMPARE(row.value("Pemasukan").toString(), income ? stored : QStringLiteral("0"));
        QCOMPARE(row.value("Pengeluaran").toString(), income ? QStringLiteral("0") : stored);
        QCOMPARE(row.value("PemasukanPengeluaran").toString(),
                 income ? QStringLiteral("Pemasukan") : QStringLiteral("Pengeluaran"));
        QCOMPARE(row.value("Keterangan").toString(), note);
        QCOMPARE(row.value("Operator").toString(), QStringLiteral("Admin"));
        QVERIFY(row.value("Kategori").isNull());
        QVERIFY(row.value("Status").isNull());
        QVERIFY(row.value("Waktu").isNull());
        // Only the day is compared; whatever time follows it is left open.
        QVERIFY(row.value("Tanggal").toString().startsWith(QStringLiteral("2026-12-13")));
        // Saved once: the inputs lock, printing and closing remain.
        QVERIFY(!w->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))->Enabled());
        QVERIFY(w->findChild<BubbleButton *>(QStringLiteral("CmdCetak"))->Enabled());
        QCOMPARE(w->findChild<BubbleButton *>(QStringLiteral("CmdKeluar"))->Caption(),
                 QStringLiteral("Selesai"));
        QVERIFY(!w->amountBox()->isEnabled());
        QVERIFY(!fakturBox->isEnabled());
        QVERIFY(!w->findChild<QDateEdit *>(QStringLiteral("TxtTanggal"))->isEnabled());
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("TxtKeterangan"))->isEnabled());
        // The expense window has no TxtTgl, so its absence is no failure.
        if (auto *tgl = w->findChild<QLineEdit *>(QStringLiteral("TxtTgl")))
            QVERIFY(!tgl->isEnabled());
    }

    void failingWriteShowsNoSuccess_data()
    {
        QTest::addColumn<bool>("income");
        QTest::newRow("income") << true;
        QTest::newRow("expense") << false;
    }

    void failingWriteShowsNoSuccess()
    {
        QFETCH(bool, income);
        // Without the table the insert must fail. It is dropped before the window opens, so
        // opening has to work without Kas as well.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE Kas")));
        QuickCashWindow *w = openWindow(income);
        typeEntry(w, QStringLiteral("5000"), QStringLiteral("isi"));
        click(w, "CmdSimpan");
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest shown = m_seams.messages->shown.first();
        QVERIFY2(shown.text.startsWith(QStringLiteral("Data gagal disimpan: ")),
                 qPrintable(shown.text));
        // Something must follow the prefix, since the prefix alone would not tell the operator
        // what went wrong.
        QVERIFY(shown.text.size() > QStringLiteral("Data gagal disimpan: ").size());
        QCOMPARE(shown.title, QStringLiteral("Gagal"));
        // Unlike after a save, the inputs stay open so that the entry can be tried again, and
        // printing stays disabled.
        QVERIFY(w->amountBox()->isEnabled());
        QVERIFY(w->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))->Enabled());
        QVERIFY(!w->findChild<BubbleButton *>(QStringLiteral("CmdCetak"))->Enabled());
    }

    void receiptOfAnExpense()
    {
        // The recorder must be in place before CmdCetak is clicked, and it lives to the end of the
        // test.
        PrintRecorder recorder;
        // The heading comes from Nilai01 to Nilai03 and the footer from Nilai11. The NULL in
        // Nilai02 still takes its line: it prints empty and Telp 123 keeps the third place.
        QVERIFY(insertRow(Tbl::Pengaturan,
                          {{Col::Jenis, "Header"}, {Col::Nilai01, "TOKO GAS"},
                           {Col::Nilai02, QVariant()}, {Col::Nilai03, "Telp 123"},
                           {Col::Nilai11, "Terima kasih"}}));
        QuickCashWindow *w = openWindow(false);
        typeEntry(w, QStringLiteral("50000"), QStringLiteral("beli selang"));
        click(w, "CmdSimpan");
        click(w, "CmdCetak");
        QCOMPARE(recorder.documents.size(), 1);
        QCOMPARE(recorder.pages.size(), 1);
        const QStringList lines = recorder.lines(0);
        const QString rule(35, QLatin1Char('_'));
        const QStringList expected{" ",
                                   " ",
                                   "TOKO GAS",
                                   "",
                                   "Telp 123",
                                   "",
                                   "NOTA PENGELUARAN KAS",
                                   rule,
                                   "Faktur:KAS-OUT-13122026-070500",
                                   "Tanggal:13-December-2026",
                                   "Tunai:50,000",
                                   "Ket.:beli selang",
                                   rule,
                                   "Opr: Admin",
                                   "",
                                   "Terima kasih"};
        QCOMPARE(lines, expected);
        const QList<QList<PrintRecorder::Piece>> pieces = recorder.pieces(0);
        // Index 10 is the line Tunai:50,000. Its three pieces stand at columns 3, 13 and 15, so
        // the amount's place does not depend on the length of the label.
        QCOMPARE(pieces.at(10).at(0).column, 3);
        QCOMPARE(pieces.at(10).at(1).column, 13);
        QCOMPARE(pieces.at(10).at(2).column, 15);
        const PrintedText first = recorder.pages.at(0).texts.first();
        QCOMPARE(first.faceAsked, QStringLiteral("Verdana"));
        QCOMPARE(first.size, 7.0);
        QVERIFY(!first.bold);
    }

    void receiptLinesWithAndWithoutHeader()
    {
        QuickReceipt receipt;
        receipt.title = QStringLiteral("NOTA PEMASUKAN KAS");
        receipt.amount = QStringLiteral("1250000");
        // Without a stored row the three heading and three footer lines drop out: 20 - 6 = 14
        // lines, and the title moves up from index 6 to index 3.
        const QList<ReceiptLine> none = quickReceiptLines(receipt, std::nullopt);
        QCOMPARE(none.size(), 14);
        QCOMPARE(none.at(2), ReceiptLine{});
        QCOMPARE(none.at(3).value(0).second, QStringLiteral("NOTA PEMASUKAN KAS"));
        // Stored row without footer values: three empty footer lines, then the two closing.
        QVariantList row;
        for (int i = 0; i < 20; ++i)
            row << QVariant();
        // Only the first heading line gets a text; the other values stay null and must still take
        // their lines.
        row[0] = QStringLiteral("A");
        const QList<ReceiptLine> lines = quickReceiptLines(receipt, row);
        QCOMPARE(lines.size(), 20);
        QCOMPARE(lines.at(2), (ReceiptLine{{3, QStringLiteral("A")}}));
        QCOMPARE(lines.at(10).value(2).second, QStringLiteral("1,250,000"));
        // An empty footer line still has a piece at column 3 with empty text, while the two
        // closing lines have no piece at all. The comparison tells these apart.
        for (int i = 15; i < 18; ++i)
            QCOMPARE(lines.at(i), (ReceiptLine{{3, QString()}}));
        QCOMPARE(lines.at(18), ReceiptLine{});
        QCOMPARE(lines.at(19), ReceiptLine{});
    }

    void receiptWithoutPrinterSaysSo()
    {
        PrintRecorder recorder;
        // Makes opening the printer fail with this text, which must then reach the operator inside
        // the message.
        recorder.failAtOpen = QStringLiteral("tidak ada printer");
        QuickCashWindow *w = openWindow(true);
        typeEntry(w, QStringLiteral("7000"), QStringLiteral("isi"));
        click(w, "CmdSimpan");
        // Drops the success message of the save, so that the one counted next belongs to printing.
        m_seams.messages->shown.clear();
        click(w, "CmdCetak");
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const QString told = m_seams.messages->shown.first().text;
        QVERIFY(told.contains(QStringLiteral("tidak ada printer")));
        // The failed print takes nothing back: the entry stays stored, once.
        QCOMPARE(storedColumn(Tbl::Kas, Col::Pemasukan), QStringList{"7000"});
    }

    void closingRefreshesTheCashListOnlyIfOpen_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<bool>("listOpen");
        QTest::newRow("income, list open") << true << true;
        QTest::newRow("expense, list open") << false << true;
        QTest::newRow("income, no list") << true << false;
    }

    void closingRefreshesTheCashListOnlyIfOpen()
    {
        QFETCH(bool, income);
        QFETCH(bool, listOpen);
        QVERIFY(grantRights(QStringLiteral("Admin"), {Col::kas, Col::kasA, Col::kasB, Col::kasC}));
        FrmUtama *main = openMainWindowAs(QStringLiteral("Admin"));
        QVERIFY(main);
        if (listOpen)
            main->dispatch(QStringLiteral("kas"));
        // Null when the list was not opened. qobject_cast passes a null through, and the next
        // check holds the result against the data row.
        auto *list = qobject_cast<FrmKas *>(main->findChildWindow(QStringLiteral("FrmKas")));
        QCOMPARE(list != nullptr, listOpen);
        const int before = list ? list->rows()->rowCount() : 0;
        QuickCashWindow *w = openWindow(income);
        // The main window takes no input while the cash window is open; it does again once
        // CmdKeluar has closed that window.
        QVERIFY(!main->isEnabledForInput());
        typeEntry(w, QStringLiteral("5000"), QStringLiteral("isi"));
        click(w, "CmdSimpan");
        // Saving alone leaves an open list as it was; the new row appears only on closing, when
        // the count goes up by one.
        if (list)
            QCOMPARE(list->rows()->rowCount(), before);
        click(w, "CmdKeluar");
        QVERIFY(main->isEnabledForInput());
        // Closing refreshes a list that is there but must not open one that is not.
        QCOMPARE(main->findChildWindow(QStringLiteral("FrmKas")) != nullptr, listOpen);
        if (list)
            QCOMPARE(list->rows()->rowCount(), before + 1);
    }
};

// Widgets need a full GUI application, which this macro creates.
QTEST_MAIN(TestQuickCash)
#include "tst_quickcash.moc"
