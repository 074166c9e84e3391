// Posting and delivering small messages through the bus, against a string-keyed bus of
// std::function listeners and against a bare queue of std::function callbacks.
#include <benchmark/benchmark.h>

#include <any>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Core/MessageHandler.h"

namespace {

// Every listener and callback in the file adds into one of these two globals, so each delivery has
// an effect that outlives the loop.
double gSum = 0.0;
std::size_t gLength = 0;

// Reads only the first argument and takes it as a double, so every "Number" message must carry at
// least one argument holding a double; the argument count and the two trailing parameters are
// ignored.
void OnNumber(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  gSum += *static_cast<double*>(args[0]->GetValue());
}
void OnText(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  gLength += static_cast<std::string*>(args[0]->GetValue())->size();
}

// Each iteration posts this many messages and then drains them, and SetItemsProcessed multiplies
// by it, so the reported rate counts messages: 1000 iterations report 100000 items.
constexpr int kBatch = 100;  // messages posted per frame before one delivery pass

void BM_BusPostDeliverDouble(benchmark::State& state) {
  // The table is installed before the bus exists, and the bus lives in the inner block, so it is
  // destroyed before the managers are destroyed and unset below.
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

// The plain way to build such a bus: listeners by message name, std::function callbacks, and a
// FIFO of (name, argument vector) delivered in order. It does the bus's work without its pools,
// checks and registration rules.
class StringKeyedBus {
 public:
  using Arguments = std::vector<std::any>;
  using Listener = std::function<void(const Arguments&)>;

  // The first listener for a name creates its empty vector, and duplicate listeners are kept, so
  // each one runs once per message in the order it was added.
  void AddListener(const std::string& name, Listener listener) { listeners_[name].push_back(std::move(listener)); }
  void PostMessage(std::string name, Arguments arguments) {
    queue_.emplace_back(std::move(name), std::move(arguments));
  }
  void ProcessMessages() {
    // The loop runs until the queue is empty, so anything a listener posts during delivery is
    // delivered in this same call.
    while (!queue_.empty()) {
      // The message is moved out before the pop, which would otherwise destroy the element still
      // being read.
      const std::pair<std::string, Arguments> message = std::move(queue_.front());
      queue_.pop_front();
      auto found = listeners_.find(message.first);
      // A message whose name has no listener is dropped without notice.
      if (found == listeners_.end()) continue;
      for (const Listener& listener : found->second) listener(message.second);
    }
  }

 private:
  std::unordered_map<std::string, std::vector<Listener>> listeners_;
  std::deque<std::pair<std::string, Arguments>> queue_;
};

void BM_StringKeyedBusDouble(benchmark::State& state) {
  StringKeyedBus bus;
  // any_cast<double> throws std::bad_any_cast unless the argument really holds a double, which is
  // why the value is posted as 1.0 * i rather than i.
  bus.AddListener("Number", [](const StringKeyedBus::Arguments& args) { gSum += std::any_cast<double>(args[0]); });
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) bus.PostMessage("Number", {std::any(1.0 * i)});
    bus.ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_StringKeyedBusDouble);

void BM_StringKeyedBusString(benchmark::State& state) {
  StringKeyedBus bus;
  bus.AddListener("Text", [](const StringKeyedBus::Arguments& args) {
    // Casting to a const reference reads the string inside the std::any without copying it.
    gLength += std::any_cast<const std::string&>(args[0]).size();
  });
  const std::string text = "Scripts\\menu.lua";
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) bus.PostMessage("Text", {std::any(text)});
    bus.ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_StringKeyedBusString);

// Baseline: the same traffic as captured callbacks in a deque.
void BM_DequeOfFunctionsDouble(benchmark::State& state) {
  // The deque is made once and drained to empty on every iteration, so each iteration starts with
  // the same empty queue.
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
    // The init-capture gives each closure its own copy of the string, so every queued callback
    // carries one string copy, as each std::any(text) does in the string-keyed bus.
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
