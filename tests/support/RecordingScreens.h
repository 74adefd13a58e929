/*
 * Answers the start-up code's requests without opening a window, adding one word to a shared list
 * for each.
 */
#pragma once

#include "app/Startup.h"

#include <QStringList>

// Records which start-up windows were asked for, in order.
class RecordingScreens : public StartupScreens
{
public:
    QStringList shown;
    bool loginWorks = true;

    bool showLogin() override
    {
        // Noted before the answer, so a failed login is recorded too.
        shown << QStringLiteral("login");
        return loginWorks;
    }
    void showDatabaseLocation() override { shown << QStringLiteral("location"); }
    void showServerLocation() override { shown << QStringLiteral("server"); }
    void closeServerLocation() override { shown << QStringLiteral("close server"); }
};
