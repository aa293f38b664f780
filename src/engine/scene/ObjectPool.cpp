/*
 * Serves small blocks from per-size free lists first, then from the unused end of the current
 * slab, and takes a new slab when both are empty. Free pushes a block back onto the list of its
 * class, so the byte count given must fall in the class it was allocated from.
 */
#include "engine/scene/ObjectPool.h"

#include <cstdlib>
#include <new>

namespace vantor::objectpool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 512;  // larger blocks go to the general allocator
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* free[kClasses] = {};
    char* cursor[kClasses] = {};
    char* end[kClasses] = {};
    std::size_t idle = 0;
    long long handedOut = 0;
};

// Never destroyed: objects of static lifetime may be freed after any other static goes.
Pools& P() {
    static Pools* pools = new Pools();
    return *pools;
}

}  // namespace

void* Allocate(std::size_t bytes) {
    if (!kPooled || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    Pools& p = P();
    // Rounds up to a multiple of 16: 40 bytes give class 2 and a size of 48, and 512 bytes give
    // the last class, 31.
    const std::size_t c = (bytes + kGranule - 1) / kGranule - 1;
    const std::size_t size = (c + 1) * kGranule;
    ++p.handedOut;
    if (FreeBlock* b = p.free[c]) {
        p.free[c] = b->next;
        p.idle -= size;
        return b;
    }
    if (p.cursor[c] == p.end[c]) {
        // A whole number of blocks, so the cursor lands exactly on the end: size 48 gives 1365
        // blocks, or 65520 bytes.
        const std::size_t blocks = kSlabBytes / size;
        char* slab = static_cast<char*>(std::malloc(blocks * size));
        if (!slab) throw std::bad_alloc();
        p.cursor[c] = slab;
        p.end[c] = slab + blocks * size;
        p.idle += blocks * size;
    }
    void* b = p.cursor[c];
    p.cursor[c] += size;
    p.idle -= size;
    return b;
}

void Free(void* ptr, std::size_t bytes) noexcept {
    if (!ptr) return;
    if (!kPooled || bytes == 0 || bytes > kLargest) {
        ::operator delete(ptr);
        return;
    }
    Pools& p = P();
    const std::size_t c = (bytes + kGranule - 1) / kGranule - 1;
    auto* b = static_cast<FreeBlock*>(ptr);
    // The link overwrites the start of the dead object, so free blocks need no extra storage.
    b->next = p.free[c];
    p.free[c] = b;
    p.idle += (c + 1) * kGranule;
}

std::size_t IdleBytes() { return kPooled ? P().idle : 0; }

long long Allocations() { return kPooled ? P().handedOut : 0; }

}  // namespace vantor::objectpool
