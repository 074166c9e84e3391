// Pausing, resuming and muting by message: what stays heard of the music, the sounds and the
// voice-over on the loopback output.
#include <string>

#include "AudioRig.h"

namespace audiotest {
namespace {

using std::string;

class AudioPauseMuteTest : public AudioSystemTest {
 protected:
  AudioPauseMuteTest() {
    WriteTone("Assets/Audio/Music/TitleTheme/title.wav", kToneA, 60);
    WriteTone("Assets/Audio/Music/MenuTheme/menu.wav", kToneB, 60);
    WriteTone("Assets/Audio/Sounds/Select/select.wav", kToneC, 60);
    WriteTone("Assets/Audio/VO/Intro/intro.wav", kToneD, 60);
  }
  // The title theme, "Select" and "Intro" all sounding at full level.
  void StartAllThree() {
    Start();
    Post("PlaySound", string("Select"), true);
    Post("PlayVO", string("Intro"), true);
    Frame();
    ExpectLevels(1.0, 1.0, 1.0);
  }
  // Volume and mute changes glide over the frame after them; levels are steady in the next.
  void SettledFrame() {
    Frame();
    Frame();
  }
  // Levels of the title theme, "Select" and "Intro" in the last frame, as volume factors.
  void ExpectLevels(double music, double sound, double voice) {
    EXPECT_NEAR(Level(kToneA), kAmplitude * music, 0.005) << "music";
    EXPECT_NEAR(Level(kToneC), kAmplitude * sound, 0.005) << "sound";
    EXPECT_NEAR(Level(kToneD), kAmplitude * voice, 0.005) << "voice-over";
  }
};

TEST_F(AudioPauseMuteTest, UnpauseMusicResumesOnlyTheMusic) {
  StartAllThree();
  for (const char* pause : {"GamePaused", "PauseAudio"}) {
    SCOPED_TRACE(pause);
    bus_.PostMessage(pause);
    Frame();
    ExpectLevels(0, 0, 0);
    bus_.PostMessage("UnpauseMusic");
    Frame();
    ExpectLevels(1, 0, 0);
    bus_.PostMessage("GameUnpaused");
    Frame();
    ExpectLevels(1, 1, 1);
  }
  // A paused voice-over still counts as playing: no end is announced while paused.
  EXPECT_EQ(gVOFinished, 0);
}

TEST_F(AudioPauseMuteTest, PlaysStartedWhilePausedAreHeard) {
  Start();
  Frame();
  bus_.PostMessage("GamePaused");
  Post("PlaySound", string("Select"), true);
  Frame();
  ExpectLevels(0, 1, 0);
}

struct LevelCase {
  const char* level;  // null: no "CurrentLevel" entry at all
  bool resumes;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << (c.level != nullptr ? c.level : "(no entry)"); }

class AudioWindowActivatedTest : public AudioPauseMuteTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(AudioWindowActivatedTest, ResumesEverythingOnlyOnTheThreeScreens) {
  StartAllThree();
  if (GetParam().level != nullptr) {
    SetCurrentLevel(GetParam().level);
  } else {
    root_.Remove("CurrentLevel");
  }
  bus_.PostMessage("PauseAudio");
  bus_.PostMessage("WindowActivated");
  Frame();
  const double heard = GetParam().resumes ? 1.0 : 0.0;
  ExpectLevels(heard, heard, heard);
}

INSTANTIATE_TEST_SUITE_P(Level, AudioWindowActivatedTest,
                         testing::Values(LevelCase{"LevelTitleScreen", true}, LevelCase{"LoadingScreen", true},
                                         LevelCase{"SplashScreens", true}, LevelCase{"Arena", false},
                                         LevelCase{"loadingscreen", false}, LevelCase{"", false},
                                         LevelCase{nullptr, false}));

TEST_F(AudioPauseMuteTest, SoundMuteSilencesSoundsVoiceOverAndTheMusicChannel) {
  StartAllThree();
  bus_.PostMessage("ToggleSoundsMuteMSG");
  SettledFrame();
  EXPECT_TRUE(Audio().AreSoundsMuted());
  ExpectLevels(0, 0, 0);
  bus_.PostMessage("ToggleSoundsMuteMSG");
  SettledFrame();
  EXPECT_FALSE(Audio().AreSoundsMuted());
  ExpectLevels(1, 1, 1);
}

TEST_F(AudioPauseMuteTest, WhileSoundsAreMutedNewSoundsStartSilentAndNewSongsAreHeard) {
  StartAllThree();
  bus_.PostMessage("ToggleSoundsMuteMSG");
  Post("PlaySound", string("Select"), false);
  Post("PlaySong", string("MenuTheme"), 1.0);
  SettledFrame();
  ExpectLevels(0, 0, 0);
  EXPECT_NEAR(Level(kToneB), kAmplitude, 0.005) << "a song started afterwards plays on a new, unmuted channel";
  bus_.PostMessage("ToggleSoundsMuteMSG");
  SettledFrame();
  // Unmuting restores the variant's latest play; the earlier one stays at volume 0.
  EXPECT_NEAR(Level(kToneC), kAmplitude, 0.005);
  EXPECT_NEAR(Level(kToneD), kAmplitude, 0.005);
  EXPECT_NEAR(Level(kToneB), kAmplitude, 0.005);
}

TEST_F(AudioPauseMuteTest, MusicMuteWorksOnVolumesOnly) {
  StartAllThree();
  bus_.PostMessage("ToggleMusicMuteMSG");
  SettledFrame();
  EXPECT_TRUE(Audio().IsMusicMuted());
  ExpectLevels(0, 1, 1);
  bool muted = true;
  Audio().GetMusicChannel().getMute(&muted);
  EXPECT_FALSE(muted);
  // Songs started while music is muted start at volume 0.
  Post("PlaySong", string("MenuTheme"), 1.0);
  SettledFrame();
  EXPECT_LT(Level(kToneB), 0.002);
  // Unmuting sounds leaves the music muted.
  bus_.PostMessage("ToggleSoundsMuteMSG");
  bus_.PostMessage("ToggleSoundsMuteMSG");
  SettledFrame();
  EXPECT_LT(Level(kToneB), 0.002);
  bus_.PostMessage("ToggleMusicMuteMSG");
  SettledFrame();
  EXPECT_NEAR(Level(kToneB), kAmplitude, 0.005);
  float volume = 0.0f;
  Audio().GetMusicChannel().getVolume(&volume);
  EXPECT_FLOAT_EQ(volume, 1.0f);
}

}  // namespace
}  // namespace audiotest
