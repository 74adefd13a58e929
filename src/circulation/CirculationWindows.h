#pragma once

// Registers the ribbon keys of the rental windows.
void registerCirculationWindows();
