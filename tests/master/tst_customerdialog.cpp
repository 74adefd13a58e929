#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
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

const QString kDuplicate = QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar !!");
const QString kSaved = QStringLiteral("  Data berhasil disimpan       ");
const QString kNotSaved = QStringLiteral("Data tidak tersimpan: ");

using Row = QMap<QString, QVariant>;

const QStringList kColumns{"Kode",   "Nama",       "Alamat",         "Telpon",
                           "keterangan", "Markup", "Rating",         "RatingItem",
                           "RatingTanggal1", "RatingTanggal2"};

QList<Row> allRows()
{
    return storedRows(Tbl::MASTERPELANGGAN, kColumns);
}

QStringList storedCodes()
{
    QStringList codes;
    for (const Row &row : allRows())
        codes << row.value("Kode").toString();
    return codes;
}

} // namespace

class TestCustomerDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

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

    BbPelanggan *list() const
    {
        return qobject_cast<BbPelanggan *>(
            m_main->findChildWindow(QStringLiteral("BbPelanggan")));
    }

    BbPelangganInput *dialog() const { return Windows::find<BbPelangganInput>(); }

    QStringList listedColumn(int k) const
    {
        QStringList cells;
        for (int r = 0; r < list()->rows()->rowCount(); ++r)
            cells << list()->rows()->cells(r).value(k);
        return cells;
    }

    BbPelangganInput *openNew()
    {
        clickAtCentre(list(), "CmdTambah");
        return dialog();
    }

    BbPelangganInput *openEdit(int row)
    {
        list()->IsiLV1();
        auto *view = list()->findChild<QTableView *>(QStringLiteral("LV1"));
        view->setCurrentIndex(list()->rows()->index(row, 0));
        clickAtCentre(list(), "CmdRubah");
        return dialog();
    }

    void fill(BbPelangganInput *d, const QString &code, const QString &name)
    {
        typeInto(d, "TxtKode", code);
        typeInto(d, "TxtNama", name);
    }

    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }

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
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("Admin"), {Col::pelanggan, Col::pelangganA,
                                                      Col::pelangganB, Col::pelangganC}));
        m_main = openMainWindowAs(QStringLiteral("Admin"));
        m_main->dispatch(QStringLiteral("pelanggan"));
        QVERIFY(list());
        list()->AturKetersediaanTombol();
    }

    void cleanup()
    {
        closeWindows({QStringLiteral("BbPelangganInput"), QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void opensNewWithDesignedValues()
    {
        BbPelangganInput *d = openNew();
        QVERIFY(d);
        QVERIFY(!m_main->isEnabledForInput());
        QVERIFY(d->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))->isVisibleTo(d));
        QVERIFY(!d->findChild<BubbleButton *>(QStringLiteral("CmdSimpanEdit"))->isVisibleTo(d));
        for (QLineEdit *field : {d->TxtKode(), d->TxtNama(), d->TxtAlamat(), d->TxtTelpon()})
            QCOMPARE(field->text(), QString());
        QCOMPARE(d->TxtKeterangan()->toPlainText(), QString());
        QCOMPARE(d->TxtMarkup()->text(), QStringLiteral("10"));
        QCOMPARE(d->windowTitle(), QString());
        clickAtCentre(d, "CmdKeluar");
        QVERIFY(!dialog());
        QVERIFY(m_main->isEnabledForInput());
        QVERIFY(shown().isEmpty());
    }

    void checks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString kode = QStringLiteral("     Kode harus diisi     ");
        const QString nama = QStringLiteral("     Nama harus diisi     ");
        QTest::newRow("code empty") << "" << "" << kode << "TxtKode";
        QTest::newRow("code blanks") << "   " << "Budi" << kode << "TxtKode";
        QTest::newRow("name empty") << "P1" << "" << nama << "TxtNama";
        QTest::newRow("name blanks") << "P1" << "   " << nama << "TxtNama";
    }

    void checks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        for (bool edit : {false, true}) {
            if (edit)
                addCustomer(QStringLiteral("P9"));
            BbPelangganInput *d = edit ? openEdit(0) : openNew();
            QVERIFY(d);
            fill(d, code, name);
            clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
            QCOMPARE(shown().size(), 1);
            QCOMPARE(shown().at(0).text, message);
            QCOMPARE(shown().at(0).title, QString());
            QCOMPARE(shown().at(0).icon, MsgIcon::None);
            QCOMPARE(shown().at(0).buttons, MsgButtons::Ok);
            QVERIFY(d->focusWidget());
            QCOMPARE(d->focusWidget()->objectName(), focus);
            QCOMPARE(dialog(), d);
            QCOMPARE(storedCodes(), edit ? QStringList{"P9"} : QStringList());
            m_seams.messages->shown.clear();
            d->close();
            flushDeletes();
        }
    }

    void markupStoredAsItsNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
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
        QCOMPARE(row.value("Rating").toString(), QStringLiteral("0"));
        QCOMPARE(row.value("RatingItem").toString(), QStringLiteral("0"));
        QVERIFY(row.value("RatingTanggal1").isNull());
        QVERIFY(row.value("RatingTanggal2").isNull());
        flushDeletes();
        QVERIFY(!dialog());
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(listedColumn(1), QStringList{storedCode});
    }

    void duplicateNewCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("same") << "P1";
        QTest::newRow("other case") << "p1";
        QTest::newRow("with blanks") << " P1 ";
    }

    void duplicateNewCode()
    {
        QFETCH(QString, typed);
        addCustomer(QStringLiteral("P1"));
        list()->IsiLV1();
        const QList<Row> before = allRows();
        BbPelangganInput *d = openNew();
        fill(d, typed, QStringLiteral("Lain"));
        typeInto(d, "TxtMarkup", QStringLiteral("5"));
        clickAtCentre(d, "CmdSimpan");
        expectFailure(kDuplicate);
        QCOMPARE(allRows(), before);
        QCOMPARE(dialog(), d);
        QCOMPARE(d->TxtKode()->text(), typed);
        QCOMPARE(d->TxtNama()->text(), QStringLiteral("Lain"));
        QCOMPARE(d->TxtMarkup()->text(), QStringLiteral("5"));
        QVERIFY(!m_main->isEnabledForInput());
        QCOMPARE(listedColumn(1), QStringList{"P1"});
        typeInto(d, "TxtKode", QStringLiteral("P2"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown().at(1).text, kSaved);
        QCOMPARE(storedCodes(), QStringList({"P1", "P2"}));
        QCOMPARE(listedColumn(1), QStringList({"P1", "P2"}));
    }

    void editCodeChange_data()
    {
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("message");
        QTest::newRow("free code, trimmed") << " P3 " << QStringList{"P2", "P3"} << kSaved;
        QTest::newRow("own code other case") << "p1" << QStringList{"p1", "P2"} << kSaved;
        QTest::newRow("code of another") << "P2" << QStringList{"P1", "P2"} << kDuplicate;
        QTest::newRow("another in other case") << "p2" << QStringList{"P1", "P2"}
                                               << kDuplicate;
    }

    void editCodeChange()
    {
        QFETCH(QString, newCode);
        QFETCH(QStringList, codes);
        QFETCH(QString, message);
        addCustomer(QStringLiteral("P1"));
        addCustomer(QStringLiteral("P2"));
        const QList<Row> before = allRows();
        BbPelangganInput *d = openEdit(0);
        QVERIFY(d);
        typeInto(d, "TxtKode", newCode);
        typeInto(d, "TxtNama", QStringLiteral("Nama baru"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, message);
        QCOMPARE(storedCodes(), codes);
        flushDeletes();
        if (message == kDuplicate) {
            QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
            QCOMPARE(allRows(), before);
            QCOMPARE(dialog(), d);
            QVERIFY(!m_main->isEnabledForInput());
        } else {
            QVERIFY(!dialog());
            QCOMPARE(listedColumn(1), codes);
        }
    }

    // While the dialog is open, the list behind it takes no click and no key, so the
    // save rewrites the customer the dialog was opened for.
    void listTakesNoInputWhileOpen()
    {
        addCustomer(QStringLiteral("P1"));
        addCustomer(QStringLiteral("P2"));
        const Row second = allRows().at(1);
        BbPelangganInput *d = openEdit(0);
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        auto *view = list()->findChild<QTableView *>(QStringLiteral("LV1"));
        QWindow *mainWindow = m_main->windowHandle();
        QVERIFY(mainWindow);
        const QPoint cell = view->viewport()->mapTo(
            m_main, view->visualRect(list()->rows()->index(1, 1)).center());
        QTest::mouseClick(mainWindow, Qt::LeftButton, {}, cell);
        QTest::keyClick(mainWindow, Qt::Key_H, Qt::ControlModifier);
        QTest::keyClick(mainWindow, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(list()->selectedCode(), QStringLiteral("P1"));
        QVERIFY(shown().isEmpty());
        QCOMPARE(dialog(), d);
        QVERIFY(d->findChild<BubbleButton *>(QStringLiteral("CmdSimpanEdit"))->isVisibleTo(d));
        typeInto(d, "TxtKode", QStringLiteral("P9"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        QCOMPARE(storedCodes(), QStringList({"P2", "P9"}));
        QCOMPARE(allRows().at(0), second);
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
        expected.move(0, 1);
        expected[1]["Kode"] = QStringLiteral("P9");
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 2);
        for (int r = 0; r < 2; ++r)
            for (const QString &column : kColumns)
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

    void failedSaveThatIsNoDuplicate_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("field");
        QTest::newRow("new, long name") << false << "TxtNama";
        QTest::newRow("new, long address") << false << "TxtAlamat";
        QTest::newRow("change, long phone") << true << "TxtTelpon";
        QTest::newRow("change, long name") << true << "TxtNama";
    }

    void failedSaveThatIsNoDuplicate()
    {
        QFETCH(bool, edit);
        QFETCH(QString, field);
        addCustomer(QStringLiteral("P1"));
        const QList<Row> before = allRows();
        BbPelangganInput *d = edit ? openEdit(0) : openNew();
        QVERIFY(d);
        fill(d, edit ? QStringLiteral("P1") : QStringLiteral("P2"), QStringLiteral("Budi"));
        d->findChild<QLineEdit *>(field)->setText(QString(251, QLatin1Char('x')));
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QCOMPARE(shown().at(0).icon, MsgIcon::Warning);
        QVERIFY2(shown().at(0).text.startsWith(kNotSaved), qPrintable(shown().at(0).text));
        QVERIFY(shown().at(0).text.size() > kNotSaved.size());
        QCOMPARE(allRows(), before);
        flushDeletes();
        QCOMPARE(dialog(), d);
        QVERIFY(!m_main->isEnabledForInput());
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
        fill(d, QStringLiteral("P2"), QStringLiteral("Budi"));
        // The file's share went away: the connection is closed and cannot open again.
        mainConnection()->database().close();
        const QString file = m_temp->databaseFile();
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        expectFailure(kNotSaved + QStringLiteral("koneksi ke database terputus: file database ")
                      + file + QStringLiteral(" tidak bisa dipakai: database file missing"));
        QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        QCOMPARE(allRows(), before);
        flushDeletes();
        QCOMPARE(dialog(), d);
    }

    void tooLongFieldIsNamed_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::newRow("new, code") << false << "TxtKode" << "Kode";
        QTest::newRow("new, address") << false << "TxtAlamat" << "Alamat";
        QTest::newRow("new, telephone") << false << "TxtTelpon" << "Telpon";
        QTest::newRow("change, name") << true << "TxtNama" << "Nama";
        QTest::newRow("change, telephone") << true << "TxtTelpon" << "Telpon";
    }

    void tooLongFieldIsNamed()
    {
        QFETCH(bool, edit);
        QFETCH(QString, field);
        QFETCH(QString, column);
        addCustomer(QStringLiteral("P1"));
        const QList<Row> before = allRows();
        BbPelangganInput *d = edit ? openEdit(0) : openNew();
        QVERIFY(d);
        fill(d, edit ? QStringLiteral("P1") : QStringLiteral("P2"), QStringLiteral("Budi"));
        typeInto(d, qPrintable(field), QString(251, QLatin1Char('x')));
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        expectFailure(kNotSaved + QStringLiteral("isian ") + column
                      + QStringLiteral(" lebih dari 250 karakter."));
        QCOMPARE(allRows(), before);
        QCOMPARE(dialog(), d);
    }

    void codeDiffersOnlyInLetterCaseBeyondAscii_data()
    {
        QTest::addColumn<int>("editRow"); // -1: a new customer
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("new, small") << -1 << "ánggrek" << true;
        QTest::newRow("new, as stored") << -1 << "ÁNGGREK" << true;
        QTest::newRow("other customer renamed") << 0 << "ánggrek" << true;
        QTest::newRow("own code in other case") << 1 << "ánggrek" << false;
    }

    void codeDiffersOnlyInLetterCaseBeyondAscii()
    {
        QFETCH(int, editRow);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        addCustomer(QStringLiteral("P1"));
        addCustomer(QStringLiteral("ÁNGGREK"));
        const QList<Row> before = allRows();
        BbPelangganInput *d = editRow < 0 ? openNew() : openEdit(editRow);
        QVERIFY(d);
        fill(d, QStringLiteral("x"), QStringLiteral("Budi"));
        // QTest types ASCII only; the code box takes the text as a keyboard would give it.
        d->findChild<QLineEdit *>(QStringLiteral("TxtKode"))->setText(typed);
        clickAtCentre(d, editRow < 0 ? "CmdSimpan" : "CmdSimpanEdit");
        if (refused) {
            expectFailure(kDuplicate);
            QCOMPARE(allRows(), before);
            return;
        }
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        QCOMPARE(allRows().size(), 2);
        QCOMPARE(allRows().at(1).value("Kode").toString(), typed);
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

    void keys_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<bool>("closes");
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("ctrl S new") << false << int(Qt::Key_S) << ctrl << true << true;
        QTest::newRow("alt S new") << false << int(Qt::Key_S) << alt << true << true;
        QTest::newRow("ctrl S change") << true << int(Qt::Key_S) << ctrl << true << true;
        QTest::newRow("alt S change") << true << int(Qt::Key_S) << alt << true << true;
        QTest::newRow("ctrl shift S") << false << int(Qt::Key_S) << (ctrl | shift) << false
                                      << false;
        QTest::newRow("ctrl alt S") << false << int(Qt::Key_S) << (ctrl | alt) << false
                                    << false;
        QTest::newRow("plain S") << false << int(Qt::Key_S) << 0 << false << false;
        QTest::newRow("ctrl K") << true << int(Qt::Key_K) << ctrl << false << true;
        QTest::newRow("alt K") << false << int(Qt::Key_K) << alt << false << true;
        QTest::newRow("ctrl shift K") << false << int(Qt::Key_K) << (ctrl | shift) << false
                                      << false;
    }

    void keys()
    {
        QFETCH(bool, edit);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, saves);
        QFETCH(bool, closes);
        addCustomer(QStringLiteral("P1"));
        BbPelangganInput *d = edit ? openEdit(0) : openNew();
        QVERIFY(d);
        fill(d, QStringLiteral("Z9"), QStringLiteral("Budi"));
        QTest::keyClick(d->TxtKeterangan(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Once the save has closed the dialog, the key does nothing more.
        QTest::keyClick(d->TxtMarkup(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        flushDeletes();
        QCOMPARE(shown().size(), saves ? 1 : 0);
        const QStringList expected = !saves ? QStringList{"P1"}
                                     : edit ? QStringList{"Z9"}
                                            : QStringList{"P1", "Z9"};
        QCOMPARE(storedCodes(), expected);
        QCOMPARE(dialog() == nullptr, closes);
        QCOMPARE(m_main->isEnabledForInput(), closes);
        if (saves)
            QCOMPARE(listedColumn(1), expected);
    }

    void successMessageThenCloseThenRefill()
    {
        addCustomer(QStringLiteral("P1"));
        list()->IsiLV1();
        ScriptedMessages *messages = m_seams.messages;
        QStringList seen;
        const auto observe = [this, &seen](const char *moment) {
            seen << QStringLiteral("%1: %2 rows, dialog %3, main %4")
                        .arg(QLatin1String(moment))
                        .arg(list()->rows()->rowCount())
                        .arg(dialog() && dialog()->isVisible() ? "open" : "closed")
                        .arg(m_main->isEnabledForInput() ? "enabled" : "disabled");
        };
        messages->beforeAnswer = [&observe] { observe("message"); };
        BbPelangganInput *d = openNew();
        const auto refill = connect(list()->rows(), &QAbstractItemModel::modelReset, this,
                                    [&observe] { observe("refill"); });
        fill(d, QStringLiteral("P2"), QStringLiteral("Budi"));
        clickAtCentre(d, "CmdSimpan");
        disconnect(refill);
        messages->beforeAnswer = nullptr;
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.at(0).text, kSaved);
        QCOMPARE(seen, QStringList({"message: 1 rows, dialog open, main disabled",
                                    "refill: 2 rows, dialog closed, main enabled"}));
    }

    void focusOrderStartsAtTheCode()
    {
        BbPelangganInput *d = openNew();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QCOMPARE(QApplication::focusWidget(), d->TxtKode());
        const QStringList expected{"TxtKode",       "TxtNama",   "TxtAlamat",
                                   "TxtTelpon",     "TxtKeterangan", "TxtMarkup",
                                   "CmdSimpanEdit", "CmdSimpan", "CmdKeluar"};
        QCOMPARE(focusChain(d, d->TxtKode(), int(expected.size())), expected);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        QTest::newRow("code") << "TxtKode" << QRect(1680, 600, 2280, 315);
        QTest::newRow("name") << "TxtNama" << QRect(1680, 960, 5640, 315);
        QTest::newRow("address") << "TxtAlamat" << QRect(1680, 1320, 5640, 555);
        QTest::newRow("phone") << "TxtTelpon" << QRect(1680, 1920, 5640, 315);
        QTest::newRow("notes") << "TxtKeterangan" << QRect(1680, 2280, 5640, 795);
        QTest::newRow("markup") << "TxtMarkup" << QRect(1680, 3480, 720, 315);
        QTest::newRow("save change") << "CmdSimpanEdit" << QRect(1680, 4560, 1215, 375);
        QTest::newRow("save new") << "CmdSimpan" << QRect(1680, 4560, 1215, 375);
        QTest::newRow("close") << "CmdKeluar" << QRect(5280, 4560, 1215, 375);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        BbPelangganInput *d = openNew();
        auto *w = d->findChild<QWidget *>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), QRect(twipsRect.x() / 15, twipsRect.y() / 15,
                                      twipsRect.width() / 15, twipsRect.height() / 15));
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->frameGeometry().size(), QSize(7680 / 15, 5745 / 15));
    }

    void centredOnTheScreen()
    {
        BbPelangganInput *d = openNew();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QRect frame = d->frameGeometry();
        const QPoint centre = d->screen()->availableGeometry().center();
        QVERIFY2(qAbs(frame.center().x() - centre.x()) <= 1
                     && qAbs(frame.center().y() - centre.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
    }

    void labels()
    {
        BbPelangganInput *d = openNew();
        QMap<int, QString> byTop;
        for (QLabel *label : d->findChildren<QLabel *>()) {
            QCOMPARE(label->x(), 360 / 15);
            byTop.insert(label->y() * 15, label->text());
        }
        QCOMPARE(byTop.values(),
                 QStringList({"Kode", "Nama ", "Alamat", "Telpon", "Keterangan",
                              "Markup harga                %  dari harga pokok"}));
        // The markup field lies over the blanks of its label.
        auto *markupLabel = d->findChildren<QLabel *>().last();
        QVERIFY(d->TxtMarkup()->geometry().intersects(markupLabel->geometry()));
        QCOMPARE(d->childAt(d->TxtMarkup()->geometry().center()), d->TxtMarkup());
    }

    void titleBarCloseEnablesMainAndNextAddStartsAfresh()
    {
        addCustomer(QStringLiteral("P1"), QStringLiteral("25"));
        BbPelangganInput *d = openEdit(0);
        QVERIFY(d);
        QCOMPARE(d->TxtMarkup()->text(), QStringLiteral("25"));
        QVERIFY(!m_main->isEnabledForInput());
        d->close();
        flushDeletes();
        QVERIFY(!dialog());
        QVERIFY(m_main->isEnabledForInput());
        QVERIFY(shown().isEmpty());
        QVERIFY(openNew());
        QCOMPARE(dialog()->TxtKode()->text(), QString());
        QCOMPARE(dialog()->TxtMarkup()->text(), QStringLiteral("10"));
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
        QTest::newRow("item out") << "P1" << QVariant() << "" << "P9" << rentals;
        QTest::newRow("item out, other case") << "p1" << QVariant() << "" << "P9" << rentals;
        QTest::newRow("open debt") << "" << QVariant("50000") << "Belum" << "P9" << debts;
        QTest::newRow("open debt, no status") << "" << QVariant("1") << "" << "P9" << debts;
        QTest::newRow("debt paid off") << "" << QVariant("50000") << "Lunas" << "P9" << "";
        QTest::newRow("debt at zero") << "" << QVariant("0") << "Belum" << "P9" << "";
        QTest::newRow("another's item out") << "P2" << QVariant() << "" << "P9" << "";
        QTest::newRow("nothing open") << "" << QVariant() << "" << "P9" << "";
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
        QTest::newRow("minus one, zero, one") << QStringList{"-1", "0", "1"}
                                              << QList<bool>{true, false, true};
        QTest::newRow("numbers with blanks") << QStringList{" 1 ", " 0", "2.5"}
                                             << QList<bool>{true, false, true};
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
        list()->AturKetersediaanTombol();
        QList<bool> visible;
        for (const char *name : {"CmdTambah", "CmdRubah", "CmdHapus"})
            visible << list()->findChild<QWidget *>(QLatin1String(name))->isVisibleTo(list());
        QCOMPARE(visible, shown);
    }
};

QTEST_MAIN(TestCustomerDialog)
#include "tst_customerdialog.moc"
