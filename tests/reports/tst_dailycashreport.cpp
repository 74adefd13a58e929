/*
 * Drives the daily cash report as an operator would and checks what it lists, sums and prints. A
 * case stores its cash rows, opens the window through the desk, then types, clicks or moves the
 * date and compares whole list columns and the summary labels with literal texts. Rows stored
 * while the window is open appear only at the next refill, and some cases rest on that. The desk
 * is opened before and closed after each case, so a case expects only rows it stored itself.
 * Printing is caught by a recorder and compared as text.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "MoneySheets.h"
#include "ReportDesk.h"
#include "PrintRecorder.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanKasHarian.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Column indexes of the report's list, in the order columnsAndTheirAlignments() checks. A column
// added or moved in the model has to be added or moved here too, or column() compares the wrong
// texts.
enum Cell { CNo, CTanggal, CPemasukan, CPengeluaran, CKeterangan, COperator };

// A null that still has the string type. It stands for a field with no value, which is not the
// same as an empty text.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// One cash row of the morning of 13 December 2026 by admin; fields may be overridden.
bool storeCash(const QString &note, QVariantMap fields = {})
{
    return insertRow(Tbl::Kas, dailyCashRecord(note), fields);
}

QStringList layout(const PrintRecorder &recorder, int page)
{
    // A printed line comes back as position:text pieces joined by bars, such as "10:Total|40:...",
    // and the printing case below searches for pieces of that form.
    return recorder.columnLayout(page, 119);
}

} // namespace

// The daily cash report of one operator, opened in the main window as admin; where a case
// has a kind column, on a MariaDB server too, whose names compare without regard to case
// and whose days are DATETIME.
class TestDailyCashReport : public QObject
{
    Q_OBJECT

private:
    // QtTest runs all cases on one object of this class, so this member outlives the single case;
    // init() and cleanup() open and close it around each one.
    ReportDesk m_desk{QStringLiteral("kas_harian"), MariaDbServer::Shared};

    // Gives the window that is already open, while open() below opens it or brings the existing
    // one forward. The other helpers go through window(), so they need an earlier open().
    EeLaporanKasHarian *window() const { return m_desk.window<EeLaporanKasHarian>(); }
    EeLaporanKasHarian *open() { return m_desk.open<EeLaporanKasHarian>(); }
    QComboBox *operatorBox() const { return window()->combo(QStringLiteral("TxtNama")); }
    QString label(const char *name) const { return labelText(window(), name); }
    QStringList column(int k) const { return reportColumn(window(), k); }
    // Operator, day, income, expense and total as the summary shows them.
    QStringList summary() const
    {
        // Cases pick parts by position, at(0) for the operator and mid(2) for the three amounts,
        // so this order has to stay.
        return {label("LblNama"), label("LblTanggal"), label("LblPemasukan"),
                label("LblPengeluaran"), label("LblTotal")};
    }
    void setDay(const QDate &day)
    {
        // Goes through the picker, whose change refills list and summary before setDate() returns;
        // callers compare them at once. Only the box TxtTgl1 lags behind and has to be waited for.
        // A day equal to the one already set emits no signal and so refills nothing.
        window()->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"))->setDate(day);
    }
    // Two rows of admin, one of kasir, today; one of admin yesterday.
    void storeTwoOperators()
    {
        // Of these four, admin's today are "sewa" and "bensin": 100,000 in, 30,000 out, 70,000
        // left. "kemarin" misses the day by one second and "bayar" has the right day but another
        // operator, so a filter that drops either condition shows up in the list.
        QVERIFY(storeCash("sewa", {{"Pemasukan", "100000"}}));
        QVERIFY(storeCash("kemarin", {{"Tanggal", "2026-12-12 23:59:59"}}));
        QVERIFY(storeCash("bayar", {{"Pemasukan", "50000"}, {"Operator", "kasir"}}));
        QVERIFY(storeCash("bensin", {{"Pengeluaran", "30000"},
                                     {"PemasukanPengeluaran", "PENGELUARAN"}}));
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        // The report opens for admin, who holds "laporan"; kasir is there as a second name to
        // choose. As a macro it can leave init() itself when the case has to be skipped.
        OPEN_DESK_OR_SKIP(m_desk, {{"admin", {"laporan"}}, {"kasir", {"kas"}}});
    }

    void cleanup() { m_desk.close(); }

    // Checks the state right after opening, with no click: the logged-in operator, the day of the
    // fixed clock, and numbers that count only the listed rows. "bensin" is the third row of admin
    // in storage order but gets number 2, because yesterday's row is left out before numbering.
    void opensOnTheOperatorsRowsOfToday()
    {
        storeTwoOperators();
        QVERIFY(open());
        QCOMPARE(operatorBox()->currentText(), QStringLiteral("admin"));
        QStringList entries;
        for (int i = 0; i < operatorBox()->count(); ++i)
            entries << operatorBox()->itemText(i);
        QCOMPARE(entries, (QStringList{"admin", "kasir"}));
        QCOMPARE(window()->picker(0)->date(), QDate(2026, 12, 13));
        QCOMPARE(window()->findChild<QLineEdit *>(QStringLiteral("TxtTgl1"))->text(),
                 QStringLiteral("13 December 2026"));
        QCOMPARE(window()->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 300);
        QCOMPARE(column(CKeterangan), (QStringList{"sewa", "bensin"}));
        QCOMPARE(column(CNo), (QStringList{"1", "2"}));
        QCOMPARE(column(CTanggal), (QStringList{"13-12-2026", "13-12-2026"}));
        QCOMPARE(column(CPemasukan), (QStringList{"100,000", "0"}));
        QCOMPARE(column(CPengeluaran), (QStringList{"0", "30,000"}));
        QCOMPARE(column(COperator), (QStringList{"admin", "admin"}));
        QCOMPARE(summary(), (QStringList{"admin", "13 December 2026", "100,000", "30,000",
                                         "70,000"}));
        QCOMPARE(label("Label7"), QStringLiteral("Kas Harian Tiap Operator"));
        QCOMPARE(label("Label1"), QStringLiteral("Pilih Operator : "));
        QCOMPARE(label("Label9"), QStringLiteral("Total        :"));
        QCOMPARE(label("Label8"), QStringLiteral(":   :   :   :"));
    }

    // The day's box only shows the picker's date: typing, deleting and pasting change it
    // not, and the day stays the picker's.
    void theDayBoxIsLocked()
    {
        storeTwoOperators();
        QVERIFY(open());
        auto *box = window()->findChild<QLineEdit *>(QStringLiteral("TxtTgl1"));
        QVERIFY(box->isReadOnly());
        box->setFocus();
        // End puts the cursor behind the last character, so Backspace would have something to
        // remove, and the whole text is selected before Delete for the same reason. An editable
        // box would therefore end up visibly changed.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("12 December 2026"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("13 December 2026"));
        QCOMPARE(window()->picker(0)->date(), QDate(2026, 12, 13));
        QCOMPARE(column(CKeterangan), (QStringList{"sewa", "bensin"}));
        // It still follows the picker.
        setDay(QDate(2026, 12, 12));
        // The box takes the new day over a moment after the picker changes, so this waits instead
        // of comparing at once.
        QTRY_COMPARE(box->text(), QStringLiteral("12 December 2026"));
    }

    void columnsAndTheirAlignments()
    {
        QVERIFY(open());
        const ListRowsModel *model = window()->rows();
        QStringList headings;
        QList<int> alignments;
        for (int k = 0; k < model->columnCount(); ++k) {
            headings << model->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
            // The role returns horizontal and vertical flags in one number. The mask keeps the
            // horizontal part, so the vertical placing of the text does not matter here.
            alignments << (model->headerData(k, Qt::Horizontal, Qt::TextAlignmentRole).toInt()
                           & Qt::AlignHorizontal_Mask);
        }
        QCOMPARE(headings, (QStringList{"No.", "Tanggal", "Pemasukan", "Pengeluaran",
                                        "Keterangan", "Operator"}));
        QCOMPARE(alignments, (QList<int>{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                         Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft}));
    }

    void resizeKeepsTheChoiceRowAndMovesTheRest()
    {
        QVERIFY(open());
        const auto widget = [this](const char *name) {
            return window()->findChild<QWidget *>(QLatin1String(name));
        };
        // Taken before the resize, as this button belongs to the row that must stay where it is;
        // the last comparison uses it.
        const QPoint cetak = widget("CmdCetak")->pos();
        window()->resize(900, 600);
        // The expected places are reckoned in units of which 15 make a pixel, with integer
        // division as the last step. At a width of 900 pixels the list gets (13500 - 500) / 15 =
        // 866 pixels. The size is read back from the window, so the sums hold for the size it
        // really took.
        const int w = window()->width() * 15, h = window()->height() * 15;
        QCOMPARE(widget("Picture1")->geometry(),
                 QRect(120 / 15, 720 / 15, (w - 500) / 15, (h - 3520) / 15));
        QCOMPARE(widget("LV1")->geometry(),
                 QRect(120 / 15, 1680 / 15, (w - 500) / 15, (h - 4480) / 15));
        QCOMPARE(widget("Frame1")->pos(), QPoint(120 / 15, (h - 2775) / 15));
        QCOMPARE(widget("CmdKeluar")->pos(), QPoint((w - 1600) / 15, (h - 1000) / 15));
        QCOMPARE(widget("CmdCetak")->pos(), cetak);
    }

    // Opening the report again while it is open must return the same window, yet put the operator
    // back to admin and read the rows anew.
    void activationResetsTheOperator()
    {
        storeTwoOperators();
        EeLaporanKasHarian *first = open();
        chooseEntry(operatorBox(), QStringLiteral("kasir"));
        clickAtCentre(window(), "CmdProses");
        QCOMPARE(column(CKeterangan), QStringList{"bayar"});
        // Stored while the window still shows kasir's rows. Its appearance after the second open()
        // proves that activation queries the database and does not just show the old list again.
        QVERIFY(storeCash("sewa 2", {{"Pemasukan", "5000"}}));
        m_desk.main()->FocusHomeScreen();
        QCOMPARE(open(), first);
        QCOMPARE(operatorBox()->currentText(), QStringLiteral("admin"));
        QCOMPARE(column(CKeterangan), (QStringList{"sewa", "bensin", "sewa 2"}));
        QCOMPARE(summary().at(0), QStringLiteral("admin"));
    }

    void aChoiceAloneRefillsNothing()
    {
        storeTwoOperators();
        QVERIFY(open());
        // Kept from before the choice, so that the later comparison proves the summary still
        // belongs to admin while the box already says kasir.
        const QStringList before = summary();
        // A choice by the arrow keys is a choice too.
        operatorBox()->setFocus();
        QTest::keyClick(operatorBox(), Qt::Key_Down);
        QCOMPARE(operatorBox()->currentText(), QStringLiteral("kasir"));
        QCOMPARE(column(CKeterangan), (QStringList{"sewa", "bensin"}));
        // Back to admin first, so that choosing kasir from the list is a real change and not a
        // repeat of the one made by key.
        QTest::keyClick(operatorBox(), Qt::Key_Up);
        chooseEntry(operatorBox(), QStringLiteral("kasir"));
        QCOMPARE(operatorBox()->currentText(), QStringLiteral("kasir"));
        QCOMPARE(column(CKeterangan), (QStringList{"sewa", "bensin"}));
        QCOMPARE(summary(), before);
        // The next refill follows the choice: here a date change.
        setDay(QDate(2026, 12, 12));
        // The picker already stood on the 13th, and setting the same day again would emit nothing.
        // The step to the 12th and back gives a real change that ends on the day being checked.
        setDay(QDate(2026, 12, 13));
        QCOMPARE(column(CKeterangan), QStringList{"bayar"});
        QCOMPARE(summary(), (QStringList{"kasir", "13 December 2026", "50,000", "0",
                                         "50,000"}));
    }

    void typingRefills_data()
    {
        // The kind is the first column, and newKindRow() fills it; the values streamed after it
        // must follow the order of the columns added below.
        addKindColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("amounts");
        // A name without rows shows "0" in all three amounts, not blank labels.
        const QStringList zero{"0", "0", "0"};
        for (DatabaseKind kind : databaseKinds()) {
            // "adm" finds nothing although "admin" has rows, so the name is matched whole and not
            // by its beginning.
            newKindRow(kind, "a partial name") << "adm" << QStringList{} << zero;
            newKindRow(kind, "another case, blanks around")
                << " KASIR " << QStringList{"bayar"} << QStringList{"50,000", "0", "50,000"};
            newKindRow(kind, "a quote in a name")
                << "O'Brien" << QStringList{"kuota"} << QStringList{"7", "0", "7"};
            newKindRow(kind, "a quote in a name, other case")
                << "O'BRIEN" << QStringList{"kuota"} << QStringList{"7", "0", "7"};
            // The text has to be taken as one odd name. Were it made part of the statement, its
            // condition would be true for every row and the list would not be empty.
            newKindRow(kind, "an injection") << "x' OR '1'='1" << QStringList{} << zero;
            newKindRow(kind, "a wildcard") << "%" << QStringList{} << zero;
            // As a pattern this would match "admin" and list two rows; an empty list shows that
            // the underscore is compared as a plain character.
            newKindRow(kind, "one-character wildcard") << "_dmin" << QStringList{} << zero;
        }
    }

    void typingRefills()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, amounts);
        storeTwoOperators();
        QVERIFY(storeCash("kuota", {{"Pemasukan", "7"}, {"Operator", "O'Brien"}}));
        QVERIFY(open());
        typeInto(window(), "TxtNama", typed);
        QCOMPARE(column(CKeterangan), listed);
        // The summary repeats the name exactly as typed, so " KASIR " keeps its blanks and
        // capitals there, although the search ignores both and finds the rows of kasir.
        QCOMPARE(summary(), QStringList({typed, "13 December 2026"}) + amounts);
        QVERIFY(m_desk.seams().messages->shown.isEmpty());
    }

    void aDayWithoutRowsShowsZeros()
    {
        storeTwoOperators();
        QVERIFY(open());
        setDay(QDate(2026, 12, 10));
        QCOMPARE(window()->rows()->rowCount(), 0);
        QCOMPARE(summary(), (QStringList{"admin", "10 December 2026", "0", "0", "0"}));
    }

    void theDayRunsFromMidnightToMidnight_data() { kindRows(); }
    void theDayRunsFromMidnightToMidnight()
    {
        // The first second of the day belongs to it and the first second of the next day does not.
        // Stored beside 23:59:59 on both days, these rows catch a limit that is off by one second
        // at either end.
        QVERIFY(storeCash("awal", {{"Tanggal", "2026-12-13 00:00:00"}}));
        QVERIFY(storeCash("siang", {{"Tanggal", "2026-12-13 14:30:00"}}));
        QVERIFY(storeCash("akhir", {{"Tanggal", "2026-12-13 23:59:59"}}));
        QVERIFY(storeCash("besok", {{"Tanggal", "2026-12-14 00:00:00"}}));
        QVERIFY(storeCash("kemarin", {{"Tanggal", "2026-12-12 23:59:59"}}));
        QVERIFY(open());
        QCOMPARE(column(CKeterangan), (QStringList{"awal", "siang", "akhir"}));
        setDay(QDate(2026, 12, 14));
        QCOMPARE(column(CKeterangan), QStringList{"besok"});
        QCOMPARE(column(CTanggal), QStringList{"14-12-2026"});
        QCOMPARE(label("LblTanggal"), QStringLiteral("14 December 2026"));
        setDay(QDate(2026, 12, 12));
        QCOMPARE(column(CKeterangan), QStringList{"kemarin"});
    }

    void anExpenseLowersTheTotal()
    {
        QVERIFY(storeCash("sewa", {{"Pemasukan", "20000"}}));
        QVERIFY(storeCash("bensin", {{"Pengeluaran", "35000"},
                                     {"PemasukanPengeluaran", "PENGELUARAN"}}));
        // This row has no direction, yet its amount counts: expenses are 35,000 + 1,000 = 36,000
        // and the total is 20,000 - 36,000 = -16,000. The sums follow the amount fields, not the
        // direction.
        QVERIFY(storeCash("tanpa arah", {{"Pengeluaran", "1000"},
                                         {"PemasukanPengeluaran", kNull}}));
        QVERIFY(open());
        QCOMPARE(column(CKeterangan), (QStringList{"sewa", "bensin", "tanpa arah"}));
        QCOMPARE(summary().mid(2), (QStringList{"20,000", "36,000", "-16,000"}));
    }

    // Each 0.4 shows as 0 in its cell, but the three add up to 1.2, which shows as 1; adding the
    // shown cells would lose it. Expenses of 0.3 show as 0. The total ends in 0.9, which rounds to
    // 1 as well, so it reads the same as the income. With 9e99 in the sum, a double could not keep
    // those last digits.
    void theSummaryIsAnExactSumOfTheRecords()
    {
        for (const char *note : {"a", "b", "c"})
            QVERIFY(storeCash(note, {{"Pemasukan", "0.4"}, {"Pengeluaran", "0.1"}}));
        QVERIFY(storeCash("besar", {{"Pemasukan", "9e99"}}));
        QVERIFY(storeCash("besar lagi", {{"Pemasukan", "3000000000"}}));
        QVERIFY(open());
        QCOMPARE(column(CPemasukan).mid(0, 3), (QStringList{"0", "0", "0"}));
        const QString nine = QStringLiteral("9") + QString(99, QLatin1Char('0'));
        QCOMPARE(window()->rows()->cell(4, CPemasukan), QStringLiteral("3,000,000,000"));
        QCOMPARE(label("LblPengeluaran"), QStringLiteral("0"));
        const QString income = label("LblPemasukan");
        QVERIFY2(income.endsWith(QStringLiteral(",000,003,000,000,001")), qPrintable(income));
        QVERIFY(income.startsWith(QStringLiteral("9,000,")));
        QCOMPARE(label("LblTotal"), income);
    }

    void rowsRunOnUnderOneSetOfHeads_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("sheets");
        QTest::newRow("60 rows, no empty last sheet") << 60 << 1;
        QTest::newRow("150 rows on two sheets") << 150 << 2;
    }

    void rowsRunOnUnderOneSetOfHeads()
    {
        QFETCH(int, count);
        QFETCH(int, sheets);
        // Three digits with leading zeros make each note unique and of equal length, so the order
        // of the printed rows can be compared directly with the order of storing.
        for (int n = 1; n <= count; ++n)
            QVERIFY(storeCash(QStringLiteral("K-%1").arg(n, 3, 10, QLatin1Char('0')),
                              {{"Pemasukan", "10"}}));
        QVERIFY(open());
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(recorder.pages.size(), sheets);
        QStringList lines;
        for (int page = 0; page < sheets; ++page)
            lines += layout(recorder, page);
        // The lines of all sheets are searched together. One hit therefore means that title,
        // heads, total and print line each appear once in the whole printout and are not repeated
        // per sheet.
        QCOMPARE(lines.count(QStringLiteral("10:LAPORAN KAS HARIAN TIAP OPERATOR")),
                 sheets > 0 ? 1 : 0);
        QCOMPARE(lines.filter(QStringLiteral("|20:Tanggal|")).size(), sheets > 0 ? 1 : 0);
        QCOMPARE(lines.filter(QStringLiteral("10:Total|40:")).size(), sheets > 0 ? 1 : 0);
        QCOMPARE(lines.filter(QStringLiteral("10:Cetak: ")).size(), sheets > 0 ? 1 : 0);
        QStringList printedRows;
        for (const QString &line : lines)
            if (line.contains(QStringLiteral("|80:K-")))
                printedRows << line.section(QStringLiteral("|80:"), 1).section('|', 0, 0);
        QStringList expected;
        for (int n = 1; n <= count; ++n)
            expected << QStringLiteral("K-%1").arg(n, 3, 10, QLatin1Char('0'));
        QCOMPARE(printedRows, expected);
        if (sheets == 2) {
            // The second sheet goes on with rows, no heads above them.
            QVERIFY2(layout(recorder, 1).value(0).contains(QStringLiteral("|80:K-")),
                     qPrintable(layout(recorder, 1).value(0)));
            // 150 rows of 10 make 1,500, so the sum covers both sheets and is printed once.
            QCOMPARE(lines.filter(QStringLiteral("10:Pemasukan|40:1,500")).size(), 1);
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestDailyCashReport)
#include "tst_dailycashreport.moc"
