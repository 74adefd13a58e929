#include "DamagedFile.h"
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "circulation/CcSewa.h"
#include "circulation/CcSewaDialogs.h"
#include "circulation/CirculationWindows.h"
#include "circulation/DdKembali.h"
#include "circulation/DdKembaliDialogs.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/SqlFailure.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

namespace {

const QStringList kDialogs = {
    QStringLiteral("CcSewaInput"),      QStringLiteral("CcSewaKonfirmasiPelanggan"),
    QStringLiteral("CcSewaPelanggan"),  QStringLiteral("CcSewaDVD"),
    QStringLiteral("DdKembaliInput"),   QStringLiteral("DdKembaliKonfirmasiPelanggan"),
    QStringLiteral("DdKembaliPelanggan"), QStringLiteral("DdKembaliDVD")};

bool storeCustomer(const QString &code, const QString &name)
{
    return insertRow(Tbl::MASTERPELANGGAN, {{"Kode", code},
                                            {"Nama", name},
                                            {"Alamat", QStringLiteral("Jl. Mawar 3")},
                                            {"Telpon", QStringLiteral("0812")}});
}

bool storeItem(const QString &code, const QString &status)
{
    return insertRow(Tbl::MASTERBARANG, {{"Kode", code},
                                         {"Nama", QStringLiteral("Tabung ") + code},
                                         {"Isi", QStringLiteral("12 kg")},
                                         {"HargaJual", QStringLiteral("15000")},
                                         {"Status", status}});
}

// An item out with the customer, as a rental leaves it.
bool rentOut(const QString &customer, const QString &item)
{
    return storeItem(item, QStringLiteral("Out"))
           && insertRow(Tbl::DATASEWA, {{"Faktur", QStringLiteral("PJL-") + item},
                                        {"PelangganKode", customer},
                                        {"PelangganNama", QStringLiteral("Bengkel Maju")},
                                        {"BarangKode", item},
                                        {"BarangNama", QStringLiteral("Tabung ") + item},
                                        {"BarangIsi", QStringLiteral("12 kg")},
                                        {"HargaSewa", QStringLiteral("15000")},
                                        {"TanggalSewa", QStringLiteral("2026-12-10 00:00:00")},
                                        {"KodeKhusus", customer + item}});
}

} // namespace

// The rental and the return windows on a database file with one page overwritten, as a
// failing disk leaves it: a read that fails is never taken for nothing stored. The code
// boxes' keystrokes say nothing, since a scanner's Enter follows at once; the Enter says
// the file is damaged, and the code stays.
class TestDamagedReads : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &request : m_seams.messages->shown)
            texts << request.text;
        return texts;
    }
    QString damagedRead() const
    {
        return damagedDatabaseText(mainConnection()->sqliteFile(), Did::Read);
    }
    void damage(const char *table)
    {
        const QString damaged = damagePage(m_temp->databaseFile(), QLatin1String(table));
        QVERIFY2(damaged.isEmpty(), qPrintable(damaged));
    }
    QWidget *open(const QString &key)
    {
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->dispatch(key);
        return m_main->findChildWindow(key == QLatin1String("sewa") ? QStringLiteral("CcSewa")
                                                                     : QStringLiteral("DdKembali"));
    }
    static QLineEdit *box(QWidget *window, const char *name)
    {
        return window->findChild<QLineEdit *>(QLatin1String(name));
    }
    static QString caption(QWidget *window, const char *name)
    {
        return window->findChild<QLabel *>(QLatin1String(name))->text();
    }

private slots:
    void initTestCase() { registerCirculationWindows(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"),
                            {QStringLiteral("SEWA"), QStringLiteral("Kembali")}));
        QVERIFY(storeCustomer("P001", "Bengkel Maju"));
        for (const char *item : {"G1", "G2", "G3", "G4", "G5", "G6"})
            QVERIFY(rentOut("P001", QLatin1String(item)));
        QVERIFY(storeItem("G7", "Ready"));
        programState().CodeDetectionMode = QStringLiteral("AUTO");
    }

    void cleanup()
    {
        closeWindows(kDialogs + QStringList{QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    // The customers' page damaged: typing the code looks it up at each keystroke without
    // a word; the Enter says the file could not be read, and the code stays typed.
    void customerCodeOnADamagedPage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("rental") << "sewa";
        QTest::newRow("return") << "kembali";
    }

    void customerCodeOnADamagedPage()
    {
        QFETCH(QString, key);
        damage(Tbl::MASTERPELANGGAN);
        QWidget *window = open(key);
        QVERIFY(window);
        QLineEdit *code = box(window, "TxtPelangganKode");
        QTest::keyClicks(code, QStringLiteral("P001"));
        QVERIFY2(shownTexts().isEmpty(), qPrintable(shownTexts().join('\n')));
        QCOMPARE(code->text(), QStringLiteral("P001"));
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(shownTexts(), QStringList{damagedRead()});
        QCOMPARE(m_seams.messages->shown.first().title, QStringLiteral("Gagal"));
        QCOMPARE(m_seams.messages->shown.first().icon, MsgIcon::Warning);
        QCOMPARE(code->text(), QStringLiteral("P001"));
        QVERIFY(!Windows::find<CcSewaKonfirmasiPelanggan>());
        QVERIFY(!Windows::find<DdKembaliKonfirmasiPelanggan>());
        QCOMPARE(caption(window, "TxtPelangganNama"), QString());
    }

    // The items' page damaged: a scanned item is no item missing. The scanner's keys say
    // nothing, its Enter says the file could not be read, and the code stays.
    void scannedItemOnADamagedPage()
    {
        QWidget *window = open(QStringLiteral("sewa"));
        QVERIFY(window);
        typeInto(window, "TxtPelangganKode", QStringLiteral("P001"));
        auto *confirm = Windows::find<CcSewaKonfirmasiPelanggan>();
        QVERIFY(confirm);
        clickAtCentre(confirm, "CmdSetuju");
        QCOMPARE(caption(window, "TxtPelangganNama"), QStringLiteral("Bengkel Maju"));
        QVERIFY(m_seams.messages->shown.isEmpty());

        damage(Tbl::MASTERBARANG);
        QLineEdit *code = box(window, "TxtKodeBarang");
        QVERIFY(code->isEnabled());
        QTest::keyClicks(code, QStringLiteral("G7"));
        QVERIFY2(shownTexts().isEmpty(), qPrintable(shownTexts().join('\n')));
        QCOMPARE(code->text(), QStringLiteral("G7"));
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(shownTexts(), QStringList{damagedRead()});
        QCOMPARE(code->text(), QStringLiteral("G7"));
        QVERIFY(!Windows::find<CcSewaInput>());
        QCOMPARE(static_cast<CcSewa *>(window)->basket()->rowCount(), 0);
    }

    // The rentals' page damaged: a customer with six items out is not shown as having none.
    // The confirmation says the file could not be read, and no customer is taken.
    void itemsOutOnADamagedPage()
    {
        damage(Tbl::DATASEWA);
        auto *window = static_cast<DdKembali *>(open(QStringLiteral("kembali")));
        QVERIFY(window);
        typeInto(window, "TxtPelangganKode", QStringLiteral("P001"));
        auto *confirm = Windows::find<DdKembaliKonfirmasiPelanggan>();
        QVERIFY(confirm);
        QVERIFY(m_seams.messages->shown.isEmpty());
        clickAtCentre(confirm, "CmdSetuju");
        flushDeletes();
        QCOMPARE(shownTexts(), QStringList{damagedRead()});
        QCOMPARE(caption(window, "TxtPelangganNama"), QString());
        QCOMPARE(window->itemsOut()->rowCount(), 0);
        window->AturKondisi();
        QVERIFY(!box(window, "TxtBarangKode")->isEnabled());
        QVERIFY(box(window, "TxtPelangganKode")->isEnabled());
        QCOMPARE(box(window, "TxtPelangganKode")->text(), QStringLiteral("P001"));
    }
};

QTEST_MAIN(TestDamagedReads)
#include "tst_damagedreads.moc"
