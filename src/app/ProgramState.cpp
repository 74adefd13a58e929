#include "ProgramState.h"

#include "data/Connection.h"

#include <QCoreApplication>

namespace {

// Never destroyed at exit: the connections it holds are closed while the
// application object still exists, before Qt's own statics go.
ProgramState &g_state = *new ProgramState;

void closeConnections()
{
    g_state.MainConnection.reset();
    g_state.ServerConnection.reset();
}

} // namespace

ProgramState &programState()
{
    static const bool registered = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine(closeConnections);
        return true;
    }();
    Q_UNUSED(registered);
    return g_state;
}

void resetProgramState()
{
    g_state = ProgramState();
}

QString programFolder()
{
    if (!g_state.ProgramFolder.isEmpty())
        return g_state.ProgramFolder;
    return QCoreApplication::applicationDirPath();
}
