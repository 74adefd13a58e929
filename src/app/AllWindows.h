#pragma once

// Registers every window of the program under its ribbon key, as the start needs them.
void registerAllWindows();

// The start-up's dialogs that the settings window opens: the database location dialogs
// and the about box, under their class names.
void registerStartupDialogs();
