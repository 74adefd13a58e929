#pragma once

// Registers every window of the program under its ribbon key, as the start needs them.
void registerAllWindows();
