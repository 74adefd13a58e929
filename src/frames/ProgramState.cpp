#include "frames/ProgramState.h"

#include "data/Connection.h"

ProgramState &programState()
{
    // Never destroyed at exit, as the connection store it refers to.
    static ProgramState &state = *new ProgramState;
    return state;
}

void resetProgramState()
{
    static_cast<ProgramValues &>(programState()) = ProgramValues();
    databaseLocation() = DatabaseLocation();
    connectionStore() = ConnectionStore();
}

QString programFolder()
{
    return databaseIniFolder();
}
