#pragma once

// The windows that the start-up brings up. The real ones are the login window and
// the two database-location dialogs; tests put a recorder in their place.
class StartupScreens
{
public:
    virtual ~StartupScreens() = default;
    // False when the login window could not be shown.
    virtual bool showLogin() = 0;
    virtual void showDatabaseLocation() = 0;
    // Shows the server dialog anew, closing it first when it is open.
    virtual void showServerLocation() = 0;
    virtual void closeServerLocation() = 0;
};

StartupScreens &startupScreens();
void setStartupScreens(StartupScreens *screens); // not owned; nullptr for the default

void StartProgram();
void StartAccess();
void StartMySql();
void ConnectMySqlAndPrepare();
// Tells the user the chosen location failed, starts the program anew and ends.
void ConnectionFailedRestart();
