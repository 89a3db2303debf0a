#pragma once

// Counts the allocations a benchmark program makes through operator new (replaced here: include this
// header in one source file of a program only) and through the VM allocator callbacks that call
// countAllocation(). Memory that C libraries take with malloc themselves (Mesa, Box2D) is not seen.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace allocation_count {

inline std::atomic<std::uint64_t> total{0};

inline void countAllocation() { total.fetch_add(1, std::memory_order_relaxed); }
inline std::uint64_t allocations() { return total.load(std::memory_order_relaxed); }

inline void* allocate(std::size_t bytes) {
  countAllocation();
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}

// Runs `body` once to warm up (a first run may size what later runs reuse), then once per iteration
// of the benchmark; answers the allocations per iteration.
template <class Body>
double countedLoop(benchmark::State& state, Body body) {
  body();
  const std::uint64_t before = allocations();
  for (auto _ : state) body();
  const std::uint64_t counted = allocations() - before;
  return state.iterations() > 0 ? static_cast<double>(counted) / static_cast<double>(state.iterations()) : 0.0;
}

}  // namespace allocation_count

void* operator new(std::size_t bytes) { return allocation_count::allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocation_count::allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  allocation_count::countAllocation();
  return std::malloc(bytes ? bytes : 1);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  allocation_count::countAllocation();
  return std::malloc(bytes ? bytes : 1);
}
// The replaced operator new takes its memory from malloc, so free is the matching release; GCC cannot
// see that through the replacement and warns where a delete is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
