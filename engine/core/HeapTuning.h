#pragma once
// How the C library's allocator hands memory back to the system.
//
// The game's large blocks (sprite rasters and their copies, render textures, the liquid's buffers) come
// and go with the screens. By default glibc raises its threshold for serving a block from its own heap
// instead of fresh pages each time such a block is freed, so after a while they all land in the heap,
// where the holes they leave stay resident. Apply() fixes the threshold, so blocks past it always get
// pages of their own and give them back when freed. It does nothing where the allocator is another one
// (sanitizer builds, other C libraries).
namespace engine {

class HeapTuning {
public:
    // Blocks of at least this many bytes get pages of their own.
    static constexpr int OwnPagesFrom = 128 * 1024;
    // Once per process; later calls do nothing.
    static void Apply();
};

} // namespace engine
