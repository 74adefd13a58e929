/*
 * Tests the cash entry dialog from opening to the stored row: layout, input checks, saving,
 * locking, printing, editing and closing. Input goes in through the controls, and kasRows() reads
 * the table back to see what was written. A shared journal records when the main window is
 * switched, when the list fills and when a message appears, so the order of events can be checked.
 * Most tests use a fake shell and the small CashList; those that call openCashBook() swap both for
 * the real main window and cash book. cleanup() handles either arrangement.
 */
#include "DatabaseKinds.h"
#include "DialogDriving.h"
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "frames/ListWindow.h"
#include "money/CashRows.h"
#include "money/FrmKas.h"
#include "money/FrmKasInput.h"
#include "money/FrmKasInputKategori.h"
#include "money/MoneyWindows.h"
#include "ui/BubbleButton.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

namespace {

// The blanks around this text and the next are part of them, because messages are compared
// exactly.
const QString kSaved = QStringLiteral("Data KAS berhasil disimpan      ");
const QString kNominal = QStringLiteral("    Isikan jumlah nominal    ");
// Two refusals are told apart: this one is for a thousands separator, the next for a number above
// 1000000000000000.
const QString kGrouped =
    QStringLiteral("Ketik angka tanpa pemisah ribuan (titik atau koma), misalnya 35000.");
const QString kTooLarge = QStringLiteral(
    "Angka terlalu besar: ketik paling banyak 1000000000000000, misalnya 35000.");

// The cash rows as a list would keep them, in stored order.
QList<StoredCashRow> kasRows()
{
    // Values are collected in the order of cashColumns(), so a position in that list is also the
    // position of the column in row.values. A statement that cannot be opened gives an empty list,
    // just like an empty table.
    QList<StoredCashRow> rows;
    RecordSet result;
    if (!result.open(QStringLiteral("SELECT %1 FROM Kas").arg(cashColumns().join(", "))))
        return rows;
    while (result.next()) {
        StoredCashRow row;
        for (int i = 0; i < cashColumns().size(); ++i)
            row.values << result.value(i);
        rows << row;
    }
    return rows;
}

// The dialog's named controls that Tab reaches, from the focused one on.
QStringList tabChain(QWidget *window, int count)
{
    // Follows Qt's focus chain, which is a ring, so the count is what ends the walk; asking for
    // more names than there are would repeat them. At least one control must qualify. Only direct
    // children count, which leaves out the editor inside a combo box. Disabled controls are
    // included, as the amount boxes in layoutAndTabOrder() are.
    QStringList chain;
    QWidget *w = window->focusWidget();
    while (w && chain.size() < count) {
        if (w->parentWidget() == window && !w->objectName().isEmpty()
            && (w->focusPolicy() & Qt::TabFocus))
            chain << w->objectName();
        w = w->nextInFocusChain();
    }
    return chain;
}

// A stored value as text, a date in the stored text form whichever kind read it.
QString text(const StoredCashRow &row, const char *column)
{
    // The database kinds may hand back a date as a date value or as text. Turning the first into
    // the stored form lets one expected text, such as 2026-12-13 00:00:00, serve both.
    const QVariant value = row.value(column);
    return value.metaType().id() == QMetaType::QDateTime ? sqlDateTime(readDateTime(value))
                                                         : value.toString();
}

bool addKas(const QString &faktur, const QString &kind, const QString &in, const QString &out,
            const QString &note, const QVariant &status = {}, const QVariant &waktu = {})
{
    // Date, category and operator are fixed at values the dialog would not write by itself here:
    // it signs as Admin, not Budi. An edit that rewrote the row is therefore visible. Status and
    // time stay null unless given.
    return insertRow(Tbl::Kas, {{Col::Faktur, faktur},
                                {Col::Tanggal, "2026-12-01 00:00:00"},
                                {Col::Waktu, waktu},
                                {Col::Kategori, "Lain"},
                                {Col::Pemasukan, in},
                                {Col::Pengeluaran, out},
                                {Col::Keterangan, note},
                                {Col::Operator, "Budi"},
                                {Col::Status, status},
                                {Col::PemasukanPengeluaran, kind}});
}

// A cash list of the plainest kind: every Kas row in stored order, each fill journalled.
class CashList : public ListWindow
{
public:
    // config() is static because it runs before any member exists. load() stands in the
    // constructor's body, after m_journal is set, since filling the list writes to the journal
    // through listStatement().
    explicit CashList(QStringList *journal)
        : ListWindow(config()), m_journal(journal)
    {
        load();
    }

protected:
    // Being asked for the statement is what counts as a fill, so the journal entry is made here.
    // The method is const, yet may write, because the journal is only pointed to.
    QString listStatement(QVariantList &) const override
    {
        *m_journal << QStringLiteral("list filled");
        return QStringLiteral("SELECT * FROM Kas");
    }
    // Left empty: the tests open the entry dialog themselves and pass this list to it.
    void openEntry(bool, const RecordSet *) override {}

private:
    static ListWindowConfig config()
    {
        ListWindowConfig c;
        c.table = QLatin1String(Tbl::Kas);
        c.titleName = QStringLiteral("TxtHeader");
        // The number column names no database field. FAKTUR is therefore column 1, the one
        // closingRefreshesTheList() reads.
        c.columns = {{QStringLiteral("NO"), 600, {}},
                     {QStringLiteral("FAKTUR"), 2000, QLatin1String(Col::Faktur)},
                     {QStringLiteral("KETERANGAN"), 3000, QLatin1String(Col::Keterangan)}};
        return c;
    }
    QStringList *m_journal;
};

} // namespace

// Holds what every test needs around the dialog. m_list and m_main are plain pointers, and m_list
// is null while the real cash book is in use, so code that runs after a test has to expect null in
// either.
class TestCashEntry : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("kas_masuk_dua_jenis"), MariaDbServer::Shared};
    TestSeams m_seams;
    QStringList m_journal;
    std::unique_ptr<FakeShell> m_shell;
    // Owned by this class: init() creates it, and either openCashBook() or cleanup() deletes it.
    // The dialog is given this pointer and refills the list when it closes.
    CashList *m_list = nullptr;
    FrmUtama *m_main = nullptr;

    FrmKasInput *dialog() const { return Windows::find<FrmKasInput>(); }
    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }

    FrmKasInput *openAdd()
    {
        // Opens for a new entry with the small list behind it. Null means the window did not
        // become active, and typing into it would then be pointless, so callers verify the result.
        auto *d = Windows::instance<FrmKasInput>();
        d->openForAdd(m_list);
        if (!QTest::qWaitForWindowActive(d))
            return nullptr;
        return d;
    }

    FrmKasInput *openEdit(const StoredCashRow &row)
    {
        // The row passed in is the state the dialog later compares the database with when it
        // saves, so it should come from kasRows() just before the call.
        auto *d = Windows::instance<FrmKasInput>();
        d->openForEdit(m_list, row);
        if (!QTest::qWaitForWindowActive(d))
            return nullptr;
        return d;
    }

    template<class T>
    T *field(const char *name) const
    {
        // Needs an open dialog. A wrong name or a type that does not fit the control gives null,
        // since findChild checks both.
        return dialog()->findChild<T *>(QLatin1String(name));
    }

    // The named control of the dialog that holds the focus.
    QString focused() const
    {
        // The focus may lie on an inner part, such as the editor of a combo box. Climbing to the
        // direct child of the dialog gives the name the tests know. Without any focus the result
        // is an empty text.
        QWidget *w = dialog()->focusWidget();
        while (w && w->parentWidget() != dialog())
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    // Everything a valid income needs, typed as a user does.
    void fillIncome(FrmKasInput *d, const QString &faktur, const QString &amount,
                    const QString &note = QStringLiteral("Isi ulang tabung"))
    {
        // The kind has to come before the amount: the income box is closed until the kind reads
        // PEMASUKAN. The kind also moves the focus and refills the categories, so it precedes the
        // category as well.
        typeInto(d, "TxtFaktur", faktur);
        typeInto(d, "TxtPemasukanPengeluaran", QStringLiteral("PEMASUKAN"));
        typeInto(d, "TxtKategori", QStringLiteral("Sewa"));
        typeInto(d, "TxtKeterangan", note);
        typeInto(d, "TxtPemasukan", amount);
    }

    // The cash book from the main window's ribbon, in place of the small list.
    FrmKas *openCashBook()
    {
        // The small list and the fake shell must be out of use before the real main window opens,
        // otherwise two shells would compete. The fake shell object itself lives on, hidden, until
        // cleanup().
        delete m_list;
        m_list = nullptr;
        m_shell->shellWindow()->hide();
        setShell(nullptr);
        Windows::remember(QStringLiteral("QWidget"), nullptr);
        registerMoneyWindows();
        // The rights are granted before the main window opens for this user. Later steps use the
        // cash book's add, edit and delete buttons.
        const QStringList rights{"kas", "kasA", "kasB", "kasC"};
        if (!grantRights(QStringLiteral("admin"), rights))
            return nullptr;
        m_main = openMainWindowAs(QStringLiteral("admin"));
        // Opens the cash book by the same command name the ribbon sends, then looks it up among
        // the main window's children. The cast gives null if nothing was opened.
        m_main->dispatch(QStringLiteral("kas"));
        auto *list = qobject_cast<FrmKas *>(m_main->findChildWindow(QStringLiteral("FrmKas")));
        if (!list || !QTest::qWaitForWindowActive(list))
            return nullptr;
        return list;
    }

    // Selects a row of the cash book by a click on its number cell.
    static bool clickListRow(FrmKas *list, int row)
    {
        // The click is aimed at the middle of column 1 in the viewport's own coordinates, which is
        // what visualRect returns. True means that the row really became current, not merely that
        // a click was sent. A row past the end is refused first.
        auto *view = list->findChild<QTableView *>(QStringLiteral("LV1"));
        if (!view || row >= view->model()->rowCount())
            return false;
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        return view->currentIndex().row() == row;
    }

    // Opens the entry dialog from the cash book by its add or edit button.
    FrmKasInput *openEntryBy(FrmKas *list, const char *button)
    {
        // The list must have the wanted row selected before its edit button is used. Null covers
        // both a dialog that did not open and one that did not become active.
        clickAtCentre(list, button);
        FrmKasInput *d = dialog();
        if (!d || !QTest::qWaitForWindowActive(d))
            return nullptr;
        return d;
    }

    // Saves the open entry and closes it by its Keluar button; true once it said saved.
    bool saveAndClose(const char *button)
    {
        // Earlier messages are dropped so that exactly one, the success message, proves this save.
        // A test that still needs older messages has to read them before calling.
        m_seams.messages->shown.clear();
        clickAtCentre(dialog(), button);
        const bool saved = shown().size() == 1 && shown().at(0).text == kSaved;
        // Closes the dialog whether or not the save worked, and the deletion is carried out at
        // once, so the next opening starts with a new dialog.
        clickAtCentre(dialog(), "CmdKeluar");
        flushDeletes();
        return saved && !dialog();
    }

    bool editable() const
    {
        // Looks at three things a successful save changes: the save button, the number box and the
        // caption of the close button, which turns from Keluar into Selesai. All of them must
        // still be in the unsaved state.
        auto *save = field<BubbleButton>("CmdSimpan");
        return save->Enabled() && field<QLineEdit>("TxtFaktur")->isEnabled()
               && field<BubbleButton>("CmdKeluar")->Caption() == QLatin1String("Keluar");
    }

private slots:
    void init()
    {
        // The seams are replaced before anything can show a message. If the database kind cannot
        // be opened the macro leaves here, so the shell and the list are not created.
        m_seams = TestSeams::install();
        OPEN_KIND_OR_SKIP(m_kind);
        programState().CurrentOperatorName = QStringLiteral("Admin");
        m_journal.clear();
        m_shell = std::make_unique<FakeShell>(&m_journal);
        Windows::remember(QStringLiteral("QWidget"), m_shell->shellWindow());
        setShell(m_shell.get());
        m_shell->shellWindow()->resize(900, 600);
        m_shell->shellWindow()->show();
        // Shown last and waited for, so the list is the active window when the dialog opens over
        // it.
        m_list = new CashList(&m_journal);
        m_list->resize(800, 500);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowActive(m_list));
    }

    void cleanup()
    {
        // The order matters. The categories window lies over the entry dialog, and the entry
        // dialog refills its list when it closes, so both must be closed and deleted while the
        // list, the shell and the database still exist.
        if (FrmKasInputKategori *open = Windows::find<FrmKasInputKategori>())
            open->close();
        if (FrmKasInput *open = dialog())
            open->close();
        flushDeletes();
        // Set only by the tests that opened the real main window; the others skip this.
        if (m_main)
            closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        // After openCashBook() the pointer is null, and deleting null does nothing.
        delete m_list;
        m_list = nullptr;
        setShell(nullptr);
        Windows::remember(QStringLiteral("QWidget"), nullptr);
        m_shell.reset();
        m_kind.close();
    }

    void layoutAndTabOrder()
    {
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        // QRect serves here only to carry four numbers, left, top, width and height, in twips.
        // twips() converts them to pixels with the same rounding the dialog is compared by.
        const QList<QPair<const char *, QRect>> places{
            {"TxtTanggal", {1920, 240, 2175, 375}},
            {"TxtFaktur", {1920, 720, 4455, 375}},
            {"CmdKodeAuto", {6360, 720, 735, 255}},
            {"TxtPemasukanPengeluaran", {1920, 1200, 2175, 360}},
            {"TxtKategori", {4200, 1200, 5055, 360}},
            {"CmdKategori", {9360, 1320, 255, 255}},
            {"TxtKeterangan", {1920, 1680, 7335, 615}},
            {"TxtPemasukan", {1920, 2400, 1935, 375}},
            {"TxtPengeluaran", {1920, 2880, 1935, 375}},
            {"CmdSimpan", {1920, 3600, 1095, 495}},
            {"CmdSimpanEdit", {1920, 3600, 1095, 495}},
            {"CmdCetak", {3120, 3600, 735, 495}},
            {"TxtUkuranFont", {4080, 3720, 855, 315}},
            {"CmdKeluar", {6960, 3600, 1095, 495}}};
        // The two save buttons have the same place in the table above, since only one of them is
        // visible at a time, depending on whether the dialog adds or edits.
        for (const auto &[name, place] : places) {
            auto *w = field<QWidget>(name);
            QVERIFY2(w, name);
            QCOMPARE(w->geometry(), twips(place.x(), place.y(), place.width(), place.height()));
        }
        QCOMPARE(focused(), QStringLiteral("TxtFaktur"));
        // Fourteen names, as many as the table above has places. The chain starts at the number
        // box, so the date comes only after the buttons.
        QCOMPARE(tabChain(d, 14),
                 (QStringList{"TxtFaktur", "TxtPemasukanPengeluaran", "TxtKategori",
                              "TxtKeterangan", "TxtPemasukan", "TxtPengeluaran", "CmdSimpan",
                              "CmdSimpanEdit", "CmdCetak", "CmdKeluar", "TxtTanggal",
                              "CmdKategori", "CmdKodeAuto", "TxtUkuranFont"}));
        // Neither amount can be typed before a kind is chosen, and nothing can be printed before
        // the entry is saved.
        QVERIFY(!field<QLineEdit>("TxtPemasukan")->isEnabled());
        QVERIFY(!field<QLineEdit>("TxtPengeluaran")->isEnabled());
        QVERIFY(!field<BubbleButton>("CmdCetak")->Enabled());
        QCOMPARE(field<QComboBox>("TxtUkuranFont")->currentText(), QStringLiteral("8"));
        QCOMPARE(field<QComboBox>("TxtUkuranFont")->count(), 12);
        // 13 December 2026 is the fixed day of the tests. autoNumber() finds the same day inside
        // the number it gets.
        QCOMPARE(field<QDateEdit>("TxtTanggal")->date(), QDate(2026, 12, 13));
        // Opening the dialog has to switch the main window off, and no other event may stand in
        // the journal.
        QCOMPARE(m_journal, QStringList{"main off"});
    }

    void checks_data()
    {
        QTest::addColumn<QString>("faktur");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        // Four valid values. Each row below replaces the one it is about, so the message can come
        // from that single field.
        const QString f = QStringLiteral("KAS-1");
        const QString k = QStringLiteral("PEMASUKAN");
        const QString c = QStringLiteral("Sewa");
        const QString n = QStringLiteral("Isi ulang");
        QTest::newRow("no number") << "" << k << c << n << "5000" << "    Isikan faktur    "
                                   << "TxtFaktur";
        // Without a kind both amount boxes are closed, so no amount is given here, and the missing
        // kind must be reported before the missing amount.
        QTest::newRow("no kind") << f << "" << c << n << "" << "    Isikan Jenis    "
                                 << "TxtPemasukanPengeluaran";
        QTest::newRow("no category") << f << k << "" << n << "5000"
                                     << "    Isikan Kategori    " << "TxtKategori";
        QTest::newRow("blank note") << f << k << c << "   " << "5000"
                                    << "  Isikan keterangan seperlunya   " << "TxtKeterangan";
        QTest::newRow("no amount") << f << k << c << n << "" << kNominal << "TxtPemasukan";
        // Text that is no number, zero and negative numbers all get the same message as an empty
        // box.
        QTest::newRow("letters") << f << k << c << n << "abc" << kNominal << "TxtPemasukan";
        QTest::newRow("zero") << f << k << c << n << "0" << kNominal << "TxtPemasukan";
        QTest::newRow("negative") << f << k << c << n << "-5" << kNominal << "TxtPemasukan";
        // 1e999 does not fit a double. It has to be reported as too large, not as a missing
        // amount, and the same goes for 1e300, which does fit.
        QTest::newRow("not finite") << f << k << c << n << "1e999" << kTooLarge
                                    << "TxtPemasukan";
        QTest::newRow("too long") << f << k << c << n << "1e300" << kTooLarge << "TxtPemasukan";
        // 1e19 is ten thousand times the limit of 1e15. The next row goes just past the limit:
        // 1000001e9 is 1000001000000000, typed in nine characters.
        QTest::newRow("beyond exact sums") << f << k << c << n << "1e19" << kTooLarge
                                           << "TxtPemasukan";
        // The box takes ten characters.
        QTest::newRow("just above the largest") << f << k << c << n << "1000001e9" << kTooLarge
                                                << "TxtPemasukan";
        // A point followed by exactly three digits could mean 1500 or one and a half, so it is
        // refused with a hint instead of guessed. amounts() shows the contrast: 1000.5 is accepted
        // as a fraction.
        QTest::newRow("point before three digits") << f << k << c << n << "1.500" << kGrouped
                                                   << "TxtPemasukan";
        QTest::newRow("comma") << f << k << c << n << "1,500" << kGrouped << "TxtPemasukan";
        QTest::newRow("millions") << f << k << c << n << "1.250.000" << kGrouped
                                  << "TxtPemasukan";
        // A comma is refused wherever it stands, even where it could only be a decimal sign.
        QTest::newRow("comma before nothing") << f << k << c << n << "0,5" << kGrouped
                                              << "TxtPemasukan";
        // Any kind other than the two known ones opens no amount box. There is then no box to put
        // the cursor in, which the empty focus column tells checks().
        QTest::newRow("other kind, no box open") << f << "LAIN" << c << n << "" << kNominal
                                                 << "";
    }

    void checks()
    {
        QFETCH(QString, faktur);
        QFETCH(QString, kind);
        QFETCH(QString, kategori);
        QFETCH(QString, note);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        typeInto(d, "TxtFaktur", faktur);
        typeInto(d, "TxtPemasukanPengeluaran", kind);
        typeInto(d, "TxtKategori", kategori);
        typeInto(d, "TxtKeterangan", note);
        // The income box is open only for the income kind; in the other cases a user could not
        // type there, so the step is left out.
        if (field<QLineEdit>("TxtPemasukan")->isEnabled())
            typeInto(d, "TxtPemasukan", amount);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, message);
        QCOMPARE(shown().at(0).title, QString());
        QCOMPARE(shown().at(0).icon, MsgIcon::None);
        // An empty name means that the row makes no statement about the focus.
        if (!focus.isEmpty())
            QCOMPARE(focused(), focus);
        // A refused entry leaves no row behind, and the dialog stays open for correction.
        QVERIFY(kasRows().isEmpty());
        QVERIFY(editable());
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("whole") << "50000" << "50000";
        QTest::newRow("point is a fraction") << "1000.5" << "1000.5";
        QTest::newRow("blanks around") << "  35000 " << "35000";
        // The limit itself is allowed, and the exponent form is stored as plain digits.
        QTest::newRow("the largest") << "1e15" << "1000000000000000";
        // Blanks are dropped inside the number as well as around it, so 2 500 becomes 2500,
        // although a point or comma in that place is refused.
        QTest::newRow("blanks skipped") << " 2 500" << "2500";
    }

    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        fillIncome(d, QStringLiteral("KAS-1"), typed);
        clickAtCentre(d, "CmdSimpan");
        const QList<StoredCashRow> rows = kasRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(text(rows.at(0), Col::Pemasukan), stored);
        // The amount that does not belong to the kind is written as 0, not left null.
        QCOMPARE(text(rows.at(0), Col::Pengeluaran), QStringLiteral("0"));
    }

    // An expense or a change refused for its amount writes nothing either.
    void refusedAmountChangesNothing_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The four rows cover both ways of saving and both amount boxes, so no path can skip the
        // check of the amount.
        QTest::newRow("new expense grouped") << false << "PENGELUARAN" << "TxtPengeluaran"
                                             << "50.000" << kGrouped;
        QTest::newRow("new expense too large") << false << "PENGELUARAN" << "TxtPengeluaran"
                                               << "1e19" << kTooLarge;
        QTest::newRow("changed income grouped") << true << "PEMASUKAN" << "TxtPemasukan"
                                                << "35.000" << kGrouped;
        QTest::newRow("changed expense comma") << true << "PENGELUARAN" << "TxtPengeluaran"
                                               << "35,000" << kGrouped;
    }

    void refusedAmountChangesNothing()
    {
        QFETCH(bool, edit);
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        FrmKasInput *d = nullptr;
        if (edit) {
            // Both amounts are 5000, so a write that emptied the other amount before the refusal
            // would show up in the comparison below.
            QVERIFY(addKas("KAS-1", kind, "5000", "5000", "lama"));
            d = openEdit(kasRows().at(0));
        } else {
            d = openAdd();
        }
        QVERIFY(d);
        // For a new entry this list is empty, and the equal sizes afterwards prove that nothing
        // was inserted. For an edit every value is compared as well.
        const QList<StoredCashRow> before = kasRows();
        typeInto(d, "TxtFaktur", QStringLiteral("KAS-1"));
        typeInto(d, "TxtPemasukanPengeluaran", kind);
        typeInto(d, "TxtKategori", QStringLiteral("Sewa"));
        typeInto(d, "TxtKeterangan", QStringLiteral("Beli selang"));
        QVERIFY(field<QLineEdit>(qPrintable(box))->isEnabled());
        typeInto(d, qPrintable(box), typed);
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, message);
        QCOMPARE(focused(), box);
        QCOMPARE(kasRows().size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(kasRows().at(i).values, before.at(i).values);
        // The box must remain open, so the amount can be corrected without choosing the kind
        // again.
        QVERIFY(field<QLineEdit>(qPrintable(box))->isEnabled());
    }

    void savedRowAndLocking()
    {
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        // Blanks are typed around the number, the category and the note to see which of them are
        // trimmed: the number becomes KAS-7 and the category Listrik, while the note keeps its
        // blanks.
        typeInto(d, "TxtFaktur", QStringLiteral("  KAS-7  "));
        typeInto(d, "TxtPemasukanPengeluaran", QStringLiteral("PENGELUARAN"));
        typeInto(d, "TxtKategori", QStringLiteral(" Listrik "));
        typeInto(d, "TxtKeterangan", QStringLiteral(" Bayar"));
        // Return has to put a line break into the note and not press a button of the dialog. The
        // stored text then is Bayar and PLN on two lines.
        QTest::keyClick(field<QPlainTextEdit>("TxtKeterangan"), Qt::Key_Return);
        QTest::keyClicks(field<QPlainTextEdit>("TxtKeterangan"), QStringLiteral("PLN "));
        typeInto(d, "TxtPengeluaran", QStringLiteral("250000"));
        // Runs when the message appears, before it is answered. Counting the rows at that moment
        // gives 1 only if the row was written before success was announced. The lambda refers to
        // this object, which outlives the seams.
        m_seams.messages->beforeAnswer = [this] {
            // The message comes once the row is there.
            m_journal << QStringLiteral("message, %1 row(s)").arg(kasRows().size());
        };
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        QCOMPARE(shown().at(0).icon, MsgIcon::Information);
        QCOMPARE(shown().at(0).title, QString());
        // The last journal entry is the message with its row count, so a message that came too
        // early would read 0 rows.
        QCOMPARE(m_journal.last(), QStringLiteral("message, 1 row(s)"));
        const QList<StoredCashRow> rows = kasRows();
        QCOMPARE(rows.size(), 1);
        const StoredCashRow &row = rows.at(0);
        QCOMPARE(text(row, Col::Faktur), QStringLiteral("KAS-7"));
        QCOMPARE(text(row, Col::Tanggal), QStringLiteral("2026-12-13 00:00:00"));
        QCOMPARE(text(row, Col::PemasukanPengeluaran), QStringLiteral("PENGELUARAN"));
        QCOMPARE(text(row, Col::Kategori), QStringLiteral("Listrik"));
        QCOMPARE(text(row, Col::Keterangan), QStringLiteral(" Bayar\nPLN "));
        QCOMPARE(text(row, Col::Pemasukan), QStringLiteral("0"));
        QCOMPARE(text(row, Col::Pengeluaran), QStringLiteral("250000"));
        QCOMPARE(text(row, Col::Operator), QStringLiteral("Admin"));
        // The dialog leaves these two columns alone, so they are null in a new row.
        QVERIFY(row.value(Col::Waktu).isNull());
        QVERIFY(row.value(Col::Status).isNull());

        // After a save the entry is closed for changes: both save buttons, the helper buttons and
        // every input are off. Only printing, the font size and closing remain.
        QVERIFY(!field<BubbleButton>("CmdSimpan")->Enabled());
        QVERIFY(!field<BubbleButton>("CmdSimpanEdit")->Enabled());
        QVERIFY(field<BubbleButton>("CmdCetak")->Enabled());
        QCOMPARE(field<BubbleButton>("CmdKeluar")->Caption(), QStringLiteral("Selesai"));
        QVERIFY(!field<BubbleButton>("CmdKodeAuto")->Enabled());
        QVERIFY(!field<BubbleButton>("CmdKategori")->Enabled());
        for (const char *name : {"TxtTanggal", "TxtFaktur", "TxtPemasukanPengeluaran",
                                 "TxtKategori", "TxtKeterangan", "TxtPemasukan",
                                 "TxtPengeluaran"})
            QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
        // The font size stays open, because the voucher can still be printed after the save.
        QVERIFY(field<QComboBox>("TxtUkuranFont")->isEnabled());

        // Saved once: the keys of the save button write nothing more.
        QTest::keyClick(d, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(kasRows().size(), 1);
        QCOMPARE(shown().size(), 1);

        // The voucher prints as often as asked; the row stays.
        PrintRecorder recorder;
        clickAtCentre(d, "CmdCetak");
        clickAtCentre(d, "CmdCetak");
        // Two clicks give two finished documents, so printing does not lock the button.
        QCOMPARE(recorder.finished, 2);
        QVERIFY(recorder.texts(0).contains(QStringLiteral("BUKTI TRANSAKSI KAS")));
        // The amount 250000 is printed with points between the thousands and the ending ,-
        // although points are refused when typed.
        QVERIFY(recorder.texts(0).contains(QStringLiteral("250.000,-")));
        // The voucher shows the number with the blanks as typed, while the row holds the trimmed
        // KAS-7.
        QVERIFY(recorder.texts(0).contains(QStringLiteral("  KAS-7  ")));
    }

    void voucherWithoutPrinterSaysSo()
    {
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        fillIncome(d, QStringLiteral("KAS-1"), QStringLiteral("5000"));
        clickAtCentre(d, "CmdSimpan");
        // Created only after the save, so it takes part in the printing alone. Its failAtOpen text
        // makes the start of the print job fail with that reason.
        PrintRecorder recorder;
        recorder.failAtOpen = QStringLiteral("tidak ada printer");
        clickAtCentre(d, "CmdCetak");
        // The first message is the successful save, the second reports the printer. The failure
        // has to name the reason but must not touch the row, which was stored before.
        QCOMPARE(shown().size(), 2);
        QVERIFY2(shown().at(1).text.contains(QStringLiteral("tidak ada printer")),
                 qPrintable(shown().at(1).text));
        QCOMPARE(recorder.finished, 0);
        QCOMPARE(kasRows().size(), 1);
    }

    void autoNumber()
    {
        // Runs twice at the same fixed time, so both rounds get the same number. Both must be
        // saved: the number need not be unique.
        for (int i = 0; i < 2; ++i) {
            FrmKasInput *d = openAdd();
            QVERIFY(d);
            fillIncome(d, QString(), QStringLiteral("5000"));
            // Something is typed first to show that the button replaces the content of the box and
            // does not add to it.
            typeInto(d, "TxtFaktur", QStringLiteral("bukan ini"));
            clickAtCentre(d, "CmdKodeAuto");
            // The number consists of KAS, the day as day, month and year, and the time: 13
            // December 2026 at 07:05:00 gives 13122026 and 070500.
            QCOMPARE(field<QLineEdit>("TxtFaktur")->text(),
                     QStringLiteral("KAS-13122026-070500"));
            clickAtCentre(d, "CmdSimpan");
            d->close();
            // Deletes the closed dialog before the next round, which would otherwise meet the
            // locked one.
            flushDeletes();
        }
        const QList<StoredCashRow> rows = kasRows();
        QCOMPARE(rows.size(), 2);
        for (const StoredCashRow &row : rows)
            QCOMPARE(text(row, Col::Faktur), QStringLiteral("KAS-13122026-070500"));
    }

    void autoHiddenOnceANumberIsThere()
    {
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        QVERIFY(field<BubbleButton>("CmdKodeAuto")->isVisible());
        typeInto(d, "TxtFaktur", QStringLiteral("KAS-9"));
        // Typing alone does not hide the button. It is decided when the window becomes active, so
        // a user can still replace a number just typed.
        QVERIFY(field<BubbleButton>("CmdKodeAuto")->isVisible());
        // Coming back from the categories dialog is an activation.
        clickAtCentre(d, "CmdKategori");
        auto *categories = Windows::find<FrmKasInputKategori>();
        QVERIFY(categories);
        QVERIFY(QTest::qWaitForWindowActive(categories));
        QVERIFY(!d->isEnabledForInput());
        categories->close();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QVERIFY(d->isEnabledForInput());
        // Waits instead of checking once, because the activation may be handled only after the
        // window already counts as active.
        QTRY_VERIFY(!field<BubbleButton>("CmdKodeAuto")->isVisible());

        d->close();
        flushDeletes();
        QVERIFY(addKas("KAS-1", "PEMASUKAN", "5000", "0", "a"));
        d = openEdit(kasRows().at(0));
        QVERIFY(d);
        // A stored row brings its number along, so the button goes at the first activation,
        // without anything being typed.
        QTRY_VERIFY(!field<BubbleButton>("CmdKodeAuto")->isVisible());
        QVERIFY(field<BubbleButton>("CmdSimpanEdit")->isVisible());
        QVERIFY(!field<BubbleButton>("CmdSimpan")->isVisible());
    }

    void kindHandler_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("incomeOpen");
        QTest::addColumn<bool>("expenseOpen");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QString>("focus");
        const QStringList in{"Sewa", "Jasa"};
        const QStringList out{"Listrik"};
        // The two lists differ in length and content, so a mix-up between income and expense
        // categories cannot pass.
        QTest::newRow("income") << "PEMASUKAN" << true << false << in << "TxtKategori";
        // The kind is recognized whatever its letter case; the expense row with mixed case shows
        // the same.
        QTest::newRow("income, lower case") << "pemasukan" << true << false << in
                                            << "TxtKategori";
        QTest::newRow("expense") << "Pengeluaran" << false << true << out << "TxtKategori";
        // Typed letter by letter, the full kind moved the focus before the blank came.
        QTest::newRow("trailing blank") << "PEMASUKAN " << true << false << QStringList()
                                        << "TxtKategori";
        // Six of the nine letters match no kind, so nothing opens, the list stays empty and the
        // focus does not leave the box in the middle of typing.
        QTest::newRow("partly typed") << "PEMASU" << false << false << QStringList()
                                      << "TxtPemasukanPengeluaran";
    }

    void kindHandler()
    {
        QFETCH(QString, kind);
        QFETCH(bool, incomeOpen);
        QFETCH(bool, expenseOpen);
        QFETCH(QStringList, categories);
        QFETCH(QString, focus);
        for (const char *name : {"Sewa", "Jasa"})
            QVERIFY(insertRow(Tbl::KasKategori1, {{Col::Nilai, name}}));
        QVERIFY(insertRow(Tbl::KasKategori2, {{Col::Nilai, "Listrik"}}));
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        typeInto(d, "TxtPemasukanPengeluaran", kind);
        // After PEMASUKAN the list is filled and the income box open. The blank typed next makes
        // the text match no kind, which empties the list but leaves the box open, as the row with
        // the trailing blank expects.
        auto *kategori = field<QComboBox>("TxtKategori");
        QStringList listed;
        for (int i = 0; i < kategori->count(); ++i)
            listed << kategori->itemText(i);
        QCOMPARE(listed, categories);
        QCOMPARE(field<QLineEdit>("TxtPemasukan")->isEnabled(), incomeOpen);
        QCOMPARE(field<QLineEdit>("TxtPengeluaran")->isEnabled(), expenseOpen);
        QCOMPARE(focused(), focus);
    }

    void kindChangeEmptiesTheOtherAmountAndKeepsTheCategory()
    {
        QVERIFY(insertRow(Tbl::KasKategori2, {{Col::Nilai, "Listrik"}}));
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        typeInto(d, "TxtPemasukanPengeluaran", QStringLiteral("PEMASUKAN"));
        typeInto(d, "TxtKategori", QStringLiteral("Campur"));
        typeInto(d, "TxtPemasukan", QStringLiteral("50000"));
        auto *kind = field<QComboBox>("TxtPemasukanPengeluaran");
        // Setting the index from code does not emit activated(), which Qt sends only for a choice
        // made by the user. The test emits it by hand to reach the dialog's handler.
        kind->setCurrentIndex(1);
        emit kind->activated(1);
        auto *income = field<QLineEdit>("TxtPemasukan");
        QVERIFY(!income->isEnabled());
        // The 50000 typed for the income must be gone, otherwise an amount from a closed box could
        // end up in the row.
        QCOMPARE(income->text(), QString());
        QVERIFY(field<QLineEdit>("TxtPengeluaran")->isEnabled());
        // Campur is in no list and stays in the box, while the choices behind it are already those
        // of the other kind.
        QCOMPARE(field<QComboBox>("TxtKategori")->currentText(), QStringLiteral("Campur"));
        QCOMPARE(field<QComboBox>("TxtKategori")->itemText(0), QStringLiteral("Listrik"));
    }

    void typedKindIsStoredTrimmedInItsCase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        // What is stored is the typed text without outer blanks. The case is kept, although the
        // comparison with the known kinds ignores it.
        QTest::newRow("upper") << "PEMASUKAN" << "PEMASUKAN";
        QTest::newRow("lower") << "pemasukan" << "pemasukan";
        QTest::newRow("blank after") << "PEMASUKAN " << "PEMASUKAN";
    }

    void typedKindIsStoredTrimmedInItsCase()
    {
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        // Fills in a complete income first, which opens the income box and puts 5000 in it; the
        // kind is then typed over.
        fillIncome(d, QStringLiteral("KAS-1"), QStringLiteral("5000"));
        // Retyping the kind leaves the open income box as it was.
        typeInto(d, "TxtPemasukanPengeluaran", kind);
        typeInto(d, "TxtKategori", QStringLiteral("Sewa"));
        clickAtCentre(d, "CmdSimpan");
        const QList<StoredCashRow> rows = kasRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(text(rows.at(0), Col::PemasukanPengeluaran), stored);
        // With a trailing blank the kind still counts as income when saving, so the amount is
        // kept. Compared untrimmed, it would match neither kind.
        QCOMPARE(text(rows.at(0), Col::Pemasukan), QStringLiteral("5000"));
        QCOMPARE(text(rows.at(0), Col::Pengeluaran), QStringLiteral("0"));
    }

    // A stored row whose both amounts reach the boxes: a named kind keeps only its own.
    void editKeepsOnlyTheKindsAmount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("storedKind");
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("expense");
        // Each stored row has 5000 as income and 3000 as expense. Saving it as income turns the
        // expense into 0, and the other way round.
        QTest::newRow("income") << "PEMASUKAN" << "PEMASUKAN" << "5000" << "0";
        QTest::newRow("expense, lower case") << "pengeluaran" << "pengeluaran" << "0"
                                             << "3000";
        // Outer blanks are ignored when the kind is compared and are removed from the stored text,
        // while the mixed case remains.
        QTest::newRow("income with blanks") << " Pemasukan " << "Pemasukan" << "5000" << "0";
        // Neither amount can be called foreign to an unknown kind, so both survive.
        QTest::newRow("other kind keeps both") << "Transfer" << "Transfer" << "5000" << "3000";
    }

    void editKeepsOnlyTheKindsAmount()
    {
        QFETCH(QString, kind);
        QFETCH(QString, storedKind);
        QFETCH(QString, income);
        QFETCH(QString, expense);
        QVERIFY(addKas("KAS-1", kind, "5000", "3000", "campur"));
        FrmKasInput *d = openEdit(kasRows().at(0));
        QVERIFY(d);
        // The opener puts both stored amounts in after the kind handler ran.
        QCOMPARE(field<QLineEdit>("TxtPemasukan")->text(), QStringLiteral("5000"));
        // The amount of the other kind is visible in its box right up to the save. It is the save
        // that drops it, not the opening.
        QCOMPARE(field<QLineEdit>("TxtPengeluaran")->text(), QStringLiteral("3000"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().value(0).text, kSaved);
        const QList<StoredCashRow> rows = kasRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(text(rows.at(0), Col::PemasukanPengeluaran), storedKind);
        QCOMPARE(text(rows.at(0), Col::Pemasukan), income);
        QCOMPARE(text(rows.at(0), Col::Pengeluaran), expense);
    }

    void editChangesOnlyTheRowItWasOpenedFor_data() { kindRows(); }
    void editChangesOnlyTheRowItWasOpenedFor()
    {
        // Two rows with the same number, date, kind and category. They differ in amount, note and
        // time, so an edit that looked for the number alone would hit both.
        QVERIFY(addKas("KAS-2", "PEMASUKAN", "100", "0", "pertama", "Pemasukan",
                       "2026-12-01 09:00:00"));
        QVERIFY(addKas("KAS-2", "PEMASUKAN", "200", "0", "kedua", "Pemasukan",
                       "2026-12-01 10:00:00"));
        FrmKasInput *d = openEdit(kasRows().at(1));
        QVERIFY(d);
        QCOMPARE(field<QPlainTextEdit>("TxtKeterangan")->toPlainText(), QStringLiteral("kedua"));
        QCOMPARE(field<QDateEdit>("TxtTanggal")->date(), QDate(2026, 12, 1));
        // The number itself is changed too, so the save has to find the row by its old values and
        // not by what the box now says.
        typeInto(d, "TxtFaktur", QStringLiteral("KAS-3"));
        typeInto(d, "TxtKeterangan", QStringLiteral("diubah"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().value(0).text, kSaved);
        const QList<StoredCashRow> rows = kasRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(text(rows.at(0), Col::Faktur), QStringLiteral("KAS-2"));
        QCOMPARE(text(rows.at(0), Col::Keterangan), QStringLiteral("pertama"));
        QCOMPARE(text(rows.at(1), Col::Faktur), QStringLiteral("KAS-3"));
        QCOMPARE(text(rows.at(1), Col::Keterangan), QStringLiteral("diubah"));
        QCOMPARE(text(rows.at(1), Col::Pemasukan), QStringLiteral("200"));
        // The row was entered by Budi. Saving an edit puts in the current operator.
        QCOMPARE(text(rows.at(1), Col::Operator), QStringLiteral("Admin"));
        // Columns the dialog does not write keep what they held.
        QCOMPARE(text(rows.at(1), Col::Waktu), QStringLiteral("2026-12-01 10:00:00"));
        // Status and time were given when the row was added for exactly this check: a save that
        // wrote all columns would empty them.
        QCOMPARE(text(rows.at(1), Col::Status), QStringLiteral("Pemasukan"));
    }

    void rowChangedMeanwhileWritesNothing_data() { kindRows(); }
    void rowChangedMeanwhileWritesNothing()
    {
        QVERIFY(addKas("KAS-2", "PEMASUKAN", "100", "0", "pertama"));
        FrmKasInput *d = openEdit(kasRows().at(0));
        QVERIFY(d);
        // Changes the row behind the open dialog. There is one row in the table, so the statement
        // needs no condition.
        RecordSet change;
        QVERIFY(change.open(QStringLiteral("UPDATE Kas SET Keterangan = ?"), {"orang lain"}));
        typeInto(d, "TxtKeterangan", QStringLiteral("punyaku"));
        // The row no longer looks as it did when the dialog read it, so the save must find nothing
        // to update and say so.
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text,
                 QStringLiteral("Data gagal disimpan: Data sudah berubah atau terhapus, "
                                "silakan buka lagi"));
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        // The other user's text wins; it must not be overwritten by punyaku.
        QCOMPARE(text(kasRows().at(0), Col::Keterangan), QStringLiteral("orang lain"));
        // The dialog stays usable after the refusal, so what was typed is not lost to the user.
        QVERIFY(field<BubbleButton>("CmdSimpanEdit")->Enabled());
        QVERIFY(field<QPlainTextEdit>("TxtKeterangan")->isEnabled());
    }

    void refusedWriteShowsNoSuccess()
    {
        // A trigger in SQLite's own syntax makes the database itself refuse the insert. That gets
        // past all checks of the dialog and reaches its handling of a failed write; the text given
        // to RAISE has to come back in the message.
        RecordSet trigger;
        QVERIFY(trigger.open(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON Kas BEGIN "
            "SELECT RAISE(ABORT, 'penyimpanan ditolak'); END")));
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        fillIncome(d, QStringLiteral("KAS-1"), QStringLiteral("5000"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, QStringLiteral("Data gagal disimpan: penyimpanan ditolak"));
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QVERIFY(kasRows().isEmpty());
        QVERIFY(editable());
        // Printing would produce a voucher for a row that does not exist, so it remains off after
        // a failed save.
        QVERIFY(!field<BubbleButton>("CmdCetak")->Enabled());
    }

    void closingRefreshesTheList_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("unsaved") << false;
        QTest::newRow("saved") << true;
    }

    void closingRefreshesTheList()
    {
        QFETCH(bool, save);
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        fillIncome(d, QStringLiteral("KAS-1"), QStringLiteral("5000"));
        if (save)
            clickAtCentre(d, "CmdSimpan");
        else
            QVERIFY(addKas("KAS-LAIN", "PEMASUKAN", "1", "0", "dari tempat lain"));
        // Forgets the opening and any earlier fill, so the journal holds just what closing does.
        m_journal.clear();
        clickAtCentre(d, "CmdKeluar");
        flushDeletes();
        QVERIFY(!dialog());
        // The main window must be switched on before the list is filled, and both happen once.
        QCOMPARE(m_journal.join(","), QStringLiteral("main on,list filled"));
        QCOMPARE(listColumn(m_list, 1),
                 QStringList{save ? QStringLiteral("KAS-1") : QStringLiteral("KAS-LAIN")});
    }

    void noteTakesAtMost250Characters()
    {
        FrmKasInput *d = openAdd();
        QVERIFY(d);
        // 300 characters are typed and the box keeps the first 250. The limit works while typing,
        // so the save has nothing to refuse.
        fillIncome(d, QStringLiteral("KAS-1"), QStringLiteral("5000"), QString(300, 'n'));
        QCOMPARE(field<QPlainTextEdit>("TxtKeterangan")->toPlainText().size(), 250);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(text(kasRows().value(0), Col::Keterangan), QString(250, 'n'));
    }

    // Two entries numbered by Auto within one second share their number; the cash book
    // still edits and deletes each of them alone.
    void entriesSharingAnAutoNumberEditedAndDeletedAlone_data() { kindRows(); }
    void entriesSharingAnAutoNumberEditedAndDeletedAlone()
    {
        FrmKas *list = openCashBook();
        QVERIFY(list);
        const QString number = QStringLiteral("KAS-13122026-070500");
        for (const QString &amount : {QStringLiteral("100000"), QStringLiteral("200000")}) {
            FrmKasInput *d = openEntryBy(list, "CmdTambah");
            QVERIFY(d);
            // The number is left empty here and filled by the button afterwards, while the amounts
            // 100000 and 200000 keep the two entries apart.
            fillIncome(d, QString(), amount);
            clickAtCentre(d, "CmdKodeAuto");
            QCOMPARE(field<QLineEdit>("TxtFaktur")->text(), number);
            QVERIFY(saveAndClose("CmdSimpan"));
        }
        // A snapshot taken before the edit; both later comparisons are made against it.
        const QList<StoredCashRow> saved = kasRows();
        QCOMPARE(saved.size(), 2);
        QCOMPARE(text(saved.at(0), Col::Faktur), number);
        QCOMPARE(text(saved.at(1), Col::Faktur), number);
        QCOMPARE(text(saved.at(0), Col::Pemasukan), QStringLiteral("100000"));
        QCOMPARE(text(saved.at(1), Col::Pemasukan), QStringLiteral("200000"));
        QCOMPARE(listColumn(list, 1), (QStringList{number, number}));
        // Column 5 of the cash book shows the income, and its order tells which row the clicks
        // below will select.
        QCOMPARE(listColumn(list, 5), (QStringList{"100000", "200000"}));

        // The second row's amount changed through Edit; the first keeps every value.
        QVERIFY(clickListRow(list, 1));
        FrmKasInput *d = openEntryBy(list, "CmdRubah");
        QVERIFY(d);
        // The shared number cannot show which row was opened, but the amount can: 200000 is the
        // second one.
        QCOMPARE(field<QLineEdit>("TxtPemasukan")->text(), QStringLiteral("200000"));
        typeInto(d, "TxtPemasukan", QStringLiteral("250000"));
        QVERIFY(saveAndClose("CmdSimpanEdit"));
        // The expected row is the old one with a single value exchanged, so any other column that
        // changed would be found. The position comes from cashColumns(), the order in which the
        // values were read.
        StoredCashRow edited = saved.at(1);
        edited.values[cashColumns().indexOf(QLatin1String(Col::Pemasukan))] =
            QStringLiteral("250000");
        const QList<StoredCashRow> after = kasRows();
        QCOMPARE(after.size(), 2);
        // Read the same way both times, so these values can be compared directly.
        QCOMPARE(after.at(0).values, saved.at(0).values);
        QCOMPARE(text(after.at(1), Col::Pemasukan), QStringLiteral("250000"));
        // The sizes are compared first because the loop reads both lists at the same positions.
        QCOMPARE(after.at(1).values.size(), edited.values.size());
        // Compared as text: the exchanged amount is a text here, while the database may return it
        // as a number.
        for (int c = 0; c < edited.values.size(); ++c)
            QCOMPARE(after.at(1).values.at(c).toString(), edited.values.at(c).toString());
        QCOMPARE(listColumn(list, 5), (QStringList{"100000", "250000"}));

        // The first deleted, Yes at both questions: the edited one stays.
        QVERIFY(clickListRow(list, 0));
        m_seams.messages->shown.clear();
        // Both answers are queued before the click, since the two questions follow each other
        // while it is handled.
        answerNext(m_seams, {MsgAnswer::Yes, MsgAnswer::Yes});
        clickAtCentre(list, "CmdHapus");
        // Two questions and the closing notice.
        QCOMPARE(shown().size(), 3);
        // The question has to show the amount, the only thing that lets a user tell two entries
        // with the same number apart.
        QVERIFY2(shown().at(0).text.contains(QStringLiteral("\r\n100000\r\n")),
                 qPrintable(shown().at(0).text));
        QCOMPARE(shown().at(2).text,
                 number + QStringLiteral(" 13-12-2026 PEMASUKAN Sewa\r\n\r\n"
                                         "Telah berhasil dihapus"));
        const QList<StoredCashRow> left = kasRows();
        QCOMPARE(left.size(), 1);
        // The remaining row is the edited one with all its values, so the deletion did not go by
        // the number alone.
        QCOMPARE(left.at(0).values, after.at(1).values);
        QCOMPARE(listColumn(list, 5), QStringList{"250000"});
    }

    void quotesAndWildcardsStoredAsTyped_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("kategori");
        // Holds the quote that ends a text in SQL and the two wildcards of LIKE, percent for any
        // run of characters and underscore for a single one.
        QTest::newRow("quote, percent, underscore") << "O'Neil 50% a_b" << "O'Neil 50% a_b";
        // The doubled quote must stay doubled and the two dashes must not start a comment. The
        // category consists of wildcards only and, used as a pattern, would match any text of at
        // least one character.
        QTest::newRow("doubled quote and comment") << "it''s -- 100%%; done" << "_%_";
        QTest::newRow("backslash and double quote") << "C:\\kas\\a_b \"x\"" << "Sewa\\'";
    }

    // A note and a category holding the characters a statement or a pattern treats apart
    // are stored, listed and matched again as typed.
    void quotesAndWildcardsStoredAsTyped()
    {
        QFETCH(QString, note);
        QFETCH(QString, kategori);
        // Stored first, the row a pattern of the typed values would match too.
        const auto unlike = [](QString typed) {
            // Exchanges the wildcards for an X: O'Neil 50% a_b becomes O'Neil 50X aXb, which the
            // first text would match as a pattern but does not equal. The argument is taken by
            // value because replace() changes it in place.
            return typed.replace(QLatin1Char('%'), QLatin1Char('X'))
                .replace(QLatin1Char('_'), QLatin1Char('X'));
        };
        // Number, date, amount, kind and operator equal those of the entry saved below, so only
        // note and category can tell the two rows apart.
        QVERIFY(insertRow(Tbl::Kas, {{Col::Faktur, "KAS-Q"},
                                     {Col::Tanggal, "2026-12-13 00:00:00"},
                                     {Col::Kategori, unlike(kategori)},
                                     {Col::Pemasukan, "5000"},
                                     {Col::Pengeluaran, "0"},
                                     {Col::Keterangan, unlike(note)},
                                     {Col::Operator, "admin"},
                                     {Col::PemasukanPengeluaran, "PEMASUKAN"}}));
        FrmKas *list = openCashBook();
        QVERIFY(list);
        FrmKasInput *d = openEntryBy(list, "CmdTambah");
        QVERIFY(d);
        fillIncome(d, QStringLiteral("KAS-Q"), QStringLiteral("5000"), note);
        // Replaces the category that fillIncome() typed.
        typeInto(d, "TxtKategori", kategori);
        QVERIFY(saveAndClose("CmdSimpan"));
        QList<StoredCashRow> rows = kasRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(text(rows.at(1), Col::Keterangan), note);
        QCOMPARE(text(rows.at(1), Col::Kategori), kategori);
        // Column 7 of the cash book is the note and column 4 the category; row 1 is the entry just
        // saved.
        QCOMPARE(listColumn(list, 7).value(1), note);
        QCOMPARE(listColumn(list, 4).value(1), kategori);

        // Opened again from the list and saved with a new amount: that row alone changes.
        QVERIFY(clickListRow(list, 1));
        d = openEntryBy(list, "CmdRubah");
        QVERIFY(d);
        // The text must come back from the list exactly as typed, because the save looks for the
        // row by these values.
        QCOMPARE(field<QPlainTextEdit>("TxtKeterangan")->toPlainText(), note);
        QCOMPARE(field<QComboBox>("TxtKategori")->currentText(), kategori);
        typeInto(d, "TxtPemasukan", QStringLiteral("7000"));
        QVERIFY(saveAndClose("CmdSimpanEdit"));
        rows = kasRows();
        QCOMPARE(rows.size(), 2);
        // The first row must be untouched. If the save compared with LIKE instead of equality, it
        // would have received the new amount of 7000 too.
        QCOMPARE(text(rows.at(0), Col::Keterangan), unlike(note));
        QCOMPARE(text(rows.at(0), Col::Kategori), unlike(kategori));
        QCOMPARE(text(rows.at(0), Col::Pemasukan), QStringLiteral("5000"));
        QCOMPARE(text(rows.at(1), Col::Keterangan), note);
        QCOMPARE(text(rows.at(1), Col::Kategori), kategori);
        QCOMPARE(text(rows.at(1), Col::Pemasukan), QStringLiteral("7000"));
    }
};

QTEST_MAIN(TestCashEntry)
#include "tst_cashentry.moc"
