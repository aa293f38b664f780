// Storage of scene objects and components: blocks of one size class carved from large slabs and
// put on a free list when freed. Building and tearing down a design of tens of thousands of cubes
// then costs a pointer push per object instead of the general allocator's bookkeeping, and no
// block carries a header. The slabs are kept for the next objects. Game thread only. Under
// AddressSanitizer the general allocator is used instead, so use-after-free is still caught.
#pragma once

#include <cstddef>

namespace vantor::objectpool {

void* Allocate(std::size_t bytes);
void Free(void* p, std::size_t bytes) noexcept;
// Bytes the pool holds that no object uses (free lists and slab ends): part of what the general
// allocator counts as in use, to be left out of figures of memory held by objects.
std::size_t IdleBytes();
// Blocks handed out since the program started (for figures of allocations per frame).
long long Allocations();

}  // namespace vantor::objectpool
