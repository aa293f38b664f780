// The count of heap allocations made through operator new since the program started (the bench's
// global operator new counts them), for figures of allocations per frame.
#pragma once

namespace vantor::bench {

long long AllocationCount();

}  // namespace vantor::bench
