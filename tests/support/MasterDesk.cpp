/*
 * Drives master-data list windows for tests, in two ways: MasterDesk goes through the main window
 * and its menu, while MasterListDesk works on a list window held directly. A MasterWindow record
 * tells either desk which window, dialog, rights and table to use, so the same test steps can run
 * for items and for customers. Both open a database of the current kind first, then store the
 * rights of Admin, and report failure through m_error and m_skipReason. The click and selection
 * helpers need a list that is already open, and the stored-row helpers read the table itself, so a
 * test can compare the two.
 */
#include "MasterDesk.h"

#include "Driving.h"
#include "Fixtures.h"

#include "app/FrmUtama.h"
#include "data/Names.h"
#include "frames/ListWindow.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"

#include "ui/BubbleButton.h"

#include <QTableView>
#include <QtTest>

// The order inside the lists matters: MasterListDesk::setRights takes rights 1, 2 and 3 as add,
// edit and remove, and MasterDesk::storedCodes takes the first column as the code.
MasterWindow itemWindow()
{
    return {QStringLiteral("AaBarang"),
            QStringLiteral("AaBarangInput"),
            QStringLiteral("barang"),
            {Col::Barang, Col::BarangA, Col::BarangB, Col::BarangC},
            Tbl::MASTERBARANG,
            {"Kode", "Nama", "Isi", "HargaPokok", "HargaJual", "Status", "PelangganKode",
             "PelangganNama", "PelangganAlamat", "PelangganTelpon", "TanggalSewa"},
            [](const QString &code) {
                // Fills six of the eleven columns compared; the customer columns and TanggalSewa
                // are not set. Code "A1" gives the name "Tabung A1".
                return QVariantMap{{Col::Kode, code},
                                   {Col::Nama, QStringLiteral("Tabung ") + code},
                                   {Col::Isi, "Vedaruz"},
                                   {Col::HargaPokok, "50000"},
                                   {Col::HargaJual, "75000"},
                                   {Col::Status, "Ready"}};
            }};
}

MasterWindow customerWindow()
{
    return {QStringLiteral("BbPelanggan"),
            QStringLiteral("BbPelangganInput"),
            QStringLiteral("pelanggan"),
            {Col::pelanggan, Col::pelangganA, Col::pelangganB, Col::pelangganC},
            Tbl::MASTERPELANGGAN,
            {"Kode", "Nama", "Alamat", "Telpon", "keterangan", "Markup", "Rating",
             "RatingItem", "RatingTanggal1", "RatingTanggal2"},
            [](const QString &code) {
                // Sets all ten columns listed above, with a line break in keterangan so that
                // multi-line text is covered too.
                return QVariantMap{{Col::Kode, code},
                                   {Col::Nama, QStringLiteral("Nama ") + code},
                                   {Col::Alamat, "Jl. Mawar 1"},
                                   {Col::Telpon, "0812"},
                                   {Col::keterangan, "baris 1\nbaris 2"},
                                   {Col::Markup, "10"},
                                   {Col::Rating, "5"},
                                   {Col::RatingItem, "7"},
                                   {Col::RatingTanggal1, "2026-11-01 10:00:00"},
                                   {Col::RatingTanggal2, "2026-12-01 11:30:00"}};
            }};
}

void MasterDesk::close()
{
    // The dialog name is empty until the first open(), which calls close() itself, so there is
    // nothing to close then.
    if (!m_window.dialog.isEmpty())
        closeWindows({m_window.dialog, QStringLiteral("FrmUtama")});
    m_main = nullptr;
    m_kind.close();
}

bool MasterDesk::open(const MasterWindow &window)
{
    // Must come before m_window is replaced, since close() finds the earlier dialog by the name
    // still held there.
    close();
    m_window = window;
    m_error.clear();
    m_skipReason.clear();
    m_seams = TestSeams::install();
    if (!m_kind.open(currentDatabaseKind(), &m_error, &m_skipReason))
        return false;
    if (!grantRights(QStringLiteral("Admin"), m_window.rights)) {
        m_error = QStringLiteral("the rights of Admin were not stored");
        return false;
    }
    m_main = openMainWindowAs(QStringLiteral("Admin"));
    if (!m_main) {
        m_error = QStringLiteral("the main window did not open");
        return false;
    }
    // For items, the key "barang" must bring up a child window named "AaBarang", which list() then
    // looks for.
    m_main->dispatch(m_window.menuKey);
    if (!list()) {
        m_error = QStringLiteral("the list did not open");
        return false;
    }
    list()->AturKetersediaanTombol();
    return true;
}

// Needs m_main, so it may be called only between a successful open() and close(). Gives nullptr
// when no such child exists or it is not a ListWindow.
ListWindow *MasterDesk::list() const
{
    return qobject_cast<ListWindow *>(m_main->findChildWindow(m_window.list));
}

QWidget *MasterDesk::dialog() const
{
    return Windows::find(m_window.dialog);
}

QWidget *MasterDesk::openNew()
{
    clickAtCentre(list(), "CmdTambah");
    return dialog();
}

// The row counts from 0 in the list's model. It is made current after IsiLV1 and before the click,
// so the button acts on that row.
QWidget *MasterDesk::openEdit(int row)
{
    list()->IsiLV1();
    auto *view = list()->findChild<QTableView *>(QStringLiteral("LV1"));
    view->setCurrentIndex(list()->rows()->index(row, 0));
    clickAtCentre(list(), "CmdRubah");
    return dialog();
}

bool MasterDesk::add(const QString &code) const
{
    return insertRow(m_window.table, m_window.stored(code));
}

QList<QVariantMap> MasterDesk::storedRows() const
{
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    return ::storedRows(m_window.table, m_window.columns);
}

QStringList MasterDesk::storedCodes() const
{
    QStringList codes;
    for (const QVariantMap &row : storedRows())
        codes << row.value(m_window.columns.first()).toString();
    return codes;
}

QStringList MasterDesk::listedCodes() const
{
    return listColumn(list(), 1);
}

bool MasterListDesk::open(const MasterWindow &window)
{
    m_window = window;
    m_error.clear();
    m_skipReason.clear();
    m_seams = TestSeams::install();
    if (!m_kind.open(currentDatabaseKind(), &m_error, &m_skipReason))
        return false;
    // No main window is opened here, so the operator is set by hand. The list is left null for the
    // test to create.
    programState().CurrentOperatorName = QStringLiteral("Admin");
    if (setRights(QStringLiteral("True"), QStringLiteral("True"), QStringLiteral("True")))
        return true;
    m_error = QStringLiteral("the rights of Admin were not stored");
    return false;
}

void MasterListDesk::close()
{
    // The desk owns the list and deletes it before the database closes. Resetting the pointer
    // makes a second close() harmless.
    delete list;
    list = nullptr;
    if (!m_window.dialog.isEmpty())
        closeWindows({m_window.dialog});
    m_kind.close();
}

// Leaves right 0 as it is and needs four entries in the record.
bool MasterListDesk::setRights(const QVariant &add, const QVariant &edit,
                               const QVariant &remove) const
{
    const QStringList &r = m_window.rights;
    return grantRights(QStringLiteral("Admin"),
                       {{r.at(1), add}, {r.at(2), edit}, {r.at(3), remove}});
}

BubbleButton *MasterListDesk::button(const char *name) const
{
    return list->findChild<BubbleButton *>(QLatin1String(name));
}

void MasterListDesk::click(const char *name) const
{
    BubbleButton *b = button(name);
    // Visibility is judged relative to the list, so this works even while the list itself is not
    // shown. A failed check returns from click() only; the calling test function runs on.
    QVERIFY2(b && b->isVisibleTo(list), name);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

void MasterListDesk::select(int row) const
{
    list->findChild<QTableView *>(QStringLiteral("LV1"))
        ->setCurrentIndex(list->rows()->index(row, 0));
}

QStringList MasterListDesk::column(int k) const
{
    return listColumn(list, k);
}

QStringList MasterListDesk::storedCodes() const
{
    return storedColumn(m_window.table, Col::Kode);
}
