// Channel handles: inert handles, priority stealing across 100 slots, and releasing sounds
// and systems while channels play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "LoopbackRig.h"

namespace soundtest {
namespace {

using snd::Result;

// Every call on `channel` reports an invalid handle, changes nothing and zeroes what it returns.
void ExpectInert(const snd::Channel& handle) {
  snd::Channel channel = handle;
  bool flag = true;
  float volume = 1.0f;
  int number = 7;
  snd::Mode mode = snd::kModeLoopNormal;
  uint64_t position = 9;
  EXPECT_EQ(channel.isPlaying(&flag), Result::ErrInvalidHandle);
  EXPECT_FALSE(flag);
  flag = true;
  EXPECT_EQ(channel.getPaused(&flag), Result::ErrInvalidHandle);
  EXPECT_FALSE(flag);
  flag = true;
  EXPECT_EQ(channel.getMute(&flag), Result::ErrInvalidHandle);
  EXPECT_FALSE(flag);
  EXPECT_EQ(channel.getVolume(&volume), Result::ErrInvalidHandle);
  EXPECT_EQ(volume, 0.0f);
  EXPECT_EQ(channel.getPriority(&number), Result::ErrInvalidHandle);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(channel.getMode(&mode), Result::ErrInvalidHandle);
  EXPECT_EQ(mode, snd::kModeDefault);
  EXPECT_EQ(channel.getPosition(&position), Result::ErrInvalidHandle);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(channel.setPaused(false), Result::ErrInvalidHandle);
  EXPECT_EQ(channel.setVolume(0.5f), Result::ErrInvalidHandle);
  EXPECT_EQ(channel.setMute(false), Result::ErrInvalidHandle);
  EXPECT_EQ(channel.setMode(snd::kModeLoopNormal), Result::ErrInvalidHandle);
  EXPECT_EQ(channel.setLoopCount(-1), Result::ErrInvalidHandle);
  EXPECT_EQ(channel.setPriority(0), Result::ErrInvalidHandle);
  EXPECT_EQ(channel.stop(), Result::ErrInvalidHandle);
}

TEST_F(LoopbackTest, DefaultAndStoppedHandlesAreInert) {
  SCOPED_TRACE("default handle");
  ExpectInert(snd::Channel());

  std::string path = (folder / "tone.wav");
  ASSERT_TRUE(WriteTone(path, FileType::WavFloat, 1, 1.0, 440.0, 0.5f));
  snd::Sound* sound = MakeSound(path, false);
  snd::Channel stopped = Play(sound);
  snd::Channel other = Play(sound);
  Update();
  ASSERT_EQ(stopped.stop(), Result::Ok);
  {
    SCOPED_TRACE("stopped handle");
    ExpectInert(stopped);
  }
  Update();
  EXPECT_NEAR(Peak(Update(), 2, 0), 0.5f, 0.005f) << "the other play goes on at its volume";
  EXPECT_TRUE(Playing(other));
}

TEST_F(LoopbackTest, HandleOfAReleasedSystemIsInertInTheNextSystem) {
  std::string path = (folder / "tone.wav");
  ASSERT_TRUE(WriteTone(path, FileType::WavFloat, 1, 1.0, 440.0, 0.5f));
  snd::Channel old = Play(MakeSound(path, true));
  ASSERT_EQ(system->release(), Result::Ok);
  system = nullptr;
  {
    SCOPED_TRACE("after release");
    ExpectInert(old);
  }
  // A new system's first play takes the same slot and generation; the old handle still misses.
  SetUp();
  snd::Channel fresh = Play(MakeSound(path, false));
  {
    SCOPED_TRACE("old handle, new system");
    ExpectInert(old);
  }
  EXPECT_TRUE(Playing(fresh));
  EXPECT_NEAR(Peak(Update(), 2, 0), 0.5f, 0.005f);
}

TEST_F(LoopbackTest, ArgumentsOutOfRangeAreRefusedWithoutEffect) {
  std::string path = (folder / "tone.wav");
  ASSERT_TRUE(WriteTone(path, FileType::WavFloat, 1, 1.0, 440.0, 0.5f));
  snd::Channel channel = Play(MakeSound(path, false));
  EXPECT_EQ(channel.setPriority(-1), Result::ErrInvalidParam);
  EXPECT_EQ(channel.setPriority(257), Result::ErrInvalidParam);
  EXPECT_EQ(channel.setLoopCount(-2), Result::ErrInvalidParam);
  EXPECT_EQ(channel.setMode(snd::kModeLoopOff | snd::kModeLoopNormal), Result::ErrInvalidParam);
  EXPECT_EQ(channel.setVolume(std::nanf("")), Result::ErrInvalidParam);
  EXPECT_EQ(channel.isPlaying(nullptr), Result::ErrInvalidParam);
  int priority = -1;
  float volume = 0.0f;
  EXPECT_EQ(channel.getPriority(&priority), Result::Ok);
  EXPECT_EQ(priority, snd::kPriorityDefault);
  EXPECT_EQ(channel.getVolume(&volume), Result::Ok);
  EXPECT_EQ(volume, 1.0f);
  EXPECT_EQ(channel.setPriority(256), Result::Ok);
  EXPECT_EQ(channel.setPriority(0), Result::Ok);
}

// 100 slots: the song at priority 0 keeps playing while plays beyond 100 steal the oldest of
// the least important, and a sound less important than every play gets no channel.
TEST_F(LoopbackTest, PriorityStealingKeepsTheSongAndTakesTheOldestLeastImportant) {
  std::string songPath = (folder / "song.ogg");
  std::string blipPath = (folder / "blip.wav");
  ASSERT_TRUE(WriteTone(songPath, FileType::Ogg, 2, 2.0, 330.0, 0.5f));
  ASSERT_TRUE(WriteTone(blipPath, FileType::Wav16, 1, 2.0, 2000.0, 0.5f));
  snd::Channel song = Play(MakeSound(songPath, true), true);
  ASSERT_EQ(song.setPriority(0), Result::Ok);
  ASSERT_EQ(song.setPaused(false), Result::Ok);

  snd::Sound* blip = MakeSound(blipPath, false);
  std::vector<snd::Channel> blips;
  for (int i = 0; i < 101; ++i) {  // 99 fit beside the song; two more steal
    blips.push_back(Play(blip));
    ASSERT_EQ(blips.back().setVolume(0.0f), Result::Ok);
  }
  int count = 0;
  ASSERT_EQ(system->getChannelsPlaying(&count), Result::Ok);
  EXPECT_EQ(count, 100);
  EXPECT_TRUE(Playing(song));
  EXPECT_FALSE(Playing(blips[0]));
  EXPECT_FALSE(Playing(blips[1]));
  for (size_t i = 2; i < blips.size(); ++i) EXPECT_TRUE(Playing(blips[i])) << i;
  Updates(4);
  std::vector<float> mixed = Updates(6);
  EXPECT_NEAR(ToneLevel(mixed, 2, 0, 330.0, kRate), 0.5, 0.06) << "the song is still heard";

  ASSERT_EQ(blip->setPriority(129), Result::Ok);
  snd::Channel refused;
  EXPECT_EQ(system->playSound(blip, false, &refused), Result::ErrChannelAlloc);
  ExpectInert(refused);
  ASSERT_EQ(blip->setPriority(128), Result::Ok);

  // Every blip raised to priority 1: a new one at 1 takes the oldest, one at 2 gets nothing,
  // and one at 0 takes a blip, never the song.
  for (size_t i = 2; i < blips.size(); ++i) ASSERT_EQ(blips[i].setPriority(1), Result::Ok);
  ASSERT_EQ(blip->setPriority(1), Result::Ok);
  snd::Channel stolen = Play(blip);
  EXPECT_FALSE(Playing(blips[2])) << "equal importance: the oldest goes";
  EXPECT_TRUE(Playing(blips[3]));
  ASSERT_EQ(blip->setPriority(2), Result::Ok);
  EXPECT_EQ(system->playSound(blip, false, &refused), Result::ErrChannelAlloc);
  ASSERT_EQ(blip->setPriority(0), Result::Ok);
  snd::Channel important = Play(blip);
  EXPECT_FALSE(Playing(blips[3]));
  EXPECT_TRUE(Playing(important));
  EXPECT_TRUE(Playing(song));
  EXPECT_TRUE(Playing(stolen));
}

// Releasing a sound stops its plays; releasing the system with plays of every kind going
// (buffer, stream, paused, looping) frees everything (checked by the sanitizer build).
TEST_F(LoopbackTest, ReleasingWhilePlayingIsClean) {
  std::string path = (folder / "tone.flac");
  ASSERT_TRUE(WriteTone(path, FileType::Flac, 2, 1.0, 440.0, 0.5f));
  snd::Sound* sound = MakeSound(path, false);
  snd::Sound* stream = MakeSound(path, true, snd::kModeLoopNormal);
  snd::Channel a = Play(sound);
  snd::Channel b = Play(stream);
  snd::Channel c = Play(stream, true);
  Update();
  ASSERT_EQ(sound->release(), Result::Ok);
  EXPECT_FALSE(Playing(a));
  EXPECT_TRUE(Playing(b));
  EXPECT_TRUE(Playing(c));
  ASSERT_EQ(system->playSound(MakeSound(path, false), false, nullptr), Result::Ok);
  Update();
  ASSERT_EQ(system->release(), Result::Ok);
  system = nullptr;
  EXPECT_FALSE(Playing(b));
  EXPECT_FALSE(Playing(c));
}

}  // namespace
}  // namespace soundtest
