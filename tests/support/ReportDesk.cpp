/*
 * Brings up a main window over a test database and takes both down again. open() puts the parts in
 * place in a fixed order and stops at the first that fails, leaving the reason in a member.
 * Afterwards child windows are opened and found through m_main, and close() drops that pointer and
 * the database.
 */
#include "ReportDesk.h"

#include "Driving.h"
#include "Fixtures.h"

#include "app/FrmUtama.h"
#include "frames/ReportWindow.h"

#include <QDateEdit>
#include <QLabel>

bool ReportDesk::open(const QList<QPair<QString, QStringList>> &rights)
{
    // An earlier window and database go first, so one desk can be opened again.
    close();
    m_error.clear();
    m_skipReason.clear();
    m_seams = TestSeams::install();
    m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
    if (!m_kind.open(currentDatabaseKind(), &m_error, &m_skipReason))
        return false;
    for (const auto &[operatorName, granted] : rights)
        if (!grantRights(operatorName, granted)) {
            m_error = QStringLiteral("the rights of %1 were not stored").arg(operatorName);
            return false;
        }
    // The rights are stored by now, so admin's window opens over the finished operators.
    m_main = openMainWindowAs(QStringLiteral("admin"));
    if (!m_main) {
        m_error = QStringLiteral("the main window did not open");
        return false;
    }
    m_main->resize(1366, 768);
    return true;
}

void ReportDesk::close()
{
    // The window closes before its database does.
    if (m_main)
        closeWindows({QStringLiteral("FrmUtama")});
    m_main = nullptr;
    m_kind.close();
}

QWidget *ReportDesk::child(const QString &className) const
{
    return m_main ? m_main->findChildWindow(className) : nullptr;
}

QWidget *ReportDesk::openChild(const QString &className, const WindowFactory &create)
{
    shell()->openChild(className, create);
    return child(className);
}

QString labelText(const QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(QLatin1String(name))->text();
}

QStringList reportColumn(const ReportWindow *window, int k)
{
    QStringList cells;
    for (int row = 0; row < window->rows()->rowCount(); ++row)
        cells << window->rows()->cell(row, k);
    return cells;
}

void setReportPeriod(QWidget *window, const QDate &from, const QDate &to)
{
    window->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"))->setDate(from);
    window->findChild<QDateEdit *>(QStringLiteral("TxtTanggal2"))->setDate(to);
}
