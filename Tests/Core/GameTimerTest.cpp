// The frame timer driven by a fake counter: deltas, clamping, time since tick, reset, missing frequency.
#include "Core/GameTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "Core/MessageBox.h"
#include "Core/PerformanceCounter.h"

namespace {

// The fake counter's reading, which each test moves by hand; at a frequency of 1000, a step of 16
// counts is a delta of 0.016 seconds.
int64_t gFakeCount = 0;
int64_t gFakeFrequency = 1000;
int64_t FakeCount() { return gFakeCount; }
int64_t FakeFrequency() { return gFakeFrequency; }

// Holds the text of each message box the timer asks for, in order; RecordBox drops the caption and
// keeps only the text.
std::vector<std::string> gBoxes;
void RecordBox(const char*, const char* text) { gBoxes.push_back(text); }

class GameTimerTest : public testing::Test {
 protected:
  // Every test starts from count 5000 and frequency 1000 with no recorded boxes, so nothing set by
  // an earlier test carries over.
  void SetUp() override {
    gFakeCount = 5000;
    gFakeFrequency = 1000;  // one count is a millisecond
    gBoxes.clear();
    // The previous source and presenter are kept for TearDown to put back; the swap comes before
    // any GameTimer is built, since the constructor already reads the frequency and may show a
    // box.
    previousSource_ = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
    previousPresenter_ = SetMessageBoxPresenter(&RecordBox);
  }
  void TearDown() override {
    SetPerformanceCounterSource(previousSource_);
    SetMessageBoxPresenter(previousPresenter_);
  }

 private:
  PerformanceCounterSource previousSource_{};
  MessageBoxPresenter previousPresenter_ = nullptr;
};

TEST_F(GameTimerTest, DeltaIsMinusOneUntilTheFirstTick) {
  GameTimer timer;
  EXPECT_EQ(timer.DeltaTime(), -1.0);
  timer.Reset();
  EXPECT_EQ(timer.DeltaTime(), -1.0);
  gFakeCount += 16;
  timer.Tick();
  EXPECT_DOUBLE_EQ(timer.DeltaTime(), 0.016);
  EXPECT_TRUE(gBoxes.empty());
}

TEST_F(GameTimerTest, TickMeasuresFromThePreviousTick) {
  GameTimer timer;
  timer.Reset();
  // The step of 0 shows that a tick with no counter movement gives a delta of exactly zero; each
  // delta is its own step, never a running sum.
  const int64_t steps[] = {16, 33, 0, 250};
  for (int64_t step : steps) {
    gFakeCount += step;
    timer.Tick();
    EXPECT_DOUBLE_EQ(timer.DeltaTime(), static_cast<double>(step) / 1000.0) << step;
  }
}

TEST_F(GameTimerTest, BackwardCounterGivesZeroDeltaAndMovesTheTick) {
  GameTimer timer;
  timer.Reset();
  gFakeCount -= 40;
  timer.Tick();
  EXPECT_EQ(timer.DeltaTime(), 0.0);
  EXPECT_EQ(timer.TimeSinceTick(), 0.0);
  gFakeCount -= 5;
  EXPECT_EQ(timer.TimeSinceTick(), 0.0);
  // The next frame is measured from the backward reading, not from the one before it.
  gFakeCount += 25;
  // The tick was stored at 4960; 4955 + 25 = 4980, and 4980 - 4960 = 20 counts, which gives 0.020
  // s.
  timer.Tick();
  EXPECT_DOUBLE_EQ(timer.DeltaTime(), 0.020);
}

// TimeSinceTick reads the counter without storing a tick: it reports 0.003 and then 0.007,
// DeltaTime stays 0.010, and the next tick spans 3 + 4 + 9 = 16 counts.
TEST_F(GameTimerTest, TimeSinceTickGrowsWithoutMovingTheTick) {
  GameTimer timer;
  timer.Reset();
  gFakeCount += 10;
  timer.Tick();
  gFakeCount += 3;
  EXPECT_DOUBLE_EQ(timer.TimeSinceTick(), 0.003);
  gFakeCount += 4;
  EXPECT_DOUBLE_EQ(timer.TimeSinceTick(), 0.007);
  EXPECT_DOUBLE_EQ(timer.DeltaTime(), 0.010);
  gFakeCount += 9;
  timer.Tick();
  EXPECT_DOUBLE_EQ(timer.DeltaTime(), 0.016);
}

TEST_F(GameTimerTest, ResetKeepsDeltaAndRestartsTotalTime) {
  GameTimer timer;
  timer.Reset();
  gFakeCount += 20;
  timer.Tick();
  gFakeCount += 30;
  timer.TimeSinceTick();
  // The expected 0.050 is the 20 counts before the tick plus the 30 after it, both measured from
  // the reset.
  EXPECT_DOUBLE_EQ(timer.TotalTime(), 0.050);

  gFakeCount += 1000;
  timer.Reset();
  EXPECT_DOUBLE_EQ(timer.DeltaTime(), 0.020);
  // Reset reads the counter but not into the latest reading; the next one counts from the reset.
  gFakeCount += 7;
  timer.Tick();
  EXPECT_DOUBLE_EQ(timer.DeltaTime(), 0.007);
  // Total time restarts as well: 7 counts since the second reset, not the 1057 since the first.
  EXPECT_DOUBLE_EQ(timer.TotalTime(), 0.007);
}

TEST_F(GameTimerTest, CopiesKeepTheirOwnState) {
  GameTimer timer;
  timer.Reset();
  gFakeCount += 12;
  timer.Tick();
  // The copy takes the last tick at 5012 and ticks at 5020, giving 8 counts; the original is not
  // ticked again and still reports 12.
  GameTimer copy = timer;
  gFakeCount += 8;
  copy.Tick();
  EXPECT_DOUBLE_EQ(copy.DeltaTime(), 0.008);
  EXPECT_DOUBLE_EQ(timer.DeltaTime(), 0.012);
}

TEST_F(GameTimerTest, CounterWithoutFrequencyShowsTheBoxAndFallsBackToTheSteadyClock) {
  gFakeFrequency = 0;
  GameTimer timer;
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0], "Sorry, your machine does not support a high frequency timer");
  EXPECT_EQ(timer.DeltaTime(), -1.0);

  timer.Reset();
  gFakeCount += 1000000;  // the broken counter no longer matters
  timer.Tick();
  EXPECT_TRUE(std::isfinite(timer.DeltaTime()));
  EXPECT_GE(timer.DeltaTime(), 0.0);
  EXPECT_LT(timer.DeltaTime(), 5.0);

  // The steady clock moves on its own; wait for it with a time limit.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  double since = 0.0;
  while (since == 0.0 && std::chrono::steady_clock::now() < limit) since = timer.TimeSinceTick();
  EXPECT_GT(since, 0.0);
  EXPECT_LT(since, 5.0);
  EXPECT_TRUE(std::isfinite(timer.TotalTime()));
}

TEST_F(GameTimerTest, NegativeFrequencyCountsAsMissing) {
  gFakeFrequency = -1000;
  GameTimer timer;
  EXPECT_EQ(gBoxes.size(), 1u);
  timer.Reset();
  timer.Tick();
  EXPECT_GE(timer.DeltaTime(), 0.0);
}

TEST_F(GameTimerTest, CounterJumpAcrossTheWholeRangeIsNoUndefinedBehaviour) {
  // The true difference is 2^64 - 6 counts; taken modulo 2^64 it is -6, which the clamp turns into
  // 0.
  gFakeCount = INT64_MIN + 5;
  GameTimer timer;
  timer.Reset();
  gFakeCount = INT64_MAX;
  timer.Tick();
  EXPECT_EQ(timer.DeltaTime(), 0.0);  // wraps to a negative difference, clamped
}

}  // namespace
