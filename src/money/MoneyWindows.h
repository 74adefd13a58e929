#pragma once

// Registers the ribbon keys of the cash book windows.
void registerMoneyWindows();
