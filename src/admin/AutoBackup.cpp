#include "admin/AutoBackup.h"

void AutoBackupAtStart()
{
    // Deliberately empty: no folder is made and no file is written at start-up.
}
