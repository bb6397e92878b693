// SPDX-License-Identifier: GPL-2.0-or-later
// glibc's malloc tuning; other C libraries keep their defaults.
#include "pdf_heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace report {

void keepHeapForPdfPages()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    static const bool done = [] {
        // Blocks up to 32 MB from the heap, which keeps up to 64 MB free at its top.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)done;
#endif
}

} // namespace report
