/*
 * Accepts the view and returns at once, so nothing is printed.
 */
#include "money/ReceivablesPrintout.h"

void printReceivables(const ReceivablesView &) {}
