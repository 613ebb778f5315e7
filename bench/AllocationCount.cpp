// Counts heap allocations in the benchmark program, so a benchmark can report how many its
// measured work makes (the ray queries of a move should make none).

#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace df::bench {

std::atomic<long> gAllocations{0};

}  // namespace df::bench

void* operator new(std::size_t size) {
    df::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
