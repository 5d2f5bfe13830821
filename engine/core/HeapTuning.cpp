/*
 * Sets glibc's mmap threshold once per process, and compiles to an empty call under
 * AddressSanitizer or another C library.
 */
#include "engine/core/HeapTuning.h"

#include <cstdlib> // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define BRIMFUL_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIMFUL_OWN_ALLOCATOR 0
#endif
#endif
#if !defined(BRIMFUL_OWN_ALLOCATOR)
#define BRIMFUL_OWN_ALLOCATOR 1
#endif

namespace engine {

void HeapTuning::Apply() {
#if defined(__GLIBC__) && BRIMFUL_OWN_ALLOCATOR
    // The initialiser of a local static runs once, even when several threads arrive together.
    static const bool applied = [] {
        mallopt(M_MMAP_THRESHOLD, OwnPagesFrom);
        return true;
    }();
    (void)applied;
#endif
}

} // namespace engine
