// Pool releases checked by AddressSanitizer's pointer-pair detector: finding a block's place in
// its page compares addresses as integers, never subtracting pointers into different objects.
#include "Core/MemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Support/Pools.h"

// The detector is off unless asked for; it only looks at code built with -fsanitize=pointer-subtract.
extern "C" const char* __asan_default_options() { return "detect_invalid_pointer_pairs=2"; }

namespace {

using PoolPointerPairsTest = PoolTest;

TEST_F(PoolPointerPairsTest, ReleasingEveryBlockOfAPageInAddressOrderIsNoInvalidPair) {
  // A freed block is poisoned: a later release subtracting the page's first block from its own
  // address spans freed memory, which the detector treats as two objects.
  std::vector<void*> blocks;
  for (int i = 0; i < 64; ++i) blocks.push_back(AllocateMemory(64));
  std::sort(blocks.begin(), blocks.end());
  for (void* block : blocks) FreeMemory(block, 64);
  EXPECT_EQ(BlocksInUse(), 0u);
}

}  // namespace
