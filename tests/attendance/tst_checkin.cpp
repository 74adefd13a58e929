#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "TextCases.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "attendance/AttendanceStore.h"
#include "attendance/CheckInPanel.h"
#include "attendance/FrmAbsensi.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QtTest>

#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// A null that still has the string type: it stores NULL through insertRow, and in expected rows it
// differs from an empty string by isNull() while toString() gives "" for both.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
// The order matters: storedCheckIns selects by it, and tests read by position, so 0 is Kode, 6
// Alamat, 7 Tanggal and 8 Waktu. A column put in between shifts those positions and the expected
// rows of storedRow_data.
const QStringList kRowColumns = {"Kode",   "Nama",    "Kelas",  "Fakultas",
                                 "Jurusan", "Prodi",  "Alamat", "Tanggal",
                                 "Waktu",   "Status", "Keterangan"};

bool storeMember(const QString &kode, const QVariant &nama, const QVariant &alamat)
{
    // Name and address come in as variants so that a test can pass kNull; the other columns are
    // the same for every member stored here.
    return insertRow(Tbl::MASTERPELANGGAN,
                     {{"Kode", kode}, {"Nama", nama}, {"Alamat", alamat}, {"Telpon", "0812"},
                      {"Rating", "0"}, {"RatingItem", "0"}});
}

bool storeCheckIn(const QString &kode, const QString &tanggal, const QString &waktu)
{
    // Writes straight to the table, past the window, so the code needs no member behind it. Name
    // and address are made from the code: "A" gives "Nama A" and "Jl. A", which listOrderAndCells
    // expects in its cells.
    return insertRow(Tbl::PRESENSI, {{"Kode", kode}, {"Nama", "Nama " + kode},
                                     {"Alamat", "Jl. " + kode}, {"Tanggal", tanggal},
                                     {"Waktu", waktu}, {"Status", "Masuk"}});
}

// The check-ins as PRESENSI holds them, in the order they were made: the table has no key
// of its own, so by their moment, and those of one second by their code; a day and a
// moment in their stored text form, whichever kind read them.
QList<QVariantList> storedCheckIns(const QString &table = QStringLiteral("PRESENSI"))
{
    QList<QVariantList> rows;
    RecordSet set;
    // A query that cannot be opened gives an empty list, the same answer as a table without rows.
    if (!set.open(QStringLiteral("SELECT %1 FROM %2 ORDER BY Waktu, Kode")
                      .arg(kRowColumns.join(QLatin1String(", ")), table)))
        return rows;
    while (set.next()) {
        QVariantList row;
        for (int k = 0; k < kRowColumns.size(); ++k) {
            const QVariant value = set.value(k);
            // One kind hands the column back as a QDateTime, another as text. Turning the first
            // into text lets one expected string, such as "2026-12-13 07:05:00", serve both.
            row << (value.metaType().id() == QMetaType::QDateTime
                        ? QVariant(sqlDateTime(readDateTime(value)))
                        : value);
        }
        rows << row;
    }
    return rows;
}

QStringList storedCodes()
{
    // The codes come in the order of Waktu, not of insertion, so a test that makes several
    // check-ins must move the clock between them to see its typing order here.
    QStringList codes;
    for (const QVariantList &row : storedCheckIns())
        codes << row.at(0).toString();
    return codes;
}

bool addMemberKindColumns()
{
    // Adds the columns one by one and stops at the first that fails, leaving those already added
    // in place. Without this call the member table lacks all four, which is the case
    // kindCellsEmptyWithTheSchema relies on.
    for (const char *column : {"Kelas", "Fakultas", "Jurusan", "Prodi"})
        if (!executeSql(QStringLiteral("ALTER TABLE MASTERPELANGGAN ADD COLUMN %1 TEXT")
                            .arg(QLatin1String(column))))
            return false;
    return true;
}

// The pointer moving over a widget without a button held, passed on to the widgets
// below it as the application passes it.
void movePointer(QWidget *widget, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so a colour changed by the move can be compared on the next line
    // without waiting.
    QApplication::sendEvent(widget, &move);
}

QColor textColour(const QLabel *label)
{
    // The colour is read from the palette, so a colour set by other means, such as rich text
    // inside the label, would not show here.
    return label->palette().color(QPalette::WindowText);
}

// Another program holding the database file's write lock from now on for holdMs, as a
// sqlite3 shell in BEGIN IMMEDIATE does: a connection of its own, in a thread of its own.
class LockHeldElsewhere
{
public:
    LockHeldElsewhere(const QString &file, int holdMs)
    {
        // The promise carries the thread's answer back to the constructor, which waits for it. A
        // test therefore goes on only when the lock is taken or has failed, not at some moment in
        // between.
        std::promise<bool> held;
        std::future<bool> taken = held.get_future();
        // The path is copied into the thread as bytes and the promise is moved in, so the thread
        // uses nothing of the constructor's that ends with it. The lambda is mutable because
        // set_value changes the captured promise.
        m_thread = std::thread([path = file.toUtf8(), holdMs, held = std::move(held)]() mutable {
            sqlite3 *db = nullptr;
            const bool took =
                sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
                    == SQLITE_OK
                && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            // Answered before the sleep: set after it, the constructor would return only when the
            // lock was about to go. The hold time so counts from about the moment the test
            // continues.
            held.set_value(took);
            if (took) {
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }
            // Runs on both paths, since a failed open may still leave a handle to be closed, and
            // sqlite3_close takes a null one as a no-op.
            sqlite3_close(db);
        });
        m_held = taken.get();
    }
    // Waits for the thread to commit and close, so the file is free again when the object's scope
    // ends, before cleanup closes the database. A thread still joinable when destroyed would end
    // the whole program.
    ~LockHeldElsewhere() { m_thread.join(); }
    bool held() const { return m_held; }

private:
    std::thread m_thread;
    bool m_held = false;
};

} // namespace

// The check-in window inside the main window, driven by typing into its code box; where a
// case has a kind column, on a MariaDB server too, whose codes compare without regard to
// case and whose days are DATETIME.
class TestCheckIn : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("presensi"), MariaDbServer::Shared};
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Null when the window is not open, which the closing tests check for. box(), rows(), column()
    // and selectedRow() use the result unchecked, so they need a successful open() first.
    FrmAbsensi *window() const
    {
        return qobject_cast<FrmAbsensi *>(
            m_main->findChildWindow(QStringLiteral("FrmAbsensi")));
    }
    FrmAbsensi *open()
    {
        // Goes through the shell as the program does. With the window already open, the one there
        // comes back with its text, as activationRefills shows; after a close a new one is made.
        shell()->openChild(QStringLiteral("FrmAbsensi"), [] { return new FrmAbsensi; });
        return window();
    }
    QLineEdit *box() const { return window()->findChild<QLineEdit *>("TxtKode"); }
    ListRowsModel *rows() const { return window()->panel()->rows(); }
    QStringList column(int k) const
    {
        // Columns count as on screen: 0 is the running number, 1 the code, 3 the address or the
        // member's kind, 5 the time.
        QStringList cells;
        for (int r = 0; r < rows()->rowCount(); ++r)
            cells << rows()->cell(r, k);
        return cells;
    }
    int selectedRow() const
    {
        const QModelIndexList chosen =
            window()->panel()->list()->selectionModel()->selectedRows();
        // -1 stands for no row selected and equally for more than one.
        return chosen.size() == 1 ? chosen.first().row() : -1;
    }
    void checkIn(const QString &typed)
    {
        // The typed text goes in after whatever the box still holds; nothing is cleared first.
        // After a refused "ZZZ", typing "C1" makes "ZZZC1".
        QTest::keyClicks(box(), typed);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    QWidget *activeChild() const
    {
        QMdiSubWindow *sub = m_main->workingArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_seams = TestSeams::install();
        OPEN_KIND_OR_SKIP(m_kind);
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Presensi")}));
        // Each member covers a case: C1 has blanks to be trimmed, C2 has no address at all, and C3
        // has a name of blanks only, which does not count as a member who can check in.
        QVERIFY(storeMember("C1", "  Budi Santoso ", " Jl. Mawar 1 "));
        QVERIFY(storeMember("C2", "Sari", kNull));
        QVERIFY(storeMember("C3", "   ", "Jl. Kosong"));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
        // Set for every test, because editions and kindCellsEmptyWithTheSchema change it; it has
        // to be in place before the check-in window opens.
        programState().EditionWord = QStringLiteral("umum");
    }

    void cleanup()
    {
        closeWindows({QStringLiteral("FrmUtama")});
        // The main window is gone by now, and a pointer kept here would lead the helpers to a
        // deleted object.
        m_main = nullptr;
        m_kind.close();
    }

    void designAtOpening()
    {
        QVERIFY(open());
        QCOMPARE(window()->findChild<QLabel *>("Label7")->text(), QStringLiteral("PRESENSI"));
        QCOMPARE(textColour(window()->findChild<QLabel *>("Label7")), QColor(0, 0, 192));
        QCOMPARE(window()->findChild<QLabel *>("LblKode")->text(),
                 QStringLiteral("Kode PELANGGAN"));
        QCOMPARE(window()->findChild<QLabel *>("Ket1")->text(),
                 QStringLiteral("Ketikkan Kode Anggota Anda lalu tekan tombol ENTER di "
                                "Keyboard "));
        QCOMPARE(window()->findChild<QLabel *>("Ket2")->text(),
                 QStringLiteral("Jika tersedia scanner barcode, cukup scanlah kartu Anda"));
        QCOMPARE(window()->findChild<BubbleButton *>("CmdKeluar")->Caption(),
                 QStringLiteral("Keluar"));
        // The name label exists but is hidden at opening; checkInTable also expects it to be empty
        // after a check-in.
        QVERIFY(!window()->findChild<QLabel *>("TxtNama")->isVisible());
        QStringList heads;
        for (int k = 0; k < rows()->columnCount(); ++k)
            heads << rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(heads, (QStringList{"NO", "KODE", "Nama", "ALAMAT", "TANGGAL", "JAM",
                                     "STATUS"}));
        // Focus may arrive only once events have been handled, so this tries again for a while
        // where a plain compare could run too early.
        QTRY_COMPARE(QApplication::focusWidget(), box());
    }

    void checkInTable_data()
    {
        // Each case runs once for every database kind. The columns say which codes are typed, each
        // followed by Enter, which codes end up stored, what the box still holds, and which list
        // row is selected, with -1 for none.
        addKindColumn();
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<int>("selected");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "a code") << QStringList{"C1"} << QStringList{"C1"} << "" << 0;
            newKindRow(kind, "blanks around") << QStringList{"  C1  "} << QStringList{"C1"} << ""
                                              << 0;
            // The row takes the code as the member table spells it, not as typed: "c1" is stored
            // as "C1".
            newKindRow(kind, "other letter case") << QStringList{"c1"} << QStringList{"C1"} << ""
                                                  << 0;
            newKindRow(kind, "empty box") << QStringList{""} << QStringList{} << "" << -1;
            newKindRow(kind, "a quote in a code, other case")
                << QStringList{"o'b"} << QStringList{"O'B"} << "" << 0;
            newKindRow(kind, "nobody's code")
                << QStringList{"ZZZ"} << QStringList{} << "ZZZ" << -1;
            // The code exists, yet a name that is empty once trimmed is treated like an unknown
            // code: nothing is stored and the text stays.
            newKindRow(kind, "a name of blanks")
                << QStringList{"C3"} << QStringList{} << "C3" << -1;
            // Shows the cost of keeping a refused code: the box then holds "ZZZC1", which is
            // nobody's code, so the second Enter stores nothing either.
            newKindRow(kind, "a wrong code, then a card")
                << QStringList{"ZZZ", "C1"} << QStringList{} << "ZZZC1" << -1;
            // One member may check in more than once on a day; both rows stay, and the newest, row
            // 1, is selected.
            newKindRow(kind, "twice") << QStringList{"C1", "C1"} << QStringList{"C1", "C1"} << ""
                                      << 1;
            // C2 comes first on purpose. It is stored at 07:05:00 and C1 at 07:05:01, so a list
            // sorted by code would turn them round and fail here.
            newKindRow(kind, "two members") << QStringList{"C2", "C1"} << QStringList{"C2", "C1"}
                                            << "" << 1;
        }
    }

    void checkInTable()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        QFETCH(QString, boxText);
        QFETCH(int, selected);
        QVERIFY(storeMember("O'B", "Obi", "Jl. Kenanga"));
        QVERIFY(open());
        for (const QString &code : typed) {
            checkIn(code);
            // One second between check-ins, so that the list's order is the typing order.
            m_seams.clock->moment = m_seams.clock->moment.addSecs(1);
        }
        QCOMPARE(storedCodes(), stored);
        QCOMPARE(box()->text(), boxText);
        QTRY_COMPARE(QApplication::focusWidget(), box());
        QCOMPARE(column(1), stored);
        QCOMPARE(selectedRow(), selected);
        QVERIFY(window()->findChild<QLabel *>("TxtNama")->text().isEmpty());
    }

    // A member's code typed in another letter case checks the member in, whatever the
    // letter; any other difference is another code.
    void codeComparedAsLookupsDo_data() { addTextCaseRows(); }

    void codeComparedAsLookupsDo()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        QVERIFY(storeMember(stored, "Nama", "Jl. Mawar"));
        QVERIFY(open());
        box()->setFocus();
        typeCharacters(box(), typed);
        // Makes sure the box took the characters unchanged before Enter, so that a failure further
        // down is about the comparison of codes and not about typing.
        QCOMPARE(box()->text(), typed);
        QTest::keyClick(box(), Qt::Key_Return);
        // On a match the stored spelling is expected, not the typed one.
        QCOMPARE(storedCodes(), same ? QStringList{stored} : QStringList{});
        QCOMPARE(column(1), storedCodes());
        QCOMPARE(box()->text(), same ? QString() : typed);
    }

    void storedRow_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kindColumns");
        QTest::addColumn<QVariantList>("row");
        // The last four of the eleven columns: Tanggal is the day at midnight, Waktu the full
        // moment, and Keterangan stays null. Added to the seven values of each case they fill
        // kRowColumns exactly.
        const QVariantList dayAndTime = {"2026-12-13 00:00:00", "2026-12-13 07:05:00", "Masuk",
                                         kNull};
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "trimmed name and address, schema as created")
                << " c1 " << false
                << (QVariantList{"C1", "Budi Santoso", kNull, kNull, kNull, kNull, "Jl. Mawar 1"}
                    + dayAndTime);
            // A member's missing address is stored as an empty string, while kinds that the member
            // table does not have are stored as null.
            newKindRow(kind, "no address")
                << "C2" << false
                << (QVariantList{"C2", "Sari", kNull, kNull, kNull, kNull, ""} + dayAndTime);
            // Jurusan exists here but was given no value, so it stays null beside its filled
            // neighbours; ' 7A ' loses its blanks on the way.
            newKindRow(kind, "member kinds copied, trimmed")
                << "C1" << true
                << (QVariantList{"C1", "Budi Santoso", "7A", "Teknik", kNull, "Informatika",
                                 "Jl. Mawar 1"}
                    + dayAndTime);
        }
    }

    void storedRow()
    {
        QFETCH(QString, typed);
        QFETCH(bool, kindColumns);
        QFETCH(QVariantList, row);
        // The columns are added and filled before the window opens, so the check-in meets the
        // wider table from the start.
        if (kindColumns) {
            QVERIFY(addMemberKindColumns());
            QVERIFY(executeSql(QStringLiteral("UPDATE MASTERPELANGGAN SET Kelas = ' 7A ', "
                                              "Fakultas = 'Teknik', Prodi = 'Informatika' "
                                              "WHERE Kode = 'C1'")));
        }
        QVERIFY(open());
        checkIn(typed);
        const QList<QVariantList> stored = storedCheckIns();
        QCOMPARE(stored.size(), 1);
        for (int k = 0; k < kRowColumns.size(); ++k) {
            // Null is compared apart from the text, since a null and an empty string both give ""
            // and would pass for each other.
            QCOMPARE(stored.first().at(k).isNull(), row.at(k).isNull());
            QCOMPARE(stored.first().at(k).toString(), row.at(k).toString());
        }
        QCOMPARE(rows()->cells(0), (QStringList{"1", row.at(0).toString(), row.at(1).toString(),
                                               row.at(6).toString(), "13-Dec-2026", "07:05:00",
                                               "Masuk"}));
    }

    // A check-in that is not stored must not look done: why is said, and the code stays
    // for the next Enter.
    void rowNotStoredKeepsTheCode()
    {
        // This row goes in before the trigger, which would refuse it too. It gives the list
        // something to show, so that the failed check-in can be seen to leave the list as it was.
        QVERIFY(storeCheckIn("C2", "2026-12-13 00:00:00", "2026-12-13 06:00:00"));
        // The table refuses every new row, yet still reads.
        QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PRESENSI "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QVERIFY(open());
        checkIn("C1");
        QCOMPARE(storedCodes(), QStringList{"C2"});
        QCOMPARE(box()->text(), QStringLiteral("C1"));
        QCOMPARE(column(1), QStringList{"C2"});
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().text, QStringLiteral("refused"));
        QCOMPARE(m_seams.messages->shown.first().title, QStringLiteral("Gagal"));
        QCOMPARE(m_seams.messages->shown.first().icon, MsgIcon::Warning);
        QTRY_COMPARE(QApplication::focusWidget(), box());
        // With the trigger gone, Enter alone is enough: the kept "C1" is looked up and stored
        // without being typed again. The message count stays at one, since a check-in that
        // succeeds says nothing.
        QVERIFY(executeSql(QStringLiteral("DROP TRIGGER refuse")));
        QTest::keyClick(box(), Qt::Key_Return);
        QCOMPARE(storedCodes(), (QStringList{"C2", "C1"}));
        QCOMPARE(box()->text(), QString());
        QCOMPARE(m_seams.messages->shown.size(), 1);
    }

    // A member checking in while another program holds the file (a sqlite3 shell in
    // BEGIN IMMEDIATE) is stored once it lets go: the check-in waits as every save does,
    // where a plain write gave up after a few seconds, unsaid.
    void checkInWaitsForAnotherProgramsLock()
    {
        QVERIFY(open());
        // Longer than SQLite's own busy wait by two seconds, so that wait alone cannot carry the
        // save through. The next line makes sure the lock still ends within the program's longer
        // wait; otherwise the check-in would rightly fail.
        const int holdMs = kSqliteBusyTimeoutMs + 2000;
        QVERIFY(holdMs < lockWaitSeconds() * 1000);
        const LockHeldElsewhere other(m_kind.folder()->databaseFile(), holdMs);
        QVERIFY(other.held());
        checkIn("C1");
        QCOMPARE(storedCodes(), QStringList{"C1"});
        QCOMPARE(box()->text(), QString());
        QCOMPARE(column(1), QStringList{"C1"});
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // A fill whose read breaks off at its third row says why and keeps the rows shown.
    void readBrokenOffKeepsTheRowsShown()
    {
        for (const char *kode : {"C1", "C2", "C3", "C4"})
            QVERIFY(storeCheckIn(kode, "2026-12-13 00:00:00", "2026-12-13 06:00:00"));
        QVERIFY(open());
        window()->IsiLV1();
        const QStringList shown{"C1", "C2", "C3", "C4"};
        QCOMPARE(column(1), shown);
        // A fifth row makes the two outcomes differ: a complete fill would show five codes and a
        // partly kept one only those before C3, while the old four prove that nothing was
        // replaced.
        QVERIFY(storeCheckIn("C5", "2026-12-13 00:00:00", "2026-12-13 06:00:00"));
        QVERIFY(failReadingRow(Tbl::PRESENSI, Col::Kode, "C3"));
        // Only the growth in messages counts, so this test does not depend on what was said before
        // the broken read.
        const qsizetype before = m_seams.messages->shown.size();
        window()->IsiLV1();
        QCOMPARE(m_seams.messages->shown.size(), before + 1);
        QVERIFY(m_seams.messages->shown.last().text.contains(QLatin1String("overflow")));
        QCOMPARE(column(1), shown);
    }

    void tableGoneKeepsTheCode()
    {
        QVERIFY(open());
        // Renamed only after the window has opened and filled its list, so the failure falls on
        // the check-in itself. The rows are then counted under the new name.
        QVERIFY(executeSql(QStringLiteral("ALTER TABLE PRESENSI RENAME TO PRESENSI_LAMA")));
        checkIn("C1");
        QCOMPARE(storedCheckIns(QStringLiteral("PRESENSI_LAMA")).size(), 0);
        QCOMPARE(box()->text(), QStringLiteral("C1"));
        QCOMPARE(rows()->rowCount(), 0);
        QVERIFY(window()->isVisible());
        // The row that could not be written is said, in the database's own words.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QVERIFY2(m_seams.messages->shown.first().text.contains(QLatin1String("PRESENSI")),
                 qPrintable(m_seams.messages->shown.first().text));
    }

    void saveWithoutAFoundMemberWritesNothing()
    {
        QVERIFY(open());
        QTest::keyClicks(box(), "ZZZ");
        // Called directly with text in the box but no lookup done: typed text alone must not be
        // enough to write a row.
        window()->SimpanAbsensi();
        // Types nothing and presses Enter on the "ZZZ" still in the box, so this is a lookup that
        // finds nobody.
        checkIn("");
        QVERIFY(storedCheckIns().isEmpty());
        // A save runs once for one lookup.
        box()->clear();
        checkIn("C1");
        // The lookup of C1 was used up by the Enter before, so a second save adds no second row.
        window()->SimpanAbsensi();
        QCOMPARE(storedCodes(), QStringList{"C1"});
    }

    void badInput_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("typed");
        for (DatabaseKind kind : databaseKinds()) {
            // 998 letters and "C1" make 1,000 characters. The box must hold them all, and the real
            // code at the end must not be found.
            newKindRow(kind, "1,000 characters") << QString(998, QLatin1Char('x')) + "C1";
            newKindRow(kind, "a quote") << "C1' OR '1'='1";
            newKindRow(kind, "quotes closing the statement") << "'; DELETE FROM PRESENSI; --";
            newKindRow(kind, "a wildcard") << "%";
            // Read as patterns, this and the underscore below would match C1; compared as plain
            // text they are nobody's codes.
            newKindRow(kind, "a wildcard after a code") << "C%";
            newKindRow(kind, "an underscore") << "C_";
        }
    }

    void badInput()
    {
        QFETCH(QString, typed);
        // A row that is already there shows both kinds of harm: a check-in that should not happen
        // would add to it, and the typed DELETE, if it ran, would remove it.
        QVERIFY(storeCheckIn("C2", "2026-12-13 00:00:00", "2026-12-13 06:00:00"));
        QVERIFY(open());
        checkIn(typed);
        QCOMPARE(storedCodes(), QStringList{"C2"});
        QCOMPARE(box()->text(), typed);
        QCOMPARE(rows()->rowCount(), 1);
    }

    void midnight_data() { kindRows(); }
    void midnight()
    {
        // One row just before 13 December and one at the first moment after it: neither may appear
        // in that day's list, so the day includes its own midnight and excludes the next.
        QVERIFY(storeCheckIn("C2", "2026-12-12 00:00:00", "2026-12-12 23:59:58"));
        QVERIFY(storeCheckIn("C3", "2026-12-14 00:00:00", "2026-12-14 00:00:00"));
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59));
        QVERIFY(open());
        QCOMPARE(rows()->rowCount(), 0);
        checkIn("C1");
        // The clock passes midnight after the save, so the row must carry the moment of the
        // check-in, not that of a later read.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1));
        const QList<QVariantList> stored = storedCheckIns();
        QCOMPARE(stored.size(), 3);
        // Position 1 because the rows come by time: 12 December 23:59:58, this one at 23:59:59 on
        // the 13th, then the 14th at 00:00:00.
        QCOMPARE(stored.at(1).at(7).toString(), QStringLiteral("2026-12-13 00:00:00"));
        QCOMPARE(stored.at(1).at(8).toString(), QStringLiteral("2026-12-13 23:59:59"));
        QCOMPARE(column(1), QStringList{"C1"});
        QCOMPARE(column(5), QStringList{"23:59:59"});
        // The list filled before midnight still shows the old day until its next fill.
        window()->IsiLV1();
        QCOMPARE(column(1), QStringList{"C3"});
        // Exactly midnight already belongs to the new day, so the row of the 14th leaves the list.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 15), QTime(0, 0, 0));
        window()->IsiLV1();
        QCOMPARE(rows()->rowCount(), 0);
    }

    void listOrderAndCells()
    {
        // Stored later-first, so that A at 08:00 standing above B at 09:00 comes from sorting by
        // time and not from the order of insertion.
        QVERIFY(storeCheckIn("B", "2026-12-13 00:00:00", "2026-12-13 09:00:00"));
        QVERIFY(storeCheckIn("A", "2026-12-13 00:00:00", "2026-12-13 08:00:00"));
        // The day is valid, so the row belongs to the list although its time cannot be read. As
        // text, "bukan waktu" also sorts after times that begin with "2026".
        QVERIFY(insertRow(Tbl::PRESENSI, {{"Kode", kNull}, {"Nama", kNull},
                                          {"Tanggal", "2026-12-13 00:00:00"},
                                          {"Waktu", "bukan waktu"}, {"Status", kNull}}));
        QVERIFY(open());
        QCOMPARE(column(0), (QStringList{"1", "2", "3"}));
        QCOMPARE(rows()->cells(0),
                 (QStringList{"1", "A", "Nama A", "Jl. A", "13-Dec-2026", "08:00:00", "Masuk"}));
        QCOMPARE(rows()->cells(1),
                 (QStringList{"2", "B", "Nama B", "Jl. B", "13-Dec-2026", "09:00:00", "Masuk"}));
        // Unreadable or missing values empty their own cells only.
        QCOMPARE(rows()->cells(2), (QStringList{"3", "", "", "", "13-Dec-2026", "", ""}));
        // A fill at opening selects the last row, just as a check-in does.
        QCOMPARE(selectedRow(), 2);
    }

    void keys_data()
    {
        // An empty boxText in a case that does not close the window means that the text is not
        // compared, not that the box must be empty.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("boxText");
        QTest::newRow("Ctrl+K") << int(Qt::ControlModifier) << true << "";
        QTest::newRow("Alt+K") << int(Qt::AltModifier) << true << "";
        QTest::newRow("Ctrl+Shift+K") << int(Qt::ControlModifier | Qt::ShiftModifier) << false
                                      << "C";
        // What the box makes of it is the keyboard's; the window does nothing with it.
        QTest::newRow("Ctrl+Alt+K") << int(Qt::ControlModifier | Qt::AltModifier) << false
                                    << "";
        QTest::newRow("K alone") << int(Qt::NoModifier) << false << "Ck";
    }

    void keys()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        QFETCH(QString, boxText);
        QVERIFY(open());
        QTest::keyClicks(box(), "C");
        QTest::keyClick(box(), Qt::Key_K, Qt::KeyboardModifiers(modifiers));
        // A closed window may be deleted only later, by the event loop; without this, window()
        // could still find it and the check below would fail.
        flushDeletes();
        QCOMPARE(window() == nullptr, closes);
        if (closes) {
            QVERIFY(activeChild());
            QCOMPARE(QLatin1String(activeChild()->metaObject()->className()),
                     QLatin1String("FrmMuka"));
        } else {
            if (!boxText.isEmpty())
                QCOMPARE(box()->text(), boxText);
            QVERIFY(storedCheckIns().isEmpty());
        }
    }

    void keysFromTheList()
    {
        QVERIFY(open());
        // The key goes to the list, not to the code box, so the shortcut has to work for the whole
        // window.
        QTest::keyClick(window()->panel()->list(), Qt::Key_K, Qt::AltModifier);
        flushDeletes();
        QVERIFY(!window());
    }

    void keluarButton()
    {
        QVERIFY(open());
        clickAtCentre(window(), "CmdKeluar");
        flushDeletes();
        QVERIFY(!window());
        QCOMPARE(QLatin1String(activeChild()->metaObject()->className()),
                 QLatin1String("FrmMuka"));
        // The next opening loads the window afresh.
        QVERIFY(open());
        QCOMPARE(box()->text(), QString());
    }

    void editions_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("cell");
        // The edition decides the box's caption and what the fourth list column shows: the class,
        // the faculty or, for "umum", the address.
        QTest::newRow("sekolah") << "sekolah" << "NIS / Kode PELANGGAN" << "KELAS" << "7A";
        QTest::newRow("universitas") << "universitas" << "NIM / Kode PELANGGAN"
                                     << "FAKULTAS" << "Teknik";
        QTest::newRow("umum") << "umum" << "Kode PELANGGAN" << "ALAMAT" << "Jl. Mawar 1";
        QTest::newRow("letter case aside") << "Sekolah" << "NIS / Kode PELANGGAN" << "KELAS"
                                           << "7A";
    }

    void editions()
    {
        QFETCH(QString, edition);
        QFETCH(QString, caption);
        QFETCH(QString, head);
        QFETCH(QString, cell);
        QVERIFY(addMemberKindColumns());
        // C1 has class, faculty and address all filled, so the edition alone decides which of them
        // the cell shows.
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERPELANGGAN SET Kelas = '7A', "
                                          "Fakultas = 'Teknik' WHERE Kode = 'C1'")));
        programState().EditionWord = edition;
        QVERIFY(open());
        checkIn("C1");
        QCOMPARE(window()->findChild<QLabel *>("LblKode")->text(), caption);
        QCOMPARE(rows()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), head);
        QCOMPARE(column(3), QStringList{cell});
    }

    void kindCellsEmptyWithTheSchema()
    {
        programState().EditionWord = QStringLiteral("universitas");
        // The member table has no Fakultas column here. The check-in must still go through, with
        // one row listed and its cell empty.
        QVERIFY(open());
        checkIn("C1");
        QCOMPARE(column(3), QStringList{""});
    }

    void layout()
    {
        QVERIFY(open());
        // The layout is reckoned in twips, 15 to a pixel, and divided back in whole numbers. A
        // window 1000 pixels wide is 15000 twips, so the list is (15000 - 500) / 15 = 966 pixels
        // wide.
        const int w = window()->width() * 15;
        const int h = window()->height() * 15;
        // The list's height is h - 3000, so a lower window would give no positive height to
        // compare with.
        QVERIFY(h > 3000);
        const auto at = [this](const char *name) {
            return window()->findChild<QWidget *>(name)->geometry();
        };
        QCOMPARE(at("CmdKeluar").topLeft(), QPoint((w - 1600) / 15, (h - 1000) / 15));
        QCOMPARE(at("LV1"), QRect(8, 1720 / 15, (w - 500) / 15, (h - 3000) / 15));
        QCOMPARE(at("Ket1").y(), (h - 1000) / 15);
        QCOMPARE(at("Ket2").y(), (h - 1000) / 15 + 16);
        // QRect::right() is the last pixel inside, so width - 1 means flush with the window's
        // edge.
        QCOMPARE(at("TxtFullScreen").right(), window()->width() - 1);
        QCOMPARE(at("TxtFullScreen").y(), 0);
        QCOMPARE(at("TxtKode"), QRect(200, 72, 257, 36));
        QCOMPARE(at("Label7").topLeft(), QPoint(8, 0));
    }

    void layoutRefusesNegativeSizes()
    {
        QVERIFY(open());
        const QRect before = window()->panel()->list()->geometry();
        // 1500 x 2250 twips: the list's height would be below zero.
        window()->panel()->applyLayout(QSize(100, 150));
        const QRect after = window()->panel()->list()->geometry();
        QCOMPARE(after.height(), before.height());
        QCOMPARE(after.width(), (1500 - 500) / 15);
        // Places may go below zero; only sizes are refused.
        QCOMPARE(window()->findChild<QWidget *>("CmdKeluar")->pos(),
                 QPoint((1500 - 1600) / 15, (2250 - 1000) / 15));
    }

    void linkColours()
    {
        QVERIFY(open());
        auto *link = window()->findChild<QLabel *>("TxtFullScreen");
        auto *title = window()->findChild<QLabel *>("Label7");
        // The opening blue is darker than the one the link gets when the pointer leaves it, so the
        // colour seen here does not come back later in the test.
        QCOMPARE(textColour(link), QColor(0, 0, 192));
        movePointer(link, link->rect().center());
        QCOMPARE(textColour(link), QColor(255, 0, 0));
        // Over another control the link stays red...
        movePointer(title, title->rect().center());
        movePointer(box(), QPoint(2, 2));
        QCOMPARE(textColour(link), QColor(255, 0, 0));
        // ...until the pointer crosses the bare window.
        movePointer(window(), QPoint(window()->width() / 2, window()->height() - 3));
        QCOMPARE(textColour(link), QColor(0, 0, 255));
        movePointer(link, QPoint(1, 1));
        movePointer(window(), QPoint(twips(8000), twips(100)));
        QCOMPARE(textColour(link), QColor(0, 0, 255));
        movePointer(link, QPoint(1, 1));
        QCOMPARE(textColour(link), QColor(255, 0, 0));
        // Called while the link is red, to show that it does by itself what the pointer crossing
        // the bare window does.
        window()->BiruSemuaTombol();
        QCOMPARE(textColour(link), QColor(0, 0, 255));
    }

    void activationRefills()
    {
        QVERIFY(open());
        QCOMPARE(rows()->rowCount(), 0);
        // Stored past the window, which cannot know of it until it fills its list again.
        QVERIFY(storeCheckIn("C2", "2026-12-13 00:00:00", "2026-12-13 06:00:00"));
        QTest::keyClicks(box(), "C");
        m_main->FocusHomeScreen();
        QVERIFY(open());
        QCOMPARE(column(1), QStringList{"C2"});
        // The half-typed code is still there, so it is the same window brought to the front and
        // refilled, not a new one.
        QCOMPARE(box()->text(), QStringLiteral("C"));
    }

    void storeStatementsBindTheirValues()
    {
        const auto connection = mainConnection();
        QVERIFY(connection);
        const Statement lookup =
            checkInMemberStatement(connection->dialect(), QStringLiteral("  C1' "));
        QVERIFY(!lookup.sql.contains(QLatin1String("C1")));
        // The blanks around the code are cut before binding, while the quote inside stays as
        // typed: it travels as a value and needs no doubling.
        QCOMPARE(lookup.parameters, QVariantList{"C1'"});
        const Statement today =
            checkInsOfDayStatement(connection->dialect(), QDate(2026, 12, 13));
        // The day is bound as a start and the start of the next day, the same bounds that the
        // midnight test checks through the window.
        QCOMPARE(today.parameters,
                 (QVariantList{"2026-12-13 00:00:00", "2026-12-14 00:00:00"}));
        QVERIFY(today.sql.contains(QLatin1String("ORDER BY")));
        const Lookup<CheckInMember> read = checkInMember(*connection, "c1");
        QVERIFY(!read.failed());
        const std::optional<CheckInMember> &member = read.found;
        QVERIFY(member);
        QCOMPARE(member->kode, QStringLiteral("C1"));
        // Kelas is not in the member table as created, and the lookup gives null for it instead of
        // failing.
        QVERIFY(member->kelas.isNull());
        // Nobody found and a failed read are separate answers: an unknown code has no member, yet
        // the lookup did not fail.
        QVERIFY(!checkInMember(*connection, "C9").found);
        QVERIFY(!checkInMember(*connection, "C9").failed());
    }
};

// The class is declared in this source file, so the moc output with its meta-object code is
// included below, after the full declaration it needs.
QTEST_MAIN(TestCheckIn)
#include "tst_checkin.moc"
