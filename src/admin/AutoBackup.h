#pragma once

// The backup step of the file kind's start: it copies nothing, since copying a database
// file that may be open elsewhere is no safe copy; the back office makes real copies.
void AutoBackupAtStart();
