#include "ProgramState.h"

#include "data/Connection.h"

#include <QCoreApplication>

namespace {
ProgramState g_state;
}

ProgramState &programState()
{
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
