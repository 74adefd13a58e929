#include "circulation/ReturnReceipt.h"

// Placeholder until the receipt is written.
void printReturnReceipt(PrintDocument &, const ReturnReceipt &) {}
