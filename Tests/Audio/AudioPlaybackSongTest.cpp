// Songs by message: the title theme at start, repeated requests, loop and volume rules, stop
// and switching, heard on the loopback output.
#include <string>

#include "AudioRig.h"

namespace audiotest {
namespace {

using std::string;

class AudioSongTest : public AudioSystemTest {
 protected:
  AudioSongTest() {
    // The title theme lasts twelve frames and the menu theme ten, so a looping song shows as tone
    // still heard past those counts, and a single pass shows as silence after them.
    WriteTone("Assets/Audio/Music/TitleTheme/title.wav", kToneA, 12);
    WriteTone("Assets/Audio/Music/MenuTheme/menu.wav", kToneB, 10);
  }
};

TEST_F(AudioSongTest, StartQueuesTheTitleThemeLooping) {
  // Stdout is captured before Start because loading prints argument counts; the check at the end
  // looks for the LoadAudio line followed by a count of 2.
  testing::internal::CaptureStdout();
  Start();
  // Start only queues the title theme request, so one message waits on the bus and nothing sounds
  // until a Frame delivers it.
  EXPECT_EQ(bus_.GetQueuedCount(), 1u);
  EXPECT_TRUE(SilentThroughout(kToneA, 0));
  Frame();
  EXPECT_NEAR(Level(kToneA), kAmplitude, 0.01);
  EXPECT_EQ(Audio().GetCurrentSong(), "TitleTheme");
  // Twelve frames long, heard well past its end.
  EXPECT_TRUE(HeardThroughout(kToneA, 40));
  const string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("LoadAudio\n arg count is 2\n"), string::npos) << output;
}

TEST_F(AudioSongTest, RequestForThePlayingSongChangesNothingUntilItIsStopped) {
  Start();
  Frame();
  // The channel handle is kept so that later checks can show that a repeated request reuses it,
  // and that only a play after StopSong gets a new one.
  const snd::Channel first = Audio().GetMusicChannel();
  testing::internal::CaptureStdout();
  // This repeat of the current song asks for no loop at half volume. The checks show it is
  // ignored: the song keeps looping at full level, and stdout gets only the count of the three
  // posted arguments.
  Post("PlaySong", string("TitleTheme"), 0.0, 0.5);
  EXPECT_TRUE(HeardThroughout(kToneA, 20)) << "neither restarted at half volume nor turned into a single pass";
  EXPECT_NEAR(Level(kToneA), kAmplitude, 0.01);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " arg count is 3\n");
  EXPECT_TRUE(Audio().GetMusicChannel() == first);

  // StopSong silences the song but keeps its name as the current song and leaves the channel
  // handle alone. A new PlaySong of the same name therefore starts again on a fresh channel.
  Post("StopSong", string("TitleTheme"));
  EXPECT_TRUE(SilentThroughout(kToneA, 3));
  EXPECT_EQ(Audio().GetCurrentSong(), "TitleTheme");
  EXPECT_TRUE(Audio().GetMusicChannel() == first) << "StopSong leaves the music channel as it was";
  Post("PlaySong", string("TitleTheme"), 1.0);
  Frame();
  EXPECT_NEAR(Level(kToneA), kAmplitude, 0.01);
  EXPECT_FALSE(Audio().GetMusicChannel() == first);
}

struct LoopCase {
  double loop;
  bool loops;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << "loop " << c.loop; }

class AudioSongLoopTest : public AudioSongTest, public testing::WithParamInterface<LoopCase> {};

// Only exactly 1.0 loops; the ten-frame song then sounds past its end, else it stops there.
TEST_P(AudioSongLoopTest, LoopsOnlyOnExactlyOne) {
  Start();
  // The first ten frames cover the song's length in every case. After that, 25 more heard frames
  // mean it looped, and 5 silent frames mean it stopped after one pass.
  Post("PlaySong", string("MenuTheme"), GetParam().loop);
  EXPECT_TRUE(HeardThroughout(kToneB, 10));
  EXPECT_TRUE(SilentThroughout(kToneA, 0));
  if (GetParam().loops) {
    EXPECT_TRUE(HeardThroughout(kToneB, 25));
  } else {
    EXPECT_TRUE(SilentThroughout(kToneB, 5));
  }
}

// The cases 0.0, 2.0, 0.999 and -1.0 all give a single pass, so the loop argument is not read as
// plain nonzero-means-true.
INSTANTIATE_TEST_SUITE_P(Loop, AudioSongLoopTest,
                         testing::Values(LoopCase{0.0, false}, LoopCase{2.0, false}, LoopCase{0.999, false},
                                         LoopCase{-1.0, false}, LoopCase{1.0, true}));

TEST_F(AudioSongTest, VolumeOnlyWithExactlyThreeArguments) {
  Start();
  // Three arguments (name, loop, volume) set the volume, so the menu theme is heard at 0.2 × 0.5 =
  // 0.1.
  Post("PlaySong", string("MenuTheme"), 1.0, 0.5);
  Frame();
  EXPECT_NEAR(Level(kToneB), kAmplitude * 0.5, 0.01);
  EXPECT_LT(Level(kToneA), 0.002) << "the title theme stopped when the menu theme started";

  // With a fourth argument the volume is ignored and the title theme comes back at the full 0.2.
  Post("PlaySong", string("TitleTheme"), 1.0, 0.5, 0.25);
  Frame();
  EXPECT_NEAR(Level(kToneA), kAmplitude, 0.01) << "a fourth argument makes the volume 1.0";
  EXPECT_LT(Level(kToneB), 0.002);
}

TEST_F(AudioSongTest, UnknownSongStopsTheMusicAndAddsNoRecord) {
  Start();
  Frame();
  // An unknown name stops the playing song yet still becomes the current song name. This request,
  // the empty name and the StopSong all leave the table with only the two song folders.
  Post("PlaySong", string("NoSuchSong"), 1.0);
  EXPECT_TRUE(SilentThroughout(kToneA, 2));
  EXPECT_EQ(Audio().GetCurrentSong(), "NoSuchSong");
  Post("PlaySong", string(""), 1.0);
  Post("StopSong", string("NoSuchSong"));
  Frame();
  EXPECT_EQ(Audio().GetSongs().size(), 2u);
  EXPECT_EQ(Audio().GetSongs().count("NoSuchSong"), 0u);
  EXPECT_EQ(Audio().GetSongs().count(""), 0u);
  // clang-format off
  // The walks over every song still work.
  for (const char* message : {"StopAllSounds", "GamePaused", "GameUnpaused", "ToggleMusicMuteMSG"}) bus_.PostMessage(message);
  // clang-format on
  Frame();
  // The ToggleMusicMuteMSG in the loop above leaves music muted, so this play is heard at about 0.
  Post("PlaySong", string("TitleTheme"), 1.0);
  Frame();
  EXPECT_NEAR(Level(kToneA), 0.0, 0.002) << "music is muted now";
  EXPECT_TRUE(Audio().IsMusicMuted());
}

TEST_F(AudioSongTest, SongWithoutStreamsPlaysNothing) {
  // A lone file directly under Music and an empty folder each become a song named after the file
  // or folder. Neither has a stream, so PlaySong only sets the current name and the music channel
  // stays idle.
  WorkingFolder::Write("Assets/Audio/Music/Jingle.ogg", "");
  std::filesystem::create_directories("Assets/Audio/Music/Empty");
  Start();
  ASSERT_EQ(Audio().GetSongs().count("Jingle.ogg"), 1u);
  ASSERT_EQ(Audio().GetSongs().count("Empty"), 1u);
  for (const char* song : {"Jingle.ogg", "Empty"}) {
    Post("PlaySong", string(song), 1.0);
    EXPECT_TRUE(SilentThroughout(kToneA, 2));
    EXPECT_EQ(Audio().GetCurrentSong(), song);
    bool playing = true;
    Audio().GetMusicChannel().isPlaying(&playing);
    EXPECT_FALSE(playing);
  }
}

TEST_F(AudioSongTest, SwitchingSongsStopsTheOldOne) {
  Start();
  // This first Frame delivers the queued title theme, so the switch below really has an old song
  // to stop.
  Frame();
  Post("PlaySong", string("MenuTheme"), 1.0);
  Frame();
  EXPECT_NEAR(Level(kToneB), kAmplitude, 0.01);
  EXPECT_LT(Level(kToneA), 0.002);
  Post("PlaySong", string("TitleTheme"), 1.0);
  Frame();
  EXPECT_NEAR(Level(kToneA), kAmplitude, 0.01);
  EXPECT_LT(Level(kToneB), 0.002);
}

}  // namespace
}  // namespace audiotest
