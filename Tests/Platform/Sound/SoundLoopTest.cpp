// Loop mode and loop count of sounds and streams, and plays that end: counted in mixed samples.
#include <gtest/gtest.h>

#include <cmath>

#include "LoopbackRig.h"

namespace soundtest {
namespace {

using snd::Result;

constexpr long kPass = 2000;  // frames of one pass: passes end inside frames, not on their edges

// Counts how many whole passes of a ramp of `pass` frames the left channel holds, exactly and
// back to back from the first sample; -1 when anything else (a gap, a cut pass, noise) is found.
long PassesIn(const std::vector<float>& recording, long pass = kPass) {
  size_t frames = recording.size() / 2;
  size_t i = 0;
  for (; i < frames; ++i) {
    if (std::fabs(recording[2 * i] - Ramp(static_cast<long>(i % pass), pass)) > 1e-5f) break;
  }
  if (i % pass != 0) return -1;
  for (size_t rest = i; rest < frames; ++rest) {
    if (recording[2 * rest] != 0.0f || recording[2 * rest + 1] != 0.0f) return -1;
  }
  return static_cast<long>(i / pass);
}

struct LoopCase {
  const char* name;
  snd::Mode mode;
  int loopCount;
  long passes;  // -1: still looping after many passes
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class LoopCountTest : public LoopbackTest, public testing::WithParamInterface<std::tuple<LoopCase, bool>> {};

// Set the way the audio system sets songs: paused, loop settings, then resumed.
TEST_P(LoopCountTest, PlaysTheCountedNumberOfPasses) {
  const auto& [loop, stream] = GetParam();
  std::string path = (folder / "ramp.wav");
  ASSERT_TRUE(WriteRamp(path, FileType::WavFloat, 1, kPass));
  snd::Channel channel = Play(MakeSound(path, stream), true);
  ASSERT_EQ(channel.setLoopCount(loop.loopCount), Result::Ok);
  ASSERT_EQ(channel.setMode(loop.mode), Result::Ok);
  ASSERT_EQ(channel.setPaused(false), Result::Ok);
  // 45 frames = 18 passes: enough for every counted case, plus silence after it.
  Updates(45);
  if (loop.passes < 0) {
    EXPECT_TRUE(Playing(channel));
    std::vector<float> head(recording.begin(), recording.begin() + 18 * kPass * 2);
    EXPECT_EQ(PassesIn(head), 18);
    return;
  }
  EXPECT_FALSE(Playing(channel));
  EXPECT_EQ(PassesIn(recording), loop.passes);
}

const LoopCase kLoops[] = {
    {"DefaultModePlaysOnce", snd::kModeDefault, 3, 1},
    {"LoopOffIgnoresTheCount", snd::kModeLoopOff, 5, 1},
    {"LoopNormalCountZeroPlaysOnce", snd::kModeLoopNormal, 0, 1},
    {"LoopNormalCountOnePlaysTwice", snd::kModeLoopNormal, 1, 2},
    {"LoopNormalCountSevenPlaysEight", snd::kModeLoopNormal, 7, 8},
    {"LoopNormalForever", snd::kModeLoopNormal, -1, -1},
};

INSTANTIATE_TEST_SUITE_P(Loops, LoopCountTest, testing::Combine(testing::ValuesIn(kLoops), testing::Bool()),
                         [](const auto& caseInfo) {
                           return std::string(std::get<0>(caseInfo.param).name) +
                                  (std::get<1>(caseInfo.param) ? "_Stream" : "_Sound");
                         });

class LoopChangeTest : public LoopbackTest, public testing::WithParamInterface<bool> {};

// A sound created looping loops forever; switching the loop off lets the pass in progress end.
TEST_P(LoopChangeTest, LoopOffWhilePlayingEndsAfterWholePasses) {
  std::string path = (folder / "ramp.wav");
  ASSERT_TRUE(WriteRamp(path, FileType::WavFloat, 1, kPass));
  snd::Sound* sound = MakeSound(path, GetParam(), snd::kModeLoopNormal);
  snd::Mode mode = 0;
  int count = 0;
  ASSERT_EQ(sound->getMode(&mode), Result::Ok);
  ASSERT_EQ(sound->getLoopCount(&count), Result::Ok);
  EXPECT_EQ(mode, snd::kModeLoopNormal);
  EXPECT_EQ(count, -1);
  snd::Channel channel = Play(sound);
  Updates(12);  // 4.8 passes
  ASSERT_EQ(channel.setMode(snd::kModeLoopOff), Result::Ok);
  Updates(40);
  EXPECT_FALSE(Playing(channel));
  long passes = PassesIn(recording);
  // Streams decode a little ahead, so already decoded passes still play; sounds stop at once.
  if (GetParam()) {
    EXPECT_GE(passes, 5);
    EXPECT_LE(passes, 5 + (4 * 4096) / kPass + 1);
  } else {
    EXPECT_EQ(passes, 5);
  }
}

// Asking for a loop after the play began adds the passes from then on.
TEST_P(LoopChangeTest, LoopCountRaisedWhilePlayingAddsPasses) {
  std::string path = (folder / "ramp.wav");
  ASSERT_TRUE(WriteRamp(path, FileType::WavFloat, 1, kPass));
  snd::Channel channel = Play(MakeSound(path, GetParam()));
  Update();
  ASSERT_EQ(channel.setLoopCount(2), Result::Ok);
  ASSERT_EQ(channel.setMode(snd::kModeLoopNormal), Result::Ok);
  Updates(30);
  EXPECT_FALSE(Playing(channel));
  EXPECT_EQ(PassesIn(recording), 3);
}

// Passes much longer than the quarter second queued ahead still join without a gap.
TEST_P(LoopChangeTest, LongPassesJoinWithoutAGap) {
  const long pass = 30000;  // 37.5 frames
  std::string path = (folder / "long_ramp.wav");
  ASSERT_TRUE(WriteRamp(path, FileType::WavFloat, 1, pass));
  snd::Channel channel = Play(MakeSound(path, GetParam()), true);
  ASSERT_EQ(channel.setMode(snd::kModeLoopNormal), Result::Ok);
  ASSERT_EQ(channel.setLoopCount(1), Result::Ok);
  ASSERT_EQ(channel.setPaused(false), Result::Ok);
  Updates(74);
  EXPECT_TRUE(Playing(channel));
  Updates(2);
  EXPECT_FALSE(Playing(channel));
  EXPECT_EQ(PassesIn(recording, pass), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoopChangeTest, testing::Bool(),
                         [](const auto& caseInfo) { return caseInfo.param ? "Stream" : "Sound"; });

// A play ends after its length: the handle goes inert and its slot serves the next play,
// which the old handle cannot touch.
TEST_F(LoopbackTest, EndedPlayLeavesAnInertHandle) {
  std::string path = (folder / "short.wav");
  ASSERT_TRUE(WriteTone(path, FileType::Wav16, 1, 0.1, 440.0, 0.5f));  // 4800 frames: six updates
  snd::Sound* sound = MakeSound(path, false);
  uint64_t length = 0;
  ASSERT_EQ(sound->getLength(&length), Result::Ok);
  EXPECT_EQ(length, 4800u);
  snd::Channel ended = Play(sound);
  Updates(5);
  EXPECT_TRUE(Playing(ended));
  EXPECT_GT(Peak(frame, 2, 0), 0.4f);
  Update();
  EXPECT_FALSE(Playing(ended));
  int count = -1;
  ASSERT_EQ(system->getChannelsPlaying(&count), Result::Ok);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Peak(Update(), 2, 0), 0.0f);

  snd::Channel next = Play(sound);
  EXPECT_EQ(ended.setPaused(true), Result::ErrInvalidHandle);
  EXPECT_EQ(ended.setVolume(0.0f), Result::ErrInvalidHandle);
  EXPECT_EQ(ended.setMute(true), Result::ErrInvalidHandle);
  EXPECT_EQ(ended.stop(), Result::ErrInvalidHandle);
  EXPECT_NEAR(Peak(Update(), 2, 0), 0.5f, 0.01f) << "the new play in the reused slot is untouched";
  EXPECT_TRUE(Playing(next));
}

}  // namespace
}  // namespace soundtest
