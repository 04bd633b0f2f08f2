#pragma once
// Counts heap allocations made by the program, so a benchmark can report how many one
// iteration makes. Include in exactly one source file of a benchmark program: it replaces the
// global operator new.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace redoubt::bench {

inline std::atomic<long long> allocationCount{0};

inline long long Allocations() { return allocationCount.load(std::memory_order_relaxed); }

}  // namespace redoubt::bench

// g++ sees malloc behind new and free behind delete once they are inlined, and warns about a
// mismatch that is not one: both sides of the pair are replaced here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
__attribute__((noinline)) void* operator new(std::size_t size) {
  redoubt::bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
