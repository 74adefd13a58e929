/*
 * Runs one set of checks over two list windows, items and customers. Everything that differs
 * between them sits in a table of expectations, and each data row names the window it is for.
 * Before each row the set-up looks that name up and opens a desk on the window; the case then
 * stores rights and rows, opens the list, drives it with keys and clicks, and compares the grid,
 * the stored codes and the messages shown. Rights and first rows go in before the list is opened.
 * Since the set-up fetches the window name, every data function has to declare that column.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "MasterDesk.h"

#include "frames/ListWindow.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "master/AaBarang.h"
#include "master/BbPelanggan.h"
#include "ui/BubbleButton.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

// What every master list does as a list window, written once and checked on each of
// them; what one list alone does is tested in its own file. Where a case has a kind column,
// it runs on a MariaDB server too.

namespace {

// The differences between the lists, as plain data, so that the cases need no branch on the
// window's name beyond the optional delete notice.
struct Listed
{
    MasterWindow window;
    // A plain function pointer, so the lambda given here cannot capture anything.
    ListWindow *(*open)();
    // The stored row of the i-th of a few records, as the shop would have typed them.
    QVariantMap (*numbered)(int i);
    // The first delete question of the third of them.
    QString thirdDeleteQuestion;
    // The object name and the text of the title label; the name differs from list to list.
    QString titleName;
    QString titleText;
    QStringList headings;
    // One width for each heading, in the same order: headings() reads both lists with the same
    // column number.
    QList<int> widthsTwips;
    // The label that tells of a done delete, where the list has one.
    const char *deletedNotice;
};

// Any name other than "item" gives the customer list, so a further list needs a branch here as
// well as its name in kWindows. Both entries are function statics, which keeps a pointer to one
// valid from case to case.
const Listed &listed(const QString &name)
{
    static const Listed item{
        itemWindow(),
        [] { return static_cast<ListWindow *>(openListWindow<AaBarang>(true)); },
        [](int i) {
            // Only the code changes with i: rows 1 and 3 are A1 and A3, with the same name,
            // contents and prices. thirdDeleteQuestion spells out these very values for i = 3, so
            // a change here has to be made there too.
            return QVariantMap{{Col::Kode, QStringLiteral("A%1").arg(i)},
                               {Col::Nama, "Tabung"},
                               {Col::Status, "Ready"},
                               {Col::Isi, "Vedaruz"},
                               {Col::HargaPokok, "75000"},
                               {Col::HargaJual, "75000"}};
        },
        QStringLiteral("Apakah anda yakin akan menghapus data berikut:\r\n\r\nA3\r\nTabung\r\n"
                       "Vedaruz\r\n75000\r\n75000\r\nReady\r\n\r\n\r\n\r\n\r\n"
                       "Jika yakin HAPUS silakan klik YES\r\n\r\n"),
        QStringLiteral("TxtJudul"),
        QStringLiteral("VIDAVA"),
        {"NO", "KODE", "Nama", "ISI", "HARGA POKOK", "HARGA JUAL", "STATUS",
         "POSISI VIDAVA >", "   >", "   >", "   >"},
        {800, 2000, 2000, 2000, 2000, 2000, 1500, 2000, 2000, 2000, 2000},
        nullptr};
    static const Listed customer{
        customerWindow(),
        [] { return static_cast<ListWindow *>(openListWindow<BbPelanggan>()); },
        [](int i) {
            // For i = 3 this gives P3, Nama 3, Jl. 3 and 0813, which the delete question repeats
            // line by line; the markup 12.5 appears there as "12.5  %", with two blanks before the
            // sign.
            return QVariantMap{{Col::Kode, QStringLiteral("P%1").arg(i)},
                               {Col::Nama, QStringLiteral("Nama %1").arg(i)},
                               {Col::Alamat, QStringLiteral("Jl. %1").arg(i)},
                               {Col::Telpon, QStringLiteral("081%1").arg(i)},
                               {Col::keterangan, "catatan"},
                               {Col::Markup, "12.5"}};
        },
        QStringLiteral("Apakah anda yakin akan menghapus data berikut:\r\n\r\nP3\r\nNama 3\r\n"
                       "Jl. 3\r\n0813\r\ncatatan\r\n12.5  %\r\n\r\n\r\n"
                       "Jika yakin HAPUS silakan klik YES\r\n\r\n"),
        QStringLiteral("LblHeader"),
        QStringLiteral("PELANGGAN"),
        {"NO", "KODE", "NAMA", "ALAMAT", "TELPON/HP", "KETERANGAN", "MARKUP HARGA"},
        {800, 2000, 2500, 2500, 2000, 2500, 2500},
        "TxtInformasi"};
    return name == QLatin1String("item") ? item : customer;
}

// Every data function loops over these names, so a name added here runs through all the cases.
const QStringList kWindows{"item", "customer"};

// A row of a case on one window, named "<window>: <case>", the window its first column.
QTestData &row(const QString &window, const QString &caseName)
{
    // Returns the row with its first column filled, so the caller streams only the remaining ones:
    // row(w, "empty") for items makes "item: empty".
    return QTest::newRow(qPrintable(window + QStringLiteral(": ") + caseName)) << window;
}

// The same on one kind of database, named "<kind>: <window>: <case>", the kind before it.
QTestData &kindRow(DatabaseKind kind, const QString &window, const QString &caseName)
{
    // The kind and the window are filled in that order, so addKindColumn() has to be called before
    // windowColumn().
    return newKindRow(kind, qPrintable(window + QStringLiteral(": ") + caseName)) << window;
}

} // namespace

// Qt Test calls init() before and cleanup() after each data row, so no row sees the records,
// rights or windows of the one before.
class TestMasterLists : public QObject
{
    Q_OBJECT

private:
    // One desk object serves all rows; it also keeps the list under test, which the helpers below
    // read from.
    MasterListDesk m_desk{QStringLiteral("daftar_induk"), MariaDbServer::Shared};
    // Set by init() and null again after cleanup(), so helpers that read it work only while a case
    // runs.
    const Listed *m_listed = nullptr;

    // Call this before adding a case's own columns: row() streams the window first, and values are
    // matched to columns by position.
    static void windowColumn() { QTest::addColumn<QString>("window"); }

    // The messages shown so far, oldest first; cases rely on both their number and their order.
    const QList<MessageRequest> &shown() const { return m_desk.shown(); }


    void setRights(const QVariant &add, const QVariant &edit, const QVariant &remove)
    {
        QVERIFY(m_desk.setRights(add, edit, remove));
    }

    // A failed check returns from this helper only: the case is marked as failed, but its next
    // line still runs.
    void add(int i) { QVERIFY(insertRow(m_listed->window.table, m_listed->numbered(i))); }
    // Takes the code from the same record that add(i) stores, so a case can speak of row 3 and
    // mean A3 or P3.
    QString code(int i) const { return m_listed->numbered(i).value(Col::Kode).toString(); }

    // Keeps the order given, which has to be the order expected in the grid or the database, as
    // the lists are compared item by item.
    QStringList codes(std::initializer_list<int> numbers) const
    {
        QStringList all;
        for (int i : numbers)
            all << code(i);
        return all;
    }

    // Has to come before column(), view(), select() and the other helpers that go through the
    // desk's list.
    void open() { m_desk.list = m_listed->open(); }

    QStringList column(int k) const { return m_desk.column(k); }
    QStringList codesInDatabase() const { return m_desk.storedCodes(); }
    QTableView *view() const { return m_desk.list->findChild<QTableView *>(QStringLiteral("LV1")); }
    // Looked up afresh on each call and null while no dialog is open, which is how the cases tell
    // whether an action opened one.
    QWidget *dialog() const { return Windows::find(m_listed->window.dialog); }
    BubbleButton *button(const char *name) const { return m_desk.button(name); }
    void clickButton(const char *name) { m_desk.click(name); }
    void select(int at) { m_desk.select(at); }

    // The delete notice of a list that has one is not shown and holds its blanks.
    void expectNoDeleteNotice()
    {
        // The item list names no such label, so for it there is nothing to check.
        if (!m_listed->deletedNotice)
            return;
        auto *notice = m_desk.list->findChild<QLabel *>(QLatin1String(m_listed->deletedNotice));
        QVERIFY(notice);
        QVERIFY(!notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("   "));
    }

    QString dialogCode() const
    {
        // Reads through dialog() without a null check, so call it only once a dialog is known to
        // be open.
        return dialog()->findChild<QLineEdit *>(QStringLiteral("TxtKode"))->text();
    }

private slots:
    // A fresh database of the row's kind for the row's window, "Admin" holding its rights.
    void init()
    {
        QFETCH(QString, window);
        // This has to come first, as the desk is opened with the window that m_listed points to.
        m_listed = &listed(window);
        OPEN_DESK_OR_SKIP(m_desk, m_listed->window);
    }

    void cleanup()
    {
        // Closes the desk while m_listed is still set; after this the list must not be touched.
        m_desk.close();
        m_listed = nullptr;
    }

    void headings_data()
    {
        windowColumn();
        QTest::addColumn<int>("column");
        // One row for each column of each list: 11 for items and 7 for customers, 18 in all.
        for (const QString &w : kWindows)
            for (int c = 0; c < listed(w).headings.size(); ++c)
                row(w, QString::number(c)) << c;
    }

    void headings()
    {
        QFETCH(int, column);
        // One record is enough, but it is needed: the alignment below is asked of a cell in row 0.
        add(1);
        open();
        auto *title = m_desk.list->findChild<QLabel *>(m_listed->titleName);
        QVERIFY(title);
        QCOMPARE(title->text(), m_listed->titleText);
        // Checked against the whole list, so a column too many is caught although each data row
        // looks at just one.
        QCOMPARE(m_desk.list->rows()->columnCount(), m_listed->headings.size());
        QCOMPARE(m_desk.list->rows()->headerData(column, Qt::Horizontal, Qt::DisplayRole),
                 QVariant(m_listed->headings.at(column)));
        // 15 twips make a pixel and the division drops the fraction: 800 gives 53, 2000 gives 133
        // and 2500 gives 166.
        QCOMPARE(view()->columnWidth(column), m_listed->widthsTwips.at(column) / 15);
        // Headings and cells are left-aligned.
        QVERIFY(view()->horizontalHeader()->defaultAlignment() & Qt::AlignLeft);
        // An invalid answer means that the model sets no alignment and leaves the cell to the
        // view's default; only a valid one must contain the left flag.
        const QVariant cellAlignment =
            m_desk.list->rows()->data(m_desk.list->rows()->index(0, column), Qt::TextAlignmentRole);
        QVERIFY(!cellAlignment.isValid() || (cellAlignment.toInt() & Qt::AlignLeft));
    }

    // From the opening size 900 x 600 pixels (13500 x 9000 twips); a size below zero is
    // refused and the control keeps its previous one, while the other assignments run.
    void resizeRule_data()
    {
        windowColumn();
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("listSize");
        QTest::addColumn<int>("searchWidth");
        QTest::addColumn<int>("buttonTop");
        for (const QString &w : kWindows) {
            // The numbers fit sums in twips with the fraction cut. At 13500 x 9000 the list is
            // 13500 - 500 = 13000 wide, or 866 pixels, and 9000 - 2000 = 7000 high, or 466. The
            // search box is a third of the width less 1000, so 3500 or 233, and the buttons start
            // 1000 above the bottom, at 8000 or 533.
            row(w, "opening") << QSize(900, 600) << QSize(866, 466) << 233 << 533;
            row(w, "wide") << QSize(1200, 700) << QSize(1166, 566) << 333 << 633;
            row(w, "narrow") << QSize(500, 400) << QSize(466, 266) << 100 << 333;
            // 120 pixels are 1800 twips, so the height would be -200 and stays at 466; the width
            // is set as usual and the buttons move to 800 twips, or 53.
            row(w, "lower than 2000 twips") << QSize(900, 120) << QSize(866, 466) << 233 << 53;
            // 150 pixels are 2250 twips: a third less 1000 is -250, so the search box keeps its
            // 233, while the list still gets 1750 twips, or 116.
            row(w, "tiny") << QSize(150, 100) << QSize(116, 466) << 233 << 33;
            // Too small for the search box's width and the list's height: both keep theirs.
            row(w, "small") << QSize(100, 100) << QSize(66, 466) << 233 << 33;
        }
    }

    void resizeRule()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, listSize);
        QFETCH(int, searchWidth);
        QFETCH(int, buttonTop);
        open();
        // One single step from the opening size, so a refused value shows up as the opening one,
        // 233 or 466.
        m_desk.list->resize(size);
        // Makes sure that the window really took the size; a minimum size would otherwise spoil
        // the sums below.
        QCOMPARE(m_desk.list->size(), size);
        QCOMPARE(view()->geometry(), QRect(QPoint(120 / 15, 720 / 15), listSize));
        auto *box = m_desk.list->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        // Centred at whatever width it has, on the same line as the buttons: at 900 wide, (900 -
        // 233) / 2 gives 333.
        QCOMPARE(box->geometry(),
                 QRect((size.width() - searchWidth) / 2, buttonTop, searchWidth, 24));
        // These three keep their distance from the left edge at any size: 8, 64 and 120 pixels.
        const int lefts[] = {120, 960, 1800};
        const char *names[] = {"CmdTambah", "CmdRubah", "CmdHapus"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(button(names[i])->pos(), QPoint(lefts[i] / 15, buttonTop));
        // This one follows the right edge instead: at 900 wide, (13500 - 1600) / 15 is 793.3, cut
        // to 793.
        QCOMPARE(button("CmdKeluar")->pos(),
                 QPoint(int((size.width() * 15 - 1600) / 15.0), buttonTop));
    }

    void emptyListEditAndDeleteDoNothing_data()
    {
        windowColumn();
        for (const QString &w : kWindows)
            row(w, "empty");
    }

    void emptyListEditAndDeleteDoNothing()
    {
        open();
        QCOMPARE(m_desk.list->rows()->rowCount(), 0);
        // With no row to act on, neither keys nor double click may open a dialog or even show a
        // message.
        QTest::keyClick(m_desk.list, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(m_desk.list, Qt::Key_H, Qt::ControlModifier);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton);
        QVERIFY(!dialog());
        QVERIFY(shown().isEmpty());
        // The add key works without a row. That it opens the dialog also proves that keys reach
        // the window, so the silence before was not just lost input.
        QTest::keyClick(m_desk.list, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(dialog());
    }

    void doubleClickEditsOnlyWithTheEditButton_data()
    {
        windowColumn();
        QTest::addColumn<QVariant>("editRight");
        QTest::addColumn<bool>("opens");
        for (const QString &w : kWindows) {
            row(w, "granted") << QVariant(QStringLiteral("True")) << true;
            row(w, "refused") << QVariant(QStringLiteral("False")) << false;
        }
    }

    void doubleClickEditsOnlyWithTheEditButton()
    {
        QFETCH(QVariant, editRight);
        QFETCH(bool, opens);
        // Only the edit right varies, so a dialog that stays away can be put down to that right
        // alone.
        setRights(QStringLiteral("True"), editRight, QStringLiteral("True"));
        add(1);
        open();
        // The cell's place is known only once the list is filled; the click has to land on a row,
        // not on the empty area.
        const QRect cell = view()->visualRect(m_desk.list->rows()->index(0, 1));
        // A double click is a press and release followed by the second press.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(dialog() != nullptr, opens);
        if (dialog())
            QCOMPARE(dialogCode(), code(1));
    }

    void deleteThirdOfFiveLeavesAGap_data()
    {
        addKindColumn();
        windowColumn();
        for (DatabaseKind kind : databaseKinds())
            for (const QString &w : kWindows)
                kindRow(kind, w, "third of five");
    }

    void deleteThirdOfFiveLeavesAGap()
    {
        for (int i = 1; i <= 5; ++i)
            add(i);
        open();
        // Counted from 0, so this is the third row, the one thirdDeleteQuestion describes.
        select(2);
        // Queued before the click, because both questions are asked and answered while the click
        // is being handled.
        answerNext(m_desk.seams(), {MsgAnswer::Yes, MsgAnswer::Yes});
        clickButton("CmdHapus");
        // The row is taken out of the grid without numbering the rest again, so 3 is missing from
        // the first column.
        QCOMPARE(column(0), QStringList({"1", "2", "4", "5"}));
        QCOMPARE(codesInDatabase(), codes({1, 2, 4, 5}));
        QCOMPARE(shown().size(), 2);
        const MessageRequest first = shown().at(0);
        QCOMPARE(first.text, m_listed->thirdDeleteQuestion);
        QCOMPARE(shown().at(1).text,
                 QStringLiteral("Jika anda betul-betul yakin hapus, silakan klik Yes"));
        // Both questions must have No as the default answer, so that a hasty Enter deletes
        // nothing.
        for (const MessageRequest &question : shown()) {
            QCOMPARE(question.title, QStringLiteral("Hapus"));
            QCOMPARE(question.buttons, MsgButtons::YesNo);
            QCOMPARE(question.defaultAnswer, MsgAnswer::No);
            QCOMPARE(question.icon, MsgIcon::Question);
        }
        // Filling the list anew counts from 1 again and closes the gap: 1, 2, 4, 5 become 1, 2, 3,
        // 4.
        m_desk.list->IsiLV1();
        QCOMPARE(column(0), QStringList({"1", "2", "3", "4"}));
    }

    void noToEitherQuestionDeletesNothing_data()
    {
        windowColumn();
        QTest::addColumn<int>("noAt");
        QTest::addColumn<int>("modifier");
        for (const QString &w : kWindows) {
            // noAt is the place, from 0, of the question answered with No; the modifier is the key
            // held down with H.
            row(w, "first, ctrl") << 0 << int(Qt::ControlModifier);
            row(w, "second, ctrl") << 1 << int(Qt::ControlModifier);
            row(w, "first, alt") << 0 << int(Qt::AltModifier);
            row(w, "second, alt") << 1 << int(Qt::AltModifier);
        }
    }

    void noToEitherQuestionDeletesNothing()
    {
        QFETCH(int, noAt);
        QFETCH(int, modifier);
        add(1);
        add(2);
        open();
        // With noAt 0 the first answer is already No; with noAt 1 the answers are Yes, then No.
        answerNext(m_desk.seams(), {noAt == 0 ? MsgAnswer::No : MsgAnswer::Yes, MsgAnswer::No});
        QTest::keyClick(m_desk.list, Qt::Key_H, Qt::KeyboardModifiers(modifier));
        // A No ends the matter: refusing the first question leaves one message, refusing the
        // second leaves two.
        QCOMPARE(shown().size(), noAt + 1);
        QCOMPARE(column(1), codes({1, 2}));
        QCOMPARE(codesInDatabase(), codes({1, 2}));
        expectNoDeleteNotice();
    }

    // A row that another computer deleted is not opened as an empty edit form.
    void editOfARowGoneFromTheDatabaseIsRefused_data()
    {
        addKindColumn();
        windowColumn();
        for (DatabaseKind kind : databaseKinds())
            for (const QString &w : kWindows)
                kindRow(kind, w, "deleted meanwhile");
    }

    void editOfARowGoneFromTheDatabaseIsRefused()
    {
        add(1);
        open();
        // Deletes behind the list's back: the grid still shows the row, and only a fresh look at
        // the database can tell that it is gone.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM ") + m_listed->window.table));
        clickButton("CmdRubah");
        QVERIFY(!dialog());
        QCOMPARE(shown().size(), 1);
        // Only the beginning is compared, so the message may go on after it; a failure prints the
        // text in full.
        QVERIFY2(shown().first().text.startsWith(
                     QStringLiteral("Data dengan kode %1 sudah tidak ada di database.")
                         .arg(code(1))),
                 qPrintable(shown().first().text));
    }

    // The search takes a backslash, a bar, an accent and an emoji as typed; a percent sign
    // stays a wildcard.
    void searchTakesTypedCharactersLiterally_data()
    {
        addKindColumn();
        windowColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("found");
        for (DatabaseKind kind : databaseKinds())
            for (const QString &w : kWindows) {
                // The numbers in found are places in the case's list of names, counted from 1; an
                // empty list means that no row may remain.
                kindRow(kind, w, "backslash") << "C:\\gas" << QList<int>{2};
                // If the backslash escaped the percent sign, this would look for "50%" and find
                // row 3. Taken as typed it asks for a backslash after 50, which no name has.
                kindRow(kind, w, "backslash before percent") << "50\\%" << QList<int>{};
                // The wildcard stands for "kon ", so this finds "Diskon 50%".
                kindRow(kind, w, "percent stays a wildcard") << "Dis%50" << QList<int>{3};
                kindRow(kind, w, "accented, other case") << "ánggrek" << QList<int>{1};
                kindRow(kind, w, "bar") << "n|b" << QList<int>{4};
                kindRow(kind, w, "ñ is no n") << "ñ" << QList<int>{5};
                // Would find "Piña" in row 5 if the two letters were held to be equal.
                kindRow(kind, w, "n is no ñ") << "pin" << QList<int>{};
                kindRow(kind, w, "an emoji") << "\U0001F600" << QList<int>{6};
                // Row 6 holds the other emoji; a comparison that treats all emoji as equal would
                // find it here.
                kindRow(kind, w, "another emoji") << "\U0001F603" << QList<int>{};
            }
    }

    void searchTakesTypedCharactersLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, found);
        // Each name is there for one or more of the searches, and its place gives the number used
        // in found, so add new names at the end.
        const QStringList names{"Toko ÁNGGREK", "Gudang C:\\gas", "Diskon 50%", "Pipa n|b",
                                "Piña",         "Tabung \U0001F600"};
        for (int i = 1; i <= names.size(); ++i)
            QVERIFY(insertRow(m_listed->window.table, m_listed->numbered(i),
                              {{Col::Nama, names.at(i - 1)}}));
        open();
        auto *box = m_desk.list->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        box->setFocus();
        // Empties the box first, so that only the typed characters are searched for.
        box->clear();
        typeCharacters(box, typed);
        // Makes sure that every character arrived, emoji included, so that a wrong result below is
        // the search's doing.
        QCOMPARE(box->text(), typed);
        QTest::keyClick(box, Qt::Key_Return);
        QStringList listed;
        for (int i : found)
            listed << code(i);
        // Compares the whole code column, so a row too many fails the case just as a missing one
        // does.
        QCOMPARE(column(1), listed);
    }

    void failedDeleteIsReportedAndRowStays_data()
    {
        windowColumn();
        for (const QString &w : kWindows)
            row(w, "refused by the database");
    }

    void failedDeleteIsReportedAndRowStays()
    {
        add(1);
        open();
        // Lets the database itself refuse the delete. RAISE(ABORT, ...) is SQLite's own syntax,
        // which is why this case has no kind column.
        QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER nodel BEFORE DELETE ON %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'locked'); END")
                               .arg(m_listed->window.table)));
        answerNext(m_desk.seams(), {MsgAnswer::Yes, MsgAnswer::Yes});
        clickButton("CmdHapus");
        // Two questions, both answered with Yes, then the warning about the failure.
        QCOMPARE(shown().size(), 3);
        QCOMPARE(shown().at(2).title, QStringLiteral("Gagal"));
        QCOMPARE(shown().at(2).icon, MsgIcon::Warning);
        QCOMPARE(column(1), codes({1}));
        QCOMPARE(codesInDatabase(), codes({1}));
        expectNoDeleteNotice();
    }

    void rights_data()
    {
        windowColumn();
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QVariant>("right");
        QTest::addColumn<bool>("shown");
        for (const QString &w : kWindows) {
            // Only the stored text "True" shows the buttons; "False" and NULL both hide them.
            row(w, "true") << "Admin" << QVariant(QStringLiteral("True")) << true;
            row(w, "false") << "Admin" << QVariant(QStringLiteral("False")) << false;
            row(w, "null") << "Admin" << QVariant() << false;
            // The right is granted to another operator; a name without a row of its own gets no
            // buttons.
            row(w, "no operator row") << "Budi" << QVariant(QStringLiteral("True")) << false;
            // With an empty operator name the buttons show even though the stored right is
            // "False".
            row(w, "no login") << "" << QVariant(QStringLiteral("False")) << true;
        }
    }

    void rights()
    {
        QFETCH(QString, operatorName);
        QFETCH(QVariant, right);
        QFETCH(bool, shown);
        setRights(right, right, right);
        // Set before opening, because the list decides on its buttons for the operator named at
        // that time.
        programState().CurrentOperatorName = operatorName;
        open();
        // Asks whether the button would show if the list did, so the answer does not depend on the
        // list being on screen.
        for (const char *name : {"CmdTambah", "CmdRubah", "CmdHapus"})
            QCOMPARE(button(name)->isVisibleTo(m_desk.list), shown);
    }

    void keysOfHiddenButtonsDoNothing_data()
    {
        windowColumn();
        QTest::addColumn<QVariant>("add");
        QTest::addColumn<QVariant>("edit");
        QTest::addColumn<QVariant>("remove");
        const QVariant no(QStringLiteral("False"));
        // An invalid QVariant, which stands for NULL in the table.
        const QVariant none;
        for (const QString &w : kWindows) {
            row(w, "false") << no << no << no;
            row(w, "null") << none << none << none;
            row(w, "false and null") << no << none << no;
        }
    }

    void keysOfHiddenButtonsDoNothing()
    {
        QFETCH(QVariant, add);
        QFETCH(QVariant, edit);
        QFETCH(QVariant, remove);
        setRights(add, edit, remove);
        // The fetched variable add hides the helper of the same name, hence this->.
        this->add(1);
        open();
        // If a delete did get through, these answers would let it finish, and the missing row
        // would show below.
        answerNext(m_desk.seams(), {MsgAnswer::Yes, MsgAnswer::Yes});
        for (Qt::KeyboardModifier mod : {Qt::ControlModifier, Qt::AltModifier})
            for (Qt::Key key : {Qt::Key_T, Qt::Key_E, Qt::Key_H})
                QTest::keyClick(m_desk.list, key, mod);
        QVERIFY(!dialog());
        QVERIFY(shown().isEmpty());
        QCOMPARE(codesInDatabase(), codes({1}));
    }

    // Typed in the search box: the add key opens a new record, the edit key the selected one.
    void keys_data()
    {
        windowColumn();
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("acts");
        struct Mod
        {
            const char *name;
            int modifiers;
            bool acts;
        };
        // Exactly one of Ctrl and Alt has to be held; adding Shift, or holding both, makes the key
        // do nothing.
        const Mod mods[] = {{"ctrl", int(Qt::ControlModifier), true},
                            {"alt", int(Qt::AltModifier), true},
                            {"ctrl shift", int(Qt::ControlModifier | Qt::ShiftModifier), false},
                            {"ctrl alt", int(Qt::ControlModifier | Qt::AltModifier), false},
                            {"plain", int(Qt::NoModifier), false}};
        // Two windows, two keys and five modifiers make 20 rows, named like "item: ctrl shift T".
        for (const QString &w : kWindows)
            for (const auto &[key, letter] : {std::pair{int(Qt::Key_T), "T"},
                                              std::pair{int(Qt::Key_E), "E"}})
                for (const Mod &mod : mods)
                    row(w, QLatin1String(mod.name) + QStringLiteral(" ") + QLatin1String(letter))
                        << key << mod.modifiers << mod.acts;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, acts);
        add(1);
        open();
        QLineEdit *box = m_desk.list->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        box->setFocus();
        // Sent to the search box and not to the list, so the shortcut has to work while the user
        // is typing there.
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QWidget *d = dialog();
        QCOMPARE(d != nullptr, acts);
        if (!d)
            return;
        // The dialog has two save buttons and shows one: CmdSimpan for a new record, CmdSimpanEdit
        // for an existing one. That tells which way it was opened.
        const bool forAdd = key == Qt::Key_T;
        QCOMPARE(d->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))->isVisibleTo(d),
                 forAdd);
        QCOMPARE(d->findChild<BubbleButton *>(QStringLiteral("CmdSimpanEdit"))->isVisibleTo(d),
                 !forAdd);
        if (!forAdd)
            QCOMPARE(dialogCode(), code(1));
    }
};

QTEST_MAIN(TestMasterLists)
#include "tst_masterlists.moc"
