// The integer table behind the key index and the page set: stores, replacements and removals
// against a plain model, in probe runs that wrap round the slot array and across growth.
#include "Core/Tables/IntegerTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

struct TestSlot {
  unsigned key;
  unsigned value;  // ~0u marks a free slot, so key 0 is a key like any other
  static TestSlot Free() { return TestSlot{0, ~0u}; }
  bool IsFree() const { return value == ~0u; }
  unsigned Key() const { return key; }
};
using SmallTable = IntegerTable<TestSlot, 75, 16>;

// Checks every key of `keys` against the model: held ones with their value, the rest missing.
void ExpectMatches(const SmallTable& table, const std::map<unsigned, unsigned>& model,
                   const std::vector<unsigned>& keys, int step) {
  ASSERT_EQ(table.Size(), model.size()) << "step " << step;
  for (const unsigned key : keys) {
    const TestSlot* slot = table.Find(key);
    const auto held = model.find(key);
    if (held == model.end()) {
      ASSERT_EQ(slot, nullptr) << "key " << key << " at step " << step;
    } else {
      ASSERT_NE(slot, nullptr) << "key " << key << " at step " << step;
      ASSERT_EQ(slot->value, held->second) << "key " << key << " at step " << step;
    }
  }
}

// Keys whose first slot in a 16-slot table is one of its last two or its first: they share runs,
// and the runs cross the array's end, where a removal must pull later keys back past the wrap.
std::vector<unsigned> KeysAroundTheEnd(std::size_t count) {
  std::vector<unsigned> keys;
  for (unsigned key = 0; keys.size() < count; ++key) {
    const std::uint64_t home = (FibonacciMix(key) >> 32) & 15;
    if (home >= 14 || home == 0) keys.push_back(key);
  }
  return keys;
}

TEST(IntegerTableTest, StoresAndRemovalsInRunsAcrossTheArrayEndMatchAModel) {
  // Ten keys at most keep a 16-slot table (three quarters full at most) from growing.
  const std::vector<unsigned> keys = KeysAroundTheEnd(10);
  SmallTable table;
  std::map<unsigned, unsigned> model;
  unsigned state = 2024;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int step = 0; step < 3000; ++step) {
    const unsigned key = keys[next() % keys.size()];
    const auto held = model.find(key);
    if (next() % 2 == 0) {
      TestSlot replaced{};
      ASSERT_TRUE(table.Store(TestSlot{key, static_cast<unsigned>(step)}, replaced));
      EXPECT_EQ(replaced.IsFree(), held == model.end()) << "step " << step;
      if (held != model.end()) {
        EXPECT_EQ(replaced.value, held->second) << "step " << step;
      }
      model[key] = static_cast<unsigned>(step);
    } else {
      TestSlot removed{};
      ASSERT_EQ(table.Erase(key, removed), held != model.end()) << "step " << step;
      if (held != model.end()) {
        EXPECT_EQ(removed.value, held->second) << "step " << step;
        model.erase(held);
      }
    }
    ExpectMatches(table, model, keys, step);
  }
}

// Ids step by 7 and page addresses by a page: every key must be found again after each doubling,
// after half of them are removed, and after all are forgotten and stored again.
TEST(IntegerTableTest, EvenlySpacedKeysAreFoundAcrossGrowthAndRemoval) {
  for (const unsigned spacing : {7u, 4096u}) {
    SmallTable table;
    std::map<unsigned, unsigned> model;
    std::vector<unsigned> keys;
    for (unsigned i = 0; i < 1000; ++i) {
      keys.push_back(spacing * (i + 1));
      TestSlot replaced{};
      ASSERT_TRUE(table.Store(TestSlot{keys.back(), i}, replaced));
      model[keys.back()] = i;
    }
    ExpectMatches(table, model, keys, 0);
    for (unsigned i = 0; i < 1000; i += 2) {
      TestSlot removed{};
      ASSERT_TRUE(table.Erase(keys[i], removed));
      model.erase(keys[i]);
    }
    ExpectMatches(table, model, keys, 1);
    // Forgotten, the keys are gone but the array stays, and the count starts again: storing them
    // all again needs no more room than the first time.
    table.ForgetKeys();
    model.clear();
    ExpectMatches(table, model, keys, 2);
    EXPECT_TRUE(table.Active());
    for (unsigned i = 0; i < 1000; ++i) {
      TestSlot replaced{};
      ASSERT_TRUE(table.Store(TestSlot{keys[i], i + 1}, replaced));
      EXPECT_TRUE(replaced.IsFree());
      model[keys[i]] = i + 1;
    }
    ExpectMatches(table, model, keys, 3);
    table.Clear();
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(table.Find(keys[1]), nullptr);
  }
}

}  // namespace
