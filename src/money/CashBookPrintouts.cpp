#include "money/CashBookPrintouts.h"

// Placeholder until the printouts land.
void printCashBook(CashBookPrintout, const CashBookView &) {}
