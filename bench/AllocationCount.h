#pragma once

#include <atomic>

namespace df::bench {

// Heap allocations through operator new since the program started.
extern std::atomic<long> gAllocations;

inline long Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace df::bench
