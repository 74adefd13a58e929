#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "master/AaBarang.h"
#include "master/AaBarangHapus.h"
#include "master/AaBarangInput.h"
#include "master/MasterWindows.h"
#include "ui/BubbleButton.h"
#include "ui/WindowFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <QTableView>
#include <QtTest>

namespace {

const QString kDuplicate = QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar!");
const QString kSaved = QStringLiteral(" Data berhasil disimpan    ");
const QString kGrouped =
    QStringLiteral("Ketik angka tanpa pemisah ribuan (titik atau koma), misalnya 35000.");
const QString kTooLarge = QStringLiteral(
    "Angka terlalu besar: ketik paling banyak 1000000000000000, misalnya 35000.");

using Row = QMap<QString, QVariant>;

const QStringList kColumns{"Kode",          "Nama",          "Isi",
                           "HargaPokok",    "HargaJual",     "Status",
                           "PelangganKode", "PelangganNama", "PelangganAlamat",
                           "PelangganTelpon", "TanggalSewa"};

QList<Row> allRows()
{
    return storedRows(Tbl::MASTERBARANG, kColumns);
}

} // namespace

class TestItemDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    void addItem(const QString &code, const QString &status = QStringLiteral("Ready"),
                 const QVariant &renter = QVariant())
    {
        const auto rented = [&renter](const char *text) {
            return renter.isNull() ? QVariant() : QVariant(QLatin1String(text));
        };
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, code}, {Col::Nama, QStringLiteral("Tabung ") + code},
                           {Col::Isi, "Vedaruz"}, {Col::HargaPokok, "50000"},
                           {Col::HargaJual, "75000"}, {Col::Status, status},
                           {Col::PelangganKode, renter}, {Col::PelangganNama, rented("Budi")},
                           {Col::PelangganAlamat, rented("Jl. Mawar 1")},
                           {Col::PelangganTelpon, rented("0812")},
                           {Col::TanggalSewa, rented("2026-12-01 10:00:00")}}));
    }

    AaBarang *list() const
    {
        return qobject_cast<AaBarang *>(m_main->findChildWindow(QStringLiteral("AaBarang")));
    }

    AaBarangInput *dialog() const { return Windows::find<AaBarangInput>(); }

    QStringList listedCodes() const
    {
        QStringList codes;
        for (int r = 0; r < list()->rows()->rowCount(); ++r)
            codes << list()->rows()->cells(r).value(1);
        return codes;
    }

    AaBarangInput *openNew()
    {
        clickAtCentre(list(), "CmdTambah");
        return dialog();
    }

    AaBarangInput *openEdit(int row)
    {
        list()->IsiLV1();
        auto *view = list()->findChild<QTableView *>(QStringLiteral("LV1"));
        view->setCurrentIndex(list()->rows()->index(row, 0));
        clickAtCentre(list(), "CmdRubah");
        return dialog();
    }

    void fill(AaBarangInput *d, const QString &code, const QString &name,
              const QString &cost = QStringLiteral("100"),
              const QString &price = QStringLiteral("150"))
    {
        typeInto(d, "TxtKode", code);
        typeInto(d, "TxtNama", name);
        typeInto(d, "TxtHargaPokok", cost);
        typeInto(d, "TxtHargaJual", price);
    }

    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }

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
        QVERIFY(grantRights(QStringLiteral("Admin"),
                            {Col::Barang, Col::BarangA, Col::BarangB, Col::BarangC}));
        m_main = openMainWindowAs(QStringLiteral("Admin"));
        m_main->dispatch(QStringLiteral("barang"));
        QVERIFY(list());
        list()->AturKetersediaanTombol();
    }

    void cleanup()
    {
        closeWindows({QStringLiteral("AaBarangInput"), QStringLiteral("AaBarangHapus"),
                      QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void opensNewWithMainDisabled()
    {
        AaBarangInput *d = openNew();
        QVERIFY(d);
        QVERIFY(!m_main->isEnabledForInput());
        QVERIFY(d->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))->isVisibleTo(d));
        QVERIFY(!d->findChild<BubbleButton *>(QStringLiteral("CmdSimpanEdit"))->isVisibleTo(d));
        QCOMPARE(d->TxtStatus()->currentText(), QStringLiteral("Ready"));
        QCOMPARE(d->TxtIsi()->currentText(), QString());
        clickAtCentre(d, "CmdKeluar");
        QVERIFY(!dialog());
        QVERIFY(m_main->isEnabledForInput());
        QVERIFY(shown().isEmpty());
    }

    void checks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString kode = QStringLiteral("     Kode harus diisi    ");
        const QString nama = QStringLiteral("     Nama harus diisi    ");
        const QString pokok = QStringLiteral("    Isikan harga pokok   ");
        const QString jual = QStringLiteral("     Isikan harga jual   ");
        QTest::newRow("code empty") << "" << "" << "" << "" << kode << "TxtKode";
        QTest::newRow("code blanks") << "   " << "Tabung" << "1" << "1" << kode << "TxtKode";
        QTest::newRow("name empty") << "A1" << "" << "1" << "1" << nama << "TxtNama";
        QTest::newRow("name blanks") << "A1" << "  " << "1" << "1" << nama << "TxtNama";
        QTest::newRow("cost empty") << "A1" << "T" << "" << "" << pokok << "TxtHargaPokok";
        QTest::newRow("cost zero") << "A1" << "T" << "0" << "5" << pokok << "TxtHargaPokok";
        QTest::newRow("cost letters") << "A1" << "T" << "abc" << "5" << pokok
                                      << "TxtHargaPokok";
        QTest::newRow("cost negative") << "A1" << "T" << "-5" << "5" << pokok
                                       << "TxtHargaPokok";
        QTest::newRow("cost comma first") << "A1" << "T" << ",5" << "5" << kGrouped
                                          << "TxtHargaPokok";
        QTest::newRow("cost grouped by dot") << "A1" << "T" << "35.000" << "5" << kGrouped
                                             << "TxtHargaPokok";
        QTest::newRow("cost too large") << "A1" << "T" << "1e19" << "5" << kTooLarge
                                        << "TxtHargaPokok";
        QTest::newRow("cost grouped, price empty") << "A1" << "T" << "15,000" << "" << kGrouped
                                                   << "TxtHargaPokok";
        QTest::newRow("price empty") << "A1" << "T" << "5" << "" << jual << "TxtHargaJual";
        QTest::newRow("price zero") << "A1" << "T" << "5" << "0.0" << jual << "TxtHargaJual";
        QTest::newRow("price negative") << "A1" << "T" << "5" << "-1" << jual
                                        << "TxtHargaJual";
        QTest::newRow("price grouped by dot") << "A1" << "T" << "5" << "35.000" << kGrouped
                                              << "TxtHargaJual";
        QTest::newRow("price grouped by comma") << "A1" << "T" << "5" << "35,000" << kGrouped
                                                << "TxtHargaJual";
        QTest::newRow("price in millions") << "A1" << "T" << "5" << "1.250.000" << kGrouped
                                           << "TxtHargaJual";
        QTest::newRow("price one above the largest") << "A1" << "T" << "5" << "1000000000000001"
                                                     << kTooLarge << "TxtHargaJual";
    }

    void checks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        AaBarangInput *d = openNew();
        fill(d, code, name, cost, price);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, message);
        QCOMPARE(shown().at(0).title, QString());
        QCOMPARE(shown().at(0).icon, MsgIcon::None);
        QCOMPARE(shown().at(0).buttons, MsgButtons::Ok);
        QVERIFY(d->focusWidget());
        QCOMPARE(d->focusWidget()->objectName(), focus);
        QCOMPARE(dialog(), d);
        QVERIFY(allRows().isEmpty());
    }

    void pricesReadAsNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("whole") << "75000" << "75000";
        QTest::newRow("dot is decimal") << "1000.5" << "1000.5";
        QTest::newRow("blanks around") << "  35000 " << "35000";
        QTest::newRow("largest") << "1e15" << "1000000000000000";
        QTest::newRow("inner blank skipped") << "1 500" << "1500";
        QTest::newRow("fraction") << "12.50" << "12.5";
        QTest::newRow("leading blanks and plus") << "  +7" << "7";
        QTest::newRow("exponent") << "2E3" << "2000";
        QTest::newRow("D exponent") << "5d2" << "500";
        QTest::newRow("second dot stops") << "2.5.1" << "2.5";
        QTest::newRow("letters stop") << "30rb" << "30";
        QTest::newRow("single digit") << "9" << "9";
    }

    void pricesReadAsNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        AaBarangInput *d = openNew();
        fill(d, QStringLiteral("A1"), QStringLiteral("Tabung"), typed, typed);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value("HargaPokok").toString(), stored);
        QCOMPARE(rows.at(0).value("HargaJual").toString(), stored);
    }

    // A refused price leaves the stored item as it was, on a change as on a new one.
    void refusedPriceChangesNothing_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("new, grouped price") << false << "20000" << "35.000" << kGrouped
                                            << "TxtHargaJual";
        QTest::newRow("change, grouped price") << true << "20000" << "35.000" << kGrouped
                                               << "TxtHargaJual";
        QTest::newRow("change, grouped cost") << true << "1.250.000" << "35000" << kGrouped
                                              << "TxtHargaPokok";
        QTest::newRow("change, huge price") << true << "20000" << "1e19" << kTooLarge
                                            << "TxtHargaJual";
    }

    void refusedPriceChangesNothing()
    {
        QFETCH(bool, edit);
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        addItem(QStringLiteral("A1"));
        const QList<Row> before = allRows();
        AaBarangInput *d = edit ? openEdit(0) : openNew();
        QVERIFY(d);
        fill(d, edit ? QStringLiteral("A1") : QStringLiteral("B2"), QStringLiteral("Tabung"),
             cost, price);
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, message);
        QCOMPARE(d->focusWidget()->objectName(), focus);
        QCOMPARE(dialog(), d);
        QCOMPARE(allRows(), before);
    }

    void newItemStoredAsTyped_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("isi");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("storedCode");
        QTest::newRow("plain") << "A1" << "Tabung" << "Nitrogen" << "Ready" << "A1";
        QTest::newRow("code trimmed, name kept") << "  A1  " << " Tabung 6m3 " << "Vedaruz"
                                                 << "Ready" << "A1";
        QTest::newRow("inner blank kept") << " A 1" << "T" << "" << "Out" << "A 1";
        QTest::newRow("free contents and status") << "B2" << "T" << "Argon" << "Servis"
                                                  << "B2";
        QTest::newRow("prefixes of entries") << "C3" << "T" << "Nitro" << "Rea" << "C3";
        QTest::newRow("entries in other case") << "D4" << "T" << "vedaruz" << "out" << "D4";
    }

    void newItemStoredAsTyped()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, isi);
        QFETCH(QString, status);
        QFETCH(QString, storedCode);
        AaBarangInput *d = openNew();
        // Typed with the focus in the active dialog, where a completer would act.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        fill(d, code, name);
        typeInto(d, "TxtIsi", isi);
        typeInto(d, "TxtStatus", status);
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
        QCOMPARE(row.value("Isi").toString(), isi);
        QCOMPARE(row.value("Status").toString(), status);
        for (const char *renter : {"PelangganKode", "PelangganNama", "PelangganAlamat",
                                   "PelangganTelpon", "TanggalSewa"})
            QVERIFY2(row.value(QLatin1String(renter)).toString().isEmpty(), renter);
        flushDeletes();
        QVERIFY(!dialog());
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(listedCodes(), QStringList{storedCode});
    }

    void duplicateNewCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("same") << "A1";
        QTest::newRow("other case") << "a1";
        QTest::newRow("with blanks") << " A1 ";
    }

    void duplicateNewCode()
    {
        QFETCH(QString, typed);
        addItem(QStringLiteral("A1"));
        const QList<Row> before = allRows();
        AaBarangInput *d = openNew();
        fill(d, typed, QStringLiteral("Lain"), QStringLiteral("1"), QStringLiteral("2"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kDuplicate);
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QCOMPARE(shown().at(0).icon, MsgIcon::Warning);
        QCOMPARE(allRows(), before);
        QCOMPARE(dialog(), d);
        QCOMPARE(d->TxtNama()->text(), QStringLiteral("Lain"));
        QVERIFY(!m_main->isEnabledForInput());
        // The connection was opened anew and still serves a second try.
        typeInto(d, "TxtKode", QStringLiteral("B2"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown().at(1).text, kSaved);
        QCOMPARE(allRows().size(), 2);
    }

    void failedSaveThatIsNoDuplicate_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new") << false;
        QTest::newRow("change") << true;
    }

    void failedSaveThatIsNoDuplicate()
    {
        QFETCH(bool, edit);
        addItem(QStringLiteral("A1"));
        const QList<Row> before = allRows();
        AaBarangInput *d = edit ? openEdit(0) : openNew();
        QVERIFY(d);
        const QString tooLong(251, QLatin1Char('x'));
        fill(d, edit ? QStringLiteral("A1") : QStringLiteral("B2"), tooLong);
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QCOMPARE(shown().at(0).icon, MsgIcon::Warning);
        QVERIFY2(shown().at(0).text.contains(QLatin1String("tidak tersimpan")),
                 qPrintable(shown().at(0).text));
        QVERIFY(shown().at(0).text != kDuplicate);
        QCOMPARE(allRows(), before);
        QCOMPARE(dialog(), d);
    }

    void tooLongFieldIsNamed_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::newRow("new, code") << false << "TxtKode" << "Kode";
        QTest::newRow("new, name") << false << "TxtNama" << "Nama";
        QTest::newRow("new, contents") << false << "TxtIsi" << "Isi";
        QTest::newRow("change, code") << true << "TxtKode" << "Kode";
        QTest::newRow("change, status") << true << "TxtStatus" << "Status";
    }

    void tooLongFieldIsNamed()
    {
        QFETCH(bool, edit);
        QFETCH(QString, field);
        QFETCH(QString, column);
        addItem(QStringLiteral("A1"));
        const QList<Row> before = allRows();
        AaBarangInput *d = edit ? openEdit(0) : openNew();
        QVERIFY(d);
        fill(d, edit ? QStringLiteral("A1") : QStringLiteral("B2"), QStringLiteral("Tabung"));
        typeInto(d, qPrintable(field), QString(251, QLatin1Char('x')));
        clickAtCentre(d, edit ? "CmdSimpanEdit" : "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, QStringLiteral("Data tidak tersimpan: isian ") + column
                                         + QStringLiteral(" lebih dari 250 karakter."));
        QCOMPARE(shown().at(0).title, QStringLiteral("Gagal"));
        QCOMPARE(allRows(), before);
        QCOMPARE(dialog(), d);
    }

    void codeDiffersOnlyInLetterCaseBeyondAscii_data()
    {
        QTest::addColumn<int>("editRow"); // -1: a new item
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("new, small") << -1 << "érik-1" << true;
        QTest::newRow("new, as stored") << -1 << "ÉRIK-1" << true;
        QTest::newRow("other item renamed") << 0 << "érik-1" << true;
        QTest::newRow("own code in other case") << 1 << "érik-1" << false;
    }

    void codeDiffersOnlyInLetterCaseBeyondAscii()
    {
        QFETCH(int, editRow);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        addItem(QStringLiteral("B2"));
        addItem(QStringLiteral("ÉRIK-1"));
        const QList<Row> before = allRows();
        AaBarangInput *d = editRow < 0 ? openNew() : openEdit(editRow);
        QVERIFY(d);
        fill(d, QStringLiteral("x"), QStringLiteral("Lain"));
        // QTest types ASCII only; the code box takes the text as a keyboard would give it.
        d->findChild<QLineEdit *>(QStringLiteral("TxtKode"))->setText(typed);
        clickAtCentre(d, editRow < 0 ? "CmdSimpan" : "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        if (refused) {
            QCOMPARE(shown().at(0).text, kDuplicate);
            QCOMPARE(allRows(), before);
            return;
        }
        QCOMPARE(shown().at(0).text, kSaved);
        QCOMPARE(allRows().size(), 2);
        QCOMPARE(allRows().at(1).value("Kode").toString(), typed);
    }

    void editKeepsRenterColumns_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("newStatus");
        QTest::newRow("out stays out") << "Out" << "Out";
        QTest::newRow("out set ready by hand") << "Out" << "Ready";
        QTest::newRow("ready set out by hand") << "Ready" << "Out";
    }

    void editKeepsRenterColumns()
    {
        QFETCH(QString, status);
        QFETCH(QString, newStatus);
        addItem(QStringLiteral("A1"), status, QStringLiteral("PLG01"));
        addItem(QStringLiteral("B2"));
        QList<Row> expected = allRows();
        AaBarangInput *d = openEdit(0);
        QVERIFY(d);
        QCOMPARE(d->TxtKode()->text(), QStringLiteral("A1"));
        QCOMPARE(d->TxtHargaJual()->text(), QStringLiteral("75000"));
        QCOMPARE(d->TxtStatus()->currentText(), status);
        QVERIFY(d->findChild<BubbleButton *>(QStringLiteral("CmdSimpanEdit"))->isVisibleTo(d));
        QVERIFY(!d->findChild<BubbleButton *>(QStringLiteral("CmdSimpan"))->isVisibleTo(d));
        typeInto(d, "TxtNama", QStringLiteral("Tabung baru"));
        typeInto(d, "TxtIsi", QStringLiteral("Nitrogen"));
        typeInto(d, "TxtHargaPokok", QStringLiteral("60000"));
        typeInto(d, "TxtStatus", newStatus);
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kSaved);
        expected[0]["Nama"] = QStringLiteral("Tabung baru");
        expected[0]["Isi"] = QStringLiteral("Nitrogen");
        expected[0]["HargaPokok"] = QStringLiteral("60000");
        expected[0]["Status"] = newStatus;
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 2);
        for (int r = 0; r < 2; ++r)
            for (const QString &column : kColumns)
                QCOMPARE(rows.at(r).value(column).toString(),
                         expected.at(r).value(column).toString());
        flushDeletes();
        QVERIFY(!dialog());
    }

    void editFillsStoredTexts_data()
    {
        QTest::addColumn<QVariant>("isi");
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QVariant>("cost");
        QTest::addColumn<QString>("shownIsi");
        QTest::addColumn<QString>("shownStatus");
        QTest::addColumn<QString>("shownCost");
        QTest::newRow("stored") << QVariant("Nitrogen") << QVariant("Out") << QVariant("12.50")
                                << "Nitrogen" << "Out" << "12.50";
        QTest::newRow("nulls keep the loading values")
            << QVariant() << QVariant() << QVariant() << "" << "Ready" << "";
        QTest::newRow("empty texts") << QVariant("") << QVariant("") << QVariant("") << ""
                                     << "" << "";
    }

    void editFillsStoredTexts()
    {
        QFETCH(QVariant, isi);
        QFETCH(QVariant, status);
        QFETCH(QVariant, cost);
        QFETCH(QString, shownIsi);
        QFETCH(QString, shownStatus);
        QFETCH(QString, shownCost);
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, "A1"}, {Col::Nama, " Tabung "}, {Col::Isi, isi},
                           {Col::Status, status}, {Col::HargaPokok, cost},
                           {Col::HargaJual, "75000"}}));
        AaBarangInput *d = openEdit(0);
        QVERIFY(d);
        QCOMPARE(d->TxtKode()->text(), QStringLiteral("A1"));
        QCOMPARE(d->TxtNama()->text(), QStringLiteral(" Tabung "));
        QCOMPARE(d->TxtIsi()->currentText(), shownIsi);
        QCOMPARE(d->TxtStatus()->currentText(), shownStatus);
        QCOMPARE(d->TxtHargaPokok()->text(), shownCost);
        QCOMPARE(d->TxtHargaJual()->text(), QStringLiteral("75000"));
        QVERIFY(!m_main->isEnabledForInput());
    }

    void editCodeChange_data()
    {
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("message");
        QTest::newRow("new code") << " C3 " << "Ready" << QStringList{"B2", "C3"} << kSaved;
        QTest::newRow("own code other case") << "a1" << "Ready" << QStringList{"a1", "B2"}
                                             << kSaved;
        QTest::newRow("code of another") << "B2" << "Ready" << QStringList{"A1", "B2"}
                                         << kDuplicate;
        QTest::newRow("another in other case") << "b2" << "Ready" << QStringList{"A1", "B2"}
                                               << kDuplicate;
        QTest::newRow("out item keeps its code") << "C3" << "Out" << QStringList{"A1", "B2"}
                                                 << QString();
    }

    void editCodeChange()
    {
        QFETCH(QString, newCode);
        QFETCH(QString, status);
        QFETCH(QStringList, codes);
        QFETCH(QString, message);
        addItem(QStringLiteral("A1"), status);
        addItem(QStringLiteral("B2"));
        AaBarangInput *d = openEdit(0);
        QVERIFY(d);
        typeInto(d, "TxtKode", newCode);
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(shown().size(), 1);
        if (!message.isEmpty())
            QCOMPARE(shown().at(0).text, message);
        QStringList stored;
        for (const Row &row : allRows())
            stored << row.value("Kode").toString();
        QCOMPARE(stored, codes);
        flushDeletes();
        QCOMPARE(dialog() != nullptr, message != kSaved);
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
        QTest::newRow("alt K") << false << int(Qt::Key_K) << alt << false << true;
        QTest::newRow("ctrl K") << true << int(Qt::Key_K) << ctrl << false << true;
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
        addItem(QStringLiteral("A1"));
        AaBarangInput *d = edit ? openEdit(0) : openNew();
        QVERIFY(d);
        fill(d, QStringLiteral("Z9"), QStringLiteral("Tabung"));
        QTest::keyClick(d->TxtHargaJual(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        flushDeletes();
        QCOMPARE(shown().size(), saves ? 1 : 0);
        QStringList stored;
        for (const Row &row : allRows())
            stored << row.value("Kode").toString();
        const QStringList expected = !saves ? QStringList{"A1"}
                                     : edit ? QStringList{"Z9"}
                                            : QStringList{"A1", "Z9"};
        QCOMPARE(stored, expected);
        QCOMPARE(dialog() == nullptr, closes);
        QCOMPARE(m_main->isEnabledForInput(), closes);
        if (saves)
            QCOMPARE(listedCodes(), expected);
    }

    void successBoxComesBeforeRefillAndClose()
    {
        addItem(QStringLiteral("A1"));
        list()->IsiLV1();
        // What the operator sees behind the success box, and after it.
        const auto observe = [this] {
            return QStringLiteral("%1 rows, dialog %2, main %3")
                .arg(list()->rows()->rowCount())
                .arg(dialog() && dialog()->isVisible() ? "open" : "closed")
                .arg(m_main->isEnabledForInput() ? "enabled" : "disabled");
        };
        QStringList seen;
        m_seams.messages->beforeAnswer = [&] { seen << observe(); };
        AaBarangInput *d = openNew();
        fill(d, QStringLiteral("B2"), QStringLiteral("Tabung"));
        clickAtCentre(d, "CmdSimpan");
        m_seams.messages->beforeAnswer = nullptr;
        QCOMPARE(seen, QStringList{"1 rows, dialog open, main disabled"});
        QCOMPARE(observe(), QStringLiteral("2 rows, dialog closed, main enabled"));
    }

    void activationFocusesTheCode()
    {
        addItem(QStringLiteral("A1"));
        AaBarangInput *d = openEdit(0);
        QVERIFY(d);
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QCOMPARE(QApplication::focusWidget(), d->TxtKode());
    }

    void ownMessageBoxClosingKeepsTheFocus()
    {
        AaBarangInput *d = openNew();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        fill(d, QStringLiteral("A1"), QStringLiteral("Tabung"), QStringLiteral("0"));
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(d->focusWidget(), d->TxtHargaPokok());
        // A real box of the dialog takes the activation and gives it back.
        auto *box = new QMessageBox(QMessageBox::NoIcon, QString(), shown().at(0).text,
                                    QMessageBox::Ok, d);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->windowHandle()->requestActivate();
        QTRY_COMPARE(QApplication::activeWindow(), box);
        box->close();
        d->windowHandle()->requestActivate();
        QTRY_COMPARE(QApplication::activeWindow(), d);
        QCOMPARE(QApplication::focusWidget(), d->TxtHargaPokok());
        delete box;
    }

    void focusOrder()
    {
        AaBarangInput *d = openNew();
        const QStringList expected{"TxtKode",   "TxtNama",       "TxtIsi",
                                   "TxtHargaPokok", "TxtHargaJual", "TxtStatus",
                                   "CmdSimpanEdit", "CmdSimpan",    "CmdKeluar"};
        QCOMPARE(focusChain(d, d->TxtKode(), int(expected.size())), expected);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        QTest::newRow("code") << "TxtKode" << QRect(1800, 720, 3600, 315);
        QTest::newRow("name") << "TxtNama" << QRect(1800, 1080, 3600, 315);
        QTest::newRow("contents") << "TxtIsi" << QRect(1800, 1440, 3615, 315);
        QTest::newRow("cost") << "TxtHargaPokok" << QRect(1800, 1800, 1560, 315);
        QTest::newRow("price") << "TxtHargaJual" << QRect(1800, 2160, 1560, 315);
        QTest::newRow("status") << "TxtStatus" << QRect(1800, 2640, 1575, 315);
        QTest::newRow("save change") << "CmdSimpanEdit" << QRect(1800, 3600, 1215, 375);
        QTest::newRow("save new") << "CmdSimpan" << QRect(1800, 3600, 1215, 375);
        QTest::newRow("close") << "CmdKeluar" << QRect(5040, 3600, 1215, 375);
        QTest::newRow("publisher") << "CmdPenerbit" << QRect(5520, 1440, 255, 285);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        AaBarangInput *d = openNew();
        auto *w = d->findChild<QWidget *>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), QRect(twipsRect.x() / 15, twipsRect.y() / 15,
                                      twipsRect.width() / 15, twipsRect.height() / 15));
    }

    void listEntriesAndHiddenPublisherButton()
    {
        AaBarangInput *d = openNew();
        QStringList contents;
        for (int i = 0; i < d->TxtIsi()->count(); ++i)
            contents << d->TxtIsi()->itemText(i);
        QCOMPARE(contents, QStringList({"Vedaruz", "Nitrogen", "Acetylin", "-"}));
        QStringList statuses;
        for (int i = 0; i < d->TxtStatus()->count(); ++i)
            statuses << d->TxtStatus()->itemText(i);
        QCOMPARE(statuses, QStringList({"Ready", "Out"}));
        auto *publisher = d->findChild<QWidget *>(QStringLiteral("CmdPenerbit"));
        QVERIFY(publisher);
        QVERIFY(!publisher->isVisibleTo(d));
        d->IsiSUMBER(); // no source table: reads nothing and changes nothing
        QVERIFY(shown().isEmpty());
        QCOMPARE(d->TxtKode()->text(), QString());
    }

    void mainWindowTakesNoInputWhileOpen()
    {
        addItem(QStringLiteral("A1"));
        addItem(QStringLiteral("B2"));
        AaBarangInput *d = openEdit(1);
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Clicks reach the main window as the desktop sends them; none gets through.
        const auto clickInMain = [this](QWidget *target, QPoint at) {
            QTest::mouseClick(m_main->windowHandle(), Qt::LeftButton, {},
                              target->mapTo(m_main, at));
        };
        auto *view = list()->findChild<QTableView *>(QStringLiteral("LV1"));
        clickInMain(view->viewport(), view->visualRect(list()->rows()->index(0, 1)).center());
        auto *add = list()->findChild<BubbleButton *>(QStringLiteral("CmdTambah"));
        clickInMain(add, add->rect().center());
        QCOMPARE(dialog(), d);
        QVERIFY(d->findChild<BubbleButton *>(QStringLiteral("CmdSimpanEdit"))->isVisibleTo(d));
        QCOMPARE(list()->selectedCode(), QStringLiteral("B2"));
        typeInto(d, "TxtNama", QStringLiteral("Ganti"));
        clickAtCentre(d, "CmdSimpanEdit");
        QCOMPARE(allRows().at(0).value("Nama").toString(), QStringLiteral("Tabung A1"));
        QCOMPARE(allRows().at(1).value("Nama").toString(), QStringLiteral("Ganti"));
        // Once it has closed, the same click selects the row again.
        flushDeletes();
        clickInMain(view->viewport(), view->visualRect(list()->rows()->index(0, 1)).center());
        QCOMPARE(list()->selectedCode(), QStringLiteral("A1"));
    }

    void outerSizeAndCentredOnTheScreen()
    {
        AaBarangInput *d = openNew();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QRect frame = d->frameGeometry();
        QCOMPARE(frame.size(), QSize(7005 / 15, 4485 / 15));
        const QPoint centre = d->screen()->availableGeometry().center();
        QVERIFY2(qAbs(frame.center().x() - centre.x()) <= 1
                     && qAbs(frame.center().y() - centre.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
    }

    void titleBarCloseEnablesMain()
    {
        AaBarangInput *d = openNew();
        QVERIFY(!m_main->isEnabledForInput());
        d->close();
        flushDeletes();
        QVERIFY(!dialog());
        QVERIFY(m_main->isEnabledForInput());
        QVERIFY(shown().isEmpty());
        QVERIFY(openNew());
        QCOMPARE(dialog()->TxtKode()->text(), QString());
    }

    // A price keeps every digit that it needs; one without a plain form, infinite,
    // longer than a column holds or beyond exact sums, is refused.
    void pricesKeepTheirValue_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message"); // empty: saved as written below
        QTest::addColumn<QString>("storedCost");
        QTest::addColumn<QString>("storedPrice");
        QTest::addColumn<bool>("costRefused");
        const QString pokok = QStringLiteral("    Isikan harga pokok   ");
        const QString jual = QStringLiteral("     Isikan harga jual   ");
        QTest::newRow("tiny passes and stays") << "0.00000000001" << "0.00000000001" << ""
                                               << "0.00000000001" << "0.00000000001" << false;
        QTest::newRow("15 digits of fraction")
            << "0.333333333333333" << "1" << "" << "0.333333333333333" << "1" << false;
        QTest::newRow("exponent written in digits")
            << "1e15" << "1.5e3" << "" << "1000000000000000" << "1500" << false;
        QTest::newRow("15 digits kept")
            << "999999999999999" << "1" << "" << "999999999999999" << "1" << false;
        QTest::newRow("18 digits beyond exact sums")
            << "123456789012345678" << "1" << kTooLarge << "" << "" << true;
        QTest::newRow("exponent beyond exact sums") << "5" << "1e21" << kTooLarge << "" << ""
                                                    << false;
        QTest::newRow("infinite cost") << "1e400" << "5" << kTooLarge << "" << "" << true;
        QTest::newRow("infinite price") << "5" << "1e400" << kTooLarge << "" << "" << false;
        QTest::newRow("cost too long for a column") << "1e300" << "5" << kTooLarge << "" << ""
                                                    << true;
        QTest::newRow("price too small to write in a column")
            << "5" << "1e-300" << jual << "" << "" << false;
        QTest::newRow("cost too small to write in a column")
            << "1e-300" << "5" << pokok << "" << "" << true;
    }

    void pricesKeepTheirValue()
    {
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, storedCost);
        QFETCH(QString, storedPrice);
        QFETCH(bool, costRefused);
        AaBarangInput *d = openNew();
        fill(d, QStringLiteral("A1"), QStringLiteral("Tabung"), cost, price);
        clickAtCentre(d, "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        if (!message.isEmpty()) {
            QCOMPARE(shown().at(0).text, message);
            QCOMPARE(d->focusWidget(), costRefused ? static_cast<QWidget *>(d->TxtHargaPokok())
                                                   : static_cast<QWidget *>(d->TxtHargaJual()));
            QCOMPARE(dialog(), d);
            QVERIFY(allRows().isEmpty());
            return;
        }
        QCOMPARE(shown().at(0).text, kSaved);
        const QList<Row> rows = allRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value("HargaPokok").toString(), storedCost);
        QCOMPARE(rows.at(0).value("HargaJual").toString(), storedPrice);
    }

    // The delete confirmation that no window opens: whichever button, it only closes,
    // nothing is deleted, and the main window is enabled again.
    void deleteConfirmationOnlyCloses_data()
    {
        QTest::addColumn<QString>("button"); // "" closes it from the title bar
        QTest::newRow("Hapus") << "CmdHapus";
        QTest::newRow("Batal") << "CmdBatal";
        QTest::newRow("title bar") << "";
    }

    void deleteConfirmationOnlyCloses()
    {
        QFETCH(QString, button);
        addItem(QStringLiteral("G01"));
        addItem(QStringLiteral("G02"), QStringLiteral("Out"), QStringLiteral("P01"));
        const QList<Row> before = allRows();
        auto *d = Windows::instance<AaBarangHapus>();
        d->open();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(!m_main->isEnabledForInput());
        QCOMPARE(shownTitle(d), QString());
        QVERIFY(d->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(d->parentWidget(), static_cast<QWidget *>(m_main));
        const auto label = [d](const char *name) {
            return d->findChild<QLabel *>(QLatin1String(name));
        };
        QCOMPARE(label("Label1")->text(), QStringLiteral("Kode     :"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("Judul     :"));
        QCOMPARE(label("Label3")->text(), QStringLiteral("Kategori:"));
        QVERIFY(label("Label1")->isVisible());
        QVERIFY(!label("Label3")->isVisibleTo(d));
        QCOMPARE(d->findChild<BubbleButton *>(QStringLiteral("CmdHapus"))->Caption(),
                 QStringLiteral("Hapus"));
        QCOMPARE(d->findChild<BubbleButton *>(QStringLiteral("CmdBatal"))->Caption(),
                 QStringLiteral("Batal"));

        if (button.isEmpty())
            d->close();
        else
            clickAtCentre(d, qPrintable(button));
        QTRY_VERIFY(!d->isVisible());
        QVERIFY(!Windows::find<AaBarangHapus>());
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(allRows(), before);
        QVERIFY(shown().isEmpty());
    }
};

QTEST_MAIN(TestItemDialog)
#include "tst_itemdialog.moc"
