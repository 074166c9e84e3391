// Start-up failures of the audio system stop the program with their texts: no sound device,
// files that cannot be opened (named on a line of their own), a folder inside a song's folder,
// and a short Synchronize.
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "AudioRig.h"

namespace audiotest {
namespace {

using std::string;

struct FatalCase {
  const char* name;
  std::function<void()> prepare;  // writes the assets (in the parent, before the child starts)
  const char* expected;           // printed lines the child must show
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class AudioSetUpDeathTest : public AudioSystemTest, public testing::WithParamInterface<FatalCase> {};

TEST_P(AudioSetUpDeathTest, StopsStartUpWithItsText) {
  GetParam().prepare();
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the check prints to stdout; the matcher reads stderr
        Start();
      },
      testing::ExitedWithCode(1), GetParam().expected);
}

const char kBadFile[] = "RIFF this is not a sound file at all";

INSTANTIATE_TEST_SUITE_P(
    Asset, AudioSetUpDeathTest,
    testing::Values(
        FatalCase{"FolderInsideASongFolder",
                  [] {
                    WriteTone("Assets/Audio/Music/TitleTheme/title.wav", kToneA, 2);
                    WriteTone("Assets/Audio/Music/TitleTheme/Extra/more.wav", kToneB, 2);
                  },
                  "Audio: \"Assets/Audio/Music/TitleTheme/Extra\" cannot be opened: .*\n"
                  "The expression result != FMOD_OK failed\\.\nIn file .*Audio/Song\\.cpp\n.*\n.*\n"
                  "DETAILS: Failed to allocate song"},
        FatalCase{"UnreadableSound", [] { WorkingFolder::Write("Assets/Audio/Sounds/Select/bad.wav", kBadFile); },
                  "Audio: \"Assets/Audio/Sounds/Select/bad\\.wav\" cannot be opened: .*\n"
                  "The expression result != FMOD_OK failed\\.\n.*\n.*\n.*\nDETAILS: Failed to allocate sound"},
        FatalCase{"UnreadableVoiceOver", [] { WorkingFolder::Write("Assets/Audio/VO/Intro/bad.ogg", kBadFile); },
                  "Audio: \"Assets/Audio/VO/Intro/bad\\.ogg\" cannot be opened: .*\n"
                  "The expression result != FMOD_OK failed\\.\n.*\n.*\n.*\nDETAILS: Failed to allocate VO"},
        FatalCase{"UnreadableSongFile", [] { WorkingFolder::Write("Assets/Audio/Music/MenuTheme/bad.mp3", kBadFile); },
                  "Audio: \"Assets/Audio/Music/MenuTheme/bad\\.mp3\" cannot be opened: .*\n"
                  "The expression result != FMOD_OK failed\\.\n.*\n.*\n.*\nDETAILS: Failed to allocate song"}),
    [](const testing::TestParamInfo<FatalCase>& caseInfo) { return string(caseInfo.param.name); });

// Without a sound device the set-up stops; runs without a sound card choose OpenAL's null
// driver instead. The child runs afresh so that OpenAL reads the driver list anew.
TEST_F(AudioSystemTest, NoSoundDeviceStopsStartUp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        Start(snd::Output::Device);
      },
      testing::ExitedWithCode(1),
      "The expression result != FMOD_OK failed\\.\nIn file .*Audio/AudioSys\\.cpp\n.*\n.*\n"
      "DETAILS: Failed to initialize system");
}

// The null driver is a device: the engine starts on it as on a sound card.
TEST_F(AudioSystemTest, NullDriverIsEnoughToStart) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  Start(snd::Output::Device);
  ASSERT_NE(AudioSys::Instance(), nullptr);
  bus_.ProcessMessages(-1);
  audio_.Update(0.016f);
  bool playing = true;
  Audio().GetMusicChannel().isPlaying(&playing);
  EXPECT_FALSE(playing) << "no title theme in this working folder";
}

TEST_F(AudioSystemTest, SynchronizeWithTooFewArgumentsStops) {
  void* args[3] = {&root_, &table_, nullptr};
  EXPECT_EXIT(
      {
        dup2(2, 1);
        audio_.Synchronize(args, 3);
      },
      testing::ExitedWithCode(1),
      "The expression icount < 4 failed\\.\n.*\n.*\n.*\nDETAILS: wrong arg count passed to synchronize");
}

}  // namespace
}  // namespace audiotest
