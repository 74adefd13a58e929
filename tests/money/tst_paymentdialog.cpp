/*
 * Drives the receivable payment dialog with typed text, clicks and keys against a temporary
 * database, then compares the stored rows, the message boxes and the dialog's fields. init builds
 * the database, a fake main window and a list showing one unpaid receivable, R1, with a balance of
 * 900. openPayment reads that receivable with the list's own query and opens the dialog on it,
 * with a fixed number and date. The list and the fake main window write into one shared journal,
 * so a test can check both that the list was refilled and in what order things happened. cleanup
 * takes everything down in the reverse direction, dialog first and database last.
 */
#include "DialogDriving.h"
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "frames/ListWindow.h"
#include "money/DdPiutangBayar.h"
#include "money/ReceivableStore.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/CaptionFrame.h"
#include "ui/PixelCanvas.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// The trailing blanks are part of the text, which cashChecked compares exactly.
const QString kNoCash = QStringLiteral("Tunai harus diisi dan harus lebih dari nol    ");
const QString kGrouped =
    QStringLiteral("Ketik angka tanpa pemisah ribuan (titik atau koma), misalnya 35000.");
// The limit named here is itself accepted: 1e15 is saved by the payment test, while
// 1000000000000001 is refused with this text.
const QString kTooLarge = QStringLiteral(
    "Angka terlalu besar: ketik paling banyak 1000000000000000, misalnya 35000.");
const QString kNumber = QStringLiteral("BP-R1-1567");
// Handed to the dialog as today's date, so the expected texts and rows do not depend on the day
// the tests run.
const QDate kToday(2026, 12, 13);

// Stores one unpaid receivable, its amounts as text so that cases can use odd forms such as
// "0900". A null dibayar stands for one never paid. Returns what insertRow reports, so callers
// wrap it in QVERIFY.
bool storeReceivable(const QString &faktur, const QVariant &dibayar, const QString &sisa,
                     const QString &awal = QStringLiteral("900"))
{
    return insertRow(Tbl::Piutang, {{"Faktur", faktur},
                                    {"Tanggal", QStringLiteral("2026-12-01 00:00:00")},
                                    {"Tempo", QStringLiteral("Tempo")},
                                    {"JatuhTempo", QStringLiteral("2027-01-12 00:00:00")},
                                    {"PelangganKode", QStringLiteral("P001")},
                                    {"PelangganNama", QStringLiteral("Bengkel Maju")},
                                    {"PiutangAwal", awal},
                                    {"PiutangDibayar", dibayar},
                                    {"Piutang", sisa},
                                    {"Keterangan", faktur},
                                    {"Operator", QStringLiteral("admin")},
                                    {"Status", QStringLiteral("Belum lunas")}});
}

// The date range is wide enough to take in the 2026 and 2027 dates of storeReceivable. Both the
// list and listedReceivable use this one query, so the dialog is handed the values the list would
// show.
Statement unpaid()
{
    return receivableListStatement(mainConnection()->dialect(),
                                   {QDate(2000, 1, 1), QDate(2100, 1, 1), "SEMUA"});
}

// The unpaid receivable of this number as the list read it.
StoredReceivable listedReceivable(const QString &faktur)
{
    const Statement statement = unpaid();
    RecordSet found;
    // A query that fails and a number that is not listed both give an empty receivable, which
    // openPayment turns into a null dialog.
    if (!found.open(statement.sql, statement.parameters))
        return {};
    while (found.next()) {
        StoredReceivable row;
        // Copies the values by position, so the query has to select its columns in the order of
        // receivableColumns; text(Col::Faktur) then finds the number by that order.
        for (int c = 0; c < receivableColumns().size(); ++c)
            row.values << found.value(c);
        if (row.text(Col::Faktur) == faktur)
            return row;
    }
    return {};
}

// The named columns of every row, joined by "|", rows sorted by the first column.
QStringList rows(const char *table, const QStringList &columns)
{
    // A null becomes empty text, so a receivable never paid reads "R1||900|Belum lunas". An empty
    // table gives an empty list, which is what nothingWritten looks for.
    QStringList lines;
    for (const QVariantMap &row : storedRows(QLatin1String(table), columns)) {
        QStringList values;
        for (const QString &column : columns)
            values << row.value(column).toString();
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

// The unpaid receivables by number, each fill journalled: the opener a payment refills.
class ReceivableList : public ListWindow
{
public:
    // The journal pointer must be set before load runs, because load asks listStatement for the
    // query and that writes to the journal. Being called from this class's own constructor, load
    // already reaches the override below.
    explicit ReceivableList(QStringList *journal)
        : ListWindow(config()), m_journal(journal)
    {
        load();
    }

protected:
    QString listStatement(QVariantList &parameters) const override
    {
        *m_journal << QStringLiteral("list filled");
        const Statement statement = unpaid();
        parameters = statement.parameters;
        return statement.sql;
    }
    // The base class requires this; the tests open the payment through openPayment instead, so
    // nothing happens here.
    void openEntry(bool, const RecordSet *) override {}

private:
    // Static because it runs as an argument to the base constructor, before the object's own
    // members exist.
    static ListWindowConfig config()
    {
        ListWindowConfig c;
        c.table = QLatin1String(Tbl::Piutang);
        c.titleName = QStringLiteral("TxtHeader");
        c.keyField = QLatin1String(Col::Faktur);
        c.columns = {{QStringLiteral("NO"), 600, {}},
                     {QStringLiteral("FAKTUR"), 2000, QLatin1String(Col::Faktur)}};
        return c;
    }
    // Not owned: it points at the test class's journal, which outlives the list since cleanup
    // deletes the list after each case.
    QStringList *m_journal;
};

} // namespace

// The receivable payment dialog driven as the operator does, checked by the rows stored.
class TestPaymentDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    QStringList m_journal;
    std::unique_ptr<FakeShell> m_shell;
    // Owned by the test: created in init and deleted by hand in cleanup, after the dialog that was
    // given this pointer has gone.
    ReceivableList *m_list = nullptr;

    // Looked up on each call and not kept, so that after a close and flushDeletes it gives null
    // and !dialog() proves the dialog is gone.
    DdPiutangBayar *dialog() const { return Windows::find<DdPiutangBayar>(); }
    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }

    template<class T>
    T *field(const char *name) const
    {
        // Finds a control by object name and type, and gives null when either does not match. The
        // dialog must be open, since its pointer is used unchecked.
        return dialog()->findChild<T *>(QLatin1String(name));
    }
    // For line edits only. LblTanggal is one too, in spite of its name, while LblTunai is a QLabel
    // and has to be read through field.
    QString text(const char *name) const { return field<QLineEdit>(name)->text(); }

    // Opens the payment of the listed receivable as the list hands it over; the journal
    // starts empty then.
    DdPiutangBayar *openPayment(const QString &faktur = QStringLiteral("R1"))
    {
        const StoredReceivable receivable = listedReceivable(faktur);
        if (receivable.isEmpty())
            return nullptr;
        auto *d = Windows::instance<DdPiutangBayar>();
        d->openFor(m_list, receivable, kNumber, kToday);
        // Focus checks and key presses need an active window, so a dialog that never becomes
        // active counts as not opened.
        if (!QTest::qWaitForWindowActive(d))
            return nullptr;
        // Drops the fill made when the list was built and whatever the opening itself logged, so a
        // later "list filled" can only come from the dialog's work.
        m_journal.clear();
        return d;
    }

    // The state before a save: cash, date and save button are open, printing is shut and the exit
    // button still reads "&Keluar". Refusals must leave the dialog like this so the operator can
    // try again.
    bool editable() const
    {
        return field<BubbleButton>("CmdSimpan")->Enabled()
               && field<QLineEdit>("TxtTunai")->isEnabled()
               && field<QDateEdit>("TxtTanggal")->isEnabled()
               && !field<BubbleButton>("CmdCetak")->Enabled()
               && field<BubbleButton>("CmdKeluar")->Caption() == QLatin1String("&Keluar");
    }

    // With no focused widget this gives an empty name, so a comparison fails with a readable text
    // instead of a crash.
    QString focused() const
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // Covers only the cash book and the instalments. The receivable row always exists at the
    // start, so tests compare its values separately.
    bool nothingWritten() const
    {
        return rows(Tbl::Kas, {"Faktur"}).isEmpty()
               && rows(Tbl::BayarPiutang, {"Faktur"}).isEmpty();
    }

private slots:
    // Qt Test runs this before each data row, so no case sees the payments of another. The order
    // matters: the schema must be open before R1 is stored, and R1 must be stored before the list
    // is built, because the list loads in its constructor.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        programState().CurrentOperatorName = QStringLiteral("Admin");
        m_journal.clear();
        // The fake main window writes to the same journal as the list, which lets
        // closeWithoutSaving check that the refill comes before "main on".
        m_shell = std::make_unique<FakeShell>(&m_journal);
        Windows::remember(QStringLiteral("QWidget"), m_shell->shellWindow());
        setShell(m_shell.get());
        m_shell->shellWindow()->resize(900, 600);
        m_shell->shellWindow()->show();
        QVERIFY(storeReceivable("R1", {}, "900"));
        m_list = new ReceivableList(&m_journal);
        m_list->resize(800, 500);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowActive(m_list));
    }

    void cleanup()
    {
        // A test that failed midway may leave its dialog open. It is closed and its deferred
        // deletion carried out while the list, the shell and the database it works with still
        // exist.
        if (DdPiutangBayar *open = dialog())
            open->close();
        flushDeletes();
        delete m_list;
        m_list = nullptr;
        // The global pointers to the shell and its window are cleared before the shell itself is
        // destroyed, so that they do not dangle.
        setShell(nullptr);
        Windows::remember(QStringLiteral("QWidget"), nullptr);
        m_shell.reset();
        m_temp.reset();
    }

    // A click on an input or a button reaches it: no label lies over it.
    void everyControlIsReachableByTheMouse()
    {
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        // LblTanggal lies on top of TxtTanggal, so both are listed: the first is 2415 twips wide
        // and the second 2895, which leaves 480 twips of the date edit open at its right end.
        QCOMPARE(unreachableControls(d, {"TxtTanggal", "LblTanggal", "TxtTunai", "CmdSimpan",
                                         "TxtUkuranFont", "CmdKeluar"}),
                 QStringList());
    }

    void layoutAndOpening()
    {
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        // Left, top, width and height in twips; the loop converts them with twips() before
        // comparing with the real geometry.
        const QList<QPair<const char *, QRect>> places{
            {"TxtFakturCicilan", {2640, 600, 6495, 375}},
            {"TxtTanggal", {2640, 1080, 2895, 375}},
            {"LblTanggal", {2640, 1080, 2415, 375}},
            {"TxtFaktur", {2640, 1560, 4695, 375}},
            {"TxtPelangganKode", {2640, 2040, 2895, 375}},
            {"TxtPelangganNama", {2640, 2520, 4695, 375}},
            {"TxtPiutangAwal", {2640, 3000, 1575, 375}},
            {"TxtPiutangDibayar", {2640, 3480, 1575, 375}},
            {"TxtPiutang", {2640, 3960, 1575, 375}},
            {"TxtTunai", {2640, 4440, 1575, 375}},
            {"TxtPiutangBaru", {2640, 4920, 1575, 375}},
            {"CmdSimpan", {2640, 5640, 1215, 375}},
            {"CmdCetak", {3960, 5640, 1215, 375}},
            {"TxtUkuranFont", {5280, 5760, 855, 315}},
            {"CmdKeluar", {7920, 5640, 1215, 375}},
            {"CaptionFrame1", {0, 0, 9495, 6495}}};
        for (const auto &[name, place] : places) {
            // Asking for a plain QWidget lets one loop check line edits, buttons, combo box and
            // frame alike; the name in QVERIFY2 tells which one is absent.
            auto *w = field<QWidget>(name);
            QVERIFY2(w, name);
            QCOMPARE(w->geometry(), twips(place.x(), place.y(), place.width(), place.height()));
        }
        auto *frame = field<CaptionFrame>("CaptionFrame1");
        QCOMPARE(frame->Caption(), QStringLiteral("BAYAR PIUTANG"));
        QCOMPARE(frame->BackColor(), fromQColor(aaaaTheme().PictureInput()));
        // Fill and back colour must agree, or the frame would show two shades.
        QCOMPARE(frame->FillColor(), frame->BackColor());
        QCOMPARE(frame->ColorFrom(), WinColor(0));
        QCOMPARE(frame->ColorTo(), WinColor(0));
        // Only the corner of this label is checked, not its size.
        QCOMPARE(field<QLabel>("LblTunai")->pos(), QPoint(twips(4680), twips(4440)));

        // What the list handed over; a receivable never paid leaves its paid box empty.
        QCOMPARE(text("TxtFakturCicilan"), kNumber);
        QCOMPARE(text("TxtFaktur"), QStringLiteral("R1"));
        QCOMPARE(field<QDateEdit>("TxtTanggal")->date(), kToday);
        QCOMPARE(text("LblTanggal"), QStringLiteral("13-Dec-2026"));
        QCOMPARE(text("TxtPelangganKode"), QStringLiteral("P001"));
        QCOMPARE(text("TxtPelangganNama"), QStringLiteral("Bengkel Maju"));
        QCOMPARE(text("TxtPiutangAwal"), QStringLiteral("900"));
        QCOMPARE(text("TxtPiutangDibayar"), QString());
        QCOMPARE(text("TxtPiutang"), QStringLiteral("900"));
        QCOMPARE(text("TxtTunai"), QString());
        // With no cash typed the new balance equals the open one, and the echo is a dash, not a
        // zero.
        QCOMPARE(text("TxtPiutangBaru"), QStringLiteral("900"));
        QCOMPARE(field<QLabel>("LblTunai")->text(), QStringLiteral("-"));
        for (const char *name : {"TxtFakturCicilan", "TxtFaktur", "TxtPelangganKode",
                                 "TxtPelangganNama", "TxtPiutangAwal", "TxtPiutangDibayar",
                                 "TxtPiutang", "TxtPiutangBaru"})
            QVERIFY2(field<QLineEdit>(name)->isReadOnly(), name);
        // The date text accepts typing even though what is typed does not last; earlierDate shows
        // the text being put back.
        QVERIFY(!field<QLineEdit>("LblTanggal")->isReadOnly());
        QVERIFY(editable());
        QCOMPARE(field<QComboBox>("TxtUkuranFont")->currentText(), QStringLiteral("7"));
        QCOMPARE(field<QComboBox>("TxtUkuranFont")->count(), 12);
        QCOMPARE(focused(), QStringLiteral("TxtTunai"));
        // The main window must refuse input while the payment is open; closing the dialog turns it
        // on again.
        QVERIFY(!m_shell->isEnabledForInput());
    }

    // Amounts stored in other forms are shown as plain numbers.
    void amountsShownPlain()
    {
        // Paid "300.0" becomes 300, rest "600.50" becomes 600.5 and the original "0900" becomes
        // 900: needless zeros go, a real fraction stays.
        QVERIFY(storeReceivable("R2", "300.0", "600.50", "0900"));
        QVERIFY(openPayment("R2"));
        QCOMPARE(text("TxtPiutangAwal"), QStringLiteral("900"));
        QCOMPARE(text("TxtPiutangDibayar"), QStringLiteral("300"));
        QCOMPARE(text("TxtPiutang"), QStringLiteral("600.5"));
        QCOMPARE(text("TxtPiutangBaru"), QStringLiteral("600.5"));
    }

    void cashChecked_data()
    {
        QTest::addColumn<QString>("tunai");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << kNoCash;
        QTest::newRow("zero") << "0" << kNoCash;
        QTest::newRow("negative") << "-500" << kNoCash;
        QTest::newRow("not a number") << "abc" << kNoCash;
        // 1e300 still fits a double, 1e999 overflows it to infinity, and 300 digits give a huge
        // finite number. These and 1e19 must end in the same message about size.
        QTest::newRow("too long to store") << "1e300" << kTooLarge;
        QTest::newRow("infinite") << "1e999" << kTooLarge;
        QTest::newRow("300 digits") << QString(300, QLatin1Char('1')) << kTooLarge;
        QTest::newRow("beyond exact sums") << "1e19" << kTooLarge;
        // The nearest whole number past the limit. A double still holds it exactly, so the check
        // can tell it from 1e15.
        QTest::newRow("one above the largest") << "1000000000000001" << kTooLarge;
        // Read as a plain decimal this would be 25, a thousandth of what the operator meant, so it
        // is refused. The payment cases show that 100.5 and 250.5 are accepted as fractions.
        QTest::newRow("grouped by dot") << "25.000" << kGrouped;
        QTest::newRow("grouped by comma") << "1,500" << kGrouped;
        QTest::newRow("millions") << "1.250.000" << kGrouped;
        // A comma is refused even where it can only be meant as a decimal sign.
        QTest::newRow("decimal comma") << "250,5" << kGrouped;
    }

    // A refused cash: one box with no title and no icon, the focus back on the cash,
    // nothing written and the dialog as it was.
    void cashChecked()
    {
        QFETCH(QString, tunai);
        QFETCH(QString, message);
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        typeInto(d, "TxtTunai", tunai);
        // Moves the focus off the cash first; otherwise finding it on the cash afterwards would
        // prove nothing.
        field<QComboBox>("TxtUkuranFont")->setFocus();
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, message);
        QCOMPARE(shown().at(0).title, QString());
        QCOMPARE(shown().at(0).icon, MsgIcon::None);
        QCOMPARE(focused(), QStringLiteral("TxtTunai"));
        // The refused text stays in the box, so the operator can mend it and need not type it
        // again.
        QCOMPARE(text("TxtTunai"), tunai);
        QVERIFY(nothingWritten());
        QCOMPARE(rows(Tbl::Piutang, {"Faktur", "PiutangDibayar", "Piutang", "Status"}),
                 QStringList{"R1||900|Belum lunas"});
        QVERIFY(editable());
        QVERIFY(!m_journal.contains(QStringLiteral("list filled")));
    }

    // Refused cash shows no echo and no new balance while it is typed.
    void refusedCashShowsNoBalance_data()
    {
        QTest::addColumn<QString>("tunai");
        QTest::newRow("grouped") << "25.000";
        QTest::newRow("comma") << "25,000";
        QTest::newRow("too large") << "1e19";
    }

    void refusedCashShowsNoBalance()
    {
        QFETCH(QString, tunai);
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        // A valid amount comes first, 900 - 300 = 600, so that the empty fields afterwards show
        // the old figures being removed and not merely never filled.
        typeInto(d, "TxtTunai", QStringLiteral("300"));
        QCOMPARE(text("TxtPiutangBaru"), QStringLiteral("600"));
        typeInto(d, "TxtTunai", tunai);
        QCOMPARE(field<QLabel>("LblTunai")->text(), QString());
        QCOMPARE(text("TxtPiutangBaru"), QString());
        // Mended, the amounts follow again.
        typeInto(d, "TxtTunai", QStringLiteral("25000"));
        QCOMPARE(field<QLabel>("LblTunai")->text(), QStringLiteral("25,000"));
        // 900 - 25000 = -24100: paying more than the balance is allowed and shown as a negative
        // rest.
        QCOMPARE(text("TxtPiutangBaru"), QStringLiteral("-24100"));
    }

    void payment_data()
    {
        QTest::addColumn<QVariant>("dibayar"); // stored before
        QTest::addColumn<QString>("sisa");
        QTest::addColumn<QString>("tunai");
        QTest::addColumn<QString>("echo");
        QTest::addColumn<QString>("baru");
        QTest::addColumn<QString>("receivable"); // PiutangDibayar|Piutang|Status after
        QTest::addColumn<QString>("income");
        QTest::addColumn<bool>("listed");
        // An invalid QVariant is stored as null, the state of a receivable on which nothing has
        // been paid yet.
        const QVariant never;
        QTest::newRow("part of the first payment")
            << never << "900" << "300" << "300" << "600" << "300|600|Belum lunas" << "300"
            << true;
        QTest::newRow("the whole balance")
            << never << "900" << "900" << "900" << "0" << "900|0|Lunas" << "900" << false;
        // 900 - 950 = -50. A balance at or below zero makes the receivable "Lunas", and it then
        // leaves the list of unpaid ones.
        QTest::newRow("above the balance")
            << never << "900" << "950" << "950" << "-50" << "950|-50|Lunas" << "950" << false;
        // The echo has no decimals, but the sums keep them: 900 - 100.5 = 799.5, and 100.5 goes
        // into the cash book.
        QTest::newRow("decimal point")
            << never << "900" << "100.5" << "100" << "799.5" << "100.5|799.5|Belum lunas"
            << "100.5" << true;
        // The cash book and the receivable get the number written out in full, not as 1e15; 900 -
        // 1e15 gives -999999999999100 without losing a unit.
        QTest::newRow("the largest amount")
            << never << "900" << "1e15" << "1,000,000,000,000,000" << "-999999999999100"
            << "1000000000000000|-999999999999100|Lunas" << "1000000000000000" << false;
        // The blank is ignored for the sums but kept in the instalment's Tunai, which holds the
        // text as typed.
        QTest::newRow("blank before the amount")
            << never << "900" << " 500" << "500" << "400" << "500|400|Belum lunas" << "500"
            << true;
        QTest::newRow("grouped echo") << never << "2000000" << "1234567" << "1,234,567"
                                      << "765433" << "1234567|765433|Belum lunas" << "1234567"
                                      << true;
        // 250.5 lies halfway between 250 and 251, and the even neighbour is shown. The stored
        // amounts are not rounded.
        QTest::newRow("fraction, echo rounded to even")
            << never << "900" << "250.5" << "250" << "649.5" << "250.5|649.5|Belum lunas"
            << "250.5" << true;
        // The new cash is added to what was paid before, 300 + 100 = 400, and taken from the rest,
        // 600 - 100 = 500.
        QTest::newRow("a later instalment") << QVariant("300") << "600" << "100" << "100"
                                            << "500" << "400|500|Belum lunas" << "100" << true;
    }

    // The echo and the new balance follow the typing; the save writes the receivable, the
    // cash-book income and the instalment with the text as typed, refills and locks.
    void payment()
    {
        QFETCH(QVariant, dibayar);
        QFETCH(QString, sisa);
        QFETCH(QString, tunai);
        QFETCH(QString, echo);
        QFETCH(QString, baru);
        QFETCH(QString, receivable);
        QFETCH(QString, income);
        QFETCH(bool, listed);
        // Replaces the receivable from init with the case's own. Its original amount is 2000000 in
        // each case, so a rest of 600 after paying 300 of 900 shows that the sum starts from the
        // open balance and not from the original amount. openPayment queries again, so the list
        // need not be reloaded first.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM Piutang")));
        QVERIFY(storeReceivable("R1", dibayar, sisa, "2000000"));
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        typeInto(d, "TxtTunai", tunai);
        QCOMPARE(field<QLabel>("LblTunai")->text(), echo);
        QCOMPARE(text("TxtPiutangBaru"), baru);
        clickAtCentre(d, "CmdSimpan");
        QVERIFY(shown().isEmpty());
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang", "Status"}),
                 QStringList{receivable});
        // One income row: the payment number is its Faktur, expenses are 0, and the description
        // joins the number with the customer's code and name. The midnight time comes from a date
        // picked without a time.
        QCOMPARE(rows(Tbl::Kas, {"Faktur", "Tanggal", "Kategori", "Pemasukan", "Pengeluaran",
                                 "Keterangan", "Operator", "Status", "PemasukanPengeluaran"}),
                 QStringList{"BP-R1-1567|2026-12-13 00:00:00|Bayar Piutang|" + income
                             + "|0|Bayar Piutang: BP-R1-1567 - P001-Bengkel Maju|Admin|"
                               "Pemasukan|pemasukan"});
        // Here Tunai is compared with the typed text, while the cash book above is compared with
        // the number made from it: "1e15" against "1000000000000000".
        QCOMPARE(rows(Tbl::BayarPiutang, {"Faktur", "Tanggal", "FakturPiutang", "PelangganKode",
                                          "PelangganNama", "Tunai", "Operator"}),
                 QStringList{"BP-R1-1567|2026-12-13 00:00:00|R1|P001|Bengkel Maju|" + tunai
                             + "|Admin"});
        // Exactly one entry, so the save refills the list once and does not yet give input back to
        // the main window.
        QCOMPARE(m_journal, QStringList{"list filled"});
        // Column 1 is FAKTUR in the list's config. R1 must be gone once it is paid up and still be
        // there after a part payment.
        QCOMPARE(listColumn(m_list, 1).contains(QStringLiteral("R1")), listed);
        QCOMPARE(text("TxtPiutangBaru"), baru);
        QVERIFY(!field<BubbleButton>("CmdSimpan")->Enabled());
    }

    // The date is picked through the calendar; typing over its text does not last.
    void earlierDate()
    {
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        field<QDateEdit>("TxtTanggal")->setDate(QDate(2026, 12, 1));
        QCOMPARE(text("LblTanggal"), QStringLiteral("01-Dec-2026"));
        // Typing over the date text must not change the date. The text may be restored only after
        // events have run, hence the retrying compare.
        typeInto(d, "LblTanggal", QStringLiteral("31-Dec-2026"));
        QTRY_COMPARE(text("LblTanggal"), QStringLiteral("01-Dec-2026"));
        QCOMPARE(field<QDateEdit>("TxtTanggal")->date(), QDate(2026, 12, 1));
        typeInto(d, "TxtTunai", QStringLiteral("300"));
        clickAtCentre(d, "CmdSimpan");
        // Both tables take the picked date, 1 December, and not the 13 December the dialog was
        // opened with.
        QCOMPARE(rows(Tbl::Kas, {"Tanggal"}), QStringList{"2026-12-01 00:00:00"});
        QCOMPARE(rows(Tbl::BayarPiutang, {"Tanggal"}), QStringList{"2026-12-01 00:00:00"});
    }

    void withoutOperator()
    {
        // With no operator name the payment is still saved, and both rows keep an empty Operator.
        programState().CurrentOperatorName.clear();
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        typeInto(d, "TxtTunai", QStringLiteral("300"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(rows(Tbl::Kas, {"Faktur", "Operator"}), QStringList{"BP-R1-1567|"});
        QCOMPARE(rows(Tbl::BayarPiutang, {"Faktur", "Operator"}), QStringList{"BP-R1-1567|"});
    }

    void closeWithoutSaving_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Keluar") << "button";
        QTest::newRow("close box") << "box";
        QTest::newRow("Ctrl+K") << "ctrl";
        QTest::newRow("Alt+K") << "alt";
    }

    // Nothing is written, the list is refilled and the main window takes input again.
    void closeWithoutSaving()
    {
        QFETCH(QString, how);
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        // An amount is typed so that there is something to lose: leaving must drop it without a
        // question or a write.
        typeInto(d, "TxtTunai", QStringLiteral("300"));
        if (how == "button")
            clickAtCentre(d, "CmdKeluar");
        else if (how == "box")
            d->close();
        else
            QTest::keyClick(field<QLineEdit>("TxtTunai"), Qt::Key_K,
                            how == "ctrl" ? Qt::ControlModifier : Qt::AltModifier);
        // The dialog is removed by a deferred delete, so pending deletions must run before
        // dialog() can be expected to give null.
        flushDeletes();
        QVERIFY(!dialog());
        QVERIFY(nothingWritten());
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang"}), QStringList{"|900"});
        // The order counts: the list is refilled before the main window takes input. The extra
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(m_journal, (QStringList{"list filled", "main on"}));
        QVERIFY(m_shell->isEnabledForInput());
    }

    // Saved once: locked, Selesai, the keys save nothing more, every click prints one
    // receipt of what the fields show, and closing refills the list once more.
    void afterTheSave()
    {
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        typeInto(d, "TxtTunai", QStringLiteral("300"));
        // Saves by keyboard from the cash field, while the payment test saves by mouse, so both
        // ways are covered.
        QTest::keyClick(field<QLineEdit>("TxtTunai"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(rows(Tbl::Kas, {"Faktur"}).size(), 1);
        QVERIFY(!field<BubbleButton>("CmdSimpan")->Enabled());
        QVERIFY(!field<QLineEdit>("TxtTunai")->isEnabled());
        QVERIFY(!field<QDateEdit>("TxtTanggal")->isEnabled());
        QVERIFY(field<BubbleButton>("CmdCetak")->Enabled());
        QVERIFY(field<QComboBox>("TxtUkuranFont")->isEnabled());
        QCOMPARE(field<BubbleButton>("CmdKeluar")->Caption(), QStringLiteral("Selesai"));
        // The open balance keeps its value from before the payment, 900, next to the new one, 600;
        // the receipt prints from these fields.
        QCOMPARE(text("TxtPiutang"), QStringLiteral("900"));
        QCOMPARE(text("TxtPiutangBaru"), QStringLiteral("600"));

        // Sent to the dialog itself because the cash field is now disabled. Neither the key nor
        // the click may add a second row to either table.
        QTest::keyClick(d, Qt::Key_S, Qt::ControlModifier);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(rows(Tbl::Kas, {"Faktur"}).size(), 1);
        QCOMPARE(rows(Tbl::BayarPiutang, {"Faktur"}).size(), 1);
        QVERIFY(shown().isEmpty());

        // Created only now, since nothing before this prints. It has to exist before the first
        // click on CmdCetak to catch the pages.
        PrintRecorder recorder;
        typeInto(d, "TxtUkuranFont", QStringLiteral("12"));
        clickAtCentre(d, "CmdCetak");
        clickAtCentre(d, "CmdCetak");
        QCOMPARE(recorder.finished, 2);
        QCOMPARE(recorder.pages.size(), 2);
        // Printing changes nothing in the dialog, so the second receipt must match the first line
        // by line.
        QCOMPARE(recorder.lines(1), recorder.lines(0));
        const QString page = recorder.lines(0).join(QLatin1Char('\n'));
        for (const QString &expected :
             {QStringLiteral("NOTA BAYAR PIUTANG"), QStringLiteral("BP-R1-1567"),
              QStringLiteral("13-December-2026"), QStringLiteral("Bengkel Maju"),
              QStringLiteral("Admin")})
            QVERIFY2(page.contains(expected), qPrintable(expected));
        QVERIFY(recorder.texts(0).contains(QStringLiteral("300")));
        QVERIFY(recorder.texts(0).contains(QStringLiteral("600")));
        // The size typed into TxtUkuranFont must reach each text on the page, not only the
        // heading.
        for (const PrintedText &t : recorder.pages.at(0).texts)
            QCOMPARE(t.size, 12.0);

        // The save has already logged one refill; clearing it shows that closing brings a refill
        // of its own.
        m_journal.clear();
        clickAtCentre(d, "CmdKeluar");
        flushDeletes();
        QVERIFY(!dialog());
        QCOMPARE(m_journal, (QStringList{"list filled", "main on"}));
    }

    // A receipt that cannot print says so through the printer layer; the payment stays.
    void receiptWithoutPrinter()
    {
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        typeInto(d, "TxtTunai", QStringLiteral("300"));
        clickAtCentre(d, "CmdSimpan");
        PrintRecorder recorder;
        // Makes the recorder fail on opening, after the payment has been stored, so that the two
        // steps are seen to be independent.
        recorder.failAtOpen = QStringLiteral("tidak ada printer");
        clickAtCentre(d, "CmdCetak");
        QCOMPARE(recorder.finished, 0);
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().at(0).text.contains(QStringLiteral("tidak ada printer")),
                 qPrintable(shown().at(0).text));
        QCOMPARE(rows(Tbl::BayarPiutang, {"Tunai"}), QStringList{"300"});
        // The button stays open, so the receipt can be tried again once a printer is there.
        QVERIFY(field<BubbleButton>("CmdCetak")->Enabled());
    }

    void changedMeanwhile_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("after"); // PiutangDibayar|Piutang|Status
        QTest::newRow("paid in part")
            << "UPDATE Piutang SET PiutangDibayar = '100', Piutang = '800'"
            << "100|800|Belum lunas";
        QTest::newRow("paid up")
            << "UPDATE Piutang SET PiutangDibayar = '900', Piutang = '0', Status = 'Lunas'"
            << "900|0|Lunas";
        // With the row gone, the joined result is empty text, which is why the expected value is
        // empty too.
        QTest::newRow("deleted") << "DELETE FROM Piutang" << "";
    }

    // Another workstation paid it while the dialog was open: refused with the store's
    // reason, nothing written, the dialog left open to be closed.
    void changedMeanwhile()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, after);
        // The dialog has to be opened before the other connection writes, so that it still holds a
        // balance of 900 when the save finds 800, 0 or no row.
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        QString error;
        // A second connection to the same database file plays the other workstation; the dialog's
        // own connection is not used for the change.
        const std::shared_ptr<Connection> other =
            Connection::openSqliteFile(m_temp->databaseFile(), &error);
        QVERIFY2(other && other->isOpen(), qPrintable(error));
        QVERIFY(executeSql(meanwhile, {}, other));
        typeInto(d, "TxtTunai", QStringLiteral("300"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().at(0).text.startsWith(QStringLiteral("Pembayaran gagal disimpan: ")),
                 qPrintable(shown().at(0).text));
        QVERIFY2(shown().at(0).text.contains(QStringLiteral("Buka lagi")),
                 qPrintable(shown().at(0).text));
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        // The join turns the list into one text, so the deleted case can be compared in the same
        // way as those with a single row.
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang", "Status"}).join(""), after);
        QVERIFY(nothingWritten());
        QVERIFY(dialog());
        // Without a stored payment there is nothing to print, so the receipt button stays shut.
        QVERIFY(!field<BubbleButton>("CmdCetak")->Enabled());
        QVERIFY(!m_journal.contains(QStringLiteral("list filled")));
    }

    // Bad cash that passes the check: a huge amount is stored whole; a typed text longer
    // than its column fails the save whole, nothing of the payment kept.
    void hugeCashSavedWholeOrNotAtAll()
    {
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        // 500 followed by 297 letters makes 300 characters. The text starts with a usable number,
        // so it gets past the cash check and fails only when the database is asked to store it.
        typeInto(d, "TxtTunai", QStringLiteral("500") + QString(297, QLatin1Char('x')));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().at(0).text.startsWith(QStringLiteral("Pembayaran gagal disimpan: ")),
                 qPrintable(shown().at(0).text));
        QVERIFY(nothingWritten());
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang", "Status"}),
                 QStringList{"|900|Belum lunas"});
        QVERIFY(editable());

        // Beyond exact sums it is refused before anything is computed.
        m_seams.messages->shown.clear();
        // The same dialog is used again, with its earlier message cleared so that the counts start
        // from zero. The empty echo and balance show that the refusal already applies while
        // typing.
        typeInto(d, "TxtTunai", QStringLiteral("1e20"));
        QCOMPARE(field<QLabel>("LblTunai")->text(), QString());
        QCOMPARE(text("TxtPiutangBaru"), QString());
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kTooLarge);
        QVERIFY(nothingWritten());
        QVERIFY(editable());

        // The largest amount taken keeps every unit of the balance.
        m_seams.messages->shown.clear();
        // After two refusals the dialog must still save, and the balance ends at 900 -
        // 1000000000000000 = -999999999999100, exact to the unit.
        typeInto(d, "TxtTunai", QStringLiteral("1e15"));
        QCOMPARE(field<QLabel>("LblTunai")->text(), QStringLiteral("1,000,000,000,000,000"));
        clickAtCentre(d, "CmdSimpan");
        QVERIFY(shown().isEmpty());
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang", "Status"}),
                 QStringList{"1000000000000000|-999999999999100|Lunas"});
        QCOMPARE(rows(Tbl::BayarPiutang, {"Tunai"}), QStringList{"1e15"});
        QCOMPARE(rows(Tbl::Kas, {"Pemasukan"}), QStringList{"1000000000000000"});
    }

    // A payment writes to three tables. Refusing each in turn shows that nothing is kept whichever
    // write fails.
    void refusedWrite_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("cash book") << "Kas";
        QTest::newRow("instalment") << "BayarPiutang";
        QTest::newRow("receivable") << "Piutang";
    }

    // A write the database refuses: its reason in plain words, nothing of the payment
    // kept, the dialog still open for another try.
    void refusedWrite()
    {
        QFETCH(QString, table);
        // A payment changes the existing receivable but adds new rows to the other two tables, so
        // the trigger has to watch the matching kind of write.
        const QString when = table == "Piutang" ? "UPDATE" : "INSERT";
        // RAISE(ABORT) undoes only the statement that hit the trigger. Rows written earlier in the
        // same save must therefore be rolled back by the save itself, which the checks below test.
        // The text given here is the reason the operator must see.
        QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN "
                                          "SELECT RAISE(ABORT, 'penyimpanan ditolak'); END")
                               .arg(when, table)));
        DdPiutangBayar *d = openPayment();
        QVERIFY(d);
        typeInto(d, "TxtTunai", QStringLiteral("300"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text,
                 QStringLiteral("Pembayaran gagal disimpan: penyimpanan ditolak"));
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang", "Status"}),
                 QStringList{"|900|Belum lunas"});
        QVERIFY(nothingWritten());
        QVERIFY(editable());

        // Once the database takes it, the same dialog saves.
        QVERIFY(executeSql(QStringLiteral("DROP TRIGGER refuse")));
        m_seams.messages->shown.clear();
        // The cash is not typed again: the 300 is still in its box, so one more click is enough
        // and 900 - 300 = 600 is stored.
        clickAtCentre(d, "CmdSimpan");
        QVERIFY(shown().isEmpty());
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang", "Status"}),
                 QStringList{"300|600|Belum lunas"});
        QCOMPARE(rows(Tbl::BayarPiutang, {"Tunai"}), QStringList{"300"});
    }
};

QTEST_MAIN(TestPaymentDialog)
#include "tst_paymentdialog.moc"
