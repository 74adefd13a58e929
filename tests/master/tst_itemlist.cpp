/*
 * Drives the item list window by its keys, buttons, filters and search box, and compares what
 * comes out: the rows shown, the codes left in the database, the messages asked and the page
 * printed. The cases share one desk, which init() opens and cleanup() closes around every data
 * row, and which holds the list window under test. A case normally stores its items with
 * addItem(), shows the list with open(), acts on it and then reads column() and the desk's
 * recorded messages. Items must be stored before open() to be in the first fill; a later one
 * appears only after a refill. Answers to questions must likewise be queued before the action that
 * asks them.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "MasterDesk.h"
#include "PrintRecorder.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "labels/FrmKatalogBarcode.h"
#include "labels/LabelWindows.h"
#include "master/AaBarang.h"
#include "master/AaBarangInput.h"
#include "ui/BubbleButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

// The item list alone; where a case has a kind column, on a MariaDB server too.
class TestItemList : public QObject
{
    Q_OBJECT

private:
    // Holds the list pointer that items() and open() work on, so a case has one list at a time.
    MasterListDesk m_desk{QStringLiteral("daftar_barang"), MariaDbServer::Shared};

    // One price goes into both price columns, so a case that stores 12.50 sees 12.5 twice. The
    // renter is NULL unless given. A failed insert is recorded as a failure, but QVERIFY returns
    // from this helper only, so the calling case runs on.
    void addItem(const QString &code, const QVariant &name = QStringLiteral("Tabung"),
                 const QVariant &status = QStringLiteral("Ready"),
                 const QVariant &isi = QStringLiteral("Vedaruz"),
                 const QVariant &price = QStringLiteral("75000"),
                 const QVariant &renter = QVariant())
    {
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, code}, {Col::Nama, name}, {Col::Status, status},
                           {Col::Isi, isi}, {Col::HargaPokok, price}, {Col::HargaJual, price},
                           {Col::PelangganKode, renter}}));
    }

    void setRights(const QVariant &add, const QVariant &edit, const QVariant &remove)
    {
        QVERIFY(m_desk.setRights(add, edit, remove));
    }

    // The cast is unchecked. It holds because this class puts nothing but an AaBarang into the
    // desk's list.
    AaBarang *items() const { return static_cast<AaBarang *>(m_desk.list); }
    // Cases read the rows straight after this call, so the first fill has to be done when it
    // returns. The case about the delayed first fill therefore builds its window itself.
    AaBarang *open()
    {
        m_desk.list = openListWindow<AaBarang>(true);
        return items();
    }

    QStringList column(int k) const { return m_desk.column(k); }
    BubbleButton *button(const char *name) const { return m_desk.button(name); }
    QStringList codesInDatabase() const { return m_desk.storedCodes(); }
    void clickButton(const char *name) { m_desk.click(name); }

private slots:
    // The barcode sheet is another subsystem's window, reached through its registration.
    void initTestCase() { registerLabelWindows(); }

    // Qt Test runs this before every data row. The cases store the same codes again, A1 above all,
    // and compare whole columns, so each row needs an item table without the items of the row
    // before.
    void init() { OPEN_DESK_OR_SKIP(m_desk, itemWindow()); }

    // Runs after a failed case too. The label sheet is a window of its own, not the desk's list,
    // so it is closed by name; left open, it would still be there for the next case.
    void cleanup()
    {
        closeWindows({QStringLiteral("FrmKatalogBarcode")});
        m_desk.close();
    }

    void deleteQuestionsListEightCellsAsShown()
    {
        // The renter is filled in while the status is Ready and no rental row exists. The item can
        // still be deleted, so a renter code by itself is no ground for refusal.
        addItem(QStringLiteral("A1"), QStringLiteral("Tabung"), QStringLiteral("Ready"),
                QStringLiteral("Vedaruz"), QStringLiteral("12.50"), QStringLiteral("PLG01"));
        open();
        // Both questions are asked while keyClick() is still running, so the answers must be
        // waiting before the key is sent.
        answerNext(m_desk.seams(), {MsgAnswer::Yes, MsgAnswer::Yes});
        QTest::keyClick(items(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(m_desk.shown().size(), 2);
        // The cells follow the list's columns 1 to 8: code, name, contents, two prices, status,
        // renter and an empty eighth. That empty cell still gets its line end, which is why three
        // line ends follow the one after PLG01. The stored 12.50 appears as 12.5, as the list
        // shows it.
        QCOMPARE(m_desk.shown().at(0).text,
                 QStringLiteral("Apakah anda yakin akan menghapus data berikut:\r\n\r\n"
                                "A1\r\nTabung\r\nVedaruz\r\n12.5\r\n12.5\r\nReady\r\n"
                                "PLG01\r\n\r\n\r\n\r\n"
                                "Jika yakin HAPUS silakan klik YES\r\n\r\n"));
        QCOMPARE(m_desk.shown().at(1).text,
                 QStringLiteral("Jika anda betul-betul yakin hapus, silakan klik Yes"));
        // With No as the default in both questions, pressing Enter through them deletes nothing.
        for (const MessageRequest &question : m_desk.shown()) {
            QCOMPARE(question.title, QStringLiteral("Hapus"));
            QCOMPARE(question.buttons, MsgButtons::YesNo);
            QCOMPARE(question.icon, MsgIcon::Question);
            QCOMPARE(question.defaultAnswer, MsgAnswer::No);
        }
        // The row must be gone from the table and from the list as well, without a refresh by the
        // case.
        QVERIFY(codesInDatabase().isEmpty());
        QCOMPARE(items()->rows()->rowCount(), 0);
    }

    void delayedFirstFillRefillsListAndStatusFilter()
    {
        // Built and shown directly instead of through open(), so that the case can act between the
        // loading of the window and the first fill by its timer.
        m_desk.list = new AaBarang;
        m_desk.list->show();
        auto *status = items()->findChild<QComboBox *>(QStringLiteral("TxtStatus"));
        QCOMPARE(status->count(), 1); // SEMUA alone: the table is empty at loading
        addItem(QStringLiteral("A1"), QStringLiteral("Tabung"), QStringLiteral("Servis"));
        // Set before the timer fires: the fill then looks for Out, while the only item stored has
        // the status Servis.
        status->setEditText(QStringLiteral("Out"));
        // Waiting here runs the event loop, which lets the timer fire. The second entry is the
        // sign that the fill has read the item stored after loading.
        QTRY_COMPARE(status->count(), 2);
        QCOMPARE(status->itemText(1), QStringLiteral("Servis"));
        QCOMPARE(status->currentText(), QStringLiteral("SEMUA"));
        // The fill ran before the filter was set back, with the text it had then.
        QCOMPARE(items()->rows()->rowCount(), 0);
        auto *firstFill = items()->findChild<QTimer *>(QStringLiteral("TimerIsiLV1Load"));
        QVERIFY(firstFill);
        QVERIFY(!firstFill->isActive()); // it fired, once only
        // Gives any further pending fill a chance to run; the entries must not be added twice.
        QCoreApplication::processEvents();
        QCOMPARE(status->count(), 2);
        // The filter reads SEMUA by now, so this fill shows the item that the first one left out.
        clickButton("CmdRefresh");
        QCOMPARE(column(1), QStringList({"A1"}));
    }

    void refusedDeletes_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("rented");
        // Each ground for refusal is tried alone on every kind of database: status Out without a
        // rental row, then a rental row with status Ready.
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "out") << "Out" << false;
            newKindRow(kind, "open rental") << "Ready" << true;
        }
    }

    void refusedDeletes()
    {
        QFETCH(QString, status);
        QFETCH(bool, rented);
        addItem(QStringLiteral("A1"), QStringLiteral("Tabung"), status);
        // Only the invoice and the item code are stored; a rental row with its other columns unset
        // already counts as open.
        if (rented)
            QVERIFY(insertRow(Tbl::DATASEWA, {{Col::Faktur, "F1"}, {Col::BarangKode, "A1"}}));
        open();
        // Two answers are queued though one warning is expected. If the refusal failed to come,
        // the delete could run through both questions and the checks below would show it.
        answerNext(m_desk.seams(), {MsgAnswer::Yes, MsgAnswer::Yes});
        clickButton("CmdHapus");
        QCOMPARE(m_desk.shown().size(), 1);
        QCOMPARE(m_desk.shown().at(0).icon, MsgIcon::Warning);
        QCOMPARE(codesInDatabase(), QStringList({"A1"}));
        QCOMPARE(column(1), QStringList({"A1"}));
    }

    // A fill that fails keeps the rows shown, instead of showing none or the rows read
    // before a break as the whole list, and says why: the connection lost only when it is.
    void fillBrokenOffKeepsTheRowsShown_data()
    {
        addBrokenFillRows();
    }

    void fillBrokenOffKeepsTheRowsShown()
    {
        QFETCH(bool, outage);
        QFETCH(QString, title);
        QFETCH(QString, text);
        for (const char *code : {"A1", "A2", "A3", "A4"})
            addItem(QLatin1String(code));
        open();
        QCOMPARE(column(1), QStringList({"A1", "A2", "A3", "A4"}));
        // Stored after the list was filled, and sorted before A1. If any part of the new reading
        // reached the list, A0 would be its first row, so its absence at the end shows that the
        // old rows were kept.
        addItem(QStringLiteral("A0"));
        const QString file = m_desk.database().folder()->databaseFile();
        // The branch without an outage uses SQLite's abs(), which raises an overflow error for the
        // smallest 64-bit integer, as that has no positive counterpart. The number is written as
        // -9223372036854775807 - 1 because 9223372036854775808 alone does not fit an integer and
        // would be read as a floating-point value. A VIRTUAL column is computed on reading, so the
        // ALTER succeeds and the error waits for the row of A3.
        if (outage) {
            // The file's share went away: the connection is closed and cannot open again.
            driverDatabase(*mainConnection()).close();
            // The connection has to be closed first: some systems refuse to rename an open file,
            // and on others the open handle would go on reading it under its new name.
            QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        } else {
            // Reading the row of A3 fails, after A0, A1 and A2 have been read.
            QVERIFY(executeSql(QStringLiteral(
                "ALTER TABLE MASTERBARANG ADD COLUMN Rusak AS "
                "(abs(CASE WHEN Kode = 'A3' THEN -9223372036854775807 - 1 ELSE 0 END)) "
                "VIRTUAL")));
        }
        clickButton("CmdRefresh");
        // Put back before the comparisons, since a failing one returns at once and would leave the
        // file under the other name.
        if (outage)
            QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        QCOMPARE(m_desk.shown().size(), 1);
        QCOMPARE(m_desk.shown().at(0).title, title);
        QCOMPARE(m_desk.shown().at(0).text, text.arg(file));
        QCOMPARE(column(1), QStringList({"A1", "A2", "A3", "A4"}));
    }

    // Adding while the file is away opens no dialog that could save nothing, and says why;
    // once the file is back the connection opens again and the dialog opens.
    void addWhileTheFileIsAwaySaysWhy()
    {
        open();
        const QString file = m_desk.database().folder()->databaseFile();
        // Closing here makes the click on CmdTambah need a new connection, which the renamed file
        // then prevents.
        driverDatabase(*mainConnection()).close();
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        clickButton("CmdTambah");
        QVERIFY(!Windows::find<AaBarangInput>());
        QCOMPARE(m_desk.shown().size(), 1);
        QCOMPARE(m_desk.shown().at(0).title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(m_desk.shown().at(0).text,
                 QStringLiteral("koneksi ke database terputus: file database %1 tidak bisa "
                                "dipakai: file database tidak ada")
                     .arg(mainConnection()->sqliteFile()));
        QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        // Nothing in the case opens the connection again; this click has to do it. The message
        // count stays at 1, so the second attempt adds no complaint.
        clickButton("CmdTambah");
        QVERIFY(Windows::find<AaBarangInput>());
        QCOMPARE(m_desk.shown().size(), 1);
        QVERIFY(mainConnection()->isOpen());
    }

    // The database file removed while the program runs: the list opened next says why in
    // the shop's words.
    void fileRemovedWhileRunningIsSaid()
    {
        open();
        const QString file = m_desk.database().folder()->databaseFile();
        items()->close();
        // Carries out the pending deletions, so that the first window is gone before the next list
        // is opened.
        flushDeletes();
        // The case does not close the connection itself, so the program has to notice the missing
        // file on its own.
        QVERIFY(QFile::remove(file));
        open();
        // The message may come only after open() has returned, hence the wait. How many come is
        // left open, but each one must have this title and text.
        QTRY_VERIFY(!m_desk.shown().isEmpty());
        const qsizetype shown = m_desk.shown().size();
        for (qsizetype k = 0; k < shown; ++k) {
            QCOMPARE(m_desk.shown().at(k).title, QStringLiteral("Koneksi Gagal"));
            QCOMPARE(m_desk.shown().at(k).text,
                     QStringLiteral("koneksi ke database terputus: file database %1 tidak bisa "
                                    "dipakai: file database tidak ada")
                         .arg(file));
        }
    }

    // The list's keys act from its filters as from its search box.
    void addKeyInAFilterOpensTheDialog()
    {
        open();
        QLineEdit *filter =
            items()->findChild<QComboBox *>(QStringLiteral("TxtStatus"))->lineEdit();
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_T, Qt::ControlModifier);
        AaBarangInput *dialog = Windows::find<AaBarangInput>();
        QVERIFY(dialog);
        // isVisibleTo() asks whether the button would show once the dialog does, so the answer
        // does not depend on the dialog being on the screen already.
        QVERIFY(dialog->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))
                    ->isVisibleTo(dialog));
    }

    void searchOverNullColumnsIgnoresFilters_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // Case is ignored, so "ready" finds the status Ready, and a part is enough, so "PLG" finds
        // PLG01. "Nitrogen" is stored as the contents of B2 and still finds nothing, as the search
        // leaves that column out.
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "status") << "ready" << QStringList({"A1", "B2"});
            newKindRow(kind, "renter") << "PLG" << QStringList({"C3"});
            newKindRow(kind, "empty") << "" << QStringList({"A1", "B2", "C3"});
            newKindRow(kind, "contents not searched") << "Nitrogen" << QStringList();
        }
    }

    void searchOverNullColumnsIgnoresFilters()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        // The three items have NULL in different places: the name of A1, the renter of A1 and B2,
        // the contents and prices of C3. A NULL in one column must not hide a match in another.
        addItem(QStringLiteral("A1"), QVariant(), QStringLiteral("Ready"));
        addItem(QStringLiteral("B2"), QStringLiteral("Tabung"), QStringLiteral("Ready"),
                QStringLiteral("Nitrogen"));
        addItem(QStringLiteral("C3"), QStringLiteral("Tabung"), QStringLiteral("Out"),
                QVariant(), QVariant(), QStringLiteral("PLG01"));
        open();
        // The filter leaves C3 alone in the list. When "ready" then finds A1 and B2, the search
        // must have passed over the filter.
        items()->findChild<QComboBox *>(QStringLiteral("TxtStatus"))->setEditText(
            QStringLiteral("Out"));
        items()->IsiLV1();
        QCOMPARE(column(1), QStringList({"C3"}));
        QLineEdit *search = items()->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        search->setText(QStringLiteral("Cari..."));
        search->setFocus();
        // Sent by hand because setFocus() brings a focus event only in an active window, and it is
        // this event that clears the prompt "Cari...".
        QApplication::sendEvent(search, new QFocusEvent(QEvent::FocusIn));
        QCOMPARE(search->text(), QString());
        QTest::keyClicks(search, typed);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(column(1), codes);
        // The search ignores the filter but leaves its text standing.
        QCOMPARE(items()->findChild<QComboBox *>(QStringLiteral("TxtStatus"))->currentText(),
                 QStringLiteral("Out"));
    }

    void statusFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("SEMUA") << "SEMUA" << QStringList({"A1", "B2", "C3", "D4"});
        // For the word SEMUA, case and surrounding blanks do not count. Any other text is compared
        // with its blanks, so "Ready " in the last row finds nothing, though "ready" finds two
        // items.
        QTest::newRow("semua blanks") << "  sEmUa " << QStringList({"A1", "B2", "C3", "D4"});
        QTest::newRow("Out") << "Out" << QStringList({"C3"});
        QTest::newRow("other case") << "ready" << QStringList({"A1", "B2"});
        // An empty filter is a value of its own, not a missing one: it picks D4, whose status is
        // the empty string.
        QTest::newRow("empty") << "" << QStringList({"D4"});
        QTest::newRow("blanks kept") << "Ready " << QStringList();
    }

    void statusFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, codes);
        addItem(QStringLiteral("A1"));
        addItem(QStringLiteral("B2"));
        addItem(QStringLiteral("C3"), QStringLiteral("Tabung"), QStringLiteral("Out"));
        addItem(QStringLiteral("D4"), QStringLiteral("Tabung"), QStringLiteral(""));
        // An item with an empty code is stored but expected in no row, not even under SEMUA.
        addItem(QStringLiteral(""));
        open();
        auto *status = items()->findChild<QComboBox *>(QStringLiteral("TxtStatus"));
        status->setFocus();
        status->lineEdit()->selectAll();
        QTest::keyClicks(status->lineEdit(), filter);
        // keyClicks() with an empty string types nothing and would leave the selected old text in
        // place, so the text is emptied directly.
        if (filter.isEmpty())
            status->setEditText(QString());
        // Typing a status does not refill the list, so the fill is called here.
        items()->IsiLV1();
        QCOMPARE(column(1), codes);
    }

    void contentsFilterRefillsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // The whole value must match, so four letters of Vedaruz find nothing. The empty result
        // also shows that a refill took place, as both items were listed on opening.
        QTest::newRow("prefix") << "Veda" << QStringList();
        QTest::newRow("whole") << "Vedaruz" << QStringList({"A1"});
        QTest::newRow("other case") << "vedaruz" << QStringList({"A1"});
        QTest::newRow("semua") << "semua" << QStringList({"A1", "B2"});
    }

    void contentsFilterRefillsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        addItem(QStringLiteral("A1"));
        addItem(QStringLiteral("B2"), QStringLiteral("Tabung"), QStringLiteral("Ready"),
                QStringLiteral("Nitrogen"));
        open();
        auto *isi = items()->findChild<QComboBox *>(QStringLiteral("TxtIsi"));
        QCOMPARE(isi->count(), 3); // SEMUA and the two stored values
        // Typed with the focus in an active window, where a completer would act.
        items()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(items()));
        isi->lineEdit()->setFocus();
        isi->lineEdit()->clear();
        // The list follows each key, and the last text decides: "Vedaru" matches nothing, and the
        // final "z" brings A1 back.
        QTest::keyClicks(isi->lineEdit(), typed);
        // An entry completed from the drop-down list would show here, as "Veda" turned into
        // "Vedaruz".
        QCOMPARE(isi->currentText(), typed);
        QCOMPARE(column(1), codes); // no explicit refill: the typing refilled
    }

    void typedStatusWaitsForTheNextFill_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("afterRefresh");
        QTest::newRow("whole entry") << "Out" << QStringList({"C3"});
        QTest::newRow("other case") << "out" << QStringList({"C3"});
        // The text must stay "Rea" and match nothing; completed to Ready, it would show A1.
        QTest::newRow("prefix of an entry") << "Rea" << QStringList();
    }

    void typedStatusWaitsForTheNextFill()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, afterRefresh);
        addItem(QStringLiteral("A1"));
        addItem(QStringLiteral("C3"), QStringLiteral("Tabung"), QStringLiteral("Out"));
        open();
        items()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(items()));
        auto *status = items()->findChild<QComboBox *>(QStringLiteral("TxtStatus"));
        status->lineEdit()->setFocus();
        status->lineEdit()->selectAll();
        QTest::keyClicks(status->lineEdit(), typed);
        // Return and the move to the search box both finish the edit. Neither may refill the list,
        // which still shows both items afterwards.
        QTest::keyClick(status->lineEdit(), Qt::Key_Return);
        items()->findChild<QLineEdit *>(QStringLiteral("TxtCari"))->setFocus();
        QCOMPARE(status->currentText(), typed);
        QCOMPARE(column(1), QStringList({"A1", "C3"}));
        clickButton("CmdRefresh");
        QCOMPARE(column(1), afterRefresh);
    }

    void choosingAFilterEntryRefills_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("status") << "TxtStatus" << "Out" << QStringList({"C3"});
        QTest::newRow("contents") << "TxtIsi" << "Nitrogen" << QStringList({"C3"});
    }

    void choosingAFilterEntryRefills()
    {
        QFETCH(QString, filter);
        QFETCH(QString, entry);
        QFETCH(QStringList, codes);
        addItem(QStringLiteral("A1"));
        // C3 differs from A1 in status and in contents, so the same two items serve both filters.
        addItem(QStringLiteral("C3"), QStringLiteral("Tabung"), QStringLiteral("Out"),
                QStringLiteral("Nitrogen"));
        open();
        items()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(items()));
        auto *combo = items()->findChild<QComboBox *>(filter);
        QCOMPARE(combo->currentText(), QStringLiteral("SEMUA"));
        // Typed and left first, so that the choice follows a finished edit.
        combo->lineEdit()->setFocus();
        // Return in the field finishes the edit without changing SEMUA.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        const int at = combo->findText(entry);
        // Entry 0 is SEMUA and -1 means not found, so a stored value must be above 0.
        QVERIFY(at > 0);
        // The entry is clicked in the opened popup because QComboBox reports activated() only for
        // a choice by the user; setCurrentIndex() would bypass a refill tied to that signal.
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        // The entry's rectangle is reliable only once the popup is on the screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect item = view->visualRect(combo->model()->index(at, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(combo->currentText(), entry);
        QCOMPARE(column(1), codes);
    }

    void ownControlsKeepTheirPlaces_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("large") << QSize(900, 600);
        QTest::newRow("small") << QSize(100, 100);
    }

    void ownControlsKeepTheirPlaces()
    {
        QFETCH(QSize, size);
        open(); // 900 x 600 first
        items()->resize(size);
        // The positions are fixed and the same for both sizes, so the controls neither move nor
        // shrink with the window. In the row of filters, TxtIsi runs from 200 for 153 pixels to
        // 353, and TxtStatus starts 7 further on, at 360.
        QCOMPARE(button("CmdRefresh")->geometry(), QRect(528, 16, 65, 25));
        QCOMPARE(button("CmdEksportFilter")->geometry(), QRect(600, 24, 97, 17));
        QCOMPARE(items()->findChild<QComboBox *>(QStringLiteral("TxtIsi"))->geometry(),
                 QRect(200, 16, 153, 24));
        QCOMPARE(items()->findChild<QComboBox *>(QStringLiteral("TxtStatus"))->geometry(),
                 QRect(360, 16, 153, 24));
    }

    void prices_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // NULL and the empty string differ: NULL gives an empty cell, the empty string gives 0.
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << "0";
        QTest::newRow("fraction") << QVariant(QStringLiteral("12.50")) << "12.5";
        QTest::newRow("whole") << QVariant(QStringLiteral("75000")) << "75000";
        // Reading stops at the comma, so "1,500" comes out as 1 and not as 1500.
        QTest::newRow("grouped") << QVariant(QStringLiteral("1,500")) << "1";
    }

    void prices()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        addItem(QStringLiteral("A1"), QStringLiteral("Tabung"), QStringLiteral("Ready"),
                QStringLiteral("Vedaruz"), stored);
        open();
        // addItem() stores the value in both price columns, so both must show it alike.
        QCOMPARE(column(4), QStringList({shown}));
        QCOMPARE(column(5), QStringList({shown}));
    }

    void rentedOutShowsRenter()
    {
        addItem(QStringLiteral("A1"), QStringLiteral("Tabung"), QStringLiteral("Out"),
                QStringLiteral("Vedaruz"), QStringLiteral("1"), QStringLiteral("PLG01"));
        open();
        // Only the item row is stored. Column 7 shows the renter code from it, and column 8 stays
        // empty.
        QCOMPARE(column(7), QStringList({"PLG01"}));
        QCOMPARE(column(8), QStringList({""}));
    }

    // Started by no control: the selected row's code goes to the label sheet, shown.
    void selectedCodeOnTheLabelSheet()
    {
        for (const char *code : {"A1", "B22", "C3"})
            addItem(QLatin1String(code), QStringLiteral("Tabung ") + QLatin1String(code));
        open();
        // Rows count from 0, so index 1 is the second item, B22. A code other than the first shows
        // that the selection decides and not the top of the list.
        items()->findChild<QTableView *>(QStringLiteral("LV1"))
            ->setCurrentIndex(items()->rows()->index(1, 0));
        items()->TampilkanBarcode();
        FrmKatalogBarcode *sheet = FrmKatalogBarcode::openSheet();
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QCOMPARE(sheet->codeBox()->currentText(), QStringLiteral("B22"));
        QVERIFY(sheet->isVisible());

        // Another row: the same sheet, given the new code.
        items()->findChild<QTableView *>(QStringLiteral("LV1"))
            ->setCurrentIndex(items()->rows()->index(2, 0));
        items()->TampilkanBarcode();
        // Comparing the pointers shows that the open sheet was used again instead of a second one
        // being made.
        QCOMPARE(FrmKatalogBarcode::openSheet(), sheet);
        QCOMPARE(sheet->codeBox()->currentText(), QStringLiteral("C3"));
        QVERIFY(m_desk.shown().isEmpty());
    }

    // The rows shown, after the question, as a book list under "LAPORAN DATA BUKU".
    void rowsShownPrintAsABookList_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes prints") << true;
        QTest::newRow("no prints nothing") << false;
    }

    void rowsShownPrintAsABookList()
    {
        QFETCH(bool, yes);
        // The three values of the Header row become the top lines of the page, in this order.
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"}, {Col::Nilai01, "Toko Gas"},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, "Bandung"}}));
        addItem(QStringLiteral("A1"), QStringLiteral("Tabung Elpiji"));
        addItem(QStringLiteral("A2"), QStringLiteral("Tabung Oksigen"), QStringLiteral("Out"),
                QStringLiteral("Oksigen"));
        // Does not contain the word searched for, so it must be missing from the print as well as
        // from the list.
        addItem(QStringLiteral("B1"), QStringLiteral("Regulator"));
        open();
        // What the list shows is printed, a search result included.
        auto *search = items()->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        search->setFocus();
        search->clear();
        QTest::keyClicks(search, QStringLiteral("Tabung"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(column(1), QStringList({"A1", "A2"}));
        // Fixes the time that goes into the last printed line, as 13-12-2026 10:00.
        m_desk.seams().clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
        // Must exist before the print starts, so that the pages end up in it.
        PrintRecorder recorder;
        answerNext(m_desk.seams(), {yes ? MsgAnswer::Yes : MsgAnswer::No});
        items()->CetakDaftarBuku();

        QCOMPARE(m_desk.shown().size(), 1);
        const MessageRequest asked = m_desk.shown().at(0);
        QCOMPARE(asked.text, QStringLiteral("Cetak daftar buku yang tampil ?"));
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(asked.icon, MsgIcon::Question);
        // Yes is the default here, unlike in the questions before a delete.
        QCOMPARE(asked.defaultAnswer, MsgAnswer::Yes);
        if (!yes) {
            QCOMPARE(recorder.documents, QStringList{});
            return;
        }
        // Checked first, because the lines below read page 0 and need it to exist.
        QCOMPARE(recorder.pages.size(), 1);
        // Each piece reads as its column, a colon and the text, with a bar between pieces on one
        // line. Values stand in the columns of their headings: A1 at 11 under Kode, Ready at 141
        // under Status. The numbers 1 and 2 count the printed rows.
        QCOMPARE(recorder.columnLayout(0, 124),
                 (QStringList{"0: ", "1:Toko Gas", "1:Jl. Merdeka 5", "1:Bandung", "0: ",
                              "1:LAPORAN DATA BUKU", "1:RULE",
                              "1:No.|11:Kode|31:Judul|101:Isi|141:Status", "1:RULE",
                              "1: 1 |11:A1|31:Tabung Elpiji|101:Vedaruz|141:Ready|0: ",
                              "1: 2 |11:A2|31:Tabung Oksigen|101:Oksigen|141:Out|0: ",
                              "1:RULE", "1:Cetak: 13-12-2026 10:00   Oleh: Admin"}));
        for (const PrintedText &text : recorder.pages.at(0).texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 7.0);
        }
    }
};

QTEST_MAIN(TestItemList)
#include "tst_itemlist.moc"
