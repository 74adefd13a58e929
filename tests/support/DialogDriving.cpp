/*
 * Sets up and takes down the stage on which dialogs are tested: a database with the schema, a fake
 * main window registered as the program's, and a journal of what happens. DialogDesk::open()
 * builds these and close() removes them in an order that leaves no registered pointer to a
 * destroyed window. The remaining functions read and click a lookup's rows and store a customer.
 */
#include "DialogDriving.h"

#include "Driving.h"
#include "Fixtures.h"

#include "frames/SearchListDialog.h"
#include "ui/ListRows.h"

#include <QTableView>

FakeShell::FakeShell(QStringList *journal) : m_journal(journal)
{
    m_window.setObjectName(QStringLiteral("FrmUtama"));
    m_window.resize(800, 600);
}

namespace {
const QString kMainClass = QStringLiteral("QWidget");
} // namespace

bool DialogDesk::open()
{
    m_temp = std::make_unique<TempDatabase>();
    seams = TestSeams::install();
    if (!m_temp->openWithSchema())
        return false;
    journal.clear();
    shell = std::make_unique<FakeShell>(&journal);
    Windows::remember(kMainClass, shell->shellWindow());
    setShell(shell.get());
    shell->shellWindow()->show();
    return QTest::qWaitForWindowActive(shell->shellWindow());
}

void DialogDesk::close(const QStringList &dialogs)
{
    for (const QString &name : dialogs)
        if (QWidget *w = Windows::find(name))
            w->close();
    // Dialogs waiting for deletion go now, while the shell is still set and alive.
    flushDeletes();
    // Both registrations are cleared before the shell is destroyed, because they hold plain
    // pointers to it and its window.
    setShell(nullptr);
    Windows::remember(kMainClass, nullptr);
    shell.reset();
    m_temp.reset();
}

void FakeShell::setEnabledForInput(bool enabled)
{
    // Only the flag and the journal change; the window itself stays enabled.
    m_enabled = enabled;
    *m_journal << (enabled ? QStringLiteral("main on") : QStringLiteral("main off"));
}

QStringList column(const SearchListDialog *d, int k)
{
    QStringList cells;
    for (int r = 0; r < d->rows()->rowCount(); ++r)
        cells << d->rows()->cell(r, k);
    return cells;
}

void doubleClickRow(SearchListDialog *d, int row)
{
    // The rectangle is in the viewport's coordinates, which is why the clicks go to the viewport
    // and not to the list.
    const QRect cell = d->list()->visualRect(d->rows()->index(row, 1));
    // The first click of the two selects the row.
    QTest::mouseClick(d->list()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(d->list()->viewport(), Qt::LeftButton, {}, cell.center());
}

bool addCustomer(const QString &kode, const QString &nama, const QString &alamat)
{
    return insertRow(QStringLiteral("MASTERPELANGGAN"),
                     {{"Kode", kode}, {"Nama", nama}, {"Alamat", alamat}});
}
