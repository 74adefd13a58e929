/*
 * Drives the window that keeps the two lists of cash categories, as a user would: by typing,
 * clicking and answering messages. Each test starts with a fake shell and an open entry dialog,
 * and reaches the categories window through that dialog's button. Results are checked in three
 * places: the list on screen, the database table and the messages collected by the test seams.
 * List 1 belongs to income and list 2 to expense, and the number is also the ending of the control
 * names. Tests with a kind column run against each database kind offered, the others have no such
 * column.
 */
#include "DatabaseKinds.h"
#include "DialogDriving.h"
#include "Driving.h"
#include "Fixtures.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "frames/ListWindow.h"
#include "money/CashEntryStore.h"
#include "money/CashRows.h"
#include "money/FrmKasInput.h"
#include "money/FrmKasInputKategori.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

// The blank at the end belongs to the text: messages are compared exactly, so trimming it here
// would fail the removal tests.
const QString kRemoved = QStringLiteral("Kategori berhasil dihapus ");

// Reads column 1 of the list, where the names stand, from the model and not from the painted view.
// The list number must be 1 or 2, because the view is found by the name LV1 or LV2.
QStringList listed(FrmKasInputKategori *d, int list)
{
    auto *view = d->findChild<QTableView *>(QStringLiteral("LV%1").arg(list));
    QStringList names;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        names << view->model()->index(r, 1).data().toString();
    return names;
}

QStringList items(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// init() and cleanup() run around every data row, so a row never sees categories or messages left
// by the one before.
class TestCashCategories : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("kategori_kas_dua_jenis"), MariaDbServer::Shared};
    TestSeams m_seams;
    // The fake shell holds a pointer to this journal. Members are destroyed in reverse order, so
    // the journal has to stay declared before m_shell to outlive it.
    QStringList m_journal;
    std::unique_ptr<FakeShell> m_shell;

    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }
    FrmKasInput *entry() const { return Windows::find<FrmKasInput>(); }
    FrmKasInputKategori *categories() const { return Windows::find<FrmKasInputKategori>(); }

    // Without a row the dialog opens for a new entry, with one it opens for editing that row. The
    // null first argument means that no list window stands behind the dialog. The result is null
    // when the window does not become active in time, so callers verify it before use.
    FrmKasInput *openEntry(const StoredCashRow *row = nullptr)
    {
        auto *d = Windows::instance<FrmKasInput>();
        if (row)
            d->openForEdit(nullptr, *row);
        else
            d->openForAdd(nullptr);
        return QTest::qWaitForWindowActive(d) ? d : nullptr;
    }

    FrmKasInputKategori *openCategories()
    {
        // Needs the entry dialog to be open already, since the click goes to its CmdKategori
        // button. Null comes back both when no categories window appeared and when it did not
        // become active.
        clickAtCentre(entry(), "CmdKategori");
        FrmKasInputKategori *d = categories();
        return d && QTest::qWaitForWindowActive(d) ? d : nullptr;
    }

    void add(FrmKasInputKategori *d, int list, const QString &typed)
    {
        // The control names are put together from the list number: list 2 types into TxtKategori2
        // and clicks CmdTambah2. The temporary behind qPrintable lives until the end of the
        // statement, which is long enough for the call.
        typeInto(d, qPrintable(QStringLiteral("TxtKategori%1").arg(list)), typed);
        clickAtCentre(d, qPrintable(QStringLiteral("CmdTambah%1").arg(list)));
    }

    QLineEdit *box(FrmKasInputKategori *d, int list) const
    {
        return d->findChild<QLineEdit *>(QStringLiteral("TxtKategori%1").arg(list));
    }

    // The categories in the order the database returns them, as the lists show them: a
    // file's in the order stored, a server's by the key, letter case aside.
    QStringList returned(QStringList stored) const
    {
        // Stored as Sewa, Jasa, a server gives Jasa, Sewa, while a file keeps Sewa, Jasa. Expected
        // lists go through here so that one data row serves both kinds.
        if (m_kind.kind() == DatabaseKind::Server)
            stored.sort(Qt::CaseInsensitive);
        return stored;
    }

    void select(FrmKasInputKategori *d, int list, int row)
    {
        // Makes the row current without a click, so the view need not have scrolled to it. The
        // removal button then acts on that current row.
        auto *view = d->findChild<QTableView *>(QStringLiteral("LV%1").arg(list));
        view->setCurrentIndex(view->model()->index(row, 1));
    }

private slots:
    void init()
    {
        // The seams come first, so that any message from the later steps is already collected
        // rather than shown. When the database kind cannot be opened the macro leaves init() here,
        // and nothing below it has been set up.
        m_seams = TestSeams::install();
        OPEN_KIND_OR_SKIP(m_kind);
        programState().CurrentOperatorName = QStringLiteral("Admin");
        m_journal.clear();
        m_shell = std::make_unique<FakeShell>(&m_journal);
        // The shell's window is registered before the entry dialog opens, and cleanup() takes the
        // registration back before it destroys the shell, so that no pointer to a dead window
        // stays behind.
        Windows::remember(QStringLiteral("QWidget"), m_shell->shellWindow());
        setShell(m_shell.get());
        m_shell->shellWindow()->show();
        QVERIFY(openEntry());
    }

    void cleanup()
    {
        // The categories window is a child of the entry dialog and blocks it, so it closes first.
        // Both lookups may give null, since a test can close its windows itself.
        if (FrmKasInputKategori *open = categories())
            open->close();
        if (FrmKasInput *open = entry())
            open->close();
        // Closed windows are really deleted here, while the shell and the database connection they
        // may use still exist.
        flushDeletes();
        setShell(nullptr);
        Windows::remember(QStringLiteral("QWidget"), nullptr);
        m_shell.reset();
        m_kind.close();
    }

    void opensOverTheEntryDialogWithItsLists()
    {
        // Sewa goes in before Jasa on purpose: the expected list below keeps this order, so a
        // window that sorted a file's names would fail.
        QVERIFY(insertRow(Tbl::KasKategori1, {{Col::Nilai, "Sewa"}}));
        QVERIFY(insertRow(Tbl::KasKategori1, {{Col::Nilai, "Jasa"}}));
        QVERIFY(insertRow(Tbl::KasKategori2, {{Col::Nilai, "Listrik"}}));
        FrmKasInputKategori *d = openCategories();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Input kategori"));
        QCOMPARE(d->parentWidget(), entry());
        // While the categories window is open the entry dialog takes no input; closing the window
        // has to give it back, as the last check shows.
        QVERIFY(!entry()->isEnabledForInput());
        QCOMPARE(listed(d, 1), (QStringList{"Sewa", "Jasa"}));
        QCOMPARE(listed(d, 2), QStringList{"Listrik"});
        // Names eight controls starting at LV1. In the second half the add button comes before its
        // text box, so the order is not simply that of the first half repeated.
        QCOMPARE(focusChain(d, d->findChild<QWidget *>("LV1"), 8),
                 (QStringList{"LV1", "TxtKategori1", "CmdTambah1", "CmdHapus1", "CmdTambah2",
                              "TxtKategori2", "CmdHapus2", "LV2"}));
        d->close();
        QVERIFY(entry()->isEnabledForInput());
    }

    void add_data()
    {
        addKindColumn();
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("leftInBox");
        // The two lengths sit on either side of the limit: 250 characters are stored whole, 251
        // are refused rather than cut.
        const QString longest(250, QLatin1Char('k'));
        const QString tooLong(251, QLatin1Char('k'));
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "trimmed") << 1 << "  Jasa  " << QStringList{"Sewa", "Jasa"}
                                        << QStringList() << "";
            // SEWA equals the stored Sewa when letter case is ignored. Nothing is added and no
            // message appears, yet the box is emptied as after a successful addition.
            newKindRow(kind, "duplicate, other case, silent") << 1 << "SEWA" << QStringList{"Sewa"}
                                                              << QStringList() << "";
            newKindRow(kind, "same name in the other list") << 2 << "Sewa" << QStringList{"Sewa"}
                                                            << QStringList() << "";
            // Three blanks count as empty once trimmed. The box keeps them as typed, because a
            // refusal leaves the input alone.
            newKindRow(kind, "empty") << 1 << "   " << QStringList{"Sewa"}
                                      << QStringList{"Masukkan Kategori"} << "   ";
            newKindRow(kind, "250 characters") << 2 << longest << QStringList{longest}
                                               << QStringList() << "";
            newKindRow(kind, "251 characters refused")
                << 2 << tooLong << QStringList()
                << QStringList{"Data gagal disimpan: nama kategori lebih dari 250 karakter."}
                << tooLong;
        }
    }

    void add()
    {
        QFETCH(int, list);
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, messages);
        QFETCH(QString, leftInBox);
        // This row always goes into list 1. That is why the rows for list 2 expect only what was
        // typed: Sewa there is a new entry, and the 251 characters leave that list empty.
        QVERIFY(insertRow(Tbl::KasKategori1, {{Col::Nilai, "Sewa"}}));
        FrmKasInputKategori *d = openCategories();
        QVERIFY(d);
        add(d, list, typed);
        QStringList texts;
        for (const MessageRequest &m : shown())
            texts << m.text;
        QCOMPARE(texts, messages);
        const QString table = list == 1 ? Tbl::KasKategori1 : Tbl::KasKategori2;
        QStringList inTable;
        if (const auto connection = mainConnection())
            inTable = cashCategories(*connection, list);
        // Table and screen are compared separately, so an addition that is stored but not shown,
        // or shown but not stored, fails.
        QCOMPARE(inTable, returned(stored));
        QCOMPARE(listed(d, list), returned(stored));
        QCOMPARE(box(d, list)->text(), leftInBox);
        // After a refusal the cursor must be back in the box of the same list, ready for a
        // correction.
        if (!messages.isEmpty())
            QCOMPARE(d->focusWidget(), box(d, list));
    }

    void remove_data()
    {
        addKindColumn();
        QTest::addColumn<int>("list");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("goneMeanwhile");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("message");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "income, Yes") << 1 << MsgAnswer::Yes << false << QStringList{"Jasa"}
                                            << kRemoved;
            newKindRow(kind, "income, No") << 1 << MsgAnswer::No << false
                                           << QStringList{"Sewa", "Jasa"} << "";
            newKindRow(kind, "expense, Yes") << 2 << MsgAnswer::Yes << false << QStringList{"Jasa"}
                                             << kRemoved;
            // The row is deleted behind the window's back before the click. The removal then
            // reports a failure, and the list must still be read again, so the vanished name
            // disappears from the screen as well.
            newKindRow(kind, "gone meanwhile")
                << 1 << MsgAnswer::Yes << true << QStringList{"Jasa"}
                << "Data gagal dihapus: kategori ini tidak ada lagi.";
        }
    }

    void remove()
    {
        QFETCH(int, list);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, goneMeanwhile);
        QFETCH(QStringList, left);
        QFETCH(QString, message);
        const QString table = list == 1 ? Tbl::KasKategori1 : Tbl::KasKategori2;
        QVERIFY(insertRow(table, {{Col::Nilai, "Sewa"}}));
        QVERIFY(insertRow(table, {{Col::Nilai, "Jasa"}}));
        FrmKasInputKategori *d = openCategories();
        QVERIFY(d);
        // The position is looked up because it depends on the database: Sewa is row 0 in a file
        // but row 1 on a server, where Jasa sorts before it.
        select(d, list, int(listed(d, list).indexOf(QStringLiteral("Sewa"))));
        if (goneMeanwhile) {
            RecordSet gone;
            // A table name cannot be bound as a parameter, so it is put into the text, while the
            // value is bound.
            QVERIFY(gone.open(QStringLiteral("DELETE FROM %1 WHERE Nilai = ?").arg(table),
                              {"Sewa"}));
        }
        // The answer must be queued before the click, because the question is asked and answered
        // while the click is being handled.
        answerNext(m_seams, {answer});
        clickAtCentre(d, qPrintable(QStringLiteral("CmdHapus%1").arg(list)));
        QVERIFY(!shown().isEmpty());
        const MessageRequest &question = shown().at(0);
        QCOMPARE(question.text, QStringLiteral("Hapus Sewa  ?"));
        QCOMPARE(question.title, QString());
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QCOMPARE(question.defaultAnswer, MsgAnswer::Yes);
        QCOMPARE(question.icon, MsgIcon::Question);
        // Answering No ends after the question, so one message is expected. Yes adds a second one,
        // which tells success or failure.
        QCOMPARE(shown().size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty()) {
            QCOMPARE(shown().at(1).text, message);
            // Only the failure carries a title; the success message has none.
            QCOMPARE(shown().at(1).title, goneMeanwhile ? QStringLiteral("Gagal") : QString());
        }
        QCOMPARE(listed(d, list), returned(left));
    }

    void removeWithAnEmptyListAsksNothing()
    {
        FrmKasInputKategori *d = openCategories();
        QVERIFY(d);
        // With nothing to remove the buttons must do nothing at all, not even ask for a name that
        // does not exist.
        clickAtCentre(d, "CmdHapus1");
        clickAtCentre(d, "CmdHapus2");
        QVERIFY(shown().isEmpty());
    }

    void closingRefillsTheEntryForItsKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("listedAfter");
        // Air is added to list 2 during the test, so it may appear only for the expense kind. The
        // lower-case income row also shows that the kind is matched without regard to case.
        QTest::newRow("expense") << "PENGELUARAN" << QStringList{"Listrik", "Air"};
        QTest::newRow("income") << "pemasukan" << QStringList{"Sewa"};
        QTest::newRow("neither") << "LAIN" << QStringList();
    }

    void closingRefillsTheEntryForItsKind()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, listedAfter);
        QVERIFY(insertRow(Tbl::KasKategori1, {{Col::Nilai, "Sewa"}}));
        QVERIFY(insertRow(Tbl::KasKategori2, {{Col::Nilai, "Listrik"}}));
        FrmKasInput *e = entry();
        typeInto(e, "TxtPemasukanPengeluaran", kind);
        // This text is in neither list. It has to survive the refill, which may replace the
        // choices but not what the user typed.
        typeInto(e, "TxtKategori", QStringLiteral("ketikan sendiri"));
        FrmKasInputKategori *d = openCategories();
        QVERIFY(d);
        add(d, 2, QStringLiteral("Air"));
        d->close();
        QVERIFY(QTest::qWaitForWindowActive(e));
        auto *kategori = e->findChild<QComboBox *>(QStringLiteral("TxtKategori"));
        QCOMPARE(items(kategori), listedAfter);
        QCOMPARE(kategori->currentText(), QStringLiteral("ketikan sendiri"));
    }

    // The database file went away while the window was open: the name typed is not
    // saved, the window says why, and the name stays to be added again.
    void addingWhileTheFileIsAwaySaysWhy()
    {
        FrmKasInputKategori *d = openCategories();
        QVERIFY(d);
        // The path is read while the connection is still usable, since both renames and the
        // expected message need it.
        const QString file = mainConnection()->sqliteFile();
        // The driver lets go of the file before the rename, because some platforms refuse to
        // rename a file that is open.
        driverDatabase(*mainConnection()).close();
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        add(d, 1, QStringLiteral("Sewa"));
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text,
                 QStringLiteral("Data gagal disimpan: koneksi ke database terputus: file "
                                "database %1 tidak bisa dipakai: file database tidak ada")
                     .arg(file));
        QCOMPARE(box(d, 1)->text(), QStringLiteral("Sewa"));
        // The file has to be back before the last check can read it. The empty list then shows
        // that the refused name was not written later either.
        QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        QVERIFY(cashCategories(*mainConnection(), 1).isEmpty());
    }

    void removedCategorysRowStillEdits()
    {
        QVERIFY(insertRow(Tbl::KasKategori1, {{Col::Nilai, "Sewa"}}));
        QVERIFY(insertRow(Tbl::Kas, {{Col::Faktur, "KAS-1"},
                                     {Col::Tanggal, "2026-12-01 00:00:00"},
                                     {Col::Kategori, "Sewa"},
                                     {Col::Pemasukan, "5000"},
                                     {Col::Pengeluaran, "0"},
                                     {Col::Keterangan, "lama"},
                                     {Col::Operator, "Budi"},
                                     {Col::PemasukanPengeluaran, "PEMASUKAN"}}));
        FrmKasInputKategori *d = openCategories();
        QVERIFY(d);
        answerNext(m_seams, {MsgAnswer::Yes});
        // Clicks without choosing a row first: the only category is the one removed.
        clickAtCentre(d, "CmdHapus1");
        QCOMPARE(shown().value(1).text, kRemoved);
        // The entry dialog is closed as well and its deletion carried out, so the edit below opens
        // on a new dialog that reads the category lists without Sewa.
        d->close();
        entry()->close();
        flushDeletes();
        QCOMPARE(storedColumn(Tbl::Kas, Col::Kategori), QStringList{"Sewa"});

        RecordSet read;
        QVERIFY(read.open(QStringLiteral("SELECT %1 FROM Kas").arg(cashColumns().join(", "))));
        QVERIFY(read.next());
        StoredCashRow row;
        // The values are appended in the order of cashColumns(), the same order the statement
        // selects them in. A different order would put them under the wrong column names.
        for (int i = 0; i < cashColumns().size(); ++i)
            row.values << read.value(i);
        FrmKasInput *e = openEntry(&row);
        QVERIFY(e);
        // The category no longer exists in the list, but the box must still show the row's own
        // text; otherwise saving the note would wipe the category.
        QCOMPARE(e->findChild<QComboBox *>("TxtKategori")->currentText(), QStringLiteral("Sewa"));
        typeInto(e, "TxtKeterangan", QStringLiteral("baru"));
        clickAtCentre(e, "CmdSimpanEdit");
        QCOMPARE(shown().last().text, QStringLiteral("Data KAS berhasil disimpan      "));
        QCOMPARE(storedColumn(Tbl::Kas, Col::Keterangan), QStringList{"baru"});
        QCOMPARE(storedColumn(Tbl::Kas, Col::Kategori), QStringList{"Sewa"});
    }
};

QTEST_MAIN(TestCashCategories)
#include "tst_cashcategories.moc"
