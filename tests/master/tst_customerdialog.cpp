/*
 * Drives the customer dialog and its list as a user would: it types into the fields, clicks the
 * save buttons, then compares the messages, the stored rows and the listed cells. Each test row
 * gets its own desk with a temporary database and the customer window open, so the messages
 * counted by shown() start at none. A new customer is saved through CmdSimpan, a change through
 * CmdSimpanEdit. A successful save closes the dialog, while a refused or failed one leaves it open
 * and the stored rows as they were. Where flushDeletes() comes before a look at dialog(), a
 * pending deletion is carried out first.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "MasterDesk.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "master/BbPelanggan.h"
#include "master/BbPelangganInput.h"
#include "master/MasterWindows.h"
#include "ui/BubbleButton.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QScreen>
#include <QtTest>

namespace {

const QString kSaved = QStringLiteral("  Data berhasil disimpan       ");
const QString kNotSaved = QStringLiteral("Data tidak tersimpan: ");

using Row = QMap<QString, QVariant>;

} // namespace

class TestCustomerDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MasterDesk> m_desk;
    // Taken from the desk, so it is valid only while m_desk is; cleanup() clears both.
    FrmUtama *m_main = nullptr;

    QList<Row> allRows() const { return m_desk->storedRows(); }
    QStringList storedCodes() const { return m_desk->storedCodes(); }

    // Writes the row straight into the table, past the dialog's checks, and fills the rating
    // columns so that a change that loses one shows. A failed QVERIFY leaves only this helper: the
    // test is marked as failed but goes on.
    void addCustomer(const QString &code, const QVariant &markup = QStringLiteral("10"))
    {
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                          {{Col::Kode, code}, {Col::Nama, QStringLiteral("Nama ") + code},
                           {Col::Alamat, "Jl. Mawar 1"}, {Col::Telpon, "0812"},
                           {Col::keterangan, "baris 1\nbaris 2"}, {Col::Markup, markup},
                           {Col::Rating, "5"}, {Col::RatingItem, "7"},
                           {Col::RatingTanggal1, "2026-11-01 10:00:00"},
                           {Col::RatingTanggal2, "2026-12-01 11:30:00"}}));
    }

    BbPelanggan *list() const { return qobject_cast<BbPelanggan *>(m_desk->list()); }

    // Null once the dialog is gone, which the tests use to tell a finished save from a refused
    // one.
    BbPelangganInput *dialog() const { return qobject_cast<BbPelangganInput *>(m_desk->dialog()); }

    // Takes the cells as the list shows them: column 1 is the code, 2 the name and 6 the markup
    // with its percent sign. A k past the last column gives empty texts, not a crash.
    QStringList listedColumn(int k) const
    {
        QStringList cells;
        for (int r = 0; r < list()->rows()->rowCount(); ++r)
            cells << list()->rows()->cells(r).value(k);
        return cells;
    }

    BbPelangganInput *openNew() { return qobject_cast<BbPelangganInput *>(m_desk->openNew()); }

    BbPelangganInput *openEdit(int row) { return qobject_cast<BbPelangganInput *>(m_desk->openEdit(row)); }

    void fill(BbPelangganInput *d, const QString &code, const QString &name)
    {
        typeInto(d, "TxtKode", code);
        typeInto(d, "TxtNama", name);
    }

    const QList<MessageRequest> &shown() const { return m_desk->shown(); }

    // For failures that carry a warning under the title Gagal. It expects exactly one message
    // since the desk was opened, so it has to come before anything else shows one.
    void expectFailure(const QString &text)
    {
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, text);
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QCOMPARE(shown().at(0).icon, MsgIcon::Warning);
    }

private slots:
    void initTestCase()
    {
        registerMasterWindows();
    }

    void init()
    {
        m_desk = std::make_unique<MasterDesk>();
        QVERIFY(m_desk->open(customerWindow()));
        m_main = m_desk->main();
    }

    void cleanup()
    {
        m_desk.reset();
        m_main = nullptr;
    }

    void newShowsDesignedValues()
    {
        BbPelangganInput *d = openNew();
        QVERIFY(d);
        for (QLineEdit *field : {d->TxtKode(), d->TxtNama(), d->TxtAlamat(), d->TxtTelpon()})
            QCOMPARE(field->text(), QString());
        QCOMPARE(d->TxtKeterangan()->toPlainText(), QString());
        QCOMPARE(d->TxtMarkup()->text(), QStringLiteral("10"));
    }

    // A change shows the stored markup; the next new customer starts at the default.
    void markupOfAChangeThenOfTheNextNew()
    {
        addCustomer(QStringLiteral("P1"), QStringLiteral("25"));
        BbPelangganInput *d = openEdit(0);
        QVERIFY(d);
        QCOMPARE(d->TxtMarkup()->text(), QStringLiteral("25"));
        // Closed and really deleted before the next one opens, so that dialog() below finds the
        // new dialog and not the one of P1.
        d->close();
        flushDeletes();
        QVERIFY(openNew());
        QCOMPARE(dialog()->TxtMarkup()->text(), QStringLiteral("10"));
    }

    void markupStoredAsItsNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Reading stops at the first character that can't belong to a number, and blanks are
        // skipped: 12,5 gives 12, 1 5 gives 15, and x gives 0.
        QTest::newRow("comma stops") << "12,5" << "12";
        QTest::newRow("inner blank skipped") << "1 5" << "15";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("letter") << "x" << "0";
        QTest::newRow("fraction") << "7.5" << "7.5";
        QTest::newRow("trailing zeros") << "12.50" << "12.5";
        QTest::newRow("negative") << "-3" << "-3";
        // An empty stored text: refused.
        QTest::newRow("tiny") << "0.00000000001" << "0.00000000001";
        QTest::newRow("15 digits of fraction") << "0.333333333333333" << "0.333333333333333";
        QTest::newRow("exponent, in digits") << "1e21" << "1000000000000000000000";
        // 1e400 is beyond the largest double, about 1.8e308, and so becomes infinite; 1e300 is
        // still finite but needs 301 digits. Both are refused.
        QTest::newRow("infinite") << "1e400" << "";
        QTest::newRow("minus infinite") << "-1e400" << "";
        QTest::newRow("longer than a column") << "1e300" << "";
    }

    void markupStoredAsItsNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        BbPelangganInput *d = openNew();
        fill(d, QStringLiteral("P1"), QStringLiteral("Budi"));
        typeInto(d, "TxtMarkup", typed);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        // Refused: the focus goes back to the markup field, the dialog stays and nothing is
        // stored. focusWidget() remembers the field even when the window isn't the active one.
        if (stored.isEmpty()) {
            QCOMPARE(shown().at(0).text, QStringLiteral("     Markup harga tidak valid     "));
            QCOMPARE(shown().at(0).title, QString());
            QCOMPARE(d->focusWidget(), d->TxtMarkup());
            QCOMPARE(dialog(), d);
            QVERIFY(allRows().isEmpty());
            return;
        }
        QCOMPARE(shown().at(0).text, kSaved);
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value("Markup").toString(), stored);
        QCOMPARE(listedColumn(6), QStringList{stored + QStringLiteral("  %")});
    }

    void newCustomerStoredAsTyped_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedCode");
        QTest::newRow("plain") << "P1" << "Budi" << "P1";
        // Only the ends of the code are trimmed; blanks in the name are kept, and so are those
        // inside a code, as the next row shows.
        QTest::newRow("code trimmed, name kept") << "  P1  " << " Budi Santoso " << "P1";
        QTest::newRow("inner blank kept") << " P 1" << "Budi" << "P 1";
    }

    void newCustomerStoredAsTyped()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, storedCode);
        BbPelangganInput *d = openNew();
        fill(d, code, name);
        typeInto(d, "TxtAlamat", QStringLiteral(" Jl. Melati 2 "));
        typeInto(d, "TxtTelpon", QStringLiteral("0812 345"));
        d->TxtKeterangan()->setFocus();
        QTest::keyClicks(d->TxtKeterangan(), QStringLiteral("baris 1"));
        QTest::keyClick(d->TxtKeterangan(), Qt::Key_Return);
        QTest::keyClicks(d->TxtKeterangan(), QStringLiteral("baris 2"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        QCOMPARE(shown().at(0).title, QString());
        QCOMPARE(shown().at(0).icon, MsgIcon::Information);
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 1);
        const Row &row = rows.at(0);
        QCOMPARE(row.value("Kode").toString(), storedCode);
        QCOMPARE(row.value("Nama").toString(), name);
        QCOMPARE(row.value("Alamat").toString(), QStringLiteral(" Jl. Melati 2 "));
        QCOMPARE(row.value("Telpon").toString(), QStringLiteral("0812 345"));
        QCOMPARE(row.value("keterangan").toString(), QStringLiteral("baris 1\nbaris 2"));
        QCOMPARE(row.value("Markup").toString(), QStringLiteral("10"));
        // Not typed anywhere in this test: a new customer starts with both ratings at 0 and both
        // rating dates empty.
        QCOMPARE(row.value("Rating").toString(), QStringLiteral("0"));
        QCOMPARE(row.value("RatingItem").toString(), QStringLiteral("0"));
        QVERIFY(row.value("RatingTanggal1").isNull());
        QVERIFY(row.value("RatingTanggal2").isNull());
        flushDeletes();
        QVERIFY(!dialog());
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(listedColumn(1), QStringList{storedCode});
    }

    void renameKeepsRatingColumns()
    {
        addCustomer(QStringLiteral("P5"), QStringLiteral("12.5"));
        addCustomer(QStringLiteral("P7"));
        QList<Row> expected = allRows();
        BbPelangganInput *d = openEdit(0);
        QVERIFY(d);
        QCOMPARE(d->TxtMarkup()->text(), QStringLiteral("12.5"));
        typeInto(d, "TxtKode", QStringLiteral("P9"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        // The rows read before the change are altered by hand into the expected ones. Row 0 is P5;
        // renamed to P9 it sorts behind P7, so it moves to index 1 and gets the new code there,
        // while the ratings and dates of both rows must stay as they were.
        expected.move(0, 1);
        expected[1]["Kode"] = QStringLiteral("P9");
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 2);
        for (int r = 0; r < 2; ++r)
            for (const QString &column : m_desk->window().columns)
                QCOMPARE(rows.at(r).value(column).toString(),
                         expected.at(r).value(column).toString());
        flushDeletes();
        QVERIFY(!dialog());
        QCOMPARE(listedColumn(1), QStringList({"P7", "P9"}));
        QCOMPARE(list()->rows()->cells(1).mid(2),
                 QStringList({"Nama P5", "Jl. Mawar 1", "0812", "baris 1\nbaris 2", "12.5  %"}));
    }

    void unchangedEditSaves()
    {
        addCustomer(QStringLiteral("P1"));
        const QList<Row> before = allRows();
        BbPelangganInput *d = openEdit(0);
        QVERIFY(d);
        // Saving without a change still has to succeed: an update that alters nothing must not be
        // taken for a customer that has vanished, as in the next test.
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        QCOMPARE(allRows(), before);
    }

    void editOfVanishedCustomerIsNoSuccess()
    {
        addCustomer(QStringLiteral("P1"));
        BbPelangganInput *d = openEdit(0);
        QVERIFY(d);
        // Deleted behind the open dialog, so the update finds no row. The save must neither claim
        // success nor store the customer again.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM MASTERPELANGGAN")));
        typeInto(d, "TxtNama", QStringLiteral("Budi"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown().at(0).text.startsWith(kNotSaved));
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QVERIFY(allRows().isEmpty());
        flushDeletes();
        QCOMPARE(dialog(), d);
    }

    void failedSaveWithoutConnectionSaysWhy_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new") << false;
        QTest::newRow("change") << true;
    }

    void failedSaveWithoutConnectionSaysWhy()
    {
        QFETCH(bool, edit);
        addCustomer(QStringLiteral("P1"));
        const QList<Row> before = allRows();
        BbPelangganInput *d = edit ? openEdit(0) : openNew();
        QVERIFY(d);
        // In a change this also renames P1 to P2, so a write that got through would show in the
        // rows.
        fill(d, QStringLiteral("P2"), QStringLiteral("Budi"));
        // The file's share went away: the connection is closed and cannot open again.
        driverDatabase(*mainConnection()).close();
        const QString file = m_desk->temp().databaseFile();
        // Moved away only after the connection is closed, so the save has to open it again and
        // finds no file.
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        expectFailure(kNotSaved + QStringLiteral("koneksi ke database terputus: file database ")
                      + file + QStringLiteral(" tidak bisa dipakai: file database tidak ada"));
        // Put back before allRows() reads the database. A failed check in expectFailure() leaves
        // only that helper, so the file is still put back.
        QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        QCOMPARE(allRows(), before);
        flushDeletes();
        QCOMPARE(dialog(), d);
    }

    void longNotesAreSaved()
    {
        BbPelangganInput *d = openNew();
        fill(d, QStringLiteral("P1"), QStringLiteral("Budi"));
        d->TxtKeterangan()->setPlainText(QString(600, QLatin1Char('n')));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        QCOMPARE(allRows().at(0).value("keterangan").toString().size(), 600);
    }

    void labels()
    {
        BbPelangganInput *d = openNew();
        // Keyed by the top edge, so values() gives the labels from top to bottom whatever order
        // they were made in. Two labels at the same height would leave one entry and fail the
        // comparison.
        QMap<int, QString> byTop;
        for (QLabel *label : d->findChildren<QLabel *>()) {
            // Design positions are divided by 15 to give pixels: 360 means 24 pixels from the
            // left.
            QCOMPARE(label->x(), 360 / 15);
            byTop.insert(label->y() * 15, label->text());
        }
        QCOMPARE(byTop.values(),
                 QStringList({"Kode", "Nama ", "Alamat", "Telpon", "Keterangan",
                              "Markup harga                %  dari harga pokok"}));
        // The markup field lies over the blanks of its label.
        auto *markupLabel = d->findChildren<QLabel *>().last();
        // The field overlaps its label and has to lie on top: childAt() gives the topmost child at
        // a point, so the centre must belong to the field. The label is found as the last one in
        // the child list, an order to keep when labels are added.
        QVERIFY(d->TxtMarkup()->geometry().intersects(markupLabel->geometry()));
        QCOMPARE(d->childAt(d->TxtMarkup()->geometry().center()), d->TxtMarkup());
    }

    // A markup keeps every digit that it needs; one without a plain form is refused.
    // The return and the payments find a customer's open rows by its code, so a code
    // with open rows keeps it; a change of letter case only still finds them.
    void renameRefusedWhileRowsAreOpen_data()
    {
        QTest::addColumn<QString>("rentalOf");  // DATASEWA row of this code, if any
        QTest::addColumn<QVariant>("debt");     // remaining amount of a Piutang row of P1
        QTest::addColumn<QString>("debtStatus");
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QString>("message");   // empty: the rename is saved
        const QString rentals = QStringLiteral("Pelanggan ini masih menyewa barang yang belum "
                                               "kembali, kodenya tidak bisa diubah.");
        const QString debts = QStringLiteral("Pelanggan ini masih mempunyai piutang yang belum "
                                             "lunas, kodenya tidak bisa diubah.");
        // A rental row blocks the rename by itself, and its code is compared without regard to
        // letter case: p1 holds P1.
        QTest::newRow("item out") << "P1" << QVariant() << "" << "P9" << rentals;
        QTest::newRow("item out, other case") << "p1" << QVariant() << "" << "P9" << rentals;
        QTest::newRow("open debt") << "" << QVariant("50000") << "Belum" << "P9" << debts;
        // A debt counts as open when its remainder is above zero and its status isn't Lunas, so an
        // empty status blocks too, while 50000 marked Lunas and 0 marked Belum don't.
        QTest::newRow("open debt, no status") << "" << QVariant("1") << "" << "P9" << debts;
        QTest::newRow("debt paid off") << "" << QVariant("50000") << "Lunas" << "P9" << "";
        QTest::newRow("debt at zero") << "" << QVariant("0") << "Belum" << "P9" << "";
        QTest::newRow("another's item out") << "P2" << QVariant() << "" << "P9" << "";
        QTest::newRow("nothing open") << "" << QVariant() << "" << "P9" << "";
        // Both a rental and a debt are open here, and the change from P1 to p1 is still saved.
        QTest::newRow("letter case only") << "P1" << QVariant("5") << "" << "p1" << "";
    }

    void renameRefusedWhileRowsAreOpen()
    {
        QFETCH(QString, rentalOf);
        QFETCH(QVariant, debt);
        QFETCH(QString, debtStatus);
        QFETCH(QString, newCode);
        QFETCH(QString, message);
        addCustomer(QStringLiteral("P1"));
        addCustomer(QStringLiteral("P2"));
        if (!rentalOf.isEmpty())
            QVERIFY(insertRow(Tbl::DATASEWA, {{Col::Faktur, "F1"},
                                              {Col::PelangganKode, rentalOf},
                                              {Col::BarangKode, "A1"}}));
        if (!debt.isNull())
            QVERIFY(insertRow(Tbl::Piutang, {{Col::Faktur, "F2"}, {Col::PelangganKode, "P1"},
                                             {Col::Piutang, debt}, {Col::Status, debtStatus}}));
        const QList<Row> before = allRows();
        BbPelangganInput *d = openEdit(0);
        QVERIFY(d);
        typeInto(d, "TxtKode", newCode);
        // The name is changed as well, so a refused save that still wrote part of the customer
        // would show against before.
        typeInto(d, "TxtNama", QStringLiteral("Nama baru"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        if (!message.isEmpty()) {
            expectFailure(message);
            QCOMPARE(allRows(), before);
            flushDeletes();
            QCOMPARE(dialog(), d);
            QCOMPARE(d->TxtKode()->text(), newCode);
            return;
        }
        QCOMPARE(shown().at(0).text, kSaved);
        QVERIFY(storedCodes().contains(newCode));
        QVERIFY(!storedCodes().contains(QStringLiteral("P1")) || newCode == "P1");
        QCOMPARE(allRows().size(), 2);
    }

    void buttonsByRightsStoredAsNumbers_data()
    {
        QTest::addColumn<QStringList>("stored"); // pelangganA, pelangganB, pelangganC
        QTest::addColumn<QList<bool>>("shown");   // CmdTambah, CmdRubah, CmdHapus
        // Numbers other than zero grant the right, -1 and 2.5 as well as 1, and blanks around them
        // are ignored.
        QTest::newRow("minus one, zero, one") << QStringList{"-1", "0", "1"}
                                              << QList<bool>{true, false, true};
        QTest::newRow("numbers with blanks") << QStringList{" 1 ", " 0", "2.5"}
                                             << QList<bool>{true, false, true};
        // Of these words only TRUE grants the right; yes counts as no.
        QTest::newRow("words") << QStringList{"TRUE", "false", "yes"}
                               << QList<bool>{true, false, false};
    }

    void buttonsByRightsStoredAsNumbers()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<bool>, shown);
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERUSER SET pelangganA = ?, pelangganB = ?, "
                                          "pelangganC = ?"),
                           {stored.at(0), stored.at(1), stored.at(2)}));
        // The rights were changed after the list opened, so it has to work out its buttons again.
        list()->AturKetersediaanTombol();
        QList<bool> visible;
        // isVisibleTo(list()) tells whether a button would show if the list did, so the result
        // doesn't depend on the window being on screen.
        for (const char *name : {"CmdTambah", "CmdRubah", "CmdHapus"})
            visible << list()->findChild<QWidget *>(QLatin1String(name))->isVisibleTo(list());
        QCOMPARE(visible, shown);
    }
};

QTEST_MAIN(TestCustomerDialog)
#include "tst_customerdialog.moc"
