// Clocks and sleeping.
#include "Platform/Window/Timing.h"

#include <gtest/gtest.h>

namespace {

// A frequency of 1,000,000,000 means each counter tick is one nanosecond, and both calls return
// false instead of writing through a null pointer.
TEST(TimingTest, PerformanceCounterCountsNanosecondsAndNeverGoesBack) {
  std::int64_t frequency = 0;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency, 1000000000);
  std::int64_t first = 0, second = 0;
  ASSERT_TRUE(QueryPerformanceCounter(&first));
  ASSERT_TRUE(QueryPerformanceCounter(&second));
  EXPECT_GT(first, 0);
  EXPECT_GE(second, first);
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
  EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

TEST(TimingTest, SleepLastsAtLeastTheRequestedMilliseconds) {
  std::int64_t before = 0, after = 0;
  const std::uint32_t tickBefore = timeGetTime();
  QueryPerformanceCounter(&before);
  Sleep(15);
  QueryPerformanceCounter(&after);
  const std::uint32_t tickAfter = timeGetTime();
  // 15 ms at one tick per nanosecond is 15 × 1,000,000 = 15,000,000 counter ticks.
  EXPECT_GE(after - before, 15 * 1000000LL);
  // The difference is taken in uint32, so it stays correct even if the 32-bit millisecond tick
  // wraps during the sleep.
  EXPECT_GE(static_cast<std::uint32_t>(tickAfter - tickBefore), 15u);
}

TEST(TimingTest, MillisecondTickFollowsTheCounter) {
  std::int64_t counter = 0;
  const std::uint32_t tick = timeGetTime();
  QueryPerformanceCounter(&counter);
  // Dividing nanoseconds by 1,000,000 gives milliseconds on the same base as timeGetTime.
  const auto fromCounter = static_cast<std::uint32_t>(static_cast<std::uint64_t>(counter) / 1000000u);
  // The counter is read after the tick, so the difference should be 0 or 1. If the counter were
  // behind, the unsigned subtraction would wrap to a huge value and the check would fail.
  EXPECT_LE(static_cast<std::uint32_t>(fromCounter - tick), 1u);
}

}  // namespace
