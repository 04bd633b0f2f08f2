#pragma once
// Counts heap allocations made by the program, so a benchmark can report how many one
// iteration makes. Include in exactly one source file of a benchmark program: it replaces the
// global operator new and puts malloc, calloc, realloc and free of its own in front of the C
// library's, so the allocations of SDL and the other libraries count too, not only ours.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace redoubt::bench {

inline std::atomic<long long> allocationCount{0};
inline std::atomic<long long> mallocCount{0};

// Allocations through operator new (our code and the C++ library).
inline long long Allocations() { return allocationCount.load(std::memory_order_relaxed); }
// Every block asked of the C library: malloc, calloc and realloc from any library, operator new's
// own included.
inline long long Mallocs() { return mallocCount.load(std::memory_order_relaxed); }

}  // namespace redoubt::bench

// The C library's own allocator under the names it keeps beside malloc's, so the counting
// versions below need no lookup (dlsym itself allocates).
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void __libc_free(void* p) noexcept;

void* malloc(std::size_t size) noexcept {
  redoubt::bench::mallocCount.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  redoubt::bench::mallocCount.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  redoubt::bench::mallocCount.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
}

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
