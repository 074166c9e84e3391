// The audio listeners as a whole: registration and removal, phase prints, and messages whose
// arguments do not fit, ignored with one printed line.
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "AudioRig.h"

namespace audiotest {
namespace {

using std::string;

// clang-format off
const char* const kAudioMessages[] = {
    "StopAllSounds", "Keyboard",     "PlaySong",     "StopSong",           "PlaySound",
    "StopSound",     "PlayVO",       "StopVO",       "GamePaused",         "PauseAudio",
    "UnpauseMusic",  "GameUnpaused", "ToggleSoundsMuteMSG", "WindowActivated", "ToggleMusicMuteMSG"};
// clang-format on

class AudioMessagesTest : public AudioSystemTest {
 protected:
  // Gives each catalogue exactly one entry: the song TitleTheme, the sound Select and the
  // voice-over Intro. The malformed cases later count on each catalogue staying at one.
  AudioMessagesTest() {
    WriteTone("Assets/Audio/Music/TitleTheme/title.wav", kToneA, 30);
    WriteTone("Assets/Audio/Sounds/Select/select.wav", kToneC, 30);
    WriteTone("Assets/Audio/VO/Intro/intro.wav", kToneD, 30);
  }
};

TEST_F(AudioMessagesTest, PhasesPrintTheirNamesAndListenersLiveFromStartToExit) {
  // Everything the phases print up to the final comparison is captured.
  testing::internal::CaptureStdout();
  // No thread manager is given to the audio system here.
  void* args[4] = {&root_, &table_, nullptr, nullptr};
  audio_.Synchronize(args, 4);
  audio_.Load();
  // The exact output check below shows that this Update prints nothing.
  audio_.Update(0.016f);  // nothing to update before Start
  // Load alone registers no listeners.
  for (const char* message : kAudioMessages) EXPECT_EQ(bus_.GetListenerCount(message), 0u) << message;
  // Nothing else runs between Load and Start, yet the expected output holds "LoadAudio" twice, so
  // the second line comes with Start.
  Start();
  for (const char* message : kAudioMessages) {
    // "GamePaused" and "PauseAudio" share one listener; every name has exactly one registration.
    EXPECT_EQ(bus_.GetListenerCount(message), 1u) << message;
  }
  // Exit removes every registration and clears the singleton.
  Exit();
  for (const char* message : kAudioMessages) EXPECT_EQ(bus_.GetListenerCount(message), 0u) << message;
  EXPECT_EQ(AudioSys::Instance(), nullptr);
  // Unload prints "UnloadAudio" even after Exit.
  audio_.Unload();
  // The queued title theme request and a later one reach nobody.
  Post("PlaySong", string("TitleTheme"), 1.0);
  // Delivering to no listener prints nothing, as the exact output below confirms.
  bus_.ProcessMessages(-1);
  audio_.Update(0.016f);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "LoadAudio\nLoadAudio\nExitAudio\nUnloadAudio\n");
}

// "Keyboard" has a listener, but it neither prints nor changes playback, whether a 256-byte key
// array is attached or no argument at all.
TEST_F(AudioMessagesTest, KeyboardMessagesDoNothing) {
  Start();
  Frame();
  testing::internal::CaptureStdout();
  bus_.PostMessage("Keyboard", MakeAbstractPointer(std::array<unsigned char, 256>{}));
  bus_.PostMessage("Keyboard");
  Frame();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The title theme from Start still plays at full level.
  EXPECT_NEAR(Level(kToneA), kAmplitude, 0.005);
}

// One malformed message: how to post it and what its printed line names.
struct MalformedCase {
  const char* name;
  std::function<void(MessageHandler&)> post;
  const char* message;  // the message named in the printed line
  bool printsArgCount;  // "PlaySong" prints its argument count on every delivery
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class AudioMalformedTest : public AudioMessagesTest, public testing::WithParamInterface<MalformedCase> {};

// What a script can get wrong: too few arguments, or numbers and strings swapped. Nothing plays,
// nothing stops and no catalogue entry appears; one line says what was ignored.
TEST_P(AudioMalformedTest, IsIgnoredWithOneLine) {
  // Baseline: the title theme and Select both sound fully before the bad message is posted.
  Start();
  Post("PlaySound", string("Select"), true);
  Frame();
  ASSERT_NEAR(Level(kToneA), kAmplitude, 0.005);
  ASSERT_NEAR(Level(kToneC), kAmplitude, 0.005);
  testing::internal::CaptureStdout();
  // The bad message is posted into the bus and delivered during the next frame.
  GetParam().post(bus_);
  Frame();
  const string output = testing::internal::GetCapturedStdout();
  EXPECT_NEAR(Level(kToneA), kAmplitude, 0.005);
  EXPECT_NEAR(Level(kToneC), kAmplitude, 0.005);
  // Intro's tone stays silent, so a bad PlayVO started nothing.
  EXPECT_LT(Level(kToneD), 0.002);
  EXPECT_FALSE(Audio().IsVOPlaying());
  EXPECT_EQ(Audio().GetCurrentSong(), "TitleTheme");
  // Each catalogue still has its single entry: a bad name such as "Other" is not added.
  EXPECT_EQ(Audio().GetSongs().size(), 1u);
  EXPECT_EQ(Audio().GetSounds().size(), 1u);
  EXPECT_EQ(Audio().GetVO().size(), 1u);

  // Only this prefix is checked; what follows "expects (" is free.
  string expected = string("Audio: \"") + GetParam().message + "\" ignored: expects (";
  if (GetParam().printsArgCount) {
    // For PlaySong, output must begin with the argument-count line, since rfind from position 0
    // matches only there.
    EXPECT_EQ(output.rfind(" arg count is ", 0), 0u) << output;
  }
  EXPECT_NE(output.find(expected), string::npos) << output;
  // One line for every message but PlaySong, which adds its count line for two in all.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), GetParam().printsArgCount ? 2 : 1) << output;
}

// Captures the values by copy. Each call of the returned function posts them as fresh abstract
// pointers, in order.
template <class... Ts>
std::function<void(MessageHandler&)> Posting(const char* name, Ts... values) {
  return [=](MessageHandler& bus) { bus.PostMessage(name, MakeAbstractPointer(values)...); };
}

// Names of the entries written by the constructor, shared by the cases and the test below.
const string kTitle = "TitleTheme", kSelect = "Select", kIntro = "Intro";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Message, AudioMalformedTest,
    testing::Values(MalformedCase{"PlaySongNoArguments", Posting("PlaySong"), "PlaySong", true},
                    MalformedCase{"PlaySongNameOnly", Posting("PlaySong", string("Other")), "PlaySong", true},
                    MalformedCase{"PlaySongNumberName", Posting("PlaySong", 1.0, 1.0), "PlaySong", true},
                    MalformedCase{"PlaySongStringLoop", Posting("PlaySong", string("Other"), string("1")), "PlaySong", true},
                    MalformedCase{"PlaySongIntLoop", Posting("PlaySong", string("Other"), 1), "PlaySong", true},
                    MalformedCase{"PlaySongStringVolume", Posting("PlaySong", string("Other"), 1.0, string("x")), "PlaySong", true},
                    MalformedCase{"PlaySoundNameOnly", Posting("PlaySound", kSelect), "PlaySound", false},
                    MalformedCase{"PlaySoundStringFlag", Posting("PlaySound", kSelect, string("yes")), "PlaySound", false},
                    MalformedCase{"PlaySoundIntFlag", Posting("PlaySound", kSelect, 1), "PlaySound", false},
                    MalformedCase{"PlaySoundStringVolume", Posting("PlaySound", kSelect, true, string("x")), "PlaySound", false},
                    MalformedCase{"PlayVONameOnly", Posting("PlayVO", kIntro), "PlayVO", false},
                    MalformedCase{"PlayVONumberName", Posting("PlayVO", 2.0, true), "PlayVO", false},
                    MalformedCase{"StopSongNoArguments", Posting("StopSong"), "StopSong", false},
                    MalformedCase{"StopSongNumber", Posting("StopSong", 3.0), "StopSong", false},
                    MalformedCase{"StopSoundNoArguments", Posting("StopSound"), "StopSound", false},
                    MalformedCase{"StopVONumber", Posting("StopVO", 1.0), "StopVO", false}),
    [](const testing::TestParamInfo<MalformedCase>& caseInfo) { return string(caseInfo.param.name); });
// clang-format on

// Arguments past those a listener reads are ignored: they neither fail the check nor count.
TEST_F(AudioMessagesTest, ExtraArgumentsAreIgnored) {
  Start();
  Frame();
  // The fourth argument, a string, is extra. The 0.5 volume is still read, so Select sounds at
  // half amplitude.
  bus_.PostMessage("PlaySound", MakeAbstractPointer(kSelect), MakeAbstractPointer(true), MakeAbstractPointer(0.5),
                   MakeAbstractPointer(string("extra")));
  // The trailing number does not stop StopSong from stopping the title theme, whose silence is
  // checked below.
  bus_.PostMessage("StopSong", MakeAbstractPointer(kTitle), MakeAbstractPointer(4.0));
  // Pause and unpause, each with a stray argument, are posted together. Select is still heard, so
  // the frame ends unpaused.
  bus_.PostMessage("GamePaused", MakeAbstractPointer(1.0));
  bus_.PostMessage("GameUnpaused", MakeAbstractPointer(string("x")));
  Frame();
  EXPECT_NEAR(Level(kToneC), kAmplitude * 0.5, 0.005);
  EXPECT_LT(Level(kToneA), 0.002);
}

}  // namespace
}  // namespace audiotest
