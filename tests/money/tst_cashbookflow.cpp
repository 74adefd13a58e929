/*
 * Plays an operator's work in the cash book: the helpers open the list, fill the entry dialog,
 * print and close, and the cases check the outcome after each step. Every case looks at several
 * places that must agree, namely the Kas rows, the list cells, the totals and the recorded
 * printouts. The clock is fixed by init() and moved by hand, and entry numbers, dates and print
 * times follow from it. The windows are looked up anew through the main window, so a null result
 * means that the dialog is closed.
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
#include "master/MasterWindows.h"
#include "money/CashRows.h"
#include "money/FrmKas.h"
#include "money/FrmKasInput.h"
#include "money/FrmKasInputKategori.h"
#include "money/MoneyWindows.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

namespace {

// The blanks at the end belong to the message and are compared exactly.
const QString kSaved = QStringLiteral("Data KAS berhasil disimpan      ");
// The voucher's rule is 70 dashes from column 1. That is too short for layout() to shorten to
// "RULE", so it is compared in full.
const QString kVoucherRule = QStringLiteral("1:") + QString(70, QLatin1Char('-'));

// Each line of a sheet as "column:text" pieces joined by "|"; a bold text starts with "*"
// and a rule of the list printout reads "RULE".
QStringList layout(const PrintRecorder &recorder, int page)
{
    // The index in the result is the line number on the sheet. A page that was not recorded gives
    // an empty list.
    QList<QStringList> lines;
    for (const PrintedText &t : recorder.pages.value(page).texts) {
        while (lines.size() <= t.line)
            lines.append(QStringList());
        // Only dashes, and more than 100 of them. The limit keeps the shorter voucher rule as
        // plain text.
        const bool rule = t.text.size() > 100
                          && t.text.count(QLatin1Char('-')) == t.text.size();
        // The two texts go into one arg() call so that they are replaced in a single pass; a "%3"
        // inside a printed text is then not taken for a placeholder. A bold "Total" in column 1
        // becomes "1:*Total".
        lines[t.line] << QStringLiteral("%1:%2%3")
                             .arg(t.column)
                             .arg(t.bold ? QStringLiteral("*") : QString(),
                                  rule ? QStringLiteral("RULE") : t.text);
    }
    QStringList result;
    for (const QStringList &line : lines)
        result << line.join(QLatin1Char('|'));
    return result;
}

// Every stored column of the Kas rows as text, in stored order; a null reads "(null)".
QList<QStringList> kasRows()
{
    QList<QStringList> rows;
    RecordSet read;
    // The query and the loop below both go by cashColumns(), so the cells stay in step with the
    // names. A failed read gives a single "(unreadable)" row, which can match no expected row.
    if (!read.open(QStringLiteral("SELECT %1 FROM Kas").arg(cashColumns().join(", "))))
        return {{QStringLiteral("(unreadable)")}};
    while (read.next()) {
        QStringList texts;
        // The marker keeps a null apart from an empty text, which toString() alone would not.
        for (int c = 0; c < cashColumns().size(); ++c)
            texts << (read.value(c).isNull() ? QStringLiteral("(null)")
                                             : read.value(c).toString());
        rows << texts;
    }
    return rows;
}

// A Kas row as a save from the entry dialog leaves it, in the order of cashColumns().
QStringList savedRow(const QString &faktur, const QString &kategori, const QString &in,
                     const QString &out, const QString &note, const QString &kind)
{
    // The date is the day set on the clock in init(), stored with a zero time even though the
    // entry is made at 07:05. The third and ninth columns stay null after a save, and the operator
    // is the one the main window was opened as.
    return {faktur, "2026-12-13 00:00:00", "(null)", kategori, in, out, note, "admin",
            "(null)", kind};
}

} // namespace

// The cash book as an operator keeps it: the list opened from the ribbon, entries added
// through the entry dialog with their vouchers, one edited, one deleted, the list printed.
class TestCashBookFlow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    // Made anew for each case, so page and document counts start from zero.
    std::unique_ptr<PrintRecorder> m_recorder;
    TestSeams m_seams;
    // Not owned here; list() and entry() search through it, so both need an open main window.
    FrmUtama *m_main = nullptr;

    FrmKas *list() const
    {
        return qobject_cast<FrmKas *>(m_main->findChildWindow(QStringLiteral("FrmKas")));
    }
    // Null while no entry dialog exists. openEntryBy() and closeEntry() both use that to tell
    // whether the dialog is there.
    FrmKasInput *entry() const
    {
        return m_main->findChild<FrmKasInput *>(QStringLiteral("FrmKasInput"));
    }
    // Null when the name is missing or the widget has another type, so a wrong T looks the same as
    // a wrong name.
    template<class T>
    T *on(QWidget *window, const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    // Income, expense and balance in that order, as the labels show them, with commas between
    // thousands.
    QStringList totals() const
    {
        return {on<QLabel>(list(), "TxtPemasukan")->text(),
                on<QLabel>(list(), "TxtPengeluaran")->text(),
                on<QLabel>(list(), "TxtSaldo")->text()};
    }
    // Only the first nine cells are taken, from the row number to the operator; cells beyond them
    // are not compared.
    QList<QStringList> listRows() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < list()->rows()->rowCount(); ++r)
            rows << list()->rows()->cells(r).mid(0, 9);
        return rows;
    }
    // Returns a copy of the texts, so a list taken earlier does not change when the recorded
    // messages are cleared.
    QStringList messages() const
    {
        QStringList texts;
        for (const MessageRequest &m : m_seams.messages->shown)
            texts << m.text;
        return texts;
    }

    // Waits until the list is the active window, because the clicks and keys that follow are meant
    // for it. A failed check here, called at the end of init(), stops the case before it starts.
    void openCashBook()
    {
        m_main->dispatch(QStringLiteral("kas"));
        QVERIFY(list());
        QVERIFY(QTest::qWaitForWindowActive(list()));
    }

    // A click on a row of the cash list, on its number cell.
    void clickListRow(int row)
    {
        auto *view = on<QTableView>(list(), "LV1");
        QVERIFY(view);
        // visualRect() counts from the viewport and not from the view with its header, so the
        // click has to go to the viewport as well.
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(view->currentIndex().row(), row);
    }

    // Opens the entry dialog from the list by its add or edit button.
    FrmKasInput *openEntryBy(const char *button)
    {
        // Gives null on failure in place of a QVERIFY, whose plain return does not compile in a
        // function with a result. The callers check the pointer.
        clickAtCentre(list(), button);
        FrmKasInput *d = entry();
        if (!d || !QTest::qWaitForWindowActive(d))
            return nullptr;
        return d;
    }

    // Add, Auto, kind, category, note, amount and Simpan, as an operator types them.
    void enter(const QString &kind, const QString &kategori, const QString &note,
               const char *amountBox, const QString &amount)
    {
        FrmKasInput *d = openEntryBy("CmdTambah");
        QVERIFY(d);
        // While the entry is open the main window takes no input; closeEntry() checks that this is
        // undone.
        QVERIFY(!m_main->isEnabledForInput());
        QCOMPARE(on<QLineEdit>(d, "TxtFaktur")->text(), QString());
        // The number box is empty until this click, which builds the number from the clock: 13
        // December 2026, 07:05:00 gives KAS-13122026-070500.
        clickAtCentre(d, "CmdKodeAuto");
        // The kind has to come before the amount, as it decides which of the two amount boxes is
        // enabled. The check before the amount is typed depends on it.
        typeInto(d, "TxtPemasukanPengeluaran", kind);
        typeInto(d, "TxtKategori", kategori);
        typeInto(d, "TxtKeterangan", note);
        QVERIFY(on<QLineEdit>(d, amountBox)->isEnabled());
        typeInto(d, amountBox, amount);
        // Leaves only the messages of the save itself to be compared.
        m_seams.messages->shown.clear();
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(messages(), QStringList{kSaved});
        QCOMPARE(m_seams.messages->shown.at(0).icon, MsgIcon::Information);
        // A saved entry can be printed but not saved a second time, and the exit button now reads
        // "Selesai".
        QVERIFY(on<BubbleButton>(d, "CmdCetak")->Enabled());
        QVERIFY(!on<BubbleButton>(d, "CmdSimpan")->Enabled());
        QCOMPARE(on<BubbleButton>(d, "CmdKeluar")->Caption(), QStringLiteral("Selesai"));
    }

    // The voucher of the dialog's saved entry, printed by its Cetak button.
    QStringList printVoucher()
    {
        // The number of pages so far is also the index of the next one, so the new voucher is
        // found without knowing how many were printed before. If not exactly one page was added,
        // the result says how many were, for example "pages: 0".
        const int before = int(m_recorder->pages.size());
        clickAtCentre(entry(), "CmdCetak");
        if (m_recorder->pages.size() != before + 1)
            return {QStringLiteral("pages: %1").arg(m_recorder->pages.size() - before)};
        return layout(*m_recorder, before);
    }

    // The dialog counts as gone only after its deferred delete has run, hence the flush before
    // entry() is checked.
    void closeEntry()
    {
        FrmKasInput *d = entry();
        QVERIFY(d);
        clickAtCentre(d, "CmdKeluar");
        flushDeletes();
        QVERIFY(!entry());
        QVERIFY(m_main->isEnabledForInput());
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerMoneyWindows();
        registerMasterWindows();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Set before any window opens. It decides the entry numbers, the stored date, the print
        // times and the period of the list.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(7, 5, 0));
        QVERIFY(m_temp->openWithSchema());
        // Clears any header already stored, so that the one inserted next is the only one the
        // printouts can pick up.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM Pengaturan WHERE Jenis = ?"),
                           {QStringLiteral("Header")}));
        // The blanks around "Bandung" are on purpose: the voucher prints them as stored, while the
        // list printout drops them.
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, "Toko Gas Makmur"},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, " Bandung "}}));
        QVERIFY(grantRights(QStringLiteral("admin"),
                            {QStringLiteral("kas"), QStringLiteral("kasA"),
                             QStringLiteral("kasB"), QStringLiteral("kasC")}));
        // In place before the main window opens, so it is there for the first printout.
        m_recorder = std::make_unique<PrintRecorder>();
        m_main = openMainWindowAs(QStringLiteral("admin"));
        openCashBook();
    }

    // A case that failed halfway may leave its entry dialog open, so that is closed and deleted
    // before the main window below it.
    void cleanup()
    {
        if (FrmKasInput *open = entry())
            open->close();
        flushDeletes();
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_recorder.reset();
        m_temp.reset();
    }

    // Qt Test pairs this with the case by its name plus "_data", so the two must be renamed
    // together. The column names must also match the QFETCH names there.
    void entryWithItsVoucherAndListRow_data()
    {
        QTest::addColumn<QString>("kind");       // as typed
        QTest::addColumn<QString>("amountBox");  // the box the amount is typed in
        QTest::addColumn<QString>("storedKind");
        QTest::addColumn<QString>("in");         // stored
        QTest::addColumn<QString>("out");        // stored
        QTest::addColumn<QString>("listedKind");
        QTest::addColumn<QStringList>("shownTotals");

        // An income fills the "in" column, and the other amount is stored as 0, not null. The
        // balance is 1,250,000 - 0.
        QTest::newRow("income") << "PEMASUKAN" << "TxtPemasukan" << "PEMASUKAN" << "1250000"
                                << "0" << "PEMASUKAN"
                                << QStringList{"1,250,000", "0", "1,250,000"};
        // The kind is stored as typed, in lower case, but listed in upper case, and the amount
        // still counts as income.
        QTest::newRow("income typed in lower case")
            << "pemasukan" << "TxtPemasukan" << "pemasukan" << "1250000" << "0" << "PEMASUKAN"
            << QStringList{"1,250,000", "0", "1,250,000"};
        // The blank is dropped in the stored kind, while the voucher prints the kind with the
        // blank as it was typed.
        QTest::newRow("income with a blank after the kind")
            << "PEMASUKAN " << "TxtPemasukan" << "PEMASUKAN" << "1250000" << "0"
            << "PEMASUKAN" << QStringList{"1,250,000", "0", "1,250,000"};
        // The same amount in the other box: the balance becomes 0 - 1,250,000 and is shown with a
        // minus sign.
        QTest::newRow("expense") << "PENGELUARAN" << "TxtPengeluaran" << "PENGELUARAN" << "0"
                                 << "1250000" << "PENGELUARAN"
                                 << QStringList{"0", "1,250,000", "-1,250,000"};
    }

    // Add, Auto, a kind, a category not listed yet, a note, an amount, Simpan, Cetak.
    void entryWithItsVoucherAndListRow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, amountBox);
        QFETCH(QString, storedKind);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QString, listedKind);
        QFETCH(QStringList, shownTotals);
        // The number that Auto must give for the clock set in init(): day, month and year, then
        // hours, minutes and seconds.
        const QString faktur = QStringLiteral("KAS-13122026-070500");
        const QString note = QStringLiteral("Isi ulang tabung oksigen RS");
        enter(kind, QStringLiteral("Isi Ulang Baru"), note, qPrintable(amountBox),
              QStringLiteral("1250000"));

        QCOMPARE(kasRows(), (QList<QStringList>{savedRow(faktur, "Isi Ulang Baru", in, out,
                                                         note, storedKind)}));
        // A category typed in the entry is stored with the row only, not listed.
        QCOMPARE(tableRowCount(Tbl::KasKategori1), 0);
        QCOMPARE(tableRowCount(Tbl::KasKategori2), 0);

        const QStringList expected{"1:*Toko Gas Makmur",
                                   "1:*Jl. Merdeka 5",
                                   "1:* Bandung ",
                                   kVoucherRule,
                                   "1:*BUKTI TRANSAKSI KAS",
                                   kVoucherRule,
                                   "1:Tanggal|14::|16:13-Dec-2026",
                                   "1:Faktur Kas|14::|16:" + faktur,
                                   "1:Jenis|14::|16:" + kind,
                                   "1:Kategori|14::|16:Isi Ulang Baru",
                                   "1:Keterangan|14::|16:" + note,
                                   "",
                                   kVoucherRule,
                                   "1:*Total|13:*Rp.|18:*1.250.000,-",
                                   kVoucherRule,
                                   "1:Cetak pada|14::|16:13-Dec-2026  07:05:00",
                                   "1:Cetak oleh|14::|16:admin",
                                   kVoucherRule};
        QCOMPARE(printVoucher(), expected);
        QCOMPARE(m_recorder->documents, QStringList{"Bukti Kas"});
        // One finished print job for one click, so the voucher is neither left open nor sent
        // twice.
        QCOMPARE(m_recorder->finished, 1);
        // Printed again, a while later, with a fresh time; the row stays as it was.
        m_seams.clock->moment = m_seams.clock->moment.addSecs(75);
        QCOMPARE(printVoucher().value(15),
                 QStringLiteral("1:Cetak pada|14::|16:13-Dec-2026  07:06:15"));
        QCOMPARE(tableRowCount(Tbl::Kas), 1);

        closeEntry();
        // The list shows the date without a time and the amounts without separators; only the
        // totals are grouped.
        QCOMPARE(listRows(), (QList<QStringList>{{"1", faktur, "13-12-2026", listedKind,
                                                  "Isi Ulang Baru", in, out, note, "admin"}}));
        QCOMPARE(totals(), shownTotals);
    }

    // A category added in the categories dialog over the entry, then chosen from the
    // entry's list once that dialog is closed.
    void categoryAddedThroughTheCategoriesDialog()
    {
        // Stored before the dialog opens, so the category box starts with exactly one item.
        QVERIFY(insertRow(Tbl::KasKategori1, {{Col::Nilai, "Sewa"}}));
        FrmKasInput *d = openEntryBy("CmdTambah");
        QVERIFY(d);
        clickAtCentre(d, "CmdKodeAuto");
        typeInto(d, "TxtPemasukanPengeluaran", QStringLiteral("PEMASUKAN"));
        auto *kategori = on<QComboBox>(d, "TxtKategori");
        QCOMPARE(kategori->count(), 1);

        clickAtCentre(d, "CmdKategori");
        // Looked up below the entry dialog, not the main window, because the categories dialog
        // belongs to the entry.
        auto *categories = on<FrmKasInputKategori>(d, "FrmKasInputKategori");
        QVERIFY(categories);
        QVERIFY(QTest::qWaitForWindowActive(categories));
        // The blanks around the name are dropped when it is added, and the box is emptied for the
        // next one.
        typeInto(categories, "TxtKategori1", QStringLiteral("  Sewa Regulator "));
        clickAtCentre(categories, "CmdTambah1");
        auto *shownList = on<QTableView>(categories, "LV1");
        QCOMPARE(shownList->model()->rowCount(), 2);
        // Row 1 is the new category, listed after "Sewa"; column 1 holds its name.
        QCOMPARE(shownList->model()->index(1, 1).data().toString(),
                 QStringLiteral("Sewa Regulator"));
        QCOMPARE(on<QLineEdit>(categories, "TxtKategori1")->text(), QString());
        QCOMPARE(storedColumn(Tbl::KasKategori1, Col::Nilai),
                 (QStringList{"Sewa", "Sewa Regulator"}));
        categories->close();
        flushDeletes();
        QVERIFY(!on<FrmKasInputKategori>(d, "FrmKasInputKategori"));
        QVERIFY(QTest::qWaitForWindowActive(d));
        QVERIFY(d->isEnabledForInput());

        // The box is the same widget as before: its items were renewed while the entry stayed
        // open. Nothing is chosen by that, so the current text is still empty.
        QCOMPARE(kategori->count(), 2);
        QCOMPARE(kategori->itemText(1), QStringLiteral("Sewa Regulator"));
        QCOMPARE(kategori->currentText(), QString());
        // The operator picks it with the arrow keys.
        kategori->setFocus();
        // With nothing chosen, the first Down goes to item 0, "Sewa", and the second to item 1,
        // "Sewa Regulator".
        QTest::keyClick(kategori, Qt::Key_Down);
        QTest::keyClick(kategori, Qt::Key_Down);
        QCOMPARE(kategori->currentText(), QStringLiteral("Sewa Regulator"));
        // With a number present, the Auto button went when the entry became active again.
        QTRY_VERIFY(!on<BubbleButton>(d, "CmdKodeAuto")->isVisibleTo(d));

        typeInto(d, "TxtKeterangan", QStringLiteral("Sewa regulator seminggu"));
        typeInto(d, "TxtPemasukan", QStringLiteral("75000"));
        clickAtCentre(d, "CmdSimpan");
        // No message was cleared since init(), so this also shows that adding the category brought
        // up none.
        QCOMPARE(messages(), QStringList{kSaved});
        QCOMPARE(printVoucher().value(9), QStringLiteral("1:Kategori|14::|16:Sewa Regulator"));
        closeEntry();
        QCOMPARE(kasRows(), (QList<QStringList>{savedRow("KAS-13122026-070500",
                                                         "Sewa Regulator", "75000", "0",
                                                         "Sewa regulator seminggu",
                                                         "PEMASUKAN")}));
        QCOMPARE(list()->rows()->cell(0, 4), QStringLiteral("Sewa Regulator"));
        QCOMPARE(totals(), (QStringList{"75,000", "0", "75,000"}));
    }

    // An income and an expense entered, the expense edited, the income deleted, the list
    // printed: the database, the list and its totals after each step.
    void aDayOfTheCashBook()
    {
        const QString incomeNo = QStringLiteral("KAS-13122026-070500");
        const QString expenseNo = QStringLiteral("KAS-13122026-071030");
        const QString incomeNote = QStringLiteral("Isi ulang tabung oksigen");
        const QString expenseNote =
            QStringLiteral("Beli regulator dan selang untuk tabung oksigen baru");
        // The same entry in two forms, as stored here and as listed below. The stored one has a
        // full date and two nulls; the listed one starts with its row number and leaves the nulls
        // out.
        const QStringList incomeRow =
            savedRow(incomeNo, "Isi Ulang", "1250000", "0", incomeNote, "PEMASUKAN");
        const QStringList incomeCells{"1", incomeNo, "13-12-2026", "PEMASUKAN", "Isi Ulang",
                                      "1250000", "0", incomeNote, "admin"};

        enter(QStringLiteral("PEMASUKAN"), QStringLiteral("Isi Ulang"), incomeNote,
              "TxtPemasukan", QStringLiteral("1250000"));
        closeEntry();
        QCOMPARE(kasRows(), QList<QStringList>{incomeRow});
        QCOMPARE(totals(), (QStringList{"1,250,000", "0", "1,250,000"}));

        // The expense, five minutes later, with a note longer than a voucher line.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(7, 10, 30));
        enter(QStringLiteral("PENGELUARAN"), QStringLiteral("Peralatan"), expenseNote,
              "TxtPengeluaran", QStringLiteral("1500000"));
        const QStringList voucher = printVoucher();
        QCOMPARE(voucher.mid(7, 8),
                 (QStringList{"1:Faktur Kas|14::|16:" + expenseNo,
                              "1:Jenis|14::|16:PENGELUARAN",
                              "1:Kategori|14::|16:Peralatan",
                              "1:Keterangan|14::|16:" + expenseNote.left(30),
                              "16:" + expenseNote.mid(30),
                              "",
                              kVoucherRule,
                              "1:*Total|13:*Rp.|18:*1.500.000,-"}));
        closeEntry();
        QCOMPARE(kasRows(), (QList<QStringList>{incomeRow,
                                                savedRow(expenseNo, "Peralatan", "0",
                                                         "1500000", expenseNote,
                                                         "PENGELUARAN")}));
        QCOMPARE(listRows(), (QList<QStringList>{incomeCells,
                                                 {"2", expenseNo, "13-12-2026",
                                                  "PENGELUARAN", "Peralatan", "0", "1500000",
                                                  expenseNote, "admin"}}));
        // 1,250,000 - 1,500,000 = -250,000.
        QCOMPARE(totals(), (QStringList{"1,250,000", "1,500,000", "-250,000"}));

        // The expense's amount changed through Edit.
        clickListRow(1);
        FrmKasInput *d = openEntryBy("CmdRubah");
        QVERIFY(d);
        // Opened by Edit, the dialog shows the other save button in place of the usual one.
        QVERIFY(on<BubbleButton>(d, "CmdSimpanEdit")->isVisibleTo(d));
        QVERIFY(!on<BubbleButton>(d, "CmdSimpan")->isVisibleTo(d));
        QTRY_VERIFY(!on<BubbleButton>(d, "CmdKodeAuto")->isVisibleTo(d));
        QCOMPARE(on<QLineEdit>(d, "TxtFaktur")->text(), expenseNo);
        QCOMPARE(on<QComboBox>(d, "TxtPemasukanPengeluaran")->currentText(),
                 QStringLiteral("PENGELUARAN"));
        QCOMPARE(on<QComboBox>(d, "TxtKategori")->currentText(), QStringLiteral("Peralatan"));
        QCOMPARE(on<QPlainTextEdit>(d, "TxtKeterangan")->toPlainText(), expenseNote);
        QCOMPARE(on<QLineEdit>(d, "TxtPengeluaran")->text(), QStringLiteral("1500000"));
        // The stored kind is an expense, so the income box is locked just as it is when the kind
        // is typed.
        QVERIFY(!on<QLineEdit>(d, "TxtPemasukan")->isEnabled());
        typeInto(d, "TxtPengeluaran", QStringLiteral("1750000"));
        m_seams.messages->shown.clear();
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(messages(), QStringList{kSaved});
        closeEntry();
        const QStringList expenseRow =
            savedRow(expenseNo, "Peralatan", "0", "1750000", expenseNote, "PENGELUARAN");
        // The edit changes the row in place: there are still two rows, in the same order, with the
        // same number.
        QCOMPARE(kasRows(), (QList<QStringList>{incomeRow, expenseRow}));
        QCOMPARE(listRows().value(1), (QStringList{"2", expenseNo, "13-12-2026", "PENGELUARAN",
                                                   "Peralatan", "0", "1750000", expenseNote,
                                                   "admin"}));
        QCOMPARE(listRows().value(0), incomeCells);
        // 1,250,000 - 1,750,000 = -500,000.
        QCOMPARE(totals(), (QStringList{"1,250,000", "1,750,000", "-500,000"}));

        // The income deleted, Yes at both questions.
        clickListRow(0);
        m_seams.messages->shown.clear();
        // Queued before the click, since both questions are asked while the click is being
        // handled.
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Yes});
        clickAtCentre(list(), "CmdHapus");
        // Two questions and then the result. The first must name the entry that is about to go,
        // and the last repeats its number, date, kind and category.
        QCOMPARE(messages().size(), 3);
        QVERIFY(messages().at(0).contains(incomeNo));
        QCOMPARE(messages().at(2),
                 incomeNo + QStringLiteral(" 13-12-2026 PEMASUKAN Isi Ulang\r\n\r\n"
                                           "Telah berhasil dihapus"));
        QCOMPARE(kasRows(), QList<QStringList>{expenseRow});
        // With the income gone, the expense moves up and its row number changes from 2 to 1.
        const QStringList expenseCells{"1", expenseNo, "13-12-2026", "PENGELUARAN",
                                       "Peralatan", "0", "1750000", expenseNote, "admin"};
        QCOMPARE(listRows(), QList<QStringList>{expenseCells});
        QCOMPARE(totals(), (QStringList{"0", "1,750,000", "-1,750,000"}));

        // The list printed after Yes to the question: its rows and totals as shown.
        m_seams.messages->shown.clear();
        answerNext(m_seams, {MsgAnswer::Yes});
        clickAtCentre(list(), "CmdCetak");
        QCOMPARE(messages(), QStringList{"Cetak Laporan ke printer ?         "});
        // Only the expense's voucher was printed in this case, so it is page 0 and the list is
        // page 1.
        QCOMPARE(m_recorder->documents, (QStringList{"Bukti Kas", "Laporan Kas"}));
        QCOMPARE(m_recorder->pages.size(), 2);
        const QStringList shown = totals();
        const QString period = on<QLineEdit>(list(), "TxtTgl1")->text() + " - "
                               + on<QLineEdit>(list(), "TxtTgl2")->text();
        // The list's period runs from one month before the clock's date up to that date.
        QCOMPARE(period, QStringLiteral("13 November 2026 - 13 December 2026"));
        const QStringList cells = listRows().at(0);
        const QStringList expected{
            "",
            "3:Toko Gas Makmur",
            "3:Jl. Merdeka 5",
            "3:Bandung",
            "3:CASH FLOW",
            "3:Periode|24::|26:" + period,
            "3:Operator|24::|26:SEMUA",
            "3:RULE",
            "3:No.|10:Faktur|55:Tanggal|70:Pemasukan|85:Pengeluaran|100:Keterangan"
            "|148:Operator",
            "3:RULE",
            "3: 1 |10:" + cells.at(1) + "|55:" + cells.at(2) + "|70:" + cells.at(5) + "|85:"
                + cells.at(6) + "|100:" + cells.at(7).left(40) + "|148:" + cells.at(8),
            "3:RULE",
            "3:Pemasukan|23::|25:" + shown.at(0),
            "3:Pengeluaran|23::|25:" + shown.at(1),
            "3:Saldo|23::|25:" + shown.at(2),
            "3:RULE",
            "3:Cetak: 13-12-2026 07:10  Oleh: admin"};
        QCOMPARE(layout(*m_recorder, 1), expected);
        QCOMPARE(m_recorder->finished, 2);
        // Printing only reads, so the stored row is the same as before it.
        QCOMPARE(kasRows(), QList<QStringList>{expenseRow});
    }
};

QTEST_MAIN(TestCashBookFlow)
#include "tst_cashbookflow.moc"
