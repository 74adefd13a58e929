#pragma once

#include "app/Startup.h"

// The login window and the two location dialogs.
class RealStartupScreens : public StartupScreens
{
public:
    bool showLogin() override;
    void showDatabaseLocation() override;
    void showServerLocation() override;
    void closeServerLocation() override;
};
