/*
 * Gives focusInstalmentHistory an empty body, so calling it does nothing.
 */
#include "money/EeLaporanBayarPiutang.h"

void focusInstalmentHistory() {}
