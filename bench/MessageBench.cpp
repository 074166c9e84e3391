// Posting and delivering small messages through the bus, against a queue of std::function callbacks.
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <string>

#include "Core/MessageHandler.h"

namespace {

double gSum = 0.0;
std::size_t gLength = 0;

void OnNumber(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  gSum += *static_cast<double*>(args[0]->GetValue());
}
void OnText(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  gLength += static_cast<std::string*>(args[0]->GetValue())->size();
}

constexpr int kBatch = 100;  // messages posted per frame before one delivery pass

void BM_BusPostDeliverDouble(benchmark::State& state) {
  MemoryManagerTable table;
  SetMemoryManagers(&table);
  {
    MessageHandler bus;
    bus.AddListener("Number", &OnNumber);
    for (auto _ : state) {
      for (int i = 0; i < kBatch; ++i) bus.PostMessage("Number", MakeAbstractPointer(1.0 * i));
      bus.ProcessMessages(-1);
    }
  }
  DestroyMemoryManagers();
  SetMemoryManagers(nullptr);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BusPostDeliverDouble);

void BM_BusPostDeliverString(benchmark::State& state) {
  MemoryManagerTable table;
  SetMemoryManagers(&table);
  {
    MessageHandler bus;
    bus.AddListener("Text", &OnText);
    const std::string text = "Scripts\\menu.lua";
    for (auto _ : state) {
      for (int i = 0; i < kBatch; ++i) bus.PostMessage("Text", MakeAbstractPointer(text));
      bus.ProcessMessages(-1);
    }
  }
  DestroyMemoryManagers();
  SetMemoryManagers(nullptr);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BusPostDeliverString);

// Baseline: the same traffic as captured callbacks in a deque.
void BM_DequeOfFunctionsDouble(benchmark::State& state) {
  std::deque<std::function<void()>> queue;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      const double value = 1.0 * i;
      queue.emplace_back([value] { gSum += value; });
    }
    while (!queue.empty()) {
      queue.front()();
      queue.pop_front();
    }
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DequeOfFunctionsDouble);

void BM_DequeOfFunctionsString(benchmark::State& state) {
  std::deque<std::function<void()>> queue;
  const std::string text = "Scripts\\menu.lua";
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) queue.emplace_back([copy = text] { gLength += copy.size(); });
    while (!queue.empty()) {
      queue.front()();
      queue.pop_front();
    }
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DequeOfFunctionsString);

}  // namespace
