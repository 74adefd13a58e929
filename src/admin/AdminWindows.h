#pragma once

// Registers the ribbon keys of the settings windows.
void registerAdminWindows();
