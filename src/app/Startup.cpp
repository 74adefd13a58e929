#include "Startup.h"

#include "admin/AutoBackup.h"
#include "app/BackOfficeStore.h"
#include "app/BuildConstants.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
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
    removeLeftoverDatabaseCopies();
    AutoBackupAtStart();
    // Read again after the backup step, as the connection must see the location as it is now.
    ReadDatabaseIni();
    if (OpenDatabaseConnection() && startupScreens().showLogin())
        return;
    startupScreens().showDatabaseLocation();
}

void StartMySql()
{
    // A stored password that cannot be opened would show only as the server's refusal.
    const QString unreadable = ReadMySqlSettings();
    if (!unreadable.isEmpty())
        showMessage(unreadable, QStringLiteral("Gagal"), MsgIcon::Warning);
    ConnectMySqlAndPrepare();
}

void ConnectMySqlAndPrepare()
{
    QString problem;
    if (OpenMySqlServerConnection()) {
        CreateMySqlDatabase();
        // A new session even with unchanged settings, so that what the server grants now
        // is what the program sees.
        ReopenDatabaseConnection();
        // The first statement that another session's lock outwaits ends the steps: each
        // after it would wait as long again before the table could be named.
        SchemaRun run = CreateMySqlTables();
        // The program's own tables too, so that the check below sees the whole schema.
        if (!run.locked)
            run = CreateSchemaTables();
        if (!run.locked)
            run = AddSchemaColumns();
        // A database the user may not reach or complete would only give a login that fails.
        problem = run.locked ? lockedTableProblem(run.table, run.error)
                             : serverDatabaseProblem();
        if (problem.isEmpty()) {
            startupScreens().closeServerLocation();
            startupScreens().showLogin();
            return;
        }
    } else {
        problem = serverConnectionProblem();
    }
    showMessage(problem, QStringLiteral("Koneksi Gagal"), MsgIcon::Warning);
    startupScreens().showServerLocation();
}

void ConnectionFailedRestart()
{
    showMessage(QStringLiteral(
                    "Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         "),
                QStringLiteral("Koneksi Gagal"), MsgIcon::Warning);
    Seams::processes().startDetached(QCoreApplication::applicationFilePath(), {});
    Seams::processes().endProgram(0);
}
