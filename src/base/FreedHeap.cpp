/*
 * Raises glibc's heap trim threshold to 64 MiB; with other libraries nothing changes.
 */
#include "base/FreedHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kKeptFreedBytes = 64 * 1024 * 1024;

} // namespace

void keepFreedHeapForRefills()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kKeptFreedBytes);
#endif
}
