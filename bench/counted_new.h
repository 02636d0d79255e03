#pragma once
// Counts every allocation through operator new, for the benchmarks that report heap allocations
// per measured step. Included by exactly one file of a benchmark program: it replaces the
// program's global operator new and delete. Kept out of line, so that the compiler never pairs
// an inlined free with a new expression.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> g_allocations{0};
}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t n) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
