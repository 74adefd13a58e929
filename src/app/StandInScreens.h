#pragma once

#include "app/Startup.h"

#include <QPointer>
#include <QWidget>

// Plain windows that stand for the login window and the location dialogs until
// those are built.
class StandInScreens : public StartupScreens
{
public:
    bool showLogin() override;
    void showDatabaseLocation() override;
    void showServerLocation() override;
    void closeServerLocation() override;

private:
    QPointer<QWidget> m_login;
    QPointer<QWidget> m_location;
    QPointer<QWidget> m_server;
};
