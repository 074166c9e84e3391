// Pooled allocate+free against malloc/free, and release cost as the number of pages grows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "Core/MemoryManager.h"

namespace {

struct Table {
  Table() { SetMemoryManagers(&table); }
  ~Table() {
    DestroyMemoryManagers();
    SetMemoryManagers(nullptr);
  }
  MemoryManagerTable table;
};

// A few live blocks so the pattern matches a frame's traffic, not one block bouncing.
void BM_PoolAllocateFree(benchmark::State& state) {
  Table table;
  const unsigned size = static_cast<unsigned>(state.range(0));
  void* live[8];
  for (auto _ : state) {
    for (void*& block : live) block = AllocateMemory(size);
    benchmark::DoNotOptimize(live);
    for (void* block : live) FreeMemory(block, size);
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_PoolAllocateFree)->Arg(16)->Arg(64)->Arg(128);

void BM_MallocFree(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  void* live[8];
  for (auto _ : state) {
    for (void*& block : live) block = std::malloc(size);
    benchmark::DoNotOptimize(live);
    for (void* block : live) std::free(block);
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_MallocFree)->Arg(16)->Arg(64)->Arg(128);

template <std::size_t N>
struct Object {
  unsigned char bytes[N];
};

// The engine's own path: typed objects (entries, boxes, messages) of a size known at compile time.
template <std::size_t N>
void BM_PoolTypedAllocateFree(benchmark::State& state) {
  Table table;
  Object<N>* live[8];
  for (auto _ : state) {
    for (auto*& object : live) object = MemoryManager::Allocate<Object<N>>();
    benchmark::DoNotOptimize(live);
    for (auto* object : live) MemoryManager::Free(object);
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_PoolTypedAllocateFree<16>);
BENCHMARK(BM_PoolTypedAllocateFree<64>);
BENCHMARK(BM_PoolTypedAllocateFree<128>);

template <std::size_t N>
void BM_NewDeleteTyped(benchmark::State& state) {
  Object<N>* live[8];
  for (auto _ : state) {
    for (auto*& object : live) object = new Object<N>;
    benchmark::DoNotOptimize(live);
    for (auto* object : live) delete object;
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_NewDeleteTyped<16>);
BENCHMARK(BM_NewDeleteTyped<64>);
BENCHMARK(BM_NewDeleteTyped<128>);

// Release of one block while `range(0)` blocks of its class are live (64 per page).
void BM_PoolReleaseWithManyPages(benchmark::State& state) {
  Table table;
  std::vector<void*> live;
  for (int i = 0; i < state.range(0); ++i) live.push_back(AllocateMemory(32));
  std::size_t next = 0;
  for (auto _ : state) {
    void* block = live[next];
    FreeMemory(block, 32);
    live[next] = AllocateMemory(32);
    next = (next + 997) % live.size();  // spread releases over every page
  }
  for (void* block : live) FreeMemory(block, 32);
}
BENCHMARK(BM_PoolReleaseWithManyPages)->Arg(64)->Arg(1000)->Arg(10000);

}  // namespace
