// Pad vibration: speeds reach the controller's motors and running motors are renewed in time.
#include "Platform/Pads/Pads.h"
#include "Platform/Pads/SDL2/PadRumble.h"

#include "Support/VirtualPadFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pad_test {
namespace {

// One rumble request as it left the pad layer: the two motor speeds, the duration asked of SDL and
// the fake clock's time when it was made.
struct RumbleCall {
  Uint16 low;
  Uint16 high;
  Uint32 durationMs;
  std::uint64_t at;
};

std::uint64_t gNow = 0;
std::vector<RumbleCall> gCalls;
// Holds what SetPadRumbleFunction returned when the recorder went in; RecordingRumble hands every
// call on to it, which is how a VirtualPad still sees the requests in Rumbles().
PadRumbleFunction gPassOn = nullptr;

std::uint64_t FakeClock() { return gNow; }

int RecordingRumble(SDL_GameController* controller, Uint16 low, Uint16 high, Uint32 durationMs) {
  gCalls.push_back({low, high, durationMs, gNow});
  return gPassOn(controller, low, high, durationMs);
}

class PadRumbleTest : public testing::Test {
 protected:
  // The fake clock and the recording hook go in after StartPads and come out after StopPads, so
  // each test starts with an empty record at time 1000.
  void SetUp() override {
    ASSERT_TRUE(StartPads());
    gNow = 1000;
    gCalls.clear();
    SetPadClock(&FakeClock);
    gPassOn = SetPadRumbleFunction(&RecordingRumble);
  }
  void TearDown() override {
    StopPads();
    SetPadClock(nullptr);
    SetPadRumbleFunction(nullptr);
  }
  // Reads slot 0 only; the tests use it to let the pad layer take in arrivals and removals and
  // send any renewal that is due.
  static void Poll() {
    XINPUT_STATE state;
    XInputGetState(0, &state);
  }
};

TEST_F(PadRumbleTest, SpeedsReachTheLowAndHighFrequencyMotors) {
  VirtualPad pad;
  XINPUT_VIBRATION vibration{32767, 65535};
  ASSERT_EQ(XInputSetState(0, &vibration), ERROR_SUCCESS);
  ASSERT_EQ(pad.Rumbles().size(), 1u);
  EXPECT_EQ(pad.Rumbles()[0], std::make_pair(Uint16{32767}, Uint16{65535}));

  vibration = XINPUT_VIBRATION{0, 0};
  ASSERT_EQ(XInputSetState(0, &vibration), ERROR_SUCCESS);
  ASSERT_EQ(pad.Rumbles().size(), 2u);
  EXPECT_EQ(pad.Rumbles()[1], std::make_pair(Uint16{0}, Uint16{0}));
}

TEST_F(PadRumbleTest, EachSlotVibratesItsOwnPad) {
  VirtualPad first;
  VirtualPad second;
  Poll();
  XINPUT_VIBRATION vibration{100, 200};
  ASSERT_EQ(XInputSetState(1, &vibration), ERROR_SUCCESS);
  EXPECT_TRUE(first.Rumbles().empty());
  ASSERT_EQ(second.Rumbles().size(), 1u);
  EXPECT_EQ(second.Rumbles()[0], std::make_pair(Uint16{100}, Uint16{200}));
}

TEST_F(PadRumbleTest, RunningMotorsAreRenewedBeforeTheDurationCap) {
  static_assert(kPadRumbleRenewMs < kPadRumbleDurationMs, "renewal must come before SDL ends the rumble");
  VirtualPad pad;
  Poll();
  XINPUT_VIBRATION vibration{4000, 9000};
  ASSERT_EQ(XInputSetState(0, &vibration), ERROR_SUCCESS);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].durationMs, kPadRumbleDurationMs);

  // One unit before kPadRumbleRenewMs has passed since the first request, nothing is sent; at
  // exactly that much, a second request repeats the same speeds with the full duration.
  gNow += kPadRumbleRenewMs - 1;
  Poll();
  EXPECT_EQ(gCalls.size(), 1u) << "not yet due";

  gNow += 1;
  Poll();
  ASSERT_EQ(gCalls.size(), 2u);
  EXPECT_EQ(gCalls[1].low, 4000);
  EXPECT_EQ(gCalls[1].high, 9000);
  EXPECT_EQ(gCalls[1].durationMs, kPadRumbleDurationMs);

  // Over a long run each request is followed by the next well inside SDL's cap.
  for (int step = 0; step < 20; ++step) {
    gNow += 5000;
    Poll();
  }
  // Each gap between consecutive recorded requests must stay under the duration cap, so the motors
  // never fall silent between renewals.
  for (std::size_t i = 1; i < gCalls.size(); ++i) EXPECT_LT(gCalls[i].at - gCalls[i - 1].at, kPadRumbleDurationMs);
  EXPECT_GE(gCalls.size(), 5u);
}

TEST_F(PadRumbleTest, StoppedMotorsAndRemovedPadsAreNotRenewed) {
  auto pad = std::make_unique<VirtualPad>();
  Poll();
  XINPUT_VIBRATION vibration{4000, 0};
  XInputSetState(0, &vibration);
  vibration = XINPUT_VIBRATION{0, 0};
  XInputSetState(0, &vibration);
  ASSERT_EQ(gCalls.size(), 2u);
  // After a 0,0 request nothing is renewed, however long the wait: the record stays at the 4000
  // request and the stop.
  gNow += 10 * kPadRumbleRenewMs;
  Poll();
  EXPECT_EQ(gCalls.size(), 2u);

  vibration = XINPUT_VIBRATION{500, 500};
  XInputSetState(0, &vibration);
  // Removing the pad and polling empties slot 0 before the next pad arrives; the 500,500 speeds
  // must not follow into it, so the only third call is that request.
  pad.reset();
  Poll();
  VirtualPad next;  // takes slot 0 without the old speeds
  gNow += 10 * kPadRumbleRenewMs;
  Poll();
  EXPECT_EQ(gCalls.size(), 3u);
  EXPECT_TRUE(next.Rumbles().empty());
}

}  // namespace
}  // namespace pad_test
