#pragma once

// Registers the ribbon keys of the master-data windows.
void registerMasterWindows();
