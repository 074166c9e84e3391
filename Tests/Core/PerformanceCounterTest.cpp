// The performance counter: the monotonic clock by default, and an installed source in its place.
#include "Core/PerformanceCounter.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/Window/Timing.h"

namespace {

int64_t FixedCount() { return 42; }
int64_t FixedFrequency() { return 7; }

TEST(PerformanceCounterTest, DefaultCounterIsTheMonotonicClockInNanoseconds) {
  EXPECT_EQ(ReadPerformanceFrequency(), 1000000000);
  const int64_t first = ReadPerformanceCounter();
  const int64_t second = ReadPerformanceCounter();
  EXPECT_GT(first, 0);
  EXPECT_GE(second, first);
  EXPECT_EQ(kSteadyClockFrequency, 1000000000);
}

// The frame timer and the frame loop must agree on "now": both readings come from the window
// layer's counter, so each lies between two readings of it.
TEST(PerformanceCounterTest, DefaultCounterAndSteadyClockReadTheWindowLayersCounter) {
  std::int64_t before = 0;
  std::int64_t after = 0;
  ASSERT_TRUE(QueryPerformanceCounter(&before));
  const int64_t counter = ReadPerformanceCounter();
  const int64_t steady = ReadSteadyClock();
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  EXPECT_GE(counter, before);
  EXPECT_LE(counter, steady);
  EXPECT_LE(steady, after);
}

TEST(PerformanceCounterTest, InstallingReturnsThePreviousSourceAndNullRestoresTheClock) {
  const PerformanceCounterSource fake{&FixedCount, &FixedFrequency};
  const PerformanceCounterSource original = SetPerformanceCounterSource(fake);
  EXPECT_EQ(ReadPerformanceCounter(), 42);
  EXPECT_EQ(ReadPerformanceFrequency(), 7);
  const PerformanceCounterSource replaced = SetPerformanceCounterSource({nullptr, nullptr});
  EXPECT_EQ(replaced.count, &FixedCount);
  EXPECT_EQ(ReadPerformanceFrequency(), 1000000000);
  EXPECT_EQ(original.count, SetPerformanceCounterSource(original).count);
  // The steady clock does not follow the installed source.
  SetPerformanceCounterSource(fake);
  EXPECT_NE(ReadSteadyClock(), 42);
  SetPerformanceCounterSource(original);
}

}  // namespace
