/*
 * Shows simple windows for the steps of the program start: login, database location and server
 * location. Each is built by makeWindow() and deletes itself on closing, so the members are
 * QPointers that turn null by themselves.
 */
#include "StandInScreens.h"

#include "app/ProgramState.h"
#include "app/Seams.h"
#include "data/Schema.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget *makeWindow(const QString &title, const QString &text)
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(text, window));
    auto *close = new QPushButton(QStringLiteral("Keluar"), window);
    // The button ends the whole program, whereas closing the window by its frame only removes the
    // window.
    QObject::connect(close, &QPushButton::clicked, window,
                     [] { Seams::processes().endProgram(0); });
    layout->addWidget(close);
    window->show();
    return window;
}

} // namespace

bool StandInScreens::showLogin()
{
    // The login window brings the schema up to date when it loads.
    CreateSchemaTables();
    // Comes after the tables, as columns can only be added to tables that exist.
    AddSchemaColumns();
    m_login = makeWindow(QStringLiteral("Login User"),
                         QStringLiteral("Database: %1").arg(programState().DatabasePath));
    // StartAccess() takes true as login shown and skips the location dialog.
    return true;
}

void StandInScreens::showDatabaseLocation()
{
    m_location = makeWindow(QStringLiteral("Lokasi Database"),
                            QStringLiteral("Database tidak bisa dibuka: %1")
                                .arg(programState().DatabasePath));
}

void StandInScreens::showServerLocation()
{
    // Leaves one server window at most when connecting fails repeatedly.
    closeServerLocation();
    m_server = makeWindow(QStringLiteral("Lokasi Server"),
                          QStringLiteral("Server tidak bisa dihubungi: %1:%2")
                              .arg(programState().MySqlServer, programState().MySqlPort));
}

void StandInScreens::closeServerLocation()
{
    if (m_server)
        m_server->close();
}
