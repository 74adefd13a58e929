/*
 * Drives the customer list window through its own controls and checks the cells it shows, the
 * messages it raises and the codes left in the database. A test stores its records first, then
 * opens the window, since filling happens at loading, and only then selects, clicks or searches.
 * Answers to message boxes are queued before the click that raises them. init() opens a desk for
 * each data row and cleanup() closes it again, and the helpers reach the window through the list
 * pointer held in that desk. One test instead runs the list inside the main window and hands it to
 * the desk itself.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "MasterDesk.h"

#include "admin/RegionalSettings.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "master/BbPelanggan.h"
#include "master/BbPelangganInput.h"
#include "master/MasterWindows.h"
#include "ui/BubbleButton.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Compared in full, and by two tests: the delete button's and DELETEHAPUS()'s must refuse in the
// same words, so a change of wording belongs here alone.
const QString kRentalRefusal =
    QStringLiteral("Pelanggan ini masih menyewa barang yang belum kembali, tidak bisa dihapus.");
const QString kDebtRefusal =
    QStringLiteral("Pelanggan ini masih mempunyai piutang yang belum lunas, tidak bisa dihapus.");

} // namespace

// The customer list alone; where a case has a kind column, on a MariaDB server too.
class TestCustomerList : public QObject
{
    Q_OBJECT

private:
    // Shared by all helpers below. Its list pointer must be set, by open() or by hand, before
    // column(), select(), search() or clickButton() is used.
    MasterListDesk m_desk{QStringLiteral("daftar_pelanggan"), MariaDbServer::Shared};

    // The cast is unchecked, so the desk's list has to be a BbPelanggan, which is what open() puts
    // there.
    BbPelanggan *customers() const { return static_cast<BbPelanggan *>(m_desk.list); }

    // The defaults let a test name only the column it is about. QVariant() asks for a null column,
    // which the list treats differently from empty text: see the markup cases.
    void addCustomer(const QString &code, const QVariant &name = QStringLiteral("Budi"),
                     const QVariant &address = QStringLiteral("Jl. Mawar 1"),
                     const QVariant &phone = QStringLiteral("0812"),
                     const QVariant &notes = QStringLiteral("langganan"),
                     const QVariant &markup = QStringLiteral("10"))
    {
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                          {{Col::Kode, code}, {Col::Nama, name}, {Col::Alamat, address},
                           {Col::Telpon, phone}, {Col::keterangan, notes},
                           {Col::Markup, markup}}));
    }

    // The window fills its list while it loads.
    BbPelanggan *open()
    {
        // Records stored after this call do not appear until CmdRefresh is clicked. Keeping the
        // window in the desk is what lets the other helpers find it.
        m_desk.list = openListWindow<BbPelanggan>();
        return customers();
    }

    // Columns count from 0: 0 is the running number, 1 the code and 6 the markup, as the cells()
    // test lays them out.
    QStringList column(int k) const { return m_desk.column(k); }
    BubbleButton *button(const char *name) const { return m_desk.button(name); }
    void clickButton(const char *name) { m_desk.click(name); }
    // Rows count from 0 in the order shown, so select(2) among P1 to P5 takes P3.
    void select(int row) { m_desk.select(row); }

    QLabel *information() const
    {
        return m_desk.list->findChild<QLabel *>(QStringLiteral("TxtInformasi"));
    }

    QStringList codesInDatabase() const { return m_desk.storedCodes(); }

    // Types as a user would and starts the search with Return. Empty text sends no letters, just
    // the Return. It shares its name with a test slot, but takes an argument and stands outside
    // the slots, so QtTest does not run it as a test.
    void search(const QString &typed)
    {
        QLineEdit *box = m_desk.list->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }

private slots:
    // Runs before every data row as well as every plain test. The tests compare whole lists of
    // codes, so they count on a customer table with no rows at this point.
    void init() { OPEN_DESK_OR_SKIP(m_desk, customerWindow()); }
    // QtTest calls this after a failed test too, so the desk does not stay open into the next row.
    void cleanup() { m_desk.close(); }

    // The notice of a done delete waits hidden, right of the title.
    void deleteNoticeWaitsHidden()
    {
        open();
        QVERIFY(information());
        QVERIFY(!information()->isVisible());
        QCOMPARE(information()->text(), QStringLiteral("   "));
        // Positions are written in twips, 15 to a pixel: 9960 / 15 is 664 and 120 / 15 is 8.
        QCOMPARE(information()->pos(), QPoint(9960 / 15, 120 / 15));
    }

    // The sizes are pixels. A height of 120 makes 1800 twips, which is how the third row falls
    // below the 2000 in its name.
    void refreshStaysFlushWithTheList_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1200, 700);
        QTest::newRow("narrow") << QSize(500, 400);
        QTest::newRow("lower than 2000 twips") << QSize(900, 120);
        QTest::newRow("tiny") << QSize(150, 100);
    }

    // On a resize only the button's horizontal place may follow the grid's right edge. Its top
    // stays at 240 / 15 = 16 and its size at 49 by 25 pixels, even in a window smaller than the
    // normal layout.
    void refreshStaysFlushWithTheList()
    {
        QFETCH(QSize, size);
        open();
        m_desk.list->resize(size);
        auto *view = m_desk.list->findChild<QTableView *>(QStringLiteral("LV1"));
        BubbleButton *refresh = button("CmdRefresh");
        QCOMPARE(refresh->geometry().right(), view->geometry().right());
        QCOMPARE(refresh->y(), 240 / 15);
        QCOMPARE(refresh->size(), QSize(735 / 15, 375 / 15));
    }

    // The codes go in as 9, b, 10, A. As text 10 comes before 9, because the character 1 sorts
    // before 9; as numbers it would be the other way round. The first column numbers the rows as
    // shown, not as stored.
    void filledAtLoadingCodesOrderedAsText()
    {
        for (const char *code : {"9", "b", "10", "A"})
            addCustomer(QLatin1String(code));
        open();
        QCOMPARE(column(0), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(column(1), QStringList({"10", "9", "A", "b"}));
    }

    // Fixes the order of the seven columns. The null address becomes an empty cell, the line break
    // in the notes is kept, and the markup gains two blanks and a percent sign.
    void cells()
    {
        addCustomer(QStringLiteral("P1"), QStringLiteral("Budi"), QVariant(),
                    QStringLiteral("0812"), QStringLiteral("baris 1\nbaris 2"),
                    QStringLiteral("10"));
        open();
        QCOMPARE(m_desk.list->rows()->cells(0),
                 QStringList({"1", "P1", "Budi", "", "0812", "baris 1\nbaris 2", "10  %"}));
    }

    // The stored text is read as a number from the left: blanks are passed over, so "1 5" gives
    // 15, a comma ends it, so "12,5" gives 12, and text with no leading number gives 0. Null is
    // kept apart from empty text: the first shows nothing, the second 0.
    void markupCells_data()
    {
        addKindColumn();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "fraction") << QVariant(QStringLiteral("12.5")) << "12.5  %";
            // The cell shows the number read, not the stored text, so the last zero of 12.50 is
            // gone.
            newKindRow(kind, "trailing zero") << QVariant(QStringLiteral("12.50")) << "12.5  %";
            newKindRow(kind, "letters") << QVariant(QStringLiteral("abc")) << "0  %";
            newKindRow(kind, "null") << QVariant() << "";
            newKindRow(kind, "empty text") << QVariant(QStringLiteral("")) << "0  %";
            newKindRow(kind, "inner blank") << QVariant(QStringLiteral("1 5")) << "15  %";
            newKindRow(kind, "comma stops") << QVariant(QStringLiteral("12,5")) << "12  %";
            newKindRow(kind, "negative") << QVariant(QStringLiteral("-2.5")) << "-2.5  %";
        }
    }

    void markupCells()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        addCustomer(QStringLiteral("P1"), QStringLiteral("Budi"), QStringLiteral("Jl"),
                    QStringLiteral("0812"), QStringLiteral("x"), stored);
        open();
        QCOMPARE(column(6), QStringList({shown}));
    }

    // The dialog's markup field holds the bare number without the percent sign, read as in the
    // list: 12.50 opens as 12.5 and abc as 0. A null address opens as an empty field.
    void editOpensWithStoredValues_data()
    {
        QTest::addColumn<QVariant>("markup");
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QString>("markupField");
        QTest::addColumn<QString>("addressField");
        // A null markup opens as 10 here, although the list shows an empty cell for it. A stored 0
        // stays 0, so the two must not be mixed up.
        QTest::newRow("null markup") << QVariant() << QVariant(QStringLiteral("Jl")) << "10"
                                     << "Jl";
        QTest::newRow("fraction") << QVariant(QStringLiteral("12.50")) << QVariant() << "12.5"
                                  << "";
        QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << QVariant() << "0" << "";
        QTest::newRow("zero") << QVariant(QStringLiteral("0")) << QVariant() << "0" << "";
    }

    void editOpensWithStoredValues()
    {
        QFETCH(QVariant, markup);
        QFETCH(QVariant, address);
        QFETCH(QString, markupField);
        QFETCH(QString, addressField);
        // A0 takes the first row, so the dialog can show P1 only if it follows the selection made
        // below and not simply the top of the list.
        addCustomer(QStringLiteral("A0"));
        addCustomer(QStringLiteral("P1"), QStringLiteral("Budi"), address,
                    QStringLiteral("0812"), QStringLiteral("baris 1\nbaris 2"), markup);
        open();
        select(1);
        clickButton("CmdRubah");
        BbPelangganInput *d = Windows::find<BbPelangganInput>();
        QVERIFY(d);
        // isVisibleTo() asks whether the button would show together with its dialog, so the check
        // does not depend on the dialog being on the screen.
        QVERIFY(d->findChild<BubbleButton *>(QStringLiteral("CmdSimpanEdit"))->isVisibleTo(d));
        QVERIFY(!d->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))->isVisibleTo(d));
        QCOMPARE(d->TxtKode()->text(), QStringLiteral("P1"));
        QCOMPARE(d->TxtNama()->text(), QStringLiteral("Budi"));
        QCOMPARE(d->TxtAlamat()->text(), addressField);
        QCOMPARE(d->TxtTelpon()->text(), QStringLiteral("0812"));
        QCOMPARE(d->TxtKeterangan()->toPlainText(), QStringLiteral("baris 1\nbaris 2"));
        QCOMPARE(d->TxtMarkup()->text(), markupField);
    }

    // The deleted record's cells stand in the notice for two seconds.
    void deleteShowsWhatWasDeletedForTwoSeconds()
    {
        // Each value carries the record's number, so the notice tells which record it was filled
        // from: row 2 must give P3, Nama 3, Jl. 3 and 0813.
        for (int i = 1; i <= 5; ++i)
            addCustomer(QStringLiteral("P%1").arg(i), QStringLiteral("Nama %1").arg(i),
                        QStringLiteral("Jl. %1").arg(i), QStringLiteral("081%1").arg(i),
                        QStringLiteral("catatan"), QStringLiteral("12.5"));
        open();
        select(2);
        // The delete asks twice, and both boxes are answered while the click is still running. The
        // answers must therefore be queued before it.
        answerNext(m_desk.seams(), {MsgAnswer::Yes, MsgAnswer::Yes});
        clickButton("CmdHapus");
        QCOMPARE(codesInDatabase(), QStringList({"P1", "P2", "P4", "P5"}));
        // The clock starts only after the click has returned, when part of the two seconds may be
        // over. That is why the check below settles for 1900 milliseconds.
        QElapsedTimer shownFor;
        shownFor.start();
        QVERIFY(information()->isVisible());
        // The notice joins code, name, address and phone with single blanks. The notes and the
        // markup are left out.
        QCOMPARE(information()->text(), QStringLiteral("Telah Dihapus: P3 Nama 3 Jl. 3 0813"
                                                       "\r\n\r\nTelah berhasil dihapus"));
        // Shown until its timer ends it, two seconds on.
        QTRY_VERIFY_WITH_TIMEOUT(!information()->isVisible(), 3500);
        QVERIFY(shownFor.elapsed() >= 1900);
        auto *timer = m_desk.list->findChild<QTimer *>(QStringLiteral("TimerInformasi"));
        QVERIFY(timer);
        // Being hidden is not enough: the timer must have stopped as well, or it could go on
        // firing after the notice has gone.
        QVERIFY(!timer->isActive());
    }

    // Null columns must not shorten the notice: the empty address and phone still get their
    // separating blanks, so two blanks follow Budi.
    void deleteOfNullColumnsShowsEmptyParts()
    {
        addCustomer(QStringLiteral("P1"), QStringLiteral("Budi"), QVariant(), QVariant(),
                    QVariant(), QVariant());
        open();
        answerNext(m_desk.seams(), {MsgAnswer::Yes, MsgAnswer::Yes});
        // No row was selected by hand, so Alt+H acts on the first row, which is selected once the
        // list is loaded. The key must lead to the same two questions and the same notice as the
        // button.
        QTest::keyClick(m_desk.list, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(information()->text(),
                 QStringLiteral("Telah Dihapus: P1 Budi  \r\n\r\nTelah berhasil dihapus"));
        QCOMPARE(column(1), QStringList());
    }

    void openBusinessRefusesTheDelete_data()
    {
        addKindColumn();
        // Empty or null cells switch things off: no rentalOf stores no rental, no debtAmount
        // stores no receivable, and an empty refusal means that the delete must go through.
        QTest::addColumn<QString>("rentalOf");
        QTest::addColumn<QVariant>("debtStatus");
        QTest::addColumn<QVariant>("debtAmount");
        QTest::addColumn<QString>("refusal");
        const QVariant none;
        const QVariant amount(QStringLiteral("50000"));
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "open rental") << "P1" << none << none << kRentalRefusal;
            // The rental names the customer as p1 while the record says P1. It still blocks the
            // delete, so the look-up has to ignore letter case.
            newKindRow(kind, "rental in other case") << "p1" << none << none << kRentalRefusal;
            newKindRow(kind, "rental of another") << "P2" << none << none << "";
            newKindRow(kind, "open receivable") << "" << QVariant(QStringLiteral("Belum Lunas"))
                                                << amount << kDebtRefusal;
            // A missing status counts as unpaid: only a status that says Lunas frees the customer
            // while an amount is still owed.
            newKindRow(kind, "receivable without status") << "" << none << amount << kDebtRefusal;
            // The grouping comma must not turn the amount into nothing. Whatever follows the
            // comma, the value is above zero, so the receivable counts as open.
            newKindRow(kind, "receivable as grouped text") << "" << QVariant(QStringLiteral("Belum"))
                                                           << QVariant(QStringLiteral("1,500"))
                                                           << kDebtRefusal;
            newKindRow(kind, "paid receivable") << "" << QVariant(QStringLiteral("Lunas")) << amount
                                                << "";
            // The status is compared without outer blanks and without regard to letter case, so
            // this one equals Lunas.
            newKindRow(kind, "paid, other case and blanks")
                << "" << QVariant(QStringLiteral("  lUNAS ")) << amount << "";
            newKindRow(kind, "nothing left to pay") << "" << QVariant(QStringLiteral("Belum"))
                                                    << QVariant(QStringLiteral("0")) << "";
            // An amount that does not read as a number counts as nothing owed, so the delete goes
            // ahead despite the unpaid status.
            newKindRow(kind, "amount not a number") << "" << QVariant(QStringLiteral("Belum"))
                                                    << QVariant(QStringLiteral("abc")) << "";
        }
    }

    // P1 stands in the first row and is the one the button deletes. P2 is there to show that a
    // neighbour's rental does not matter and that only the chosen record goes.
    void openBusinessRefusesTheDelete()
    {
        QFETCH(QString, rentalOf);
        QFETCH(QVariant, debtStatus);
        QFETCH(QVariant, debtAmount);
        QFETCH(QString, refusal);
        addCustomer(QStringLiteral("P1"));
        addCustomer(QStringLiteral("P2"));
        if (!rentalOf.isEmpty())
            QVERIFY(insertRow(Tbl::DATASEWA, {{Col::Faktur, "F1"},
                                              {Col::PelangganKode, rentalOf},
                                              {Col::BarangKode, "A1"}}));
        if (!debtAmount.isNull())
            QVERIFY(insertRow(Tbl::Piutang, {{Col::Faktur, "F2"}, {Col::PelangganKode, "P1"},
                                             {Col::Piutang, debtAmount},
                                             {Col::Status, debtStatus}}));
        open();
        answerNext(m_desk.seams(), {MsgAnswer::Yes, MsgAnswer::Yes});
        clickButton("CmdHapus");
        if (refusal.isEmpty()) {
            // Two messages are the two questions and no more; success is not told in a further
            // box.
            QCOMPARE(m_desk.seams().messages->shown.size(), 2);
            QCOMPARE(codesInDatabase(), QStringList({"P2"}));
            QCOMPARE(column(1), QStringList({"P2"}));
            return;
        }
        // The refusal comes before the questions: it is the only message, and the queued Yes
        // answers are never asked for.
        QCOMPARE(m_desk.seams().messages->shown.size(), 1);
        QCOMPARE(m_desk.seams().messages->shown.at(0).text, refusal);
        QCOMPARE(m_desk.seams().messages->shown.at(0).icon, MsgIcon::Warning);
        QCOMPARE(codesInDatabase(), QStringList({"P1", "P2"}));
        QCOMPARE(column(1), QStringList({"P1", "P2"}));
        QVERIFY(!information()->isVisible());
    }

    // The search looks into one text joined from the columns without separators. The code is
    // followed by the name, so "2O'B" finds P2, and the name directly by the phone, so "Budi0812"
    // finds P1, although the list shows the address between them.
    void search_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "empty lists all") << "" << QStringList({"P1", "P2", "P3"});
            newKindRow(kind, "quote") << "O'Brien" << QStringList({"P2"});
            newKindRow(kind, "other case") << "o'brien" << QStringList({"P2"});
            newKindRow(kind, "phone") << "0813" << QStringList({"P3"});
            newKindRow(kind, "notes") << "grosir" << QStringList({"P1"});
            // P3 has no name and no notes. In SQL, joining a null makes the whole text null, so
            // nulls must count as empty for this address to be found.
            newKindRow(kind, "address after null columns") << "Melati" << QStringList({"P3"});
            newKindRow(kind, "across code and name") << "2O'B" << QStringList({"P2"});
            newKindRow(kind, "name then phone") << "Budi0812" << QStringList({"P1"});
            // A typed % stands for any run of characters, here for all that lies between the P of
            // the code and Melati.
            newKindRow(kind, "percent is a wildcard") << "P%Melati" << QStringList({"P3"});
            // What is typed is searched with its blanks. The name follows the code directly, so no
            // blank stands before Budi and nothing is found.
            newKindRow(kind, "untrimmed") << " Budi" << QStringList();
            // Two of the customers below have 77 as their markup, so a hit here would mean that
            // the markup had slipped into the searched text.
            newKindRow(kind, "markup not searched") << "77" << QStringList();
            newKindRow(kind, "hint text as typed") << "Cari..." << QStringList();
        }
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        addCustomer(QStringLiteral("P1"), QStringLiteral("Budi"), QStringLiteral("Jl. Mawar"),
                    QStringLiteral("0812"), QStringLiteral("grosir"), QStringLiteral("77"));
        addCustomer(QStringLiteral("P2"), QStringLiteral("O'Brien"), QVariant(), QVariant(),
                    QVariant(), QStringLiteral("77"));
        addCustomer(QStringLiteral("P3"), QVariant(), QStringLiteral("Jl. Melati"),
                    QStringLiteral("0813"), QVariant(), QVariant());
        open();
        // The box drops its hint when it receives the focus, and Qt gives the focus only in an
        // active window. Without the wait the hint would still be there below.
        m_desk.list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_desk.list));
        QLineEdit *box = m_desk.list->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        QCOMPARE(box->text(), QStringLiteral("Cari..."));
        box->setFocus();
        QCOMPARE(box->text(), QString());
        search(typed);
        QCOMPARE(column(1), codes);
        QCOMPARE(column(0).size(), codes.size());
        // Hits are numbered by their place in the result: P3 found alone is number 1, not 3.
        if (!codes.isEmpty())
            QCOMPARE(column(0).first(), QStringLiteral("1"));
    }

    // Walks through one life of the list inside the main window: opened, searched, left for
    // another list, activated again, refreshed and closed. The window must survive the switch with
    // its rows, while the user's rights are read anew.
    void activationKeepsTheSearchAndRereadsRights()
    {
        ProgramState &s = programState();
        s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
        s.BrandWord = QStringLiteral("kelvamorisan");
        s.EditionWord = QStringLiteral("umum");
        RegionalSettings::setLocaleName(QStringLiteral("en_US"));
        registerMasterWindows();
        addCustomer(QStringLiteral("P1"), QStringLiteral("Budi"));
        addCustomer(QStringLiteral("P2"), QStringLiteral("Sari"));
        auto *main = Windows::instance<FrmUtama>();
        main->load();
        main->show();
        main->dispatch(QStringLiteral("pelanggan"));
        auto *list = qobject_cast<BbPelanggan *>(main->findChildWindow(QStringLiteral(
            "BbPelanggan")));
        QVERIFY(list);
        // The main window made this list, not open(), so the desk has to be told of it before the
        // helpers can work.
        m_desk.list = list;
        search(QStringLiteral("Sari"));
        QCOMPARE(column(1), QStringList({"P2"}));
        // Checked before the right is withdrawn, so that the button's absence further down can be
        // put down to the UPDATE.
        QVERIFY(button("CmdHapus")->isVisibleTo(list));
        // Another list must come to the front first, or calling the customer list again would not
        // activate it anew.
        main->dispatch(QStringLiteral("barang"));
        QVERIFY(main->findChildWindow(QStringLiteral("AaBarang")));
        // The rights are read again when the list is next activated.
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERUSER SET pelangganC = 'False'")));
        main->dispatch(QStringLiteral("pelanggan"));
        // The same pointer means the window was brought back and not built again, which is what
        // keeps the searched rows.
        QCOMPARE(main->findChildWindow(QStringLiteral("BbPelanggan")), list);
        QVERIFY(!button("CmdHapus")->isVisibleTo(list));
        QVERIFY(button("CmdTambah")->isVisibleTo(list));
        auto *box = list->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        // The box shows its hint again while the list still holds just the hit. The box therefore
        // does not tell whether the list is narrowed.
        QCOMPARE(box->text(), QStringLiteral("Cari..."));
        QCOMPARE(column(1), QStringList({"P2"}));
        clickButton("CmdRefresh");
        QCOMPARE(column(1), QStringList({"P1", "P2"}));
        QCOMPARE(box->text(), QStringLiteral("Cari..."));
        // Closing unloads the list; the next opening loads it afresh.
        QTest::keyClick(list, Qt::Key_K, Qt::ControlModifier);
        // The list is about to be destroyed by flushDeletes(), so the desk must let go of the
        // pointer before that.
        m_desk.list = nullptr;
        flushDeletes();
        QVERIFY(!main->findChildWindow(QStringLiteral("BbPelanggan")));
        closeWindows({QStringLiteral("FrmUtama")});
    }

    // The delete without questions that no control starts: the selected customer goes at
    // once, unless the same refusals as the list's delete hold; the list is refilled.
    void deleteWithoutQuestions_data()
    {
        QTest::addColumn<QString>("stillOpen"); // under P2's code
        QTest::addColumn<QString>("refusal");
        QTest::newRow("nothing open") << "" << "";
        QTest::newRow("open rental") << "rental" << kRentalRefusal;
        QTest::newRow("open receivable") << "receivable" << kDebtRefusal;
    }

    void deleteWithoutQuestions()
    {
        QFETCH(QString, stillOpen);
        QFETCH(QString, refusal);
        for (const char *code : {"P1", "P2", "P3"})
            addCustomer(QLatin1String(code));
        // The rental is stored under p2 and the customer under P2, so this delete too must ignore
        // letter case when it looks for open business.
        if (stillOpen == QLatin1String("rental"))
            QVERIFY(insertRow(Tbl::DATASEWA, {{Col::Faktur, "F1"}, {Col::PelangganKode, "p2"},
                                              {Col::BarangKode, "A1"}}));
        if (stillOpen == QLatin1String("receivable"))
            QVERIFY(insertRow(Tbl::Piutang, {{Col::Faktur, "F2"}, {Col::PelangganKode, "P2"},
                                             {Col::Piutang, "50000"},
                                             {Col::Status, "Belum Lunas"}}));
        open();
        select(1);
        // No answers are queued, because this delete must not ask. The one message counted below
        // is either the refusal or the news that the record is gone.
        customers()->DELETEHAPUS();
        QCOMPARE(m_desk.seams().messages->shown.size(), 1);
        const MessageRequest told = m_desk.seams().messages->shown.at(0);
        if (!refusal.isEmpty()) {
            QCOMPARE(told.text, refusal);
            QCOMPARE(told.icon, MsgIcon::Warning);
            QCOMPARE(codesInDatabase(), QStringList({"P1", "P2", "P3"}));
            QCOMPARE(column(1), QStringList({"P1", "P2", "P3"}));
            return;
        }
        QCOMPARE(told.text, QStringLiteral("Data berhasil dihapus    "));
        QCOMPARE(told.title, QStringLiteral(" "));
        QCOMPARE(told.buttons, MsgButtons::Ok);
        QCOMPARE(codesInDatabase(), QStringList({"P1", "P3"}));
        // Refilled: numbered again from 1, not 1 and 3.
        QCOMPARE(column(0), QStringList({"1", "2"}));
        QCOMPARE(column(1), QStringList({"P1", "P3"}));
        // Success is told in a box here, so the timed notice of the button's delete must stay
        // hidden.
        QVERIFY(!information()->isVisible());
    }

    void deleteWithoutQuestionsReportsAFailure()
    {
        addCustomer(QStringLiteral("P1"));
        open();
        // The trigger makes SQLite itself abort the delete with the text "locked". The failure
        // thus comes from the database, and its text must reach the user.
        QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER nodel BEFORE DELETE ON MASTERPELANGGAN "
                                          "BEGIN SELECT RAISE(ABORT, 'locked'); END")));
        customers()->DELETEHAPUS();
        QCOMPARE(m_desk.seams().messages->shown.size(), 1);
        QCOMPARE(m_desk.seams().messages->shown.at(0).title, QStringLiteral("Gagal"));
        QVERIFY(m_desk.seams().messages->shown.at(0).text.contains(QStringLiteral("locked")));
        QCOMPARE(codesInDatabase(), QStringList({"P1"}));
        QCOMPARE(column(1), QStringList({"P1"}));

        // Nothing selected in an empty list: nothing happens.
        QVERIFY(executeSql(QStringLiteral("DROP TRIGGER nodel")));
        // The trigger had to be dropped first, or it would abort this statement as well. The
        // window knows nothing of the change until the refresh.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM MASTERPELANGGAN")));
        clickButton("CmdRefresh");
        customers()->DELETEHAPUS();
        // The messages are not cleared between the two halves, so a count that stays at 1 means
        // the second call was silent.
        QCOMPARE(m_desk.seams().messages->shown.size(), 1);
    }
};

// The test class stands in a .cpp file, so moc's output has to be included here for its slots to
// be known.
QTEST_MAIN(TestCustomerList)
#include "tst_customerlist.moc"
