// Leaving a running match for the title screen through the pause flow: the audio that was
// playing must not arrive at the title paused.
#include <string>
#include <vector>

#include "AI/GameFlow/PauseFlow.h"
#include "AudioRig.h"

namespace audiotest {
namespace {

using std::string;

class AudioExitToTitleTest : public AudioSystemTest {
 protected:
  AudioExitToTitleTest() {
    WriteTone("Assets/Audio/Music/TitleTheme/title.wav", kToneA, 120);
    WriteTone("Assets/Audio/Music/MenuTheme/menu.wav", kToneB, 120);
    WriteTone("Assets/Audio/Sounds/Select/select.wav", kToneC, 120);
    WriteTone("Assets/Audio/Sounds/Pause/pause.wav", kToneE, 120);
    WriteTone("Assets/Audio/VO/Intro/intro.wav", kToneD, 120);
    root_.Add<bool>(false, "isGamePaused");
    root_.Add<string>(string(), "NextLevel");
    root_.Add<Database>("GlobalVariables");
  }

  // Every channel the audio system keeps (songs, sound and voice-over variants, music and
  // voice-over channels) that is paused.
  int PausedChannels() const {
    std::vector<snd::Channel> channels = {Audio().GetMusicChannel(), Audio().GetVOChannel()};
    for (const auto& [name, song] : Audio().GetSongs()) channels.push_back(song->GetChannel());
    for (const VariantCatalogue* catalogue : {&Audio().GetSounds(), &Audio().GetVO()})
      for (const auto& [name, variants] : *catalogue)
        for (const SoundVariant& variant : variants) channels.push_back(variant.GetChannel());
    int paused = 0;
    for (const snd::Channel& channel : channels) {
      bool isPaused = false;
      bool playing = false;
      channel.isPlaying(&playing);
      channel.getPaused(&isPaused);
      paused += playing && isPaused;
    }
    return paused;
  }
};

TEST_F(AudioExitToTitleTest, LeavingARunningMatchLeavesNoChannelPaused) {
  Start();
  bus_.AddListener("TogglePauseMsg", &OnTogglePause);
  bus_.AddListener("ExitToMainMenuMSG", &OnExitToMainMenu);
  SetCurrentLevel("Garden/Courtyard");
  Post("PlaySound", string("Select"), true);
  Post("PlayVO", string("Intro"), true);
  Frame();
  ASSERT_GT(Level(kToneC), kAmplitude * 0.5);

  // Not paused: the toggle inside the exit pauses, and its queued pause reaches the audio
  // system after the "GameUnpaused" that the exit sends at once.
  bus_.PostMessage("ExitToMainMenuMSG");
  Frame();
  EXPECT_EQ(PausedChannels(), 0);
  // What the title screen would hear: what was playing goes on, as after a resume.
  SetCurrentLevel("LevelTitleScreen");
  EXPECT_TRUE(HeardThroughout(kToneC, 3)) << "the match's sound";
  EXPECT_TRUE(HeardThroughout(kToneD, 3)) << "the voice-over";
  EXPECT_EQ(PausedChannels(), 0);
}

}  // namespace
}  // namespace audiotest
