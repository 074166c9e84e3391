// Sounds and voice-overs by message: restart rules, volumes, stopping, and the voice-over
// start and end messages, heard on the loopback output.
#include <string>

#include "AudioRig.h"
#include "Platform/Sound/System.h"

namespace audiotest {
namespace {

using std::string;

class AudioSoundTest : public AudioSystemTest {
 protected:
  AudioSoundTest() {
    WriteTone("Assets/Audio/Sounds/Select/select.wav", kToneC, 30);
    WriteTone("Assets/Audio/VO/Intro/intro.wav", kToneD, 6);
    WriteTone("Assets/Audio/VO/Outro/outro.wav", kToneE, 6);
  }
  // Starts without a title theme, drops the queued request and plays "Select" once.
  void StartWithSelectPlaying() {
    Start();
    Post("PlaySound", string("Select"), true);
    Frame();
    ASSERT_NEAR(Level(kToneC), kAmplitude, 0.01);
    Frame();
  }
};

struct RestartCase {
  const char* name;
  bool flagIsBool;  // the flag as a bool box, else as a number box
  double flag;
  bool restarts;
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class AudioRestartTest : public AudioSoundTest, public testing::WithParamInterface<RestartCase> {};

// A second play at half volume either replaces the first (restart) or joins it; plays start
// on frame boundaries in phase, so levels add up.
TEST_P(AudioRestartTest, SecondPlayReplacesOrJoinsTheFirst) {
  const RestartCase& c = GetParam();
  StartWithSelectPlaying();
  if (c.flagIsBool) {
    Post("PlaySound", string("Select"), c.flag != 0.0, 0.5);
  } else {
    Post("PlaySound", string("Select"), c.flag, 0.5);
  }
  Frame();
  EXPECT_NEAR(Level(kToneC), kAmplitude * (c.restarts ? 0.5 : 1.5), 0.01);
  // Stop reaches only the newer play.
  Post("StopSound", string("Select"));
  Frame();
  EXPECT_NEAR(Level(kToneC), c.restarts ? 0.0 : kAmplitude, 0.01);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Flag, AudioRestartTest,
                         testing::Values(RestartCase{"BoolTrue", true, 1.0, true},
                                         RestartCase{"BoolFalse", true, 0.0, false},
                                         RestartCase{"NumberOne", false, 1.0, true},
                                         RestartCase{"NumberMinusHalf", false, -0.5, true},
                                         RestartCase{"NumberZero", false, 0.0, false}),
                         [](const testing::TestParamInfo<RestartCase>& caseInfo) { return string(caseInfo.param.name); });
// clang-format on

TEST_F(AudioSoundTest, SoundPlaysOnceAtItsVolume) {
  Start();
  Post("PlaySound", string("Select"), false, 0.25);
  Frame();
  EXPECT_NEAR(Level(kToneC), kAmplitude * 0.25, 0.01);
  EXPECT_TRUE(HeardThroughout(kToneC, 29));
  EXPECT_TRUE(SilentThroughout(kToneC, 3)) << "sounds never loop";
}

TEST_F(AudioSoundTest, UnknownSoundsDoNothingAndAddNoEntry) {
  Start();
  for (const char* name : {"Nope", ""}) {
    Post("PlaySound", string(name), true);
    Post("StopSound", string(name));
    Post("StopVO", string(name));
  }
  EXPECT_TRUE(SilentThroughout(kToneC, 2));
  EXPECT_EQ(Audio().GetSounds().size(), 1u);
  EXPECT_EQ(Audio().GetVO().size(), 2u);
}

TEST_F(AudioSoundTest, VoiceOverAnnouncesItsStartAndOneEnd) {
  Start();
  Post("PlayVO", string("Intro"), false);
  Frame();
  EXPECT_NEAR(Level(kToneD), kAmplitude, 0.01);
  Frame();
  EXPECT_EQ(gVOStarted, 1);
  // A second request while it sounds plays nothing and announces nothing.
  Post("PlayVO", string("Outro"), true);
  Frame();
  EXPECT_LT(Level(kToneE), 0.002);
  EXPECT_NEAR(Level(kToneD), kAmplitude, 0.01);
  for (int i = 0; i < 10 && gVOFinished == 0; ++i) Frame();
  EXPECT_EQ(gVOStarted, 1);
  EXPECT_EQ(gVOFinished, 1);
  EXPECT_FALSE(Audio().IsVOPlaying());
  EXPECT_TRUE(SilentThroughout(kToneE, 10)) << "the refused request is not kept for later";
  EXPECT_EQ(gVOFinished, 1);
}

TEST_F(AudioSoundTest, VoiceOverNotInTheCatalogueStillGetsItsEnd) {
  Start();
  Post("PlayVO", string("Nope"), true);
  Frame();
  // The update right after the request finds no voice-over sounding and posts the end.
  EXPECT_FALSE(Audio().IsVOPlaying());
  EXPECT_EQ(gVOFinished, 0);
  EXPECT_EQ(bus_.GetQueuedCount(), 1u);
  Frame();
  EXPECT_EQ(gVOStarted, 0);
  EXPECT_EQ(gVOFinished, 1);
  EXPECT_EQ(Audio().GetVO().count("Nope"), 0u);
}

TEST_F(AudioSoundTest, StoppedVoiceOverEndsAtTheNextUpdate) {
  Start();
  Post("PlayVO", string("Intro"), 1.0);
  Frame();
  EXPECT_NEAR(Level(kToneD), kAmplitude, 0.01);
  Post("StopVO", string("Intro"));
  Frame();
  EXPECT_LT(Level(kToneD), 0.002);
  Frame();
  EXPECT_EQ(gVOFinished, 1);
  // A new one may start now.
  Post("PlayVO", string("Outro"), 0.0);
  Frame();
  EXPECT_NEAR(Level(kToneE), kAmplitude, 0.01);
  Frame();
  EXPECT_EQ(gVOStarted, 2);
}

// With every channel busy, new sounds take the oldest sound's channel, never the music's.
TEST_F(AudioSoundTest, SoundsNeverStealTheMusicChannel) {
  WriteTone("Assets/Audio/Music/TitleTheme/title.wav", kToneA, 30);
  Start();
  Frame();
  for (int i = 0; i < 120; ++i) Post("PlaySound", string("Select"), false, 0.001);
  Frame();
  int playing = 0;
  Audio().GetSoundSystem()->getChannelsPlaying(&playing);
  EXPECT_EQ(playing, 100);
  EXPECT_NEAR(Level(kToneA), kAmplitude, 0.005);
  EXPECT_NEAR(Level(kToneC), kAmplitude * 0.001 * 99, 0.005);
}

TEST_F(AudioSoundTest, StopAllSoundsSilencesEverything) {
  WriteTone("Assets/Audio/Music/TitleTheme/title.wav", kToneA, 30);
  Start();
  Post("PlaySound", string("Select"), true);
  Post("PlayVO", string("Intro"), true);
  Frame();
  EXPECT_GT(Level(kToneA), kAmplitude * 0.9);
  EXPECT_GT(Level(kToneC), kAmplitude * 0.9);
  EXPECT_GT(Level(kToneD), kAmplitude * 0.9);
  bus_.PostMessage("StopAllSounds");
  Frame();
  for (double tone : {kToneA, kToneC, kToneD}) EXPECT_LT(Level(tone), 0.002) << tone;
}

}  // namespace
}  // namespace audiotest
