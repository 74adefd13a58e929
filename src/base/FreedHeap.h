#pragma once

// A list refilled with 100,000 rows builds the new rows while the old ones are still shown,
// then lets the old ones go. By default the C library hands those pages back to the system
// at once, and the next refill takes them back one page at a time: a third of its time.
// Freed memory up to the size of a few such lists stays with the program instead, for the
// next refill to reuse; the most the program holds at once is unchanged.
void keepFreedHeapForRefills();
