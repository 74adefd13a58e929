#include "Startup.h"

#include "app/BuildConstants.h"
#include "app/ProgramState.h"
#include "app/Seams.h"
#include "app/StartupScreensImpl.h"
#include "data/Database.h"
#include "data/Schema.h"

#include <QCoreApplication>

namespace {

StartupScreens *g_screens = nullptr;

} // namespace

StartupScreens &startupScreens()
{
    if (!g_screens) {
        static RealStartupScreens real;
        return real;
    }
    return *g_screens;
}

void setStartupScreens(StartupScreens *screens)
{
    g_screens = screens;
}

void StartProgram()
{
    SetBuildConstants();
    if (isMySqlKind(programState().DatabaseKind))
        StartMySql();
    else
        StartAccess();
}

void StartAccess()
{
    ReadDatabaseIni();
    if (OpenDatabaseConnection() && startupScreens().showLogin())
        return;
    startupScreens().showDatabaseLocation();
}

void StartMySql()
{
    ReadMySqlSettings();
    ConnectMySqlAndPrepare();
}

void ConnectMySqlAndPrepare()
{
    if (!OpenMySqlServerConnection()) {
        startupScreens().showServerLocation();
        return;
    }
    CreateMySqlDatabase();
    OpenDatabaseConnection();
    CreateMySqlTables();
    AddSchemaColumns();
    startupScreens().closeServerLocation();
    startupScreens().showLogin();
}

void ConnectionFailedRestart()
{
    showMessage(QStringLiteral(
                    "Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         "),
                QStringLiteral("Koneksi Gagal"), MsgIcon::Warning);
    Seams::processes().startDetached(QCoreApplication::applicationFilePath(), {});
    Seams::processes().endProgram(0);
}
