#pragma once

// Registers the ribbon keys of the cash book and the receivables lists.
void registerMoneyWindows();
